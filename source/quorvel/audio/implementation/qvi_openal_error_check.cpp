/*
 * Turns OpenAL's error state into reports. CheckOpenALError calls alGetError once, which also
 * clears that state, and reports any non-zero code together with its enumerant name and the
 * caller's file and line.
 */
#include "quorvel/audio/implementation/qvi_openal_error_check.h"
#include "quorvel/core/qv_error.h"

#include <AL/al.h>

const char* qvImplementation::OpenALErrorName(int errorCode)
{
	switch (errorCode)
	{
	case AL_NO_ERROR: return "AL_NO_ERROR";
	case AL_INVALID_NAME: return "AL_INVALID_NAME";
	case AL_INVALID_ENUM: return "AL_INVALID_ENUM";
	case AL_INVALID_VALUE: return "AL_INVALID_VALUE";
	case AL_INVALID_OPERATION: return "AL_INVALID_OPERATION";
	case AL_OUT_OF_MEMORY: return "AL_OUT_OF_MEMORY";
	// Codes from extensions or vendors land here.
	default: return "UNKNOWN_OPENAL_ERROR";
	}
}

void qvImplementation::CheckOpenALError(const char* const file, int line)
{
	const ALenum errorCode = alGetError();
	Quorvel::Core::Error::TriggerErrorIf(AL_NO_ERROR != errorCode, file, line, "ERROR: %s from:    File: %s : Line: %d",
		OpenALErrorName(errorCode), file, line);
}
