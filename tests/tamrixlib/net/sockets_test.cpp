#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/net/adapters.h"
#include "tamrixlib/net/sockets.h"
#include "tests/support/common/failure.h"
#include "tests/support/common/shell.h"
#include "tests/tamrixlib/net/python.h"

#include <windows/toolkitstartup.h>

#include <arpa/inet.h>
#include <filesystem>
#include <future>
#include <gmock/gmock.h>
#include <random>
#include <wx/socket.h>

using namespace Tamrix;
using namespace std::string_literals;
using enum SocketResult;

namespace {

constexpr int PATIENCE_SECONDS = 60;

std::string noise(const int size) {
    std::mt19937 random(1);
    std::string bytes(size, 0);
    std::ranges::generate(bytes, [&random] { return static_cast<char>(random()); });
    return bytes;
}

/// Tries ports below the range that the system hands out, until the socket is OK on one.
template <typename TOpen>
std::uint16_t findPort(const TOpen& open) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (const auto port = static_cast<std::uint16_t>(20000 + random() % 10000); open(port)) {
            return port;
        }
    }
    throw std::runtime_error("No free port");
}

struct Receiver : ReadDataContext {
    const std::string folder = Testing::newScratchFolder();
    const std::string file = folder + "/received";
    mutable int unfinished = 0;

    Io::Path getFilePath(const XmlString&) const override { return Io::Path(String::fromUtf8(file)); }
    void onReceiveStarted(const XmlString&) const override { ++unfinished; }
    void onReceiveFinished(const XmlString&) const override { --unfinished; }
};

class Sockets : public testing::Test {
protected:
    static void SetUpTestSuite() { StartToolkit(); }

    Io::Path fileWith(const std::string& bytes) const {
        const std::string name = Testing::newScratchFolder() + "/sent";
        Testing::writeRealFile(name, bytes);
        return Io::Path(String::fromUtf8(name));
    }

    /// A read gives up after a second of silence, which a busy machine may need.
    SocketResult awaitMessage(TcpSocket& socket) {
        for (int second = 0; second < PATIENCE_SECONDS && socket.isOk(); ++second) {
            if (socket.readData(message, receiver) == SUCCESS) {
                return SUCCESS;
            }
        }
        return FAILED;
    }

    /// A connection on which those bytes have arrived, and whose other end is gone.
    TcpSocket afterReceiving(const std::string& bytes, const bool resets = false) {
        const int peer = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
        EXPECT_EQ(connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        TcpSocket accepted = listener.acceptConnection(true);
        EXPECT_EQ(write(peer, bytes.data(), bytes.size()), std::ssize(bytes));
        const linger ending = {resets, 0};
        setsockopt(peer, SOL_SOCKET, SO_LINGER, &ending, sizeof(ending));
        close(peer);
        return accepted;
    }

    TcpListener listener{SocketAddress::localhost(0), 0};
    const std::uint16_t port = findPort([this](const std::uint16_t candidate) {
        listener = TcpListener(SocketAddress::localhost(candidate), PATIENCE_SECONDS);
        return listener.isOk();
    });
    Receiver receiver;
    SocketMessage message;
};

} // namespace

TEST_F(Sockets, TwoProcessesExchangeEveryKindOfMessage) {
    Process echo(Io::Path(String::fromUtf8(Testing::binFolder() + "/socket-echo")),
                 {toStr(port), String::fromUtf8(receiver.folder + "/echoed")});
    TcpSocket socket = listener.acceptConnection(true);
    ASSERT_TRUE(socket.isOk());
    EXPECT_EQ(socket.getPeerAddress()->toString(), u"127.0.0.1");
    const XmlString header(u"Name", u"<ž & \U0001F600>");

    ASSERT_EQ(socket.writeString(header), SUCCESS);
    ASSERT_EQ(awaitMessage(socket), SUCCESS);
    EXPECT_EQ(message.get<XmlString>().getChild(u"Name"), header.getChild(u"Name"));

    const std::string bytes = noise(200000);
    const ArrayView block(reinterpret_cast<const std::uint8_t*>(bytes.data()), std::ssize(bytes));
    ASSERT_EQ(socket.writeRawMemory(block, header, DataCompression::NONE, DataType::RAW_DATA), SUCCESS);
    ASSERT_EQ(awaitMessage(socket), SUCCESS);
    EXPECT_TRUE(block.hasSameItems(message.get<ReceivedRawData>().data));

    // Noise and nothing both grow when compressed.
    for (const std::string& content : {bytes, ""s, std::string(300000, 'x')}) {
        ASSERT_EQ(socket.writeFile(fileWith(content), header, DataCompression::NONE, DataType::FILE), SUCCESS);
        ASSERT_EQ(awaitMessage(socket), SUCCESS);
        EXPECT_TRUE(message.get<ReceivedFile>().header.contains(u"Compressed", u"1"));
        EXPECT_TRUE(Testing::readRealFile(receiver.file) == content);
    }
    EXPECT_EQ(socket.writeFile(Io::Path(u"C:/none"), header, DataCompression::NONE, DataType::FILE), FAILED);
    EXPECT_EQ(socket.writeData({}, DataCompression::NONE, DataType::STRING), FAILED);
    socket.close();
    EXPECT_EQ(echo.wait(), 0);
}

