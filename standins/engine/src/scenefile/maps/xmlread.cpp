#include "standins/engine/src/scenefile/maps/xmlread.h"

#include "standins/engine/src/scenefile/numbers.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/xmlreader.h"

#include <engine/maprandomizer.h>

namespace Tamrix::SceneFile {
namespace {

constexpr float DEGREES_TO_RADIANS = PI / 180.f;

UvMapper::WrapMode readWrap(const XmlReaderNode& element, const String& name, const UvMapper::WrapMode fallback) {
    using enum UvMapper::WrapMode;
    // Both spellings occur: the engine's own and the host's.
    const std::pair<const char16_t*, UvMapper::WrapMode> names[] = {
        {u"none", NONE}, {u"clamp", NONE}, {u"repeat", REPEAT}, {u"mirror", MIRROR}};
    return readWord(element, name, names, u"wrap mode", fallback);
}

UvMapper::EnviroMode readEnviroMode(const XmlReaderNode& element) {
    using enum UvMapper::EnviroMode;
    const std::pair<const char16_t*, UvMapper::EnviroMode> names[] = {{u"spherical", SPHERICAL},
                                                                      {u"screen", SCREEN},
                                                                      {u"dome", DOME},
                                                                      {u"cross", CROSS},
                                                                      {u"mirrorBall", MIRROR_BALL}};
    return readWord(element, u"enviroMode", names, u"projection", SPHERICAL);
}

/// The "mapChannel" of a mapping, one number from 0 up, or the fallback where it names none.
int readMapChannel(const XmlReaderNode& uvMap, const int fallback) {
    const Optional<String> channel = childText(uvMap, u"mapChannel");
    if (!channel) {
        return fallback;
    }
    const Stack<int> value = readInts(*channel, describePlace(uvMap) + u"/mapChannel");
    if (value.size() != 1 || value[0] < 0) {
        fail(uvMap, u"the map channel must be one number from 0 up");
    }
    return value[0];
}

AffineTm readTransform(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFloats(text, 12, describePlace(element) + u"/transform");
    return AffineTm({v[0], v[1], v[2], v[3]}, {v[4], v[5], v[6], v[7]}, {v[8], v[9], v[10], v[11]});
}

} // namespace

String attribute(const XmlReaderNode& element, const String& name) {
    String value;
    element.tryGetAttribute(name, value);
    return value;
}

bool isWord(const String& text, const char16_t* word) {
    return text.trimmed().equalsIgnoringCase(word);
}

float readFloat(const XmlReaderNode& element, const String& name, const float fallback) {
    const Optional<String> text = childText(element, name);
    return text ? readFloats(*text, 1, describePlace(element) + u'/' + name)[0] : fallback;
}

float readPositive(const XmlReaderNode& element, const String& name, const float fallback, const String& what) {
    const float value = readFloat(element, name, fallback);
    if (!(value > 0.f)) {
        fail(element, what + u" must be above 0");
    }
    return value;
}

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

UvMapper::Config readMapping(const XmlReaderNode& uvMap) {
    UvMapper::Config config;
    if (const Optional<String> mode = childText(uvMap, u"mode");
        mode && !isWord(*mode, u"uvw") && !isWord(*mode, u"forceEnviro")) {
        fail(uvMap, u"the mapping \"" + *mode + u"\" is not supported here");
    }
    config.mapChannel = readMapChannel(uvMap, config.mapChannel);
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
    placement.mapChannel = readMapChannel(uvMap, placement.mapChannel);
    const Rgb offset = readVector(uvMap, u"offset", Rgb(0.f));
    const Rgb scale = readVector(uvMap, u"scale", Rgb(1.f, 1.f, 1.f));
    placement.offset = Dir(offset.r, offset.g, offset.b);
    placement.scale = Dir(scale.r, scale.g, scale.b);
    return placement;
}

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

MapRandomizer readRandomizer(const XmlReaderNode& element) {
    MapRandomizer randomizer;
    using enum MapRandomizer::Mode;
    const std::pair<const char16_t*, MapRandomizer::Mode> modes[] = {{u"Primitive", PRIMITIVE},
                                                                     {u"Material", MATERIAL},
                                                                     {u"Instance", INSTANCE},
                                                                     {u"MaterialId", MATERIAL_ID},
                                                                     {u"MaterialGId", MATERIAL_GBUFFER_ID},
                                                                     {u"ObjectGId", OBJECT_GBUFFER_ID},
                                                                     {u"ComponentId", MESH_ELEMENT}};
    randomizer.mode = readWord(element, u"mode", modes, u"mode");
    if (const Optional<String> seed = childText(element, u"seed")) {
        std::uint64_t value = 0;
        if (!fromStr(seed->trimmed(), value)) {
            fail(element, u"the seed must be a whole number from 0 up");
        }
        randomizer.seed = value;
    }
    return randomizer;
}

} // namespace Tamrix::SceneFile
