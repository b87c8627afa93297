// The version numbers, their comparisons and banner, and the feature registry.

#include "quorvel/core/qv_version.h"

#include <gtest/gtest.h>

TEST(Version, NumbersComparisonsAndBanner)
{
	// The current version is 0.3.3, and the cases below are all relative to it.
	EXPECT_EQ(0, Quorvel::Core::GetVersionMajor());
	EXPECT_EQ(3, Quorvel::Core::GetVersionMinor());
	EXPECT_EQ(3, Quorvel::Core::GetVersionPatch());

	struct Case
	{
		int major, minor, patch;
		bool isExactly, isAtLeast;
	};
	// IsVersionAtLeast orders by major, then minor, then patch: 0.2.9 counts as older than 0.3.3
	// despite its larger patch, and so does -1.9.9. IsVersion holds only for the exact triple.
	const Case cases[] = {
		{ 0, 3, 3, true, true },
		{ 0, 3, 2, false, true },
		{ 0, 2, 9, false, true },
		{ -1, 9, 9, false, true },
		{ 0, 3, 4, false, false },
		{ 0, 4, 0, false, false },
		{ 1, 0, 0, false, false },
	};
	for (const Case& test : cases)
	{
		EXPECT_EQ(test.isExactly, Quorvel::Core::IsVersion(test.major, test.minor, test.patch))
			<< test.major << "." << test.minor << "." << test.patch;
		EXPECT_EQ(test.isAtLeast, Quorvel::Core::IsVersionAtLeast(test.major, test.minor, test.patch))
			<< test.major << "." << test.minor << "." << test.patch;
	}

	const std::string& banner = Quorvel::Core::GetVersionString();
	EXPECT_EQ("Quorvel v0.3.3", banner);
	// Both calls return a reference to the same string object, so the banner is built only once.
	EXPECT_EQ(&banner, &Quorvel::Core::GetVersionString()) << "built once and kept";
}

TEST(FeatureRegistry, TheVersionUnitDeclaresItsTable)
{
	// The version unit registers "version_table" in group 0, which makes that group available both
	// in full and in its stable part.
	EXPECT_TRUE(Quorvel::Core::IsFeatureAvailable("version_table"));
	EXPECT_TRUE(Quorvel::Core::AreFeaturesAvailable(0));
	EXPECT_TRUE(Quorvel::Core::AreStableFeaturesAvailable(0));
	EXPECT_FALSE(Quorvel::Core::IsFeatureAvailable("never registered"));
}

TEST(FeatureRegistry, GroupAnswersFollowStagesAndAvailability)
{
	using Quorvel::Core::FeatureRegistration;

	// A group that holds only stage-2 features has no list at all.
	const FeatureRegistration known("test_known_only", 901, 2, true);
	// A feature registered at stage 2 is still found by name, but group 901 has no list for either
	// group query to read.
	EXPECT_TRUE(Quorvel::Core::IsFeatureAvailable("test_known_only"));
	EXPECT_FALSE(Quorvel::Core::AreFeaturesAvailable(901));
	EXPECT_FALSE(Quorvel::Core::AreStableFeaturesAvailable(901));
	EXPECT_FALSE(Quorvel::Core::AreFeaturesAvailable(902)) << "an empty group is not available";

	// An unavailable unstable feature spoils only the whole group.
	const FeatureRegistration stable("test_stable", 903, 0, true);
	// Stage 0 counts as stable, so the unavailable stage-1 feature fails the full answer for 903
	// while the stable answer stays true.
	const FeatureRegistration unstable("test_unstable", 903, 1, false);
	EXPECT_FALSE(Quorvel::Core::AreFeaturesAvailable(903));
	EXPECT_TRUE(Quorvel::Core::AreStableFeaturesAvailable(903));

	// Registering again overwrites the availability, which every list naming the feature then reads.
	const FeatureRegistration again("test_unstable", 903, 1, true);
	EXPECT_TRUE(Quorvel::Core::AreFeaturesAvailable(903));
	// The same name under another group and stage replaces the availability, and group 903 still
	// names the feature, so both its answers turn false.
	const FeatureRegistration withdrawn("test_stable", 904, 2, false);
	EXPECT_FALSE(Quorvel::Core::IsFeatureAvailable("test_stable"));
	EXPECT_FALSE(Quorvel::Core::AreStableFeaturesAvailable(903));
	EXPECT_FALSE(Quorvel::Core::AreFeaturesAvailable(903));
}
