/*
 * Tests loading ANMa text animations, playing them onto a mesh's sections with AnimationPlayer,
 * and the reports made for cases the player does not handle. Animations are held through a
 * unique_ptr whose deleter calls DeleteAnimationData. MakeAnimation builds animations in memory
 * with a translation pattern, so each test can read the key and section back from a section's x
 * offset.
 */
#include "pyl/pyl_animation.h"
#include "pyl/pyl_mesh.h"

#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Quorvel::Math::Matrix4;

namespace
{
	struct AnimationDeleter
	{
		void operator()(Pyrelith::AnimationData* data) const { Pyrelith::DeleteAnimationData(data); }
	};
	typedef std::unique_ptr<Pyrelith::AnimationData, AnimationDeleter> AnimationPointer;

	std::string MeshFixture(void)
	{
		// The fixture mesh has two sections, which the player tests assert before relying on it.
		return std::string(SKIDRIFT_SOURCE_DIR) + "/tests/pyl/fixtures/meshes/sections.msh";
	}

	// Section s at key k is translated by (10 k + s, 0, 0).
	AnimationPointer MakeAnimation(const std::vector<float>& keyTimes, size_t sections)
	{
		std::vector<std::string> names;
		for (size_t section = 0; section < sections; ++section)
		{
			names.push_back("section" + std::to_string(section));
		}
		// Key-major: every section of key 0, then every section of key 1, so key 2, section 1 sits
		// at x = 21.
		std::vector<Matrix4> transforms;
		for (size_t key = 0; key < keyTimes.size(); ++key)
		{
			for (size_t section = 0; section < sections; ++section)
			{
				transforms.push_back(Matrix4::CreateTranslation(10.0f * key + section, 0.0f, 0.0f));
			}
		}
		return AnimationPointer(Pyrelith::CreateAnimationData(keyTimes, names, transforms));
	}

	float SectionX(const Pyrelith::Mesh& mesh, size_t section)
	{
		// Element 12 holds the x translation that CreateTranslation sets.
		return mesh.GetSectionTransform(section)[12];
	}
}

TEST(AnimationTest, LoadingAnmaFilesTable)
{
	TestSupport::ScopedTemporaryDirectory directory;
	// The 16 numbers of an identity matrix, each preceded by a space, to append after a key time.
	const std::string identity = " 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
	// Magic and version, then the section count and names, then the key count and times; the six
	// matrices follow.
	std::string twoByThree = "ANMa 3\n2 body arm\n3 0 0.5 1.5\n";
	for (int matrix = 0; matrix < 6; ++matrix)
	{
		// Matrix m carries x = m, so it is read as key m / 2, section m % 2: the sixth matrix (x =
		// 5) is key 2, section 1.
		twoByThree += "1 0 0 0 0 1 0 0 0 0 1 0 " + std::to_string(matrix) + " 0 0 1\n";
	}

	const struct
	{
		const char* name;
		std::string text;
		bool loads;
	} cases[] = {
		{ "two sections, three keys", twoByThree, true },
		{ "magic in another case", "anma 1\n1 body\n1 0" + identity, false },
		{ "version 0", "ANMa 0\n1 body\n1 0" + identity, false },
		{ "no version", "ANMa", false },
		{ "no sections or keys", "ANMa 1 0 0", true },
		{ "ends in the names", "ANMa 1\n3 a b", false },
		{ "ends in the matrices", "ANMa 1\n1 body\n2 0 1" + identity + " 1 0 0", false },
		{ "malformed number", "ANMa 1\n1 body\n1 0 1 0 0 0 0 1 0 0 0 0 1 0 x 0 0 1", false },
		{ "key count beyond the text", "ANMa 1\n1 body\n4000000000 0", false },
		{ "section count beyond the text", "ANMa 1\n18446744073709551615 a", false },
		{ "negative count", "ANMa 1\n-1 a", false },
	};
	for (const auto& entry : cases)
	{
		// The same file is overwritten for every case.
		const std::string path = directory.GetPath() + "animation.anma";
		TestSupport::WriteWholeFile(path, entry.text);
		AnimationPointer animation(Pyrelith::LoadAnimationFromFile(path));
		EXPECT_EQ(entry.loads, nullptr != animation) << entry.name;
	}
	EXPECT_EQ(nullptr, Pyrelith::LoadAnimationFromFile(directory.GetPath() + "missing.anma"));
	// Deleting null must simply return.
	Pyrelith::DeleteAnimationData(nullptr);

	const std::string path = directory.GetPath() + "two_by_three.anma";
	TestSupport::WriteWholeFile(path, twoByThree);
	AnimationPointer animation(Pyrelith::LoadAnimationFromFile(path));
	ASSERT_NE(nullptr, animation);
	EXPECT_EQ(3u, animation->GetKeyFrameCount());
	EXPECT_EQ(2u, animation->GetSectionCount());
	EXPECT_EQ("arm", animation->GetSectionName(1));
	EXPECT_FLOAT_EQ(1.5f, animation->GetKeyFrameTime(2));
	EXPECT_FLOAT_EQ(5.0f, animation->GetSectionTransform(2, 1)[12]) << "section 1 at key 2 is the sixth matrix";
	EXPECT_FLOAT_EQ(2.0f, animation->GetSectionTransform(1, 0)[12]);
}

