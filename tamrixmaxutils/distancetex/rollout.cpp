#include "tamrixmaxutils/distancetex/rollout.h"

#include "tamrixmaxshared/contract/distancetex.h"
#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxshared/ui/pickednodelist.h"
#include "tamrixmaxutils/distancetex/distancetex.h"

#include <host/custcontrols.h>
#include <host/parammap.h>

namespace Tamrix {

namespace {

using Param = DistanceTexParam;

constexpr ParamID NO_INCLUDE_FLAG = 0;

} // namespace

struct DistanceTexDlgProc::Controls {
    Controls(const HWND dialog, IParamBlock2* const block)
        : listButton(Utils::getButton(dialog, IDC_DISTANCE_EDIT_LIST)),
          list(dialog, IDC_DISTANCE_REMOVE, IDC_DISTANCE_NODE_LIST, block, Param::NODES) {
        pick.init(dialog, IDC_DISTANCE_PICK, block, Param::NODES, Utils::PickModeButton::Mode::ADD_SELECTION);
    }

    Utils::ControlPtr<ICustButton> listButton;
    Utils::PickModeButton pick;
    Utils::PickedNodeList list;
};

DistanceTexDlgProc::DistanceTexDlgProc() = default;
DistanceTexDlgProc::~DistanceTexDlgProc() = default;

std::vector<EnablingDlgProc::Rule> DistanceTexDlgProc::getRules(const BlockValues& values) const {
    return {{{Param::COLOR_INSIDE, Param::TEXMAP_INSIDE, Param::TEXMAP_INSIDE_ON}, values.isOn(Param::USE_INSIDE)}};
}

void DistanceTexDlgProc::onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) {
    open.erase(dialog);
    open.emplace(dialog, std::make_unique<Controls>(dialog, block));
}

void DistanceTexDlgProc::onDestroy(TimeValue, IParamBlock2*, const HWND dialog) {
    open.erase(dialog);
}

void DistanceTexDlgProc::onCommand(TimeValue, IParamBlock2* const block, const HWND dialog, const WPARAM command,
                                   LPARAM) {
    const auto found = open.find(dialog);
    if (found == open.end()) {
        return;
    }
    switch (LOWORD(command)) {
    case IDC_DISTANCE_PICK:
        found->second->pick.onButton(Utils::isRightClick(command));
        break;
    case IDC_DISTANCE_REMOVE:
        found->second->list.removeSelected();
        break;
    case IDC_DISTANCE_EDIT_LIST:
        // The map records the dialog's edit as an unnamed undo step.
        Utils::editIncludeExcludeList(block, Param::NODES, NO_INCLUDE_FLAG, {}, u"");
        break;
    default:
        break;
    }
}

void DistanceTexDlgProc::onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) {
    EnablingDlgProc::onPaint(t, block, dialog);
    if (const auto found = open.find(dialog); found != open.end() && found->second->listButton) {
        const String caption =
            Utils::getIncludeExcludeCaption(block, Param::NODES, NO_INCLUDE_FLAG, u"object", u"objects");
        found->second->listButton->SetText(caption.cStr());
    }
    const auto* const map = dynamic_cast<const DistanceTex*>(block->GetOwner());
    setControlVisible(dialog, IDC_DISTANCE_SCATTER_WARNING, map && map->isScatterCapped());
}

} // namespace Tamrix
