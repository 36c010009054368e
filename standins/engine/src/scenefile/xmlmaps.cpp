#include "standins/engine/src/scenefile/xmlmaps.h"

#include "standins/engine/src/scenefile/numbers.h"
#include "standins/engine/src/scenefile/strandmaps.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/xmlreader.h"
#include "tamrixlib/io/xmlvalidator.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixlib/math/float4.h"

#include <engine/aoshader.h>
#include <engine/camera.h>
#include <engine/forwardingshadecontext.h>
#include <engine/geometry.h>
#include <engine/maprandomizer.h>
#include <engine/multimapshader.h>
#include <engine/ray.h>
#include <engine/resourcemanager.h>
#include <engine/roundededges.h>
#include <engine/roundedgesshader.h>
#include <engine/scenefile.h>
#include <engine/shadecontext.h>
#include <engine/skyshader.h>
#include <engine/textureshader.h>
#include <engine/tonemappingshader.h>
#include <engine/uvwrandomizershader.h>
#include <engine/wireshader.h>

#include <algorithm>
#include <array>
#include <bit>

namespace Tamrix::SceneFile {
namespace {

constexpr float DEGREES_TO_RADIANS = PI / 180.f;

[[noreturn]] void fail(const XmlReaderNode& element, const String& what) {
    throw Exception(describePlace(element) + u": " + what);
}

String attribute(const XmlReaderNode& element, const String& name) {
    String value;
    element.tryGetAttribute(name, value);
    return value;
}

bool isWord(const String& text, const char16_t* word) {
    return text.trimmed().equalsIgnoringCase(word);
}

/// What a table gives the word, without regard to case; nothing for a word that it lacks or for no word.
template <typename T, std::size_t N>
Optional<T> findWord(const Optional<String>& text, const std::pair<const char16_t*, T> (&table)[N]) {
    for (const auto& [word, value] : table) {
        if (text && isWord(*text, word)) {
            return value;
        }
    }
    return {};
}

float readFloat(const XmlReaderNode& element, const String& name, const float fallback) {
    const Optional<String> text = childText(element, name);
    return text ? readFloats(*text, 1, describePlace(element) + u'/' + name)[0] : fallback;
}

/// A number that must lie above 0, such as a size; `what` names it in the message.
float readPositive(const XmlReaderNode& element, const String& name, const float fallback, const String& what) {
    const float value = readFloat(element, name, fallback);
    if (!(value > 0.f)) {
        fail(element, what + u" must be above 0");
    }
    return value;
}

/// Three components, or as the description's vectors are also written, one for all three.
Rgb readVector(const XmlReaderNode& element, const String& name, const Rgb& fallback) {
    const Optional<String> text = childText(element, name);
    if (!text) {
        return fallback;
    }
    const Stack<float> values = readFloats(*text, describePlace(element) + u'/' + name);
    if (values.size() == 1) {
        return Rgb(values[0], values[0], values[0], fallback.a);
    }
    if (values.size() != 3 && values.size() != 4) {
        fail(element, name + u" needs three numbers");
    }
    return Rgb(values[0], values[1], values[2], values.size() == 4 ? values[3] : fallback.a);
}

bool readSwitch(const XmlReaderNode& element, const String& name) {
    const Optional<String> text = childText(element, name);
    String onElement;
    const bool isAttribute = element.tryGetAttribute(name, onElement);
    const auto isOn = [](const String& value) { return isWord(value, u"true") || isWord(value, u"1"); };
    return (text && isOn(*text)) || (isAttribute && isOn(onElement));
}

/// The element that a parameter holds, as "child" or "amountB" hold one "map".
const XmlReaderNode* innerMap(const XmlReaderNode& element, const String& name) {
    const XmlReaderNode* const parameter = element.getChild(name);
    return parameter ? parameter->getChild(u"map") : nullptr;
}

const XmlReaderNode& requireInnerMap(const XmlReaderNode& element, const String& name) {
    const XmlReaderNode* const inner = innerMap(element, name);
    if (!inner) {
        fail(element, u"\"" + name + u"\" holds no map");
    }
    return *inner;
}

UvMapper::WrapMode readWrap(const XmlReaderNode& element, const String& name, const UvMapper::WrapMode fallback) {
    using enum UvMapper::WrapMode;
    const Optional<String> text = childText(element, name);
    if (!text) {
        return fallback;
    }
    // Both spellings occur: the engine's own and the host's.
    const std::pair<const char16_t*, UvMapper::WrapMode> names[] = {
        {u"none", NONE}, {u"clamp", NONE}, {u"repeat", REPEAT}, {u"mirror", MIRROR}};
    if (const Optional<UvMapper::WrapMode> mode = findWord(text, names)) {
        return *mode;
    }
    fail(element, u"unknown wrap mode \"" + *text + u"\"");
}

UvMapper::EnviroMode readEnviroMode(const XmlReaderNode& element) {
    using enum UvMapper::EnviroMode;
    const Optional<String> text = childText(element, u"enviroMode");
    if (!text) {
        return SPHERICAL;
    }
    const std::pair<const char16_t*, UvMapper::EnviroMode> names[] = {{u"spherical", SPHERICAL},
                                                                      {u"screen", SCREEN},
                                                                      {u"dome", DOME},
                                                                      {u"cross", CROSS},
                                                                      {u"mirrorBall", MIRROR_BALL}};
    if (const Optional<UvMapper::EnviroMode> mode = findWord(text, names)) {
        return *mode;
    }
    fail(element, u"unknown projection \"" + *text + u"\"");
}

AffineTm readTransform(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFloats(text, 12, describePlace(element) + u"/transform");
    return AffineTm({v[0], v[1], v[2], v[3]}, {v[4], v[5], v[6], v[7]}, {v[8], v[9], v[10], v[11]});
}

/// The engine writes its mapping with a transform; the host's coordinates are written as offsets, tiling and a turn.
UvMapper::Config readMapping(const XmlReaderNode& uvMap) {
    UvMapper::Config config;
    if (const Optional<String> mode = childText(uvMap, u"mode");
        mode && !isWord(*mode, u"uvw") && !isWord(*mode, u"forceEnviro")) {
        fail(uvMap, u"the mapping \"" + *mode + u"\" is not supported here");
    }
    if (const Optional<String> channel = childText(uvMap, u"mapChannel")) {
        const Stack<int> value = readInts(*channel, describePlace(uvMap) + u"/mapChannel");
        if (value.size() != 1 || value[0] < 0) {
            fail(uvMap, u"the map channel must be one number from 0 up");
        }
        config.mapChannel = value[0];
    }
    config.wrapU = readWrap(uvMap, u"wrapModeU", UvMapper::WrapMode::REPEAT);
    config.wrapV = readWrap(uvMap, u"wrapModeV", UvMapper::WrapMode::REPEAT);
    config.blur = readFloat(uvMap, u"blur", 1.f);
    config.enviroMode = readEnviroMode(uvMap);
    if (const Optional<String> transform = childText(uvMap, u"transform")) {
        config.transform = readTransform(uvMap, *transform);
        config.enviroAngle = readFloat(uvMap, u"enviroAngle", 0.f);
        if (const XmlReaderNode* dome = uvMap.getChild(u"dome")) {
            const Rgb origin = readVector(*dome, u"origin", Rgb());
            config.dome = {Pos(origin.r, origin.g, origin.b), readFloat(*dome, u"radius", config.dome.radius),
                           readFloat(*dome, u"cameraHeight", config.dome.cameraHeight)};
        }
        return config;
    }
    const Rgb offset = readVector(uvMap, u"offset", Rgb(0.f));
    const Rgb scale = readVector(uvMap, u"scale", Rgb(1.f, 1.f, 1.f));
    const float turn = readFloat(uvMap, u"rotateZ", 0.f) * DEGREES_TO_RADIANS;
    const bool realWorld = readSwitch(uvMap, u"useRealWorldScale");
    config.transform = UvMapper::compute3dsMaxTransform(Dir(scale.r, scale.g, scale.b), Dir(offset.r, offset.g, 0.f),
                                                        turn, config.wrapU, config.wrapV, realWorld);
    config.enviroAngle = readFloat(uvMap, u"enviroRotate", 0.f) * DEGREES_TO_RADIANS;
    return config;
}

/// The host's solid coordinates: the frame, then an offset and a tiling along each axis.
SolidPlacement readPlacement(const XmlReaderNode& uvMap) {
    SolidPlacement placement;
    const Optional<String> mode = childText(uvMap, u"mode");
    const std::pair<const char16_t*, SolidPlacement::Frame> frames[] = {{u"local", SolidPlacement::Frame::OBJECT},
                                                                        {u"world", SolidPlacement::Frame::WORLD},
                                                                        {u"uvw", SolidPlacement::Frame::UVW},
                                                                        {u"forceEnviro", SolidPlacement::Frame::UVW}};
    const Optional<SolidPlacement::Frame> frame = mode ? findWord(mode, frames) : SolidPlacement::Frame::OBJECT;
    if (!frame) {
        fail(uvMap, u"the mapping \"" + *mode + u"\" is not supported here");
    }
    placement.frame = *frame;
    if (const Optional<String> channel = childText(uvMap, u"mapChannel")) {
        const Stack<int> value = readInts(*channel, describePlace(uvMap) + u"/mapChannel");
        if (value.size() != 1 || value[0] < 0) {
            fail(uvMap, u"the map channel must be one number from 0 up");
        }
        placement.mapChannel = value[0];
    }
    const Rgb offset = readVector(uvMap, u"offset", Rgb(0.f));
    const Rgb scale = readVector(uvMap, u"scale", Rgb(1.f, 1.f, 1.f));
    placement.offset = Dir(offset.r, offset.g, offset.b);
    placement.scale = Dir(scale.r, scale.g, scale.b);
    return placement;
}

/// Folds a coordinate into the unit tile; nothing beyond an edge that does not tile.
Optional<float> fold(const float coordinate, const UvMapper::WrapMode wrap) {
    switch (wrap) {
    case UvMapper::WrapMode::NONE:
        return coordinate >= 0.f && coordinate <= 1.f ? Optional<float>(coordinate) : Optional<float>();
    case UvMapper::WrapMode::REPEAT:
        return coordinate - std::floor(coordinate);
    case UvMapper::WrapMode::MIRROR: {
        const float inPair = coordinate - 2.f * std::floor(coordinate / 2.f);
        return inPair <= 1.f ? inPair : 2.f - inPair;
    }
    }
    return {};
}

/// A map of the description, which describes itself again as it was read.
class XmlMap : public Abstract::Map {
public:
    XmlMap(const XmlReaderNode& element) : className(attribute(element, u"class")), description(copy(element)) {}
    XmlMap(const String& className, String description) : className(className), description(std::move(description)) {}

    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override {
        if (edgeTables) {
            resources.requireEdgeTables();
        }
        const XmlReaderNode document(description);
        return toWriter(*document.getFirstChild());
    }

