/*
 * Tests SceneManager's Create/Destroy registration through the global theSceneManager, the order
 * in which Destroy deletes scenes, the message each misuse reports, slot look-ups, and when scene
 * changes take effect. RecordingScene appends "open", "close" and "destroy" entries, tagged with
 * its slot number, to the fixture's shared mEvents vector. CreateRecordingManager fills every slot
 * with a heap RecordingScene and registers the manager, so the real Destroy takes the scenes down.
 * Each test then compares mEvents and the ReportRecorder's messages against expected lists, and
 * TearDown destroys any manager a test left behind.
 */
#include "scenes/scene_manager.h"

#include "support/report_recorder.h"

#include "quorvel/game/qv_game_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
	// A scene that tells when it opens, closes and goes.
	class RecordingScene : public Quorvel::Game::GameScene
	{
	public:
		// Holds a reference, so the events vector must outlive the scene; mEvents does, because
		// TearDown destroys the manager before the fixture's members go.
		RecordingScene(int identifier, std::vector<std::string>& events) :
			mIdentifier(identifier), mEvents(events) {}
		~RecordingScene(void) override { mEvents.push_back("destroy " + std::to_string(mIdentifier)); }

	protected:
		void OnOpen(void) override
		{
			Quorvel::Game::GameScene::OnOpen();
			mEvents.push_back("open " + std::to_string(mIdentifier));
		}
		void OnClose(void) override
		{
			mEvents.push_back("close " + std::to_string(mIdentifier));
			Quorvel::Game::GameScene::OnClose();
		}
		void OnRender(void) override {}

	private:
		// The slot number the scene was registered under, so "open 2" means the PlayerNameScene
		// slot and "open 6" the GameplayScene slot.
		int mIdentifier;
		std::vector<std::string>& mEvents;
	};

	// Another class of scene, for the typed look-up.
	class OtherScene : public Quorvel::Game::GameScene
	{
	};

	// A manager registered the way SceneManager::Create leaves it, filled with recording scenes, so the real
	// Destroy can take it down.
	SceneManager* CreateRecordingManager(std::vector<std::string>& events)
	{
		// Owned by no one until Destroy runs, which deletes the manager and every scene set here.
		SceneManager* manager = new SceneManager();
		for (int identifier = 0; identifier < static_cast<int>(SceneManager::kNumberOfScenes); ++identifier)
		{
			manager->SetScene(static_cast<SceneIdentifier>(identifier), new RecordingScene(identifier, events));
		}
		// Without this, the static ChangeToScene, GetScene and Destroy calls find no manager and
		// report it.
		theSceneManager = manager;
		return manager;
	}
}

class SceneManagerTest : public ::testing::Test
{
protected:
	void TearDown(void) override
	{
		// Destroy with no manager reports a misuse, so it is called only when a test left one
		// registered.
		if (nullptr != theSceneManager)
		{
			SceneManager::Destroy();
		}
	}

	std::vector<std::string> mEvents;
};

TEST_F(SceneManagerTest, DestroyDeletesTheScenesLastFirstAndForgetsTheManager)
{
	CreateRecordingManager(mEvents);
	ReportRecorder reports;

	SceneManager::Destroy();

	// Eight slots, deleted from the highest identifier down to zero.
	const std::vector<std::string> expected = { "destroy 7", "destroy 6", "destroy 5", "destroy 4", "destroy 3", "destroy 2",
		"destroy 1", "destroy 0" };
	EXPECT_EQ(expected, mEvents);
	EXPECT_EQ(nullptr, theSceneManager);
	EXPECT_TRUE(reports.Messages().empty());
}

