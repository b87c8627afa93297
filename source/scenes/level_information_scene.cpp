/*
 * Shows one track's title, its panel with the player's own line, and a leaderboard of up to five
 * rows filled from requests to TrackManager. SetSelectedTrackNumber clears the rows, restarts the
 * spinner's wait and sends the best-times and rank requests. Every callback holds only a weak copy
 * of mAnswerTarget and the track number it asked for. It is dropped once the scene is gone, and
 * ignored if another track is shown by then. OnUpdate spins and counts down the wait, then routes
 * clicks either to the race button or to the rows. Clicking a row hands its ghost to the gameplay
 * scene and starts the ghost's download. OnOpen forces the requests again each time the scene
 * opens.
 */
#include "scenes/level_information_scene.h"
#include "game_services.h"
#include "scenes/gameplay_scene.h"
#include "scenes/level_scene_layout.h"
#include "scenes/scene_manager.h"
#include "user_interface/interface_constants.h"
#include "user_interface/interface_support.h"

#include "gridwell/core/utilities.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/core/qv_string.h"
#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/graphics/qv_basic_shapes.h"

#include <cstring>

namespace
{
	typedef QuorvelExpress::Interface::Unstable::InterfaceEvent InterfaceEvent;
	typedef QuorvelExpress::Interface::Unstable::InterfaceEventType InterfaceEventType;

	const float kBandWidth = 1128.0f; //the track panel's width.
	const float kTitleY = 50.0f;
	const float kLeaderboardTop = 422.0f;
	// The large leaderboard panel is centred on x 960, so this is its left edge; the heading and
	// failure lines sit 20 px inside it.
	const float kLeaderboardLeft = 960.0f - Skidrift::Interface::kLargePanelSize.x * 0.5f;
	const float kRowSpacing = 70.0f;
	const Quorvel::Math::Vector2 kRaceButtonPosition(960.0f, 1060.0f);
	// Row i appears after i times this delay, so the fifth row (index 4) waits 800 ms.
	const uint32_t kRowDelayMilliseconds = 200;


	// The leaderboard's fixed-size char fields need not end in a terminator; strnlen stops at
	// size, so a full field gives exactly size characters.
	std::string FieldText(const char* field, size_t size)
	{
		return std::string(field, strnlen(field, size));
	}

	// Does nothing when no gameplay scene is registered with the SceneManager.
	void ClearOnlineGhostOfRace(void)
	{
		GameplayScene* const gameplay = SceneManager::GetScene<GameplayScene>(SceneIdentifier::GameplayScene);
		if (nullptr != gameplay)
		{
			gameplay->ClearOnlineGhost();
		}
	}

	// For example, the place "--" gives "--. " followed by the formatted best time, " - " and the
	// player's name.
	std::string PlayerLine(const std::string& place, uint32_t bestTime)
	{
		return place + ". " + Gridwell::Core::TimeToString(bestTime) + " - " + TrackManager::GetPlayerName();
	}
}

const float LevelInformationScene::kLeaderboardWaitSeconds = 10.0f;

//--------------------------------------------------------------------------------------------------------------------//