    String getName() const override { return className; }

    /// The description, or one within it, reads the meshes' tables of edges.
    void setReadsEdgeTables() { edgeTables = true; }

    Dir evalBump(IShadeContext&, MapEvalCache*) const override { return Dir::ZERO; }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return average(evalColor(context, cache, alpha));
    }

private:
    static String copy(const XmlReaderNode& element) { return toWriter(element).toString(false); }

    static XmlWriterNode toWriter(const XmlReaderNode& element) {
        XmlWriterNode node(element.getName(), element.getValue());
        element.enumerateAttributes([&](const String& name, const String& value) { node.addAttribute(name, value); });
        element.enumerateChildren([&](const XmlReaderNode& child) { node.addChild(toWriter(child)); });
        return node;
    }

    String className;
    String description;
    bool edgeTables = false;
};

/// A map whose colour is the grey of its mono value.
class MonoXmlMap : public XmlMap {
public:
    using XmlMap::XmlMap;

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const final {
        return Rgb(evalMono(context, cache, alpha));
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override = 0;
};

std::pair<String, String> solidDescriptionOf(const Rgb& color) {
    XmlWriterNode element(u"map", toStr(color.r) + u' ' + toStr(color.g) + u' ' + toStr(color.b));
    element.addAttribute(u"class", u"Solid");
    return {u"Solid", element.toString(false)};
}

class SolidMap final : public XmlMap {
public:
    explicit SolidMap(const Rgb& color)
        : XmlMap(solidDescriptionOf(color).first, solidDescriptionOf(color).second), color(color) {}

    SolidMap(const XmlReaderNode& element) : XmlMap(element) {
        const Stack<float> v = readFloats(element.getValue(), describePlace(element));
        if (v.size() != 1 && v.size() != 3) {
            fail(element, u"a solid colour needs three numbers");
        }
        color = v.size() == 1 ? Rgb(v[0], v[0], v[0], 1.f) : Rgb(v[0], v[1], v[2], 1.f);
    }

    Rgb evalColor(IShadeContext&, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        return color;
    }

    const Rgb& colour() const { return color; }

private:
    Rgb color;
};

class TextureMap final : public XmlMap {
public:
    TextureMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        const Optional<String> image = childText(element, u"image");
        if (!image || image->trimmed().isEmpty()) {
            fail(element, u"a texture names no image");
        }
        const Io::Path named(image->trimmed());
        const Io::Path path = named.isAbsolute() ? named : reading.folder / named;
        TextureShader::Config config;
        if (const XmlReaderNode* uvMap = element.getChild(u"uvMap")) {
            config.mapping = readMapping(*uvMap);
        } else {
            config.mapping = reading.coordinates;
        }
        config.image = TextureShader::getImageTexture(path);
        if (!config.image->isLoaded()) {
            fail(element, u"the image " + path.nativeStr() + u" cannot be read: " + config.image->getError());
        }
        config.crop = readRectangle(element, u"crop");
        config.place = readRectangle(element, u"place");
        const Optional<String> interpolation = childText(element, u"interpolation");
        const std::pair<const char16_t*, TextureShader::Interpolation> names[] = {
            {u"bilinear", TextureShader::Interpolation::BILINEAR},
            {u"bicubic", TextureShader::Interpolation::BICUBIC},
            {u"nearest", TextureShader::Interpolation::NEAREST}};
        for (const auto& [word, kind] : names) {
            config.interpolation = interpolation && isWord(*interpolation, word) ? kind : config.interpolation;
        }
        config.bumpHeight = readFloat(element, u"bumpHeight", readFloat(element, u"bumpStrength", 1.f));
        config.gamma = readFloat(element, u"gamma", TextureShader::AUTOMATIC_GAMMA);
        shader.configure(std::move(config));
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        bool invalid = false;
        const Rgb color = shader.eval(context, true, invalid);
        alpha = invalid ? 0.f : saturate(color.a);
        return invalid ? Rgb() : color;
    }

    Dir evalBump(IShadeContext& context, MapEvalCache*) const override {
        bool invalid = false;
        const Dir bump = shader.evalBumpMap(context, invalid);
        return invalid ? Dir::ZERO : bump;
    }

private:
    static Optional<TextureShader::Rectangle> readRectangle(const XmlReaderNode& element, const String& name) {
        const Optional<String> text = childText(element, name);
        if (!text) {
            return {};
        }
        const Stack<float> v = readFloats(*text, 4, describePlace(element) + u'/' + name);
        return TextureShader::Rectangle{Vector2(v[0], v[1]), Vector2(v[2], v[3])};
    }

    TextureShader shader;
};

/// The point as it is, but with the patterns within moved by a step of their own, for the bump of the map around
/// them: those that fill space by `shift`, in their own sizes, and those on the unit square by `uvShift`, each averaged
/// over `uvWidth` as the host averages them over the footprint.
class ShiftedPatternContext final : public ForwardingShadeContext {
public:
    ShiftedPatternContext(IShadeContext& wrapped, const Dir& shift) : ForwardingShadeContext(wrapped), shift(shift) {}
    ShiftedPatternContext(IShadeContext& wrapped, const Vector2 uvShift, const Vector2 uvWidth)
        : ForwardingShadeContext(wrapped), uvShift(uvShift), uvWidth(uvWidth) {}

    const Dir shift = Dir::ZERO;
    const Vector2 uvShift = Vector2::ZERO;
    const Vector2 uvWidth = Vector2::ZERO;
};

/// The texture coordinates of a map on the unit square, moved as a bump of the map around it asks.
Pos placedUvw(const UvMapper::Config& mapping, IShadeContext& context) {
    Pos uvw = mapping.transform * UvMapper::locate(mapping, context).uvw;
    if (const auto* const shifted = dynamic_cast<const ShiftedPatternContext*>(&context)) {
        uvw.x += shifted->uvShift.x;
        uvw.y += shifted->uvShift.y;
    }
    return uvw;
}

/// How much of the stretch of `width` around `x` lies in the upper halves of units.
float upperShare(const float x, const float width) {
    constexpr float TOO_NARROW_TO_DIVIDE_BY = 1e-4f;
    if (!(width > TOO_NARROW_TO_DIVIDE_BY)) {
        return x - std::floor(x) >= 0.5f ? 1.f : 0.f;
    }
    const auto below = [](const double to) { return std::floor(to) / 2. + std::max(0., to - std::floor(to) - 0.5); };
    return std::isfinite(width) ? float((below(x + width / 2.) - below(x - width / 2.)) / width) : 0.5f;
}

/// Two by two squares to a tile, the first at its bottom left: 0 there and 1 in the other two.
class CheckerMap final : public MonoXmlMap {
public:
    CheckerMap(const XmlReaderNode& element, const MapReading& reading) : MonoXmlMap(element) {
        mapping = element.getChild(u"uvMap") ? readMapping(*element.getChild(u"uvMap")) : reading.coordinates;
        size = readPositive(element, u"size", 1.f, u"the size of the squares");
        soften = readFloat(element, u"soften", 0.f);
        if (!(soften >= 0.f && std::isfinite(soften))) {
            fail(element, u"soften must be a finite number from 0");
        }
    }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const Pos uvw = placedUvw(mapping, context);
        const Optional<float> u = fold(uvw.x * size, mapping.wrapU);
        const Optional<float> v = fold(uvw.y * size, mapping.wrapV);
        if (!u || !v) {
            alpha = 0.f;
            return 0.f;
        }
        const auto* const shifted = dynamic_cast<const ShiftedPatternContext*>(&context);
        if (!shifted && soften == 0.f) {
            return (*u >= 0.5f) != (*v >= 0.5f) ? 1.f : 0.f;
        }
        // Averaged over the footprint of a bump and over the softening, both in tiles.
        const Vector2 footprint = shifted ? shifted->uvWidth : Vector2::ZERO;
        const float right = upperShare(*u, (footprint.x + soften) * size);
        const float top = upperShare(*v, (footprint.y + soften) * size);
        return right * (1.f - top) + top * (1.f - right);
    }

private:
    UvMapper::Config mapping;
    float size = 1.f;
    /// How much of a tile the borders of the squares are blurred over.
    float soften = 0.f;
};

/// The height of a point in a ramp: V from the bottom, or twice the distance from the middle of the tile.
class GradientMap final : public MonoXmlMap {
public:
    GradientMap(const XmlReaderNode& element, const MapReading& reading) : MonoXmlMap(element) {
        mapping = element.getChild(u"uvMap") ? readMapping(*element.getChild(u"uvMap")) : reading.coordinates;
        const Optional<String> mode = childText(element, u"mode");
        if (mode && isWord(*mode, u"radial")) {
            isRadial = true;
        } else if (mode && !isWord(*mode, u"v")) {
            fail(element, u"unknown gradient \"" + *mode + u"\"");
        }
    }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const Pos uvw = placedUvw(mapping, context);
        const Optional<float> u = fold(uvw.x, mapping.wrapU);
        const Optional<float> v = fold(uvw.y, mapping.wrapV);
        if (!u || !v) {
            alpha = 0.f;
            return 0.f;
        }
        return isRadial ? 2.f * std::hypot(*u - 0.5f, *v - 0.5f) : *v;
    }

