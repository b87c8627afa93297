/*
 * Runs track selection: tracks show fifteen to a page, and the selected track number drives the
 * target square, the track panel, the title and which page is shown. Page changes are deferred:
 * MarkPage only stores the new page start and raises mIsPageMarked, and CreateTrackPage rebuilds
 * the tiles at the next OnUpdate, or at once in OnOpen. Each OnUpdate drains the interface events,
 * moving the selection over playable tracks or handing the chosen track to the gameplay and
 * level-information scenes.
 */
#include "scenes/level_select_scene.h"
#include "entities_2d/level_select_entity.h"
#include "entities_2d/level_select_page_entity.h"
#include "game/track_manager.h"
#include "game_services.h"
#include "scenes/gameplay_scene.h"
#include "scenes/level_information_scene.h"
#include "scenes/level_scene_layout.h"
#include "scenes/scene_manager.h"
#include "user_interface/interface_support.h"

#include "gridwell/core/utilities.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/graphics/qv_basic_shapes.h"

namespace
{
	typedef QuorvelExpress::Interface::Unstable::InterfaceEvent InterfaceEvent;
	typedef QuorvelExpress::Interface::Unstable::InterfaceEventType InterfaceEventType;

	// The title's y of 748 is the middle of the band, 698 + 100 / 2, so the centred title sits
	// inside it.
	const float kTitleY = 748.0f;
	const float kTitleBandTop = 698.0f;
	const float kTitleBandHeight = 100.0f;
	const Quorvel::Math::Vector2 kPreviousPagePosition(524.0f, kTitleY);
	const Quorvel::Math::Vector2 kNextPagePosition(Skidrift::Interface::kScreenSize.x - LevelSceneLayout::kSideColumnWidth - 128.0f, kTitleY);
	// Five columns of tiles centred between the side columns, close enough that the outer tiles keep clear of them
	// with the selection square and the medal icons in their corners.
	const float kTileColumnSpacing = 232.0f;
	// This gives 496, so the five columns fall at 496, 728, 960, 1192 and 1424, centred on x 960.
	const float kFirstTileColumn = 960.0f - 2.0f * kTileColumnSpacing;
	// Held T lifts the whole screen (in interface pixels) so the track panel shows at the top.
	const float kLiftedY = -718.0f;


	int RowOfTrack(int trackNumber)
	{
		// Tracks are 1-based and rows count over all tracks, not per page: tracks 1 to 5 give row
		// 0, track 6 row 1, track 16 row 3.
		return (trackNumber - 1) / LevelSelectScene::kTilesPerRow;
	}

	int NumberOfTracks(void)
	{
		return static_cast<int>(TrackManager::GetNumberOfTracks());
	}

