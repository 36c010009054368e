#include "tamrixmax/fbwindows/windowchoice.h"

#include "tamrixlib/common/check.h"
#include "tamrixmax/fbwindows/maxfbwindow.h"

#include <engine/core.h>
#include <engine/settings.h>
#include <host/interface.h>

namespace Tamrix {
namespace {

struct WindowKind {
    VfbType type;
    SharedPtr<Abstract::FbWindow> (*create)(ICore&);
};

template <typename TWindow>
SharedPtr<Abstract::FbWindow> create(ICore& core) {
    return makeShared<TWindow>(core);
}

/// The first one serves every kind that has no row.
constexpr WindowKind WINDOW_KINDS[] = {
    {VfbType::NATIVE, create<MaxFbWindow>},
};

VfbType getWantedType(const VfbType requested, const Abstract::Settings& settings) {
    if (settings.getBool(Prop::INTERACTIVE)) {
        return settings.getBool(Prop::INTERACTIVE_DOCKED_VFB) ? VfbType::DOCKED : VfbType::WX;
    }
    return GetCOREInterface()->GetRendShowVFB() ? requested : VfbType::NONE;
}

} // namespace

void chooseFbWindow(SharedPtr<Abstract::FbWindow>& window, const VfbType requested, ICore& core) {
    const VfbType wanted = getWantedType(requested, core.getSettings());
    TAMRIX_CHECK(wanted >= VfbType::NONE && wanted <= VfbType::DOCKED);

    const WindowKind* row = std::ranges::find(WINDOW_KINDS, wanted, &WindowKind::type);
    const WindowKind& kind = row != std::end(WINDOW_KINDS) ? *row : WINDOW_KINDS[0];
    if (!window || window->getType() != kind.type) {
        // The old one goes first, or it would take the new one's callbacks out of the frame buffer.
        window.reset();
        window = kind.create(core);
    }
}

} // namespace Tamrix
