// What belongs to the scene as a whole: atmospherics, default lights, the global volume and the environment.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/parsers/materialfactory/inputs.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/nodeparser/maxatmospheric.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"
#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmax/settings/backgroundoverrides.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/background.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/exclusions.h"

#include <engine/rayswitchermap.h>
#include <engine/scene.h>
#include <engine/sun.h>
#include <engine/widegamut.h>
#include <host/atmosphere.h>
#include <vendors/fumefx.h>

namespace Tamrix {
namespace {

/// Effects that only draw objects which are translated as nodes.
constexpr Class_ID REDUNDANT_ATMOSPHERICS[] = {{0x0c077ad6, 0x45357e23}};

/// One of the lights of a material preview. It casts no shadow and does not fade with distance.
class DefaultLight final : public Abstract::LightShader {
public:
    explicit DefaultLight(const ::DefaultLight& source)
        : position(toPos(source.tm.GetTrans())),
          colour(TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(toRgb(source.ls.color * source.ls.intens))) {}

    void illuminate(IShadeContext& context, BsdfComponents& light, Rgb& transmission) const override {
        transmission = Rgb::WHITE;
        light = {};
        if (context.getContextKind() == ContextKind::SURFACE) {
            light = context.evalBsdf(normalize(position - context.getPosition())).terms * (colour * PI);
        }
    }

private:
    const Pos position;
    /// How a white surface that faces the light looks.
    const Rgb colour;
};

ColorOrMap createBackground(const RenderParams& params, Texmap* map, const Rgb& color) {
    return createColorOrMap(params, nullptr, map, color, MapFlag::OPAQUE);
}

ColorOrMap createEnvironment(const RenderParams& params) {
    const MaxSettings& settings = *params.settings;
    const Utils::BackgroundSettings background = Utils::getBackgroundSettings(settings, params.time);
    const ColorOrMap main = createBackground(params, background.getActiveMap(), background.color);

    SharedPtr<RaySwitcherMap> switcher;
    for (const BackgroundOverride& row : BACKGROUND_OVERRIDES) {
        Texmap* map = settings.getBool(row.useMap) ? settings.getTexmap(row.map) : nullptr;
        if (!settings.getBool(row.enabled) || (map && map == background.getActiveMap())) {
            continue;
        }
        if (!switcher) {
            switcher = makeShared<RaySwitcherMap>(main);
        }
        switcher->addOverride(createBackground(params, map, settings.get(row.color, params.time).asRgb()), row.kind);
    }
    // The switcher covers its constant completely.
    return switcher ? ColorOrMap(Rgb(1.f, 0.f, 0.f), switcher) : main;
}

IMaterialSet createGlobalVolume(const RenderParams& params) {
    ::Mtl* material = params.settings->getMtl(RendererParam::GLOBAL_VOLUME_MTL);
    if (!material || !params.settings->getBool(Prop::GLOBAL_VOLUME_MTL_USE)) {
        return {};
    }
    return convertMaterial(material, ObjState(), params, nullptr);
}

/// The nodes that render selected names. The engine itself reads whether a list includes or excludes them.
Stack<INode*> getSelectedNodes(const MaxSettings& settings) {
    Stack<INode*> nodes;
    switch (RenderSelectedMode(settings.getInt(Prop::RENDER_SELECTED_MODE))) {
    case RenderSelectedMode::VIEWPORT_SELECTION: {
        Interface& host = *GetCOREInterface();
        for (int i = 0; i < host.GetSelNodeCount(); ++i) {
            nodes.push(host.GetSelNode(i));
        }
        break;
    }
    case RenderSelectedMode::LIST: {
        const ExcludedNodes listed = Utils::getExcludedNodes(settings.getPblock(), RendererParam::RENDER_SELECTED_LIST,
                                                             Prop::RENDER_SELECTED_INCLUDE_MODE);
        nodes.pushAll(listed.getNodes());
        break;
    }
    case RenderSelectedMode::DISABLED:
    case RenderSelectedMode::OBJECT_ID:
        break;
    }
    return nodes;
}

} // namespace

void SceneParser::addAtmospherics() {
    Interface& host = *GetCOREInterface();
    for (int i = 0; host.GetRendAtmosphere() && i < host.NumAtmospheric(); ++i) {
        Atmospheric& effect = *host.GetAtmospheric(i);
        if (!effect.Active(renderParams->time) || ArrayView(REDUNDANT_ATMOSPHERICS).contains(effect.ClassID()) ||
            // A recent FumeFX's nodes are media, which its atmospheric would show a second time.
            (effect.ClassID() == Vendors::FumeFx::ATMOSPHERIC_CLASS_ID && isFumeFxSupported(*this))) {
            continue;
        }
        referenceManager->addReference(&effect);
        referenceManager->fetchAssets();
        Interval valid = NEVER;
        effect.Update(renderParams->time, valid);
        getScene().addAtmospheric(makeAuto<MaxAtmospheric>(effect, *renderParams));
    }
}

void SceneParser::parseGlobals() {
    const RenderParams& params = *renderParams;
    IScene& scene = getScene();
    scene.setGlobalVolumeMaterial(createGlobalVolume(params));

    scene.setSelectedNodes(params.inMtlEdit ? Stack<INode*>() : getSelectedNodes(*params.settings));
    if (!params.inMtlEdit) {
        const SceneChanges& changes = referenceManager->getChanges();
        if (!params.interactive || changes.environmentChanged || changes.fullReparse) {
            scene.setEnvironment(createEnvironment(params));
            scene.getSun().turbidity = getSkyTurbidity(*this);
        }
    } else if (!params.settings->getBool(Prop::MTL_EDITOR_CUSTOM)) {
        for (const ::DefaultLight& light : params.defaultLights) {
            scene.addDefaultLight(makeAuto<DefaultLight>(light));
        }
        scene.setEnvironment(createBackground(params, params.environmentMap, params.settings->getRgb(Prop::BG_COLOR)));
    }
}

} // namespace Tamrix
