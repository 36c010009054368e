#include "tamrixmaxutils/light/iesstate.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/io/path.h"

namespace Tamrix {
namespace {

/// The file label and the information text.
std::pair<String, String> describe(const IesProfile& loaded) {
    switch (loaded.state) {
    case IesProfile::State::NO_FILE:
        return {u"None", u"No IES file selected."};
    case IesProfile::State::MISSING:
        return {u"[MISSING FILE]", u"File \"" + loaded.path + u"\" was not found."};
    case IesProfile::State::INVALID:
        return {u"[INVALID FILE]", u"File \"" + loaded.path + u"\" is invalid: " + loaded.info};
    case IesProfile::State::LOADED:
        return {Io::Path(loaded.path).fileName(), loaded.info};
    }
    TAMRIX_STOP();
}

} // namespace

void IesState::invalidate() {
    iesProfile = {};
    iesReloadPending = true;
}

bool IesState::refresh(const IParamBlock2& block) {
    if (!iesReloadPending) {
        return false;
    }
    const IesProfile loaded = loadIesProfile(block, /*force*/ true);
    iesProfile = loaded.distribution;
    iesReloadPending = loaded.state == IesProfile::State::MISSING;

    const auto [label, info] = describe(loaded);
    const bool changed = label != iesFileLabel || info != iesInfoText;
    iesFileLabel = label;
    iesInfoText = info;
    return changed;
}

} // namespace Tamrix
