#ifndef Quorvel_AudioHandle_h
#define Quorvel_AudioHandle_h

#include "quorvel/core/qv_resource_cache.h"

namespace qvImplementation
{
	// Tag that makes sound handles a type of their own.
	struct AudioHandleSaver
	{
	};
} //namespace qvImplementation

namespace Quorvel
{
	namespace Audio
	{
		// A slot of the audio manager's cache; copying it never changes a reference count.
		typedef Quorvel::Core::ResourceHandle<qvImplementation::AudioHandleSaver> AudioHandle;
	} //namespace Audio
} //namespace Quorvel

#endif /* Quorvel_AudioHandle_h */