LevelInformationScene::LevelInformationScene(void) :
	BaseInterfaceScene(Skidrift::Interface::kScreenWidth, Skidrift::Interface::kScreenHeight, InterfaceAlignment::Center),
	mSelectedTrackNumber(1),
	mTitle("The Selected Track Name", Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(0xFFFFFFFF), LevelSceneLayout::kTitleTextHeight),
	mWaitFailureLines{ Quorvel::Graphics::Text("It looks like the leaderboards are inaccessible", Quorvel::Graphics::theDefaultFontName, 30.0f),
		Quorvel::Graphics::Text("at this time, please try again later.", Quorvel::Graphics::theDefaultFontName, 30.0f) },
	mSpinner("interface_sheet", "spinner"),
	mBackButton(SceneIdentifier::LevelSelectScene),
	mRaceButton(),
	mTrackPanel(),
	mRankRows(),
	mLeaderboardWait(kLeaderboardWaitSeconds),
	mIsWaitingForTimes(false),
	mFade(LevelSceneLayout::kFadeInMilliseconds, LevelSceneLayout::kFadeInMilliseconds),
	mBackAction(Quorvel::Application::Escape),
	mAnswerTarget(std::make_shared<LevelInformationScene*>(this))
{
	const Quorvel::Graphics::Color& textColor = Skidrift::Interface::kInterfaceColors[0];

	LevelSceneLayout::AddBackdrop(*this);
	AddGraphic(Skidrift::Interface::CreateLayoutBox(0xFFEFEFF4, kBandWidth, 100.0f, Quorvel::Graphics::AnchorLocation::TopCenter, Skidrift::Interface::kScreenCenter.x, 0.0f));
	AddGraphic(Skidrift::Interface::CreateLayoutBox(0xFFEFEFF4, kBandWidth, 150.0f, Quorvel::Graphics::AnchorLocation::BottomCenter, Skidrift::Interface::kScreenCenter.x,
		Skidrift::Interface::kScreenSize.y));

	mRaceButton.SetPosition(kRaceButtonPosition);
	AddEntity(mRaceButton);

	AddGraphic(Skidrift::Interface::CreateLayoutBox(0xFFEEEED1, Skidrift::Interface::kLargePanelSize.x, Skidrift::Interface::kLargePanelSize.y,
		Quorvel::Graphics::AnchorLocation::TopCenter, 960.0f, kLeaderboardTop));
	// The heading's pixel height is used again below to place the first rank row under it.
	Quorvel::Graphics::Text* heading = new Quorvel::Graphics::Text("Leaderboards", Quorvel::Graphics::theDefaultFontName, 45.0f);
	heading->SetColor(textColor);
	heading->SetOrigin(Quorvel::Graphics::AnchorLocation::TopLeft);
	heading->SetPosition(kLeaderboardLeft + 20.0f, kLeaderboardTop + 20.0f);
	AddGraphic(heading);

	// Centres the panel horizontally: its x is 960 minus half its pixel width.
	mTrackPanel.SetPosition(960.0f - static_cast<float>(mTrackPanel.GetPixelWidth()) * 0.5f, 100.0f);
	AddEntity(mTrackPanel);

	mBackButton.SetPosition(LevelSceneLayout::kBackButtonPosition);
	AddEntity(mBackButton);

	mTitle.SetColor(Quorvel::Graphics::Color(0xFF000000));
	mTitle.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mTitle.SetPosition(960.0f, kTitleY);
	AddGraphic(mTitle);

	// The spinner and the failure lines share the vertical centre of the leaderboard panel.
	const float spinnerY = kLeaderboardTop + Skidrift::Interface::kLargePanelSize.y * 0.5f;
	mSpinner.SetScale(4.0f);
	mSpinner.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mSpinner.SetPosition(960.0f, spinnerY);
	AddGraphic(mSpinner);

	for (int lineIndex = 0; lineIndex < 2; ++lineIndex)
	{
		Quorvel::Graphics::Text& line = mWaitFailureLines[lineIndex];
		line.SetColor(textColor);
		line.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
		// The two failure lines sit 15 px above and 15 px below that centre, so they read as one
		// message.
		line.SetPosition(kLeaderboardLeft + 20.0f, spinnerY + ((0 == lineIndex) ? -15.0f : 15.0f));
		line.SetVisible(false);
		AddGraphic(line);
	}

	// The value is 20 px padding, the heading's height, then a 20 px gap. With a 50 px heading the
	// first row is at 422 + 20 + 50 + 20 = 512, and the fifth row is at 512 + 4 × 70 = 792.
	const float firstRowY = kLeaderboardTop + 20.0f + static_cast<float>(heading->GetPixelHeight()) + 20.0f;
	for (int rowIndex = 0; rowIndex < kNumberOfRankRows; ++rowIndex)
	{
		LevelInformationRankEntity& row = mRankRows[rowIndex];
		row.ClearRank();
		row.SetPosition(960.0f, firstRowY + kRowSpacing * static_cast<float>(rowIndex));
		AddEntity(row);
	}
}

LevelInformationScene::~LevelInformationScene(void)
{
	// Every entity of this scene is a member: they leave the manager before they are destroyed.
	ClearEntities();
}

//--------------------------------------------------------------------------------------------------------------------//

bool LevelInformationScene::AreWaitFailureLinesShown(void) const
{
	return true == mWaitFailureLines[0].IsVisible() && true == mWaitFailureLines[1].IsVisible();
}

