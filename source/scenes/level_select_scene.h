#ifndef Skidrift_LevelSelectScene_h
#define Skidrift_LevelSelectScene_h

#include "entities_2d/back_button_entity.h"
#include "entities_2d/level_select_target_entity.h"
#include "entities_2d/level_select_track_entity.h"
#include "user_interface/base_interface_scene.h"
#include "user_interface/scene_fade.h"

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/math/qv_vector.h"

// Where the player picks a track (scene 4): the tracks in pages of 15 tiles, five columns by three rows, the
// selected one marked by a square behind its tile and described by the title line and the track panel below.
// Arrow keys and the gamepad move the selection, hovering tiles selects them, two buttons turn the pages, and
// choosing a track (Enter, the gamepad's activate button or a click) hands it to the race and opens the
// level-information scene. Locked tracks are shown but cannot be chosen. The selection and the page survive
// leaving and re-entering the scene.
class LevelSelectScene : public BaseInterfaceScene
{
public:
	static const int kTilesPerPage = 15;
	static const int kTilesPerRow = 5;

	LevelSelectScene(void);
	virtual ~LevelSelectScene(void);

	// Moves the square to the track's tile; unless the track is the selected one already (and force is false),
	// makes it the selection: the race forgets its online ghost, and the panel, the title and (when the track
	// lies on another page) the shown page follow.
	void SetSelectedTrackNumber(int trackNumber, bool force);
	int GetSelectedTrackNumber(void) const { return mSelectedTrackNumber; }

	// The one way a track is chosen, by the keyboard (Enter, the gamepad) or a tile's click: the select sound, the
	// race takes the track, level information shows it, and the scene changes to level information. force as
	// level information's SetSelectedTrackNumber takes it (its opening re-selects the track anyway).
	void ChooseTrack(int trackNumber, bool force);

	// Turn the page when there is one that way; the new page's first track becomes the selection.
	void NextPage(void);
	void PreviousPage(void);

	// Rebuilds the tiles and page buttons of the current page.
	void CreateTrackPage(void);

	// The centre of the tile at that place of the page (0 to 14).
	Quorvel::Math::Vector2 GetTilePosition(int tileIndex);

	int GetPageStart(void) const { return mPageStart; }
	bool IsPageMarkedForRebuild(void) const { return mIsPageMarked; }
	const LevelSelectTrackEntity& GetTrackPanel(void) const { return mTrackPanel; }
	const LevelSelectTargetEntity& GetTargetSquare(void) const { return mTargetSquare; }
	const QuorvelExpress::Graphics::ShadowedText& GetTitle(void) const { return mTitle; }

	// The page start that holds the track.
	static int PageStartOfTrack(int trackNumber);

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnRender(void) override;
	virtual void OnSimulate(void) override;
	virtual void OnOpen(void) override;
	virtual void OnClose(void) override;

private:
	void HandleInterfaceEvents(void);
	void MoveSelection(int trackNumber);
	void MarkPage(int pageStart);

	int mPageStart;
	int mSelectedTrackNumber;
	QuorvelExpress::Graphics::ShadowedText mTitle;
	BackButtonEntity mBackButton;
	LevelSelectTargetEntity mTargetSquare;
	LevelSelectTrackEntity mTrackPanel;
	Skidrift::Interface::SceneFade mFade;
	bool mIsPageMarked;
};

#endif /* Skidrift_LevelSelectScene_h */
