#ifndef Skidrift_GameMain_h
#define Skidrift_GameMain_h

// The game entry, run by the program entry under the exception guard. The game reads no command line.
int GameMain(int argumentCount, char* argumentValues[]);

#endif /* Skidrift_GameMain_h */
