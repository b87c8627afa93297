// The game's content tool: prepares and inspects data files. Not shipped with the game.
//
// usage: content_tool <command> [arguments...]
//        content_tool help

#include "content_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
	// Later data kinds add their commands to this table.
	const ContentTool::Command theCommands[] = {
		{ "mesh-convert", "<input.msh> <output.mshb>", "writes a readable mesh file as a binary MSHB file",
			2, ContentTool::ConvertMesh, nullptr },
		{ "mesh-info", "<mesh file>", "prints the header and counts of an MSH or MSHB mesh file", 1, ContentTool::PrintMeshInfo, nullptr },
		{ "validate-data", "<data dir> [--with-gl]", "checks that the game loads every file of the data tree (--with-gl: builds the shaders too)",
			1, ContentTool::ValidateData, "--with-gl" },
		{ "track-write", "<track description.json> <output.trk>",
			"writes a track description (pieces and objects by definition name) as a binary track file", 2, ContentTool::WriteTrack,
			nullptr },
		{ "track-read", "<track.trk>", "prints a track file as a track description", 1, ContentTool::PrintTrack, nullptr },
	};

	// Writes one entry per row of the command table, in table order: the name and its argument
	// usage on one line, then the description indented below it.
	void PrintUsage(FILE* output)
	{
		fprintf(output, "usage: content_tool <command> [arguments...]\n\ncommands:\n");
		for (const ContentTool::Command& command : theCommands)
		{
			fprintf(output, "  %s %s\n      %s\n", command.name, command.arguments, command.description);
		}
	}
}

int main(int argumentCount, char** argumentValues)
{
	// No command at all, "help" or "--help" all print the usage, but only the no-command case is
	// treated as misuse: it goes to stderr with exit status 2, while asked-for help goes to stdout
	// with status 0.
	if (argumentCount < 2 || 0 == strcmp(argumentValues[1], "help") || 0 == strcmp(argumentValues[1], "--help"))
	{
		PrintUsage((argumentCount < 2) ? stderr : stdout);
		return (argumentCount < 2) ? 2 : 0;
	}

	for (const ContentTool::Command& command : theCommands)
	{
		if (0 != strcmp(command.name, argumentValues[1]))
		{
			continue;
		}
		// The command's own arguments in order, without the program path and the command name.
		const std::vector<std::string> arguments(argumentValues + 2, argumentValues + argumentCount);
		// The flag counts only when it is the last argument and matches exactly; for example
		// "validate-data data --with-gl" has 2 arguments, and 2 - 1 matches the required 1, while
		// "validate-data --with-gl data" has 2 that do not match, so it prints the usage.
		const bool hasFlag = nullptr != command.optionalFlag && false == arguments.empty() && command.optionalFlag == arguments.back();
		if (arguments.size() - (true == hasFlag ? 1 : 0) != command.argumentCount)
		{
			fprintf(stderr, "usage: content_tool %s %s\n", command.name, command.arguments);
			return 2;
		}
		// The command's return value becomes the exit status; status 2 stays reserved for usage
		// errors found here.
		return command.run(arguments);
	}

	fprintf(stderr, "content_tool: unknown command \"%s\"\n\n", argumentValues[1]);
	PrintUsage(stderr);
	return 2;
}
