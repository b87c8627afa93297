/*
 * Implements the TCP server and TCP client connections on top of the socket helpers. The server
 * owns a listening socket and a vector of client slots indexed by client ID. Each Poll pass builds
 * a poll set of the listener and every live client, accepts newcomers, reads either
 * length-prefixed packets or raw stream chunks, and hands them to the handler. The client connects
 * without blocking, finishes the connect inside Poll, then reads in the same two ways. Handler
 * callbacks may disconnect clients or the whole connection while a pass is running, so the read
 * loops check again after each call.
 */
#include "quorvel/network/unstable/implementation/qvi_tcp_socket_connections.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace qvImplementation::SocketImplementation;
using Quorvel::Core::Debug::Log;

namespace
{
	// Slot indices 0 to 254 are usable, so at most 255 clients are connected at once.
	const size_t kMaximumClients = 255; // client ID 255 means "every client"
	// Caps the read passes in one Poll, so a peer that keeps sending cannot hold the update for
	// ever.
	const int kMaximumPollPasses = 100;
}

//--------------------------------------------------------------------------------------------------------------------//
// Server
//--------------------------------------------------------------------------------------------------------------------//

qvImplementation::SocketConnectionServerTCP::SocketConnectionServerTCP(Quorvel::Network::Unstable::ConnectionType type,
	Quorvel::Network::Unstable::PacketHandlerInterface& handler) :
	SocketConnectionImplementation(handler),
	mListenSocket(0),
	mAddress(),
	mClients(),
	mPollSet(),
	mPollSlots(),
	mPackets(),
	mType(type)
{
	// Only reported; the object is still built.
	qv_error_if(Quorvel::Network::Unstable::ServerTCPStream != type && Quorvel::Network::Unstable::ServerTCP != type,
		"qvInternalError: Expected a TCP server connection type.");
}

qvImplementation::SocketConnectionServerTCP::~SocketConnectionServerTCP(void)
{
	// The handler may be gone already: close quietly.
	for (ClientSlot& client : mClients)
	{
		CloseSocket(client.socket);
	}
	CloseSocket(mListenSocket);
}

bool qvImplementation::SocketConnectionServerTCP::Connect(const std::string& host, const uint16_t& port)
{
	if (true == IsConnected())
	{
		qv_error("qvExternalError: SocketConnectionServerTCP already established.");
		return false;
	}

	int listenSocket = CreateTcpSocket();
	if (listenSocket < 0)
	{
		Log("qvError: SocketConnectionServerTCP Failed to create a valid TCP socket.\n");
		return false;
	}
	if (false == SetNonBlocking(listenSocket))
	{
		Log("qvError: SocketConnectionServerTCP Failed to set option: non-blocking.\n");
		CloseSocket(listenSocket);
		return false;
	}
	if (false == SetReuseAddress(listenSocket))
	{
		Log("qvError: SocketConnectionServerTCP Failed to set option: reuseport.\n");
		CloseSocket(listenSocket);
		return false;
	}

	memset(&mAddress, 0, sizeof(mAddress));
	mAddress.sin_family = AF_INET;
	// Listens on every local address; the server does not use the host argument.
	mAddress.sin_addr.s_addr = htonl(INADDR_ANY);
	mAddress.sin_port = htons(port);
	if (0 != bind(listenSocket, reinterpret_cast<const sockaddr*>(&mAddress), sizeof(mAddress)))
	{
		Log("qvError: SocketConnectionServerTCP Failed to bind socket on port: %d\n.", static_cast<int>(port));
		CloseSocket(listenSocket);
		return false;
	}
	if (0 != listen(listenSocket, 255))
	{
		Log("qvError: SocketConnectionServerTCP Failed to listen for clients.\n");
		CloseSocket(listenSocket);
		return false;
	}

	// Stored only after every step has succeeded, so each failure path above only needs to close
	// the local descriptor.
	mListenSocket = listenSocket;
	Log("qvNetwork Info: TCP Server connection ready for incoming Client connections on port %d.\n", static_cast<int>(port));
	mHandler.OnConnect();
	return true;
}

