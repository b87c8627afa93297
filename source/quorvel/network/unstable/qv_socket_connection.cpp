/*
 * Public socket connection that forwards every call to an implementation chosen by ConnectionType
 * in SocketConnectionImplementation::Create. The implementation is created in the constructor and
 * released through Destroy in the destructor. If creation returned null, each call does nothing
 * and yields false or 0.
 */
#include "quorvel/network/unstable/qv_socket_connection.h"
#include "quorvel/network/unstable/implementation/qvi_socket_connection_implementation.h"
#include "quorvel/network/unstable/implementation/qvi_socket_implementation.h"
#include "quorvel/core/qv_error.h"

Quorvel::Network::Unstable::SocketConnection::SocketConnection(const ConnectionType& type, PacketHandlerInterface& handler) :
	mImplementation(qvImplementation::SocketConnectionImplementation::Create(type, handler))
{
	// Failure is only reported; the null pointer is kept, and every later call checks it.
	qv_error_if(nullptr == mImplementation, "qvInternalError: Expected SocketConnection implementation to be valid.");
}

Quorvel::Network::Unstable::SocketConnection::~SocketConnection(void)
{
	if (nullptr != mImplementation)
	{
		// Released through Destroy rather than delete, matching how Create made it.
		qvImplementation::SocketConnectionImplementation::Destroy(mImplementation);
	}
}

bool Quorvel::Network::Unstable::SocketConnection::Connect(const std::string& host, const uint16_t& port)
{
	return (nullptr != mImplementation) && mImplementation->Connect(host, port);
}

void Quorvel::Network::Unstable::SocketConnection::Disconnect(void)
{
	if (nullptr != mImplementation)
	{
		mImplementation->Disconnect();
	}
}

void Quorvel::Network::Unstable::SocketConnection::DisconnectClient(uint8_t clientID)
{
	if (nullptr != mImplementation)
	{
		mImplementation->DisconnectClient(clientID);
	}
}

bool Quorvel::Network::Unstable::SocketConnection::IsConnected(void) const
{
	return (nullptr != mImplementation) && mImplementation->IsConnected();
}

bool Quorvel::Network::Unstable::SocketConnection::IsClientConnected(uint8_t clientID) const
{
	return (nullptr != mImplementation) && mImplementation->IsClientConnected(clientID);
}

bool Quorvel::Network::Unstable::SocketConnection::SendPacket(const uint8_t* data, const size_t& size)
{
	// ID 255 addresses every client on a server; the UDP client ignores the ID.
	return SendPacket(data, size, 255);
}

bool Quorvel::Network::Unstable::SocketConnection::SendPacket(const uint8_t* data, const size_t& size, uint8_t clientID)
{
	return (nullptr != mImplementation) && mImplementation->SendPacket(data, size, clientID);
}

uint64_t Quorvel::Network::Unstable::SocketConnection::GetTotalBytesReceived(void) const
{
	return (nullptr != mImplementation) ? mImplementation->GetTotalBytesReceived() : 0;
}

uint32_t Quorvel::Network::Unstable::SocketConnection::GetBytesReceivedLastUpdate(void) const
{
	return (nullptr != mImplementation) ? mImplementation->GetBytesReceivedLastUpdate() : 0;
}

std::string Quorvel::Network::Unstable::SocketConnection::LookupAddress(const std::string& hostName)
{
	// Static and independent of any connection, so it can run before Connect.
	return qvImplementation::SocketImplementation::LookupAddress(hostName);
}
