/*
 * Exercises the level-select scene through the shared fixture's frame loop. Each test opens the
 * scene after setting up the track table and a starting selection, then feeds it whole frames of
 * key and mouse input. It then checks the selection, the page shown, the tiles and target square,
 * which scene is current, log lines and window pixels. Local helpers map a track number to its
 * tile centre in interface pixels, collect the scene's tile and page-button entities, and write
 * trophies into the track table. The screenshot test also keeps PNGs of the first and last pages
 * in the build's artefacts directory.
 */
#include "scenes/level_scenes_fixture.h"

#include "entities_2d/level_select_entity.h"
#include "entities_2d/level_select_page_entity.h"

#include "gridwell/core/utilities.h"
#include "quorvel/application/implementation/qvi_input_state.h"

#include <string>
#include <vector>

namespace
{
	// The centre of track t's tile on its page, in interface pixels.
	Quorvel::Math::Vector2 TileOf(int trackNumber)
	{
		// Pages hold 15 tiles in rows of five, so the position on the page repeats every 15
		// tracks: track 18 gives index 2, and track 16 gives index 0.
		const int index = (trackNumber - 1) % 15;
		// Column is index % 5 and row is index / 5. Track 8 gives index 7, which is column 2 and
		// row 1, so its centre is (232 * 2 + 496, 200 + 224) = (960, 424).
		return Quorvel::Math::Vector2(232.0f * static_cast<float>(index % 5) + 496.0f, 200.0f * static_cast<float>(index / 5) + 224.0f);
	}

	const Quorvel::Math::Vector2 kPreviousPageButton(524.0f, 748.0f);
	const Quorvel::Math::Vector2 kNextPageButton(1396.0f, 748.0f);

	// One user input for Perform to play out. The key matters only for Kind::Key and the point
	// only for Hover and Click. The factories fill the unused member with kUnknownKey or a zero
	// vector.
	struct Action
	{
		enum class Kind
		{
			Key,
			Hover,
			Click
		};
		Kind kind;
		Quorvel::Application::Key key;
		Quorvel::Math::Vector2 point;

		static Action Press(Quorvel::Application::Key key) { return { Kind::Key, key, Quorvel::Math::Vector2(0.0f, 0.0f) }; }
		static Action Hover(const Quorvel::Math::Vector2& point) { return { Kind::Hover, Quorvel::Application::kUnknownKey, point }; }
		static Action Click(const Quorvel::Math::Vector2& point) { return { Kind::Click, Quorvel::Application::kUnknownKey, point }; }
	};

	// A table row: the track table is unlocked through lastPlayable and selected is set before the
	// scene opens. The expectations are the selection after the action and the first track of the
	// page then shown.
	struct NavigationCase
	{
		const char* name;
		int lastPlayable; //tracks 1 to this one are playable.
		int selected;
		Action action;
		int expectedSelected;
		int expectedPageStart;
	};

	// Keeps the order GetEntitiesByType returns. The tests read the first tile as the page's first
	// track, so they rely on that order being page order.
	std::vector<LevelSelectEntity*> TilesOf(LevelSelectScene& scene)
	{
		std::vector<LevelSelectEntity*> tiles;
		for (Quorvel::Game::Entity* entity : scene.GetEntitiesByType("LevelSelectEntity"))
		{
			tiles.push_back(static_cast<LevelSelectEntity*>(entity));
		}
		return tiles;
	}

	// Returns the first page button whose direction matches, or nullptr when the scene holds none.
	// Callers dereference the result directly.
	LevelSelectPageEntity* PageButton(LevelSelectScene& scene, bool isPrevious)
	{
		for (Quorvel::Game::Entity* entity : scene.GetEntitiesByType("LevelSelectPageEntity"))
		{
			LevelSelectPageEntity* button = static_cast<LevelSelectPageEntity*>(entity);
			if (isPrevious == button->IsPrevious())
			{
				return button;
			}
		}
		return nullptr;
	}

