#include "tamrixlib/platform/securerandom.h"

#include <windows/system.h>

namespace Tamrix {

bool Utils::secureRandom(void* const buffer, const int count) {
    HCRYPTPROV source = 0;
    if (count < 0 || !CryptAcquireContextW(&source, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
        return false;
    }
    const bool filled = CryptGenRandom(source, count, static_cast<BYTE*>(buffer));
    CryptReleaseContext(source, 0);
    return filled;
}

} // namespace Tamrix
