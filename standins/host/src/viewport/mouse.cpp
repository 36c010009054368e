// What the mouse does in a viewport: selecting, picking and creating.

#include "standins/host/src/scene/nodestate.h"
#include "standins/host/src/ui/undostep.h"
#include "standins/host/src/viewport/drop.h"
#include "standins/host/src/viewport/viewport.h"

#include <host/animation.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/material.h>
#include <host/node.h>
#include <host/viewportdriver.h>
#include <windows/display.h>

namespace {

int commandMode = CID_OBJSELECT;
PickModeCallback* pickMode = nullptr;

/// A click takes a whole group, and both ends of a target line.
INodeTab selectedByClickOn(INode* node) {
    INodeTab nodes{node};
    if (INode* target = node->GetTarget(); target && node->GetTargetNodePair()) {
        nodes.Append(1, &target);
    }
    while (node->IsGroupMember() && !node->GetParentNode()->IsRootNode()) {
        node = node->GetParentNode();
    }
    if (node->IsGroupHead()) {
        for (INode* below : HostStandin::subtreeOf(*node)) {
            if (below == node || below->IsGroupMember()) {
                nodes.Append(1, &below);
            }
        }
    }
    return nodes;
}

} // namespace

BOOL PickModeCallback::HitTest(IObjParam* ip, ViewExp* view, const IPoint2 mouse, int) {
    return ip->PickNode(view, mouse, GetFilter()) != nullptr;
}

void Interface::SetPickMode(PickModeCallback* mode) {
    SetCommandModeID(mode ? CID_STDPICK : CID_OBJSELECT);
    pickMode = mode;
    if (mode) {
        mode->EnterMode(GetCOREInterface());
    }
}

void Interface::ClearPickMode() {
    if (pickMode) {
        SetCommandModeID(CID_OBJSELECT);
    }
}

PickModeCallback* Interface::GetCurPickMode() const {
    return pickMode;
}

int Interface::GetCommandModeID() const {
    return commandMode;
}

void Interface::SetCommandModeID(const int id) {
    commandMode = id;
    if (PickModeCallback* ended = std::exchange(pickMode, nullptr)) {
        ended->ExitMode(GetCOREInterface());
    }
}

namespace HostStandin {

void click(ViewExp& view, const IPoint2 pixel) {
    IObjParam* ip = GetCOREInterface();
    if (PickModeCallback* mode = pickMode) {
        if (mode->HitTest(ip, &view, pixel, 0) && mode->Pick(ip, &view) && pickMode == mode) {
            ip->ClearPickMode();
        }
        return;
    }
    INode* node = ip->PickNode(&view, pixel);
    const UndoStep step(u"Select");
    ip->ClearNodeSelection();
    ip->SelectNodeTab(node ? selectedByClickOn(node) : INodeTab(), TRUE);
}

void placeViewport(ViewExp& view, const RECT& screenArea) {
    Viewport::of(view).screenArea = screenArea;
    view.SetSize(screenArea.right - screenArea.left, screenArea.bottom - screenArea.top);
}

namespace {

/// The viewport that lies under a point of the screen, with the point's pixel in it; null for none.
ViewExp* viewportAt(const POINT screenPoint, IPoint2& pixel) {
    Interface* const ip = GetCOREInterface();
    for (int index = 0; index < ip->getNumViewports(); ++index) {
        ViewExp& view = ip->getViewExp(index);
        if (const std::optional<RECT> area = Viewport::of(view).screenArea; area && PtInRect(&*area, screenPoint)) {
            pixel = IPoint2(screenPoint.x - area->left, screenPoint.y - area->top);
            return &view;
        }
    }
    return nullptr;
}

} // namespace

bool dropOnNode(ReferenceTarget& dropped, const SClass_ID type, const POINT screenPoint) {
    IPoint2 pixel;
    ViewExp* const view = viewportAt(screenPoint, pixel);
    auto* const material = dynamic_cast<Mtl*>(&dropped);
    Interface* const ip = GetCOREInterface();
    INode* const node = view && material && type == MATERIAL_CLASS_ID ? ip->PickNode(view, pixel) : nullptr;
    if (!node) {
        return false;
    }
    {
        const UndoStep step(u"Assign Material");
        node->SetMtl(material);
    }
    ip->RedrawViews(ip->GetTime(), REDRAW_NORMAL);
    return true;
}

void rightClick(ViewExp& view) {
    if (PickModeCallback* mode = pickMode; mode && mode->RightClick(GetCOREInterface(), &view) && pickMode == mode) {
        GetCOREInterface()->ClearPickMode();
    }
}

MouseCreation::MouseCreation(ViewExp& view, const SClass_ID superClassId, const Class_ID classId) : view(view) {
    const HoldSuspend notUndone;
    auto* instance = static_cast<Animatable*>(GetCOREInterface()->CreateInstance(superClassId, classId));
    object = TargetLock(dynamic_cast<ReferenceTarget*>(instance));
    auto* sceneObject = dynamic_cast<Object*>(instance);
    callback = sceneObject ? sceneObject->GetCreateMouseCallBack() : nullptr;
    if (!callback) {
        throw HostError(u"The class cannot be created with the mouse");
    }
}

MouseCreation::~MouseCreation() {
    abort();
}

INode* MouseCreation::node() const {
    return GetCOREInterface()->GetINodeByHandle(nodeHandle);
}

void MouseCreation::point(const IPoint2 pixel) {
    if (!isFinished() && nodeHandle == 0) {
        theHold.Begin();
        INode* created = GetCOREInterface()->CreateObjectNode(static_cast<Object*>(object.get()));
        created->SetAFlag(A_BEING_CREATED);
        nodeHandle = created->GetHandle();
    }
    send(MOUSE_POINT, pixel);
    ++pointCount;
}

void MouseCreation::move(const IPoint2 pixel) {
    send(nodeHandle == 0 ? MOUSE_FREEMOVE : MOUSE_MOVE, pixel);
}

void MouseCreation::abort() {
    send(MOUSE_ABORT, {});
}

void MouseCreation::send(const int message, const IPoint2 pixel) {
    if (isFinished()) {
        return;
    }
    const AnimateSuspend noKeys;
    const int answer = callback->proc(&view, message, pointCount, 0, pixel, placement);
    if (message == MOUSE_ABORT || answer == CREATE_ABORT) {
        finish(false);
        return;
    }
    if (INode* created = node()) {
        Matrix3 plane;
        view.GetConstructionTM(plane);
        created->SetNodeTM(GetCOREInterface()->GetTime(), placement * plane);
    }
    if (answer == CREATE_STOP) {
        finish(true);
    }
}

void MouseCreation::finish(const bool keep) {
    callback = nullptr;
    if (nodeHandle == 0) {
        return;
    }
    if (INode* created = node(); created && keep) {
        created->ClearAFlag(A_BEING_CREATED);
        GetCOREInterface()->SelectNode(created);
        theHold.Accept(u"Create");
    } else {
        theHold.Cancel();
    }
    object = TargetLock();
}

} // namespace HostStandin