	bool IsPlayable(int trackNumber)
	{
		return trackNumber >= 1 && trackNumber <= NumberOfTracks() && true == TrackManager::IsTrackUnlocked(trackNumber);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

LevelSelectScene::LevelSelectScene(void) :
	BaseInterfaceScene(Skidrift::Interface::kScreenWidth, Skidrift::Interface::kScreenHeight, InterfaceAlignment::Center),
	mPageStart(1),
	mSelectedTrackNumber(1),
	mTitle("The Selected Track Name", Quorvel::Graphics::theDefaultFontName,
		Quorvel::Graphics::Color(0xFFFFFFFF), LevelSceneLayout::kTitleTextHeight),
	mBackButton(SceneIdentifier::TitleScene),
	mTargetSquare(Quorvel::Math::Vector2(0.0f, 0.0f), 1),
	mTrackPanel(),
	mFade(LevelSceneLayout::kFadeInMilliseconds, LevelSceneLayout::kFadeInMilliseconds),
	mIsPageMarked(false)
{
	const float panelWidth = static_cast<float>(mTrackPanel.GetPixelWidth());
	const float panelHeight = static_cast<float>(mTrackPanel.GetPixelHeight());

	LevelSceneLayout::AddBackdrop(*this);
	AddGraphic(Skidrift::Interface::CreateLayoutBox(0xFFEFEFF4, panelWidth, kTitleBandHeight, Quorvel::Graphics::AnchorLocation::TopCenter,
		Skidrift::Interface::kScreenCenter.x, kTitleBandTop));

	mTrackPanel.SetPosition(Skidrift::Interface::kScreenCenter.x - panelWidth * 0.5f, Skidrift::Interface::kScreenSize.y - panelHeight);
	AddEntity(mTrackPanel);

	mTitle.SetColor(Quorvel::Graphics::Color(0xFF000000));
	mTitle.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mTitle.SetPosition(960.0f, kTitleY);
	AddGraphic(mTitle);

	mBackButton.SetPosition(LevelSceneLayout::kBackButtonPosition);
	AddEntity(mBackButton);

	// force is needed because mSelectedTrackNumber already starts at 1, so a plain call would
	// return before filling the panel and the title; page 1 is already the start, so nothing is
	// marked.
	SetSelectedTrackNumber(1, true);
}

LevelSelectScene::~LevelSelectScene(void)
{
	// The member entities must leave the manager before they are destroyed; the tiles go with it.
	ClearEntities();
}

//--------------------------------------------------------------------------------------------------------------------//

int LevelSelectScene::PageStartOfTrack(int trackNumber)
{
	// Rounds down to a multiple of 15, then back to 1-based: track 15 gives 1, track 16 gives 16,
	// track 30 gives 16.
	return kTilesPerPage * ((trackNumber - 1) / kTilesPerPage) + 1;
}

Quorvel::Math::Vector2 LevelSelectScene::GetTilePosition(int tileIndex)
{
	const int column = tileIndex % kTilesPerRow;
	const int row = tileIndex / kTilesPerRow;
	Quorvel::Core::Debug::Log("tileIndex(%d) = %d,%d\n", tileIndex, column, row);
	// Columns are 232 apart from x 496, rows 200 apart from y 224: tile 7 is column 2, row 1, at
	// (960, 424).
	return Quorvel::Math::Vector2(kTileColumnSpacing * static_cast<float>(column) + kFirstTileColumn, 200.0f * static_cast<float>(row) + 224.0f);
}

void LevelSelectScene::SetSelectedTrackNumber(int trackNumber, bool force)
{
	// The square moves before the early return, so reselecting the current track still places it;
	// the index is the place within the page, so track 17 uses tile 1.
	mTargetSquare.SetPosition(GetTilePosition((trackNumber - 1) % kTilesPerPage));
	mTargetSquare.SetTrackNumber(trackNumber);

	if (trackNumber == mSelectedTrackNumber && false == force)
	{
		return;
	}

	// While the scene manager constructs this scene the race is not built yet: there is no choice to clear.
	if (nullptr != theSceneManager && nullptr != SceneManager::GetScene(SceneIdentifier::GameplayScene))
	{
		// The untyped lookup above keeps this typed one, which reports when it finds no
		// GameplayScene, from running while the gameplay slot is still empty.
		GameplayScene* const gameplay = SceneManager::GetScene<GameplayScene>(SceneIdentifier::GameplayScene);
		if (nullptr != gameplay)
		{
			gameplay->ClearOnlineGhost();
		}
	}

	mSelectedTrackNumber = trackNumber;
	mTrackPanel.SetTrackNumber(trackNumber);

	// The shown page always holds the selection, also when the race moved on to a track of the next page.
	const int pageStart = PageStartOfTrack(trackNumber);
	// Only marks the page for the next rebuild. When NextPage or PreviousPage call this,
	// mPageStart already matches, so the page is not marked twice.
	if (pageStart != mPageStart)
	{
		MarkPage(pageStart);
	}

	mTrackPanel.SetInformationText("Best Time: " + Gridwell::Core::TimeToString(TrackManager::GetBestTime(trackNumber)));

	mTitle.SetText(TrackManager::GetTrackTitle(trackNumber));
	mTitle.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mTitle.SetPosition(GetVirtualWidth() * 0.5f, kTitleY);
}

void LevelSelectScene::ChooseTrack(int trackNumber, bool force)
{
	Skidrift::Interface::PlaySelectSound();
	// The race takes the track before level information selects it, and the scene change comes
	// last; a scene the typed lookup cannot find is skipped.
	GameplayScene* const gameplay = SceneManager::GetScene<GameplayScene>(SceneIdentifier::GameplayScene);
	if (nullptr != gameplay)
	{
		gameplay->SetTrackNumber(trackNumber);
	}
	LevelInformationScene* const information = SceneManager::GetScene<LevelInformationScene>(SceneIdentifier::LevelInformationScene);
	if (nullptr != information)
	{
		information->SetSelectedTrackNumber(trackNumber, force);
	}
	SceneManager::ChangeToScene(SceneIdentifier::LevelInformationScene);
}

void LevelSelectScene::MarkPage(int pageStart)
{
	mPageStart = pageStart;
	mIsPageMarked = true;
}

void LevelSelectScene::NextPage(void)
{
	// Opens a page only when its start lies below the track count: with 40 tracks, page 16 leads
	// to 31 (31 < 40), but page 31 stops (46 < 40 fails).
	if (mPageStart + kTilesPerPage < NumberOfTracks())
	{
		MarkPage(mPageStart + kTilesPerPage);
		// mPageStart already holds the new start, so this selects that page's first track.
		SetSelectedTrackNumber(mPageStart, true);
	}
}

void LevelSelectScene::PreviousPage(void)
{
	if (mPageStart >= 2)
	{
		MarkPage(mPageStart - kTilesPerPage);
		SetSelectedTrackNumber(mPageStart, true);
	}
}

void LevelSelectScene::CreateTrackPage(void)
{
	const int first = mPageStart;
	const int count = NumberOfTracks();

	ClearEntities();
	AddEntity(mTargetSquare);
	AddEntity(mTrackPanel);
	AddEntity(mBackButton);

	// Stops at the last track: with 20 tracks, page 16 gets five tiles, for tracks 16 to 20.
	for (int tileIndex = 0; tileIndex < kTilesPerPage && first - 1 + tileIndex < count; ++tileIndex)
	{
		AddEntity(new LevelSelectEntity(GetTilePosition(tileIndex), first + tileIndex));
	}

	LevelSelectPageEntity* const previousPage = new LevelSelectPageEntity(kPreviousPagePosition, true);
	LevelSelectPageEntity* const nextPage = new LevelSelectPageEntity(kNextPagePosition, false);
	if (1 == first)
	{
		previousPage->SetEnabled(false);
	}
	// Next is enabled only when a track lies past this page and the next page's first track is
	// unlocked: with 30 tracks on page 1, 16 < 30 and track 16 must be unlocked.
	if (false == (first + kTilesPerPage < count && true == TrackManager::IsTrackUnlocked(first + kTilesPerPage)))
	{
		nextPage->SetEnabled(false);
	}
	AddEntity(previousPage);
	AddEntity(nextPage);
}

//--------------------------------------------------------------------------------------------------------------------//

void LevelSelectScene::OnOpen(void)
{
	BaseInterfaceScene::OnOpen();
	// No fade-out: the scene changes at once when a track is chosen.
	mFade.BeginFadeIn();
	mInterfaceColor = Skidrift::Interface::SceneFade::OpenColor();
	// Forcing refreshes the panel, title and square and may mark the selection's page; the direct
	// rebuild covers that, and clearing the mark keeps the first OnUpdate from building it again.
	SetSelectedTrackNumber(mSelectedTrackNumber, true);
	CreateTrackPage();
	mIsPageMarked = false;
}

void LevelSelectScene::OnClose(void)
{
	// The base gives back the scene's layout-sized image, which nothing shows until the scene opens again.
	BaseInterfaceScene::OnClose();
}

void LevelSelectScene::OnSimulate(void)
{
	// The scene's own position moves the finished image in the window, so the lift is scaled to window pixels.
	const float windowPixelsPerInterfacePixel = static_cast<float>(Quorvel::Graphics::ScreenHeight()) / GetVirtualHeight();
	const bool isLifted = Quorvel::Application::Input::IsKeyDown(Quorvel::Application::KeyT);
	SetPosition(0.0f, (true == isLifted) ? kLiftedY * windowPixelsPerInterfacePixel : 0.0f);
	mFade.StepFadeIn(mInterfaceColor);
	BaseInterfaceScene::OnSimulate();
}

void LevelSelectScene::OnUpdate(const float deltaTime)
{
	BaseInterfaceScene::OnUpdate(deltaTime);

	// Pages marked since the last update, by events or by another scene's SetSelectedTrackNumber,
	// are built here; a page marked by the events handled below waits for the next update.
	if (true == mIsPageMarked)
	{
		CreateTrackPage();
		mIsPageMarked = false;
	}

	HandleInterfaceEvents();
}

void LevelSelectScene::OnRender(void)
{
	BaseInterfaceScene::OnRender();
}

//--------------------------------------------------------------------------------------------------------------------//

void LevelSelectScene::MoveSelection(int trackNumber)
{
	Skidrift::Interface::PlayFocusSound();
	SetSelectedTrackNumber(trackNumber, false);
}

void LevelSelectScene::HandleInterfaceEvents(void)
{
	QuorvelExpress::Interface::Unstable::InterfaceInputController& controller = GetInterfaceInputController();
	controller.Update();

	const int count = NumberOfTracks();
	InterfaceEvent event(InterfaceEventType::MouseMove, QuorvelExpress::Interface::Unstable::InterfacePoint(), std::string());
	while (true == controller.PopEvent(event))
	{
		// Read for each event, so every event acts on the selection the previous one left.
		const int selected = mSelectedTrackNumber;
		switch (event.type)
		{
		case InterfaceEventType::Up:
			if (selected > kTilesPerRow && true == IsPlayable(selected - kTilesPerRow))
			{
				// True only in the page's first row: on page 16, selection 18 gives 14 <= 16, so
				// page 1 is marked and 13 selected.
				if (selected - 4 <= mPageStart)
				{
					MarkPage(mPageStart - kTilesPerPage);
				}
				MoveSelection(selected - kTilesPerRow);
			}
			break;

		case InterfaceEventType::Down:
			if (selected + kTilesPerRow > count)
			{
				break;
			}
			if (true == IsPlayable(selected + kTilesPerRow))
			{
				// True only in the page's last row: on page 1, moving down from 12 selects 17 and
				// marks page 16.
				if (selected >= mPageStart + 10)
				{
					MarkPage(mPageStart + kTilesPerPage);
				}
				MoveSelection(selected + kTilesPerRow);
			}
			else
			{
				// The track below is locked: take the nearest playable track of a lower row, from the right.
				for (int step = 1; step <= 4; ++step)
				{
					const int current = mSelectedTrackNumber;
					const int candidate = current + kTilesPerRow - step;
					// The row test keeps the candidate off the current row: from 3 with 8 locked,
					// step 1 tries 7, row 1 against row 0.
					if (true == IsPlayable(candidate) && RowOfTrack(candidate) > RowOfTrack(current))
					{
						// A candidate past the page's fifteenth track, such as 17 on page 1,
						// belongs to the next page.
						if (candidate > mPageStart + 14)
						{
							MarkPage(mPageStart + kTilesPerPage);
						}
						MoveSelection(candidate);
					}
				}
			}
			break;

		case InterfaceEventType::Left:
			if (selected > 1 && true == IsPlayable(selected - 1))
			{
				if (selected <= mPageStart)
				{
					MarkPage(mPageStart - kTilesPerPage);
				}
				MoveSelection(selected - 1);
			}
			break;

		case InterfaceEventType::Right:
			if (selected < count && true == IsPlayable(selected + 1))
			{
				// Only the page's last track, mPageStart + 14, passes: on page 1, moving right
				// from 15 selects 16 and marks page 16.
				if (selected > mPageStart + 13)
				{
					MarkPage(mPageStart + kTilesPerPage);
				}
				MoveSelection(selected + 1);
			}
			break;

		case InterfaceEventType::Activate:
			ChooseTrack(selected, true);
			break;

		case InterfaceEventType::Back:
			Skidrift::Interface::PlayBackSound();
			SceneManager::ChangeToScene(SceneIdentifier::TitleScene);
			break;

		default:
			break;
		}
	}
}
