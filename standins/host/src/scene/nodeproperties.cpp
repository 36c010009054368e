#include "standins/host/src/scene/scene.h"
#include "standins/host/src/scene/undo.h"

#include <host/bake.h>
#include <host/control.h>

using namespace HostStandin;

namespace {

constexpr RefMessage DISPLAY = REFMSG_NODE_DISPLAY_PROPERTY_CHANGED;
constexpr RefMessage RENDERING = REFMSG_NODE_RENDERING_PROPERTY_CHANGED;
/// In place of a message: the change moves the object.
constexpr RefMessage MOVE = 0;

void announce(INode& node, const RefMessage message) {
    if (message == MOVE) {
        announceMove(node);
        return;
    }
    // A group is shown and hidden as a whole.
    for (INode* affected : message == DISPLAY && node.IsGroupHead() ? subtreeOf(node) : std::vector{&node}) {
        affected->NotifyDependents(FOREVER, PART_ALL, message);
    }
}

template <class T, class Properties>
void setProperty(INode& node, T Properties::*member, const T& value, const RefMessage message) {
    if (NodeState::of(node).properties.*member == value) {
        return;
    }
    changeUndoably(node, value, [member, message](INode& changed, T& other) {
        NodeState& state = NodeState::of(changed);
        const bool reindex = message == REFMSG_NODE_NAMECHANGE && state.inScene;
        if (reindex) {
            Scene::instance().leaveIndex(changed);
        }
        std::swap(state.properties.*member, other);
        if (reindex) {
            Scene::instance().enterIndex(changed);
        }
        announce(changed, message);
    });
}

void setFlag(INode& node, const NodeProperties::Flag flag, const BOOL on, const RefMessage message) {
    const DWORD flags = NodeState::of(node).properties.flags;
    setProperty(node, &NodeProperties::flags, on ? flags | flag : flags & ~flag, message);
}

class BakeProperties final : public INodeBakeProperties {
public:
    explicit BakeProperties(INode& node) : node(node) {}

    int GetBakeMapChannel() override { return NodeState::of(node).properties.bakeMapChannel; }
    void SetBakeMapChannel(const int channel) override {
        setProperty(node, &NodeProperties::bakeMapChannel, channel, RENDERING);
    }

    int GetNDilations() override { return NodeState::of(node).properties.bakeDilations; }
    void SetNDilations(const int pixels) override {
        setProperty(node, &NodeProperties::bakeDilations, pixels, RENDERING);
    }

private:
    INode& node;
};

} // namespace

BaseInterface* INode::GetInterface(const Interface_ID id) {
    if (id != NODE_BAKE_PROPERTIES_INTERFACE) {
        return ReferenceTarget::GetInterface(id);
    }
    NodeState::Rare& rare = state()->rarePart();
    if (!rare.bakeProperties) {
        rare.bakeProperties = std::make_unique<BakeProperties>(*this);
    }
    return rare.bakeProperties.get();
}

const MCHAR* INode::GetName() const {
    return state()->properties.name.c_str();
}

void INode::SetName(const MCHAR* name) {
    setProperty(*this, &NodeProperties::name, NodeName(name ? name : u""), REFMSG_NODE_NAMECHANGE);
}

void INode::GetUserPropBuffer(MSTR& text) const {
    text = state()->properties.userText.get();
}

void INode::SetUserPropBuffer(const MSTR& text) {
    setProperty(*this, &NodeProperties::userText, SeldomSet(text), RENDERING);
}

DWORD INode::GetWireColor() const {
    return state()->properties.wireColor;
}

void INode::SetWireColor(const DWORD color) {
    setProperty(*this, &NodeProperties::wireColor, color, REFMSG_NODE_WIRECOLOR_CHANGED);
}

ULONG INode::GetGBufID() const {
    return state()->properties.gBufferId;
}

void INode::SetGBufID(const ULONG id) {
    setProperty(*this, &NodeProperties::gBufferId, id, RENDERING);
}

Point3 INode::GetObjOffsetPos() const {
    return state()->properties.objectOffset.get().position;
}

void INode::SetObjOffsetPos(const Point3& position) {
    ObjectOffset offset = state()->properties.objectOffset.get();
    offset.position = position;
    setProperty(*this, &NodeProperties::objectOffset, SeldomSet(offset), MOVE);
}

Quat INode::GetObjOffsetRot() const {
    return state()->properties.objectOffset.get().rotation;
}

void INode::SetObjOffsetRot(const Quat& rotation) {
    ObjectOffset offset = state()->properties.objectOffset.get();
    offset.rotation = rotation;
    setProperty(*this, &NodeProperties::objectOffset, SeldomSet(offset), MOVE);
}

Point3 INode::GetObjOffsetScale() const {
    return state()->properties.objectOffset.get().scale;
}