void qvImplementation::SocketConnectionServerTCP::Disconnect(void)
{
	if (false == IsConnected())
	{
		return;
	}

	// The handler hears of the server closing before each client's own disconnect callback.
	mHandler.OnDisconnect();
	for (size_t index = 0; index < mClients.size(); ++index)
	{
		if (0 != mClients[index].socket)
		{
			DisconnectClient(static_cast<uint8_t>(index));
		}
	}
	// Slots are dropped only after their sockets are closed, so client IDs start again from 0 on
	// the next Connect.
	mClients.clear();
	CloseSocket(mListenSocket);
	mPackets.clear();
}

void qvImplementation::SocketConnectionServerTCP::DisconnectClient(uint8_t clientID)
{
	if (false == IsClientConnected(clientID))
	{
		qv_error("qvExternalError: SocketConnectionServerTCP expected a valid clientid(%d), use IsClientConnected()", static_cast<int>(clientID));
		return;
	}

	Log("qvInfo: Network: Disconnecting clientID( %d ) from the server.\n", static_cast<int>(clientID));
	// The handler is told while the client ID still refers to its open socket.
	mHandler.OnDisconnectClient(clientID);
	ClientSlot& client = mClients[clientID];
	CloseSocket(client.socket);
	// The slot stays in the vector with socket 0, so its ID can go to the next accepted client.
	client.packetState.Reset();
}

bool qvImplementation::SocketConnectionServerTCP::IsClientConnected(uint8_t clientID) const
{
	return clientID < mClients.size() && 0 != mClients[clientID].socket;
}

void qvImplementation::SocketConnectionServerTCP::AcceptClient(void)
{
	size_t slotIndex = 0;
	// Takes the lowest free slot. Example: sockets {7, 0, 9} give slot 1, while {7, 8} give slot
	// 2, which is appended below.
	while (slotIndex < mClients.size() && 0 != mClients[slotIndex].socket)
	{
		++slotIndex;
	}

	// Reached only when 255 slots exist and all of them are in use.
	if (slotIndex >= kMaximumClients)
	{
		qv_error("qvError: Maximum clients connected, no open slots, no room for new connection.");
		// Take the waiting connection off the queue and drop it, or the listener stays ready every pass.
		const int refused = accept(mListenSocket, nullptr, nullptr);
		if (refused >= 0)
		{
			close(refused);
		}
		return;
	}
	if (slotIndex == mClients.size())
	{
		mClients.push_back(ClientSlot());
	}

	Log("qvNetwork Info: Attempting to Accept incoming TCP client connection! %u\n", static_cast<unsigned int>(slotIndex));
	ClientSlot& client = mClients[slotIndex];
	socklen_t addressLength = sizeof(client.address);
	// Non-blocking so that a packet that is not complete never stalls the frame.
	int accepted = accept4(mListenSocket, reinterpret_cast<sockaddr*>(&client.address), &addressLength, SOCK_NONBLOCK | SOCK_CLOEXEC);
	// The same move off descriptor 0 that the socket helpers make.
	if (0 == accepted)
	{
		accepted = fcntl(0, F_DUPFD_CLOEXEC, 1);
		close(0);
	}
	// On failure, a newly appended slot keeps socket 0 and is reused later.
	if (accepted < 0)
	{
		const int error = errno;
		if (EAGAIN == error || EWOULDBLOCK == error)
		{
			qv_error("qvInternalError: This is probably not a complete error condition?");
		}
		else
		{
			Log("qvNetwork Error: New TCP incoming client connection failed with error: %d\n", error);
		}
		Log("qvNetworkError: New incoming TCP client connection failed! %u\n", static_cast<unsigned int>(slotIndex));
		return;
	}

	client.socket = accepted;
	client.packetState.Reset();
	Log("qvNetwork Info: New incoming TCP client connection established! %u\n", static_cast<unsigned int>(slotIndex));
	mHandler.OnConnectClient(static_cast<uint8_t>(slotIndex));
}

