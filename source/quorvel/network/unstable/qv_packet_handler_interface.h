#ifndef Quorvel_PacketHandlerInterface_h
#define Quorvel_PacketHandlerInterface_h

#include <cstddef>
#include <cstdint>

namespace Quorvel
{
	namespace Network
	{
		namespace Unstable
		{

			// Receives every event of a socket connection, on the main thread during the network update. Client
			// IDs name a server's clients; 255 stands for the server in what a client receives.
			class PacketHandlerInterface
			{
			public:
				virtual ~PacketHandlerInterface(void) {}

				virtual void OnConnect(void) {}
				virtual void OnDisconnect(void) {}
				virtual void OnConnectClient(uint8_t clientID) {}
				virtual void OnDisconnectClient(uint8_t clientID) {}
				// The data is only valid during the call.
				virtual void OnReceivePacket(const uint8_t* data, size_t size, uint8_t fromClientID) = 0;
			};

		} //namespace Unstable
	} //namespace Network
} //namespace Quorvel

#endif /* Quorvel_PacketHandlerInterface_h */
