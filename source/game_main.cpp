#include "game_main.h"

int GameMain(int argumentCount, char* argumentValues[])
{
	// The window, scenes and races start here as the framework's application layer and the game shell
	// come in; until then the game entry has nothing to run.
	return 0;
}
