// The material slots of a node. Each distinct one is converted once in a parse.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/overrideexemption.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/wrappers.h"

#include <host/node.h>
#include <host/paramblock.h>
#include <host/stdmaterials.h>

#include <tuple>

namespace Tamrix {
namespace {

::Mtl* chooseMaterial(INode* node, ::Mtl* own, const RenderParams& params) {
    const RenderParams::MaterialOverride& mtlOverride = params.mtlOverride;
    const bool overridden = mtlOverride.material && mtlOverride.nodes.passes(node) && !isOverrideExempt(own, params);
    return overridden ? mtlOverride.material : own;
}

int countSlots(::Mtl* material) {
    return material && material->IsMultiMtl() ? std::max(material->NumSubMtls(), 1) : 1;
}

bool isSwitchedOff(::Mtl& multiMaterial, const int materialId, const TimeValue t) {
    if (multiMaterial.ClassID() != Class_ID(MULTI_CLASS_ID, 0)) {
        return false;
    }
    const IParamBlock2& block = *multiMaterial.GetParamBlock(0);
    for (int entry = 0; entry < block.Count(MultiMtl::multi_ons); ++entry) {
        if (!block.GetInt(MultiMtl::multi_ons, t, entry) && block.GetInt(MultiMtl::multi_ids, t, entry) == materialId) {
            return true;
        }
    }
    return false;
}

DisplacementEntry makeDisplacementEntry(const DisplacementSettings& settings, INode* node, const RenderParams& params) {
    if (!settings.map) {
        return {};
    }
    return {
        .map = makeShared<MaxMap>(params, node, settings.map),
        .minimum = settings.minimum,
        .maximum = settings.maximum * settings.amountScale,
        .waterLevel = settings.waterLevel,
        .flagA = settings.flagA,
        .flagB = settings.flagB,
        .vectorFlag = settings.vectorFlag,
        .vectorMode = settings.vectorMode,
        .uvwChannel = settings.uvwChannel,
        .sizeOverride = settings.sizeOverride,
    };
}

} // namespace

::Mtl* ParseContext::getSubMaterial(::Mtl* material, const int slot, const TimeValue t) {
    while (material && material->IsMultiMtl()) {
        const int index = std::min(material->NumSubMtls() - 1, slot);
        material = index < 0 || isSwitchedOff(*material, index, t) ? nullptr : material->GetSubMtl(index);
    }
    return material;
}

void SceneParser::resolveNodeMaterials(const NodeRecord& record, MaterialBundle& bundle) {
    resolveSlots(record, bundle.requests, &bundle);
}

void SceneParser::resolveMaterialRequests(const NodeRecord& record, Stack<MaterialRequest>& requests,
                                          SlotChoice& latest, RequestSource& source) {
    resolveSlots(record, requests, nullptr, &latest, &source);
}

bool SceneParser::asksAsBefore(const NodeRecord& record, const SlotChoice& latest, const RequestSource& source) {
    if (!source.isSet || record.generated) {
        return false;
    }
    INode* const node = record.node;
    ::Mtl* const assigned = node->GetMtl();
    if (assigned != source.assigned) {
        return false;
    }
    ::Mtl* const chosen = chooseMaterial(node, assigned, *renderParams);
    if (chosen != source.chosen || !latest.holds(assigned, chosen)) {
        return false;
    }
    // The modifiers give every slot what they gave the node before.
    const ::Object* const stack = node->GetObjOrWSMRef();
    if (stack != source.stack || !modifierMemo.holds(stack, source.displacementMaterial)) {
        return false;
    }
    const SimpleLock::Guard guard(maxLock);
    ObjState state = ObjState::ofNodeFlags(*node, renderParams->time);
    state.hasHairModifier = modifierMemo.hasHairModifier;
    state.hairAsPlanes = modifierMemo.hairAsPlanes;
    return state == source.state;
}

void SceneParser::resolveSlots(const NodeRecord& record, Stack<MaterialRequest>& requests, MaterialBundle* converted,
                               SlotChoice* const latest, RequestSource* const source) {
    const RenderParams& params = *renderParams;
    ::Mtl* assigned = record.generated ? record.material : record.node->GetMtl();
    ::Mtl* chosen = chooseMaterial(record.node, assigned, params);
    SlotChoice ownChoice;
    SlotChoice& choice = latest ? *latest : ownChoice;
    const bool known = choice.holds(assigned, chosen);
    ::Mtl* displacing = nullptr;
    if (!known) {
        ::Mtl* own = Utils::resolveMaterial(assigned, params.time);
        ::Mtl* used = chosen == assigned ? own : Utils::resolveMaterial(chosen, params.time);
        displacing = params.mtlOverride.preserveDisplacement ? own : used;
        choice.isComplete = false;
        choice.heldAssigned = assigned;
        choice.heldChosen = chosen;
        choice.used = used;
        choice.slotCount = std::max(countSlots(used), countSlots(own));
        choice.slots.truncate(0);
    }
    ::Mtl* const used = choice.used;
    const Optional<Rgb> copyColour = record.generated ? Optional<Rgb>(record.colour) : std::nullopt;
    // A node without a material has its wire colour, but an empty slot of a multi-material is black.
    const Optional<Rgb> emptySlotColour = used && !copyColour ? Optional<Rgb>(Rgb::BLACK) : copyColour;

    // Requests that come from the materials, the modifiers and the node's flags alone, the same for all slots.
    bool fromSourceAlone = source && !record.generated && record.node && choice.slotCount > 0;
    const SimpleLock::Guard guard(maxLock);
    for (int slot = 0; slot < choice.slotCount; ++slot) {
        ::Mtl* material = nullptr;
        ::Mtl* displacementMaterial = nullptr;
        if (known) {
            std::tie(material, displacementMaterial) = choice.slots[slot];
        } else {
            material = getSubMaterial(used, slot, params.time);
            displacementMaterial = displacing == used ? material : getSubMaterial(displacing, slot, params.time);
            if (latest) {
                latest->slots.emplace(material, displacementMaterial);
            }
        }
        MaterialRequest request = makeMaterialRequest(record.node, material, displacementMaterial, copyColour,
                                                      params.time, displacementCache, modifierMemo);
        if (fromSourceAlone) {
            fromSourceAlone = material && (slot == 0 || (displacementMaterial == source->displacementMaterial &&
                                                         request.objState == source->state));
            source->displacementMaterial = displacementMaterial;
            source->state = request.objState;
        }
        if (!material && record.node) {
            // A wire material shows no more of its node than the name and the wire colour, which many nodes share.
            const WireMaterialKey key{record.node->GetName(), record.node->GetWireColor(), used != nullptr};
            request.keyObject = wireMaterialNodes.try_emplace(key, record.node).first->second;
        }
        if (!converted) {
            requests.push(request);
            continue;
        }

        // Nodes mostly ask as the one before did, or else as the latest one with the same material did.
        const auto asks = [&](const MaterialCache::iterator entry) {
            return entry != materialCache.end() && std::is_eq(compareRequests(entry->first, request));
        };
        if (!asks(lastConversion)) {
            // Wire materials are left out: there may be one for every node.
            MaterialCache::iterator unkept = materialCache.end();
            MaterialCache::iterator& lastOfKey =
                material ? lastConversionOf.try_emplace(request.keyObject, materialCache.end()).first->second : unkept;
            if (!asks(lastOfKey)) {
                lastOfKey = materialCache.find(request);
            }
            if (lastOfKey == materialCache.end()) {
                const Optional<Rgb>& colour = material ? copyColour : emptySlotColour;
                ConvertedSlot fresh{convertMaterial(material, request.objState, params, record.node, colour),
                                    makeDisplacementEntry(request.displacement, record.node, params)};
                lastOfKey = materialCache.emplace(request, std::move(fresh)).first;
            }
            lastConversion = lastOfKey;
        }
        requests.push(request);
        converted->sets.push(lastConversion->second.set);
        converted->displacements.push(lastConversion->second.displacement);
    }
    choice.isComplete = true;
    if (source) {
        source->isSet = fromSourceAlone;
        source->assigned = assigned;
        source->chosen = chosen;
        source->stack = record.node ? record.node->GetObjOrWSMRef() : nullptr;
    }
}

void SceneParser::convertNodeMaterials(const NodeRecord& record, Stack<IMaterialSet>& sets) {
    MaterialBundle bundle;
    resolveNodeMaterials(record, bundle);
    sets.pushAll(bundle.sets);
}

} // namespace Tamrix
