// socket-echo PORT FILE: sends every message back, files compressed, until the other side closes.

#include "tamrixlib/net/sockets.h"

#include <windows/toolkitstartup.h>

using namespace Tamrix;

struct FixedTarget : ReadDataContext {
    Io::Path path;
    Io::Path getFilePath(const XmlString&) const override { return path; }
};

int main(int, char** argv) {
    StartToolkit();
    FixedTarget target;
    target.path = Io::Path(String::fromUtf8(argv[2]));
    TcpClient client(SocketAddress::localhost(std::atoi(argv[1])), 60, true);
    for (SocketMessage message; client.isOk();) {
        if (client.readData(message, target) == SocketResult::SUCCESS) {
            client.writeData(message, DataCompression::DEFLATE, static_cast<DataType>(message.index()));
        }
    }
}
