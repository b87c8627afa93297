#ifndef Quorvel_SocketConnectionImplementation_h
#define Quorvel_SocketConnectionImplementation_h

#include "quorvel/network/implementation/qvi_network_updatable.h"
#include "quorvel/network/unstable/qv_packet_handler_interface.h"
#include "quorvel/network/unstable/qv_socket_connection.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvImplementation
{

	// What every kind of socket connection does; the per-frame update polls it while it is connected and
	// counts the bytes received.
	class SocketConnectionImplementation : public NetworkUpdatable
	{
	public:
		// Null for an unknown type or when 255 connections already exist.
		static SocketConnectionImplementation* Create(Quorvel::Network::Unstable::ConnectionType type,
			Quorvel::Network::Unstable::PacketHandlerInterface& handler);
		static void Destroy(SocketConnectionImplementation* connection);

		virtual ~SocketConnectionImplementation(void);

		virtual bool Connect(const std::string& host, const uint16_t& port) = 0;
		virtual void Disconnect(void) = 0;
		virtual void DisconnectClient(uint8_t clientID) = 0;
		virtual bool IsConnected(void) const = 0;
		virtual bool IsClientConnected(uint8_t clientID) const { return false; }
		// Returns the bytes received.
		virtual size_t Poll(void) = 0;
		virtual bool SendPacket(const uint8_t* data, size_t size, uint8_t clientID) = 0;

		uint64_t GetTotalBytesReceived(void) const { return mTotalBytesReceived; }
		uint32_t GetBytesReceivedLastUpdate(void) const { return mBytesReceivedLastUpdate; }

	protected:
		explicit SocketConnectionImplementation(Quorvel::Network::Unstable::PacketHandlerInterface& handler);

		virtual void OnUpdate(float deltaTime) override;

		Quorvel::Network::Unstable::PacketHandlerInterface& mHandler; // not owned; outlives the connection.

	private:
		uint64_t mTotalBytesReceived;
		uint32_t mBytesReceivedLastUpdate;
	};

} //namespace qvImplementation

#endif /* Quorvel_SocketConnectionImplementation_h */
