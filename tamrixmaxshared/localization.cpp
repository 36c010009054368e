#include "tamrixmaxshared/localization.h"

#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/utility/translationtable.h"

namespace Tamrix {

bool Utils::registerLocalizationResource(const HINSTANCE module, const String& name) {
    const auto bytes = WinApi::getFileResourceData(module, name);
    if (bytes) {
        TranslationTable::getInstance().registerResource(*bytes);
    }
    return bytes.hasValue();
}

} // namespace Tamrix
