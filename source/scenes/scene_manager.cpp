#include "scenes/scene_manager.h"
#include "scenes/settings_scene.h"
#include "scenes/game_victory_scene.h"
#include "scenes/gameplay_scene.h"
#include "scenes/level_information_scene.h"
#include "scenes/level_select_scene.h"
#include "scenes/player_name_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/title_scene.h"

#include "quorvel/game/qv_game_application.h"

namespace
{
	// Stands in for a scene that is not built yet: it draws and does nothing, so the menus can already reach it.
	class PlaceholderScene : public Quorvel::Game::GameScene
	{
	};
}

void SceneManager::Create(void)
{
	qv_error_if(nullptr != theSceneManager, "Expected theSceneManager to be null when calling create, seems create has been called twice.");
	if (nullptr != theSceneManager)
	{
		return;
	}

	// Each scene goes into its slot as soon as it is built: a later scene's constructor may already look an
	// earlier one up.
	SceneManager* manager = new SceneManager();
	theSceneManager = manager;
	manager->mScenes[0] = new SplashScene();
	manager->mScenes[1] = new TitleScene();
	manager->mScenes[2] = new PlayerNameScene();
	manager->mScenes[3] = new SettingsScene();
	manager->mScenes[4] = new LevelSelectScene();
	manager->mScenes[5] = new LevelInformationScene();
	manager->mScenes[6] = new GameplayScene();
	manager->mScenes[7] = new GameVictoryScene();
}

void SceneManager::Destroy(void)
{
	qv_error_if(nullptr == theSceneManager, "Expected theSceneManager to be a valid pointer when calling destroy, seems destroy has been called twice, or without create.");
	if (nullptr == theSceneManager)
	{
		return;
	}

	// Later scenes may refer to earlier ones while they go, never the other way round.
	std::vector<Quorvel::Game::GameScene*>& scenes = theSceneManager->mScenes;
	for (size_t index = scenes.size(); index > 0; --index)
	{
		delete scenes[index - 1];
		scenes[index - 1] = nullptr;
	}
	delete theSceneManager;
	theSceneManager = nullptr;
}

void SceneManager::ChangeToScene(const SceneIdentifier& identifier)
{
	Quorvel::Game::GameScene* scene = GetScene(identifier);
	if (nullptr != scene)
	{
		Quorvel::Game::GameScene::ChangeToScene(*scene);
	}
}

void SceneManager::QuitGame(void)
{
	qv_error_if(nullptr == theSceneManager, "Expected theSceneManager to be created and valid before QuitGame() is called.");
	Quorvel::Game::GameApplication::MarkForClose();
}
