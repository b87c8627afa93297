#include "quorvel/system/qv_process_memory.h"

#include <malloc.h>

void Quorvel::System::ReturnFreeMemoryToSystem(void)
{
	// Keeps no pad at the top of the heap; free pages inside it are given back too.
	malloc_trim(0);
}
