/*
 * Thin helpers over POSIX sockets, shared by the TCP and UDP connections. They create IPv4 sockets
 * that never hold descriptor 0, check readiness without waiting, and parse and look up addresses.
 * The raw send and receive results pass through JudgeReceive into one outcome shape. In TCP packet
 * mode each packet starts with a length byte that counts itself, and ReceiveTcpPacket fills a
 * TcpPacketState across calls until that many bytes have arrived. TCP sends loop until every byte
 * goes out or a one-second stall limit passes.
 */
#include "quorvel/network/unstable/implementation/qvi_socket_implementation.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

namespace
{
	// How long a send waits for a peer that does not read before giving up on the rest.
	const int kSendStallMilliseconds = 1000;

	// Descriptor 0 is reserved for "no socket": should the system hand it out (standard input closed), move it.
	int AvoidDescriptorZero(int socket)
	{
		if (0 != socket)
		{
			return socket;
		}
		// Duplicates to the lowest free descriptor of 1 or above, then closes 0; if duplication
		// fails the result is -1 and descriptor 0 is still closed.
		const int moved = fcntl(socket, F_DUPFD_CLOEXEC, 1);
		close(socket);
		return moved;
	}

	// EAGAIN and EWOULDBLOCK may or may not be the same value on a given platform, so both are
	// checked.
	bool IsWouldBlock(int error)
	{
		return EAGAIN == error || EWOULDBLOCK == error;
	}
}

int qvImplementation::SocketImplementation::CreateTcpSocket(void)
{
	const int created = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
	return (created < 0) ? -1 : AvoidDescriptorZero(created);
}

int qvImplementation::SocketImplementation::CreateUdpSocket(void)
{
	const int created = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
	return (created < 0) ? -1 : AvoidDescriptorZero(created);
}

bool qvImplementation::SocketImplementation::SetNonBlocking(int socket)
{
	const int flags = fcntl(socket, F_GETFL, 0);
	return flags >= 0 && 0 == fcntl(socket, F_SETFL, flags | O_NONBLOCK);
}

bool qvImplementation::SocketImplementation::SetReuseAddress(int socket)
{
	const int enable = 1;
	return 0 == setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &enable, sizeof(enable));
}

void qvImplementation::SocketImplementation::CloseSocket(int& socket)
{
	// Descriptor 0 is never closed, since it stands for no socket, and the reference is always
	// reset to 0. A later close on the same variable therefore does nothing.
	if (socket > 0)
	{
		close(socket);
	}
	socket = 0;
}

int qvImplementation::SocketImplementation::PollReadable(int socket)
{
	pollfd descriptor = { socket, POLLIN, 0 };
	// Zero timeout: poll returns at once.
	const int result = poll(&descriptor, 1, 0);
	if (result < 0)
	{
		// An interruption or a would-block report counts as not ready rather than as an error.
		if (EINTR == errno || IsWouldBlock(errno))
		{
			return 0;
		}
		Quorvel::Core::Debug::Log("qvNetwork Warning: Select error: %d (\"%s\")\n", errno, strerror(errno));
		return -1;
	}
	// Any returned event, POLLHUP or POLLERR included, counts as ready, so the caller goes on to a
	// recv that reports the close or error.
	return (result > 0 && 0 != descriptor.revents) ? 1 : 0;
}

bool qvImplementation::SocketImplementation::ParseAddress(const std::string& host, uint16_t port, sockaddr_in& address)
{
	memset(&address, 0, sizeof(address));
	address.sin_family = AF_INET;
	address.sin_port = htons(port);
	// Every IPv4 form of the classic parser ("127.1", "0x7f.0.0.1" too), but text that is no address is
	// refused rather than taken as 255.255.255.255.
	return 0 != inet_aton(host.c_str(), &address.sin_addr);
}

