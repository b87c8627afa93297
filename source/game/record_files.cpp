#include "game/record_files.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	bool WriteAll(const int fileDescriptor, const unsigned char* data, size_t size)
	{
		while (size > 0)
		{
			const ssize_t written = write(fileDescriptor, data, size);
			if (written < 0 && EINTR == errno)
			{
				continue;
			}
			if (written <= 0)
			{
				return false;
			}
			data += written;
			size -= static_cast<size_t>(written);
		}
		return true;
	}
}

bool RecordFiles::CanOpenForReadingAndWriting(const std::string& filepath)
{
	const int fileDescriptor = open(filepath.c_str(), O_RDWR | O_CLOEXEC);
	if (fileDescriptor < 0)
	{
		return false;
	}
	close(fileDescriptor);
	return true;
}

bool RecordFiles::ReplaceFileContents(const std::string& filepath, const void* data, size_t size, mode_t mode)
{
	std::vector<char> temporaryName(filepath.begin(), filepath.end());
	const std::string suffix = ".XXXXXX";
	temporaryName.insert(temporaryName.end(), suffix.begin(), suffix.end());
	temporaryName.push_back(0);

	const int fileDescriptor = mkstemp(temporaryName.data());
	if (fileDescriptor < 0)
	{
		return false;
	}

	bool isWritten = (0 == fchmod(fileDescriptor, mode));
	isWritten = isWritten && WriteAll(fileDescriptor, static_cast<const unsigned char*>(data), size);
	isWritten = isWritten && 0 == fsync(fileDescriptor);
	isWritten = (0 == close(fileDescriptor)) && isWritten;
	isWritten = isWritten && 0 == rename(temporaryName.data(), filepath.c_str());
	if (false == isWritten)
	{
		unlink(temporaryName.data());
	}
	return isWritten;
}

std::string RecordFiles::GenerateMachineIdentifier(void)
{
	static const char kDigits[] = "0123456789abcdef";
	std::random_device device;
	std::uniform_int_distribution<int> byteValue(0, 255);

	std::string identifier;
	for (int byteIndex = 0; byteIndex < 16; ++byteIndex)
	{
		const int value = byteValue(device);
		identifier += kDigits[value / 16];
		identifier += kDigits[value % 16];
	}
	return identifier;
}

bool RecordFiles::IsValidMachineIdentifier(const std::string& identifier)
{
	if (32 != identifier.size())
	{
		return false;
	}
	for (const char character : identifier)
	{
		const bool isDigit = (character >= '0' && character <= '9');
		const bool isLowerHex = (character >= 'a' && character <= 'f');
		if (false == isDigit && false == isLowerHex)
		{
			return false;
		}
	}
	return true;
}
