#ifndef Quorvel_SocketConnection_h
#define Quorvel_SocketConnection_h

#include "quorvel/network/unstable/qv_packet_handler_interface.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvImplementation
{
	class SocketConnectionImplementation;
}

namespace Quorvel
{
	namespace Network
	{
		namespace Unstable
		{

			// Packet modes frame each packet as a length byte L (1..255, counting itself) and L - 1 bytes; the
			// sender puts the length byte first. Stream modes deliver whatever arrived.
			enum ConnectionType : int32_t
			{
				ServerTCPStream = 0,
				ClientTCPStream = 1,
				ServerTCP = 2,
				ClientTCP = 3,
				ServerUDP = 4,
				ClientUDP = 5,
			};

			// A client or server connection over IPv4 sockets, polled by the network update every frame; all
			// events go to the handler, which must outlive the connection.
			class SocketConnection
			{
			public:
				SocketConnection(const ConnectionType& type, PacketHandlerInterface& handler);
				~SocketConnection(void);

				SocketConnection(const SocketConnection&) = delete;
				SocketConnection& operator=(const SocketConnection&) = delete;

				// Servers ignore the host and listen on every local address; clients take a dotted IPv4 address.
				bool Connect(const std::string& host, const uint16_t& port);
				void Disconnect(void);
				void DisconnectClient(uint8_t clientID);
				bool IsConnected(void) const;
				bool IsClientConnected(uint8_t clientID) const;

				// To every client from a server, to the server from a client.
				bool SendPacket(const uint8_t* data, const size_t& size);
				bool SendPacket(const uint8_t* data, const size_t& size, uint8_t clientID);

				uint64_t GetTotalBytesReceived(void) const;
				uint32_t GetBytesReceivedLastUpdate(void) const;

				// The first IPv4 address of the name in dotted form; empty when the lookup fails. Blocks.
				static std::string LookupAddress(const std::string& hostName);

			private:
				qvImplementation::SocketConnectionImplementation* mImplementation; // owned; null if creation failed.
			};

		} //namespace Unstable
	} //namespace Network
} //namespace Quorvel

#endif /* Quorvel_SocketConnection_h */