TEST(AnimationTest, ThePlayerJumpsToKeysLoopsAndReportsBetweenKeys)
{
	ReportRecorder recorder;
	Pyrelith::Mesh mesh(MeshFixture());
	ASSERT_EQ(2u, mesh.GetSectionCount());

	AnimationPointer threeKeys = MakeAnimation({ 0.0f, 0.5f, 1.0f }, 2);
	Pyrelith::AnimationPlayer player(*threeKeys, mesh);
	EXPECT_EQ(3u, player.GetKeyFrameCount());
	// Jumping to key 2 sets the time to that key's 1.0 and moves sections 0 and 1 to x = 20 and
	// 21.
	player.SetKeyFrame(2);
	EXPECT_FLOAT_EQ(1.0f, player.GetCurrentTime());
	EXPECT_FLOAT_EQ(20.0f, SectionX(mesh, 0));
	EXPECT_FLOAT_EQ(21.0f, SectionX(mesh, 1));
	// From the last key, even 0.01 s wraps back to key 0 and applies it.
	player.Update(0.01f);
	EXPECT_EQ(0u, player.GetCurrentKeyFrame()) << "the last key wraps to the first";
	EXPECT_FLOAT_EQ(0.0f, SectionX(mesh, 0));
	EXPECT_FLOAT_EQ(1.0f, SectionX(mesh, 1));
	EXPECT_TRUE(recorder.Messages().empty());

	player.Update(0.25f);
	// 0.25 s stops between keys 0 and 0.5; another 0.5 s reaches 0.75, past key 1 but short of the
	// last key. Each update reports once.
	player.Update(0.5f);
	EXPECT_EQ((std::vector<std::string>{ "pylError: The change to Mesh handling broke this.",
				  "pylError: The change to Mesh handling broke this." }),
		recorder.Messages())
		<< "short of the next key, then past it but not at the last";
	EXPECT_EQ(1u, player.GetCurrentKeyFrame());

	recorder.Clear();
	AnimationPointer twoKeys = MakeAnimation({ 0.0f, 0.5f }, 2);
	Pyrelith::AnimationPlayer twoKeyPlayer(*twoKeys, mesh);
	// 0.75 s overshoots the last key at 0.5, so the player lands on it: x = 10 for section 0.
	twoKeyPlayer.Update(0.75f);
	EXPECT_EQ(1u, twoKeyPlayer.GetCurrentKeyFrame());
	EXPECT_FLOAT_EQ(0.5f, twoKeyPlayer.GetCurrentTime()) << "landed on the last key's time";
	EXPECT_FLOAT_EQ(10.0f, SectionX(mesh, 0));
	// At the last key, the next update wraps to key 0.
	twoKeyPlayer.Update(0.75f);
	EXPECT_EQ(0u, twoKeyPlayer.GetCurrentKeyFrame());
	EXPECT_FLOAT_EQ(0.0f, SectionX(mesh, 0));
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(AnimationTest, AnimationsBeyondTheMeshOrEmptyLeaveItAlone)
{
	ReportRecorder recorder;
	Pyrelith::Mesh mesh(MeshFixture());
	AnimationPointer fourSections = MakeAnimation({ 0.0f, 1.0f }, 4);
	Pyrelith::AnimationPlayer player(*fourSections, mesh);
	// Key 1 moves the mesh's two sections to x = 10 and 11; sections 2 and 3 have nothing to move.
	player.SetKeyFrame(1);
	EXPECT_FLOAT_EQ(10.0f, SectionX(mesh, 0));
	EXPECT_FLOAT_EQ(11.0f, SectionX(mesh, 1)) << "the mesh's two sections move; the others are skipped";
	EXPECT_TRUE(recorder.Messages().empty());

	// Only keys 0 and 1 exist, so key 2 is refused.
	player.SetKeyFrame(2);
	EXPECT_EQ(1u, player.GetCurrentKeyFrame()) << "a key beyond the animation is reported and changes nothing";
	EXPECT_EQ(1u, recorder.Messages().size());

	AnimationPointer empty = MakeAnimation({}, 2);
	Pyrelith::AnimationPlayer emptyPlayer(*empty, mesh);
	// With no key frames there is nothing to apply: section 0 keeps the x = 10 set above.
	emptyPlayer.Update(0.5f);
	EXPECT_FLOAT_EQ(10.0f, SectionX(mesh, 0)) << "no key frames: nothing to apply";
}
