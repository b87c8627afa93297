/* Preloaded into the game by the start-up benchmark: the monotonic time of every buffer swap, in nanoseconds as
   8 bytes each, appended to the file named by SKIDRIFT_SWAP_LOG. The game itself is unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapFunction)(void*, unsigned long);

void glXSwapBuffers(void* display, unsigned long drawable)
{
	static SwapFunction real = NULL;
	static int log = -2;
	if (NULL == real)
	{
		real = (SwapFunction)dlsym(RTLD_NEXT, "glXSwapBuffers");
	}
	if (-2 == log)
	{
		const char* const path = getenv("SKIDRIFT_SWAP_LOG");
		log = (NULL != path) ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
	}
	real(display, drawable);
	if (log >= 0)
	{
		struct timespec now;
		clock_gettime(CLOCK_MONOTONIC, &now);
		const int64_t nanoseconds = (int64_t)now.tv_sec * 1000000000LL + now.tv_nsec;
		if (sizeof(nanoseconds) != write(log, &nanoseconds, sizeof(nanoseconds)))
		{
			close(log);
			log = -1;
		}
	}
}
