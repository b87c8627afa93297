/*
 * Drives SocketConnection in its server and client modes over loopback, with RawSocket as the
 * plain socket on the other side and RecordingHandler logging each callback as an Event. Tests run
 * network passes with Update or the fixture's PumpUntil, then compare recorded events, byte
 * counters and the error messages held in mErrors. In the framed TCP modes each packet starts with
 * a byte giving its own length, so {3, 7, 9} is one whole packet; the stream mode and UDP carry
 * raw bytes. Ports come from UnusedPort, which lets the system pick a free one.
 */
#include "network_test_fixture.h"

#include "quorvel/network/qv_network.h"
#include "quorvel/network/unstable/qv_socket_connection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using Quorvel::Network::Unstable::ConnectionType;
using Quorvel::Network::Unstable::PacketHandlerInterface;
using Quorvel::Network::Unstable::SocketConnection;

namespace
{
	typedef std::vector<uint8_t> Bytes;

	// One handler callback: its kind, the client ID (-1 for connect and disconnect, which carry
	// none) and a packet's bytes.
	struct Event
	{
		std::string kind;
		int client;
		Bytes data;

		// Field-wise equality lets EXPECT_EQ compare single events and whole event lists.
		bool operator==(const Event& other) const { return kind == other.kind && client == other.client && data == other.data; }
	};

	// Prints, for example, kind packet, client 0, data {3, 7, 9} as packet(0 3 7 9), so gtest
	// failure output is readable.
	std::ostream& operator<<(std::ostream& stream, const Event& event)
	{
		stream << event.kind << "(" << event.client;
		for (uint8_t byte : event.data)
		{
			stream << " " << static_cast<int>(byte);
		}
		return stream << ")";
	}

	// Appends every callback in call order to events, so tests check both what arrived and in
	// which order.
	class RecordingHandler : public PacketHandlerInterface
	{
	public:
		virtual void OnConnect(void) override { events.push_back({ "connect", -1, {} }); }
		virtual void OnDisconnect(void) override { events.push_back({ "disconnect", -1, {} }); }
		// The uint8_t ID is stored in an int field, so real IDs 0 to 255 never collide with the -1
		// used for connection-wide events.
		virtual void OnConnectClient(uint8_t clientID) override { events.push_back({ "connectClient", clientID, {} }); }
		virtual void OnDisconnectClient(uint8_t clientID) override { events.push_back({ "disconnectClient", clientID, {} }); }
		virtual void OnReceivePacket(const uint8_t* data, size_t size, uint8_t fromClientID) override
		{
			events.push_back({ "packet", fromClientID, Bytes(data, data + size) });
		}

		// Scans every event; used mostly as a PumpUntil condition.
		size_t Count(const std::string& kind) const
		{
			size_t count = 0;
			for (const Event& event : events)
			{
				count += (kind == event.kind) ? 1 : 0;
			}
			return count;
		}

		// Payloads only, in arrival order, with their client IDs dropped.
		std::vector<Bytes> Packets(void) const
		{
			std::vector<Bytes> packets;
			for (const Event& event : events)
			{
				if ("packet" == event.kind)
				{
					packets.push_back(event.data);
				}
			}
			return packets;
		}

		std::vector<Event> events;
	};

	// A port nothing uses now, for a server of the given kind to bind.
	uint16_t UnusedPort(int kind)
	{
		const int probe = socket(AF_INET, kind, 0);
		sockaddr_in address = {};
		address.sin_family = AF_INET;
		socklen_t length = sizeof(address);
		// All-zero address and port 0 ask the system for any free port; getsockname then reads the
		// chosen port before the probe is closed and the port released.
		bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
		getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
		close(probe);
		return ntohs(address.sin_port);
	}

	sockaddr_in Loopback(uint16_t port)
	{
		sockaddr_in address = {};
		address.sin_family = AF_INET;
		address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		address.sin_port = htons(port);
		return address;
	}

