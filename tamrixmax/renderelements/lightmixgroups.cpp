#include "tamrixmax/renderelements/lightselect.h"

#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmaxshared/background.h"
#include "tamrixmaxshared/colorcorrection.h"
#include "tamrixmaxshared/contract/colortex.h"
#include "tamrixmaxshared/contract/lightmixmodifiable.h"
#include "tamrixmaxshared/contract/lightmtl.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/walks.h"

#include <host/classdesc.h>
#include <host/interface.h>
#include <host/light.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

#include <set>

namespace Tamrix {

namespace {

/// Whether a material of the tree glows as a light of the scene.
bool hasEmittingLightMtl(::Mtl* const root, const TimeValue t) {
    bool found = false;
    Utils::forEachMtl(root, [&](::Mtl* const material) {
        found = isEmittingLightMtl(material, t);
        return !found;
    });
    return found;
}

INode* findNode(const AnimHandle handle) {
    auto* const node = dynamic_cast<INode*>(Animatable::GetAnimByHandle(handle));
    return node && node->GetObjectRef() ? node : nullptr;
}

/// The emitters of a group, as they are found in the scene now.
struct Group {
    std::set<::Object*> objects;
    INodeTab nodeTable;
    std::set<INode*> nodes;

    explicit Group(const Stack<AnimHandle>& handles) {
        for (const AnimHandle handle : handles) {
            if (INode* const node = findNode(handle)) {
                objects.insert(node->GetObjectRef());
                if (nodes.insert(node).second) {
                    nodeTable.Append(1, &node);
                }
            }
        }
    }
};

/// Whether some node outside the group shares an object with a node of it.
bool sharesObjectsOutside(const Group& group) {
    IInstanceMgr* const instances = IInstanceMgr::GetInstanceMgr();
    std::set<INode*> all;
    for (INode* const node : group.nodes) {
        INodeTab found;
        instances->GetInstances(*node, found);
        for (int i = 0; i < found.Count(); ++i) {
            all.insert(found[i]);
        }
    }
    return all.size() > group.nodes.size();
}

void applyToEnvironment(IMaxSettings& settings, const Rgb& color, const float multiplier, const TimeValue t) {
    const Utils::BackgroundSettings background = Utils::getBackgroundSettings(settings, t);
    Texmap* map = background.getActiveMap();
    if (!map) {
        map = static_cast<Texmap*>(CreateInstance(TEXMAP_CLASS_ID, COLOR_TEX_CLASS_ID));
        map->GetParamBlock(0)->ResetAll(FALSE, TRUE);
        map->GetParamBlock(0)->SetValue(ColorTexParam::COLOR, t,
                                        Color(background.color.r, background.color.g, background.color.b));
    }
    Texmap* const wrapped = Utils::wrapInColorCorrect(map, color, multiplier);
    if (Utils::usesRendererBackground()) {
        settings.getPblock()->SetValue(ParamID(Prop::BG_TEXMAP_USE_MAIN), t, TRUE);
        settings.setTexmap(RendererParam::BG_TEXMAP, wrapped);
    } else {
        Interface* const ip = GetCOREInterface();
        ip->SetUseEnvironmentMap(TRUE);
        ip->SetEnvironmentMap(wrapped);
    }
}

void applyToObject(::Object* const object, const Rgb& color, const float multiplier, const TimeValue t) {
    if (auto* const modifiable = dynamic_cast<LightmixModifiable*>(object)) {
        modifiable->bakeLightMix(color, multiplier);
    } else if (auto* const light =
                   object->SuperClassID() == LIGHT_CLASS_ID ? dynamic_cast<LightObject*>(object) : nullptr) {
        light->SetIntensity(t, light->GetIntensity(t) * multiplier);
        const auto tinted = [&](const Point3& before) {
            return Point3(before.x * color.r, before.y * color.g, before.z * color.b);
        };
        // A photometric light keeps its colour, which may come from a temperature, and is tinted by its filter.
        if (auto* const photometric = dynamic_cast<LightscapeLight*>(light)) {
            photometric->SetRGBFilter(t, tinted(photometric->GetRGBFilter(t)));
        } else {
            light->SetRGBColor(t, tinted(light->GetRGBColor(t)));
        }
    }
}

void collectLightMaterials(INode* const node, const TimeValue t, std::set<LightmixModifiable*>& done) {
    Utils::forEachMtl(node->GetMtl(), [&](::Mtl* const material) {
        if (isEmittingLightMtl(material, t)) {
            if (auto* const modifiable = dynamic_cast<LightmixModifiable*>(material)) {
                done.insert(modifiable);
            }
        }
        return true;
    });
}

} // namespace

bool isEmittingLightMtl(::Mtl* const material, const TimeValue t) {
    if (!material || material->ClassID() != LIGHT_MTL_CLASS_ID) {
        return false;
    }
    IParamBlock2* const block = material->GetParamBlock(0);
    return block && block->GetInt(LightMtlParam::EMIT_LIGHT, t);
}

bool isLightEmitter(INode* const node, const TimeValue t) {
    if (!node) {
        return false;
    }
    ::Object* const object = node->EvalWorldState(t).obj;
    if (!object) {
        return false;
    }
    return object->SuperClassID() == LIGHT_CLASS_ID || hasEmittingLightMtl(node->GetMtl(), t);
}

bool applyLightMixToGroup(const Stack<AnimHandle>& handles, const bool includesEnvironment, IMaxSettings* settings,
                          const Rgb& color, const float multiplier) {
    const TimeValue t = GetCOREInterface()->GetTime();
    if (includesEnvironment && settings) {
        applyToEnvironment(*settings, color, multiplier, t);
    }
    Group group(handles);
    if (sharesObjectsOutside(group)) {
        IInstanceMgr::GetInstanceMgr()->MakeObjectsUnique(group.nodeTable, IInstanceMgr::kIndividual);
        debugPrint("Making unique");
        group = Group(handles);
    }
    for (::Object* const object : group.objects) {
        applyToObject(object, color, multiplier, t);
    }
    // A material that several nodes of the group share is changed once.
    std::set<LightmixModifiable*> materials;
    for (INode* const node : group.nodes) {
        collectLightMaterials(node, t, materials);
    }
    for (LightmixModifiable* const material : materials) {
        material->bakeLightMix(color, multiplier);
    }
    return true;
}

void selectGroup(const Stack<AnimHandle>& handles, const Utils::SelectionAction action) {
    Stack<INode*> nodes;
    for (const AnimHandle handle : handles) {
        if (INode* const node = findNode(handle)) {
            nodes.push(node);
        }
    }
    Utils::selectNodes(nodes, action);
}

} // namespace Tamrix