private:
    UvMapper::Config mapping;
    bool isRadial = false;
};

/// Colours at positions along the mono value of the map within, blended linearly between them and held beyond the
/// first and the last.
class InterpolationMap final : public XmlMap {
public:
    InterpolationMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        for (const XmlReaderNode& point : element.getAllChildren(u"point")) {
            String position;
            if (!point.tryGetAttribute(u"position", position)) {
                fail(point, u"a point has no position");
            }
            const XmlReaderNode* const map = point.getChild(u"map");
            if (!map) {
                fail(point, u"a point holds no map");
            }
            points.push({readFloats(position, 1, describePlace(point) + u"@position")[0], readXmlMap(*map, reading)});
        }
        if (points.isEmpty()) {
            fail(element, u"an interpolation needs points");
        }
        std::stable_sort(points.begin(), points.end(),
                         [](const Point& a, const Point& b) { return a.position < b.position; });
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        float ignored = 1.f;
        const float at = child->evalMono(context, cache, ignored);
        const Point* upper =
            std::find_if(points.begin(), points.end(), [at](const Point& p) { return p.position > at; });
        if (upper == points.begin() || upper == points.end()) {
            return (upper == points.end() ? points.back() : points.front()).value->evalColor(context, cache, alpha);
        }
        const Point& lower = *(upper - 1);
        const float width = upper->position - lower.position;
        const float share = width > 0.f ? (at - lower.position) / width : 1.f;
        float alphaLower = 1.f;
        float alphaUpper = 1.f;
        const Rgb from = lower.value->evalColor(context, cache, alphaLower);
        const Rgb to = upper->value->evalColor(context, cache, alphaUpper);
        alpha = lerp(alphaLower, alphaUpper, share);
        return lerp(from, to, share);
    }

private:
    struct Point {
        float position;
        SharedPtr<Abstract::Map> value;
    };

    SharedPtr<Abstract::Map> child;
    Stack<Point> points;
};

/// Which parts of the scene a randomizing map tells apart, by its "mode" and "seed".
MapRandomizer readRandomizer(const XmlReaderNode& element) {
    MapRandomizer randomizer;
    const Optional<String> name = childText(element, u"mode");
    using enum MapRandomizer::Mode;
    const std::pair<const char16_t*, MapRandomizer::Mode> modes[] = {{u"Primitive", PRIMITIVE},
                                                                     {u"Material", MATERIAL},
                                                                     {u"Instance", INSTANCE},
                                                                     {u"MaterialId", MATERIAL_ID},
                                                                     {u"MaterialGId", MATERIAL_GBUFFER_ID},
                                                                     {u"ObjectGId", OBJECT_GBUFFER_ID},
                                                                     {u"ComponentId", MESH_ELEMENT}};
    const Optional<MapRandomizer::Mode> mode = findWord(name, modes);
    if (!mode) {
        fail(element, u"unknown mode \"" + name.valueOr(u"") + u"\"");
    }
    randomizer.mode = *mode;
    if (const Optional<String> seed = childText(element, u"seed")) {
        std::uint64_t value = 0;
        if (!fromStr(seed->trimmed(), value)) {
            fail(element, u"the seed must be a whole number from 0 up");
        }
        randomizer.seed = value;
    }
    return randomizer;
}

/// Two inputs, mixed by the mono value of a third or multiplied.
class MixMap final : public XmlMap {
public:
    MixMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        const Optional<String> operation = childText(element, u"operation");
        if (operation && isWord(*operation, u"mul")) {
            multiplies = true;
        } else if (operation && isWord(*operation, u"add")) {
            adds = true;
        } else if (operation && !isWord(*operation, u"mix")) {
            fail(element, u"unknown operation \"" + *operation + u"\"");
        }
        a = readXmlMap(requireInnerMap(element, u"a"), reading);
        b = readXmlMap(requireInnerMap(element, u"b"), reading);
        if (!multiplies && !adds) {
            amount = readXmlMap(requireInnerMap(element, u"amountB"), reading);
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        float alphaA = 1.f;
        float alphaB = 1.f;
        const Rgb first = a->evalColor(context, cache, alphaA);
        const Rgb second = b->evalColor(context, cache, alphaB);
        if (multiplies) {
            alpha = alphaA * alphaB;
            return first * second;
        }
        if (adds) {
            alpha = std::min(alphaA + alphaB, 1.f);
            return first + second;
        }
        float ignored = 1.f;
        const float share = amount->evalMono(context, cache, ignored);
        alpha = lerp(alphaA, alphaB, share);
        return lerp(first, second, share);
    }

    /// Two bumps that are added bend the normal by both, as a normal map's image and its extra bump do.
    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        return adds ? a->evalBump(context, cache) + b->evalBump(context, cache) : Dir::ZERO;
    }

private:
    SharedPtr<Abstract::Map> a;
    SharedPtr<Abstract::Map> b;
    SharedPtr<Abstract::Map> amount;
    bool multiplies = false;
    bool adds = false;
};

/// A layer "a" over a base "b", each first scaled by its "aMultiplier" or "bMultiplier" and moved by its "aOffset" or
/// "bOffset": the operation of the two, weighed against the base by the mono value of "amountB". With "inSRgb" the sums
/// and differences are taken of the values raised to 1 / 2.2, as image editors take them.
class LayerMixMap final : public XmlMap {
public:
    LayerMixMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        const Optional<String> name = childText(element, u"operation");
        const std::pair<const char16_t*, Operation> operations[] = {{u"mix", Operation::MIX},
                                                                    {u"add", Operation::ADD},
                                                                    {u"sub", Operation::SUBTRACT},
                                                                    {u"mul", Operation::MULTIPLY}};
        const Optional<Operation> found = findWord(name, operations);
        if (!found) {
            fail(element, u"unknown operation \"" + name.valueOr(u"") + u"\"");
        }
        operation = *found;
        top = readLayer(element, u"a", reading);
        base = readLayer(element, u"b", reading);
        if (const XmlReaderNode* amountMap = innerMap(element, u"amountB")) {
            amount = readXmlMap(*amountMap, reading);
        }
        inSRgb = readSwitch(element, u"inSRgb");
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const Float4 under = base.eval(context, cache, alpha);
        float topAlpha = 1.f;
        const Float4 layer = top.eval(context, cache, topAlpha);
        float ignored = 1.f;
        const float share = amount ? amount->evalMono(context, cache, ignored) : 1.f;
        const Float4 blended = share * combine(under, layer) + (1.f - share) * under;
        return Rgb(blended.x, blended.y, blended.z, alpha);
    }

private:
    enum class Operation { MIX, ADD, SUBTRACT, MULTIPLY };

    struct Layer {
        SharedPtr<Abstract::Map> map;
        float multiplier = 1.f;
        float offset = 0.f;

        Float4 eval(IShadeContext& context, MapEvalCache* cache, float& alpha) const {
            const Rgb color = map->evalColor(context, cache, alpha);
            return multiplier * Float4(color.r, color.g, color.b, alpha) + Float4(offset);
        }
    };

    static Layer readLayer(const XmlReaderNode& element, const String& name, const MapReading& reading) {
        Layer layer{.map = readXmlMap(requireInnerMap(element, name), reading)};
        layer.multiplier = readFloat(element, name + u"Multiplier", 1.f);
        layer.offset = readFloat(element, name + u"Offset", 0.f);
        if (!std::isfinite(layer.multiplier) || !std::isfinite(layer.offset)) {
            fail(element, u"the levels of layer \"" + name + u"\" must be finite");
        }
        return layer;
    }

    Float4 combine(const Float4& under, const Float4& layer) const {
        // A plain power law; the plug-in's sums and differences are computed with the same approximation.
        static constexpr float ENCODE_EXPONENT = 1.f / 2.2f;
        static constexpr float DECODE_EXPONENT = 2.2f;
        switch (operation) {
        case Operation::MIX:
            return layer;
        case Operation::ADD:
        case Operation::SUBTRACT: {
            const bool encodes = inSRgb;
            const Float4 b = encodes ? powApprox(under, Float4(ENCODE_EXPONENT)) : under;
            const Float4 t = encodes ? powApprox(layer, Float4(ENCODE_EXPONENT)) : layer;
            const Float4 sum = operation == Operation::ADD ? b + t : max(b - t, Float4(0.f));
            return encodes ? powApprox(sum, Float4(DECODE_EXPONENT)) : sum;
        }
        case Operation::MULTIPLY:
            return under * layer;
        }
        return layer;
    }

    Layer top;
    Layer base;
    SharedPtr<Abstract::Map> amount;
    Operation operation = Operation::MIX;
    bool inSRgb = false;
};

/// How the shading normal lies along an axis: of the view, the object or the world. Its sign is that of the ray's
/// direction, so that a surface that faces the eye answers -1, or 1 as an absolute value, as it does by default.
class FalloffMap final : public MonoXmlMap {
public:
    FalloffMap(const XmlReaderNode& element) : MonoXmlMap(element) {
        const Optional<String> mode = childText(element, u"mode");
        const std::pair<const char16_t*, Frame> frames[] = {
            {u"view", Frame::VIEW}, {u"local", Frame::LOCAL}, {u"world", Frame::WORLD}};
        const Optional<Frame> found = findWord(mode, frames);
        if (!found) {
            fail(element, u"unknown frame \"" + mode.valueOr(u"") + u"\"");
        }
        frame = *found;
        const Rgb along = readVector(element, u"axis", Rgb(0.f, 0.f, 1.f));
        axis = normalize(Dir(along.r, along.g, along.b));
        if (!isFinite(axis)) {
            fail(element, u"the axis has no length");
        }
        const Optional<String> absolute = childText(element, u"absValue");
        signedValue = absolute && (isWord(*absolute, u"0") || isWord(*absolute, u"false"));
    }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const Dir normal = context.getShadingNormal();
        float along = 0.f;
        if (frame == Frame::VIEW && axis == Dir::UNIT_Z) {
            along = dot(normal, context.getRay().direction);
        } else if (frame == Frame::VIEW) {
            const AffineTm toCamera = context.getCamera().transform.at(context.getShutterTime());
            along = -dot(normalize(toCamera * normal), axis);
        } else if (frame == Frame::LOCAL) {
            along = -dot(normalize(context.getInverseObjectTransform() * normal), axis);
        } else {
            along = -dot(normal, axis);
        }
        return signedValue ? along : std::abs(along);
    }