void LevelInformationScene::SetSelectedTrackNumber(int trackNumber, bool force)
{
	// Re-showing the same track without force sends no requests and keeps the rows and the wait as
	// they are.
	if (trackNumber == mSelectedTrackNumber && false == force)
	{
		return;
	}

	// A newly shown track never keeps a ghost chosen while another showing was on screen.
	ClearOnlineGhostOfRace();

	mSelectedTrackNumber = trackNumber;
	// The best time is read once here and captured by the rank callback, so the line uses the time
	// from when the request was made.
	const uint32_t bestTime = TrackManager::GetBestTime(trackNumber);
	// The place stands as "--" until the rank answer arrives.
	mTrackPanel.SetInformationText(PlayerLine("--", bestTime));
	mTrackPanel.SetTrackNumber(trackNumber);

	mTitle.SetText(TrackManager::GetTrackTitle(trackNumber));
	mTitle.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mTitle.SetPosition(GetVirtualWidth() * 0.5f, kTitleY);

	for (LevelInformationRankEntity& row : mRankRows)
	{
		row.ClearRank();
	}
	// Resets the countdown for this showing. The spinner's visibility, which gates the countdown,
	// is not changed here.
	mLeaderboardWait = kLeaderboardWaitSeconds;

	// Cached answers call back before the requests return.
	mIsWaitingForTimes = true;
	// Each callback captures this weak copy and the track number, which is what lets a late answer
	// detect that it is stale.
	const std::weak_ptr<LevelInformationScene*> target = mAnswerTarget;
	TrackManager::RequestTrackTimes(
		trackNumber,
		[target, trackNumber](const std::vector<TrackManager::TrackTime>& times) {
			if (const std::shared_ptr<LevelInformationScene*> scene = target.lock())
			{
				(*scene)->OnTrackTimes(trackNumber, times);
			}
		},
		[target, trackNumber]() {
			if (const std::shared_ptr<LevelInformationScene*> scene = target.lock())
			{
				(*scene)->OnTrackTimesFailed(trackNumber);
			}
		});
	TrackManager::RequestTrackRank(trackNumber, [target, trackNumber, bestTime](unsigned int rank) {
		if (const std::shared_ptr<LevelInformationScene*> scene = target.lock())
		{
			(*scene)->OnTrackRank(trackNumber, rank, bestTime);
		}
	});
}

void LevelInformationScene::OnTrackTimes(int trackNumber, const std::vector<TrackManager::TrackTime>& times)
{
	if (trackNumber != mSelectedTrackNumber)
	{
		return;
	}

	// The loop is bounded by both the row count and the answer's size. Fewer times leave the
	// remaining rows cleared, and any times beyond five are dropped.
	for (size_t rowIndex = 0; rowIndex < static_cast<size_t>(kNumberOfRankRows) && rowIndex < times.size(); ++rowIndex)
	{
		const TrackManager::TrackTime& entry = times[rowIndex];
		mRankRows[rowIndex].SetRank(FieldText(entry.name, sizeof(entry.name)), entry.time, static_cast<uint32_t>(entry.place),
			FieldText(entry.ghost, sizeof(entry.ghost)), Quorvel::Game::GameTimer(kRowDelayMilliseconds * static_cast<uint32_t>(rowIndex)));
	}
	mIsWaitingForTimes = false;
	// The failure lines are hidden too, so times that arrive after the wait ran out replace the
	// failure message.
	HideLeaderboardWait();
}

void LevelInformationScene::OnTrackTimesFailed(int trackNumber)
{
	// No answer will come for this showing: the player is told at once instead of after the whole wait.
	if (trackNumber != mSelectedTrackNumber || false == mIsWaitingForTimes)
	{
		return;
	}
	// Clearing the flag means a later failure for the same showing is ignored.
	mIsWaitingForTimes = false;
	mSpinner.SetVisible(false);
	mWaitFailureLines[0].SetVisible(true);
	mWaitFailureLines[1].SetVisible(true);
}

void LevelInformationScene::OnTrackRank(int trackNumber, unsigned int rank, uint32_t bestTime)
{
	if (trackNumber != mSelectedTrackNumber)
	{
		return;
	}
	// Replaces the "--" place that SetSelectedTrackNumber wrote.
	mTrackPanel.SetInformationText(PlayerLine(Quorvel::Core::ToString(rank), bestTime));
}

