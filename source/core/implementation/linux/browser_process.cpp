#include "core/implementation/linux/browser_process.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

bool SkidriftImplementation::StartDetachedProcess(const char* program, const std::string& argument)
{
	// Forked twice: the intermediate child exits at once and is reaped here, so the game neither waits for the
	// browser nor leaves a zombie behind; the grandchild belongs to init.
	const pid_t child = fork();
	if (child < 0)
	{
		return false;
	}

	if (0 == child)
	{
		const pid_t grandchild = fork();
		if (0 == grandchild)
		{
			execlp(program, program, argument.c_str(), static_cast<char*>(nullptr));
			_exit(127);
		}
		_exit((grandchild < 0) ? 1 : 0);
	}

	int status = 0;
	while (waitpid(child, &status, 0) < 0)
	{
		if (EINTR != errno)
		{
			return false;
		}
	}
	return WIFEXITED(status) && 0 == WEXITSTATUS(status);
}
