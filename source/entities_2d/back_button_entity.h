#ifndef Skidrift_BackButtonEntity_h
#define Skidrift_BackButtonEntity_h

#include "scenes/scene_manager.h"

#include "quorvel/game/qv_entity.h"
#include "quorvel/graphics/qv_sprite.h"

#include <functional>

// The round back-arrow button in the top corner of a menu. Hovering lights it up; a click either plays the back
// sound and changes to the target scene or, when a callback is installed, runs the callback alone. Its position
// is the face's top-left corner, in interface pixels.
class BackButtonEntity : public Quorvel::Game::Entity
{
public:
	explicit BackButtonEntity(SceneIdentifier targetScene);
	virtual ~BackButtonEntity(void);

	void SetTargetScene(SceneIdentifier targetScene) { mTargetScene = targetScene; }
	SceneIdentifier GetTargetScene(void) const { return mTargetScene; }
	// Replaces the previous callback; an empty one brings back the change of scene.
	void SetClickCallback(std::function<void(void)> clickCallback) { mClickCallback = std::move(clickCallback); }

	// Strictly inside the face: the edges themselves do not count.
	bool IsHovered(const Quorvel::Math::Vector2& interfaceMouse) const;

	const Quorvel::Graphics::Sprite& GetFace(void) const { return mFace; }

protected:
	virtual void OnUpdate(const float deltaTime) override;

private:
	std::function<void(void)> mClickCallback;
	Quorvel::Graphics::Sprite mFace;
	Quorvel::Graphics::Sprite mIcon;
	SceneIdentifier mTargetScene;
	// Looked up once, so switching the face per frame costs no look-up by name.
	Quorvel::Graphics::SpriteFrame mNormalFrame;
	Quorvel::Graphics::SpriteFrame mActiveFrame;
};

#endif /* Skidrift_BackButtonEntity_h */