private:
    enum class Frame { VIEW, LOCAL, WORLD };

    Frame frame = Frame::VIEW;
    Dir axis = Dir::UNIT_Z;
    bool signedValue = false;
};

/// Schlick's reflectance for the cosine that the map within gives.
class FresnelMap final : public MonoXmlMap {
public:
    FresnelMap(const XmlReaderNode& element, const MapReading& reading) : MonoXmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        const float ior = readPositive(element, u"ior", 1.6f, u"the index of refraction");
        facing = sqr((ior - 1.f) / (ior + 1.f));
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const float cosine = std::abs(child->evalMono(context, cache, alpha));
        return lerp(facing, 1.f, std::pow(1.f - std::min(cosine, 1.f), 5.f));
    }

private:
    SharedPtr<Abstract::Map> child;
    float facing = 0.f;
};

/// A curve through values at positions, applied to each channel of the map within; held beyond its ends.
class CurveMap final : public XmlMap {
public:
    CurveMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        for (const XmlReaderNode& point : element.getAllChildren(u"point")) {
            String position;
            if (!point.tryGetAttribute(u"position", position)) {
                fail(point, u"a point has no position");
            }
            points.push({readFloats(position, 1, describePlace(point) + u"@position")[0],
                         readFloats(point.getValue(), 1, describePlace(point))[0]});
        }
        if (points.isEmpty()) {
            fail(element, u"a curve needs points");
        }
        std::stable_sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const Rgb color = child->evalColor(context, cache, alpha);
        return Rgb(apply(color.r), apply(color.g), apply(color.b), color.a);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return apply(child->evalMono(context, cache, alpha));
    }

private:
    float apply(const float x) const {
        const Vector2* upper = std::find_if(points.begin(), points.end(), [x](const Vector2& p) { return p.x > x; });
        if (upper == points.begin() || upper == points.end()) {
            return (upper == points.end() ? points.back() : points.front()).y;
        }
        const Vector2& lower = *(upper - 1);
        const float width = upper->x - lower.x;
        return width > 0.f ? lerp(lower.y, upper->y, (x - lower.x) / width) : upper->y;
    }

    SharedPtr<Abstract::Map> child;
    Stack<Vector2> points;
};

/// What a map's output settings do: a level and an offset, then inversion and clamping.
class ToneMapMap final : public XmlMap {
public:
    ToneMapMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        multiplier = readVector(element, u"multiplier", Rgb(1.f, 1.f, 1.f));
        offset = readVector(element, u"offset", Rgb(0.f));
        alphaMultiplier = readFloat(element, u"alphaMultiplier", 1.f);
        inverts = readSwitch(element, u"invert");
        clamps = readSwitch(element, u"clamp");
        absolute = readSwitch(element, u"absValue");
        bumpMultiplier = readFloat(element, u"bumpMultiplier", average(multiplier));
        if (!std::isfinite(bumpMultiplier)) {
            fail(element, u"bumpMultiplier must be a finite number");
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const Rgb color = child->evalColor(context, cache, alpha);
        alpha *= alphaMultiplier;
        Rgb result(adjust(color.r, 0), adjust(color.g, 1), adjust(color.b, 2), color.a);
        return result;
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return average(evalColor(context, cache, alpha));
    }

    /// A bump is scaled as the colour is, unless the bump has a multiplier of its own; an offset moves no normal.
    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        return child->evalBump(context, cache) * bumpMultiplier;
    }

private:
    float adjust(float value, const int lane) const {
        value = value * multiplier[lane] + offset[lane];
        value = absolute ? std::abs(value) : value;
        value = inverts ? 1.f - value : value;
        return clamps ? saturate(value) : value;
    }

    SharedPtr<Abstract::Map> child;
    Rgb multiplier;
    Rgb offset;
    float alphaMultiplier = 1.f;
    float bumpMultiplier = 1.f;
    bool inverts = false;
    bool clamps = false;
    bool absolute = false;
};

/// Takes colour, alpha and mono value from other channels of the map within.
class ChannelMap final : public XmlMap {
public:
    ChannelMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        const auto fromAlpha = [&](const char16_t* name) {
            const Optional<String> source = childText(element, name);
            if (source && !isWord(*source, u"A")) {
                fail(element, String(name) + u" can only be \"A\"");
            }
            return bool(source);
        };
        colorFromAlpha = fromAlpha(u"rSource") && fromAlpha(u"gSource") && fromAlpha(u"bSource");
        monoFromAlpha = fromAlpha(u"monoSource");
        if (const Optional<String> alpha = childText(element, u"alphaSource")) {
            if (isWord(*alpha, u"One")) {
                alphaSource = AlphaSource::ONE;
            } else if (isWord(*alpha, u"RgbIntensity")) {
                alphaSource = AlphaSource::INTENSITY;
            } else {
                fail(element, u"unknown alpha source \"" + *alpha + u"\"");
            }
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        Rgb color = child->evalColor(context, cache, alpha);
        if (colorFromAlpha) {
            color = Rgb(alpha, alpha, alpha, alpha);
        } else if (alphaSource == AlphaSource::ONE) {
            alpha = 1.f;
        } else if (alphaSource == AlphaSource::INTENSITY) {
            alpha = saturate(average(color));
        }
        return color;
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const Rgb color = child->evalColor(context, cache, alpha);
        return monoFromAlpha ? alpha : average(color);
    }

    /// The channels that it takes leave the bump within as it is.
    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override { return child->evalBump(context, cache); }

private:
    enum class AlphaSource { OWN, ONE, INTENSITY };

    SharedPtr<Abstract::Map> child;
    bool colorFromAlpha = false;
    bool monoFromAlpha = false;
    AlphaSource alphaSource = AlphaSource::OWN;
};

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

/// The host's bump of a map of a pattern that fills space: the fall of the map's intensity over a step of the pattern
/// along each of its axes, turned from the object's frame unless the pattern lies in the world's.
class SolidBumpMap final : public XmlMap {
public:
    SolidBumpMap(const XmlReaderNode& element, SharedPtr<Abstract::Map> map, const bool inWorld)
        : XmlMap(element), map(std::move(map)), inWorld(inWorld) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return map->evalColor(context, cache, alpha);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return map->evalMono(context, cache, alpha);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        // The pattern stands one of its own sizes high.
        constexpr float STEP = 0.01f;
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Dir::ZERO;
        }
        const float here = intensity(context, cache);
        Dir fall;
        for (int axis = 0; axis < 3; ++axis) {
            Dir step = Dir::ZERO;
            step[axis] = STEP;
            ShiftedPatternContext shifted(context, step);
            // Values kept for the point itself would not be those of the moved pattern.
            fall[axis] = (here - intensity(shifted, nullptr)) / STEP;
        }
        const float size = length(fall);
        if (inWorld || !(size > 0.f)) {
            return fall;
        }
        return normalize(context.getObjectTransform() * fall) * size;
    }

private:
    float intensity(IShadeContext& context, MapEvalCache* cache) const {
        float alpha = 1.f;
        const Rgb color = map->evalColor(context, cache, alpha);
        return (color.r + color.g + color.b) / 3.f;
    }

    SharedPtr<Abstract::Map> map;
    bool inWorld = false;
};

/// The host's bump of a map on the unit square: the fall of the map's intensity across a footprint along U and along V,
/// as if white stood a hundredth of the square above black, along the surface's directions of U and V.
class PlanarBumpMap final : public XmlMap {
public:
    PlanarBumpMap(const XmlReaderNode& element, SharedPtr<Abstract::Map> map, const UvMapper::Config& mapping)
        : XmlMap(element), map(std::move(map)), mapping(mapping) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return map->evalColor(context, cache, alpha);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return map->evalMono(context, cache, alpha);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache*) const override {
        constexpr float BUMP_HEIGHT = 0.01f;
        constexpr float MIN_STEP = 1.f / 512.f;
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Dir::ZERO;
        }
        const Matrix33 linear = mapping.transform.getLinear();
        const Dir extent = UvMapper::locate(mapping, context).footprint;
        const Vector2 width(length(extent * linear[0]) * mapping.blur, length(extent * linear[1]) * mapping.blur);
        float fall[2];
        for (int axis = 0; axis < 2; ++axis) {
            const float step = std::max(axis == 0 ? width.x : width.y, MIN_STEP);
            const Vector2 half = axis == 0 ? Vector2(step / 2.f, 0.f) : Vector2(0.f, step / 2.f);
            // Values kept for the point itself would not be those of the moved pattern.
            ShiftedPatternContext before(context, Vector2(-half.x, -half.y), width);
            ShiftedPatternContext after(context, half, width);
            fall[axis] = (intensity(before) - intensity(after)) * BUMP_HEIGHT / step;
        }
        const Matrix33 tangents = context.getUvwTangents(mapping.mapChannel);
        const Dir alongU = normalizeOrZero(tangents.column(0));
        const Dir alongV = normalizeOrZero(tangents.column(1));
        const auto along = [&](const int axis) {
            return normalizeOrZero(alongU * linear[axis][0] + alongV * linear[axis][1]);
        };
        return along(0) * fall[0] + along(1) * fall[1];
    }

private:
    static Dir normalizeOrZero(const Dir& direction) {
        const float size = length(direction);
        return size > 0.f ? direction / size : Dir::ZERO;
    }

    float intensity(IShadeContext& context) const {
        float alpha = 1.f;
        const Rgb color = map->evalColor(context, nullptr, alpha);
        return (color.r + color.g + color.b) / 3.f;
    }

    SharedPtr<Abstract::Map> map;
    UvMapper::Config mapping;
};

