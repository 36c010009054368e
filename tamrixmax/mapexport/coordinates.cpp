#include "tamrixlib/common/check.h"
#include "tamrixmax/mapexport/mapexporter.h"
#include "tamrixmaxshared/contract/bitmaptex.h"

#include <host/paramblock.h>
#include <host/uvgen.h>

namespace Tamrix {
namespace {

/// From the host's seam of an environment to the engine's, in degrees.
constexpr float ENVIRONMENT_ROTATION = -90.f;

void addPlacement(const MapExport& source, const Dir& offset, const Dir& scale, const float blur,
                  XmlWriterNode& uvMap) {
    if (offset != Dir::ZERO) {
        uvMap.addChild(u"offset", offset);
    }
    if (scale != Dir(1.f)) {
        uvMap.addChild(u"scale", scale);
    }
    if (const float used = source.flags.has(MapFlag::UNFILTERED) ? 0.f : blur; used != 1.f) {
        uvMap.addChild(u"blur", used);
    }
}

const char16_t* getWrapMode(const int tiling, const int wrapBit, const int mirrorBit) {
    return tiling & mirrorBit ? u"Mirror" : tiling & wrapBit ? u"Repeat" : u"Clamp";
}

bool isScreenMapped(const MapExport& source, StdUVGen& generator) {
    if (source.map.ClassID() == BITMAP_TEX_CLASS_ID) {
        return EnviroMapping(source.block().GetInt(BitmapTexParam::ENVIRO_MAPPING, source.time)) ==
               EnviroMapping::SCREEN;
    }
    const int mapping = generator.GetCoordMapping();
    return mapping == UVMAP_EXPLICIT || mapping == UVMAP_SCREEN_ENV;
}

void exportUvw(const MapExport& source, StdUVGen& generator, XmlWriterNode& uvMap) {
    const TimeValue t = source.time;
    uvMap.addChild(u"mapChannel", generator.GetMapChannel());
    if (const float angle = generator.GetWAng(t); angle != 0.f) {
        uvMap.addChild(u"rotateZ", RadToDeg(angle));
    }
    addPlacement(source, {generator.GetUOffs(t), generator.GetVOffs(t), 0.f},
                 {generator.GetUScl(t), generator.GetVScl(t), 1.f}, generator.GetBlur(t), uvMap);
    uvMap.addChild(u"mode", generator.GetSlotType() == MAPSLOT_ENVIRON ? u"forceEnviro" : u"uvw");
    if (isScreenMapped(source, generator)) {
        uvMap.addChild(u"enviroMode", u"screen");
    }
    uvMap.addChild(u"wrapModeU", getWrapMode(generator.GetTextureTiling(), U_WRAP, U_MIRROR));
    uvMap.addChild(u"wrapModeV", getWrapMode(generator.GetTextureTiling(), V_WRAP, V_MIRROR));
    uvMap.addChild(u"enviroRotate", ENVIRONMENT_ROTATION);
    uvMap.addChild(u"useRealWorldScale", generator.GetUseRealWorldScale() ? 1 : 0);
}

void exportXyz(const MapExport& source, StdXYZGen& generator, XmlWriterNode& uvMap) {
    switch (const int system = generator.GetCoordSystem()) {
    case XYZ_COORDS:
        uvMap.addChild(u"mode", u"local");
        break;
    case UVW_COORDS:
    case UVW2_COORDS:
        uvMap.addChild(u"mode", u"uvw");
        uvMap.addChild(u"mapChannel", system == UVW_COORDS ? generator.GetMapChannel() : 0);
        break;
    case XYZ_WORLD_COORDS:
        uvMap.addChild(u"mode", u"world");
        break;
    default:
        TAMRIX_STOP();
    }
    Dir offset;
    Dir scale;
    for (int axis = 0; axis < 3; ++axis) {
        offset[axis] = generator.GetOffs(axis, source.time);
        scale[axis] = generator.GetScl(axis, source.time);
    }
    addPlacement(source, offset, scale, generator.GetBlur(source.time), uvMap);
}

} // namespace

void exportCoordinates(const MapExport& source, XmlWriterNode& element) {
    if (auto* planar = dynamic_cast<StdUVGen*>(source.map.GetTheUVGen())) {
        exportUvw(source, *planar, element.addChild(u"uvMap"));
    } else if (auto* solid = dynamic_cast<StdXYZGen*>(source.map.GetTheXYZGen())) {
        exportXyz(source, *solid, element.addChild(u"uvMap"));
    }
}

} // namespace Tamrix
