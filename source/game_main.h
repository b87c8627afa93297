#ifndef Skidrift_GameMain_h
#define Skidrift_GameMain_h

#include "pyl/pyl_shader_manager.h"

namespace Quorvel
{
	namespace Game
	{
		class GameApplication;
	}
}

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{
			class InterfaceInputController;
		}
	}
}

// The game entry, run by the program entry under the exception guard. The game reads no command line. Starts
// the game, runs it until the window closes, shuts it down in reverse and returns 0.
int GameMain(int argumentCount, char* argumentValues[]);

// The running game application: set once its window is open and the menu bindings are installed, null before
// and after. The settings screen re-applies window properties through it.
extern Quorvel::Game::GameApplication* theGameApplication;

// The one controller every menu scene feeds its interface with, built before main with the default actions.
QuorvelExpress::Interface::Unstable::InterfaceInputController& GetInterfaceInputController(void);

// The race's scene programs, with shadows and without; invalid outside CreateGameShaders / DestroyGameShaders.
// The water's program, theWaterEffectShader, is made and released with them.
extern Pyrelith::ShaderHandle theHighDetailShader;
extern Pyrelith::ShaderHandle theLowDetailShader;

// Loads the three game programs from data/shaders/ (high detail, low detail, water), and releases them in the
// same order, each handle then invalid again.
void CreateGameShaders(void);
void DestroyGameShaders(void);

#endif /* Skidrift_GameMain_h */
