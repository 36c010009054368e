#include "tamrixmaxutils/framework/targetableobject.h"

#include "tamrixmaxutils/scene/objectnodes.h"
#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/renderitems.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/wrappercontrol.h>

#include <array>

namespace Tamrix {

using namespace MaxSDK::Graphics;

namespace {

constexpr Color TARGET_LINE_COLOR(76.f / 255.f, 180.f / 255.f, 252.f / 255.f);

/// Keeps a node that is scaled to nothing from dividing by zero.
constexpr float SCALE_EPSILON = 1e-6f;

TimeValue currentTime() {
    return GetCOREInterface()->GetTime();
}

Matrix3 movedAlongZ(Matrix3 tm, const float distance) {
    tm.PreTranslate({0.f, 0.f, distance});
    return tm;
}

/// A mirrored node goes the other way.
Matrix3 backedOff(const Matrix3& tm, const float distance) {
    return movedAlongZ(tm, tm.Parity() ? -distance : distance);
}

float meanScale(const Matrix3& tm) {
    float sum = 0.f;
    for (int column = 0; column < 3; ++column) {
        sum += Length(Point3(tm[0][column], tm[1][column], tm[2][column]));
    }
    return sum / 3.f;
}

float distanceToTarget(const INode& node, const TimeValue t) {
    return Length(node.GetTarget()->GetObjectTM(t).GetTrans() - node.GetObjectTM(t).GetTrans());
}

/// In the space of the node, whose Z axis is `scale` long.
std::array<Point3, 2> targetLine(const INode& node, const TimeValue t, const float scale) {
    return {Point3(), Point3(0.f, 0.f, -distanceToTarget(node, t) / (scale + SCALE_EPSILON))};
}

Color targetLineColor(const INode& node) {
    return Utils::getNodeStateColor(&node).valueOr(TARGET_LINE_COLOR);
}

/// The place of the controller that moves a node: inside the innermost wrapper that applies, or else the node itself.
class TransformSlot {
public:
    explicit TransformSlot(INode& node) : node(node) {
        IWrapperControl* candidate = GetWrapperControl(*node.GetTMController());
        while (candidate && candidate->GetInnerControl()) {
            if (candidate->Applies()) {
                wrapper = candidate;
            }
            candidate = GetWrapperControl(*candidate->GetInnerControl());
        }
    }

    Control* get() const { return wrapper ? wrapper->GetInnerControl() : node.GetTMController(); }

    void set(Control* const controller) {
        if (wrapper) {
            wrapper->SetInnerControl(controller);
        } else {
            node.SetTMController(controller);
        }
    }

private:
    INode& node;
    IWrapperControl* wrapper = nullptr;
};

} // namespace

class TargetableObject::TargetLineItem final : public Utilities::SplineRenderItem {
public:
    explicit TargetLineItem(::Object& owner) : owner(owner) {}

    void Realize(DrawContext& context) override {
        INode* const node = context.GetCurrentNode();
        if (!node) {
            return;
        }
        node->SetTargetNodePair(FALSE);
        ClearLines();
        if (node->GetTarget()) {
            const TimeValue t = currentTime();
            const float scale = Length(withoutObjectState(node->GetObjectTM(t), t).GetRow(2));
            AddLineStrip(targetLine(*node, t, scale), targetLineColor(*node), /*closed*/ false, /*dashed*/ true);
        }
        SplineRenderItem::Realize(context);
    }

    void Display(DrawContext& context) override {
        context.SetWorldMatrix(withoutObjectState(context.GetWorldMatrix(), context.GetTime()));
        SplineRenderItem::Display(context);
    }

    void OnHit(HitTestContext&, DrawContext& context) override {
        if (INode* const node = context.GetCurrentNode()) {
            node->SetTargetNodePair(TRUE);
        }
    }

private:
    /// A camera's state tilts its view, which must not bend the line away from the target.
    Matrix3 withoutObjectState(const Matrix3& objectTm, const TimeValue t) const {
        const ObjectState state = owner.Eval(t);
        return state.GetTM() ? Inverse(*state.GetTM()) * objectTm : objectTm;
    }

