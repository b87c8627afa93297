#ifndef Quorvel_NetworkUpdatable_h
#define Quorvel_NetworkUpdatable_h

#include "quorvel/core/qv_noncopyable.h"

namespace qvImplementation
{

	// Everything the network layer polls derives from this: it is in the process-wide registry from the end
	// of its base construction to the start of its base destruction, and is updated once per frame. The
	// registry never owns the objects.
	class NetworkUpdatable : Quorvel::Core::Noncopyable
	{
	public:
		virtual ~NetworkUpdatable(void);

		// Updates every registered object once, in order of construction. The pass walks a snapshot, so an
		// object may destroy itself in its own update; an object created during the pass waits for the next.
		static void UpdateAll(float deltaTime);

	protected:
		NetworkUpdatable(void);

		virtual void OnUpdate(float deltaTime) = 0;
	};

} //namespace qvImplementation

#endif /* Quorvel_NetworkUpdatable_h */