/// A point of the unit cube that depends on nothing but the lattice point, as the host scatters them.
std::array<float, 3> scatter(const std::array<float, 3>& lattice) {
    std::uint64_t state = 0;
    for (const float coordinate : lattice) {
        // Adding zero makes the two zeros one.
        state = (state ^ std::bit_cast<std::uint32_t>(coordinate + 0.f)) * 0x9e3779b97f4a7c15;
        state ^= state >> 29;
    }
    state *= 0x9e3779b97f4a7c15;
    const auto part = [state](const int shift) { return float(state >> shift & 0xffff) / 65536.f; };
    return {part(16), part(32), part(48)};
}

/// Gradient noise, about 0.5 and within 0 to 1.
float gradientNoise(const std::array<float, 3>& point) {
    float sum = 0.f;
    for (int corner = 0; corner < 8; ++corner) {
        std::array<float, 3> lattice;
        std::array<float, 3> offset;
        float weight = 1.f;
        for (int axis = 0; axis < 3; ++axis) {
            lattice[axis] = std::floor(point[axis]) + float(corner >> axis & 1);
            offset[axis] = point[axis] - lattice[axis];
            const float nearness = 1.f - std::abs(offset[axis]);
            weight *= nearness * nearness * (3.f - 2.f * nearness);
        }
        const std::array<float, 3> gradient = scatter(lattice);
        float along = 0.f;
        for (int axis = 0; axis < 3; ++axis) {
            along += (gradient[axis] * 2.f - 1.f) * offset[axis];
        }
        sum += weight * along;
    }
    return std::clamp(0.5f + 0.6f * sum, 0.f, 1.f);
}

/// The distance to the nearest of the points scattered one to a unit cell, up to 1.
float cellDistance(const std::array<float, 3>& point) {
    float nearest = 1.f;
    for (int neighbour = 0; neighbour < 27; ++neighbour) {
        std::array<float, 3> cell;
        for (int axis = 0, step = neighbour; axis < 3; ++axis, step /= 3) {
            cell[axis] = std::floor(point[axis]) + float(step % 3 - 1);
        }
        const std::array<float, 3> inCell = scatter(cell);
        float squared = 0.f;
        for (int axis = 0; axis < 3; ++axis) {
            squared += sqr(cell[axis] + inCell[axis] - point[axis]);
        }
        nearest = std::min(nearest, std::sqrt(squared));
    }
    return nearest;
}

/// The host's patterns that fill space, "perlin" noise and "cellular" distances, at the points of the solid placement
/// that the description gives, in squares of "size".
class NoiseMap final : public MonoXmlMap {
public:
    NoiseMap(const XmlReaderNode& element, const MapReading& reading) : MonoXmlMap(element), placement(reading.solid) {
        const Optional<String> type = childText(element, u"type");
        const std::pair<const char16_t*, Pattern> patterns[] = {{u"perlin", Pattern::GRADIENT},
                                                                {u"cellular", Pattern::CELLS}};
        const Optional<Pattern> found = findWord(type, patterns);
        if (!found) {
            fail(element, u"unknown noise \"" + type.valueOr(u"") + u"\"");
        }
        pattern = *found;
        size = readPositive(element, u"size", 1.f, u"the size of the noise");
    }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const std::array<float, 3> point = pointOf(context);
        return pattern == Pattern::GRADIENT ? gradientNoise(point) : cellDistance(point);
    }

private:
    enum class Pattern { GRADIENT, CELLS };

    std::array<float, 3> pointOf(IShadeContext& context) const {
        using enum SolidPlacement::Frame;
        const Pos where = placement.frame == OBJECT  ? context.getInverseObjectTransform() * context.getPosition()
                          : placement.frame == WORLD ? context.getPosition()
                                                     : context.getUvw(placement.mapChannel);
        std::array<float, 3> point;
        const auto* const shifted = dynamic_cast<const ShiftedPatternContext*>(&context);
        for (int axis = 0; axis < 3; ++axis) {
            point[axis] = (where[axis] + placement.offset[axis]) * placement.scale[axis] / size +
                          (shifted ? shifted->shift[axis] : 0.f);
        }
        return point;
    }

    SolidPlacement placement;
    Pattern pattern = Pattern::GRADIENT;
    float size = 1.f;
};

/// A file that the description names, from the scene file's folder unless its path is whole.
Io::Path namedFile(const XmlReaderNode& element, const Optional<String>& name, const MapReading& reading,
                   const String& what) {
    if (!name || name->trimmed().isEmpty()) {
        fail(element, what + u" names no file");
    }
    const Io::Path named(name->trimmed());
    return named.isAbsolute() ? named : reading.folder / named;
}

/// The colour correction of the engine's shader, on the map within: exposure and tint, the adjustments, the table and
/// the curves, with the display's encoding taken off again unless the correction is to see it.
class ColorCorrectMap final : public XmlMap {
public:
    ColorCorrectMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        shielded = readSwitch(element, u"removeToneMapping");
        const XmlReaderNode* const tonemapping = element.getChild(u"tonemapping");
        if (!tonemapping) {
            fail(element, u"a colour correction holds no \"tonemapping\"");
        }
        const TonemappingContext correction = readContext(*tonemapping, reading);
        shader = TonemappingShader(correction);
        if (!correction.lutPath.isEmpty() && !shader.hasLut()) {
            fail(*tonemapping, u"the table " + correction.lutPath + u" cannot be read");
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const Rgb original = child->evalColor(context, cache, alpha);
        const Rgb corrected = shield(context, shader.evalRgb(original.withAlpha(alpha)));
        return corrected.withAlpha(original.a);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const float value = shader.evalMono(child->evalMono(context, cache, alpha));
        if (!shielded) {
            return value;
        }
        const Rgb color = shield(context, Rgb(value, value, value, value));
        return color.r * (1.f / 3.f) + color.g * (1.f / 3.f) + color.b * (1.f / 3.f);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        return child->evalBump(context, cache) * shader.bumpMultiplier();
    }

private:
    static TonemappingContext readContext(const XmlReaderNode& element, const MapReading& reading) {
        TonemappingContext context;
        context.colorMultiplier = readVector(element, u"colorMultiplier", context.colorMultiplier);
        context.colorMultiplier.a = readFloat(element, u"exposureMultiplier", context.colorMultiplier.a);
        context.contrast = readFloat(element, u"contrast", context.contrast);
        context.saturation = readFloat(element, u"saturation", context.saturation);
        context.brightness = readFloat(element, u"brightness", context.brightness);
        context.invert = readSwitch(element, u"invert");
        context.gamma = readPositive(element, u"gamma", context.gamma, u"the gamma");
        if (const XmlReaderNode* const table = element.getChild(u"lut")) {
            context.lutPath = namedFile(*table, childText(*table, u"file"), reading, u"a table").nativeStr();
            context.lutLog = readSwitch(*table, u"log");
            context.lutOpacity = readFloat(*table, u"opacity", context.lutOpacity);
        }
        context.encodingGamma = readPositive(element, u"encodingGamma", context.encodingGamma, u"the encoding gamma");
        context.curvesEnabled = readSwitch(element, u"curvesEnabled");
        const XmlValidator validator{.fileType = u"map description", .fileName = {}};
        context.curves.importColorCurve(validator, element);
        return context;
    }

    Rgb shield(IShadeContext& context, const Rgb& color) const {
        return shielded ? context.removePostprocessing(color, PostStage::DISPLAY_ENCODING) : color;
    }

    SharedPtr<Abstract::Map> child;
    TonemappingShader shader;
    bool shielded = false;
};

/// The base map, with the triangles' edges and corners drawn over it in their colours.
class WireMap final : public XmlMap {
public:
    WireMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        base = readXmlMap(requireInnerMap(element, u"base"), reading);
        shader.worldUnits = readSwitch(element, u"worldSpace");
        shader.falloff = readFloat(element, u"falloff", shader.falloff);
        if (!(shader.falloff >= 0.f && shader.falloff <= 1.f)) {
            fail(element, u"the falloff must lie from 0 to 1");
        }
        if (element.getChild(u"edge")) {
            shader.edges = true;
            edgeColor = readVector(element, u"edge", Rgb());
            shader.edgeWidth = readPositive(element, u"edgeWidth", 1.f, u"edgeWidth");
            shader.allEdges = readSwitch(element, u"allEdges");
        }
        if (element.getChild(u"vertex")) {
            shader.vertices = true;
            vertexColor = readVector(element, u"vertex", Rgb());
            shader.vertexWidth = readPositive(element, u"vertexWidth", 1.f, u"vertexWidth");
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const auto [edge, vertex] = shader.eval(context);
        const Rgb under = base->evalColor(context, cache, alpha);
        alpha = 1.f;
        return (under * (1.f - edge - vertex) + vertexColor * vertex + edgeColor * edge).withAlpha(1.f);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const auto [edge, vertex] = shader.eval(context);
        const float under = base->evalMono(context, cache, alpha);
        alpha = 1.f;
        return (1.f - edge - vertex) * under + vertex * average(vertexColor) + edge * average(edgeColor);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        float ignored = 1.f;
        const float height = base->evalMono(context, cache, ignored);
        return shader.evalPerturbation(context, base->evalBump(context, cache), average(vertexColor),
                                       average(edgeColor), height);
    }

private:
    SharedPtr<Abstract::Map> base;
    WireShader shader;
    Rgb edgeColor;
    Rgb vertexColor;
};

