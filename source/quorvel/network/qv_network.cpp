/*
 * Forwards each frame's network tick to every registered updatable.
 */
#include "quorvel/network/qv_network.h"
#include "quorvel/network/implementation/qvi_network_updatable.h"

void Quorvel::Network::UpdateNetwork(float deltaTime)
{
	qvImplementation::NetworkUpdatable::UpdateAll(deltaTime);
}
