#include "standins/host/src/core/override.h"
#include "standins/host/src/scene/nodestate.h"
#include "standins/host/src/scene/transformcontrol.h"

#include <typeinfo>

using namespace HostStandin;

void HostStandin::announceMove(INode& node) {
    // A node may look at one of its own children, which leads back here. Most nodes that a script moves have neither
    // dependents nor children, and telling nobody is not free.
    NodeState& state = NodeState::of(node);
    if (state.announcingMove || (!node.HasDependents() && node.NumberOfChildren() == 0)) {
        return;
    }
    const Override announcing(state.announcingMove, true);

    for (const PartID part : {PART_TM, PART_ALL}) {
        if (node.HasDependents()) {
            node.NotifyDependents(FOREVER, part, REFMSG_CHANGE);
        }
    }
    for (int i = 0; i < node.NumberOfChildren(); ++i) {
        announceMove(*node.GetChildNode(i));
    }
}

void HostStandin::moveNodeTo(INode& node, const TimeValue t, const Point3& position) {
    // Where the parent stands where the world does, the node's transform is its controller's value. A look-at
    // controller turns the transform that it holds, so only a plain one gives back what it holds as it is.
    const INode* parent = NodeState::of(node).parent;
    const bool inWorld = !parent || (!NodeState::of(*parent).parent && !parent->GetTMController());
    Control* control = node.GetTMController();
    if (inWorld && control && typeid(*control) == typeid(TransformControl) &&
        static_cast<TransformControl*>(control)->moveConstantTo(position)) {
        return;
    }
    Matrix3 tm = node.GetNodeTM(t);
    tm.SetTrans(position);
    node.SetNodeTM(t, tm);
}

Matrix3 INode::GetNodeTM(const TimeValue t, Interval* valid) const {
    // A parent without a parent or a controller of its own, as the scene's root is, stands where the world does.
    const INode* parent = state()->parent;
    Matrix3 tm =
        parent && (parent->state()->parent || parent->GetTMController()) ? parent->GetNodeTM(t, valid) : Matrix3();
    if (Control* control = GetTMController()) {
        control->GetValue(t, &tm, valid ? *valid : IgnoredValidity(), CTRL_RELATIVE);
    }
    return tm;
}

void INode::SetNodeTM(const TimeValue t, const Matrix3& tm) {
    Control* control = GetTMController();
    if (!control) {
        return;
    }
    // A parent without a parent or a controller of its own, as the scene's root is, stands where the world does.
    const INode* parent = state()->parent;
    if (!parent || (!parent->state()->parent && !parent->GetTMController())) {
        Matrix3 local = tm;
        control->SetValue(t, &local);
        return;
    }
    Matrix3 local = relativeTo(tm, parent->GetNodeTM(t));
    control->SetValue(t, &local);
}

Matrix3 INode::GetParentTM(const TimeValue t) const {
    return state()->parent ? state()->parent->GetNodeTM(t) : Matrix3();
}

Matrix3 INode::GetObjectTM(const TimeValue t, Interval* valid) const {
    // Most objects lie where their node does, and their transform is the node's as it stands.
    const SeldomSet<ObjectOffset>& offset = state()->properties.objectOffset;
    const Matrix3 tm =
        offset.isSet()
            ? ComposeMatrix(offset.get().position, offset.get().rotation, offset.get().scale) * GetNodeTM(t, valid)
            : GetNodeTM(t, valid);

    // Other objects are not evaluated for this, so that any thread may ask for their transforms.
    Object* base = GetObjectRef() ? GetObjectRef()->FindBaseObject() : nullptr;
    if (!base || base->SuperClassID() != CAMERA_CLASS_ID) {
        return tm;
    }
    const ObjectState evaluated = GetObjectRef()->Eval(t);
    if (valid) {
        *valid &= evaluated.tmValid();
    }
    return evaluated.GetTM() ? *evaluated.GetTM() * tm : tm;
}

Control* INode::GetTMController() const {
    return static_cast<Control*>(state()->slots[NodeState::TRANSFORM]);
}

BOOL INode::SetTMController(Control* controller) {
    if (!controller || IsRootNode() || ReplaceReference(NodeState::TRANSFORM, controller) != REF_SUCCEED) {
        return FALSE;
    }
    announceMove(*this);
    return TRUE;
}

INode* INode::GetTarget() const {
    return GetTMController() ? GetTMController()->GetTarget() : nullptr;
}

INode* INode::GetLookatNode() const {
    for (ReferenceMaker* dependent : Dependents()) {
        auto* control = dynamic_cast<Control*>(dependent);
        if (!control || control->GetTarget() != this) {
            continue;
        }
        for (ReferenceMaker* owner : control->Dependents()) {
            if (auto* node = dynamic_cast<INode*>(owner); node && node->state()->inScene) {
                return node;
            }
        }
    }
    return nullptr;
}