TEST_F(Sockets, APythonPeerUnderstandsTheBytes) {
    Process peer = Testing::startPython("peer.py", toStr(port));
    TcpSocket socket = listener.acceptConnection(true);
    const std::string content = noise(100000) + std::string(100000, 'x');
    EXPECT_EQ(socket.writeFile(fileWith(content), {u"Name", u"scéna"}, DataCompression::DEFLATE, DataType::FILE),
              SUCCESS);
    EXPECT_EQ(awaitMessage(socket), SUCCESS);
    EXPECT_EQ(peer.getStdOut().value(), u"");
    EXPECT_TRUE(Testing::readRealFile(receiver.file) == std::string(content.rbegin(), content.rend()));
}

TEST_F(Sockets, CutAndMalformedMessagesFailAndSpareTheOldFile) {
    const auto header = [](const int type, const std::string& elements) {
        return "<root><DataType>" + std::to_string(type) + "</DataType>" + elements + "</root>\0"s;
    };
    const std::string plain = "<FileSize>10</FileSize><Compressed>0</Compressed>";
    const std::string packed = "<FileSize>10</FileSize><Compressed>1</Compressed>";
    const std::string cases[] = {
        "<root><DataType>0</Data",
        "not xml\0"s,
        "<root><Name>1</Name></root>\0"s,
        header(1, "<Compressed>0</Compressed>"),
        header(1, "<FileSize>ten</FileSize><Compressed>0</Compressed>"),
        header(1, "<FileSize>-1</FileSize><Compressed>0</Compressed>"),
        header(1, plain) + "12345",
        header(1, packed),
        header(1, packed + "<CompressedSize>20</CompressedSize>") + "\x78\x9c",
        header(2, "<FileSize>0</FileSize><Compressed>0</Compressed>"),
        header(2, "<FileSize>3000000000</FileSize><Compressed>0</Compressed>"),
        header(2, plain) + "12345",
    };
    Testing::writeRealFile(receiver.file, "old");
    for (const std::string& bytes : cases) {
        for (const bool resets : {false, true}) {
            EXPECT_EQ(afterReceiving(bytes, resets).readData(message, receiver), FAILED) << bytes;
        }
    }
    TcpSocket corrupt = afterReceiving(header(1, packed + "<CompressedSize>5</CompressedSize>") + "12345");
    EXPECT_EQ(Testing::failureOf([&] { corrupt.readData(message, receiver); }), "Error while uncompressing data");

    EXPECT_EQ(receiver.unfinished, 0);
    EXPECT_EQ(Testing::readRealFile(receiver.file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(receiver.folder), {}), 1);
}

TEST_F(Sockets, SendingEndsWhenThePeerIsGoneOrDeafOrTheFileShrinks) {
    const Stack<std::uint8_t> block(64 << 20);
    const auto send = [&block](TcpSocket& socket, const SocketTimeLimit& limit) {
        return socket.writeRawMemory(block, {}, DataCompression::NONE, DataType::RAW_DATA, limit);
    };
    TcpSocket orphan = afterReceiving("", true);
    EXPECT_EQ(send(orphan, {}), FAILED);

    TcpClient deaf(SocketAddress::localhost(port), PATIENCE_SECONDS, true);
    TcpSocket speaker = listener.acceptConnection(true);
    EXPECT_EQ(send(speaker, 1000), TIMED_OUT);

    // The kernel says that this file has 4096 bytes and delivers a few.
    TcpClient client(SocketAddress::localhost(port), PATIENCE_SECONDS, true);
    EXPECT_EQ(client.writeFile(Io::Path(u"/sys/devices/system/cpu/online"), {}, DataCompression::NONE, DataType::FILE),
              FAILED);
}

