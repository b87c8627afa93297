/*
 * Exercises ResourceCache with int resources and their handles. A default handle must be invalid,
 * and creating a resource must give a valid handle that a name lookup finds again.
 * DecrementReferenceOf returns true once the count needs a DestroyResource call, and a slot freed
 * in cacheB is expected to be reused by the next creation. Two caches are used so that the slot
 * test in cacheB starts from an empty cache, untouched by the creations and destructions in
 * cacheA.
 */
#include "quorvel/core/qv_resource_cache.h"
#include "quorvel/core/qv_unit_test.h"

class ResourceCacheTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	ResourceCacheTest(void) : TestCaseInterface("ResourceCacheTest") { }
	~ResourceCacheTest(void) { }

protected:
	typedef Quorvel::Core::ResourceHandle<int> Handle;
	typedef Quorvel::Core::ResourceCache<int, Handle> Cache;

	bool OnRunTest(void) override
	{
		Cache cacheA;
		Cache cacheB;

		const Handle defaultHandle;
		// Three ways of asking about validity are checked (comparison, bool conversion and
		// IsValid), because callers may use any of them.
		CheckEqual(defaultHandle, Handle::InvalidHandle(), "Expected default handle to be invalid.");
		CheckEqual(static_cast<bool>(defaultHandle), false, "Expected default handle to be invalid; bool operator.");
		CheckEqual(defaultHandle.IsValid(), false, "Expected default handle to be invalid; IsValid()");

		// Before anything is created, the name lookup must give an invalid handle;
		// CheckEqual(false, true) is a forced failure that records the unexpected case.
		if (true == cacheA.GetResourceHandle("FortyTwo").IsValid())
		{
			CheckEqual(false, true, "Expected not to have resource 42 before created.");
		}
		else
		{
			const Handle fortyTwo = cacheA.CreateResource(42, "FortyTwo");
			CheckEqual(fortyTwo != Handle::InvalidHandle(), true, "Expected fortyTwo handle to be valid.");
			CheckEqual(static_cast<bool>(fortyTwo), true, "Expected fortyTwo handle to be valid; bool operator.");
			CheckEqual(fortyTwo.IsValid(), true, "Expected fortyTwo handle to be valid; IsValid()");
			CheckEqual(cacheA.IsValidHandle(fortyTwo), true, "Expected fortyTwo handle to be valid before destroy.");
			CheckEqual(cacheA.IsValidHandle(fortyTwo), true, "Expected fortyTwo handle to be valid before decrement.");

			// A freshly created resource holds one reference, so a single decrement must report
			// that destruction is needed; the check after it expects the handle to stop being
			// valid as soon as the count drops.
			const bool requiresDestroy = cacheA.DecrementReferenceOf(fortyTwo);
			CheckEqual(cacheA.IsValidHandle(fortyTwo), false, "Expected fortyTwo handle to be invalid after decrement.");
			CheckEqual(requiresDestroy, true, "Expected fortyTwo handle to be require destroy.");
			if (true == requiresDestroy)
			{
				cacheA.DestroyResource(fortyTwo);
				CheckEqual(cacheA.IsValidHandle(fortyTwo), false, "Expected fortyTwo handle to be invalid after destroy.");
			}
		}

		const Handle fiftyNine = cacheA.CreateResource(59, "FiftyNine");
		CheckEqual(fiftyNine != Handle::InvalidHandle(), true, "Expected fiftyNine handle to be valid.");
		CheckEqual(static_cast<bool>(fiftyNine), true, "Expected fiftyNine handle to be valid; bool operator.");
		CheckEqual(fiftyNine.IsValid(), true, "Expected fiftyNine handle to be valid; IsValid()");
		CheckEqual(cacheA.IsValidHandle(fiftyNine), true, "Expected fiftyNine handle to be valid before after Create.");

		const Handle resourceHandle = cacheA.GetResourceHandle("FiftyNine");
		CheckEqual(resourceHandle, fiftyNine, "Expected resourceHandle to match fiftyNine handle.");
		CheckEqual(cacheA.GetResource(resourceHandle), 59, "Expected resource value to be 59.");

		if (true == cacheA.GetResourceHandle("FiftyNine").IsValid())
		{
			// The extra reference brings the count to two, so the first decrement below must
			// return false and only the second must return true.
			cacheA.IncrementReferenceOf(fiftyNine);
		}
		else
		{
			CheckEqual(false, true, "Expected to find a valid resource named \"FiftyNine\".");
		}

		CheckEqual(cacheA.DecrementReferenceOf(fiftyNine), false, "Expected fiftyNine handle to NOT require destroy first time.");
		const bool requiresDestroy = cacheA.DecrementReferenceOf(fiftyNine);
		CheckEqual(requiresDestroy, true, "Expected fiftyNine handle to require destroy the second time.");
		if (true == requiresDestroy)
		{
			cacheA.DestroyResource(fiftyNine);
			CheckEqual(cacheA.IsValidHandle(fiftyNine), false, "Expected fiftyNine handle to be invalid after destroy.");
		}

		// Two resources share the empty name, so destroying "one" must leave the named lookup for
		// "Two" untouched; the FIRST and SECOND checks compare that lookup before and after.
		const Handle zero = cacheB.CreateResource(0, "");
		CheckEqual(zero != Handle::InvalidHandle(), true, "Expected handle \"zero\" to be valid.");
		const Handle one = cacheB.CreateResource(1, "");
		CheckEqual(one != Handle::InvalidHandle(), true, "Expected the handle \"one\" to be valid.");
		const Handle two = cacheB.CreateResource(2, "Two");
		CheckEqual(two != Handle::InvalidHandle(), true, "Expected handle \"two\" to be valid.");

		CheckEqual(cacheB.GetResourceHandle("Two"), two, "Expected name \"Two\" to match resource two. FIRST");
		if (true == cacheB.DecrementReferenceOf(one))
		{
			cacheB.DestroyResource(one);
		}
		else
		{
			CheckEqual(false, true, "Expected to need to destroy resource \"one\".");
		}
		CheckEqual(cacheB.GetResourceHandle("Two"), two, "Expected name \"Two\" to match resource two. SECOND");

		const Handle three = cacheB.CreateResource(3, "");
		CheckEqual(three != Handle::InvalidHandle(), true, "Expected the handle \"three\" to be valid.");
		// After "one" is destroyed, the next creation is expected to take its slot, so the new
		// handle compares equal to the stale handle of "one".
		CheckEqual(three == one, true, "Expected the handle \"three\" to be in the same slot as \"one\" was once.");

		// The non-const GetResource gives a writable reference, so assigning through it changes
		// the stored value; the const overload is then used to read it back as 4.
		cacheB.GetResource(two) = 4;
		const Cache& constantB = cacheB;
		CheckEqual(constantB.GetResource(two), 4, "Expected the handle \"two\" to now hold the value of 4.");
		return true;
	}
};

namespace
{
	ResourceCacheTest theResourceCacheTest;
}
