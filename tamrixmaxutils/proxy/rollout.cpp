#include "tamrixmaxutils/proxy/rollout.h"

#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/tooltips.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"
#include "tamrixmaxutils/proxy/pick.h"
#include "tamrixmaxutils/proxy/proxy.h"

#include <host/custcontrols.h>
#include <host/interface.h>
#include <host/parammap.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/dialogtemplate.h>

#include <optional>

namespace Tamrix {

namespace {

using Param = ProxyParam;

constexpr int IDD_PROXY = 7100;
constexpr int IDD_PROXY_ANIMATION = 7110;
constexpr int STATS_LINES = 8;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_PROXY, {
    custButton(ProxyControl::PICK_FROM_SCENE, u"Pick from scene..."),
    param(Param::FILENAME),
    param(Param::FILENAME_EDIT_BOX),
    custButton(ProxyControl::RELOAD, u"Reload from disk"),
    custButton(ProxyControl::BATCH_CONVERT, u"Batch convert..."),
    custButton(ProxyControl::DUPLICATE_TO_MESH, u"Duplicate to mesh"),
    group(u"Viewport Display", {
        row({label(u"Method"), param(Param::PREVIZ_TYPE)}),
        paramRow(Param::POINTCLOUD_DENSITY),
        param(Param::CACHE_IN_RAM),
    }),
    group(u"Stats", {
        textArea(ProxyControl::STATS, STATS_LINES).styled(ES_READONLY),
    }),
});

const DialogResource ANIMATION_DIALOG(IDD_PROXY_ANIMATION, {
    param(Param::ANIMATION_ENABLED),
    paramRow(Param::ANIMATION_MODE),
    paramRow(Param::ANIMATION_OFFSET),
    paramRow(Param::ANIMATION_SPEED_MULTIPLIER),
});
// clang-format on

Proxy* proxyOf(IParamBlock2* const block) {
    return block ? dynamic_cast<Proxy*>(block->GetOwner()) : nullptr;
}

class ProxyMainDlgProc final : public EnablingDlgProc {
    struct Controls {
        explicit Controls(const HWND dialog)
            : pick(Utils::getButton(dialog, ProxyControl::PICK_FROM_SCENE)),
              reload(Utils::getButton(dialog, ProxyControl::RELOAD)),
              convert(Utils::getButton(dialog, ProxyControl::BATCH_CONVERT)),
              duplicate(Utils::getButton(dialog, ProxyControl::DUPLICATE_TO_MESH)) {}

        Utils::ControlPtr<ICustButton> pick, reload, convert, duplicate;
    };

    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override {
        controls.emplace(dialog);
        controls->pick->SetType(CBT_CHECK);
    }
    void onDestroy(TimeValue, IParamBlock2*, HWND) override {
        ProxyPick& pick = ProxyPick::instance();
        pick.forgetButton();
        controls.reset();
        if (pick.isCurrent()) {
            GetCOREInterface()->ClearPickMode();
        }
    }

    void togglePicking(Proxy& proxy) const {
        ProxyPick& pick = ProxyPick::instance();
        if (proxy.isCreating()) {
            controls->pick->SetCheck(FALSE);
        } else if (pick.isCurrent()) {
            GetCOREInterface()->ClearPickMode();
        } else {
            pick.bind(controls->pick.get(), &proxy);
            GetCOREInterface()->SetPickMode(&pick);
        }
    }

    std::vector<Rule> getRules(const BlockValues& values) const override {
        const int previz = values.as<int>(Param::PREVIZ_TYPE);
        const Proxy* const proxy = shown;
        return {
            {{Param::CACHE_IN_RAM}, previz != ProxyPreviz::FULL_MESH && !(proxy && proxy->isAnimated())},
            {{Param::POINTCLOUD_DENSITY}, previz == ProxyPreviz::POINT_CLOUD},
        };
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        shown = proxyOf(block);
        EnablingDlgProc::onPaint(t, block, dialog);
        if (shown) {
            SetDlgItemTextW(dialog, ProxyControl::STATS, shown->getInfoText().cStr());
        }
    }

    void onCommand(TimeValue, IParamBlock2* const block, HWND, const WPARAM command, LPARAM) override {
        Proxy* const proxy = proxyOf(block);
        if (!controls || !proxy) {
            return;
        }
        switch (LOWORD(command)) {
        case ProxyControl::PICK_FROM_SCENE:
            togglePicking(*proxy);
            break;
        case ProxyControl::RELOAD:
            if (!proxy->isCreating()) {
                proxy->reload();
            }
            break;
        case ProxyControl::BATCH_CONVERT:
            proxy->convertDirectory();
            break;
        case ProxyControl::DUPLICATE_TO_MESH:
            proxy->duplicateToMesh();
            break;
        default:
            break;
        }
    }

    void setTooltips(IParamMap2* const map) override {
        if (!controls) {
            return;
        }
        Utils::setLocalizedTooltip(*controls->duplicate, u"Clones this proxy to a regular mesh object.");
        Utils::setLocalizedTooltip(*controls->pick, u"Creates a new proxy from an object picked from the scene.");
        Utils::setLocalizedTooltip(*controls->convert,
                                   u"Prompts for a directory, and converts all proxies in that directory, and in its "
                                   u"subdirectories, to the latest Tamrix format (.tgeo). Original proxy files are "
                                   u"preserved.");
        Utils::setParamMapTooltip(map, Param::FILENAME, u"Loads an existing proxy object from a file.");
        Utils::setParamMapTooltip(map, Param::CACHE_IN_RAM,
                                  u"Do not flush the model from RAM between renders. Increases scene parsing speed "
                                  u"and memory consumption when enabled.");
    }

    std::optional<Controls> controls;
    /// The proxy of the last paint, for the rules.
    const Proxy* shown = nullptr;
};

} // namespace

RolloutDesc describeProxyMainRollout() {
    static ProxyMainDlgProc proc;
    return {PROXY_MAIN_ROLLOUT, IDD_PROXY, u"Tamrix Proxy", &proc};
}

RolloutDesc describeProxyAnimationRollout() {
    return {PROXY_ANIMATION_ROLLOUT, IDD_PROXY_ANIMATION, u"Animation", Utils::emptyDlgProc()};
}

} // namespace Tamrix
