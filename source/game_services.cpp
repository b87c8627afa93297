/*
 * Holds the shell's shared state: the application pointer, the two race shader handles and the
 * single interface input controller, with the functions that fill and empty them.
 * CreateGameShaders and DestroyGameShaders must pair around any use of the handles, and
 * PublishedGameApplication ties the pointer to its own lifetime.
 */
#include "game_services.h"

#include "entities/water_entity.h"

#include "quorvel/express/interface/qvx_interface_input_controller.h"

Quorvel::Game::GameApplication* theGameApplication = nullptr;
Pyrelith::ShaderHandle theHighDetailShader;
Pyrelith::ShaderHandle theLowDetailShader;

namespace
{
	// Static and file-local, so it is built before main and is reached only through
	// GetInterfaceInputController.
	QuorvelExpress::Interface::Unstable::InterfaceInputController theInterfaceInputController;
}

QuorvelExpress::Interface::Unstable::InterfaceInputController& GetInterfaceInputController(void)
{
	return theInterfaceInputController;
}

//--------------------------------------------------------------------------------------------------------------------//

void CreateGameShaders(void)
{
	theHighDetailShader = Pyrelith::ShaderManager::CreateShaderFromFile("data/shaders/high_detail_gl3_2.vert",
		"data/shaders/high_detail_gl3_2.frag", "");
	theLowDetailShader = Pyrelith::ShaderManager::CreateShaderFromFile("data/shaders/low_detail_gl3_2.vert",
		"data/shaders/low_detail_gl3_2.frag", "");
	// theWaterEffectShader is declared with the water entity included above, but it is created and
	// destroyed here alongside the other two.
	theWaterEffectShader = Pyrelith::ShaderManager::CreateShaderFromFile("data/shaders/water_effect_gl3_2.vert",
		"data/shaders/water_effect_gl3_2.frag", "");
}

void DestroyGameShaders(void)
{
	Pyrelith::ShaderManager::DestroyShader(theHighDetailShader);
	// Each handle is reset to a default one after it is destroyed, so nothing outside the
	// create/destroy span keeps a stale handle.
	theHighDetailShader = Pyrelith::ShaderHandle();
	Pyrelith::ShaderManager::DestroyShader(theLowDetailShader);
	theLowDetailShader = Pyrelith::ShaderHandle();
	Pyrelith::ShaderManager::DestroyShader(theWaterEffectShader);
	theWaterEffectShader = Pyrelith::ShaderHandle();
}

//--------------------------------------------------------------------------------------------------------------------//

PublishedGameApplication::PublishedGameApplication(Quorvel::Game::GameApplication& application)
{
	theGameApplication = &application;
}

PublishedGameApplication::~PublishedGameApplication(void)
{
	// This also runs during stack unwinding, so an exception still clears the pointer.
	theGameApplication = nullptr;
}
