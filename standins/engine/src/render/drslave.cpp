#include "tamrixlib/common/exception.h"

#include <engine/drslave.h>

namespace Tamrix {

DrSlave& DrSlave::get() {
    static DrSlave slave;
    return slave;
}

Io::Path DrSlave::fetchFile(const String& fileName, const String& assetId) {
    try {
        if (!master) {
            throw Exception(u"There is no connection to a master.");
        }
        return master->download(fileName, assetId);
    } catch (const Exception& error) {
        if (const SharedPtr<Abstract::Logger> log = logger.lock()) {
            log->log({LogLevel::ERROR, u"Could not fetch \"" + fileName + u"\". " + error.getMessage()});
        }
        return {};
    }
}

void DrSlave::sendLog(const String& text) {
    if (master) {
        master->log(text);
    }
}

} // namespace Tamrix
