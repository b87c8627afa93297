/*
 * Implements datagram server and client connections, each over one non-blocking IPv4 UDP socket.
 * The server has no handshake: the first datagram from an unknown address and port makes that
 * sender a client in the lowest free slot, and the slot index is its client ID. A client that
 * stays silent for too many polls is forgotten. Poll, called once per update, first ages the
 * clients, then reads at most a fixed number of queued datagrams and hands each straight to the
 * handler. On both sides a socket value of 0 means not connected, and every method checks that
 * first.
 */
#include "quorvel/network/unstable/implementation/qvi_udp_socket_connections.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

#include <arpa/inet.h>
#include <cstring>
#include <sys/socket.h>

using namespace qvImplementation::SocketImplementation;
using Quorvel::Core::Debug::Log;

namespace
{
	// The free-slot search in Poll refuses new senders once indices 0 to 254 are all in use.
	const size_t kMaximumClients = 255; // client ID 255 means "every client"
	// Caps the reads in one Poll; datagrams beyond it stay queued in the socket for later polls.
	const int kMaximumDatagramsPerUpdate = 10;

	// Creates the non-blocking datagram socket both sides use; 0 when that fails (already reported).
	int CreateNonBlockingUdpSocket(void)
	{
		int created = CreateUdpSocket();
		if (created < 0)
		{
			qv_error("qvError: SocketConnectionServerUDP Failed to create a valid UDP socket.");
			return 0;
		}
		// When the switch to non-blocking fails, the socket is closed before returning, so the
		// caller only ever sees 0 and has nothing to clean up.
		if (false == SetNonBlocking(created))
		{
			qv_error("qvError: SocketConnectionServerUDP Failed to set socket as non-blocking.");
			CloseSocket(created);
			return 0;
		}
		return created;
	}
}

//--------------------------------------------------------------------------------------------------------------------//
// Server
//--------------------------------------------------------------------------------------------------------------------//

qvImplementation::SocketConnectionServerUDP::SocketConnectionServerUDP(Quorvel::Network::Unstable::PacketHandlerInterface& handler) :
	SocketConnectionImplementation(handler),
	mSocket(0),
	mAddress(),
	mClients()
{
}

// Only closes the socket; the handler hears OnDisconnect only through Disconnect.
qvImplementation::SocketConnectionServerUDP::~SocketConnectionServerUDP(void)
{
	CloseSocket(mSocket);
}

bool qvImplementation::SocketConnectionServerUDP::Connect(const std::string& host, const uint16_t& port)
{
	if (0 != mSocket)
	{
		qv_error("qvExternalError: SocketConnectionServerUDP already established.");
		return false;
	}

	int newSocket = CreateNonBlockingUdpSocket();
	if (0 == newSocket)
	{
		return false;
	}

	// No address or port reuse: a second program must not be able to bind the port and share our datagrams.
	memset(&mAddress, 0, sizeof(mAddress));
	mAddress.sin_family = AF_INET;
	mAddress.sin_addr.s_addr = htonl(INADDR_ANY);
	mAddress.sin_port = htons(port);
	// If the bind fails, for example because the port is in use, the socket is closed and mSocket
	// stays 0, so Connect may be called again.
	if (0 != bind(newSocket, reinterpret_cast<const sockaddr*>(&mAddress), sizeof(mAddress)))
	{
		qv_error("qvError: SocketConnectionServerUDP: Failed to bind socket.");
		CloseSocket(newSocket);
		return false;
	}

	mSocket = newSocket;
	Log("qvNetwork Info: UDP Server connection ready for incoming Client connections.\n");
	// mSocket is stored before OnConnect runs, so IsConnected is already true inside the handler.
	mHandler.OnConnect();
	return true;
}

void qvImplementation::SocketConnectionServerUDP::Disconnect(void)
{
	if (0 == mSocket)
	{
		return;
	}
	// The handler hears OnDisconnect before the socket closes; the clients are dropped by clear()
	// and get no OnDisconnectClient.
	mHandler.OnDisconnect();
	CloseSocket(mSocket);
	mClients.clear();
}

void qvImplementation::SocketConnectionServerUDP::DisconnectClient(uint8_t clientID)
{
	if (false == IsClientConnected(clientID))
	{
		qv_error("qvExternalError: SocketConnectionServerUDP expected a valid clientid(%d), use IsClientConnected()", static_cast<int>(clientID));
		return;
	}

	// The slot stays in the vector and is only marked free, so the vector never shrinks and the
	// next new sender can take this ID.
	ClientRecord& client = mClients[clientID];
	memset(&client.address, 0, sizeof(client.address));
	client.isConnected = 0;
	client.idleUpdates = 0;
	mHandler.OnDisconnectClient(clientID);
}

