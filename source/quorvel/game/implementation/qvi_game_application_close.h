#ifndef Quorvel_GameApplicationClose_h
#define Quorvel_GameApplicationClose_h

namespace qvImplementation
{
	// True once the game asked the application to close; the scene loop stops running scenes from then on.
	bool IsGameApplicationMarkedForClose(void);
}

#endif /* Quorvel_GameApplicationClose_h */
