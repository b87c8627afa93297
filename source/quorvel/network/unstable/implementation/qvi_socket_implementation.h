#ifndef Quorvel_SocketImplementation_h
#define Quorvel_SocketImplementation_h

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvImplementation
{
	namespace SocketImplementation
	{

		// Descriptor 0 means "no socket" throughout the connections.
		int CreateTcpSocket(void);
		int CreateUdpSocket(void);
		bool SetNonBlocking(int socket);
		// Address reuse only: port sharing would let another program bind the same port and take our traffic.
		bool SetReuseAddress(int socket);
		void CloseSocket(int& socket);

		// 1 ready (data, or a hang-up to be read as one), 0 not ready, -1 error. Never waits.
		int PollReadable(int socket);

		bool ParseAddress(const std::string& host, uint16_t port, sockaddr_in& address);
		bool IsSameAddress(const sockaddr_in& a, const sockaddr_in& b);
		std::string LookupAddress(const std::string& hostName);

		struct ReceiveOutcome
		{
			size_t bytes = 0;
			bool hasData = false; // an empty datagram has data of size 0
			bool isFatal = false;
		};

		// Judges a recv/recvfrom result; a 0 result is a close unless zero-size data is possible (datagrams).
		ReceiveOutcome JudgeReceive(ssize_t result, const char* const label, bool isZeroData);

		// Sends every byte; returns how many went out.
		size_t SendTcp(int socket, const uint8_t* data, size_t size);
		ReceiveOutcome ReceiveTcpStream(int socket, uint8_t* buffer, size_t capacity);

		// One length-prefixed packet being received.
		struct TcpPacketState
		{
			uint8_t buffer[256];
			uint8_t missing;
			uint8_t received;

			TcpPacketState(void) { Reset(); }
			void Reset(void)
			{
				buffer[0] = 0;
				missing = 0;
				received = 0;
			}
			bool IsComplete(void) const { return 0 != buffer[0] && 0 == missing; }
			size_t GetLength(void) const { return buffer[0]; }
		};
		// Returns the bytes received in this call; a packet that is not complete stays in progress.
		size_t ReceiveTcpPacket(int socket, TcpPacketState& state, bool& isFatal);
		// A packet must begin with its own length: anything else would break the framing for the peer.
		bool IsValidTcpPacket(const uint8_t* data, size_t size);

		size_t SendUdp(int socket, const uint8_t* data, size_t size, const sockaddr_in& to);
		ReceiveOutcome ReceiveUdp(int socket, uint8_t* buffer, size_t capacity, sockaddr_in* fromAddress, socklen_t* fromLength);

	} //namespace SocketImplementation
} //namespace qvImplementation

#endif /* Quorvel_SocketImplementation_h */
