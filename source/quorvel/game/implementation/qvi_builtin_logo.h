#ifndef Quorvel_BuiltinLogo_h
#define Quorvel_BuiltinLogo_h

#include <cstddef>

namespace qvImplementation
{

	// The framework logo as a PNG file image (256 x 256, RGBA), generated at build time.
	extern const size_t theBuiltinLogoSize;
	extern const unsigned char theBuiltinLogoData[];

} //namespace qvImplementation

#endif /* Quorvel_BuiltinLogo_h */
