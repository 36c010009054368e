#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/string.h"

#include <engine/api.h>

namespace Tamrix {

/// How much a message matters. Interactive renders report what is only information at their own level.
enum class LogLevel { INTERACTIVE = 11, INFO = 33, WARNING = 55, ERROR = 66 };

/// One message of the engine, as a logger keeps it.
struct LogRecord {
    LogLevel level = LogLevel::INFO;
    String text;
};

namespace Abstract {

/// Receives the engine's messages, from any thread.
class TAMRIXCORE_API Logger : public Polymorphic {
public:
    virtual void log(const LogRecord& record) = 0;
};

} // namespace Abstract

/// For renders whose messages nobody wants, such as previews.
class TAMRIXCORE_API DiscardingLogger : public Abstract::Logger {
public:
    void log(const LogRecord&) override {}
};

} // namespace Tamrix