/// What the renderer knows of the shaded point, as a colour: a map channel's coordinates or their change across a
/// pixel, the normals, how squarely the surface faces the eye and how far it lies from it. Black away from surfaces.
class DataMap final : public XmlMap {
public:
    DataMap(const XmlReaderNode& element, const MapReading& reading)
        : XmlMap(element), mapChannel(reading.coordinates.mapChannel) {
        const Optional<String> name = childText(element, u"mode");
        const std::pair<const char16_t*, Mode> modes[] = {{u"UVW", Mode::UVW},
                                                          {u"dUvw", Mode::UVW_FOOTPRINT},
                                                          {u"shadingNormal", Mode::SHADING_NORMAL},
                                                          {u"geometryNormal", Mode::GEOMETRY_NORMAL},
                                                          {u"dotProduct", Mode::FACING},
                                                          {u"zDepth", Mode::DISTANCE}};
        const Optional<Mode> found = findWord(name, modes);
        if (!found) {
            fail(element, u"unknown mode \"" + name.valueOr(u"") + u"\"");
        }
        mode = *found;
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

/// How much of the hemisphere above the point the scene hides within a distance, which a map within may scale. The
/// surfaces that hide are those of every node but the ones that "includeExclude" lists as "excluded", only those that
/// it lists as "included", only those of the point's own node ("Same") or only those of the others ("Other").
class AmbientOcclusionMap final : public MonoXmlMap {
public:
    AmbientOcclusionMap(const XmlReaderNode& element, const MapReading& reading) : MonoXmlMap(element) {
        const float samples = readFloat(element, u"samples", float(shader.sampleCount));
        if (!(samples >= 1.f && samples <= float(MAX_SAMPLES)) || samples != std::floor(samples)) {
            fail(element, u"the samples must be a whole number from 1 to " + toStr(MAX_SAMPLES));
        }
        shader.sampleCount = int(samples);
        shader.rayConcentration = readFloat(element, u"concentration", shader.rayConcentration);
        shader.colorExponent = readFloat(element, u"spread", shader.colorExponent);
        if (!(shader.rayConcentration >= 0.f) || !(shader.colorExponent > 0.f)) {
            fail(element, u"the concentration must be 0 or more and the spread above 0");
        }
        const float normalMode = readFloat(element, u"normalMode", 0.f);
        if (normalMode != 0.f && normalMode != 1.f && normalMode != 2.f) {
            fail(element, u"unknown normal mode");
        }
        shader.normalMode = AoShader::NormalMode(int(normalMode));
        const Rgb offset = readVector(element, u"directionOffset", Rgb(0.f));
        shader.directionOffset = Dir(offset.r, offset.g, offset.b);
        maxDistance = readFloat(element, u"maxDistance", 0.f);
        if (const XmlReaderNode* const mapped = innerMap(element, u"mappedDistance")) {
            distance = readXmlMap(*mapped, reading);
        }
        using enum AoShader::ExcludeMode;
        const std::pair<const char16_t*, AoShader::ExcludeMode> modes[] = {
            {u"List", LIST}, {u"Same", SAME}, {u"Other", OTHER}};
        const Optional<String> mode = childText(element, u"excludeMode");
        const Optional<AoShader::ExcludeMode> found = mode ? findWord(mode, modes) : LIST;
        if (!found) {
            fail(element, u"unknown exclusion \"" + *mode + u"\"");
        }
        shader.excludeMode = *found;
        if (const XmlReaderNode* const list = element.getChild(u"includeExclude")) {
            shader.setExcludedNodes(readNodes(*list, reading));
        }
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        float ignored = 1.f;
        const float reach = distance ? maxDistance * distance->evalMono(context, cache, ignored) : maxDistance;
        alpha = 1.f;
        return shader.eval(context, reach, context.getPosition());
    }

private:
    static constexpr int MAX_SAMPLES = 4096;

    /// The nodes by their numbers in the file, all "included" or all "excluded"; a list of none includes none.
    static ExcludedNodes readNodes(const XmlReaderNode& list, const MapReading& reading) {
        if (!reading.nodeOf) {
            fail(list, u"names nodes, which only a scene file numbers");
        }
        Stack<INode*> nodes;
        Optional<bool> includes;
        bool mixed = false;
        list.enumerateChildren([&](const XmlReaderNode& entry) {
            const bool included = entry.getName() == u"included";
            if (!included && entry.getName() != u"excluded") {
                fail(entry, u"a list of nodes holds only \"included\" or \"excluded\"");
            }
            mixed = mixed || (includes && *includes != included);
            includes = included;
            const Stack<int> number = readInts(entry.getValue(), describePlace(entry));
            if (number.size() != 1 || number[0] < 0 || number[0] >= reading.nodeCount) {
                fail(entry, u"names node " + entry.getValue().trimmed() + u" of " + toStr(reading.nodeCount));
            }
            nodes.push(reading.nodeOf(number[0]));
        });
        if (mixed) {
            fail(list, u"a list of nodes either includes or excludes them");
        }
        return ExcludedNodes(std::move(nodes), includes.valueOr(true));
    }

    AoShader shader;
    float maxDistance = 0.f;
    SharedPtr<Abstract::Map> distance;
};

/// Another value for each kind of ray: the plug-in's map names its four values "base", "reflect", "refract" and
/// "direct", each a map; the engine's names them "normal", "reflect", "refract" and "direct", each a map or a colour.
class RaySwitchMap final : public XmlMap {
public:
    RaySwitchMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        const bool isEngines = attribute(element, u"class").equalsIgnoringCase(u"RaySwitch");
        const char16_t* const names[RAY_KIND_COUNT] = {isEngines ? u"normal" : u"base", u"reflect", u"refract",
                                                       u"direct"};
        for (int kind = 0; kind < RAY_KIND_COUNT; ++kind) {
            const XmlReaderNode* const value = element.getChild(names[kind]);
            if (!value) {
                fail(element, u"a ray switch needs \"" + String(names[kind]) + u"\"");
            }
            if (const XmlReaderNode* const map = value->getChild(u"map")) {
                values[kind] = readXmlMap(*map, reading);
            } else if (isEngines) {
                values[kind] = makeShared<SolidMap>(readVector(element, names[kind], Rgb()).withAlpha(1.f));
            } else {
                fail(*value, u"\"" + String(names[kind]) + u"\" holds no map");
            }
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return valueFor(context).evalColor(context, cache, alpha);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return valueFor(context).evalMono(context, cache, alpha);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        return valueFor(context).evalBump(context, cache);
    }

private:
    const Abstract::Map& valueFor(const IShadeContext& context) const {
        const int kind = int(context.getRayKind());
        return *values[kind >= 0 && kind < RAY_KIND_COUNT ? kind : 0];
    }

    SharedPtr<Abstract::Map> values[RAY_KIND_COUNT];
};

/// One input of a multi-map: a map of the description, with the colour that stands for it in the slots' average.
class XmlMultiMapSlot final : public MultiMapSlot {
public:
    /// What an evaluation hands through the shader to the slot.
    struct Evaluation {
        IShadeContext& context;
        MapEvalCache* cache;
    };

    XmlMultiMapSlot(SharedPtr<Abstract::Map> map, const Rgb& color) : map(std::move(map)), color(color) {}

    Rgb evalColor(const MapEvalData& data) const override {
        const Evaluation& evaluation = of(data);
        float alpha = 1.f;
        const Rgb value = map->evalColor(evaluation.context, evaluation.cache, alpha);
        return value.withAlpha(alpha);
    }

    float evalMono(const MapEvalData& data) const override {
        const Evaluation& evaluation = of(data);
        float alpha = 1.f;
        return map->evalMono(evaluation.context, evaluation.cache, alpha);
    }

    Dir evalBump(const MapEvalData& data) const override {
        const Evaluation& evaluation = of(data);
        return map->evalBump(evaluation.context, evaluation.cache);
    }

    bool hasTexmap() const override { return true; }
    Rgb getColor() const override { return color; }

private:
    static const Evaluation& of(const MapEvalData& data) { return *static_cast<const Evaluation*>(data.hostContext); }

    SharedPtr<Abstract::Map> map;
    Rgb color;
};

/// Picks one of its slots for each part of the scene, by the number that the mode gives the part, and varies its hue,
/// gamma and tint by that number too.
class MultiMapMap final : public XmlMap {
public:
    MultiMapMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        randomizer = readRandomizer(element);
        shader.hueRandomization = readShare(element, u"hueRandom");
        shader.gammaRandomization = readShare(element, u"gammaRandom");
        shader.mixMin = readShare(element, u"mixMin");
        shader.mixMax = readShare(element, u"mixMax");
        const XmlReaderNode* const list = element.getChild(u"slots");
        if (!list) {
            fail(element, u"a multi-map needs \"slots\"");
        }
        Stack<SharedPtr<MultiMapSlot>> slots;
        Stack<float> frequencies;
        for (const XmlReaderNode& slot : list->getAllChildren(u"slot")) {
            const SharedPtr<Abstract::Map> map = readXmlMap(requireInnerMap(slot, u"item"), reading);
            const auto* const solid = dynamic_cast<const SolidMap*>(map.get());
            const Rgb fallback = solid ? solid->colour() : Rgb::BLACK;
            slots.push(makeShared<XmlMultiMapSlot>(map, readVector(slot, u"color", fallback)));
            frequencies.push(readFloat(slot, u"frequency", 1.f));
        }
        using enum MapRandomizer::Mode;
        const MapRandomizer::Mode mode = randomizer.mode;
        const bool random = mode == PRIMITIVE || mode == MATERIAL || mode == INSTANCE || mode == MESH_ELEMENT;
        shader.initialize(std::move(slots),
                          random ? Optional<Stack<float>>(std::move(frequencies)) : Optional<Stack<float>>());
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        XmlMultiMapSlot::Evaluation evaluation{context, cache};
        const Rgb color = shader.evalColor({&evaluation}, randomizer.getHash(context).valueOr(0));
        alpha = color.a;
        return color;
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        XmlMultiMapSlot::Evaluation evaluation{context, cache};
        alpha = 1.f;
        return shader.evalMono({&evaluation}, randomizer.getHash(context).valueOr(0));
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        XmlMultiMapSlot::Evaluation evaluation{context, cache};
        return shader.evalBump({&evaluation}, randomizer.getHash(context).valueOr(0));
    }

private:
    static float readShare(const XmlReaderNode& element, const String& name) {
        const float share = readFloat(element, name, 0.f);
        if (!(share >= 0.f && share <= 1.f)) {
            fail(element, name + u" must lie from 0 to 1");
        }
        return share;
    }

    MapRandomizer randomizer;
    MultiMapShader shader;
};

/// A bump leaves these maps at four times the change of the normal, as the application's bumps do.
constexpr float PERTURBATION_SCALE = 4.f;

/// A tangent-space normal from the colour of the map within, along the tangents of a map channel. The colour is first
/// raised to "inputGammaExponent", then its red and green are flipped by "flipRed" and "flipGreen" and swapped by
/// "swapRedGreen", as the image asks.
class NormalMap final : public XmlMap {
public:
    NormalMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        child = readXmlMap(requireInnerMap(element, u"child"), reading);
        gammaExponent = readPositive(element, u"inputGammaExponent", 1.f, u"inputGammaExponent");
        flipRed = readSwitch(element, u"flipRed");
        flipGreen = readSwitch(element, u"flipGreen");
        swapRedGreen = readSwitch(element, u"swapRedGreen");
        if (const XmlReaderNode* uvMap = element.getChild(u"uvMap")) {
            if (const Optional<String> channel = childText(*uvMap, u"mapChannel")) {
                const Stack<int> values = readInts(*channel, describePlace(*uvMap) + u"/mapChannel");
                if (values.size() != 1 || values[0] < 0) {
                    fail(*uvMap, u"mapChannel must be one channel number from 0");
                }
                mapChannel = values[0];
            }
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return child->evalColor(context, cache, alpha);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return child->evalMono(context, cache, alpha);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Dir::ZERO;
        }
        const Rgb color = decode(context, cache);
        const Dir decoded(2.f * color.r - 1.f, 2.f * color.g - 1.f, 2.f * color.b - 1.f);
        const Dir unit = decoded * (1.f / length(decoded));
        if (!std::isfinite(lengthSquared(unit))) {
            return Dir::ZERO;
        }
        const Dir normal = context.getShadingNormal();
        const Matrix33 tangents = context.getUvwTangents(mapChannel);
        const Dir bent = tangents.column(0) * unit.x - tangents.column(1) * unit.y + normal * unit.z;
        const Dir turned = bent * (1.f / length(bent));
        return std::isfinite(lengthSquared(turned)) ? (turned - normal) * PERTURBATION_SCALE : Dir::ZERO;
    }

private:
    Rgb decode(IShadeContext& context, MapEvalCache* cache) const {
        float alpha = 1.f;
        Rgb color = child->evalColor(context, cache, alpha);
        if (gammaExponent != 1.f) {
            const Float4 raised = powApprox(Float4(color.r, color.g, color.b, alpha), Float4(gammaExponent));
            color = Rgb(raised.x, raised.y, raised.z, raised.w);
        }
        color.r = flipRed ? 1.f - color.r : color.r;
        color.g = flipGreen ? 1.f - color.g : color.g;
        if (swapRedGreen) {
            std::swap(color.r, color.g);
        }
        return color;
    }

