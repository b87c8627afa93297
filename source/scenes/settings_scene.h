#ifndef Skidrift_SettingsScene_h
#define Skidrift_SettingsScene_h

#include "entities_2d/settings_screen_entity.h"
#include "user_interface/base_interface_scene.h"
#include "user_interface/scene_fade.h"

#include "quorvel/graphics/qv_sprite.h"

// Scene 3: the settings screen opened from the title, over the title picture. It fades in, and fades back out to
// the title once the screen has closed itself.
class SettingsScene : public BaseInterfaceScene
{
public:
	SettingsScene(void);
	virtual ~SettingsScene(void);

	SettingsScreenEntity& GetSettingsScreen(void) { return mSettingsScreen; }
	bool IsLeaving(void) const { return mIsLeaving; }
	const Skidrift::Interface::SceneFade& GetFade(void) const { return mFade; }

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnSimulate(void) override;
	virtual void OnOpen(void) override;
	virtual void OnClose(void) override;

private:
	Skidrift::Interface::SceneFade mFade;
	bool mIsLeaving;
	Quorvel::Graphics::Sprite mBackground;
	SettingsScreenEntity mSettingsScreen;
};

#endif /* Skidrift_SettingsScene_h */
