#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// What the renderer knows of the shaded point, as a colour: a map channel's coordinates or their change across a
/// pixel, the normals, how squarely the surface faces the eye and how far it lies from it. Black away from surfaces.
class DataMap final : public XmlMap {
public:
    DataMap(const XmlReaderNode& element, const MapReading& reading)
        : XmlMap(element), mapChannel(reading.coordinates.mapChannel) {
        const std::pair<const char16_t*, Mode> modes[] = {{u"UVW", Mode::UVW},
                                                          {u"dUvw", Mode::UVW_FOOTPRINT},
                                                          {u"shadingNormal", Mode::SHADING_NORMAL},
                                                          {u"geometryNormal", Mode::GEOMETRY_NORMAL},
                                                          {u"dotProduct", Mode::FACING},
                                                          {u"zDepth", Mode::DISTANCE}};
        mode = readWord(element, u"mode", modes, u"mode");
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Rgb(0.f, 0.f, 0.f, 1.f);
        }
        const auto encode = [](const Dir& direction) { return Rgb((direction + Dir(1.f)) * 0.5f); };
        switch (mode) {
        case Mode::UVW:
            return Rgb(context.getUvw(mapChannel)).withAlpha(1.f);
        case Mode::UVW_FOOTPRINT:
            return Rgb(context.getUvwFootprint(mapChannel) * context.getPixelWorldRatio(1.f)).withAlpha(1.f);
        case Mode::SHADING_NORMAL:
            return encode(context.getShadingNormal(NormalKind::BUMPED)).withAlpha(1.f);
        case Mode::GEOMETRY_NORMAL:
            return encode(context.getGeometryNormal()).withAlpha(1.f);
        case Mode::FACING: {
            const Dir towardsEye = normalize(context.getRayOrigin() - context.getPosition());
            return Rgb(std::abs(dot(context.getShadingNormal(NormalKind::BUMPED), towardsEye))).withAlpha(1.f);
        }
        case Mode::DISTANCE:
            return Rgb(length(context.getPosition() - context.getRayOrigin())).withAlpha(1.f);
        }
        return Rgb(0.f, 0.f, 0.f, 1.f);
    }

private:
    enum class Mode { UVW, UVW_FOOTPRINT, SHADING_NORMAL, GEOMETRY_NORMAL, FACING, DISTANCE };

    int mapChannel = 0;
    Mode mode = Mode::UVW;
};

} // namespace

SharedPtr<Abstract::Map> makeDataMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<DataMap>(element, reading);
}

} // namespace Tamrix::SceneFile