void qvImplementation::SocketConnectionServerTCP::DeliverPackets(void)
{
	while (false == mPackets.empty())
	{
		const std::pair<uint8_t, std::vector<uint8_t>> packet = std::move(mPackets.front());
		mPackets.pop_front();
		mHandler.OnReceivePacket(packet.second.data(), packet.second.size(), packet.first);
	}
}

size_t qvImplementation::SocketConnectionServerTCP::Poll(void)
{
	size_t total = 0;
	for (int pass = 0; pass < kMaximumPollPasses && true == IsConnected(); ++pass)
	{
		// Rebuilt on every pass, because accepts and disconnects change which clients exist.
		mPollSet.clear();
		mPollSlots.clear();
		mPollSet.push_back(pollfd{ mListenSocket, POLLIN, 0 });
		for (size_t index = 0; index < mClients.size(); ++index)
		{
			if (0 != mClients[index].socket)
			{
				mPollSet.push_back(pollfd{ mClients[index].socket, POLLIN, 0 });
				// mPollSlots maps poll entry n+1 to its client slot: entry 0 is the listener, and
				// free slots are skipped.
				mPollSlots.push_back(index);
			}
		}

		const int ready = poll(mPollSet.data(), mPollSet.size(), 0);
		// When nothing is ready the Poll ends early, even before the pass limit.
		if (ready <= 0)
		{
			if (ready < 0 && EINTR != errno)
			{
				Log("qvNetwork Warning: Select error: %d (\"%s\")\n", errno, strerror(errno));
				Log("qvNetworkError: SelectIsReady had an error woops!\n");
			}
			// A poll error also ends the Poll, but an interruption is not logged.
			break;
		}

		if (0 != (mPollSet[0].revents & POLLIN))
		{
			Log("qvNetwork Info: TCP Server checking for incoming connections.\n");
			AcceptClient();
		}

		for (size_t entry = 1; entry < mPollSet.size(); ++entry)
		{
			const size_t slotIndex = mPollSlots[entry - 1];
			// A handler call earlier in this pass may have dropped or replaced the client.
			if (0 == mPollSet[entry].revents || slotIndex >= mClients.size() || mClients[slotIndex].socket != mPollSet[entry].fd)
			{
				continue;
			}

			ClientSlot& client = mClients[slotIndex];
			bool isFatal = false;
			if (true == IsPacketMode())
			{
				// Counts every byte read, the length byte included.
				total += ReceiveTcpPacket(client.socket, client.packetState, isFatal);
				if (true == client.packetState.IsComplete())
				{
					const uint8_t* start = client.packetState.buffer;
					// Queued with the slot as client ID, and delivered by DeliverPackets once
					// every ready client of this pass has been read.
					mPackets.emplace_back(static_cast<uint8_t>(slotIndex), std::vector<uint8_t>(start, start + client.packetState.GetLength()));
					client.packetState.Reset();
				}
			}
			else
			{
				const ReceiveOutcome outcome = ReceiveTcpStream(client.socket, mStreamBuffer, sizeof(mStreamBuffer));
				isFatal = outcome.isFatal;
				if (outcome.bytes > 0)
				{
					total += outcome.bytes;
					mHandler.OnReceivePacket(mStreamBuffer, outcome.bytes, static_cast<uint8_t>(slotIndex));
				}
			}

			// The connection check skips a client that a handler callback has already dropped,
			// which would otherwise be disconnected a second time.
			if (true == isFatal && true == IsClientConnected(static_cast<uint8_t>(slotIndex)))
			{
				Log("qvNetwork Error TCP Socket Connection Server with client[%u]\n", static_cast<unsigned int>(slotIndex));
				DisconnectClient(static_cast<uint8_t>(slotIndex));
			}
		}

		// The queue is emptied front first, so packets reach the handler in the order they
		// completed.
		DeliverPackets();
	}
	return total;
}

