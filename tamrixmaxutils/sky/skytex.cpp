#include "tamrixmaxutils/sky/skytex.h"

#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/sky/preview.h"

#include <engine/resourcemanager.h>
#include <engine/shadecontext.h>

#include <variant>

namespace Tamrix {

using namespace MaxSDK::Graphics;

namespace {

/// A sample slot has no exposure control, and the sky is far brighter than white.
constexpr float SAMPLE_SLOT_EXPOSURE = 0.2f;

/// What makes the host's bitmap shader wrap a picture around the scene as it is.
const std::pair<String, std::variant<int, float>> SPHERICAL_MAPPING[] = {
    {u"Blur", 1.f},      {u"BlurOffset", 0.f},  {u"Clip", 0},     {u"EnvType", 1},  {u"MapChannel", 1},
    {u"MapSlotType", 1}, {u"ShowMapOnBack", 1}, {u"UAngle", 0.f}, {u"VAngle", 0.f}, {u"WAngle", 0.f},
    {u"UOffset", 0.f},   {u"VOffset", 0.f},     {u"UScale", 1.f}, {u"VScale", 1.f},
};

/// The zenith is in the middle of the unit square and the horizon on its inscribed circle; the corners show the ground.
Dir getFisheyeDirection(const Point3& uvw) {
    const float x = clamp(2.f * uvw.x - 1.f, -1.f, 1.f);
    const float y = clamp(2.f * uvw.y - 1.f, -1.f, 1.f);
    const float azimuth = std::atan2(y, x);
    const float fromMiddle = std::hypot(x, y);
    const bool isGround = fromMiddle > 1.f;
    const float radius = isGround ? 2.f - fromMiddle : fromMiddle;
    const float height = std::sqrt(1.f - sqr(radius));
    return {radius * std::cos(azimuth), radius * std::sin(azimuth), isGround ? -height : height};
}

} // namespace

void SkyTex::fillSkyParams(SkyParams& out, const TimeValue t) const {
    out.intensity = pblock->GetFloat(SkyParam::INTENSITY_MULTIPLIER, t);
    out.turbidity = pblock->GetFloat(SkyParam::TURBIDITY, t);
    out.horizonBlur = pblock->GetFloat(SkyParam::HORIZON_BLUR, t);
    out.groundColor = toRgb(pblock->GetColor(SkyParam::GROUND_COLOR, t)).withAlpha(1.f);
    out.affectGround = pblock->GetInt(SkyParam::AFFECT_GROUND, t);
    out.model = static_cast<SkyModel>(pblock->GetInt(SkyParam::SKY_MODEL, t));
    out.sundiskAmount = pblock->GetFloat(SkyParam::MORVFAKE_SUNDISK_AMOUNT, t);
    out.sunsideAmount = pblock->GetFloat(SkyParam::MORVFAKE_SUNSIDE_AMOUNT, t);
    out.horizonColor = toRgb(pblock->GetColor(SkyParam::MORVFAKE_HORIZON_COLOR, t));
    out.zenithColor = toRgb(pblock->GetColor(SkyParam::MORVFAKE_ZENITH_COLOR, t));
}

void SkyTex::updateImpl(const TimeValue t, Interval& /*valid*/) {
    fillSkyParams(params, t);
    shaderStale = true;
}

int SkyTex::RenderBegin(const TimeValue t, const ULONG flags) {
    // The sun may have moved since the last render, and that causes no update.
    shaderStale = true;
    return TexmapTemplate::RenderBegin(t, flags);
}

void SkyTex::prepareShader(ShadeContext& context) {
    const SimpleLock::Guard guard(lock);
    if (shaderStale.load(std::memory_order_relaxed)) {
        const IShadeContext* const engine = getEngineContext(context);
        shader.init(params, engine ? engine->getSunParams() : SunParamsSharedWithSky());
        shaderStale.store(false, std::memory_order_release);
    }
}

AColor SkyTex::EvalColor(ShadeContext& context) {
    if (shaderStale.load(std::memory_order_acquire)) {
        prepareShader(context);
    }
    const Rgb color = context.InMtlEditor() ? shader.evalSky(getFisheyeDirection(context.UVW(0))) * SAMPLE_SLOT_EXPOSURE
                                            : shader.evalSky(toDir(context.V()));
    return toAColor(color.withAlpha(1.f));
}

Optional<XmlWriterNode> SkyTex::exportMap(IResourceManager& resources, const ChildExporter&) {
    // Under the scene's own sun, as the sky is rendered.
    SkyShader exported;
    exported.init(params, resources.getSun());
    return exported.exportMap();
}

void SkyTex::cloneDataFrom(const SkyTex& source) {
    const SimpleLock::Guard guard(source.lock);
    params = source.params;
    shader = source.shader;
    shaderStale = source.shaderStale.load();
}

BaseInterface* SkyTex::GetInterface(const Interface_ID id) {
    if (id == ISHADER_MANAGER_INTERFACE_ID) {
        return viewportShader.getManager(*this);
    }
    if (id == IPARAMETER_TRANSLATOR_INTERFACE_ID) {
        return static_cast<IParameterTranslator*>(this);
    }
    return TexmapTemplate::GetInterface(id);
}

bool SkyTex::GetParameterValue(const TimeValue t, const MCHAR* const name, void* const value, ShaderParameterType) {
    const String wanted = name;
    if (wanted.equalsIgnoringCase(u"Bitmap")) {
        SkyParams current;
        fillSkyParams(current, t);
        const Optional<Io::Path> file = writeSkyPreview(current, t);
        if (file) {
            *static_cast<MSTR*>(value) = toMstr(file->nativeStr());
        }
        return bool(file);
    }
    for (const auto& [known, answer] : SPHERICAL_MAPPING) {
        if (wanted.equalsIgnoringCase(known)) {
            std::visit([value]<class T>(const T number) { *static_cast<T*>(value) = number; }, answer);
            return true;
        }
    }
    return false;
}

} // namespace Tamrix