void INode::SetObjOffsetScale(const Point3& scale) {
    ObjectOffset offset = state()->properties.objectOffset.get();
    offset.scale = scale;
    setProperty(*this, &NodeProperties::objectOffset, SeldomSet(offset), MOVE);
}

BOOL INode::IsGroupHead() const {
    return state()->has(NodeProperties::GROUP_HEAD);
}

void INode::SetGroupHead(const BOOL head) {
    setFlag(*this, NodeProperties::GROUP_HEAD, head, DISPLAY);
}

BOOL INode::IsGroupMember() const {
    return state()->has(NodeProperties::GROUP_MEMBER);
}

void INode::SetGroupMember(const BOOL member) {
    setFlag(*this, NodeProperties::GROUP_MEMBER, member, DISPLAY);
}

int INode::IsTarget() const {
    return state()->has(NodeProperties::TARGET);
}

void INode::SetIsTarget(const BOOL isTarget) {
    setFlag(*this, NodeProperties::TARGET, isTarget, DISPLAY);
}

int INode::IsHidden() const {
    return state()->has(NodeProperties::HIDDEN);
}

void INode::Hide(const BOOL hide) {
    setFlag(*this, NodeProperties::HIDDEN, hide, DISPLAY);
}

int INode::IsFrozen() const {
    return state()->has(NodeProperties::FROZEN);
}

void INode::Freeze(const BOOL freeze) {
    setFlag(*this, NodeProperties::FROZEN, freeze, DISPLAY);
}

int INode::Renderable() const {
    return state()->has(NodeProperties::RENDERABLE);
}

void INode::SetRenderable(const BOOL on) {
    setFlag(*this, NodeProperties::RENDERABLE, on, RENDERING);
}

BOOL INode::GetPrimaryVisibility() const {
    return state()->has(NodeProperties::PRIMARY_VISIBILITY);
}

void INode::SetPrimaryVisibility(const BOOL on) {
    setFlag(*this, NodeProperties::PRIMARY_VISIBILITY, on, RENDERING);
}

BOOL INode::GetSecondaryVisibility() const {
    return state()->has(NodeProperties::SECONDARY_VISIBILITY);
}

void INode::SetSecondaryVisibility(const BOOL on) {
    setFlag(*this, NodeProperties::SECONDARY_VISIBILITY, on, RENDERING);
}

int INode::CastShadows() const {
    return state()->has(NodeProperties::CAST_SHADOWS);
}

void INode::SetCastShadows(const BOOL on) {
    setFlag(*this, NodeProperties::CAST_SHADOWS, on, RENDERING);
}

int INode::RcvShadows() const {
    return state()->has(NodeProperties::RECEIVE_SHADOWS);
}

void INode::SetRcvShadows(const BOOL on) {
    setFlag(*this, NodeProperties::RECEIVE_SHADOWS, on, RENDERING);
}

int INode::GenerateGlobalIllum() const {
    return state()->has(NodeProperties::GLOBAL_ILLUMINATION);
}

void INode::SetGenerateGlobalIllum(const BOOL on) {
    setFlag(*this, NodeProperties::GLOBAL_ILLUMINATION, on, RENDERING);
}

BOOL INode::GetMotBlurOnOff(TimeValue) const {
    return state()->has(NodeProperties::MOTION_BLUR);
}

void INode::SetMotBlurOnOff(TimeValue, const BOOL on) {
    setFlag(*this, NodeProperties::MOTION_BLUR, on, RENDERING);
}

int INode::IsNodeHidden(BOOL) const {
    for (const INode* node = this; node; node = node->IsGroupMember() ? node->GetParentNode() : nullptr) {
        if (node->IsHidden()) {
            return TRUE;
        }
    }
    return FALSE;
}

float INode::GetVisibility(const TimeValue t, Interval* valid) const {
    float visibility = 1.f;
    if (auto* control = static_cast<Control*>(state()->slots[NodeState::VISIBILITY])) {
        control->GetValue(t, &visibility, valid ? *valid : IgnoredValidity());
    }
    return visibility;
}

void INode::SetVisibility(const TimeValue t, float visibility) {
    if (!state()->slots[NodeState::VISIBILITY]) {
        const SuspendAll neitherUndoneNorKeyed;
        Control* control = NewDefaultFloatController();
        float opaque = 1.f;
        control->SetValue(0, &opaque);
        ReplaceReference(NodeState::VISIBILITY, control);
    }
    static_cast<Control*>(state()->slots[NodeState::VISIBILITY])->SetValue(t, &visibility);
}

int INode::Selected() const {
    return state()->selected;
}

int INode::Dependent() const {
    return state()->dependent;
}

void INode::SetDependent(const BOOL dependent) {
    state()->dependent = dependent;
}

int INode::GetTargetNodePair() const {
    return state()->targetNodePair;
}

void INode::SetTargetNodePair(const int pair) {
    state()->targetNodePair = pair;
}
