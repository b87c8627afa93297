/*
 * Exercises the handle-indexed resource cache: creation into free slots, optional names mapped to
 * handles, per-slot reference counts, iteration over live slots, and the reports made for bad
 * handles. Each test builds its own cache. Those holding a ReportRecorder compare the exact list
 * of reported messages, so the number and order of reports each call makes are part of what is
 * checked. LiveResources snapshots the resource and slot index of every slot ForEachResource
 * visits, in visiting order, which the expectations show as ascending slot order.
 */
#include "quorvel/core/qv_resource_cache.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
	// An empty type used only as the template argument that gives the test handles a type of their
	// own.
	struct TestSaver
	{
	};
	typedef Quorvel::Core::ResourceHandle<TestSaver> TestHandle;
	// Resources are plain strings, separate from the names passed to CreateResource, so a test can
	// read a slot's value back and write through it.
	typedef Quorvel::Core::ResourceCache<std::string, TestHandle> TestCache;

	std::vector<std::pair<std::string, uint32_t>> LiveResources(TestCache& cache)
	{
		std::vector<std::pair<std::string, uint32_t>> live;
		// The callback gets a mutable reference to each live resource and its handle, so the pair
		// is copied out here.
		cache.ForEachResource([&live](std::string& resource, const TestHandle& handle) { live.emplace_back(resource, handle.GetIndex()); });
		return live;
	}
}

TEST(ResourceHandle, DefaultIsInvalid)
{
	const TestHandle handle;
	EXPECT_FALSE(handle.IsValid());
	EXPECT_FALSE(static_cast<bool>(handle));
	EXPECT_TRUE(TestHandle::InvalidHandle() == handle);
	// The default handle carries the largest 32-bit index, and that is what InvalidHandle equals.
	EXPECT_EQ(0xFFFFFFFFu, handle.GetIndex());
}

TEST(ResourceCache, FreedSlotsAreReusedLowestFirst)
{
	TestCache cache;
	// Three creates on an empty cache fill slots 0, 1 and 2 in order.
	const TestHandle zero = cache.CreateResource("0", "zero");
	const TestHandle one = cache.CreateResource("1", "one");
	const TestHandle two = cache.CreateResource("2", "two");
	EXPECT_EQ(0u, zero.GetIndex());
	EXPECT_EQ(2u, two.GetIndex());

	// Freeing slots 2 and then 1 leaves both free, and the next two creates take slot 1 and then
	// slot 2.
	cache.DestroyResource(two);
	cache.DestroyResource(one);
	const TestHandle three = cache.CreateResource("3", "three");
	// The stale handle to slot 1 compares equal to the new one and now reaches the new resource
	// "3".
	EXPECT_TRUE(three == one);
	EXPECT_EQ("3", cache.GetResource(three));
	EXPECT_EQ(two.GetIndex(), cache.CreateResource("4", "").GetIndex());
	// Slots 0 to 2 are all live again here, so this create appends slot 3.
	EXPECT_EQ(3u, cache.CreateResource("5", "").GetIndex()) << "the array grows only when every slot is live";
}