    ::Object& owner;
};

void TargetableObject::updateTargetNode(const ParamID distanceParam, const bool targeted) {
    if (updatesSuspended) {
        return;
    }
    IParamBlock2* const block = owner.GetParamBlock(0);
    for (INode* const node : Utils::findNodesWithObject(&owner)) {
        if ((node->GetTarget() != nullptr) == targeted) {
            return;
        }
        if (targeted) {
            createTarget(*node, block->GetFloat(distanceParam, currentTime()));
        } else {
            block->SetValue(distanceParam, 0, removeTarget(*node));
        }
    }
}

void TargetableObject::createTarget(INode& node, const float distance) const {
    Interface* const ip = GetCOREInterface();
    const TimeValue now = ip->GetTime();
    auto* const targetObject = static_cast<::Object*>(ip->CreateInstance(GEOMOBJECT_CLASS_ID, {TARGET_CLASS_ID, 0}));
    INode* const target = ip->CreateObjectNode(targetObject);

    if (moveNodeWithTarget) {
        node.SetNodeTM(0, backedOff(node.GetNodeTM(now), distance));
    }
    target->SetName(MSTR(node.GetName()) + u".Target");
    target->SetNodeTM(now, movedAlongZ(node.GetNodeTM(now), -distance));
    target->SetWireColor(targetColor.toRGB());

    TransformSlot slot(node);
    Control* const lookAt = CreateLookatControl();
    lookAt->Copy(slot.get());
    lookAt->SetTarget(target);
    slot.set(lookAt);
    target->SetIsTarget(TRUE);
}

float TargetableObject::removeTarget(INode& node) const {
    const TimeValue now = currentTime();
    const float distance = distanceToTarget(node, now);
    // Taken while there still is a target to look at, so that the node keeps its orientation.
    const Matrix3 tm = node.GetNodeTM(now);
    GetCOREInterface()->DeleteNode(node.GetTarget(), TRUE, FALSE);

    TransformSlot slot(node);
    Control* const free = NewDefaultMatrix3Controller();
    free->Copy(slot.get());
    slot.set(free);

    const float scale = meanScale(tm);
    node.SetNodeTM(0, moveNodeWithTarget && scale > 0.f ? backedOff(tm, -distance / scale) : tm);
    return distance;
}

void TargetableObject::setTargetDistance(const float distance, const TimeValue t) {
    if (updatesSuspended) {
        return;
    }
    for (INode* const node : Utils::findNodesWithObject(&owner)) {
        if (INode* const target = node->GetTarget()) {
            target->SetNodeTM(t, movedAlongZ(node->GetNodeTM(t), -distance));
        }
    }
}

void TargetableObject::drawTargetLine(IRenderItemContainer& items) const {
    Utils::addRenderItem(items, std::make_shared<TargetLineItem>(owner), RenderItemVisible_Gizmo,
                         {ConsolidationStrategy::SPLINE, &key});
}

void TargetableObject::drawLegacyTargetLine(GraphicsWindow* const gw, const INode* const node, const TimeValue t,
                                            const float scale) {
    if (node->GetTarget()) {
        const std::array line = targetLine(*node, t, scale);
        gw->setColor(LINE_COLOR, targetLineColor(*node));
        gw->polyline(static_cast<int>(line.size()), line.data(), nullptr, false, nullptr);
    }
}

bool TargetableObject::hitTestTargetLine(GraphicsWindow* const gw, INode* const node, const TimeValue t,
                                         const float scale) {
    gw->clearHitCode();
    drawLegacyTargetLine(gw, node, t, scale);
    const bool isHit = gw->checkHitCode();
    if (isHit) {
        node->SetTargetNodePair(TRUE);
    }
    return isHit;
}

} // namespace Tamrix