bool qvImplementation::SocketConnectionServerUDP::IsClientConnected(uint8_t clientID) const
{
	// The size check makes any ID without a slot report false instead of indexing past the vector;
	// since there are at most 255 slots, 255 is never a client.
	return clientID < mClients.size() && 0 != mClients[clientID].isConnected;
}

size_t qvImplementation::SocketConnectionServerUDP::Poll(void)
{
	if (0 == mSocket)
	{
		Log("qvWarning: UDP Server is not connected.\n");
		return 0;
	}

	// Ageing runs before receiving. Example: data resets idleUpdates to 0 at update N, updates N+1
	// to N+6000 raise it to 6000, and at N+6001 it exceeds kUdpIdleUpdatesBeforePurge and the
	// client is dropped; a datagram it sends in that same update then re-adds it as a new client.
	for (size_t index = 0; index < mClients.size(); ++index)
	{
		ClientRecord& client = mClients[index];
		if (0 != client.isConnected && ++client.idleUpdates > kUdpIdleUpdatesBeforePurge)
		{
			Log("qvInfo: Network: UDP Server purging client connection.\n");
			DisconnectClient(static_cast<uint8_t>(index));
		}
	}

	size_t total = 0;
	for (int datagram = 0; datagram < kMaximumDatagramsPerUpdate && 0 != mSocket; ++datagram)
	{
		sockaddr_in from = {};
		socklen_t fromLength = sizeof(from);
		const ReceiveOutcome outcome = ReceiveUdp(mSocket, mBuffer, sizeof(mBuffer), &from, &fromLength);

		// senderIndex equal to size() means no connected client has this address; only connected
		// slots are compared, so freed slots never match.
		size_t senderIndex = mClients.size();
		for (size_t index = 0; index < mClients.size(); ++index)
		{
			if (0 != mClients[index].isConnected && true == IsSameAddress(mClients[index].address, from))
			{
				senderIndex = index;
				break;
			}
		}

		// On a fatal receive error, a sender that maps to a connected client is dropped, and
		// reading stops for this Poll whether or not one matched.
		if (true == outcome.isFatal)
		{
			if (senderIndex < mClients.size())
			{
				Log("qvInfo: Network: Disconnecting client %d from UDP server, due to fatal socket error on recvfrom.\n", static_cast<int>(senderIndex));
				DisconnectClient(static_cast<uint8_t>(senderIndex));
			}
			break;
		}
		// No data means the non-blocking socket has nothing queued right now.
		if (false == outcome.hasData)
		{
			break;
		}

		total += outcome.bytes;
		// A known sender has its idle count reset and gets the datagram delivered under its ID.
		if (senderIndex < mClients.size())
		{
			mClients[senderIndex].idleUpdates = 0;
			mHandler.OnReceivePacket(mBuffer, outcome.bytes, static_cast<uint8_t>(senderIndex));
			continue;
		}

		// Lowest free ID: with slots 0 and 2 connected and 1 free, the sender gets 1; when every
		// existing slot is connected, freeIndex equals size() and a slot is appended.
		size_t freeIndex = 0;
		while (freeIndex < mClients.size() && 0 != mClients[freeIndex].isConnected)
		{
			++freeIndex;
		}
		if (freeIndex >= kMaximumClients)
		{
			// Every ID is taken (255 is "all clients"): this sender is not served.
			qv_error("qvError: UDP Server too many clients added to server!");
			continue;
		}
		if (freeIndex == mClients.size())
		{
			mClients.push_back(ClientRecord());
		}

		ClientRecord& client = mClients[freeIndex];
		client.address = from;
		client.idleUpdates = 0;
		client.isConnected = 1;
		// The new ID is announced before its first datagram is delivered, so the handler sees
		// OnConnectClient before any packet from that client.
		mHandler.OnConnectClient(static_cast<uint8_t>(freeIndex));
		mHandler.OnReceivePacket(mBuffer, outcome.bytes, static_cast<uint8_t>(freeIndex));
	}
	// Counts only delivered bytes; an empty queue or a fatal error ends the count early.
	return total;
}

