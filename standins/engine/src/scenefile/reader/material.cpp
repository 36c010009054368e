#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/iesparser.h"
#include "tamrixlib/io/textstream.h"

#include <engine/hairmtl.h>
#include <engine/material.h>
#include <engine/voxelmedium.h>

namespace Tamrix::SceneFile {
namespace {

/// The light profile that an emitting material names, read again from its file.
void readProfile(const FileReading& reading, const XmlReaderNode& element, NativeMtlData& data) {
    const String name = element.getValue().trimmed();
    if (name.isEmpty()) {
        fail(element, u"the light profile names no file");
    }
    const Io::Path named(name);
    const Io::Path file = named.isAbsolute() ? named : reading.maps.folder / named;
    try {
        Io::TextInputStream stream(file, Io::TextEncoding::AUTODETECT, Io::TextInputStream::Open::NORMALIZE_NEWLINES);
        data.emissionProfile = IesParser().parseIesLight(stream).distribution;
    } catch (const Exception& fault) {
        fail(element, u"the light profile " + named.shownStr() + u" cannot be read: " + fault.getMessage());
    }
    if (!data.emissionProfile) {
        fail(element, u"the light profile " + named.shownStr() + u" holds no distribution");
    }
    data.emissionProfilePath = file.nativeStr();
}

SharedPtr<IMaterial> readHairMaterial(const FileReading& reading, const XmlReaderNode& element, const String& name) {
    HairMtlData data;
    data.name = name;
    TAMRIX_HAIR_MTL_FIELDS(TAMRIX_READ_FIELD)
    TAMRIX_HAIR_MTL_INPUTS(TAMRIX_READ_INPUT)
    data.bump = readOptionalMap(reading, element, u"bump");
    return data.createMaterial();
}

} // namespace

ColorOrMap readColorOrMap(const FileReading& reading, const XmlReaderNode& element) {
    Rgb constant;
    readAttribute(element, u"constant", constant);
    const XmlReaderNode* const map = element.getChild(u"map");
    return ColorOrMap(constant, map ? readXmlMap(*map, reading.maps) : SharedPtr<Abstract::Map>());
}

SharedPtr<Abstract::Map> readOptionalMap(const FileReading& reading, const XmlReaderNode& parent, const String& name) {
    const XmlReaderNode* const element = parent.getChild(name);
    return element ? readXmlMap(requireChild(*element, u"map"), reading.maps) : SharedPtr<Abstract::Map>();
}

SharedPtr<IMaterial> readMaterial(const FileReading& reading, const XmlReaderNode& element) {
    const String kind = attributeOf(element, u"kind").valueOr(u"");
    const String name = attributeOf(element, u"name").valueOr(u"Material");
    if (kind == u"hair") {
        return readHairMaterial(reading, element, name);
    }
    if (kind == u"unsupported") {
        UnsupportedMtlData data;
        data.name = name;
        return data.createMaterial();
    }
    if (kind != u"native") {
        fail(element, u"unknown kind of material \"" + kind + u"\"");
    }
    NativeMtlData data;
    data.name = name;
    TAMRIX_NATIVE_MTL_FIELDS(TAMRIX_READ_FIELD)
    if (attributeOf(element, u"dispersion")) {
        data.dispersion.emplace();
        readField(element, u"dispersion", *data.dispersion);
    }
    TAMRIX_NATIVE_MTL_INPUTS(TAMRIX_READ_INPUT)
    data.bump = readOptionalMap(reading, element, u"bump");
    data.environmentOverride = readOptionalMap(reading, element, u"environmentOverride");
    if (const XmlReaderNode* medium = element.getChild(u"medium")) {
        data.medium = readMedium(reading, *medium);
    }
    if (const XmlReaderNode* voxels = element.getChild(u"voxelMedium")) {
        data.medium = readVoxelMedium(*voxels);
    }
    readAnimated(element, u"emitterPositions", data.emitterPositions);
    readAnimated(element, u"emitterRotations", data.emitterRotations);
    if (const Optional<std::pair<Stack<int>, bool>> nodes =
            readNodeList(reading, element, u"emissionInclude", u"emissionExclude")) {
        data.emissionExcludeList = toExcludedNodes(*nodes);
    }
    if (const XmlReaderNode* profile = element.getChild(u"emissionProfile")) {
        readProfile(reading, *profile, data);
    }
    return data.createMaterial();
}

} // namespace Tamrix::SceneFile
