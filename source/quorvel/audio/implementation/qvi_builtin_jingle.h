#ifndef Quorvel_BuiltinJingle_h
#define Quorvel_BuiltinJingle_h

#include <cstddef>

namespace qvImplementation
{

	// The built-in jingle as a WAV file image (16-bit mono 44100 Hz, "fmt " right after the RIFF header and
	// "data" right after it), generated at build time.
	extern const size_t theBuiltinJingleSize;
	extern const unsigned char theBuiltinJingleData[];

} //namespace qvImplementation

#endif /* Quorvel_BuiltinJingle_h */
