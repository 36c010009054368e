#pragma once

// What travels on a TCP connection. A message is an XML header in UTF-8, a zero byte, and for files and memory blocks
// the payload whose size the header states.

#include "tamrixlib/common/object.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/xmlstring.h"
#include "tamrixlib/utility/variant.h"

namespace Tamrix {

enum class SocketResult { FAILED = 0, TIMED_OUT = 1, SUCCESS = 2 };

enum class DataCompression { NONE = 0, DEFLATE = 1 };

/// What the receiver makes of a message.
enum class DataType { STRING = 0, FILE = 1, RAW_DATA = 2 };

/// Milliseconds for a whole operation, or no limit.
using SocketTimeLimit = Optional<std::int64_t>;

/// A file that arrived, where it was written and how long receiving it took.
struct ReceivedFile {
    XmlString header;
    Io::Path path;
    int elapsedMs = 0;
};

/// Bytes that arrived, kept in memory.
struct ReceivedRawData {
    XmlString header;
    Stack<std::uint8_t> data;
};

/// In the order of DataType.
using SocketMessage = Variant<XmlString, ReceivedFile, ReceivedRawData>;

/// Called on the receiving thread, while it holds the connection.
class TAMRIXLIB_API ReadDataContext : public Polymorphic {
public:
    /// Where an incoming file goes. Whoever may be sent one must override this.
    virtual Io::Path getFilePath(const XmlString& /*header*/) const { TAMRIX_STOP(); }

    // Around each payload, whether it arrives or not.
    virtual void onReceiveStarted(const XmlString& /*header*/) const {}
    virtual void onReceiveFinished(const XmlString& /*header*/) const {}
};

} // namespace Tamrix