	// A plain socket playing the other side, closed with the test.
	class RawSocket
	{
	public:
		// mSocket is -1 if socket() fails; Close ignores negative values, so destroying after
		// Close or after a failed creation does nothing.
		explicit RawSocket(int kind) :
			mSocket(socket(AF_INET, kind, 0)) {}
		~RawSocket(void) { Close(); }

		void Close(void)
		{
			if (mSocket >= 0)
			{
				close(mSocket);
				mSocket = -1;
			}
		}

		bool Bind(uint16_t port)
		{
			const sockaddr_in address = Loopback(port);
			return 0 == bind(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
		}

		bool ConnectTo(uint16_t port)
		{
			const sockaddr_in address = Loopback(port);
			return 0 == connect(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
		}

		// MSG_NOSIGNAL stops a send to a closed peer from raising SIGPIPE. The assertion fails the
		// test unless one call took every byte; since the method returns void, a failure returns
		// from this method only.
		void Send(const Bytes& bytes) { ASSERT_EQ(static_cast<ssize_t>(bytes.size()), send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL)); }

		void SendTo(const Bytes& bytes, const sockaddr_in& to)
		{
			ASSERT_EQ(static_cast<ssize_t>(bytes.size()), sendto(mSocket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to)));
		}

		// Waits (bounded) for one datagram and tells where it came from.
		Bytes ReceiveFrom(sockaddr_in& from)
		{
			// The two-second receive timeout makes recvfrom return -1 rather than block, and then
			// an empty Bytes is returned; a datagram over 2048 bytes is cut to the buffer.
			timeval limit = { 2, 0 };
			setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
			uint8_t buffer[2048];
			socklen_t length = sizeof(from);
			const ssize_t received = recvfrom(mSocket, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
			return (received < 0) ? Bytes() : Bytes(buffer, buffer + received);
		}

		int Get(void) const { return mSocket; }

	private:
		int mSocket;
	};

