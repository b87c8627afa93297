#ifndef Skidrift_SceneManager_h
#define Skidrift_SceneManager_h

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/game/qv_game_scene.h"

#include <cstdint>
#include <vector>

// The index of a scene in the scene manager.
enum class SceneIdentifier : int32_t
{
	SplashScene = 0,
	TitleScene = 1,
	PlayerNameScene = 2,
	SettingsScene = 3,
	LevelSelectScene = 4,
	LevelInformationScene = 5,
	GameplayScene = 6,
	GameVictoryScene = 7,
};

// The game's registry of its scenes, handed out by identifier; it owns them for the whole run. The racing world's
// track objects find the race (physics world, racecar) only through it, so the lookup lives here in the header: the
// racing world reaches it without linking the game shell.
class SceneManager : public Quorvel::Core::Noncopyable
{
public:
	static const size_t kNumberOfScenes = 8;

	// Every slot empty.
	SceneManager(void) :
		mScenes(kNumberOfScenes, nullptr) {}

	// Puts the scene into its slot; the slot's former scene is not deleted here.
	void SetScene(const SceneIdentifier& identifier, Quorvel::Game::GameScene* scene)
	{
		const int32_t index = static_cast<int32_t>(identifier);
		if (index >= 0 && static_cast<size_t>(index) < mScenes.size())
		{
			mScenes[static_cast<size_t>(index)] = scene;
		}
	}

	// Builds the one manager and with it every scene, in identifier order; reported when one exists already.
	static void Create(void);
	// Deletes every scene, last identifier first, then the manager; reported when there is none.
	static void Destroy(void);

	// The scene becomes the pending scene: the frame loop closes the current one and opens it at the start of the
	// next frame (the current scene itself is closed and reopened).
	static void ChangeToScene(const SceneIdentifier& identifier);
	// The window closes at the end of the current frame, which ends the game's run.
	static void QuitGame(void);

	static inline Quorvel::Game::GameScene* GetScene(const SceneIdentifier& identifier);
	// The scene as the given class; null (after a report) when the slot holds none of that class.
	template<typename Type> static Type* GetScene(const SceneIdentifier& identifier);

private:
	std::vector<Quorvel::Game::GameScene*> mScenes; //indexed by identifier.
};

// The one scene manager, null while none exists.
inline SceneManager* theSceneManager = nullptr;

inline Quorvel::Game::GameScene* SceneManager::GetScene(const SceneIdentifier& identifier)
{
	qv_error_if(nullptr == theSceneManager, "Expected theSceneManager to be created and valid before GetScene() is called.");
	const int32_t index = static_cast<int32_t>(identifier);
	qv_error_if(index < 0, "Expected a valid sceneIdentifier, below zero is out of range.");
	if (nullptr == theSceneManager || index < 0)
	{
		return nullptr;
	}
	const bool isInRange = static_cast<size_t>(index) < theSceneManager->mScenes.size();
	qv_error_if(false == isInRange, "Expected a valid sceneIdentifier, out of range.  Was the scene added to manager?");
	return (true == isInRange) ? theSceneManager->mScenes[static_cast<size_t>(index)] : nullptr;
}

template<typename Type> Type* SceneManager::GetScene(const SceneIdentifier& identifier)
{
	Type* scene = dynamic_cast<Type*>(GetScene(identifier));
	qv_error_if(nullptr == scene, "Expected the scene from identifier to match Type.");
	return scene;
}

#endif /* Skidrift_SceneManager_h */
