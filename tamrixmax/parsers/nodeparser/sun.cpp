// The sun is no geometry: the engine's scene has one description of it, which the first sun that is on fills.

#include "tamrixmaxshared/contract/sun.h"

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/background.h"
#include "tamrixmaxshared/contract/skytex.h"
#include "tamrixmaxshared/exclusions.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/sunlight.h"
#include "tamrixmaxshared/wrappers.h"

#include <engine/scene.h>
#include <engine/sun.h>
#include <host/light.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

namespace Tamrix {
namespace {

constexpr int DUPLICATE_SUN_ERROR = 12;

/// The first one, depth first, in the slots that are switched on.
Texmap* findSkyMap(Texmap* const map) {
    if (!map || map->ClassID() == SKY_TEX_CLASS_ID) {
        return map;
    }
    for (int i = 0; i < map->NumSubTexmaps(); ++i) {
        if (Texmap* const sky = map->SubTexmapOn(i) ? findSkyMap(map->GetSubTexmap(i)) : nullptr) {
            return sky;
        }
    }
    return nullptr;
}

SunColorMode getColorMode(const IParamBlock2& block, const TimeValue t) {
    if (block.GetInt(SunParam::COLOR_MODE, t) != SunColorSource::REALISTIC) {
        return SunColorMode::DIRECT;
    }
    return block.GetInt(SunParam::TEXTURED, t) ? SunColorMode::REALISTIC_TEXTURED : SunColorMode::REALISTIC;
}

Sun describeSun(const INode& node, LightObject& light, const TimeValue t) {
    const IParamBlock2& block = *light.GetParamBlock(0);
    const float intensity = light.GetIntensity(t);
    Sun sun;
    sun.active = true;
    sun.colorMode = getColorMode(block, t);
    sun.direction = Utils::getSunDirection(node, t);
    sun.color = (Utils::getSunTint(block, t) * intensity).withAlpha(intensity);
    sun.sizeMultiplier = block.GetFloat(SunParam::SIZE_MULTIPLIER, t);
    sun.visibleDirectly = block.GetInt(SunParam::VISIBLE_DIRECTLY, t);
    sun.visibleInReflections = block.GetInt(SunParam::VISIBLE_REFL, t);
    sun.visibleInRefractions = block.GetInt(SunParam::VISIBLE_REFR, t);
    sun.excludedNodes = Utils::getExcludedNodes(&block, SunParam::EXCLUDE_LIST, SunParam::EXCLUDE_LIST_INCLUDE_MOD);
    return sun;
}

} // namespace

float getSkyTurbidity(const ParseContext& context) {
    const TimeValue t = context.getRenderParams().time;
    Texmap* const sky = findSkyMap(Utils::getBackgroundSettings(*context.getRenderParams().settings, t).getActiveMap());
    return sky ? sky->GetParamBlock(0)->GetFloat(SkyParam::TURBIDITY, t) : Sun().turbidity;
}

void parseSun(ParseContext& context, const NodeRecord& record) {
    INode* const node = record.node;
    const TimeValue t = context.getRenderParams().time;
    auto* const light = dynamic_cast<LightObject*>(Utils::unwrapScriptedLight(Utils::getBaseObject(node, t)));
    if (!light || !light->GetParamBlock(0)->GetInt(SunParam::ON, t)) {
        return;
    }
    Sun& sun = context.getScene().getSun();
    if (sun.active) {
        reportNodeError(node, DUPLICATE_SUN_ERROR,
                        String(u"Duplicate active sun found, it will be ignored.\nOffending object: ") +
                            node->GetName(),
                        u"Select extra sun");
        context.getRegistry().spareSunNodes.insert(Animatable::GetHandleByAnim(node));
        return;
    }
    sun = describeSun(*node, *light, t);
    sun.turbidity = getSkyTurbidity(context);
    context.getRegistry().activeSunNode = Animatable::GetHandleByAnim(node);
    context.noteSunChange();
}

void SceneParser::replaceLostSun() {
    HandleSet& spares = registry.spareSunNodes;
    if (!getScene().getSun().active && !spares.empty()) {
        const AnimHandle oldest = spares.extract(spares.begin()).value();
        parseSun(*this, {.node = static_cast<INode*>(Animatable::GetAnimByHandle(oldest))});
    }
}

void SceneParser::noteSunChange() {
    if (referenceManager) {
        referenceManager->getChanges().environmentChanged = true;
    }
}

} // namespace Tamrix