TEST_F(SceneManagerTest, EachMisuseIsReportedWithItsOwnMessage)
{
	struct Case
	{
		const char* what;
		bool withManager;
		std::function<void(void)> call;
		const char* message;
	};
	const Case cases[] = {
		{ "create while one exists", true, []() { SceneManager::Create(); },
			"Expected theSceneManager to be null when calling create, seems create has been called twice." },
		{ "destroy without one", false, []() { SceneManager::Destroy(); },
			"Expected theSceneManager to be a valid pointer when calling destroy, seems destroy has been called twice, or without create." },
		{ "look-up without one", false, []() { SceneManager::GetScene(SceneIdentifier::TitleScene); },
			"Expected theSceneManager to be created and valid before GetScene() is called." },
		{ "identifier 8", true, []() { SceneManager::GetScene(static_cast<SceneIdentifier>(8)); },
			"Expected a valid sceneIdentifier, out of range.  Was the scene added to manager?" },
		{ "identifier -1", true, []() { SceneManager::GetScene(static_cast<SceneIdentifier>(-1)); },
			"Expected a valid sceneIdentifier, below zero is out of range." },
		{ "typed look-up of another class", true, []() { SceneManager::GetScene<OtherScene>(SceneIdentifier::LevelSelectScene); },
			"Expected the scene from identifier to match Type." },
	};

	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.what);
		mEvents.clear();
		// Cases without a manager leave theSceneManager null, which is the misuse they exercise.
		SceneManager* manager = (true == test.withManager) ? CreateRecordingManager(mEvents) : nullptr;
		{
			// Scoped to this block, so only the message from the call under test is compared, not
			// anything from the cleanup Destroy below.
			ReportRecorder reports;
			test.call();
			EXPECT_EQ(std::vector<std::string>{ test.message }, reports.Messages());
		}
		// A refused create leaves the manager and its scenes as they were.
		EXPECT_EQ(manager, theSceneManager);
		// The misuse opened, closed and deleted no scene, because mEvents was cleared before the
		// manager was built.
		EXPECT_TRUE(mEvents.empty());
		if (nullptr != theSceneManager)
		{
			SceneManager::Destroy();
		}
	}
}

TEST_F(SceneManagerTest, DestroyTwiceReportsTheSecondAndDeletesNothingMore)
{
	CreateRecordingManager(mEvents);
	SceneManager::Destroy();
	// Eight destroy entries; a second Destroy must add none.
	const size_t destroyed = mEvents.size();

	ReportRecorder reports;
	SceneManager::Destroy();

	EXPECT_EQ(1u, reports.Messages().size());
	EXPECT_EQ(destroyed, mEvents.size());
}

TEST_F(SceneManagerTest, LookUpsHandOutTheSceneOfTheSlot)
{
	CreateRecordingManager(mEvents);
	ReportRecorder reports;

	Quorvel::Game::GameScene* scene = SceneManager::GetScene(SceneIdentifier::GameVictoryScene);
	// The slot holds a RecordingScene, so the typed look-up returns the same pointer without
	// reporting.
	EXPECT_EQ(scene, SceneManager::GetScene<RecordingScene>(SceneIdentifier::GameVictoryScene));
	EXPECT_NE(scene, SceneManager::GetScene(SceneIdentifier::SplashScene));
	EXPECT_TRUE(reports.Messages().empty());
}

TEST_F(SceneManagerTest, AChangeTakesEffectAtTheNextFrameAndTheCurrentSceneReopens)
{
	CreateRecordingManager(mEvents);
	ReportRecorder reports;

	SceneManager::ChangeToScene(SceneIdentifier::PlayerNameScene);
	EXPECT_TRUE(mEvents.empty()) << "nothing changes before the frame";
	// A zero frame time still applies the pending change, so only the open is recorded.
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_EQ(std::vector<std::string>{ "open 2" }, mEvents);

	// The race moves on to its next track this way.
	mEvents.clear();
	// Changing to the scene that is already current closes it and opens it again.
	SceneManager::ChangeToScene(SceneIdentifier::PlayerNameScene);
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_EQ((std::vector<std::string>{ "close 2", "open 2" }), mEvents);

	mEvents.clear();
	SceneManager::ChangeToScene(SceneIdentifier::GameplayScene);
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_EQ((std::vector<std::string>{ "close 2", "open 6" }), mEvents);
	EXPECT_TRUE(reports.Messages().empty());

	// Destroying the current scene leaves none current.
	SceneManager::Destroy();
	EXPECT_EQ(nullptr, Quorvel::Game::GameScene::GetCurrentScene());
}
