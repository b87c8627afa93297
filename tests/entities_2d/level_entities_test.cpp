/*
 * Checks the level select and level information 2D entities on the base level fixture. It covers a
 * rank row's text layout, ghost-mark states and delayed grow-in, the race button's hover test and
 * colours, the track panel's medal times and centred line, and the trophy icon on a level tile.
 * Rows are filled through SetRank with a name, a time, a place, a ghost name and a delay timer.
 * Ghost-mark colours are compared against the two constants at the top. The trophy test writes
 * trophies into profile records and merges them through TrackManager before building the tiles.
 */
#include "scenes/level_test_fixture.h"

#include "entities_2d/level_information_race_button_entity.h"
#include "entities_2d/level_information_rank_entity.h"
#include "entities_2d/level_select_entity.h"
#include "entities_2d/level_select_track_entity.h"

#include "gridwell/core/utilities.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
	// The ghost mark's colour while the row is not selected; kSalmon is its colour while the row
	// is selected.
	const uint32_t kGreen = 0xFF6CA85D;
	const uint32_t kSalmon = 0xFFDF926C;
}

class LevelEntitiesTest : public LevelTestBase
{
};

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(LevelEntitiesTest, ARankRowShowsPlaceNameAndTimeAtTheirAnchors)
{
	LevelInformationRankEntity row;
	// A cleared row is hidden.
	row.ClearRank();
	EXPECT_FALSE(row.IsVisible());

	// An empty ghost name and a zero delay, so the row shows at once.
	row.SetRank("Bo", 9500, 3, "", Quorvel::Game::GameTimer(0));

	EXPECT_TRUE(row.IsVisible());
	// The place number gets a trailing period: 3 becomes "3.".
	EXPECT_EQ("3.", row.GetPlaceText().GetText());
	EXPECT_EQ("Bo", row.GetNameText().GetText());
	EXPECT_EQ(Gridwell::Core::TimeToString(9500), row.GetTimeText().GetText());
	// The time's right edge at x 406, the timer icon's right edge 170 pixels left of it.
	EXPECT_EQ(Quorvel::Math::Vector2(406.0f, 25.0f), row.GetTimeText().GetPosition());
	// An origin equal to the text's pixel width puts its right edge, not its left, at x 406.
	EXPECT_FLOAT_EQ(static_cast<float>(row.GetTimeText().GetPixelWidth()), row.GetTimeText().GetOrigin().x);
	const Quorvel::Graphics::Sprite& icon = row.GetTimerIcon();
	// The icon's pixel width is scaled by 0.125 and it is centred, so its position plus half that
	// scaled width is its right edge, 406 - 170 = 236.
	EXPECT_FLOAT_EQ(406.0f - 170.0f, icon.GetPosition().x + static_cast<float>(icon.GetPixelWidth()) * 0.125f * 0.5f);
	EXPECT_EQ(948, row.GetPixelWidth());
	EXPECT_EQ(50, row.GetPixelHeight());
	// The spinner's right edge 10 pixels inside the bar's right end, the ghost mark on the same centre.
	EXPECT_FLOAT_EQ(474.0f - 10.0f, row.GetSpinner().GetPosition().x + static_cast<float>(row.GetSpinner().GetPixelWidth()) * 0.5f);
	EXPECT_EQ(row.GetSpinner().GetPosition(), row.GetGhostMark().GetPosition());

	row.SetColor(Quorvel::Graphics::Color(0x00FFFFFF));
	// Giving the row a colour does not tint its bar, which stays 0xFFB5D0FF.
	EXPECT_EQ(0xFFB5D0FFu, row.GetBar().GetColor().GetColorARGB()) << "the row keeps its own colours";
}

