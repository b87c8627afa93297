#ifndef Quorvel_TcpSocketConnections_h
#define Quorvel_TcpSocketConnections_h

#include "quorvel/network/unstable/implementation/qvi_socket_connection_implementation.h"
#include "quorvel/network/unstable/implementation/qvi_socket_implementation.h"

#include <poll.h>

#include <list>
#include <utility>
#include <vector>

namespace qvImplementation
{

	// Complete packets wait here until the end of the poll that received them.
	typedef std::list<std::pair<uint8_t, std::vector<uint8_t>>> TcpPacketList;

	// Listens on every local address; clients get the lowest free slot index as their ID.
	class SocketConnectionServerTCP : public SocketConnectionImplementation
	{
	public:
		SocketConnectionServerTCP(Quorvel::Network::Unstable::ConnectionType type, Quorvel::Network::Unstable::PacketHandlerInterface& handler);
		virtual ~SocketConnectionServerTCP(void);

		virtual bool Connect(const std::string& host, const uint16_t& port) override;
		virtual void Disconnect(void) override;
		virtual void DisconnectClient(uint8_t clientID) override;
		virtual bool IsConnected(void) const override { return 0 != mListenSocket; }
		virtual bool IsClientConnected(uint8_t clientID) const override;
		virtual size_t Poll(void) override;
		virtual bool SendPacket(const uint8_t* data, size_t size, uint8_t clientID) override;

	private:
		struct ClientSlot
		{
			int socket = 0;
			sockaddr_in address = {};
			SocketImplementation::TcpPacketState packetState;
		};

		bool IsPacketMode(void) const { return Quorvel::Network::Unstable::ServerTCP == mType; }
		void AcceptClient(void);
		void DeliverPackets(void);

		int mListenSocket;
		sockaddr_in mAddress;
		std::vector<ClientSlot> mClients;
		std::vector<pollfd> mPollSet; // rebuilt each pass, kept to avoid per-frame allocation.
		std::vector<size_t> mPollSlots; // the client slot of each poll entry after the listener.
		TcpPacketList mPackets;
		Quorvel::Network::Unstable::ConnectionType mType;
		uint8_t mStreamBuffer[4096];
	};

	// Connects without blocking: Connect may leave the connection pending, and Poll completes it.
	class SocketConnectionClientTCP : public SocketConnectionImplementation
	{
	public:
		SocketConnectionClientTCP(Quorvel::Network::Unstable::ConnectionType type, Quorvel::Network::Unstable::PacketHandlerInterface& handler);
		virtual ~SocketConnectionClientTCP(void);

		virtual bool Connect(const std::string& host, const uint16_t& port) override;
		virtual void Disconnect(void) override;
		virtual void DisconnectClient(uint8_t clientID) override;
		virtual bool IsConnected(void) const override { return 0 != mSocket; }
		virtual size_t Poll(void) override;
		virtual bool SendPacket(const uint8_t* data, size_t size, uint8_t clientID) override;

		// The TCP connection itself is up (IsConnected is true already while it is pending).
		bool IsEstablished(void) const { return mIsConnected; }

	private:
		bool IsPacketMode(void) const { return Quorvel::Network::Unstable::ClientTCP == mType; }

		int mSocket;
		sockaddr_in mServerAddress;
		SocketImplementation::TcpPacketState mPacketState;
		TcpPacketList mPackets;
		Quorvel::Network::Unstable::ConnectionType mType;
		bool mIsConnected;
		uint8_t mStreamBuffer[4096];
	};

} //namespace qvImplementation

#endif /* Quorvel_TcpSocketConnections_h */
