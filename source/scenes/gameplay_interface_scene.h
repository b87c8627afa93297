#ifndef Skidrift_GameplayInterfaceScene_h
#define Skidrift_GameplayInterfaceScene_h

#include "entities_2d/icon_text_button.h"
#include "user_interface/base_interface_scene.h"
#include "user_interface/interface_renderer_entity.h"

#include "quorvel/express/interface/qvx_interface_screen.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_graphic_list.h"

#include <cstdint>
#include <memory>

// The menu layer drawn over a race: the pause panel (Continue, Restart, Level Select, Settings) and the results
// panel of a finished run (its time, the track's best, and Next Level, Restart, Level Select). It is not one of
// the scene manager's scenes: the gameplay scene owns one, adds it as its last graphic (so it is updated every
// frame and drawn over the race), steps it with Simulate at each of its own fixed steps, and decides when a panel
// shows. The buttons carry out their choice, mostly through the gameplay scene.
class GameplayInterfaceScene : public BaseInterfaceScene
{
public:
	GameplayInterfaceScene(void);
	virtual ~GameplayInterfaceScene(void);

	// Builds the pause panel anew and shows it, Continue focused. A results panel already shown stays: the
	// caller hides it first when it must go.
	void ShowPauseMenu(void);
	// Builds the results panel for a finished run and shows it, Next Level focused. The best time is the track
	// table's at this moment, so the caller completes the track first.
	void ShowRaceResults(uint32_t raceTime, uint32_t trackNumber);
	// Both panels hidden; nothing else changes.
	void HidePanels(void);

	// A settings screen opened from the pause panel is in the scene; it takes the input while it is.
	bool IsSettingsScreenOpen(void) const;
	// The results panel is the one shown.
	bool IsShowingResults(void) const { return mShowingResults; }
	bool IsPausePanelVisible(void) const { return mPausePanel.IsVisible(); }
	bool IsResultsPanelVisible(void) const { return mResultsPanel.IsVisible(); }

	// For tests and the race: the two button columns.
	const QuorvelExpress::Interface::Unstable::SingleColumnScreen& GetPauseScreen(void) const { return mPauseScreen; }
	const QuorvelExpress::Interface::Unstable::SingleColumnScreen& GetResultsScreen(void) const { return mResultsScreen; }

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnRender(void) override;
	virtual void OnSimulate(void) override;
	virtual void OnOpen(void) override;
	virtual void OnClose(void) override;

private:
	// The panel's background, its texts and its button column, into the emptied list.
	void BuildPanelBackground(Quorvel::Graphics::GraphicList& panel);
	void OpenSettingsScreen(void);

	QuorvelExpress::Interface::Unstable::SingleColumnScreen mPauseScreen;
	QuorvelExpress::Interface::Unstable::SingleColumnScreen mResultsScreen;
	Skidrift::Interface::InterfaceRendererEntity mPauseRenderer;
	Skidrift::Interface::InterfaceRendererEntity mResultsRenderer;
	Quorvel::Graphics::GraphicList mPausePanel;
	Quorvel::Graphics::GraphicList mResultsPanel;
	IconTextButton mResultsLevelSelectButton;
	IconTextButton mResultsRestartButton;
	IconTextButton mNextLevelButton;
	IconTextButton mPauseLevelSelectButton;
	IconTextButton mPauseRestartButton;
	IconTextButton mContinueButton;
	IconTextButton mSettingsButton;
	bool mShowingResults;
	// The settings screen's backdrop dims the race across the layout only; in a window wider than the layout
	// this box, in the same shade, dims the race beside it.
	std::unique_ptr<Quorvel::Graphics::BoxShape> mBesideBackdrop;
};

#endif /* Skidrift_GameplayInterfaceScene_h */
