#ifndef Skidrift_LevelInformationScene_h
#define Skidrift_LevelInformationScene_h

#include "entities_2d/back_button_entity.h"
#include "entities_2d/level_information_race_button_entity.h"
#include "entities_2d/level_information_rank_entity.h"
#include "entities_2d/level_select_track_entity.h"
#include "game/track_manager.h"
#include "user_interface/base_interface_scene.h"
#include "user_interface/scene_fade.h"

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_text.h"

#include <memory>
#include <string>
#include <vector>

// The screen between choosing a track and racing it (scene 5): the track's title and panel with the player's
// own leaderboard line, and up to five best times fetched from the leaderboard service. Clicking an entry
// chooses its ghost as the coming race's opponent (and downloads it); the race starts from the "Go Race!"
// button, Enter or the gamepad's activate button; Escape and the back button return to level select.
//
// Every leaderboard answer carries the track it was asked for. An answer that arrives while another track is
// shown has already updated that track's cached record and changes nothing on screen. A best-times request that
// fails outright shows the wait-failure lines at once; a ghost download that fails withdraws the row's choice.
class LevelInformationScene : public BaseInterfaceScene
{
public:
	static const int kNumberOfRankRows = 5;
	static const float kLeaderboardWaitSeconds;

	LevelInformationScene(void);
	virtual ~LevelInformationScene(void);

	// Shows the track (unless it is shown already and force is false): the race forgets its online ghost, the
	// rows are cleared, and the track's best times and the player's rank are asked for.
	void SetSelectedTrackNumber(int trackNumber, bool force);
	int GetSelectedTrackNumber(void) const { return mSelectedTrackNumber; }

	const QuorvelExpress::Graphics::ShadowedText& GetTitle(void) const { return mTitle; }
	const LevelSelectTrackEntity& GetTrackPanel(void) const { return mTrackPanel; }
	const LevelInformationRankEntity& GetRankRow(int rowIndex) const { return mRankRows[rowIndex]; }
	const LevelInformationRaceButtonEntity& GetRaceButton(void) const { return mRaceButton; }
	const Quorvel::Graphics::Sprite& GetSpinner(void) const { return mSpinner; }
	bool AreWaitFailureLinesShown(void) const;
	float GetLeaderboardWait(void) const { return mLeaderboardWait; }

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnRender(void) override;
	virtual void OnSimulate(void) override;
	virtual void OnOpen(void) override;
	virtual void OnClose(void) override;

private:
	void OnTrackTimes(int trackNumber, const std::vector<TrackManager::TrackTime>& times);
	void OnTrackTimesFailed(int trackNumber);
	void OnTrackRank(int trackNumber, unsigned int rank, uint32_t bestTime);
	void OnGhostDownloaded(int trackNumber, LevelInformationRankEntity& row, const std::string& ghostName);
	void OnGhostFailed(int trackNumber, LevelInformationRankEntity& row, const std::string& ghostName);
	void HideLeaderboardWait(void);
	void UpdateRowsUnderMouse(const Quorvel::Math::Vector2& mouse);
	void ChooseGhostOfHoveredRow(void);
	void HandleInterfaceEvents(void);

	int mSelectedTrackNumber;
	QuorvelExpress::Graphics::ShadowedText mTitle;
	Quorvel::Graphics::Text mWaitFailureLines[2];
	Quorvel::Graphics::Sprite mSpinner;
	BackButtonEntity mBackButton;
	LevelInformationRaceButtonEntity mRaceButton;
	LevelSelectTrackEntity mTrackPanel;
	LevelInformationRankEntity mRankRows[kNumberOfRankRows];
	float mLeaderboardWait;
	bool mIsWaitingForTimes; // the shown track's best times were asked for and neither came nor failed yet
	Skidrift::Interface::SceneFade mFade;
	Quorvel::Game::InputAction mBackAction;
	// Leaderboard answers hold only a weak reference to it: an answer arriving after the scene is gone is dropped.
	std::shared_ptr<LevelInformationScene*> mAnswerTarget;
};

#endif /* Skidrift_LevelInformationScene_h */
