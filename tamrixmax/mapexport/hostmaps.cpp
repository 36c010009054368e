// The engine's counterparts of the host's own maps. Class names are spelt as existing scene files have them.

#include "tamrixmax/mapexport/mapexporter.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/resourcemanager.h>
#include <host/paramblock.h>
#include <host/stdmaterials.h>
#include <host/uvgen.h>

namespace Tamrix {
namespace {

void addOperands(const MapExport& source, const HostMap::ColorSlot& a, const HostMap::ColorSlot& b,
                 XmlWriterNode& element) {
    source.exportColorSlot(a, u"a", element);
    source.exportColorSlot(b, u"b", element);
}

void addPoint(const MapExport& source, const HostMap::ColorSlot& slot, const float position, XmlWriterNode& element) {
    source.exportColorSlot(slot, u"point", element).addAttribute(u"position", position);
}

void setNoise(XmlWriterNode& element, const String& className, const String& type, const float size) {
    setClass(element, className).addChild(u"type", type);
    element.addChild(u"size", size);
}

/// The host bumps its patterns that fill space by the fall of their intensity along the axes of the world or the
/// object.
void addSolidBump(const MapExport& source, XmlWriterNode& element) {
    auto* const coordinates = dynamic_cast<StdXYZGen*>(source.map.GetTheXYZGen());
    const bool inWorld = coordinates && coordinates->GetCoordSystem() == XYZ_WORLD_COORDS;
    element.addChild(u"hostBump", inWorld ? u"world" : u"object");
}

/// The host bumps its maps on the unit square by the fall of their intensity across the footprint.
void addPlanarBump(XmlWriterNode& element) {
    element.addChild(u"hostBump", u"uv");
}

Translation translateBitmap(const MapExport& source, XmlWriterNode& element) {
    // The host's bump maps stand a hundredth of their square high.
    constexpr float BUMP_STRENGTH = 0.01f;
    MSTR path;
    ::BitmapTex* bitmap = GetIBitmapTextInterface(&source.map);
    if (!bitmap || !bitmap->GetMap().GetFullFilePath(path)) {
        setSolid(element, Rgb::BLACK);
        element.addAttribute(u"originalMapClass", u"Bmtex");
        return nullptr;
    }
    setClass(element, u"Texture").addAttribute(u"originalMapClass", u"Bmtex");
    element.addChild(u"image", source.resources.registerImage(Io::Path(fromMstr(path))));
    element.addChild(u"bumpStrength", BUMP_STRENGTH);
    return &element;
}

Translation translateCellular(const MapExport& source, XmlWriterNode& element) {
    using namespace HostMap;
    XmlWriterNode& cells = addWrapped(setClass(element, u"Interpolation"));
    setNoise(cells, u"noise", u"cellular", source.block().GetFloat(Cellular::SIZE, source.time));
    addPoint(source, Cellular::CELL, 0.f, element);
    addPoint(source, Cellular::DIVISION_1, 0.5f, element);
    addPoint(source, Cellular::DIVISION_2, 1.f, element);
    addSolidBump(source, element);
    return &cells;
}

Translation translateChecker(const MapExport& source, XmlWriterNode& element) {
    setMix(element, u"Checker");
    XmlWriterNode& squares = setClass(addMapParam(element, u"amountB"), u"checker");
    squares.addChild(u"size", 1);
    // The host blurs the borders of the squares over this much of a tile.
    if (const float soften = source.block().GetFloat(HostMap::Checker::SOFTEN, source.time); soften != 0.f) {
        squares.addChild(u"soften", soften);
    }
    addOperands(source, HostMap::Checker::FIRST, HostMap::Checker::SECOND, element);
    addPlanarBump(element);
    return &element;
}

Translation translateGradient(const MapExport& source, XmlWriterNode& element) {
    using namespace HostMap;
    setClass(element, u"interpolation").addAttribute(u"originalMapClass", u"MaxGradient");
    addPoint(source, Gradient::BOTTOM, 0.f, element);
    addPoint(source, Gradient::MIDDLE, source.block().GetFloat(Gradient::MIDDLE_POSITION, source.time), element);
    addPoint(source, Gradient::TOP, 1.f, element);
    const bool isRadial = source.block().GetInt(Gradient::RADIAL, source.time);
    setClass(addWrapped(element), u"gradient").addChild(u"mode", isRadial ? u"radial" : u"v");
    addPlanarBump(element);
    return &element;
}

Translation translateMix(const MapExport& source, XmlWriterNode& element) {
    using namespace HostMap;
    setMix(element, u"MaxMix");
    addOperands(source, Mix::FIRST, Mix::SECOND, element);
    Texmap* mask = source.block().GetInt(Mix::MASK_ON, source.time) ? source.map.GetSubTexmap(Mix::MASK_SLOT) : nullptr;
    source.exportInput(mask, Rgb(source.block().GetFloat(Mix::AMOUNT, source.time)), addMapParam(element, u"amountB"));
    return &element;
}

/// Stretches what lies between the thresholds to the range from 0 to 1.
XmlWriterNode& exportThresholds(const float low, const float high, XmlWriterNode& element) {
    if (low == 0.f && high == 1.f) {
        return element;
    }
    const float stretch = 1.f / std::max(std::abs(high - low), 1e-6f);
    setClass(element, u"ToneMap").addAttribute(u"clamp", u"true");
    element.addChild(u"multiplier", Rgb(stretch));
    element.addChild(u"offset", Rgb(-stretch * low));
    return addWrapped(element);
}

Translation translateNoise(const MapExport& source, XmlWriterNode& element) {
    using namespace HostMap;
    const auto read = [&](const ParamID id) { return source.block().GetFloat(id, source.time); };
    setMix(element, u"Noise");
    XmlWriterNode& amount = addMapParam(element, u"amountB");
    setNoise(exportThresholds(read(Noise::LOW_THRESHOLD), read(Noise::HIGH_THRESHOLD), amount), u"Noise", u"perlin",
             read(Noise::SIZE));
    addOperands(source, Noise::FIRST, Noise::SECOND, element);
    addSolidBump(source, element);
    return &element;
}

Translation translateRgbMultiply(const MapExport& source, XmlWriterNode& element) {
    setMix(element, u"RgbMult", u"mul");
    addOperands(source, HostMap::RgbMultiply::FIRST, HostMap::RgbMultiply::SECOND, element);
    return &element;
}

Translation translateVertexColor(const MapExport& source, XmlWriterNode& element) {
    setClass(element, u"Data").addAttribute(u"originalMapClass", u"VertexColor").addChild(u"mode", u"UVW");
    XmlWriterNode& uvMap = element.addChild(u"uvMap");
    uvMap.addChild(u"mode", u"uvw");
    uvMap.addChild(u"mapChannel", source.block().GetInt(HostMap::VertexColor::CHANNEL, source.time));
    return &element;
}

// A map that only adjusts its input is better shown unadjusted than not at all.
Translation translateAsInput(const MapExport& source, XmlWriterNode& element) {
    source.exportInput(source.map.GetSubTexmap(0), source.color, element);
    return &element;
}

Translation translateAsInputOrBlack(const MapExport& source, XmlWriterNode& element) {
    source.exportInput(source.map.GetSubTexmap(0), Rgb::BLACK, element);
    return &element;
}

constexpr std::pair<Class_ID, Translation (*)(const MapExport&, XmlWriterNode&)> TRANSLATORS[] = {
    {{BMTEX_CLASS_ID, 0}, translateBitmap},
    {HostMap::Cellular::CLASS_ID, translateCellular},
    {HostMap::Checker::CLASS_ID, translateChecker},
    {HostMap::Falloff::CLASS_ID, translateFalloff},
    {HostMap::Gradient::CLASS_ID, translateGradient},
    {HostMap::Mix::CLASS_ID, translateMix},
    {HostMap::Noise::CLASS_ID, translateNoise},
    {HostMap::RgbMultiply::CLASS_ID, translateRgbMultiply},
    {HostMap::VertexColor::CLASS_ID, translateVertexColor},
    {{0x2d0, 0}, translateAsInput},
    {{0x60ec7a41, 0x0a20dc7e}, translateAsInput},
    {{0x2b0, 0}, translateAsInputOrBlack},
};

} // namespace

Translation translateHostMap(const MapExport& source, XmlWriterNode& element) {
    for (const auto& [classId, translator] : TRANSLATORS) {
        if (classId == source.map.ClassID()) {
            return translator(source, element);
        }
    }
    return makeUnexpected(String());
}

} // namespace Tamrix