bool qvImplementation::SocketImplementation::IsSameAddress(const sockaddr_in& a, const sockaddr_in& b)
{
	// Both fields are compared as stored in network byte order, so no conversion is needed.
	return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

std::string qvImplementation::SocketImplementation::LookupAddress(const std::string& hostName)
{
	// Resolves only IPv4 and returns the first address in dotted form. An empty string means
	// nothing usable was found.
	const hostent* const found = gethostbyname(hostName.c_str());
	if (nullptr == found || AF_INET != found->h_addrtype || nullptr == found->h_addr_list || nullptr == found->h_addr_list[0])
	{
		return std::string();
	}

	in_addr address;
	memcpy(&address, found->h_addr_list[0], sizeof(address));
	// inet_ntoa returns a static buffer, which the string copies at once.
	return std::string(inet_ntoa(address));
}

qvImplementation::SocketImplementation::ReceiveOutcome qvImplementation::SocketImplementation::JudgeReceive(
	ssize_t result, const char* const label, bool isZeroData)
{
	ReceiveOutcome outcome;
	// Would-block and interrupted calls yield an outcome that has no data and is not fatal, so the
	// caller just tries again later.
	if (result < 0)
	{
		const int error = errno;
		if (false == IsWouldBlock(error) && EINTR != error)
		{
			Quorvel::Core::Debug::Log("qvNetwork Error Receiving %s Packet: %d (\"%s\")\n", label, error, strerror(error));
			outcome.isFatal = true;
		}
		return outcome;
	}

	// On a stream, recv returning 0 means the peer closed in an orderly way.
	if (0 == result && false == isZeroData)
	{
		Quorvel::Core::Debug::Log("qvNetwork Error Receiving %s Packet: 0 bytes of data to indicate close.\n", label);
		outcome.isFatal = true;
		return outcome;
	}

	outcome.bytes = static_cast<size_t>(result);
	outcome.hasData = true;
	return outcome;
}

size_t qvImplementation::SocketImplementation::SendTcp(int socket, const uint8_t* data, size_t size)
{
	if (0 == socket)
	{
		qv_error("qvError: Send TCP Packet, the socket is not connected.");
		return 0;
	}

	size_t sent = 0;
	bool hasReportedStall = false;
	// The deadline is set once per call, so every stall within one send shares the same second.
	const std::chrono::steady_clock::time_point giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSendStallMilliseconds);
	while (sent < size)
	{
		// No SIGPIPE: a peer that went away must not end the program.
		const ssize_t result = send(socket, data + sent, size - sent, MSG_NOSIGNAL);
		if (result >= 0)
		{
			// send may write fewer bytes than asked; the loop resumes from the first unsent byte.
			sent += static_cast<size_t>(result);
			continue;
		}

		const int error = errno;
		if (EINTR == error)
		{
			continue;
		}
		if (true == IsWouldBlock(error))
		{
			if (false == hasReportedStall)
			{
				qv_error("qvNetworkError: This will not work with packet mode tcp streams.");
				hasReportedStall = true;
			}
			// Wait for room instead of spinning, and not for ever on a peer that never reads.
			const long remaining = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now()).count();
			pollfd descriptor = { socket, POLLOUT, 0 };
			// Example: 300 ms after the start, remaining is 700 and poll waits up to 700 ms for
			// room. A timeout or a poll failure leaves the loop with sent short of size.
			if (remaining <= 0 || poll(&descriptor, 1, static_cast<int>(remaining)) <= 0)
			{
				break;
			}
			continue;
		}

		Quorvel::Core::Debug::Log("qvNetwork Error: Sending TCP Packet: %d sent: %lu\n", error, static_cast<unsigned long>(sent));
		return sent;
	}

	// Reached after a stall timeout as well as after full success.
	qv_error_if(sent != size, "qvError: Something may have corrupted TCP stream!");
	return sent;
}

qvImplementation::SocketImplementation::ReceiveOutcome qvImplementation::SocketImplementation::ReceiveTcpStream(
	int socket, uint8_t* buffer, size_t capacity)
{
	return JudgeReceive(recv(socket, buffer, capacity, 0), "TCP-Stream", false);
}

