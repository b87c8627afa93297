#ifndef Skidrift_AllocationCounter_h
#define Skidrift_AllocationCounter_h

// Counts the allocations made through operator new while a test asks for it, for the tests that hold a frame or
// a step to allocating nothing. This header DEFINES the program's replacement of the global operator new and
// delete (a program may have only one): exactly one source file of each test program includes it. The
// replacement serves the whole program, but only counts inside a CountedAllocations scope.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace TestSupport
{
	namespace AllocationCounting
	{
		inline bool theIsCounting = false;
		inline size_t theCount = 0;

		inline void* CountedAllocation(size_t size)
		{
			if (true == theIsCounting)
			{
				++theCount;
			}
			void* memory = std::malloc((0 == size) ? 1 : size);
			if (nullptr == memory)
			{
				throw std::bad_alloc();
			}
			return memory;
		}
	} //namespace AllocationCounting

	// Counts from its making until Stop (or its end); Count is read after Stop, so the reading allocates nothing
	// that counts.
	class CountedAllocations
	{
	public:
		CountedAllocations(void)
		{
			AllocationCounting::theCount = 0;
			AllocationCounting::theIsCounting = true;
		}
		~CountedAllocations(void) { Stop(); }
		CountedAllocations(const CountedAllocations&) = delete;
		CountedAllocations& operator=(const CountedAllocations&) = delete;

		void Stop(void) { AllocationCounting::theIsCounting = false; }
		size_t Count(void) const { return AllocationCounting::theCount; }
	};
} //namespace TestSupport

// The replaced operator new takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
	return TestSupport::AllocationCounting::CountedAllocation(size);
}
void* operator new[](size_t size) { return TestSupport::AllocationCounting::CountedAllocation(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }

#endif /* Skidrift_AllocationCounter_h */