    SharedPtr<Abstract::Map> child;
    int mapChannel = 1;
    float gammaExponent = 1.f;
    bool flipRed = false;
    bool flipGreen = false;
    bool swapRedGreen = false;
};

/// Edges and corners bent as if rounded, within "maxRadius", which "mappedRadius" scales, and bent further by the bump
/// of "additionalBump" at "additionalBumpStrength"; its colour and mono value are the size of the bend. Its "precise"
/// "algorithm" probes the surfaces around the point with rays; the "fast" one bends the normal towards the hard edges
/// of the point's own mesh, from the edge table that the file carries with the mesh, and leaves a mesh without one
/// as it is.
class RoundEdgesMap final : public XmlMap {
public:
    RoundEdgesMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        radius = readFloat(element, u"maxRadius", 0.f);
        if (!(radius >= 0.f && std::isfinite(radius))) {
            fail(element, u"maxRadius must be a distance from 0");
        }
        if (const Optional<String> samples = childText(element, u"samples")) {
            const Stack<int> values = readInts(*samples, describePlace(element) + u"/samples");
            if (values.size() != 1 || values[0] < 0) {
                fail(element, u"samples must be one count from 0");
            }
            shader.sampleCount = values[0];
        }
        shader.legacy = readSwitch(element, u"legacyMode");
        if (const XmlReaderNode* mapped = innerMap(element, u"mappedRadius")) {
            mappedRadius = readXmlMap(*mapped, reading);
        }
        if (const XmlReaderNode* bump = innerMap(element, u"additionalBump")) {
            additionalBump = readXmlMap(*bump, reading);
            bumpStrength = readFloat(element, u"additionalBumpStrength", 1.f);
            if (!std::isfinite(bumpStrength)) {
                fail(element, u"additionalBumpStrength must be a finite number");
            }
        }
        if (const Optional<String> algorithm = childText(element, u"algorithm");
            algorithm && !isWord(*algorithm, u"precise")) {
            if (!isWord(*algorithm, u"fast")) {
                fail(element, u"unknown algorithm \"" + *algorithm + u"\"");
            }
            fast = true;
            if (reading.readsEdgeTables) {
                *reading.readsEdgeTables = true;
            }
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        const float size = length(perturbation(context, cache));
        alpha = 1.f;
        return Rgb(size, size, size, 1.f);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        alpha = 1.f;
        return length(perturbation(context, cache));
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        return perturbation(context, cache) * PERTURBATION_SCALE;
    }

private:
    Dir perturbation(IShadeContext& context, MapEvalCache* cache) const {
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Dir::ZERO;
        }
        Dir bent;
        if (additionalBump) {
            const Dir normal = context.getShadingNormal(NormalKind::BUMPED);
            const Dir bumped = normal + additionalBump->evalBump(context, cache) * bumpStrength;
            const float size = length(bumped);
            bent = (size > 0.f ? bumped * (1.f / size) : Dir::ZERO) - normal;
        }
        if (!(radius > 0.f)) {
            return bent;
        }
        float ignored = 1.f;
        const float share = mappedRadius ? mappedRadius->evalMono(context, cache, ignored) : 1.f;
        const float reach = share * radius;
        return bent + (fast ? evalFastRounding(context, context.getShadingNormal(NormalKind::BUMPED), reach)
                            : shader.evalPerturbation(context, reach));
    }

    RoundEdgesShader shader;
    bool fast = false;
    float radius = 0.f;
    SharedPtr<Abstract::Map> mappedRadius;
    SharedPtr<Abstract::Map> additionalBump;
    float bumpStrength = 1.f;
};

/// The point as it is, but at the texture coordinates that the randomizer gives its part of the scene.
class RandomizedUvwContext final : public ForwardingShadeContext {
public:
    RandomizedUvwContext(IShadeContext& wrapped, const UvwRandomizerShader& shader, const std::uint64_t hash)
        : ForwardingShadeContext(wrapped), shader(shader), hash(hash) {}

    Pos getUvw(const int channel) const override { return shader.getUvw(getWrapped().getUvw(channel), hash); }

private:
    const UvwRandomizerShader& shader;
    std::uint64_t hash;
};

/// The map within at coordinates moved, turned and scaled by amounts that each part of the scene draws from the
/// ranges "uOffset", "vOffset", "wRotation" (in degrees), "uScale" and "vScale", each "from", "to" and "step".
class UvwRandomizerMap final : public XmlMap {
public:
    UvwRandomizerMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        randomizer = readRandomizer(element);
        static constexpr const char16_t* NAMES[UvwRandomizerShader::RANGE_COUNT] = {u"uOffset", u"vOffset",
                                                                                    u"wRotation", u"uScale", u"vScale"};
        // The description's rotation is in the degrees that 180 / pi in single precision gives.
        constexpr float DEGREES_PER_RADIAN = 57.2957763671875f;
        for (int index = 0; index < UvwRandomizerShader::RANGE_COUNT; ++index) {
            const XmlReaderNode* const range = element.getChild(NAMES[index]);
            if (!range) {
                fail(element, u"a UVW randomizer needs \"" + String(NAMES[index]) + u"\"");
            }
            const float unit = index == UvwRandomizerShader::W_ROTATION ? 1.f / DEGREES_PER_RADIAN : 1.f;
            UvwRandomizerShader::Range& values = shader.ranges[index];
            values.from = readFinite(*range, u"from", values.from / unit) * unit;
            values.to = readFinite(*range, u"to", values.to / unit) * unit;
            values.step = readFinite(*range, u"step", 0.f) * unit;
            if (values.step < 0.f) {
                fail(*range, u"the step must not be below 0");
            }
        }
        shader.lockScale = readSwitch(element, u"lockScale");
        if (const XmlReaderNode* const input = innerMap(element, u"input")) {
            this->input = readXmlMap(*input, reading);
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        alpha = 1.f;
        if (!input) {
            return Rgb(0.f, 0.f, 0.f, 1.f);
        }
        RandomizedUvwContext randomized(context, shader, hashOf(context));
        return input->evalColor(randomized, cache, alpha);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        alpha = 1.f;
        if (!input) {
            return 0.f;
        }
        RandomizedUvwContext randomized(context, shader, hashOf(context));
        return input->evalMono(randomized, cache, alpha);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        if (!input) {
            return Dir::ZERO;
        }
        RandomizedUvwContext randomized(context, shader, hashOf(context));
        return input->evalBump(randomized, cache);
    }

private:
    static float readFinite(const XmlReaderNode& element, const String& name, const float fallback) {
        const float value = readFloat(element, name, fallback);
        if (!std::isfinite(value)) {
            fail(element, name + u" must be a finite number");
        }
        return value;
    }

    /// Away from surfaces every point is one part.
    std::uint64_t hashOf(const IShadeContext& context) const { return randomizer.getHash(context).valueOr(0); }

    MapRandomizer randomizer;
    UvwRandomizerShader shader;
    SharedPtr<Abstract::Map> input;
};