TEST_F(LevelEntitiesTest, ARankRowsGhostMarkFollowsChoiceAndDownload)
{
	// The steps run after SetRank with the ghost name "gbo", followed by the row state expected
	// once they are done.
	struct MarkCase
	{
		const char* name;
		std::function<void(LevelInformationRankEntity&)> steps;
		bool isSelected;
		bool isSpinnerShown;
		bool isMarkShown;
		uint32_t markColor;
	};
	// The spinner shows only while the row is selected and the ghost is not yet downloaded, and
	// the mark is hidden during that time; selection alone picks the mark's colour.
	const MarkCase cases[] = {
		{ "filled", [](LevelInformationRankEntity&) {}, false, false, true, kGreen },
		{ "chosen, downloading", [](LevelInformationRankEntity& row) { row.SetSelected(true); }, true, true, false, kSalmon },
		{ "chosen, downloaded",
			[](LevelInformationRankEntity& row) {
				row.SetSelected(true);
				row.OnGhostDownloaded();
			},
			true, false, true, kSalmon },
		{ "downloaded, then given up",
			[](LevelInformationRankEntity& row) {
				row.SetSelected(true);
				row.OnGhostDownloaded();
				row.SetSelected(false);
			},
			false, false, true, kGreen },
		{ "chosen, then filled anew",
			[](LevelInformationRankEntity& row) {
				// A new SetRank drops the selection, so the mark returns to green.
				row.SetSelected(true);
				row.SetRank("Cy", 12000, 2, "gother", Quorvel::Game::GameTimer(0));
			},
			false, false, true, kGreen },
	};

	for (const MarkCase& markCase : cases)
	{
		SCOPED_TRACE(markCase.name);
		LevelInformationRankEntity row;
		row.SetRank("Bo", 9500, 1, "gbo", Quorvel::Game::GameTimer(0));
		markCase.steps(row);
		EXPECT_EQ(markCase.isSelected, row.IsSelected());
		EXPECT_EQ(markCase.isSpinnerShown, row.GetSpinner().IsVisible());
		EXPECT_EQ(markCase.isMarkShown, row.GetGhostMark().IsVisible());
		EXPECT_EQ(markCase.markColor, row.GetGhostMark().GetColor().GetColorARGB());
	}

	LevelInformationRankEntity cleared;
	// ClearRank must also drop the selection and forget the ghost name.
	cleared.SetRank("Bo", 9500, 1, "gbo", Quorvel::Game::GameTimer(0));
	cleared.SetSelected(true);
	cleared.ClearRank();
	EXPECT_FALSE(cleared.IsVisible());
	EXPECT_FALSE(cleared.IsSelected());
	EXPECT_TRUE(cleared.GetGhostName().empty());
}

TEST_F(LevelEntitiesTest, ARankRowWaitsOutItsDelayAtScaleZeroThenGrowsIn)
{
	LevelInformationRankEntity row;
	// A delay of 800 ms holds the row at scale 0, which is 80 Simulate steps of 10 ms.
	row.SetRank("Bo", 9500, 5, "", Quorvel::Game::GameTimer(800));
	EXPECT_EQ(Quorvel::Math::Vector2(0.0f, 0.0f), row.GetScale());

	for (int step = 0; step < 80; ++step)
	{
		row.Simulate();
	}
	EXPECT_EQ(Quorvel::Math::Vector2(0.0f, 0.0f), row.GetScale()) << "80 steps of 10 ms";

	// 15 more steps is 150 ms, halfway into the 300 ms grow; a scale still below 0.5 there shows
	// the easing starts slow.
	for (int step = 0; step < 15; ++step)
	{
		row.Simulate();
	}
	EXPECT_GT(row.GetScale().x, 0.0f);
	EXPECT_LT(row.GetScale().x, 0.5f) << "easing in: slow at first";

	// 15 further steps reach 300 ms after the delay, where the scale lands exactly on 1.
	for (int step = 0; step < 15; ++step)
	{
		row.Simulate();
	}
	EXPECT_EQ(Quorvel::Math::Vector2(1.0f, 1.0f), row.GetScale()) << "300 ms after the delay";
}

TEST_F(LevelEntitiesTest, TheRaceButtonHitTestUsesItsUnscaledFace)
{
	LevelInformationRaceButtonEntity button;
	// The cases show the face spanning x 720 to 1200 and y 950 to 1060, both ends excluded, with
	// (960, 1060) at its bottom centre.
	button.SetPosition(960.0f, 1060.0f);

	struct HoverCase
	{
		float x;
		float y;
		bool isHovered;
	};
	const HoverCase cases[] = {
		{ 960.0f, 1005.0f, true },
		{ 720.0f, 1005.0f, false },
		{ 721.0f, 1005.0f, true },
		{ 1200.0f, 1005.0f, false },
		{ 960.0f, 950.0f, false },
		{ 960.0f, 951.0f, true },
		{ 960.0f, 1060.0f, false },
		{ 960.0f, 1059.0f, true },
		// Drawn 1.1 times larger while hovered, yet this point just outside the face stays outside.
		{ 1205.0f, 1005.0f, false },
	};
	for (const HoverCase& hover : cases)
	{
		SCOPED_TRACE(::testing::Message() << "(" << hover.x << ", " << hover.y << ")");
		// Each case starts from the hovered centre, so moving off the face must also bring the
		// scale and colour back.
		button.UpdateHover(Quorvel::Math::Vector2(960.0f, 1005.0f));
		EXPECT_EQ(hover.isHovered, button.UpdateHover(Quorvel::Math::Vector2(hover.x, hover.y)));
		// Scale 1.1 and a blue face while hovered, scale 1.0 and an orange face otherwise; the
		// label colour never changes.
		EXPECT_FLOAT_EQ((true == hover.isHovered) ? 1.1f : 1.0f, button.GetScale().x);
		EXPECT_EQ((true == hover.isHovered) ? 0xFF5BBBEEu : 0xFFFF9F2Eu, button.GetFace().GetColor().GetColorARGB());
		EXPECT_EQ(0xFFFFF8F0u, button.GetLabel().GetColor().GetColorARGB());
	}
}

