#ifndef Quorvel_UdpSocketConnections_h
#define Quorvel_UdpSocketConnections_h

#include "quorvel/network/unstable/implementation/qvi_socket_connection_implementation.h"
#include "quorvel/network/unstable/implementation/qvi_socket_implementation.h"

#include <vector>

namespace qvImplementation
{

	// Datagrams are delivered as they arrive, cut to this size.
	const size_t kUdpDatagramSize = 512;
	// A client silent for this many updates (frames) is forgotten.
	const uint16_t kUdpIdleUpdatesBeforePurge = 6000;

	// Knows its clients only by the address and port their datagrams come from.
	class SocketConnectionServerUDP : public SocketConnectionImplementation
	{
	public:
		explicit SocketConnectionServerUDP(Quorvel::Network::Unstable::PacketHandlerInterface& handler);
		virtual ~SocketConnectionServerUDP(void);

		virtual bool Connect(const std::string& host, const uint16_t& port) override;
		virtual void Disconnect(void) override;
		virtual void DisconnectClient(uint8_t clientID) override;
		virtual bool IsConnected(void) const override { return 0 != mSocket; }
		virtual bool IsClientConnected(uint8_t clientID) const override;
		virtual size_t Poll(void) override;
		virtual bool SendPacket(const uint8_t* data, size_t size, uint8_t clientID) override;

	private:
		struct ClientRecord
		{
			sockaddr_in address = {};
			uint16_t idleUpdates = 0;
			uint8_t isConnected = 0;
		};

		int mSocket;
		sockaddr_in mAddress;
		std::vector<ClientRecord> mClients;
		uint8_t mBuffer[kUdpDatagramSize];
	};

	// No handshake: ready as soon as the socket exists. Only datagrams from the server's address and port
	// are taken; anyone else could otherwise inject packets.
	class SocketConnectionClientUDP : public SocketConnectionImplementation
	{
	public:
		explicit SocketConnectionClientUDP(Quorvel::Network::Unstable::PacketHandlerInterface& handler);
		virtual ~SocketConnectionClientUDP(void);

		virtual bool Connect(const std::string& host, const uint16_t& port) override;
		virtual void Disconnect(void) override;
		virtual void DisconnectClient(uint8_t clientID) override;
		virtual bool IsConnected(void) const override { return 0 != mSocket; }
		virtual size_t Poll(void) override;
		virtual bool SendPacket(const uint8_t* data, size_t size, uint8_t clientID) override;

	private:
		int mSocket;
		sockaddr_in mServerAddress;
		uint8_t mBuffer[kUdpDatagramSize];
	};

} //namespace qvImplementation

#endif /* Quorvel_UdpSocketConnections_h */
