/*
 * Creates and destroys the concrete socket connections through a factory that picks a TCP or UDP,
 * server or client class from the connection type. A file-wide count of live connections lets it
 * report too many creations or an extra destroy. The shared base also runs the per-update work:
 * while connected it asks the subclass to poll, then keeps a per-update byte count and a running
 * total. Create and Destroy must be paired for the count to stay correct.
 */
#include "quorvel/network/unstable/implementation/qvi_socket_connection_implementation.h"
#include "quorvel/network/unstable/implementation/qvi_tcp_socket_connections.h"
#include "quorvel/network/unstable/implementation/qvi_udp_socket_connections.h"
#include "quorvel/core/qv_error.h"

#include <limits>

namespace
{
	// Connections made by Create and not yet passed to Destroy; Create caps it at 255.
	uint8_t theConnectionCount = 0;
}

qvImplementation::SocketConnectionImplementation* qvImplementation::SocketConnectionImplementation::Create(
	Quorvel::Network::Unstable::ConnectionType type, Quorvel::Network::Unstable::PacketHandlerInterface& handler)
{
	using namespace Quorvel::Network::Unstable;

	if (255 == theConnectionCount)
	{
		// The count is eight bits wide: one more would wrap it and hide every later leak or double destroy.
		qv_error("qvExternalError: Already created maximum number of connections!");
		return nullptr;
	}

	SocketConnectionImplementation* connection = nullptr;
	switch (type)
	{
	// Both TCP server types share one class, which keeps the type it is given.
	case ServerTCPStream:
	case ServerTCP:
		connection = new SocketConnectionServerTCP(type, handler);
		break;
	case ClientTCPStream:
	case ClientTCP:
		connection = new SocketConnectionClientTCP(type, handler);
		break;
	case ServerUDP:
		connection = new SocketConnectionServerUDP(handler);
		break;
	case ClientUDP:
		connection = new SocketConnectionClientUDP(handler);
		break;
	default:
		qv_error("qvInternalError: Unhandled case for connectionType %d.", static_cast<int>(type));
		qv_error("qvError: Was unable to create a newConnection.");
		return nullptr;
	}

	// Counted only once a connection exists; every failing path above returns before this.
	++theConnectionCount;
	return connection;
}

void qvImplementation::SocketConnectionImplementation::Destroy(SocketConnectionImplementation* connection)
{
	if (nullptr == connection)
	{
		qv_error("qvExternalError: Expected a valid connection to be used in DestroyConnection().");
		return;
	}

	qv_error_if(0 == theConnectionCount, "qvError: Somehow more connections were destroyed than created!");
	delete connection;
	// The guard keeps the count from wrapping to 255 after the error above.
	if (theConnectionCount > 0)
	{
		--theConnectionCount;
	}
}

qvImplementation::SocketConnectionImplementation::SocketConnectionImplementation(Quorvel::Network::Unstable::PacketHandlerInterface& handler) :
	NetworkUpdatable(),
	mHandler(handler),
	mTotalBytesReceived(0),
	mBytesReceivedLastUpdate(0)
{
}

qvImplementation::SocketConnectionImplementation::~SocketConnectionImplementation(void)
{
}

void qvImplementation::SocketConnectionImplementation::OnUpdate(float deltaTime)
{
	// Reset first, so an update while disconnected reports 0 and adds nothing to the total.
	mBytesReceivedLastUpdate = 0;
	if (true == IsConnected())
	{
		const size_t received = Poll();
		// Clamped: a poll reporting more than 4294967295 bytes records that maximum, and the total
		// grows by the clamped value.
		mBytesReceivedLastUpdate = (received > std::numeric_limits<uint32_t>::max()) ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(received);
	}
	mTotalBytesReceived += mBytesReceivedLastUpdate;
}