bool qvImplementation::SocketConnectionServerTCP::SendPacket(const uint8_t* data, size_t size, uint8_t clientID)
{
	if (false == IsConnected())
	{
		return false;
	}
	if (true == IsPacketMode() && false == IsValidTcpPacket(data, size))
	{
		Log("qvNetwork Warning: A TCP packet must begin with its own length byte (1 to 255 bytes in all).\n");
		return false;
	}

	// 255 sends to every connected client, and returns true even if no client exists or a send
	// falls short.
	if (255 == clientID)
	{
		for (ClientSlot& client : mClients)
		{
			if (0 != client.socket)
			{
				SendTcp(client.socket, data, size);
			}
		}
		return true;
	}

	if (false == IsClientConnected(clientID))
	{
		Log("qvNetwork Warning: Attempting to send packet to client where connection does not exist.\n");
		return false;
	}
	// A short send is not reflected in the result here.
	SendTcp(mClients[clientID].socket, data, size);
	return true;
}

//--------------------------------------------------------------------------------------------------------------------//
// Client
//--------------------------------------------------------------------------------------------------------------------//

qvImplementation::SocketConnectionClientTCP::SocketConnectionClientTCP(Quorvel::Network::Unstable::ConnectionType type,
	Quorvel::Network::Unstable::PacketHandlerInterface& handler) :
	SocketConnectionImplementation(handler),
	mSocket(0),
	mServerAddress(),
	mPacketState(),
	mPackets(),
	mType(type),
	mIsConnected(false)
{
	qv_error_if(Quorvel::Network::Unstable::ClientTCPStream != type && Quorvel::Network::Unstable::ClientTCP != type,
		"qvInternalError: Expected a TCP client connection type.");
}

qvImplementation::SocketConnectionClientTCP::~SocketConnectionClientTCP(void)
{
	CloseSocket(mSocket);
}

bool qvImplementation::SocketConnectionClientTCP::Connect(const std::string& host, const uint16_t& port)
{
	// Guarded by mSocket rather than mIsConnected, so a connect still in progress also blocks a
	// second Connect.
	if (0 != mSocket)
	{
		qv_error("qvExternalError: SocketConnectionClient TCP already established.");
		return false;
	}

	mIsConnected = false;
	int newSocket = CreateTcpSocket();
	if (newSocket < 0)
	{
		Log("qvError: SocketConnectionClientTCP Failed to create a valid TCP socket.\n");
		return false;
	}
	if (false == SetNonBlocking(newSocket))
	{
		Log("qvError: SocketConnectionClientTCP Failed to setup socket options.\n");
		CloseSocket(newSocket);
		return false;
	}
	// On the client a reuse failure is only logged, and the connection still goes ahead.
	if (false == SetReuseAddress(newSocket))
	{
		Log("qvError: SocketConnectionServerTCP Failed to set option: reuseport.\n");
	}

	if (false == ParseAddress(host, port, mServerAddress))
	{
		Log("Failed to connect to server with given data.\n");
		CloseSocket(newSocket);
		return false;
	}

	// Stored before connect so that Poll can retry connect on the same socket.
	mSocket = newSocket;
	if (0 == connect(mSocket, reinterpret_cast<const sockaddr*>(&mServerAddress), sizeof(mServerAddress)))
	{
		mIsConnected = true;
		Log("qvNetwork Info: TCP Client connected with Server.\n");
		mHandler.OnConnect();
	}
	else if (EINPROGRESS == errno || EALREADY == errno || EAGAIN == errno)
	{
		Log("qvNetwork Info: TCP Client connect blocking, call Poll to continue connection.\n");
	}
	else
	{
		Log("Failed to connect to server with given data.\n");
		CloseSocket(mSocket);
		return false;
	}

	mPacketState.Reset();
	return true;
}