void LevelInformationScene::OnGhostDownloaded(int trackNumber, LevelInformationRankEntity& row, const std::string& ghostName)
{
	// A row that shows another track or another list by now ignores the download.
	if (trackNumber != mSelectedTrackNumber || ghostName != row.GetGhostName())
	{
		return;
	}
	row.OnGhostDownloaded();
}

void LevelInformationScene::OnGhostFailed(int trackNumber, LevelInformationRankEntity& row, const std::string& ghostName)
{
	// The chosen ghost will not come: the choice is withdrawn, and the row shows it can be chosen again.
	if (trackNumber != mSelectedTrackNumber || ghostName != row.GetGhostName() || false == row.IsSelected())
	{
		return;
	}
	ClearOnlineGhostOfRace();
	row.SetSelected(false);
}

void LevelInformationScene::HideLeaderboardWait(void)
{
	mSpinner.SetVisible(false);
	mWaitFailureLines[0].SetVisible(false);
	mWaitFailureLines[1].SetVisible(false);
}

//--------------------------------------------------------------------------------------------------------------------//

void LevelInformationScene::OnOpen(void)
{
	BaseInterfaceScene::OnOpen();
	// No fade-out: the scene changes at once.
	mFade.BeginFadeIn();
	mInterfaceColor = Skidrift::Interface::SceneFade::OpenColor();
	// The leaderboard is asked on every opening, also when the chooser selected this track just before.
	SetSelectedTrackNumber(mSelectedTrackNumber, true);
}

void LevelInformationScene::OnClose(void)
{
	// The base gives back the scene's layout-sized image, which nothing shows until the scene opens again.
	BaseInterfaceScene::OnClose();
}

void LevelInformationScene::OnSimulate(void)
{
	mFade.StepFadeIn(mInterfaceColor);
	// mBackAction is bound to Escape; the scene changes when the key is released.
	if (true == mBackAction.IsReleased())
	{
		Skidrift::Interface::PlayBackSound();
		SceneManager::ChangeToScene(SceneIdentifier::LevelSelectScene);
	}
	BaseInterfaceScene::OnSimulate();
}

void LevelInformationScene::OnRender(void)
{
	BaseInterfaceScene::OnRender();
}

void LevelInformationScene::OnUpdate(const float deltaTime)
{
	BaseInterfaceScene::OnUpdate(deltaTime);

	// The wait counts only while the spinner shows, which is until the first answer or the first wait's end.
	if (true == mSpinner.IsVisible())
	{
		// Turns the spinner 360 degrees per second of frame time.
		mSpinner.SetRotation(mSpinner.GetRotation() + 360.0f * deltaTime);
		mLeaderboardWait -= deltaTime;
		// Hiding the spinner here also stops the countdown. mIsWaitingForTimes stays true, so a
		// later answer can still replace the failure lines.
		if (mLeaderboardWait <= 0.0f)
		{
			mSpinner.SetVisible(false);
			mWaitFailureLines[0].SetVisible(true);
			mWaitFailureLines[1].SetVisible(true);
		}
	}

	const Quorvel::Math::Vector2 mouse = GetInterfaceMousePosition();
	// While the mouse is over the race button, row hover is not updated and row clicks are not
	// handled this frame.
	if (true == mRaceButton.UpdateHover(mouse))
	{
		if (true == Quorvel::Application::Input::IsKeyPressed(Quorvel::Application::LeftMouse))
		{
			Quorvel::Audio::theAudioManager.PlayEvent("audio_events", "interface_race");
			SceneManager::ChangeToScene(SceneIdentifier::GameplayScene);
		}
	}
	else
	{
		UpdateRowsUnderMouse(mouse);
		if (true == Quorvel::Application::Input::IsKeyPressed(Quorvel::Application::LeftMouse))
		{
			ChooseGhostOfHoveredRow();
		}
		if (true == Quorvel::Application::Input::IsKeyPressed(Quorvel::Application::RightMouse))
		{
			// A right click anywhere off the race button withdraws the race's online ghost.
			ClearOnlineGhostOfRace();
		}
	}

	// Keyboard and gamepad events are handled after the mouse, so both paths can request a scene
	// change in one frame.
	HandleInterfaceEvents();
}