TEST_F(LevelEntitiesTest, TheTrackPanelShowsMedalTimesAndKeepsItsLineCentred)
{
	LevelSelectTrackEntity panel;
	// A new panel's size, and the information line it shows before any track is set.
	EXPECT_EQ(1128, panel.GetPixelWidth());
	EXPECT_EQ(282, panel.GetPixelHeight());
	EXPECT_EQ("42. " + Gridwell::Core::TimeToString(32750) + " - Ana", panel.GetInformationLine().GetText());

	panel.SetTrackNumber(1);
	const TrackManager::Trophy medals[] = { TrackManager::Golden, TrackManager::Silver, TrackManager::Bronze };
	// Medal index 0 is golden, 1 silver and 2 bronze, matching the medals array.
	for (int medalIndex = 0; medalIndex < LevelSelectTrackEntity::kNumberOfMedals; ++medalIndex)
	{
		const Quorvel::Graphics::Text& time = panel.GetMedalTime(medalIndex);
		EXPECT_EQ(Gridwell::Core::TimeToString(TrackManager::GetTrophyTime(1, medals[medalIndex])), time.GetText());
		const Quorvel::Graphics::Sprite& icon = panel.GetMedalIcon(medalIndex);
		// Each time starts 10 pixels right of its icon's x plus 0.15 of the icon's pixel width, on
		// the icon's y.
		EXPECT_FLOAT_EQ(icon.GetPosition().x + static_cast<float>(icon.GetPixelWidth()) * 0.15f + 10.0f, time.GetPosition().x);
		EXPECT_FLOAT_EQ(icon.GetPosition().y, time.GetPosition().y);
	}

	panel.SetInformationText("Best Time: " + Gridwell::Core::TimeToString(123456));
	const Quorvel::Graphics::Text& line = panel.GetInformationLine();
	// 564 is half of the panel's 1128-pixel width; the origin is recomputed from the new text's
	// width so the line stays centred.
	EXPECT_FLOAT_EQ(564.0f, line.GetPosition().x);
	EXPECT_FLOAT_EQ(static_cast<float>(line.GetPixelWidth()) * 0.5f, line.GetOrigin().x) << "centred on the new text";
}

TEST_F(LevelEntitiesTest, ATilesIconShowsItsTracksTrophy)
{
	const struct
	{
		TrackManager::Trophy trophy;
		const char* frame;
	} cases[] = {
		{ TrackManager::Locked, "score_locked" },
		{ TrackManager::Unlocked, "score_unlocked" },
		{ TrackManager::Completed, "score_finished" },
		{ TrackManager::Bronze, "score_bronze" },
		{ TrackManager::Silver, "score_silver" },
		{ TrackManager::Golden, "score_golden" },
	};

	std::vector<TrackManager::TrackInfo> records;
	// Records are stored from index 0, so record 59 is track 60; the test needs at least 60
	// tracks.
	for (int trackNumber = 1; trackNumber <= static_cast<int>(TrackManager::GetNumberOfTracks()); ++trackNumber)
	{
		records.push_back(TrackManager::GetTrackInfo(trackNumber));
	}
	// Tracks 60 (locked) down to 55: each case on a track of its own.
	for (size_t index = 0; index < sizeof(cases) / sizeof(cases[0]); ++index)
	{
		// Case index i goes to track 60 - i, so the six cases land on tracks 60 down to 55.
		records[59 - index].result.trophy = cases[index].trophy;
	}
	// Merged into TrackManager before any tile is built, so GetTrophy and the tiles see these
	// trophies.
	TrackManager::MergeUserProfile(records);

	for (size_t index = 0; index < sizeof(cases) / sizeof(cases[0]); ++index)
	{
		SCOPED_TRACE(cases[index].frame);
		const int trackNumber = 60 - static_cast<int>(index);
		// If the merge did not keep this trophy, the frame check that follows would be
		// meaningless, so this case stops here.
		ASSERT_EQ(cases[index].trophy, TrackManager::GetTrophy(trackNumber));
		LevelSelectEntity tile(Quorvel::Math::Vector2(460.0f, 224.0f), trackNumber);
		tile.UpdateStatusIcon();
		EXPECT_EQ(cases[index].frame, tile.GetStatusFrame());
		// Whatever the trophy, the icon sits at (48, -48) at half scale.
		EXPECT_EQ(Quorvel::Math::Vector2(48.0f, -48.0f), tile.GetStatusIcon().GetPosition());
		EXPECT_EQ(Quorvel::Math::Vector2(0.5f, 0.5f), tile.GetStatusIcon().GetScale());
	}
	// A trophy value outside the known ones falls back to the locked frame.
	EXPECT_STREQ("score_locked", LevelSelectEntity::StatusFrameOfTrophy(9)) << "a value no trophy has";
}