/// A render element's mask: white where a surface meets a "set"'s conditions, one set for a "monochrome" mask and one
/// each for red, green and blue otherwise. A set asks for a "materialId", an "objectId" and a node that its "include"
/// lists or its "exclude" does not, any of them in a "union" and all of those that are on otherwise (an ID of -1 is
/// off, but a union compares it all the same).
class MaskMap final : public XmlMap {
public:
    MaskMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        monochrome = readSwitch(element, u"monochrome");
        for (const XmlReaderNode& written : element.getAllChildren(u"set")) {
            sets.push(readSet(written, reading));
        }
        if (sets.size() != (monochrome ? 1 : 3)) {
            fail(element, monochrome ? String(u"a monochrome mask needs one set") : String(u"a mask needs three sets"));
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Rgb::BLACK.withAlpha(0.f);
        }
        const Abstract::InstanceData* const data = context.getInstanceData();
        const Hit hit{context.getMaterialGBufferId(), data ? data->getObjectId() : 0, context.getNode()};
        if (monochrome) {
            const float value = sets[0].evaluate(hit);
            return Rgb(value).withAlpha(value);
        }
        return Rgb(sets[0].evaluate(hit), sets[1].evaluate(hit), sets[2].evaluate(hit)).withAlpha(0.f);
    }

private:
    struct Hit {
        int materialId;
        int objectId;
        const INode* node;
    };

    struct Set {
        Optional<ExcludedNodes> nodes;
        int materialId = -1;
        int objectId = -1;
        bool isUnion = true;

        float evaluate(const Hit& hit) const {
            const bool nodeMatches = nodes && nodes->isListed(hit.node) == nodes->isIncludeMode();
            if (materialId == -1 && !nodes && objectId == -1) {
                return 0.f;
            }
            if (isUnion) {
                return hit.materialId == materialId || nodeMatches || hit.objectId == objectId ? 1.f : 0.f;
            }
            if ((materialId != -1 && materialId != hit.materialId) || (nodes && !nodeMatches)) {
                return 0.f;
            }
            return objectId == -1 || objectId == hit.objectId ? 1.f : 0.f;
        }
    };

    static Set readSet(const XmlReaderNode& element, const MapReading& reading) {
        Set set;
        const auto number = [&](const char16_t* name, const int fallback) {
            String text;
            if (!element.tryGetAttribute(name, text)) {
                return fallback;
            }
            const Stack<int> values = readInts(text, describePlace(element) + u'@' + name);
            if (values.size() != 1) {
                fail(element, String(name) + u" must be one whole number");
            }
            return values[0];
        };
        set.materialId = number(u"materialId", -1);
        set.objectId = number(u"objectId", -1);
        set.isUnion = number(u"union", 1) != 0;
        const XmlReaderNode* const include = element.getChild(u"include");
        const XmlReaderNode* const exclude = element.getChild(u"exclude");
        if (include && exclude) {
            fail(element, u"a set can include or exclude nodes, not both");
        }
        if (const XmlReaderNode* const list = include ? include : exclude) {
            if (!reading.nodeOf) {
                fail(*list, u"names nodes, which only a scene file numbers");
            }
            Stack<INode*> nodes;
            for (const int node : readInts(list->getValue(), describePlace(*list))) {
                if (node < 0 || node >= reading.nodeCount) {
                    fail(*list, u"names node " + toStr(node) + u" of " + toStr(reading.nodeCount));
                }
                nodes.push(reading.nodeOf(node));
            }
            set.nodes = ExcludedNodes(std::move(nodes), include != nullptr);
        }
        return set;
    }

    bool monochrome = true;
    Stack<Set> sets;
};

/// The colour that the application draws the instance in; clear black away from surfaces.
class WireColorMap final : public XmlMap {
public:
    using XmlMap::XmlMap;

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        const Abstract::InstanceData* const data =
            context.getContextKind() == ContextKind::SURFACE ? context.getInstanceData() : nullptr;
        alpha = data ? 1.f : 0.f;
        return data ? data->getColor().withAlpha(1.f) : Rgb::BLACK.withAlpha(0.f);
    }
};

using MakeMap = SharedPtr<Abstract::Map> (*)(const XmlReaderNode&, const MapReading&);

template <class TMap>
SharedPtr<Abstract::Map> make(const XmlReaderNode& element, const MapReading& reading) {
    if constexpr (std::is_constructible_v<TMap, const XmlReaderNode&, const MapReading&>) {
        return makeShared<TMap>(element, reading);
    } else {
        return makeShared<TMap>(element);
    }
}

/// Spelt alike but for case, "Mix" and "mix" are two classes; any other is looked up without regard to case, for
/// descriptions spell some of them either way.
const std::pair<const char16_t*, MakeMap> CASED_MAP_CLASSES[] = {{u"mix", make<LayerMixMap>}};
const std::pair<const char16_t*, MakeMap> MAP_CLASSES[] = {
    {u"Solid", make<SolidMap>},
    {u"Texture", make<TextureMap>},
    {u"checker", make<CheckerMap>},
    {u"Mix", make<MixMap>},
    {u"ToneMap", make<ToneMapMap>},
    {u"Sky", make<SkyMap>},
    {u"Channel", make<ChannelMap>},
    {u"Interpolation", make<InterpolationMap>},
    {u"gradient", make<GradientMap>},
    {u"Falloff", make<FalloffMap>},
    {u"Fresnel", make<FresnelMap>},
    {u"Curve", make<CurveMap>},
    {u"Noise", make<NoiseMap>},
    {u"ColorCorrectMap", make<ColorCorrectMap>},
    {u"Wire", make<WireMap>},
    {u"Data", make<DataMap>},
    {u"AmbientOcclusion", make<AmbientOcclusionMap>},
    {u"RaySwitcher", make<RaySwitchMap>},
    {u"RaySwitch", make<RaySwitchMap>},
    {u"MultiMap", make<MultiMapMap>},
    {u"Normal", make<NormalMap>},
    {u"RoundEdges", make<RoundEdgesMap>},
    {u"UvwRandomizer", make<UvwRandomizerMap>},
    {u"Mask", make<MaskMap>},
    {u"hairStrand", readStrandValueMap},
    {u"hairStrandColor", readStrandColorMap},
    {u"WireColor", make<WireColorMap>},
};

/// The map with the bump that the host gives its patterns, where a "hostBump" names their frame: "uv" for those on
/// the unit square, "world" or "object" for those that fill space.
SharedPtr<Abstract::Map> withHostBump(const XmlReaderNode& element, SharedPtr<Abstract::Map> map,
                                      const MapReading& reading) {
    const Optional<String> frame = childText(element, u"hostBump");
    if (!frame) {
        return map;
    }
    if (isWord(*frame, u"uv")) {
        return makeShared<PlanarBumpMap>(element, std::move(map), reading.coordinates);
    }
    if (!isWord(*frame, u"world") && !isWord(*frame, u"object")) {
        fail(element, u"unknown frame of the bump \"" + *frame + u"\"");
    }
    return makeShared<SolidBumpMap>(element, std::move(map), isWord(*frame, u"world"));
}

/// The map of one element, by its class.
SharedPtr<Abstract::Map> readOneMap(const XmlReaderNode& element, const MapReading& reading) {
    const String className = attribute(element, u"class");
    MapReading inner = reading;
    if (const XmlReaderNode* uvMap = element.getChild(u"uvMap")) {
        // The host's solid coordinates name a frame; its planar ones, and the engine's, a mapping.
        const Optional<String> mode = childText(*uvMap, u"mode");
        if (!mode || (!isWord(*mode, u"local") && !isWord(*mode, u"world"))) {
            inner.coordinates = readMapping(*uvMap);
        }
        inner.solid = readPlacement(*uvMap);
    }
    for (const auto& [name, makeMap] : CASED_MAP_CLASSES) {
        if (className == name) {
            return withHostBump(element, makeMap(element, inner), inner);
        }
    }
    for (const auto& [name, makeMap] : MAP_CLASSES) {
        if (className.equalsIgnoringCase(name)) {
            return withHostBump(element, makeMap(element, inner), inner);
        }
    }
    if (!reading.drawnRed) {
        fail(element, u"the map class \"" + className + u"\" cannot be rendered here");
    }
    reading.drawnRed->push(describePlace(element) + u": the map class \"" + className + u"\" is drawn in red");
    return makeShared<SolidMap>(Rgb(1.f, 0.f, 0.f, 1.f));
}

} // namespace

Optional<String> childText(const XmlReaderNode& element, const String& name) {
    const XmlReaderNode* const child = element.getChild(name);
    return child ? Optional<String>(child->getValue()) : Optional<String>();
}

String describePlace(const XmlReaderNode& element) {
    String place = element.getName();
    for (const XmlReaderNode* parent = element.getParent(); parent && parent->getParent();
         parent = parent->getParent()) {
        place = parent->getName() + u'/' + place;
    }
    return place;
}

SharedPtr<Abstract::Map> readXmlMap(const XmlReaderNode& element, const MapReading& reading) {
    bool readsEdgeTables = false;
    MapReading inner = reading;
    inner.readsEdgeTables = &readsEdgeTables;
    SharedPtr<Abstract::Map> map = readOneMap(element, inner);
    if (readsEdgeTables) {
        if (auto* const described = dynamic_cast<XmlMap*>(map.get())) {
            described->setReadsEdgeTables();
        }
        if (reading.readsEdgeTables) {
            *reading.readsEdgeTables = true;
        }
    }
    return map;
}

SharedPtr<Abstract::Map> readMap(const XmlReaderNode& element, const Io::Path& folder) {
    return readXmlMap(element, {.folder = folder,
                                .coordinates = {},
                                .solid = {},
                                .sun = nullptr,
                                .drawnRed = nullptr,
                                .nodeCount = 0,
                                .nodeOf = nullptr,
                                .readsEdgeTables = nullptr});
}

} // namespace Tamrix::SceneFile