	// Gives tracks the trophies and best times a player with some progress has.
	void SetResults(const std::vector<std::pair<int, TrackManager::Trophy>>& results)
	{
		// Copies every track's current record so the merge receives the whole table. Tracks not
		// named in results keep what they had.
		std::vector<TrackManager::TrackInfo> records;
		for (int trackNumber = 1; trackNumber <= static_cast<int>(TrackManager::GetNumberOfTracks()); ++trackNumber)
		{
			records.push_back(TrackManager::GetTrackInfo(trackNumber));
		}
		for (const std::pair<int, TrackManager::Trophy>& result : results)
		{
			// Track numbers are 1-based, so track n's record sits at n - 1.
			TrackManager::TrackInfo& record = records[static_cast<size_t>(result.first - 1)];
			record.result.trophy = result.second;
			// Trophies at or above Completed in the enum's order get a best time 1000 above the
			// bronze time. Anything lower gets no best time (0).
			record.result.bestTime = (result.second >= TrackManager::Completed) ? record.bronzeTime + 1000 : 0;
		}
		TrackManager::MergeUserProfile(records);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

class LevelSelectSceneTest : public LevelScenesTest
{
protected:
	// The mouse back in the corner, with no motion left over for the next frame.
	void RestMouse(void)
	{
		// The second, empty frame rolls the input state over once more. The move to the corner is
		// then already consumed when the next scene opens and reads the mouse.
		Frame([]() { qvImplementation::SetMouseState(0, 0); });
		Frame();
	}

	// Key taps take two frames, hovers one, and clicks three (move, press, release). The trailing
	// frame below is added to each.
	void Perform(const Action& action)
	{
		switch (action.kind)
		{
		case Action::Kind::Key:
			TapKey(action.key);
			break;
		case Action::Kind::Hover:
			MoveMouse(action.point.x, action.point.y);
			break;
		case Action::Kind::Click:
			ClickAt(action.point.x, action.point.y);
			break;
		}
		// A turned page is rebuilt at the start of the next frame.
		Frame();
	}
};

TEST_F(LevelSelectSceneTest, MovesTheSelectionAndThePageByKeysMouseAndPageButtons)
{
	using Quorvel::Application::DownArrow;
	using Quorvel::Application::LeftArrow;
	using Quorvel::Application::RightArrow;
	using Quorvel::Application::UpArrow;
	// Worked example from the table: in "down to a locked track", tracks 1–7 are playable and
	// track 3 (row 0, column 2) is selected. Track 8 below it is locked, so the selection goes to
	// track 7 (row 1, column 1). In "down past the last track", track 58 sits on the bottom row of
	// the page starting at 46, and the selection stays put.
	const NavigationCase cases[] = {
		{ "fresh profile, up", 1, 1, Action::Press(UpArrow), 1, 1 },
		{ "fresh profile, down", 1, 1, Action::Press(DownArrow), 1, 1 },
		{ "fresh profile, left", 1, 1, Action::Press(LeftArrow), 1, 1 },
		{ "fresh profile, right", 1, 1, Action::Press(RightArrow), 1, 1 },
		{ "right to a playable track", 10, 8, Action::Press(RightArrow), 9, 1 },
		{ "right into a locked track", 10, 10, Action::Press(RightArrow), 10, 1 },
		{ "down to a locked track takes the nearest lower-row track from the right", 7, 3, Action::Press(DownArrow), 7, 1 },
		{ "down with no playable track on a lower row", 5, 3, Action::Press(DownArrow), 3, 1 },
		{ "down with the row below partly playable", 12, 10, Action::Press(DownArrow), 12, 1 },
		{ "right from the page's last tile turns the page", 16, 15, Action::Press(RightArrow), 16, 16 },
		{ "left from the page's first tile turns back", 16, 16, Action::Press(LeftArrow), 15, 1 },
		{ "down from the bottom row turns the page", 17, 12, Action::Press(DownArrow), 17, 16 },
		{ "up from the top row turns back", 17, 17, Action::Press(UpArrow), 12, 1 },
		{ "down's scan across the page end", 16, 12, Action::Press(DownArrow), 16, 16 },
		{ "down's scan stops at the last track", 61, 57, Action::Press(DownArrow), 61, 61 },
		{ "down past the last track", 62, 58, Action::Press(DownArrow), 58, 46 },
		{ "right from the last track", 62, 62, Action::Press(RightArrow), 62, 61 },
		{ "up from the last page's first track", 62, 61, Action::Press(UpArrow), 56, 46 },
		{ "hovering a playable tile selects it", 10, 1, Action::Hover(TileOf(8)), 8, 1 },
		{ "hovering a locked tile does nothing", 5, 1, Action::Hover(TileOf(9)), 1, 1 },
		{ "the mouse on a tile's right edge is outside", 10, 1, Action::Hover(Quorvel::Math::Vector2(TileOf(2).x + 64.0f, 225.0f)), 1, 1 },
		{ "one pixel inside the right edge is inside", 10, 1, Action::Hover(Quorvel::Math::Vector2(TileOf(2).x + 62.5f, 225.0f)), 2, 1 },
		{ "hovering a tile of the second page", 20, 16, Action::Hover(TileOf(18)), 18, 16 },
		{ "the next-page button turns the page", 16, 1, Action::Click(kNextPageButton), 16, 16 },
		{ "the next-page button is off while the next page is locked", 15, 1, Action::Click(kNextPageButton), 1, 1 },
		{ "the previous-page button turns back", 20, 17, Action::Click(kPreviousPageButton), 1, 1 },
		{ "the previous-page button is off on the first page", 20, 3, Action::Click(kPreviousPageButton), 3, 1 },
	};

	for (const NavigationCase& navigation : cases)
	{
		SCOPED_TRACE(navigation.name);
		// Every case starts again from a first-start table and a resting mouse, so one case's
		// unlocks or selection cannot leak into the next.
		ResetTracks();
		UnlockTracksUpTo(navigation.lastPlayable);
		RestMouse();
		mLevelSelect->SetSelectedTrackNumber(navigation.selected, true);
		Open(SceneIdentifier::LevelSelectScene);
		ASSERT_EQ(mLevelSelect.get(), Current());

		Perform(navigation.action);

		EXPECT_EQ(navigation.expectedSelected, mLevelSelect->GetSelectedTrackNumber());
		EXPECT_EQ(navigation.expectedPageStart, mLevelSelect->GetPageStart());
		// Perform's trailing frame must have carried out any rebuild the action marked.
		EXPECT_FALSE(mLevelSelect->IsPageMarkedForRebuild());
		// The page shown holds the selection, and the square sits behind its tile.
		const std::vector<LevelSelectEntity*> tiles = TilesOf(*mLevelSelect);
		ASSERT_FALSE(tiles.empty());
		// The first tile equals the page start only because TilesOf keeps page order.
		EXPECT_EQ(navigation.expectedPageStart, tiles.front()->GetTrackNumber());
		EXPECT_EQ(navigation.expectedSelected, mLevelSelect->GetTargetSquare().GetTrackNumber());
		// The target square is positioned on the same centre TileOf computes, which ties the
		// scene's grid layout to TileOf's arithmetic.
		EXPECT_EQ(TileOf(navigation.expectedSelected), mLevelSelect->GetTargetSquare().GetPosition());
		EXPECT_EQ(mLevelSelect.get(), Current()) << "navigation never leaves the scene";
	}
}

TEST_F(LevelSelectSceneTest, PagesHoldFifteenTilesAndTheLastHoldsTwo)
{
	// With 62 tracks, pages start at 1, 16, 31, 46 and 61, so the last page holds only 61 and 62.
	UnlockTracksUpTo(62);
	mLevelSelect->SetSelectedTrackNumber(62, true);
	Open(SceneIdentifier::LevelSelectScene);

	const std::vector<LevelSelectEntity*> lastPage = TilesOf(*mLevelSelect);
	ASSERT_EQ(2u, lastPage.size());
	EXPECT_EQ(61, lastPage[0]->GetTrackNumber());
	EXPECT_EQ(62, lastPage[1]->GetTrackNumber());
	EXPECT_TRUE(PageButton(*mLevelSelect, true)->IsEnabled());
	EXPECT_FALSE(PageButton(*mLevelSelect, false)->IsEnabled());

	mLevelSelect->SetSelectedTrackNumber(20, false);
	// One frame is enough for the page change to rebuild the tiles, here 16 to 30.
	Frame();
	const std::vector<LevelSelectEntity*> secondPage = TilesOf(*mLevelSelect);
	ASSERT_EQ(15u, secondPage.size());
	for (size_t index = 0; index < secondPage.size(); ++index)
	{
		EXPECT_EQ(16 + static_cast<int>(index), secondPage[index]->GetTrackNumber());
		EXPECT_EQ(TileOf(16 + static_cast<int>(index)), secondPage[index]->GetPosition());
	}
}

TEST_F(LevelSelectSceneTest, FreshProfileShowsOneChoosableTileAndBothPageButtonsOff)
{
	Open(SceneIdentifier::LevelSelectScene);

	const std::vector<LevelSelectEntity*> tiles = TilesOf(*mLevelSelect);
	// A fresh profile still builds all 15 tiles of the first page, but only track 1 shows the
	// unlocked status frame.
	ASSERT_EQ(15u, tiles.size());
	EXPECT_EQ("score_unlocked", tiles[0]->GetStatusFrame());
	EXPECT_EQ("score_locked", tiles[1]->GetStatusFrame());
	// The extra frame comes before the face colours are read, so the selection highlight has been
	// applied by the time they are checked.
	Frame();
	EXPECT_EQ(0xFF6C7C99u, tiles[0]->GetFace().GetColor().GetColorARGB()) << "the selected tile is highlighted";
	EXPECT_EQ(0xFFFFE6C9u, tiles[1]->GetFace().GetColor().GetColorARGB()) << "a locked tile";
	EXPECT_FALSE(PageButton(*mLevelSelect, true)->IsEnabled());
	EXPECT_FALSE(PageButton(*mLevelSelect, false)->IsEnabled());
	// With no result recorded for track 1, the panel shows the time string for 0.
	EXPECT_EQ("Best Time: " + Gridwell::Core::TimeToString(0), mLevelSelect->GetTrackPanel().GetInformationLine().GetText());
}

TEST_F(LevelSelectSceneTest, ChoosingATrackHandsItToTheRaceAndOpensLevelInformation)
{
	struct ChoiceCase
	{
		const char* name;
		bool isClick;
	};
	const ChoiceCase cases[] = { { "Enter", false }, { "a click on the tile", true } };

	for (const ChoiceCase& choice : cases)
	{
		SCOPED_TRACE(choice.name);
		ResetTracks();
		UnlockTracksUpTo(20);
		RestMouse();
		// The race is set to a different track and given an online ghost first. This shows that
		// both are replaced or withdrawn by the scene, not left over.
		mLevelSelect->SetSelectedTrackNumber(17, true);
		mRace->SetTrackNumber(1);
		mRace->SetOnlineGhost("gchosen", 4000, 17);
		Open(SceneIdentifier::LevelSelectScene);
		EXPECT_FALSE(mRace->HasOnlineGhost()) << "opening level select withdraws an online ghost";

		if (true == choice.isClick)
		{
			// From the selection at 17, a click goes straight to tile 19, while the key path needs
			// two right-arrow taps (17 → 18 → 19).
			ClickAt(TileOf(19).x, TileOf(19).y);
		}
		else
		{
			TapKey(Quorvel::Application::RightArrow);
			TapKey(Quorvel::Application::RightArrow);
			TapKey(Quorvel::Application::Enter);
		}
		// The frame in which the change to level information becomes current.
		Frame();

		EXPECT_EQ(19, mRace->GetTrackNumber());
		EXPECT_EQ(19, mInformation->GetSelectedTrackNumber());
		EXPECT_EQ(mInformation.get(), Current());
		EXPECT_TRUE(FinishRequests());
	}
}

TEST_F(LevelSelectSceneTest, BackReturnsToTheTitle)
{
	Open(SceneIdentifier::LevelSelectScene);
	const int titleOpens = StandIn(SceneIdentifier::TitleScene).opens;

	TapKey(Quorvel::Application::Escape);
	Frame();

	EXPECT_EQ(&StandIn(SceneIdentifier::TitleScene), Current());
	EXPECT_EQ(titleOpens + 1, StandIn(SceneIdentifier::TitleScene).opens);
}

TEST_F(LevelSelectSceneTest, ARestingMouseDoesNotTakeTheSelectionBackFromTheKeyboard)
{
	UnlockTracksUpTo(10);
	Open(SceneIdentifier::LevelSelectScene);
	MoveMouse(TileOf(2).x, TileOf(2).y);
	ASSERT_EQ(2, mLevelSelect->GetSelectedTrackNumber());

	TapKey(Quorvel::Application::RightArrow);
	// Two still frames with the mouse over tile 2 must not re-select it.
	Frame();
	Frame();
	EXPECT_EQ(3, mLevelSelect->GetSelectedTrackNumber()) << "the tile under the still mouse kept out of it";

	// Three interface pixels move the window position by two: tile 2's x of 728 rounds to 485 and
	// 731 rounds to 487. That counts as real motion.
	MoveMouse(TileOf(2).x + 3.0f, TileOf(2).y);
	EXPECT_EQ(2, mLevelSelect->GetSelectedTrackNumber()) << "moving the mouse over the tile selects it again";
}

TEST_F(LevelSelectSceneTest, ASelectionMadeWhileAwayShowsItsPageOnReturn)
{
	UnlockTracksUpTo(16);
	Open(SceneIdentifier::LevelSelectScene);
	Open(SceneIdentifier::GameplayScene);
	mRace->SetOnlineGhost("gchosen", 4000, 15);

	// As the race does when it moves on from track 15.
	mLevelSelect->SetSelectedTrackNumber(16, false);
	EXPECT_FALSE(mRace->HasOnlineGhost());
	Open(SceneIdentifier::LevelSelectScene);

	EXPECT_EQ(16, mLevelSelect->GetPageStart());
	EXPECT_EQ(16, TilesOf(*mLevelSelect).front()->GetTrackNumber());
	EXPECT_EQ(TileOf(16), mLevelSelect->GetTargetSquare().GetPosition());
	EXPECT_EQ(16, mLevelSelect->GetTargetSquare().GetTrackNumber());
}

TEST_F(LevelSelectSceneTest, OpeningLogsTheSquareAndEveryTileOfThePage)
{
	const auto countTileLines = [this]() {
		const std::string log = LogText();
		int count = 0;
		for (size_t position = log.find("tileIndex("); std::string::npos != position; position = log.find("tileIndex(", position + 1))
		{
			++count;
		}
		return count;
	};
	const int before = countTileLines();

	Open(SceneIdentifier::LevelSelectScene);

	// One tileIndex line for the target square plus one for each of the page's 15 tiles.
	EXPECT_EQ(before + 1 + 15, countTileLines());
	// Index 14, the page's last tile, is column 14 % 5 = 4 and row 14 / 5 = 2, the same split
	// TileOf uses.
	EXPECT_NE(std::string::npos, LogText().find("tileIndex(14) = 4,2\n"));
}

TEST_F(LevelSelectSceneTest, HoldingTLiftsTheWholeScreenUntilReleased)
{
	Open(SceneIdentifier::LevelSelectScene);

	Frame([]() { qvImplementation::PressKey(Quorvel::Application::KeyT); });
	// The lift is checked a frame after the press, when the held key has gone through a whole
	// frame.
	Frame();
	// 718 interface pixels are 718 / 1.5 window pixels at 1280 x 720: the panel's top edge reaches the window's.
	EXPECT_NEAR(-718.0f / 1.5f, mLevelSelect->GetPosition().y, 0.001f);
	const PixelImage lifted = ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight);
	EXPECT_TRUE(lifted.Is(327, 73, 0x14, 0x14, 0x15)) << "the picture frame's top border near the window's top";

	Frame([]() { qvImplementation::ReleaseKey(Quorvel::Application::KeyT); });
	// The position returns to the origin in the same frame as the release.
	EXPECT_EQ(Quorvel::Math::Vector2(0.0f, 0.0f), mLevelSelect->GetPosition());
}

TEST_F(LevelSelectSceneTest, ScreenshotsOfTheFirstAndLastPages)
{
	// A player part of the way through the first page: medals on most tracks, 9 finished, 10 next to play.
	SetResults({ { 1, TrackManager::Golden }, { 2, TrackManager::Golden }, { 3, TrackManager::Silver }, { 4, TrackManager::Bronze },
		{ 5, TrackManager::Golden }, { 6, TrackManager::Silver }, { 7, TrackManager::Golden }, { 8, TrackManager::Bronze },
		{ 9, TrackManager::Completed } });
	mLevelSelect->SetSelectedTrackNumber(3, true);
	Open(SceneIdentifier::LevelSelectScene);
	Frame();
	SaveWindowImage("level_select_page_1.png");

	const PixelImage page1 = ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight);
	EXPECT_TRUE(page1.Is(5, 5, 0xDB, 0xDA, 0xCA)) << "the left column";
	// Interface points become window pixels by dividing by 1.5, sampled 40 interface pixels above
	// the tile centre. Track 12 is index 11, centre (728, 624), so the sample is window (485,
	// 389).
	EXPECT_TRUE(page1.Is(static_cast<int>(TileOf(12).x / 1.5f), static_cast<int>((TileOf(12).y - 40.0f) / 1.5f), 0xFF, 0xE6, 0xC9))
		<< "a locked tile's face";
	EXPECT_TRUE(page1.Is(static_cast<int>(TileOf(4).x / 1.5f), static_cast<int>((TileOf(4).y - 40.0f) / 1.5f), 0xB5, 0xD0, 0xFF))
		<< "a playable tile's face";
	// The grid keeps clear of the side columns, the last column's medal icons included; a disabled page button is
	// muted, not dark, so its label reads.
	EXPECT_TRUE(page1.Is(266, 148, 0xC5, 0xC4, 0xB2)) << "room between the left column and the first tile";
	EXPECT_TRUE(page1.Is(1014, 117, 0xC5, 0xC4, 0xB2)) << "room between the last tile's medal and the right column";
	EXPECT_TRUE(page1.Is(1019, 117, 0xDB, 0xDA, 0xCA)) << "the right column beside the last tile's medal";
	EXPECT_TRUE(page1.Is(300, 498, 0xD2, 0xD1, 0xC3)) << "a disabled page button's face";

