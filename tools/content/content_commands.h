#ifndef Skidrift_ContentCommands_h
#define Skidrift_ContentCommands_h

#include <cstddef>
#include <string>
#include <vector>

namespace ContentTool
{

	// One subcommand: its name, the usage of its arguments, a line of help, how many arguments it takes, the
	// function that runs it (the process's exit status: 0 success, 1 failure), and an optional flag that may
	// follow the arguments (null for none; it reaches the function as the last argument).
	struct Command
	{
		const char* name;
		const char* arguments;
		const char* description;
		size_t argumentCount;
		int (*run)(const std::vector<std::string>& arguments);
		const char* optionalFlag;
	};

	// Mesh files.
	int ConvertMesh(const std::vector<std::string>& arguments);
	int PrintMeshInfo(const std::vector<std::string>& arguments);

	// Track files.
	int WriteTrack(const std::vector<std::string>& arguments);
	int PrintTrack(const std::vector<std::string>& arguments);

	// The whole data tree, through the game's loaders.
	int ValidateData(const std::vector<std::string>& arguments);

} //namespace ContentTool

#endif /* Skidrift_ContentCommands_h */