	class SocketConnectionTest : public TestSupport::NetworkTest
	{
	protected:
		// Each frame is one network pass with a delta of one sixtieth of a second; one frame by
		// default.
		void Update(int frames = 1)
		{
			for (int frame = 0; frame < frames; ++frame)
			{
				Quorvel::Network::UpdateNetwork(1.0f / 60.0f);
			}
		}
	};
}

//--------------------------------------------------------------------------------------------------------------------//
// TCP
//--------------------------------------------------------------------------------------------------------------------//

TEST_F(SocketConnectionTest, TcpPacketsSplitOverSeveralUpdatesArriveWholeAndOnce)
{
	RecordingHandler handler;
	SocketConnection server(ConnectionType::ServerTCP, handler);
	const uint16_t port = UnusedPort(SOCK_STREAM);
	ASSERT_TRUE(server.Connect("", port));

	RawSocket client(SOCK_STREAM);
	ASSERT_TRUE(client.ConnectTo(port));
	ASSERT_TRUE(PumpUntil([&]() { return server.IsClientConnected(0); }));

	// The first packet is 3, 7, 9; the second 2, 5. Cut inside the first, and between its end and the second.
	client.Send({ 3, 7 });
	// Waits until both bytes are counted, then runs three more passes to show that a packet still
	// missing a byte is held back.
	ASSERT_TRUE(PumpUntil([&]() { return 2 == server.GetTotalBytesReceived(); }));
	Update(3);
	EXPECT_TRUE(handler.Packets().empty());

	// 9 completes the first packet and 2 starts the second, which is still one byte short, so
	// exactly one packet may be delivered.
	client.Send({ 9, 2 });
	ASSERT_TRUE(PumpUntil([&]() { return 1 == handler.Packets().size(); }));
	EXPECT_EQ((Event{ "packet", 0, { 3, 7, 9 } }), handler.events.back());

	client.Send({ 5 });
	ASSERT_TRUE(PumpUntil([&]() { return 2 == handler.Packets().size(); }));
	// Extra passes show the second packet is not delivered twice; the total stays at the 5 bytes
	// sent.
	Update(3);
	EXPECT_EQ((std::vector<Bytes>{ { 3, 7, 9 }, { 2, 5 } }), handler.Packets());
	EXPECT_EQ(5u, server.GetTotalBytesReceived());
}

TEST_F(SocketConnectionTest, TcpClientAndServerExchangePacketsAndFreedIdsAreReused)
{
	RecordingHandler serverEvents;
	SocketConnection server(ConnectionType::ServerTCP, serverEvents);
	const uint16_t port = UnusedPort(SOCK_STREAM);
	ASSERT_TRUE(server.Connect("", port));

	RecordingHandler clientEvents;
	SocketConnection client(ConnectionType::ClientTCP, clientEvents);
	ASSERT_TRUE(client.Connect("127.0.0.1", port));
	ASSERT_TRUE(PumpUntil([&]() { return 1 == clientEvents.Count("connect") && server.IsClientConnected(0); }));

	const Bytes up = { 3, 7, 9 };
	EXPECT_TRUE(client.SendPacket(up.data(), up.size()));
	ASSERT_TRUE(PumpUntil([&]() { return 1 == serverEvents.Packets().size(); }));
	EXPECT_EQ((Event{ "packet", 0, up }), serverEvents.events.back());

	const Bytes down = { 4, 1, 2, 3 };
	EXPECT_TRUE(server.SendPacket(down.data(), down.size()));
	ASSERT_TRUE(PumpUntil([&]() { return 1 == clientEvents.Packets().size(); }));
	// The client reports packets from its server with client ID 255.
	EXPECT_EQ((Event{ "packet", 255, down }), clientEvents.events.back());

	// A packet that does not start with its own length would desynchronise the peer: refused.
	const Bytes unframed = { 9, 1 };
	EXPECT_FALSE(client.SendPacket(unframed.data(), unframed.size()));

	client.Disconnect();
	// The client's disconnect event is expected at once, before any pass.
	EXPECT_EQ(1u, clientEvents.Count("disconnect"));
	ASSERT_TRUE(PumpUntil([&]() { return false == server.IsClientConnected(0); }));
	EXPECT_EQ((Event{ "disconnectClient", 0, {} }), serverEvents.events.back());

	// ID 0 was freed when the first client left, so the new peer takes 0 again and ID 1 stays
	// unused.
	RawSocket next(SOCK_STREAM);
	ASSERT_TRUE(next.ConnectTo(port));
	ASSERT_TRUE(PumpUntil([&]() { return server.IsClientConnected(0); }));
	EXPECT_FALSE(server.IsClientConnected(1));
	EXPECT_TRUE(mErrors.Messages().empty());
}

TEST_F(SocketConnectionTest, TcpStreamModeDeliversEverythingInChunksOfAtMost4096Bytes)
{
	RecordingHandler handler;
	SocketConnection server(ConnectionType::ServerTCPStream, handler);
	const uint16_t port = UnusedPort(SOCK_STREAM);
	ASSERT_TRUE(server.Connect("", port));
	RawSocket client(SOCK_STREAM);
	ASSERT_TRUE(client.ConnectTo(port));

	// Byte i holds i * 7 cut to eight bits (index 40 gives 280, stored as 24), so lost or
	// reordered chunks would not rejoin into the same sequence.
	Bytes sent(10000);
	for (size_t index = 0; index < sent.size(); ++index)
	{
		sent[index] = static_cast<uint8_t>(index * 7);
	}
	client.Send(sent);
	ASSERT_TRUE(PumpUntil([&]() { return sent.size() == server.GetTotalBytesReceived(); }));

	Bytes joined;
	for (const Bytes& chunk : handler.Packets())
	{
		EXPECT_LE(chunk.size(), 4096u);
		joined.insert(joined.end(), chunk.begin(), chunk.end());
	}
	EXPECT_EQ(sent, joined);
}

TEST_F(SocketConnectionTest, ABadTcpPeerIsDroppedWithoutHurtingTheServer)
{
	struct Case
	{
		const char* name;
		Bytes bytes;
		bool closeAfter;
	};
	// Each peer must be dropped without a packet: a zero length byte, a packet declaring 10 bytes
	// but closed after 3, and a peer closing without sending.
	const Case cases[] = {
		{ "length byte 0", { 0, 1, 2 }, false },
		{ "closes inside a packet", { 10, 1, 2 }, true },
		{ "closes at once", {}, true },
	};

	RecordingHandler handler;
	SocketConnection server(ConnectionType::ServerTCP, handler);
	const uint16_t port = UnusedPort(SOCK_STREAM);
	ASSERT_TRUE(server.Connect("", port));

	for (const Case& item : cases)
	{
		SCOPED_TRACE(item.name);
		// Cleared per case so Count sees only this peer's connect and disconnect.
		handler.events.clear();
		RawSocket peer(SOCK_STREAM);
		ASSERT_TRUE(peer.ConnectTo(port));
		ASSERT_TRUE(PumpUntil([&]() { return 1 == handler.Count("connectClient"); }));
		if (false == item.bytes.empty())
		{
			peer.Send(item.bytes);
		}
		if (true == item.closeAfter)
		{
			peer.Close();
		}
		ASSERT_TRUE(PumpUntil([&]() { return 1 == handler.Count("disconnectClient"); }));
		EXPECT_TRUE(handler.Packets().empty());
		EXPECT_TRUE(server.IsConnected());
	}

	// Sending to a peer that has gone must not end the process with SIGPIPE.
	handler.events.clear();
	RawSocket leaving(SOCK_STREAM);
	ASSERT_TRUE(leaving.ConnectTo(port));
	ASSERT_TRUE(PumpUntil([&]() { return 1 == handler.Count("connectClient"); }));
	// The last event is the connectClient just awaited, so its client field is this peer's ID.
	const uint8_t clientID = static_cast<uint8_t>(handler.events.back().client);
	leaving.Close();
	const Bytes packet = { 2, 42 };
	// Repeated sends because a send to a closed TCP peer can succeed before the peer's reset
	// arrives; later ones fail, which is where SIGPIPE would otherwise be raised.
	for (int attempt = 0; attempt < 5; ++attempt)
	{
		server.SendPacket(packet.data(), packet.size(), clientID);
	}
	ASSERT_TRUE(PumpUntil([&]() { return 1 == handler.Count("disconnectClient"); }));
	EXPECT_TRUE(server.IsConnected());
}

TEST_F(SocketConnectionTest, ATcpClientToAClosedPortEndsDisconnectedWithoutEverConnecting)
{
	RecordingHandler handler;
	SocketConnection client(ConnectionType::ClientTCP, handler);
	// Connect may return false at once, or return true and lose the connection in a later pass;
	// both paths are accepted, but no connect event may ever appear.
	if (true == client.Connect("127.0.0.1", UnusedPort(SOCK_STREAM)))
	{
		ASSERT_TRUE(PumpUntil([&]() { return false == client.IsConnected(); }));
	}
	EXPECT_FALSE(client.IsConnected());
	EXPECT_EQ(0u, handler.Count("connect"));

	const Bytes packet = { 2, 1 };
	EXPECT_FALSE(client.SendPacket(packet.data(), packet.size()));
	// Text that is not an address is refused, and the final check shows this adds nothing to
	// mErrors.
	EXPECT_FALSE(client.Connect("not an address", 80));
	EXPECT_TRUE(mErrors.Messages().empty());
}

TEST_F(SocketConnectionTest, ServersKeepTheirPortFromOtherProgramsSharingIt)
{
	// Port sharing would let a second socket of any program of this user bind the same port and take part of
	// the traffic. Address reuse alone does not.
	for (ConnectionType type : { ConnectionType::ServerTCP, ConnectionType::ServerUDP })
	{
		SCOPED_TRACE(static_cast<int>(type));
		const int kind = (ConnectionType::ServerTCP == type) ? SOCK_STREAM : SOCK_DGRAM;
		RecordingHandler handler;
		SocketConnection server(type, handler);
		const uint16_t port = UnusedPort(kind);
		ASSERT_TRUE(server.Connect("", port));

		RawSocket squatter(kind);
		const int enable = 1;
		// setsockopt results are ignored; the check is only that the later bind of the wildcard
		// address to the server's port fails.
		setsockopt(squatter.Get(), SOL_SOCKET, SO_REUSEPORT, &enable, sizeof(enable));
		setsockopt(squatter.Get(), SOL_SOCKET, SO_REUSEADDR, &enable, sizeof(enable));
		sockaddr_in any = Loopback(port);
		any.sin_addr.s_addr = htonl(INADDR_ANY);
		EXPECT_NE(0, bind(squatter.Get(), reinterpret_cast<const sockaddr*>(&any), sizeof(any)));
	}
}

TEST_F(SocketConnectionTest, MisuseIsReportedAndLeavesTheConnectionUsable)
{
	RecordingHandler handler;
	// A value no ConnectionType case handles; every call on it must fail, and the expected list
	// fixes the exact messages and their order.
	SocketConnection unknown(static_cast<ConnectionType>(6), handler);
	EXPECT_FALSE(unknown.Connect("", 1));
	EXPECT_FALSE(unknown.IsConnected());
	const Bytes packet = { 1 };
	EXPECT_FALSE(unknown.SendPacket(packet.data(), packet.size()));
	EXPECT_EQ((std::vector<std::string>{ "qvInternalError: Unhandled case for connectionType 6.", "qvError: Was unable to create a newConnection.",
				  "qvInternalError: Expected SocketConnection implementation to be valid." }),
		mErrors.Messages());

	mErrors.Clear();
	SocketConnection server(ConnectionType::ServerTCP, handler);
	const uint16_t port = UnusedPort(SOCK_STREAM);
	ASSERT_TRUE(server.Connect("", port));
	// A second Connect on an established server fails and is reported, but the server stays up.
	EXPECT_FALSE(server.Connect("", port));
	// ID 3 was never connected, so this call only reports the misuse.
	server.DisconnectClient(3);
	EXPECT_TRUE(server.SendPacket(packet.data(), packet.size())); // to nobody
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: SocketConnectionServerTCP already established.",
				  "qvExternalError: SocketConnectionServerTCP expected a valid clientid(3), use IsClientConnected()" }),
		mErrors.Messages());
	EXPECT_TRUE(server.IsConnected());

	// Disconnect is expected to raise one disconnect event at once, without a pass.
	server.Disconnect();
	EXPECT_FALSE(server.IsConnected());
	EXPECT_EQ(1u, handler.Count("disconnect"));
}

