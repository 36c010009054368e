#include "standins/engine/src/settings/choicenames.h"

#include <engine/fbwindow.h>
#include <engine/propertyids.h>
#include <engine/solvers.h>

namespace Tamrix::Engine {
namespace {

using Choice = Detail::ExtendedEnumValue;

constexpr Choice VFB_TYPES[] = {
    {VfbType::NONE, u"none"},
    {VfbType::NATIVE, u"native"},
    {VfbType::WX, u"wx"},
    {VfbType::DOCKED, u"docked"},
};

constexpr Choice RENDER_ENGINES[] = {
    {RenderEngine::SIMPLE_PT, u"SimplePT"},
    {RenderEngine::LIGHT_TRACER, u"LightTracer"},
    {RenderEngine::PROGRESSIVE, u"Progressive"},
    {RenderEngine::VCM, u"VCM"},
    {RenderEngine::VPL, u"VPL"},
    {RenderEngine::PPM, u"PPM"},
};

constexpr Choice GI_SOLVERS[] = {
    {GiSolver::NONE, u"None"}, {GiSolver::PATH_TRACING, u"PathTracing"}, {GiSolver::PHOTON_MAP, u"PhotonMap"},
    {GiSolver::VPL, u"VPL"},   {GiSolver::GI_CACHE, u"GiCache"},
};

constexpr Choice TEXMAP_FILTERINGS[] = {{0, u"None"}, {1, u"AllButOpacity"}, {2, u"All"}};

} // namespace

Detail::EnumTableView getChoiceNames(const PropertyId id) {
    switch (id) {
    case Prop::VFB_TYPE:
        return VFB_TYPES;
    case Prop::RENDER_ENGINE:
        return RENDER_ENGINES;
    case Prop::PRIMARY_SOLVER:
    case Prop::SECONDARY_SOLVER:
        return GI_SOLVERS;
    case Prop::TEXMAP_FILTERING:
        return TEXMAP_FILTERINGS;
    default:
        return {};
    }
}

} // namespace Tamrix::Engine
