#pragma once

// Sending and receiving whole messages. The caller holds the connection's operation lock and has seen that it is OK.

#include "tamrixlib/net/socketconnection.h"
#include "tamrixlib/net/socketmessages.h"

namespace Tamrix::Protocol {

// The header elements that belong to the protocol.
inline constexpr const char16_t* DATA_TYPE = u"DataType";
inline constexpr const char16_t* FILE_SIZE = u"FileSize";
inline constexpr const char16_t* COMPRESSED = u"Compressed";
inline constexpr const char16_t* COMPRESSED_SIZE = u"CompressedSize";

inline constexpr int PIECE_SIZE = 65536;
inline constexpr int POLL_SECONDS = 1;

SocketResult sendHeader(Detail::SocketConnection& connection, DataType type, const XmlString& header,
                        const SocketTimeLimit& limit);

SocketResult sendFile(Detail::SocketConnection& connection, const Io::Path& path, XmlString header,
                      DataCompression compression, DataType type, const SocketTimeLimit& limit);

SocketResult sendMemory(Detail::SocketConnection& connection, ArrayView<const std::uint8_t> bytes, XmlString header,
                        DataCompression compression, DataType type, const SocketTimeLimit& limit);

SocketResult receive(Detail::SocketConnection& connection, SocketMessage& message, const ReadDataContext& context);

} // namespace Tamrix::Protocol
