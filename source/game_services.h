#ifndef Skidrift_GameServices_h
#define Skidrift_GameServices_h

// The game shell's process-wide services, apart from the entry that starts and stops them: the running application,
// the one interface input controller of the menus, and the race's scene programs. Scenes and menu entities include
// this unit; the game entry creates and destroys what it holds, in the order of its start-up and shutdown.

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

// The running game application: set once its window is open and the menu bindings are installed, null before
// and after. The settings screen re-applies window properties through it.
extern Quorvel::Game::GameApplication* theGameApplication;

// The one controller every menu scene feeds its interface with, built before main with the default actions.
QuorvelExpress::Interface::Unstable::InterfaceInputController& GetInterfaceInputController(void);

// The race's scene programs, with shadows and without; invalid outside CreateGameShaders / DestroyGameShaders.
// The water's program, theWaterEffectShader, lives with the water and is made and released with them.
extern Pyrelith::ShaderHandle theHighDetailShader;
extern Pyrelith::ShaderHandle theLowDetailShader;

// Loads the three game programs from data/shaders/ (high detail, low detail, water), and releases them in the
// same order, each handle then invalid again.
void CreateGameShaders(void);
void DestroyGameShaders(void);

// Points theGameApplication at the application for the guard's lifetime, so an exception leaving the game entry
// leaves no pointer to the destroyed application behind.
class PublishedGameApplication
{
public:
	explicit PublishedGameApplication(Quorvel::Game::GameApplication& application);
	~PublishedGameApplication(void);
	PublishedGameApplication(const PublishedGameApplication&) = delete;
	PublishedGameApplication& operator=(const PublishedGameApplication&) = delete;
};

#endif /* Skidrift_GameServices_h */
