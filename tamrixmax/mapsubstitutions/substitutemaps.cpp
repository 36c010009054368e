#include "tamrixmax/mapsubstitutions/substitutemaps.h"

#include "tamrixmax/mapsubstitutions/falloffsubstitutetex.h"
#include "tamrixmax/mapsubstitutions/particleagesubstitutetex.h"
#include "tamrixmaxshared/contract/normaltex.h"

#include <host/hold.h>
#include <host/interface.h>
#include <host/paramblock.h>

#include <unordered_map>

namespace Tamrix {
namespace {

namespace NormalBump = HostMap::NormalBump;

constexpr std::pair<ParamID, ParamID> NORMAL_PARAM_SOURCES[] = {
    {NormalTexParam::MULTIPLIER, NormalBump::MULTIPLIER},
    {NormalTexParam::FLIP_RED, NormalBump::FLIP_RED},
    {NormalTexParam::FLIP_GREEN, NormalBump::FLIP_GREEN},
    {NormalTexParam::SWAP_RED_GREEN, NormalBump::SWAP_RED_GREEN},
    {NormalTexParam::ADDITIONAL_BUMP_STRENGTH, NormalBump::BUMP_MULTIPLIER},
    {NormalTexParam::ADDITIONAL_BUMP_ON, NormalBump::BUMP_MAP_ON},
};

/// Null when the scene-objects plug-in is not loaded.
Texmap* createNormalTex(Texmap& source, const TimeValue t) {
    auto* map = static_cast<Texmap*>(GetCOREInterface()->CreateInstance(TEXMAP_CLASS_ID, NORMAL_TEX_CLASS_ID));
    if (!map) {
        return nullptr;
    }
    const IParamBlock2& from = *source.GetParamBlock(0);
    map->SetName(source.GetName());
    map->SetSubTexmap(0, from.GetInt(NormalBump::NORMAL_MAP_ON) ? source.GetSubTexmap(0) : nullptr);
    map->SetSubTexmap(1, source.GetSubTexmap(1));
    for (const auto& [id, sourceId] : NORMAL_PARAM_SOURCES) {
        map->GetParamBlock(0)->SetValue(id, t, from.GetFloat(sourceId, t));
    }
    return map;
}

Texmap* createReplacement(Texmap& source, const TimeValue t) {
    const Class_ID classId = source.ClassID();
    if (classId == HostMap::Falloff::CLASS_ID) {
        return new FalloffSubstituteTex(source, t);
    }
    if (classId == HostMap::ParticleAge::CLASS_ID) {
        return new ParticleAgeSubstituteTex(source);
    }
    return classId == NormalBump::CLASS_ID ? createNormalTex(source, t) : nullptr;
}

class Substitution {
public:
    explicit Substitution(const TimeValue time) : time(time) {}

    Texmap* substitute(Texmap* source) {
        if (!source) {
            return nullptr;
        }
        const auto [entry, isNew] = results.try_emplace(Animatable::GetHandleByAnim(source), source);
        if (!isNew) {
            return entry->second;
        }
        Texmap* replacement = createReplacement(*source, time);
        Texmap* result = entry->second = replacement ? replacement : source;
        substituteBelow(*result);
        return result;
    }

private:
    void substituteBelow(Texmap& map) {
        for (int slot = 0; slot < map.NumSubTexmaps(); ++slot) {
            Texmap* input = map.GetSubTexmap(slot);
            if (Texmap* result = substitute(input); result != input) {
                map.SetSubTexmap(slot, result);
            }
        }
    }

    const TimeValue time;
    /// By handle: a replaced map may be deleted, and its address used again, while the walk goes on.
    std::unordered_map<AnimHandle, Texmap*> results;
};

} // namespace

Texmap* substituteMaps(Texmap* root, const TimeValue t) {
    const SuspendAll suspend;
    Texmap* result = Substitution(t).substitute(root);
    if (result != root) {
        root->MaybeAutoDelete();
    }
    return result;
}

} // namespace Tamrix