//--------------------------------------------------------------------------------------------------------------------//

void LevelInformationScene::UpdateRowsUnderMouse(const Quorvel::Math::Vector2& mouse)
{
	for (LevelInformationRankEntity& row : mRankRows)
	{
		// Row positions are their top centres, and the test uses open intervals. A 600 px wide row
		// at x 960 is hovered only for 660 < x < 1260.
		const Quorvel::Math::Vector2& topCenter = row.GetPosition();
		const float halfWidth = static_cast<float>(row.GetPixelWidth()) * 0.5f;
		const float height = static_cast<float>(row.GetPixelHeight());
		row.SetHovered(topCenter.x - halfWidth < mouse.x && mouse.x < topCenter.x + halfWidth && topCenter.y < mouse.y &&
			mouse.y < topCenter.y + height);
	}
}

void LevelInformationScene::ChooseGhostOfHoveredRow(void)
{
	// The first hovered row in array order is the one chosen.
	LevelInformationRankEntity* chosen = nullptr;
	for (LevelInformationRankEntity& row : mRankRows)
	{
		if (true == row.IsHovered())
		{
			chosen = &row;
			break;
		}
	}
	if (nullptr == chosen)
	{
		return;
	}

	// Every other row is deselected, and the chosen row toggles, so at most one row stays
	// selected.
	for (LevelInformationRankEntity& row : mRankRows)
	{
		if (&row != chosen)
		{
			row.SetSelected(false);
		}
		else if (true == row.IsSelected())
		{
			// Clicking the chosen entry again withdraws the choice.
			ClearOnlineGhostOfRace();
			row.SetSelected(false);
		}
		else
		{
			GameplayScene* const gameplay = SceneManager::GetScene<GameplayScene>(SceneIdentifier::GameplayScene);
			if (nullptr != gameplay)
			{
				// The gameplay scene treats a zero time as having no ghost, so choosing a row with
				// time 0 leaves HasOnlineGhost false.
				gameplay->SetOnlineGhost(row.GetGhostName(), row.GetTime(), static_cast<unsigned int>(mSelectedTrackNumber));
			}
			row.SetSelected(true);
			// A row without a ghost name is only marked selected; nothing is downloaded for it.
			if (false == row.GetGhostName().empty())
			{
				const std::weak_ptr<LevelInformationScene*> target = mAnswerTarget;
				const int trackNumber = mSelectedTrackNumber;
				// The pointer refers into mRankRows, which lives as long as the scene. The weak
				// lock in each callback keeps it from being used after the scene is gone.
				LevelInformationRankEntity* const rowPointer = &row;
				TrackManager::RequestOnlineGhost(
					row.GetGhostName(),
					[target, trackNumber, rowPointer](const std::string& ghostName) {
						if (const std::shared_ptr<LevelInformationScene*> scene = target.lock())
						{
							(*scene)->OnGhostDownloaded(trackNumber, *rowPointer, ghostName);
						}
					},
					[target, trackNumber, rowPointer](const std::string& ghostName) {
						if (const std::shared_ptr<LevelInformationScene*> scene = target.lock())
						{
							(*scene)->OnGhostFailed(trackNumber, *rowPointer, ghostName);
						}
					});
			}
		}
	}
}

void LevelInformationScene::HandleInterfaceEvents(void)
{
	QuorvelExpress::Interface::Unstable::InterfaceInputController& controller = GetInterfaceInputController();
	controller.Update();

	// This is a placeholder; PopEvent overwrites it with each queued event.
	InterfaceEvent event(InterfaceEventType::MouseMove, QuorvelExpress::Interface::Unstable::InterfacePoint(), std::string());
	while (true == controller.PopEvent(event))
	{
		switch (event.type)
		{
		// Activate starts the race like the race button, and Back returns to level select like
		// Escape; every other event type is ignored.
		case InterfaceEventType::Activate:
			Quorvel::Audio::theAudioManager.PlayEvent("audio_events", "interface_race");
			SceneManager::ChangeToScene(SceneIdentifier::GameplayScene);
			break;
		case InterfaceEventType::Back:
			Skidrift::Interface::PlayBackSound();
			SceneManager::ChangeToScene(SceneIdentifier::LevelSelectScene);
			break;
		default:
			break;
		}
	}
}
