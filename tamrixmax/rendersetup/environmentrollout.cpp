#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertyids.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;
using RadioItem = Abstract::Rollout::RadioItem;

enum Control {
    IDC_OVERRIDE_DIRECT = 2020,
    IDC_DIRECT_MAP_USE = 2021,
    IDC_OVERRIDE_REFLECT = 2022,
    IDC_REFLECT_MAP_USE = 2023,
    IDC_OVERRIDE_REFRACT = 2024,
    IDC_REFRACT_MAP_USE = 2025,
    IDC_MAIN_MAP_USE = 2026,
    IDC_MAIN_COLOR = 2032,
    IDC_DIRECT_COLOR = 2033,
    IDC_REFLECT_COLOR = 2035,
    IDC_REFRACT_COLOR = 2036,
    IDC_VOLUME_MTL = 2091,
    IDC_SOURCE_HOST = 2107,
    IDC_MAIN_MAP = 2237,
    IDC_DIRECT_MAP = 2238,
    IDC_REFLECT_MAP = 2240,
    IDC_REFRACT_MAP = 2241,
    IDC_SOURCE_OWN = 2242,
    IDC_VOLUME_MTL_USE = 2243,
};

constexpr int MATERIAL_SLOT = 0;
constexpr int ENVIRONMENT_SLOT = 1;
constexpr int OWN_ENVIRONMENT = 1;

constexpr RadioItem SOURCES[] = {
    {0, IDC_SOURCE_HOST,
     u"When selected, Tamrix will use the environment color/map set up in the 3ds Max's Environment and Effects "
     u"window."},
    {OWN_ENVIRONMENT, IDC_SOURCE_OWN,
     u"When selected, Tamrix will use its own environment color/map slot next to this radio button."}};

RolloutLine overrideRow(const PropertyId use, const int useId, const char16_t* caption, const char16_t* tooltip,
                        const PropertyId color, const int colorId, const char16_t* pickerTitle, const ParamID map,
                        const int mapId, const PropertyId mapUse, const int mapUseId) {
    return {Cell::checkBox(use, useId, caption, tooltip), Cell::color(color, colorId, pickerTitle, u""),
            Cell::map(map, mapId, ENVIRONMENT_SLOT, u""), Cell::checkBox(mapUse, mapUseId, u"", u"")};
}

std::vector<RolloutGroup> layout() {
    return {
        {u"Scene environment",
         {{Cell::radio(Prop::BG_SOURCE, SOURCES, {}),
           Cell::radioButton(IDC_SOURCE_HOST, u"Use 3ds Max settings (Environment tab)")},
          {Cell::radioButton(IDC_SOURCE_OWN, u"Use Tamrix:"),
           Cell::color(Prop::BG_COLOR, IDC_MAIN_COLOR, u"Environment color", u""),
           Cell::map(RendererParam::BG_TEXMAP, IDC_MAIN_MAP, ENVIRONMENT_SLOT, u""),
           Cell::checkBox(Prop::BG_TEXMAP_USE_MAIN, IDC_MAIN_MAP_USE, u"", u"")}}},
        {u"Environment overrides",
         {overrideRow(Prop::BG_OVERRIDE_DIRECT, IDC_OVERRIDE_DIRECT, u"Direct visibility override:",
                      u"When checked, the color/map next to this checkbox will be used as an override for the "
                      u"environment map visible directly from the camera.",
                      Prop::BG_COLOR_DIRECT, IDC_DIRECT_COLOR, u"Directly visible environment override.",
                      RendererParam::BG_TEXMAP_DIRECT, IDC_DIRECT_MAP, Prop::BG_TEXMAP_USE_DIRECT, IDC_DIRECT_MAP_USE),
          overrideRow(Prop::BG_OVERRIDE_REFLECT, IDC_OVERRIDE_REFLECT, u"Reflections override:",
                      u"When checked, the color/map next to this checkbox will be used as an override for the "
                      u"environment map visible in reflections.",
                      Prop::BG_COLOR_REFLECT, IDC_REFLECT_COLOR, u"Reflect environment override",
                      RendererParam::BG_TEXMAP_REFLECT, IDC_REFLECT_MAP, Prop::BG_TEXMAP_USE_REFLECT,
                      IDC_REFLECT_MAP_USE),
          overrideRow(Prop::BG_OVERRIDE_REFRACT, IDC_OVERRIDE_REFRACT, u"Refractions override:",
                      u"When checked, the color/map next to this checkbox  will be used as an override for the "
                      u"environment map visible in refractions.",
                      Prop::BG_COLOR_REFRACT, IDC_REFRACT_COLOR, u"Refract environment override.",
                      RendererParam::BG_TEXMAP_REFRACT, IDC_REFRACT_MAP, Prop::BG_TEXMAP_USE_REFRACT,
                      IDC_REFRACT_MAP_USE)}},
        {u"",
         {{Cell::checkBox(Prop::GLOBAL_VOLUME_MTL_USE, IDC_VOLUME_MTL_USE, u"Global volume material:",
                          u"When checked, the material placed next to this checkbox will be used as the global "
                          u"volumetric medium for the scene. Useful for simulating fog/aerial perspective."),
           Cell::map(RendererParam::GLOBAL_VOLUME_MTL, IDC_VOLUME_MTL, MATERIAL_SLOT,
                     u"Material whose volumetric medium is used instead of air in the scene.")}}},
    };
}

class EnvironmentRollout final : public GeneratedRollout {
public:
    EnvironmentRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const bool own = readInt(Prop::BG_SOURCE) == OWN_ENVIRONMENT;
        std::vector<Utils::EnablingRule> rules = {
            {{Prop::BG_COLOR, Prop::BG_TEXMAP_USE_MAIN}, own},
            {{RendererParam::BG_TEXMAP}, own && readBool(Prop::BG_TEXMAP_USE_MAIN)},
        };
        struct Row {
            PropertyId use;
            PropertyId color;
            PropertyId mapUse;
            ParamID map;
        };
        for (const Row& row : {Row{Prop::BG_OVERRIDE_REFLECT, Prop::BG_COLOR_REFLECT, Prop::BG_TEXMAP_USE_REFLECT,
                                   RendererParam::BG_TEXMAP_REFLECT},
                               Row{Prop::BG_OVERRIDE_REFRACT, Prop::BG_COLOR_REFRACT, Prop::BG_TEXMAP_USE_REFRACT,
                                   RendererParam::BG_TEXMAP_REFRACT},
                               Row{Prop::BG_OVERRIDE_DIRECT, Prop::BG_COLOR_DIRECT, Prop::BG_TEXMAP_USE_DIRECT,
                                   RendererParam::BG_TEXMAP_DIRECT}}) {
            const bool on = readBool(row.use);
            rules.push_back({{row.color, row.mapUse}, on});
            rules.push_back({{row.map}, on && readBool(row.mapUse)});
        }
        rules.push_back({{RendererParam::GLOBAL_VOLUME_MTL}, readBool(Prop::GLOBAL_VOLUME_MTL_USE)});
        return rules;
    }
};

} // namespace

Abstract::Rollout* makeEnvironmentRollout(const RolloutContext& context, const RolloutRow& row) {
    return new EnvironmentRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