size_t qvImplementation::SocketImplementation::ReceiveTcpPacket(int socket, TcpPacketState& state, bool& isFatal)
{
	isFatal = false;
	if (true == state.IsComplete())
	{
		qv_error("qvInternalError: Receiving TCP partial packet, already complete packet.");
		return 0;
	}

	size_t received = 0;
	// A zero first byte means no packet is in progress, so the length byte is read first, on its
	// own.
	if (0 == state.buffer[0])
	{
		uint8_t lengthByte = 0;
		const ReceiveOutcome outcome = JudgeReceive(recv(socket, &lengthByte, 1, 0), "TCP", false);
		if (true == outcome.isFatal || false == outcome.hasData)
		{
			isFatal = outcome.isFatal;
			return 0;
		}
		if (0 == lengthByte)
		{
			// Not a packet this side can frame: the rest of the stream cannot be trusted.
			Quorvel::Core::Debug::Log("qvNetwork Error Receiving TCP Packet: a length byte of 0 breaks the framing.\n");
			isFatal = true;
			return 1;
		}
		state.buffer[0] = lengthByte;
		// The length counts its own byte. Example: length 5 leaves missing 4 and received 1, and
		// later reads fill buffer[1] to buffer[4].
		state.missing = static_cast<uint8_t>(lengthByte - 1);
		state.received = 1;
		received = 1;
	}

	// At most 25 reads per call. A packet still short when the socket runs dry stays in state, and
	// the next call resumes it.
	for (int attempt = 0; attempt < 25 && state.missing > 0; ++attempt)
	{
		// Never asks for more than missing, so bytes of the following packet stay in the socket.
		const ReceiveOutcome outcome = JudgeReceive(recv(socket, state.buffer + state.received, state.missing, 0), "TCP", false);
		if (true == outcome.isFatal)
		{
			isFatal = true;
			break;
		}
		if (false == outcome.hasData)
		{
			break;
		}
		qv_error_if(outcome.bytes > state.missing, "qvInternalError: Received too many bytes for the partial packet, more byte than expected!");
		state.missing = static_cast<uint8_t>(state.missing - outcome.bytes);
		state.received = static_cast<uint8_t>(state.received + outcome.bytes);
		received += outcome.bytes;
	}
	return received;
}

bool qvImplementation::SocketImplementation::IsValidTcpPacket(const uint8_t* data, size_t size)
{
	// Example: {3, 'a', 'b'} with size 3 passes, and {4, 'a', 'b'} with size 3 fails. A size of
	// 256 or more cannot be described by one byte.
	return nullptr != data && size >= 1 && size <= 255 && data[0] == size;
}

size_t qvImplementation::SocketImplementation::SendUdp(int socket, const uint8_t* data, size_t size, const sockaddr_in& to)
{
	if (0 == socket)
	{
		qv_error("qvError: Send UDP Packet, the socket is not connected.");
		return 0;
	}

	// Sends one datagram and returns the count sendto reports, or 0 after an error.
	const ssize_t result = sendto(socket, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
	if (result < 0)
	{
		Quorvel::Core::Debug::Log("qvNetwork Warning: UDP send error: %d (\"%s\")\n", errno, strerror(errno));
		return 0;
	}
	return static_cast<size_t>(result);
}

qvImplementation::SocketImplementation::ReceiveOutcome qvImplementation::SocketImplementation::ReceiveUdp(
	int socket, uint8_t* buffer, size_t capacity, sockaddr_in* fromAddress, socklen_t* fromLength)
{
	ReceiveOutcome outcome;
	// All three pointers are checked before returning, so each null one gets its own message.
	if (nullptr == buffer || nullptr == fromAddress || nullptr == fromLength)
	{
		qv_error_if(nullptr == buffer, "qvError: Invalid value for parameter packetData, expected non nullptr.");
		qv_error_if(nullptr == fromAddress, "qvError: Invalid value for parameter fromAddress, expected non nullptr.");
		qv_error_if(nullptr == fromLength, "qvError: Invalid value for parameter fromLength, expected non nullptr.");
		return outcome;
	}
	if (0 == socket)
	{
		qv_error("qvError: Receive UDP Packet, the socket is not connected.");
		return outcome;
	}

	// An empty datagram is data, not a close: UDP has no connection to close.
	return JudgeReceive(recvfrom(socket, buffer, capacity, 0, reinterpret_cast<sockaddr*>(fromAddress), fromLength), "UDP", true);
}
