#ifndef Quorvel_OpenALErrorCheck_h
#define Quorvel_OpenALErrorCheck_h

namespace qvImplementation
{

	// The OpenAL 1.1 enumerant's own name for an error code; "UNKNOWN_OPENAL_ERROR" for anything else.
	const char* OpenALErrorName(int errorCode);

	// Reads the OpenAL error state once and reports any error with the location of the check.
	void CheckOpenALError(const char* const file, int line);

} //namespace qvImplementation

// Follows every AL call (never ALC calls); the report names the line of the check.
#define qvi_check_openal_error() qvImplementation::CheckOpenALError(__FILE__, __LINE__)

#endif /* Quorvel_OpenALErrorCheck_h */
