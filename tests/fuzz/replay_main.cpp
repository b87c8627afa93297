// Runs a fuzz target's function once on every file of the directories (or on the files) it is given, as the
// ordinary build's test of the kept corpus: no fuzzing, no sanitizer runtime. Fails when an input crashes the
// program or when nothing was given to replay.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
	std::vector<std::string> InputsOf(const std::string& path)
	{
		struct stat status;
		if (0 != stat(path.c_str(), &status))
		{
			return {};
		}
		if (false == S_ISDIR(status.st_mode))
		{
			return { path };
		}

		std::vector<std::string> files;
		DIR* const directory = opendir(path.c_str());
		for (dirent* entry = (nullptr != directory) ? readdir(directory) : nullptr; nullptr != entry; entry = readdir(directory))
		{
			const std::string file = path + "/" + entry->d_name;
			if (0 == stat(file.c_str(), &status) && S_ISREG(status.st_mode))
			{
				files.push_back(file);
			}
		}
		if (nullptr != directory)
		{
			closedir(directory);
		}
		std::sort(files.begin(), files.end());
		return files;
	}
}

int main(int argumentCount, char** argumentValues)
{
	// Targets may enter a working directory of their own: every path is made absolute first.
	std::vector<std::string> inputs;
	for (int argument = 1; argument < argumentCount; ++argument)
	{
		char* const absolute = realpath(argumentValues[argument], nullptr);
		const std::vector<std::string> found = InputsOf((nullptr != absolute) ? absolute : argumentValues[argument]);
		inputs.insert(inputs.end(), found.begin(), found.end());
		free(absolute);
	}

	size_t replayed = 0;
	{
		for (const std::string& input : inputs)
		{
			std::ifstream file(input, std::ios::binary);
			const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
			fprintf(stderr, "replaying %s (%zu bytes)\n", input.c_str(), bytes.size());
			LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
			++replayed;
		}
	}

	fprintf(stderr, "%zu inputs replayed\n", replayed);
	return (0 == replayed) ? 1 : 0;
}
