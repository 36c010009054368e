#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/shadecontext.h>
#include <engine/skyshader.h>

namespace Tamrix::SceneFile {
namespace {

class SkyMap final : public XmlMap {
public:
    SkyMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        SkyParams params;
        const float model = readFloat(element, u"model", float(params.model));
        if (model != 0.f && model != 1.f && model != 2.f) {
            fail(element, u"unknown sky model");
        }
        params.model = SkyModel(int(model));
        params.intensity = readFloat(element, u"intensity", params.intensity);
        params.turbidity = readFloat(element, u"turbidity", params.turbidity);
        params.horizonBlur = readFloat(element, u"horizonBlur", params.horizonBlur);
        params.groundColor = readVector(element, u"groundColor", params.groundColor);
        params.affectGround = readSwitch(element, u"affectGround");
        params.zenithColor = readVector(element, u"zenithColor", params.zenithColor);
        params.horizonColor = readVector(element, u"horizonColor", params.horizonColor);
        params.sundiskAmount = readFloat(element, u"sundiskAmount", params.sundiskAmount);
        params.sunsideAmount = readFloat(element, u"sunsideAmount", params.sunsideAmount);
        const Rgb toSun = readVector(element, u"sunDirection", Rgb(0.f, 0.f, 1.f));
        SunParamsSharedWithSky sun;
        sun.direction = normalize(Dir(toSun.r, toSun.g, toSun.b));
        if (!isFinite(sun.direction)) {
            fail(element, u"the sun's direction has no length");
        }
        shader.init(params, reading.sun ? *reading.sun : sun);
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        return shader.evalSky(context.getRay().direction).withAlpha(1.f);
    }

private:
    SkyShader shader;
};

} // namespace

SharedPtr<Abstract::Map> makeSkyMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<SkyMap>(element, reading);
}

} // namespace Tamrix::SceneFile