void qvImplementation::SocketConnectionClientTCP::Disconnect(void)
{
	if (0 == mSocket)
	{
		return;
	}

	if (true == mIsConnected)
	{
		mHandler.OnDisconnect();
	}
	mPackets.clear();
	mPacketState.Reset();
	CloseSocket(mSocket);
	mIsConnected = false;
}

void qvImplementation::SocketConnectionClientTCP::DisconnectClient(uint8_t clientID)
{
	qv_error("qvError: Invalid Call: TCP Client connections do not contain clients to disconnect.");
}

size_t qvImplementation::SocketConnectionClientTCP::Poll(void)
{
	if (0 == mSocket)
	{
		return 0;
	}

	if (false == mIsConnected)
	{
		// Calling connect again reports progress: 0 or EISCONN means it has finished, and
		// EINPROGRESS, EALREADY or EAGAIN means it is still pending.
		if (0 == connect(mSocket, reinterpret_cast<const sockaddr*>(&mServerAddress), sizeof(mServerAddress)) || EISCONN == errno)
		{
			mIsConnected = true;
			Log("qvNetwork Info: TCP Client connected with Server from Poll().\n");
			mHandler.OnConnect();
		}
		else if (EINPROGRESS != errno && EALREADY != errno && EAGAIN != errno)
		{
			Log("qvNetworkError: TCP Client connection failed within Poll().");
			Disconnect();
		}
		// No data is read in the update during which the connection completes.
		return 0;
	}

	size_t total = 0;
	for (int pass = 0; pass < kMaximumPollPasses && 0 != mSocket; ++pass)
	{
		// Readiness is checked before each read, so the loop stops as soon as the socket has
		// nothing left.
		const int ready = PollReadable(mSocket);
		if (0 == ready)
		{
			return total;
		}
		if (ready < 0)
		{
			Log("qvNetworkError: Error on select: %d (\"%s\")\n", errno, strerror(errno));
			Disconnect();
			return 0;
		}

		bool isFatal = false;
		if (true == IsPacketMode())
		{
			total += ReceiveTcpPacket(mSocket, mPacketState, isFatal);
			if (true == mPacketState.IsComplete())
			{
				// Packets a client receives are tagged with client ID 255.
				mPackets.emplace_back(uint8_t(255), std::vector<uint8_t>(mPacketState.buffer, mPacketState.buffer + mPacketState.GetLength()));
				mPacketState.Reset();
			}
			// Stops if a handler call has disconnected, which also clears the queue.
			while (false == mPackets.empty() && 0 != mSocket)
			{
				const std::pair<uint8_t, std::vector<uint8_t>> packet = std::move(mPackets.front());
				mPackets.pop_front();
				mHandler.OnReceivePacket(packet.second.data(), packet.second.size(), packet.first);
			}
		}
		else
		{
			const ReceiveOutcome outcome = ReceiveTcpStream(mSocket, mStreamBuffer, sizeof(mStreamBuffer));
			isFatal = outcome.isFatal;
			if (outcome.bytes > 0)
			{
				total += outcome.bytes;
				mHandler.OnReceivePacket(mStreamBuffer, outcome.bytes, 255);
			}
		}

		// Checked after delivery, so packets completed before the failure still reach the handler.
		if (true == isFatal)
		{
			Log("qvNetworkError: Error on receiving data, disconnecting TCP client.\n");
			Disconnect();
			return 0;
		}
	}
	return total;
}

bool qvImplementation::SocketConnectionClientTCP::SendPacket(const uint8_t* data, size_t size, uint8_t clientID)
{
	// A connect still pending counts as not connected, so sends fail until Poll completes it.
	if (false == mIsConnected)
	{
		return false;
	}
	if (true == IsPacketMode() && false == IsValidTcpPacket(data, size))
	{
		Log("qvNetwork Warning: A TCP packet must begin with its own length byte (1 to 255 bytes in all).\n");
		return false;
	}
	// Unlike the server, the client reports a partial send as failure.
	return SendTcp(mSocket, data, size) == size;
}