TEST_F(SocketConnectionTest, AtMost255ConnectionsExistAtOnceAndAFreedPlaceCanBeTakenAgain)
{
	RecordingHandler handler;
	std::vector<std::unique_ptr<SocketConnection>> connections;
	// 255 connections fill every place, and building them reports nothing.
	for (int index = 0; index < 255; ++index)
	{
		connections.emplace_back(new SocketConnection(ConnectionType::ClientUDP, handler));
	}
	EXPECT_TRUE(mErrors.Messages().empty());

	// The eight-bit count must not wrap: the one too many is refused, not built.
	SocketConnection tooMany(ConnectionType::ClientUDP, handler);
	EXPECT_FALSE(tooMany.Connect("127.0.0.1", 9));
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Already created maximum number of connections!",
				  "qvInternalError: Expected SocketConnection implementation to be valid." }),
		mErrors.Messages());

	mErrors.Clear();
	// Destroying one connection frees its place, so the next one is built and connects without
	// errors.
	connections.pop_back();
	SocketConnection another(ConnectionType::ClientUDP, handler);
	EXPECT_TRUE(another.Connect("127.0.0.1", 9));
	connections.clear();
	EXPECT_TRUE(mErrors.Messages().empty());
}

//--------------------------------------------------------------------------------------------------------------------//
// UDP
//--------------------------------------------------------------------------------------------------------------------//

