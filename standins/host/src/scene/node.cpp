#include "standins/host/src/core/blockpool.h"
#include "standins/host/src/scene/scene.h"

#include <host/control.h>
#include <host/material.h>
#include <host/saveload.h>

#include <atomic>
#include <new>

using namespace HostStandin;

namespace {

enum Chunk : USHORT { PROPERTIES_CHUNK = 1, CHILDREN_CHUNK, XREF_SCENE_CHUNK };

/// Hands the saved members to `transfer` in the order of the file, the name as a text of the file's; the members that
/// most nodes leave unset go by way of `userText` and `offset`.
template <class Properties, class Transfer>
IOResult transferProperties(Properties& p, MSTR& name, MSTR& userText, ObjectOffset& offset, Transfer transfer) {
    return transfer(name, userText, p.flags, p.wireColor, p.gBufferId, offset.position, offset.rotation, offset.scale,
                    p.bakeMapChannel, p.bakeDilations);
}

/// Null unless the number is that of a node which has no place yet.
INode* unplacedNode(ILoad& load, const int id) {
    auto* node = dynamic_cast<INode*>(load.GetAddr(id));
    return node && !node->GetParentNode() && !node->IsRootNode() ? node : nullptr;
}

IOResult loadChildren(INode& parent, ILoad& load) {
    std::vector<int> ids;
    if (load.ReadValues(ids) != IO_OK) {
        return IO_ERROR;
    }
    for (const int id : ids) {
        INode* child = unplacedNode(load, id);
        if (!child || isAtOrBelow(&parent, *child)) {
            return IO_ERROR;
        }
        relink(*child, lastPlaceUnder(parent));
    }
    return IO_OK;
}

IOResult loadXRefScene(INode& root, ILoad& load) {
    XRefScene xref;
    int id = -1;
    if (&root != Scene::instance().root() || load.ReadValues(xref.fileName, id) != IO_OK) {
        return IO_ERROR;
    }
    xref.tree = unplacedNode(load, id);
    if (!xref.tree) {
        return IO_ERROR;
    }
    NodeState::of(*xref.tree).isRoot = true;
    NodeState::of(root).changeXRefScenes().push_back(xref);
    return IO_OK;
}

} // namespace

INode::INode() {
    new (stateStorage) NodeState;
    static_assert(sizeof(NodeState) <= STATE_SIZE && alignof(NodeState) <= alignof(void*),
                  "A node has room for its inside");
    static std::atomic<ULONG> lastHandle = 0;
    state()->handle = ++lastHandle;
}

void* INode::operator new(const std::size_t bytes) {
    return BlockPool::allocate(bytes);
}

void INode::operator delete(void* const node, const std::size_t bytes) noexcept {
    BlockPool::release(node, bytes);
}

INode::~INode() {
    if (state()->inScene) {
        Scene::instance().forget(*this);
    }
    unhang(*this);
    while (NumberOfChildren() > 0) {
        unhang(*GetChildNode(0));
    }
    state()->~NodeState();
}

ULONG INode::GetHandle() const {
    return state()->handle;
}

Object* INode::GetObjectRef() const {
    return static_cast<Object*>(state()->slots[NodeState::OBJECT]);
}

void INode::SetObjectRef(Object* object) {
    if (object && !IsRootNode() && ReplaceReference(NodeState::OBJECT, object) == REF_SUCCEED) {
        ReferenceChangedByHost(NodeState::OBJECT);
    }
}

ObjectState INode::EvalWorldState(const TimeValue t, const BOOL evalHidden) {
    Object* object = GetObjectRef();
    return object && (evalHidden || !IsNodeHidden()) ? object->Eval(t) : ObjectState();
}

void INode::InvalidateWS() {
    if (Object* object = GetObjectRef()) {
        object->FreeCaches();
    }
}

Mtl* INode::GetMtl() const {
    return static_cast<Mtl*>(state()->slots[NodeState::MATERIAL]);
}

void INode::SetMtl(Mtl* material) {
    if (material != GetMtl() && ReplaceReference(NodeState::MATERIAL, material) == REF_SUCCEED) {
        ReferenceChangedByHost(NodeState::MATERIAL);
    }
}

Material* INode::Mtls() {
    state()->viewportLook = {GetMtl() ? GetMtl()->GetDiffuse() : Color(GetWireColor()), 1.f};
    return &state()->viewportLook;
}

int INode::NumRefs() {
    return NodeState::SLOT_COUNT;
}

RefTargetHandle INode::GetReference(const int i) {
    return state()->slots.at(i);
}

void INode::SetReference(const int i, const RefTargetHandle target) {
    state()->slots.at(i) = target;
}

RefResult INode::NotifyRefChanged(const Interval&, const RefTargetHandle target, PartID& partId,
                                  const RefMessage message, BOOL) {
    if (TestAFlag(A_IS_DELETED) || target == state()->slots[NodeState::MATERIAL]) {
        return REF_STOP;
    }
    if (target == state()->slots[NodeState::TRANSFORM]) {
        if (message == REFMSG_CHANGE) {
            announceMove(*this);
        }
        return REF_STOP;
    }
    if (message == REFMSG_GET_NODE_HANDLE) {
        *reinterpret_cast<ULONG*>(partId) = GetHandle();
        return REF_HALT;
    }
    return REF_SUCCEED;
}

void INode::ReferenceChangedByHost(const int i) {
    if (i == NodeState::TRANSFORM) {
        announceMove(*this);
    } else {
        NotifyDependents(FOREVER, PART_ALL, i == NodeState::MATERIAL ? REFMSG_NODE_MATERIAL_CHANGED : REFMSG_CHANGE);
    }
}

IOResult INode::Save(ISave* save) {
    std::vector<int> childIds;
    for (int i = 0; i < NumberOfChildren(); ++i) {
        childIds.push_back(save->GetRefID(GetChildNode(i)));
    }
    const auto write = [save](const auto&... values) { return save->WriteChunk(PROPERTIES_CHUNK, values...); };
    const NodeProperties& properties = state()->properties;
    MSTR name(properties.name.view());
    MSTR userText = properties.userText.get();
    ObjectOffset offset = properties.objectOffset.get();
    bool written = transferProperties(properties, name, userText, offset, write) == IO_OK &&
                   (childIds.empty() || save->WriteChunk(CHILDREN_CHUNK, childIds) == IO_OK);
    for (const XRefScene& xref : state()->xrefScenes()) {
        written = written && save->WriteChunk(XREF_SCENE_CHUNK, xref.fileName, save->GetRefID(xref.tree)) == IO_OK;
    }
    return written ? IO_OK : IO_ERROR;
}

IOResult INode::Load(ILoad* load) {
    return load->ReadChunks([&](const USHORT chunk) {
        switch (chunk) {
        case PROPERTIES_CHUNK: {
            NodeProperties& properties = state()->properties;
            MSTR name(properties.name.view());
            MSTR userText = properties.userText.get();
            ObjectOffset offset = properties.objectOffset.get();
            const IOResult read = transferProperties(properties, name, userText, offset,
                                                     [load](auto&... v) { return load->ReadValues(v...); });
            properties.name = NodeName(name.str());
            properties.userText.set(userText);
            properties.objectOffset.set(offset);
            return read;
        }
        case CHILDREN_CHUNK:
            return loadChildren(*this, *load);
        case XREF_SCENE_CHUNK:
            return loadXRefScene(*this, *load);
        default:
            return IO_OK;
        }
    });
}