	// Everything playable, the last page with its two tiles.
	ResetTracks();
	UnlockTracksUpTo(62);
	SetResults({ { 61, TrackManager::Silver } });
	mLevelSelect->SetSelectedTrackNumber(62, true);
	Open(SceneIdentifier::LevelSelectScene);
	Frame();
	SaveWindowImage("level_select_page_5.png");

	// The page buttons under the mouse: the last page's previous-page button, then the first page's next-page one.
	MoveMouse(kPreviousPageButton.x, kPreviousPageButton.y);
	Frame();
	SaveWindowImage("level_select_page_5_previous_hovered.png");
	// Selecting track 3 with true, plus the frame after, brings back the first page before the
	// next-page button is hovered.
	mLevelSelect->SetSelectedTrackNumber(3, true);
	Frame();
	// The mouse sits 100 interface pixels right of the button's reference point: 1496 / 1.5 gives
	// window x 997.
	MoveMouse(kNextPageButton.x + 100.0f, kNextPageButton.y);
	Frame();
	SaveWindowImage("level_select_page_1_next_hovered.png");
	const PixelImage hovered = ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight);
	EXPECT_TRUE(hovered.Is(1010, 498, 0xC2, 0xF7, 0xE6)) << "the hovered next-page button lights up";
	EXPECT_TRUE(hovered.Is(1019, 498, 0xDB, 0xDA, 0xCA)) << "and grows inwards, not into the right column";
}
