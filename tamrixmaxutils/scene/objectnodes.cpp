#include "tamrixmaxutils/scene/objectnodes.h"

#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/walks.h"

#include <host/interface.h>
#include <host/node.h>

namespace Tamrix::Utils {

namespace {

void copyRenderProperties(const INode& from, INode& to, const TimeValue t) {
    to.SetVisibility(t, from.GetVisibility(t));
    to.SetRenderable(from.Renderable());
    to.SetPrimaryVisibility(from.GetPrimaryVisibility());
    to.SetSecondaryVisibility(from.GetSecondaryVisibility());
    to.SetCastShadows(from.CastShadows());
    to.SetRcvShadows(from.RcvShadows());
}

void copyTransform(const INode& from, INode& to, const TimeValue t) {
    to.SetNodeTM(t, from.GetNodeTM(t));
    to.SetObjOffsetPos(from.GetObjOffsetPos());
    to.SetObjOffsetRot(from.GetObjOffsetRot());
    to.SetObjOffsetScale(from.GetObjOffsetScale());
}

} // namespace

Stack<INode*> findNodesWithObject(const ::Object* const object) {
    Interface* const ip = GetCOREInterface();
    Stack<INode*> nodes;
    const auto collect = [&](INode* const node) {
        if (object && getBaseObject(node, ip->GetTime()) == object) {
            nodes.push(node);
        }
        return true;
    };
    forEachNode(ip->GetRootNode(), collect, NodeWalk::XREF_SCENES);
    return nodes;
}

void copyNodeProperties(const INode* const from, INode* const to, const Flags<NodeProperty> properties) {
    const TimeValue now = GetCOREInterface()->GetTime();
    if (properties.has(NodeProperty::MATERIAL)) {
        to->SetMtl(from->GetMtl());
    }
    if (properties.has(NodeProperty::WIRE_COLOR)) {
        to->SetWireColor(from->GetWireColor());
    }
    if (properties.has(NodeProperty::RENDERING)) {
        copyRenderProperties(*from, *to, now);
    }
    if (properties.has(NodeProperty::TRANSFORM)) {
        copyTransform(*from, *to, now);
    }
}

} // namespace Tamrix::Utils
