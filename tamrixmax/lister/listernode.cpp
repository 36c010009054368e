#include "tamrixmax/lister/listernode.h"

#include "tamrixlib/thread/mainthread.h"
#include "tamrixmax/lister/lightrow.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/selection.h"

#include <host/interface.h>
#include <host/maxscript.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/publishing.h>

namespace Tamrix {

namespace {

constexpr int SELECTION_CHANGED = 1;
constexpr int WIRE_COLOR_CHANGED = 2;
constexpr int NAME_CHANGED = 3;

/// The window shows one column for a scatter's surface and volume twins, under the surface one's id.
int reportedScatterParam(const int id) {
    switch (id) {
    case ScatterParam::VOLUME_COUNT:
        return ScatterParam::SURFACE_COUNT;
    case ScatterParam::INSTANCES_USE_DENSITY_VOLUME:
        return ScatterParam::INSTANCES_USE_DENSITY;
    case ScatterParam::INSTANCES_VOLUME_DENSITY_CUBE_SIZE:
        return ScatterParam::INSTANCES_DENSITY_SQUARE_SIZE;
    default:
        return id;
    }
}

/// Only one notifier at a time asks the scene, which may notify again.
bool isNotifying = false;

} // namespace

NodeChangeNotifier::NodeChangeNotifier(INode* const node) : node(node) {
    SetRef(node);
}

NodeChangeNotifier::~NodeChangeNotifier() {
    SetRef(nullptr);
}

Optional<int> NodeChangeNotifier::describe(const PartID part, const RefMessage message) {
    switch (message) {
    case REFMSG_CHANGE:
        if (part == PART_TM) {
            transformPending = true;
            return {};
        }
        if (part == PART_ALL) {
            if (std::exchange(transformPending, false)) {
                return {};
            }
            ::Object* const object = Utils::getBaseObject(node, GetCOREInterface()->GetTime());
            IParamBlock2* const block = object ? object->GetParamBlock(0) : nullptr;
            if (!block) {
                return {};
            }
            const int id = block->LastNotifyParamID();
            return object->ClassID() == TAMRIX_SCATTER_CLASS_ID ? reportedScatterParam(id) : id;
        }
        return {};
    case REFMSG_TARGET_SELECTIONCHANGE:
        return SELECTION_CHANGED;
    case REFMSG_NODE_WIRECOLOR_CHANGED:
        return WIRE_COLOR_CHANGED;
    case REFMSG_NODE_NAMECHANGE:
        return NAME_CHANGED;
    default:
        return {};
    }
}

RefResult NodeChangeNotifier::NotifyRefChanged(const Interval& interval, const RefTargetHandle target, PartID& part,
                                               const RefMessage message, const BOOL propagate) {
    if (!isNotifying && GetRef()) {
        isNotifying = true;
        if (const Optional<int> change = describe(part, message)) {
            Utils::executeInMainThread([this, value = *change] {
                if (callback) {
                    callback(value);
                }
            });
        }
        isNotifying = false;
    }
    return SingleWeakRefMaker::NotifyRefChanged(interval, target, part, message, propagate);
}

String makeRenameScript(const ULONG nodeHandle, const String& name) {
    String escaped;
    for (const char16_t unit : name) {
        if (unit == u'\\' || unit == u'"') {
            escaped << u'\\';
        }
        escaped << unit;
    }
    return String(u"o=maxOps.getNodeByHandle(") + toStr(nodeHandle) + u"); o.name=\"" + escaped + u"\"";
}

template <class TRowInterface>
bool ListerNode<TRowInterface>::isNode(Animatable* const anim) const {
    return anim == node;
}

template <class TRowInterface>
String ListerNode<TRowInterface>::getName() const {
    return node->GetName();
}

template <class TRowInterface>
void ListerNode<TRowInterface>::setName(const String& name) {
    FPValue result;
    if (!ExecuteMAXScriptScript(makeRenameScript(node->GetHandle(), name).cStr(), FALSE, &result, TRUE)) {
        node->SetName(name.cStr());
    }
}

template <class TRowInterface>
bool ListerNode<TRowInterface>::isSelected() const {
    return node->Selected();
}

template <class TRowInterface>
void ListerNode<TRowInterface>::setSelected(const bool selected) {
    INode* const nodes[] = {node};
    Utils::selectNodes(nodes, selected ? Utils::SelectionAction::ADD : Utils::SelectionAction::REMOVE);
}

template <class TRowInterface>
IParamBlock2* ListerNode<TRowInterface>::getBlock() const {
    ::Object* const object = Utils::getBaseObject(node, GetCOREInterface()->GetTime());
    return object ? object->GetParamBlock(0) : nullptr;
}

template <class TRowInterface>
bool ListerNode<TRowInterface>::getBool(const ParamID id) const {
    return getInt(id) != 0;
}

template <class TRowInterface>
int ListerNode<TRowInterface>::getInt(const ParamID id) const {
    IParamBlock2* const block = getBlock();
    return block ? block->GetInt(id, GetCOREInterface()->GetTime()) : 0;
}

template <class TRowInterface>
float ListerNode<TRowInterface>::getFloat(const ParamID id) const {
    IParamBlock2* const block = getBlock();
    return block ? block->GetFloat(id, GetCOREInterface()->GetTime()) : 0.f;
}

template <class TRowInterface>
template <typename T>
void ListerNode<TRowInterface>::writeValue(const ParamID id, const T& value) {
    if (IParamBlock2* const block = getBlock()) {
        block->SetValue(id, 0, value);
        GetCOREInterface()->RedrawViews(GetCOREInterface()->GetTime(), REDRAW_NORMAL);
    }
}

template <class TRowInterface>
void ListerNode<TRowInterface>::write(const ParamID id, const int value) {
    writeValue(id, value);
}

template <class TRowInterface>
void ListerNode<TRowInterface>::write(const ParamID id, const float value) {
    writeValue(id, value);
}

template <class TRowInterface>
void ListerNode<TRowInterface>::write(const ParamID id, const Color& value) {
    writeValue(id, value);
}

template class ListerNode<ILightListerNode>;
template class ListerNode<IScatterListerNode>;

} // namespace Tamrix