TEST(ResourceCache, NamesFollowTheirSlots)
{
	ReportRecorder recorder;
	TestCache cache;
	// An empty name still creates the resource, but no name entry is made for it.
	const TestHandle unnamed = cache.CreateResource("u", "");
	EXPECT_TRUE(cache.IsValidHandle(unnamed));
	EXPECT_FALSE(cache.GetResourceHandle("").IsValid()) << "an empty name is never registered";
	const TestHandle named = cache.CreateResource("n", "name");
	EXPECT_TRUE(named == cache.GetResourceHandle("name"));

	// Slot 0 is unnamed, so freeing it leaves the name entry for slot 1 in place.
	cache.DestroyResource(unnamed);
	EXPECT_TRUE(named == cache.GetResourceHandle("name")) << "destroying another slot leaves the name";
	// Destroying the named slot drops its name and makes the handle invalid, and none of these
	// calls reports anything.
	cache.DestroyResource(named);
	EXPECT_FALSE(cache.GetResourceHandle("name").IsValid());
	EXPECT_FALSE(cache.IsValidHandle(named));
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(ResourceCache, CreatingUnderAKnownNameSharesTheResource)
{
	ReportRecorder recorder;
	TestCache cache;
	const TestHandle first = cache.CreateResource("first", "shared");
	// The name is already known, so no slot is filled: the first handle comes back, "first" is
	// kept, one error is reported from the cache header, and the count goes from 1 to 2.
	const TestHandle second = cache.CreateResource("second", "shared");
	EXPECT_TRUE(first == second);
	EXPECT_EQ("first", cache.GetResource(first));
	EXPECT_EQ((std::vector<std::string>{ "This probably should never happen..." }), recorder.Messages());
	EXPECT_TRUE(EndsWith(recorder.Reports()[0].file, "quorvel/core/qv_resource_cache.h"));
	EXPECT_FALSE(cache.DecrementReferenceOf(first)) << "the second create added a reference";
	EXPECT_TRUE(cache.DecrementReferenceOf(first));
}

TEST(ResourceCache, ReferenceCounting)
{
	ReportRecorder recorder;
	TestCache cache;
	// A create starts the count at 1, so after one increment it takes two decrements to reach 0,
	// and only the one that reaches 0 returns true.
	const TestHandle handle = cache.CreateResource("r", "r");
	cache.IncrementReferenceOf(handle);
	EXPECT_FALSE(cache.DecrementReferenceOf(handle));
	EXPECT_TRUE(cache.IsValidHandle(handle));
	EXPECT_TRUE(cache.DecrementReferenceOf(handle));
	EXPECT_FALSE(cache.IsValidHandle(handle)) << "a slot stops being live when its count reaches 0";
	EXPECT_TRUE(recorder.Messages().empty());

	// At a count of 0, decrementing returns false and reports an internal error, while
	// incrementing reports an external one, in that order.
	EXPECT_FALSE(cache.DecrementReferenceOf(handle));
	cache.IncrementReferenceOf(handle);
	EXPECT_EQ((std::vector<std::string>{ "qvInternalError: Attempting to decrement reference count of object with 0 references.",
				  "qvExternalError: Attempting to increment reference count of object with 0 references." }),
		recorder.Messages());
}

TEST(ResourceCache, ForEachVisitsLiveSlotsWithTheirHandles)
{
	TestCache cache;
	cache.CreateResource("a", "");
	const TestHandle b = cache.CreateResource("b", "");
	cache.CreateResource("c", "");
	// The decrement takes slot 1's count to 0 before it is destroyed, so iteration skips it and
	// appends "!" only to the resources of slots 0 and 2.
	cache.DecrementReferenceOf(b);
	cache.DestroyResource(b);
	cache.ForEachResource([](std::string& resource, const TestHandle&) { resource += "!"; });
	EXPECT_EQ((std::vector<std::pair<std::string, uint32_t>>{ { "a!", 0 }, { "c!", 2 } }), LiveResources(cache));
}

TEST(ResourceCache, ResourcesAreWrittenThroughTheReference)
{
	TestCache cache;
	const TestHandle handle = cache.CreateResource("old", "");
	// GetResource hands back a reference, so the assignment changes the stored string, and the
	// const overload then reads it.
	cache.GetResource(handle) = "new";
	const TestCache& constant = cache;
	EXPECT_EQ("new", constant.GetResource(handle));
	cache.DestroyResource(handle);
	// GetResource on a destroyed slot still returns the stored value without checking that the
	// slot is live.
	EXPECT_EQ("new", cache.GetResource(handle)) << "a freed slot keeps its value until reused";
}

TEST(ResourceCache, BadHandlesAreReportedWithoutTouchingSlots)
{
	ReportRecorder recorder;
	TestCache cache;
	const TestHandle only = cache.CreateResource("only", "");
	TestCache bigger;
	bigger.CreateResource("x", "");
	bigger.CreateResource("y", "");
	// This handle has index 2, past the one slot of cache, so it is out of bounds there while
	// still valid in form.
	const TestHandle outside = bigger.CreateResource("z", "");
	const TestHandle invalid;

	cache.DestroyResource(invalid);
	cache.DestroyResource(outside);
	// An invalid handle on access gives one external report. Each out-of-range access, whether a
	// non-const or const read, an increment or a decrement, gives one internal report, four in
	// all. IsValidHandle reports nothing.
	cache.GetResource(invalid) = "scribble";
	cache.GetResource(outside) = "scribble";
	EXPECT_EQ("", static_cast<const TestCache&>(cache).GetResource(outside));
	cache.IncrementReferenceOf(outside);
	EXPECT_FALSE(cache.DecrementReferenceOf(outside));
	EXPECT_FALSE(cache.IsValidHandle(outside));
	EXPECT_FALSE(cache.IsValidHandle(invalid));

	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Attempting to destroy a resource with an invalid handle.",
				  "qvExternalError: Attempting to destroy a resource with an out-of-bounds handle.",
				  "qvExternalError: Attempting to access a resource with an invalid handle.",
				  "qvInternalError: Invalid handle, access out of range.",
				  "qvInternalError: Invalid handle, access out of range.",
				  "qvInternalError: Invalid handle, access out of range.",
				  "qvInternalError: Invalid handle, access out of range." }),
		recorder.Messages());
	EXPECT_EQ((std::vector<std::pair<std::string, uint32_t>>{ { "only", 0 } }), LiveResources(cache));
	// Neither the scribbled writes nor the bad increment and decrement reached slot 0: it still
	// holds "only" with a count of 1.
	EXPECT_TRUE(cache.DecrementReferenceOf(only)) << "the only slot still has exactly one reference";
}
