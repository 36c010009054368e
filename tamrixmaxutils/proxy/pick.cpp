#include "tamrixmaxutils/proxy/pick.h"

#include "tamrixmaxshared/contract/proxy.h"
#include "tamrixmaxutils/proxy/proxy.h"

#include "tamrixlib/ui/filedialogs.h"

#include <host/custcontrols.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/triobject.h>

namespace Tamrix {

ProxyPick& ProxyPick::instance() {
    static ProxyPick pick;
    return pick;
}

bool ProxyPick::isCurrent() const {
    return GetCOREInterface()->GetCurPickMode() == this;
}

BOOL ProxyPick::Pick(IObjParam* const ip, ViewExp* const view) {
    INode* const node = view ? view->GetClosestHit() : nullptr;
    if (button && proxy && node) {
        const Io::Path path = Utils::filenameSaveDlg(ip->GetMAXHWnd(), u"Save as", u"Tamrix Proxy (*.tgeo)|*.tgeo",
                                                     FileSelect::OVERWRITE_PROMPT, Io::Path());
        if (!path.isEmpty()) {
            proxy->createFromNodeWithDialog(path, node);
        }
    }
    return TRUE;
}

void ProxyPick::EnterMode(IObjParam*) {
    if (button) {
        button->SetCheck(TRUE);
    }
}

void ProxyPick::ExitMode(IObjParam*) {
    if (button) {
        button->SetCheck(FALSE);
    }
}

BOOL ProxyPick::Filter(INode* const node) {
    if (!button) {
        return TRUE;
    }
    ::Object* const object = node ? node->EvalWorldState(GetCOREInterface()->GetTime()).obj : nullptr;
    return object && object->ClassID() != PROXY_CLASS_ID && object->CanConvertToType(triObjectClassID);
}

} // namespace Tamrix