TEST_F(SocketConnectionTest, UdpServerKnowsClientsBySenderAndDeliversAtMostTenDatagramsAFrame)
{
	RecordingHandler handler;
	SocketConnection server(ConnectionType::ServerUDP, handler);
	const uint16_t port = UnusedPort(SOCK_DGRAM);
	ASSERT_TRUE(server.Connect("", port));
	// Before any datagram arrives the server knows no client, so a send without a client ID fails.
	EXPECT_FALSE(server.SendPacket(Bytes{ 1 }.data(), 1));

	RawSocket first(SOCK_DGRAM);
	RawSocket second(SOCK_DGRAM);
	first.SendTo({ 1, 2 }, Loopback(port));
	first.SendTo({}, Loopback(port)); // an empty datagram is data too
	second.SendTo(Bytes(600, 8), Loopback(port));
	Update();
	// Each new sender address gets the next free ID, announced before its first packet; a datagram
	// from a known sender reuses its ID.
	const std::vector<Event> expected = {
		{ "connect", -1, {} },
		{ "connectClient", 0, {} }, { "packet", 0, { 1, 2 } }, { "packet", 0, {} },
		{ "connectClient", 1, {} }, { "packet", 1, Bytes(512, 8) }, // cut to the receive size
	};
	EXPECT_EQ(expected, handler.events);
	// 514 is 2 + 0 + 512, the bytes delivered in this pass, with the 600-byte datagram counted as
	// the 512 bytes delivered.
	EXPECT_EQ(514u, server.GetBytesReceivedLastUpdate());

	handler.events.clear();
	// 15 datagrams from one sender: the first pass delivers 10 and the next the other 5, 15 in
	// all.
	for (int datagram = 0; datagram < 15; ++datagram)
	{
		first.SendTo({ static_cast<uint8_t>(datagram) }, Loopback(port));
	}
	Update();
	EXPECT_EQ(10u, handler.Packets().size());
	Update();
	EXPECT_EQ(15u, handler.Packets().size());

	// Replies reach the sender; freed IDs are taken again first.
	EXPECT_TRUE(server.SendPacket(Bytes{ 5, 6 }.data(), 2, 1));
	sockaddr_in from = {};
	EXPECT_EQ((Bytes{ 5, 6 }), second.ReceiveFrom(from));
	// With ID 0 freed, the new sender gets 0 rather than 2.
	server.DisconnectClient(0);
	EXPECT_FALSE(server.IsClientConnected(0));
	RawSocket third(SOCK_DGRAM);
	third.SendTo({ 3 }, Loopback(port));
	Update();
	EXPECT_TRUE(server.IsClientConnected(0));
	EXPECT_TRUE(mErrors.Messages().empty());
}

