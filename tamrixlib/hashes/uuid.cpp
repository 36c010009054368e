#include "tamrixlib/hashes/uuid.h"

#include "tamrixlib/platform/winapi.h"

#include <windows/guid.h>

namespace Tamrix {

String generateUuidAsString() {
    UUID uuid;
    UuidCreate(&uuid);
    return WinApi::guidToString(uuid);
}

} // namespace Tamrix
