#include "tamrixmax/fbwindows/windowchoice.h"

#include "tamrixlib/common/check.h"
#include "tamrixmax/fbwindows/dockedfbwindow.h"
#include "tamrixmax/fbwindows/maxfbwindow.h"
#include "tamrixmax/fbwindows/wxcustomfbwindow.h"

#include <engine/core.h>
#include <engine/settings.h>
#include <host/interface.h>

namespace Tamrix {
namespace {

struct WindowKind {
    VfbType wanted;
    /// What the window's getType answers.
    VfbType served;
    SharedPtr<Abstract::FbWindow> (*create)(ICore&);
};

template <typename TWindow>
SharedPtr<Abstract::FbWindow> create(ICore& core) {
    return makeShared<TWindow>(core);
}

/// The host's window serves NONE too, and keeps its window closed for it.
constexpr WindowKind WINDOW_KINDS[] = {
    {VfbType::NONE, VfbType::NATIVE, create<MaxFbWindow>},
    {VfbType::NATIVE, VfbType::NATIVE, create<MaxFbWindow>},
    {VfbType::WX, VfbType::WX, create<WxCustomFbWindow>},
    {VfbType::DOCKED, VfbType::DOCKED, create<DockedFbWindow>},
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

    const WindowKind* const kind = std::ranges::find(WINDOW_KINDS, wanted, &WindowKind::wanted);
    TAMRIX_CHECK(kind != std::end(WINDOW_KINDS));
    if (!window || window->getType() != kind->served) {
        // The old one goes first, or it would take the new one's callbacks out of the frame buffer.
        window.reset();
        window = kind->create(core);
    }
}

} // namespace Tamrix