TEST_F(SocketConnectionTest, UdpServerForgetsAClientSilentForMoreThan6000Updates)
{
	RecordingHandler handler;
	SocketConnection server(ConnectionType::ServerUDP, handler);
	const uint16_t port = UnusedPort(SOCK_DGRAM);
	ASSERT_TRUE(server.Connect("", port));
	RawSocket client(SOCK_DGRAM);
	client.SendTo({ 1 }, Loopback(port));
	Update();
	ASSERT_TRUE(server.IsClientConnected(0));

	// After the pass that received the datagram, 6000 silent passes keep the client; the 6001st
	// drops it with a disconnectClient event.
	Update(6000);
	EXPECT_TRUE(server.IsClientConnected(0));
	EXPECT_EQ(0u, handler.Count("disconnectClient"));
	Update();
	EXPECT_FALSE(server.IsClientConnected(0));
	EXPECT_EQ((Event{ "disconnectClient", 0, {} }), handler.events.back());
}

TEST_F(SocketConnectionTest, UdpClientTakesDatagramsOnlyFromItsServer)
{
	const uint16_t port = UnusedPort(SOCK_DGRAM);
	RawSocket server(SOCK_DGRAM);
	ASSERT_TRUE(server.Bind(port));

	RecordingHandler handler;
	SocketConnection client(ConnectionType::ClientUDP, handler);
	ASSERT_TRUE(client.Connect("127.0.0.1", port));
	EXPECT_EQ(1u, handler.Count("connect"));
	EXPECT_TRUE(client.SendPacket(Bytes{ 'h', 'i' }.data(), 2));
	sockaddr_in clientAddress = {};
	ASSERT_EQ((Bytes{ 'h', 'i' }), server.ReceiveFrom(clientAddress));

	RawSocket stranger(SOCK_DGRAM);
	// The stranger sends first from another address; only the server's two datagrams, the empty
	// one included, may be delivered.
	stranger.SendTo({ 'e', 'v', 'i', 'l' }, clientAddress);
	server.SendTo({ 'o', 'k' }, clientAddress);
	server.SendTo({}, clientAddress);
	Update();

	EXPECT_EQ((std::vector<Bytes>{ { 'o', 'k' }, {} }), handler.Packets());
	// Packets from the server carry client ID 255.
	EXPECT_EQ(255, handler.events.back().client);
	EXPECT_TRUE(client.IsConnected());
	// 2 counts only the bytes of ok and the empty datagram, not the stranger's 4.
	EXPECT_EQ(2u, client.GetBytesReceivedLastUpdate());
}