TEST_F(Sockets, ClosingStopsAReadOnAnotherThread) {
    TcpClient client(SocketAddress::localhost(port), PATIENCE_SECONDS, true);
    TcpSocket socket = listener.acceptConnection(true);
    XmlString endless(u"FileSize", u"1000");
    endless.addChild(u"Compressed", u"0");
    endless.addChild(u"DataType", u"1");
    ASSERT_EQ(client.writeString(endless), SUCCESS);

    auto reading = std::async(std::launch::async, [&] { return awaitMessage(socket); });
    while (socket.isOk() && !std::filesystem::exists(receiver.file)) {
        std::this_thread::yield();
    }
    socket.close();
    EXPECT_EQ(reading.get(), FAILED);
    EXPECT_FALSE(socket.isOk());
}

TEST_F(Sockets, ListenersAndClientsKnowTheirState) {
    const SocketAddress address = SocketAddress::localhost(port);
    EXPECT_FALSE(TcpListener(address, 1).isOk()) << "the port is taken";
    TcpClient pending(address, PATIENCE_SECONDS, true);
    listener.killPendingConnections();
    EXPECT_FALSE(listener.acceptConnection(false).isOk());

    listener.close();
    EXPECT_FALSE(TcpClient(address, 1, true).isOk());
    TcpClient patient(address, 1, false);
    const std::uint16_t other = findPort([this](const std::uint16_t candidate) {
        return (listener = TcpListener(SocketAddress::localhost(candidate), PATIENCE_SECONDS)).isOk();
    });
    EXPECT_TRUE(patient.connect(SocketAddress::localhost(other)));
    EXPECT_EQ(patient.writeString({}), SUCCESS);
}

TEST_F(Sockets, LegacySocketsCarryPlainTexts) {
    auto* raw = new wxSocketClient(wxSOCKET_BLOCK);
    ASSERT_TRUE(raw->Connect(SocketAddress::localhost(port).toWx()));
    Legacy::WxSocket legacy(raw);
    TcpSocket socket = listener.acceptConnection(true);

    String text;
    EXPECT_EQ(Legacy::WxSocket::readString(raw, text, 0), FAILED);
    socket.writeString({});
    EXPECT_EQ(Legacy::WxSocket::readString(raw, text, PATIENCE_SECONDS), SUCCESS);
    EXPECT_EQ(Legacy::WxSocket::writeString(raw, text, PATIENCE_SECONDS), SUCCESS);
    XmlString echoed;
    EXPECT_EQ(socket.readString(echoed), SUCCESS);
    EXPECT_EQ(echoed.text(), u"<root><DataType>0</DataType></root>");
    legacy.close();
}

TEST_F(Sockets, DatagramsHoldUpTo510Bytes) {
    Optional<UdpSocket> socket;
    findPort([&](const std::uint16_t candidate) {
        return socket.emplace(SocketAddress::localhost(candidate), Flags<UdpSocket::ConstructFlag>()).isOk();
    });
    XmlString text;
    SocketAddress from;
    EXPECT_EQ(socket->readString(text, from), FAILED);
    EXPECT_EQ(socket->writeString(XmlString::fromString(String(u'x', 511))), FAILED);
    ASSERT_EQ(socket->writeString(XmlString::fromString(String(u'é', 255))), SUCCESS);
    while (socket->readString(text, from) != SUCCESS) {
        std::this_thread::yield();
    }
    EXPECT_EQ(text.text(), String(u'é', 255));
    EXPECT_EQ(from.getPort(), socket->getLocalAddress().getPort());
}

TEST(SocketAddress, TextsAndEquality) {
    for (const char16_t* valid : {u"192.168.0.1", u"1.2.3.4."}) {
        EXPECT_TRUE(SocketAddress::isValid(valid));
    }
    for (const char16_t* invalid : {u"256.1.1.1", u"1.2.3", u"a.b.c.d", u"1.2.-3.4"}) {
        EXPECT_FALSE(SocketAddress::isValid(invalid));
    }
    EXPECT_TRUE(SocketAddress(u"127.0.0.1", 1) == SocketAddress::localhost(2));
    EXPECT_TRUE(SocketAddress::broadcast(1).isBroadcast());
}

TEST(NetworkAdapters, AreThoseOfThisMachine) {
    using enum AdapterFlag;
    EXPECT_TRUE(getNetworkAdapters(IPV4).value().isEmpty());
    const std::string routes = Testing::readRealFile("/proc/net/fib_trie");
    for (const AdapterInfo& adapter : getNetworkAdapters({IPV4, ONLY_UP, ETHERNET, WIRELESS}).value()) {
        EXPECT_TRUE(std::filesystem::exists("/sys/class/net/" + adapter.name.toStdString()));
        for (const String& address : adapter.addresses) {
            EXPECT_THAT(routes, testing::HasSubstr(address.toStdString()));
        }
    }
}
