#include "quorvel/network/implementation/qvi_network_updatable.h"

#include <algorithm>
#include <vector>

namespace
{
	// Never destroyed: updatables that are static objects of other units (or the request updater torn down at
	// exit) still unregister after every other static is gone.
	std::vector<qvImplementation::NetworkUpdatable*>& Registry(void)
	{
		static std::vector<qvImplementation::NetworkUpdatable*>* theRegistry = new std::vector<qvImplementation::NetworkUpdatable*>();
		return *theRegistry;
	}

	// Raised by every unregistration so that a pass can tell its snapshot went stale.
	unsigned long long theUnregistrationCount = 0;
}

qvImplementation::NetworkUpdatable::NetworkUpdatable(void)
{
	Registry().push_back(this);
}

qvImplementation::NetworkUpdatable::~NetworkUpdatable(void)
{
	std::vector<NetworkUpdatable*>& registry = Registry();
	registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
	++theUnregistrationCount;
}

void qvImplementation::NetworkUpdatable::UpdateAll(float deltaTime)
{
	const std::vector<NetworkUpdatable*>& registry = Registry();
	if (true == registry.empty())
	{
		return;
	}

	// Updatables may come and go during the pass, so it walks a copy; the copy's storage is kept between
	// frames so that a frame with requests in flight allocates nothing.
	static std::vector<NetworkUpdatable*> snapshot;
	snapshot.assign(registry.begin(), registry.end());
	unsigned long long unregistrationsSeen = theUnregistrationCount;
	for (NetworkUpdatable* updatable : snapshot)
	{
		// Once anything left the registry during this pass, an entry of the snapshot may be a destroyed
		// object: only call those still registered.
		if (unregistrationsSeen != theUnregistrationCount &&
			registry.end() == std::find(registry.begin(), registry.end(), updatable))
		{
			continue;
		}

		updatable->OnUpdate(deltaTime);
	}
}
