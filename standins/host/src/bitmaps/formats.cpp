#include "standins/host/src/bitmaps/formats.h"

#include "standins/host/src/bitmaps/filename.h"

#include <host/classdesc.h>

namespace HostStandin {
namespace {

bool hasExtension(BitmapIO& format, const MSTR& extension) {
    for (int i = 0; i < format.ExtCount(); ++i) {
        if (extension.EqualsNoCase(format.Ext(i))) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<Format> allFormats() {
    std::vector<Format> formats;
    for (ClassDesc* descriptor : ClassDirectory::GetInstance().Classes()) {
        if (descriptor->SuperClassID() == BMM_IO_CLASS_ID) {
            formats.emplace_back(static_cast<BitmapIO*>(descriptor->Create()));
        }
    }
    std::erase(formats, nullptr);
    std::ranges::move(builtInFormats(), std::back_inserter(formats));
    return formats;
}

Format findFormat(const BitmapInfo& info, const int capability) {
    std::vector<Format> formats = allFormats();
    const MSTR device = info.Device();
    const MSTR extension = extensionOf(info.Name());

    auto found = std::ranges::find_if(formats, [&](const Format& format) { return device == format->LongDesc(); });
    if (found == formats.end()) {
        found = std::ranges::find_if(formats, [&](const Format& format) {
            return (format->Capability() & capability) && hasExtension(*format, extension);
        });
    }
    return found == formats.end() ? nullptr : std::move(*found);
}

} // namespace HostStandin