//--------------------------------------------------------------------------------------------------------------------//
// Addresses
//--------------------------------------------------------------------------------------------------------------------//

TEST_F(SocketConnectionTest, ClientsTakeEveryIpv4AddressFormAndRefuseOtherText)
{
	const uint16_t tcpPort = UnusedPort(SOCK_STREAM);
	RecordingHandler serverEvents;
	SocketConnection server(ConnectionType::ServerTCP, serverEvents);
	ASSERT_TRUE(server.Connect("", tcpPort));
	const uint16_t udpPort = UnusedPort(SOCK_DGRAM);
	RawSocket udpServer(SOCK_DGRAM);
	ASSERT_TRUE(udpServer.Bind(udpPort));

	for (const char* host : { "127.0.0.1", "127.1", "0x7f.0.0.1" })
	{
		SCOPED_TRACE(host);
		RecordingHandler tcpEvents;
		SocketConnection tcpClient(ConnectionType::ClientTCP, tcpEvents);
		ASSERT_TRUE(tcpClient.Connect(host, tcpPort));
		EXPECT_TRUE(PumpUntil([&]() { return 1 == tcpEvents.Count("connect") && server.IsClientConnected(0); }));
		tcpClient.Disconnect();
		// Waiting for ID 0 to be freed lets the next form's client take ID 0 again.
		ASSERT_TRUE(PumpUntil([&]() { return false == server.IsClientConnected(0); }));

		RecordingHandler udpEvents;
		SocketConnection udpClient(ConnectionType::ClientUDP, udpEvents);
		ASSERT_TRUE(udpClient.Connect(host, udpPort));
		EXPECT_TRUE(udpClient.SendPacket(Bytes{ 'h', 'i' }.data(), 2));
		sockaddr_in from = {};
		EXPECT_EQ((Bytes{ 'h', 'i' }), udpServer.ReceiveFrom(from));
	}

	// Text that is no address fails at once instead of aiming at the broadcast address.
	for (ConnectionType type : { ConnectionType::ClientTCP, ConnectionType::ClientUDP })
	{
		RecordingHandler handler;
		SocketConnection client(type, handler);
		EXPECT_FALSE(client.Connect("localhost", 80));
		EXPECT_FALSE(client.IsConnected());
		EXPECT_EQ(0u, handler.Count("connect"));
	}
	EXPECT_TRUE(mErrors.Messages().empty());

	EXPECT_EQ("127.0.0.1", SocketConnection::LookupAddress("127.0.0.1"));
	EXPECT_EQ("127.0.0.1", SocketConnection::LookupAddress("localhost"));
}