bool qvImplementation::SocketConnectionServerUDP::SendPacket(const uint8_t* data, size_t size, uint8_t clientID)
{
	if (0 == mSocket)
	{
		return false;
	}

	// A broadcast tries every connected client even after one send falls short, because SendUdp is
	// evaluated before isAllSent in the &&. It returns true only if there is at least one client
	// and every send wrote all size bytes. Example: with two clients and a short first send, both
	// are sent and the result is false.
	if (255 == clientID)
	{
		bool hasAnyClient = false;
		bool isAllSent = true;
		for (const ClientRecord& client : mClients)
		{
			if (0 != client.isConnected)
			{
				hasAnyClient = true;
				isAllSent = (SendUdp(mSocket, data, size, client.address) == size) && isAllSent;
			}
		}
		return hasAnyClient && isAllSent;
	}

	// A single send goes only to a connected ID; a short write counts as failure.
	if (false == IsClientConnected(clientID))
	{
		return false;
	}
	return SendUdp(mSocket, data, size, mClients[clientID].address) == size;
}

//--------------------------------------------------------------------------------------------------------------------//
// Client
//--------------------------------------------------------------------------------------------------------------------//

qvImplementation::SocketConnectionClientUDP::SocketConnectionClientUDP(Quorvel::Network::Unstable::PacketHandlerInterface& handler) :
	SocketConnectionImplementation(handler),
	mSocket(0),
	mServerAddress()
{
}

qvImplementation::SocketConnectionClientUDP::~SocketConnectionClientUDP(void)
{
	CloseSocket(mSocket);
}

bool qvImplementation::SocketConnectionClientUDP::Connect(const std::string& host, const uint16_t& port)
{
	if (0 != mSocket)
	{
		qv_error("qvExternalError: SocketConnectionServerUDP already established.");
		return false;
	}

	sockaddr_in serverAddress = {};
	// The address is parsed before any socket exists, so a bad host leaves the client unconnected
	// with nothing to clean up.
	if (false == ParseAddress(host, port, serverAddress))
	{
		Log("qvError: UDP Client given an address that is not a dotted IPv4 address: %s\n", host.c_str());
		return false;
	}

	int newSocket = CreateNonBlockingUdpSocket();
	if (0 == newSocket)
	{
		return false;
	}

	// The socket is neither bound nor connected to the server; the kept address serves both for
	// sending and for filtering what Poll receives.
	mSocket = newSocket;
	mServerAddress = serverAddress;
	Log("qvNetwork Info: UDP Client connection ready.\n");
	mHandler.OnConnect();
	return true;
}

void qvImplementation::SocketConnectionClientUDP::Disconnect(void)
{
	if (0 == mSocket)
	{
		return;
	}
	// As on the server, the handler hears OnDisconnect before the socket closes.
	mHandler.OnDisconnect();
	CloseSocket(mSocket);
}

void qvImplementation::SocketConnectionClientUDP::DisconnectClient(uint8_t clientID)
{
	// The ID is ignored; the call only reports misuse.
	qv_error("qvError: Invalid Call: UDP Client connections do not contain clients to disconnect.");
}

size_t qvImplementation::SocketConnectionClientUDP::Poll(void)
{
	if (0 == mSocket)
	{
		Log("qvWarning: UDP Server is not connected.\n");
		return 0;
	}

	size_t total = 0;
	for (int datagram = 0; datagram < kMaximumDatagramsPerUpdate && 0 != mSocket; ++datagram)
	{
		sockaddr_in from = {};
		socklen_t fromLength = sizeof(from);
		const ReceiveOutcome outcome = ReceiveUdp(mSocket, mBuffer, sizeof(mBuffer), &from, &fromLength);
		// A fatal receive error ends the connection through Disconnect, which also tells the
		// handler.
		if (true == outcome.isFatal)
		{
			Disconnect();
			break;
		}
		if (false == outcome.hasData)
		{
			break;
		}
		// Datagrams from any other address are dropped and not counted, yet each still uses up one
		// of this Poll's reads.
		if (false == IsSameAddress(from, mServerAddress))
		{
			continue;
		}

		total += outcome.bytes;
		// Every server datagram is delivered under ID 255.
		mHandler.OnReceivePacket(mBuffer, outcome.bytes, 255);
	}
	return total;
}

bool qvImplementation::SocketConnectionClientUDP::SendPacket(const uint8_t* data, size_t size, uint8_t clientID)
{
	if (0 == mSocket)
	{
		return false;
	}
	// clientID is ignored; every packet goes to the address given to Connect.
	return SendUdp(mSocket, data, size, mServerAddress) == size;
}
