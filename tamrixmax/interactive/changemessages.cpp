// The half of the change tracker that makes sense of reference messages.

#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/interactive/changetracker.h"
#include "tamrixmax/interactive/usage.h"
#include "tamrixmax/parsers/cameraparser/owncamera.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/contract/refmessages.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/walks.h"

#include <engine/core.h>
#include <engine/fbwindow.h>
#include <host/material.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/renderelement.h>

namespace Tamrix {

namespace {

constexpr PartID VIEWPORT_PARTS = PART_SELECT | PART_SUBSEL_TYPE | PART_DISPLAY;
constexpr Class_ID XFORM_MODIFIER_CLASS_ID(0x25215824, 0);

constexpr ParamID SCATTER_VIEWPORT_PARAMS[] = {
    ScatterParam::PREVIZ_TYPE,          ScatterParam::USE_ORIGINAL_WIRE_COLORS, ScatterParam::ICON_SIZE,
    ScatterParam::POINT_CLOUD_FRACTION, ScatterParam::AUTOMATIC_UPDATES,        ScatterParam::DISPLAY_COUNT,
};

bool isCamera(::Object* const object) {
    return object && object->SuperClassID() == CAMERA_CLASS_ID;
}

bool isScatterDisplayChange(::Object& object) {
    const IParamBlock2* const block = object.ClassID() == TAMRIX_SCATTER_CLASS_ID ? object.GetParamBlock(0) : nullptr;
    return block && std::ranges::count(SCATTER_VIEWPORT_PARAMS, block->LastNotifyParamID()) > 0;
}

} // namespace

RefResult ChangeTracker::onReferenceMessage(ReferenceTarget* const target, const PartID partId,
                                            const RefMessage message) {
    if (message == REFMSG_TARGET_DELETED) {
        onTargetDeleted(target);
        return REF_SUCCEED;
    }
    if (manager.ignoreChanges > 0) {
        return REF_SUCCEED;
    }

    INode* const node = dynamic_cast<INode*>(target);
    const bool isViewCamera = node && node == view.camera;
    switch (message) {
    case REFMSG_NODE_LINK:
        if (node) {
            relinkedParents.insert(node);
        }
        break;
    case RefMsg::ReparseScene:
        changes.fullReparse = true;
        break;
    case RefMsg::GlobalsChanged:
        changes.environmentChanged = changes.sceneChanged = true;
        break;
    case RefMsg::DisplacementChanged:
        if (auto* const material = dynamic_cast<::Mtl*>(target)) {
            updateMaterialUsers(material, true);
        }
        return REF_FAIL;
    case RefMsg::CameraChanged:
        if (isViewCamera) {
            changes.cameraChanged = true;
            markNodeChanged(node, partId);
            requestRestart();
        }
        break;
    case RefMsg::CameraSceneChanged:
        changes.fullReparse |= isViewCamera;
        break;
    case RefMsg::CameraOverridesChanged:
        onCameraOverridesChanged(node);
        break;
    case REFMSG_CHANGE:
        if (partId == 0) {
            markMaterialChanged(node);
        }
        if (partId == 0 || (partId & ~VIEWPORT_PARTS) != 0) {
            onChange(target, partId, message);
        }
        break;
    case REFMSG_NODE_MATERIAL_CHANGED:
        markMaterialChanged(node);
        [[fallthrough]];
    case REFMSG_NODE_WIRECOLOR_CHANGED:
    case REFMSG_NODE_WSCACHE_UPDATED:
    case REFMSG_NODE_RENDERING_PROPERTY_CHANGED:
    case REFMSG_NODE_DISPLAY_PROPERTY_CHANGED:
        onChange(target, partId, message);
        break;
    default:
        break;
    }
    return REF_SUCCEED;
}

void ChangeTracker::onTargetDeleted(ReferenceTarget* const target) {
    if (auto* const node = dynamic_cast<INode*>(target)) {
        forgetNode(node);
        debugPrint(u"RefMgr::adding to deleted:", static_cast<const void*>(node));
    } else if (dynamic_cast<MtlBase*>(target)) {
        haltEngine();
    }
    if (const auto* const map = dynamic_cast<Texmap*>(target)) {
        changes.editedMaps.insert(map);
    }
    if (const int slot = manager.slots.find(target); slot >= 0) {
        manager.SetReference(slot, nullptr);
    }
}

/// Exposure and tone mapping act on the picture that there is, so the render goes on.
void ChangeTracker::onCameraOverridesChanged(INode* const node) {
    const TimeValue t = GetCOREInterface()->GetTime();
    ITamrixCamera* const camera = node == takeViewSnapshot().camera ? findTamrixCamera(node, t) : nullptr;
    if (!camera) {
        return;
    }
    camera->applyRenderOverrides(t, *params.settings);
    if (ICameraMod* const modifier = findCameraMod(node)) {
        modifier->applyRenderOverrides(t, *params.settings);
    }
    params.core->reapplyPostprocessing();

    const VfbType windowType = window ? window->getType() : VfbType::NONE;
    if (windowType == VfbType::WX) {
        window->settingsChanged();
    } else if (windowType != VfbType::NONE) {
        window->refresh(false);
    }
}

void ChangeTracker::onChange(ReferenceTarget* const target, const PartID partId, const RefMessage message) {
    if (auto* const node = dynamic_cast<INode*>(target)) {
        onNodeChange(node, partId, message);
    } else if (auto* const map = dynamic_cast<Texmap*>(target)) {
        onTexmapChange(map);
    } else if (auto* const material = dynamic_cast<::Mtl*>(target)) {
        onMaterialChange(material);
    } else if (!dynamic_cast<IParamBlock2*>(target) && !dynamic_cast<Renderer*>(target)) {
        // Those two pass on all that happens below them. The renderer itself reports the settings that have changed.
        changes.sceneChanged = true;
        renderElementsChanged |= message == REFMSG_CHANGE && dynamic_cast<IRenderElement*>(target);
    }
}

void ChangeTracker::onNodeChange(INode* const node, const PartID partId, const RefMessage message) {
    ::Object* const object = getBaseObject(node);
    if ((message == REFMSG_CHANGE && isEchoOfMove(node, partId)) || !showsInRender(node, object, partId)) {
        return;
    }

    if (message == REFMSG_CHANGE && (partId & PART_TM)) {
        modifierSnapshots[node] = Utils::getModifiers(node);
    } else if (message == REFMSG_NODE_DISPLAY_PROPERTY_CHANGED) {
        if (node->IsNodeHidden(TRUE)) {
            hiddenNodes.insert(node);
        }
    } else if (message == REFMSG_NODE_WSCACHE_UPDATED && partId == 0) {
        if (!isCacheUpdateReal(node)) {
            debugPrint(u"Received spurious REFMSG_NODE_WSCACHE message, ignoring.");
            return;
        }
        modifierSnapshots.erase(node);
        hiddenNodes.erase(node);
    } else {
        modifierSnapshots.clear();
    }

    if (!isCamera(object)) {
        markNodeChanged(node, partId);
        changes.sceneChanged = true;
    }
    requestRestart();
}

void ChangeTracker::onTexmapChange(Texmap* const map) {
    changes.editedMaps.insert(map);
    if (isEnvironmentTexmap(map, *params.settings, manager.renderTime)) {
        changes.environmentChanged = changes.sceneChanged = true;
    }
    requestRestart();
}

void ChangeTracker::onMaterialChange(::Mtl* const material) {
    for (int i = 0; material->IsMultiMtl() && i < material->NumSubMtls(); ++i) {
        manager.addReference(material->GetSubMtl(i));
    }
    updateMaterialUsers(material, false);

    const MaxSettings& settings = *params.settings;
    const bool fillsScene =
        settings.getBool(Prop::GLOBAL_VOLUME_MTL_USE) && settings.getMtl(RendererParam::GLOBAL_VOLUME_MTL) == material;
    if (fillsScene || !changes.changedNodes.empty() || !changes.materialNodes.empty()) {
        requestRestart();
    }
}

::Object* ChangeTracker::getBaseObject(INode* const node) {
    const ReferenceManager::IgnoreChangesGuard ignoreOwnDoing(manager);
    return Utils::getBaseObject(node, manager.renderTime);
}

/// The host follows up each move with a message that everything has changed. Taken at its word, that would have the
/// whole mesh translated again at every step of a drag.
bool ChangeTracker::isEchoOfMove(INode* const node, const PartID partId) {
    if (partId == PART_TM) {
        justMovedNodes.insert(node);
    }
    return partId == PART_ALL && justMovedNodes.erase(node) > 0;
}

bool ChangeTracker::showsInRender(INode* const node, ::Object* const object, const PartID partId) const {
    if (isCamera(object)) {
        // Ours have messages of their own, and their moves show in the view.
        return node == view.camera && !(dynamic_cast<ITamrixCamera*>(object) && (partId & PART_TM));
    }
    return !object || (object->ClassID() != Class_ID(TARGET_CLASS_ID, 0) && !isScatterDisplayChange(*object));
}

bool ChangeTracker::isCacheUpdateReal(INode* const node) {
    return (hiddenNodes.contains(node) && !node->IsNodeHidden(FALSE)) || hasNewXformModifier(node);
}

bool ChangeTracker::hasNewXformModifier(INode* const node) const {
    const auto snapshot = modifierSnapshots.find(node);
    if (snapshot == modifierSnapshots.end()) {
        return false;
    }
    const Stack<Modifier*>& before = snapshot->second;
    const Stack<Modifier*> now = Utils::getModifiers(node);
    return now.size() > before.size() && std::ranges::any_of(now, [&](Modifier* const modifier) {
               return !before.contains(modifier) && modifier->ClassID() == XFORM_MODIFIER_CLASS_ID;
           });
}

void ChangeTracker::markNodeChanged(INode* const node, const PartID partId) {
    (partId == PART_TM ? changes.movedNodes : changes.changedNodes).insert(node);
}

void ChangeTracker::markMaterialChanged(INode* const node) {
    if (node) {
        changes.sceneChanged = true;
        changes.materialNodes.insert(node);
        manager.addReference(node->GetMtl());
        requestRestart();
    }
}

void ChangeTracker::updateMaterialUsers(::Mtl* const material, const bool displacement) {
    if (params.settings->getMtl(RendererParam::MTL_OVERRIDE) == material) {
        changes.fullReparse = true;
        return;
    }
    std::set<INode*>& users = displacement ? changes.changedNodes : changes.materialNodes;
    // The nodes that use it depend on it, and are far fewer than those of the scene. Those that hang below another
    // root, in an XRef scene or kept for an undo, are told apart by the walk over the scene.
    Stack<INode*> found;
    bool outsideScene = false;
    for (ReferenceMaker* const dependent : getAllDependents(*material)) {
        auto* const node = dynamic_cast<INode*>(dependent);
        if (node && !node->IsRootNode() && mtlContains(node->GetMtl(), material)) {
            INode* top = node;
            while (top->GetParentNode()) {
                top = top->GetParentNode();
            }
            outsideScene = top != params.sceneRoot;
            if (outsideScene) {
                break;
            }
            found.push(node);
        }
    }
    if (!outsideScene) {
        users.insert(found.begin(), found.end());
        return;
    }
    const auto noteIfUser = [&](INode* node) {
        if (mtlContains(node->GetMtl(), material)) {
            users.insert(node);
        }
        return true;
    };
    Utils::forEachNode(params.sceneRoot, noteIfUser, Utils::NodeWalk::XREF_SCENES);
}

} // namespace Tamrix
