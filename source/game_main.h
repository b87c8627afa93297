#ifndef Skidrift_GameMain_h
#define Skidrift_GameMain_h

// The game entry, run by the program entry under the exception guard. The game reads no command line. Starts
// the game, runs it until the window closes, shuts it down in reverse and returns 0. Nothing but the program entry
// includes this: the services the scenes share are in game_services.h.
int GameMain(int argumentCount, char* argumentValues[]);

#endif /* Skidrift_GameMain_h */
