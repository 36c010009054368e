#include "standins/engine/src/scenefile/numbers.h"
#include "standins/engine/src/scenefile/pointlight.h"
#include "standins/engine/src/scenefile/schema.h"
#include "standins/engine/src/scenefile/xmlmaps.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/iesparser.h"
#include "tamrixlib/io/textstream.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/io/xmlreader.h"

#include <engine/camera.h>
#include <engine/conf.h>
#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/geometry.h>
#include <engine/hairmtl.h>
#include <engine/lights.h>
#include <engine/material.h>
#include <engine/propertydescriptor.h>
#include <engine/renderelement.h>
#include <engine/roundededges.h>
#include <engine/scene.h>
#include <engine/scenefile.h>
#include <engine/settings.h>
#include <engine/sun.h>
#include <engine/voxelmedium.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <tuple>

namespace Tamrix::SceneFile {
namespace {

// A record's numbers and switches, and its inputs of a colour or a map, each read from the `element` into `data` under
// its own name.
#define TAMRIX_READ_FIELD(field) readField(element, u## #field, data.field);
#define TAMRIX_READ_INPUT(field)                                                                                       \
    if (const XmlReaderNode* input = element.getChild(u## #field)) {                                                   \
        data.field = readColorOrMap(*input);                                                                           \
    }

/// Larger pictures than this are taken for a fault of the file.
constexpr int LARGEST_SIDE = 65536;
constexpr int MOST_SEGMENTS = 256;
/// The host's channels 0 to 99.
constexpr int MOST_MAP_CHANNELS = 100;

[[noreturn]] void fail(const XmlReaderNode& element, const String& what) {
    throw Exception(describePlace(element) + u": " + what);
}

const XmlReaderNode& requireChild(const XmlReaderNode& element, const String& name) {
    const XmlReaderNode* const child = element.getChild(name);
    if (!child) {
        fail(element, u"\"" + name + u"\" is missing");
    }
    return *child;
}

Optional<String> attributeOf(const XmlReaderNode& element, const String& name) {
    String value;
    return element.tryGetAttribute(name, value) ? Optional<String>(value) : Optional<String>();
}

int readInt(const XmlReaderNode& element, const String& name, const String& text) {
    const Stack<int> values = readInts(text, describePlace(element) + u'@' + name);
    if (values.size() != 1) {
        fail(element, name + u" must be one whole number");
    }
    return values[0];
}

// Which numbers an enumeration may take.
bool isValid(const RefractionMode, const int v) {
    return v >= 0 && v <= 2;
}
bool isValid(const AlphaMode, const int v) {
    return (v >= 0 && v <= 2) || (v >= 4 && v <= 6);
}
bool isValid(const AnisotropyOrientation, const int v) {
    return v == 0 || v == 1;
}
bool isValid(const BokehShape, const int v) {
    return v >= 0 && v <= 2;
}
bool isValid(const DistortionKind, const int v) {
    return v >= 0 && v <= 2;
}
bool isValid(const ProjectionType, const int v) {
    return v >= 0 && v <= 5;
}
bool isValid(const SunColorMode, const int v) {
    return v >= 0 && v <= 2;
}
bool isValid(const IdKind, const int v) {
    return v >= 0 && v <= 4;
}
bool isValid(const MaterialComponent, const int v) {
    return v >= 0 && v <= 4;
}
bool isValid(const VelocityMode, const int v) {
    return v == 0 || v == 1;
}
bool isValid(const VectorDisplacement, const int v) {
    return v >= 0 && v <= 2;
}
bool isValid(const DisplacementSizeType, const int v) {
    return v == 0 || v == 1;
}
bool isValid(const std::uint8_t, const int v) {
    return v >= 0 && v <= 255;
}
bool isValid(const int, const int) {
    return true;
}

/// An attribute that is absent leaves the field at its default.
template <typename T>
void readField(const XmlReaderNode& element, const char16_t* name, T& field) {
    const Optional<String> text = attributeOf(element, name);
    if (!text) {
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        const int value = readInt(element, name, *text);
        if (value != 0 && value != 1) {
            fail(element, String(name) + u" must be 0 or 1");
        }
        field = value == 1;
    } else if constexpr (std::is_floating_point_v<T>) {
        field = readFloats(*text, 1, describePlace(element) + u'@' + name)[0];
    } else {
        const int value = readInt(element, name, *text);
        if (!isValid(field, value)) {
            fail(element, String(name) + u" cannot be " + toStr(value));
        }
        field = T(value);
    }
}

template <typename T>
T parseValue(const XmlReaderNode& element, const String& text);

/// Places, directions and transforms must be finite; only a few single numbers, such as a far clipping plane, may be
/// infinite.
Stack<float> readFinite(const XmlReaderNode& element, const String& text, const int count) {
    Stack<float> values = readFloats(text, count, describePlace(element));
    for (const float value : values) {
        if (!std::isfinite(value)) {
            fail(element, u"holds a number that is not finite");
        }
    }
    return values;
}

template <>
float parseValue(const XmlReaderNode& element, const String& text) {
    return readFloats(text, 1, describePlace(element))[0];
}
template <>
Pos parseValue(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFinite(element, text, 3);
    return {v[0], v[1], v[2]};
}
template <>
Dir parseValue(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFinite(element, text, 3);
    return {v[0], v[1], v[2]};
}
template <>
Rgb parseValue(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFinite(element, text, 4);
    return {v[0], v[1], v[2], v[3]};
}
template <>
AffineTm parseValue(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFinite(element, text, 12);
    return AffineTm({v[0], v[1], v[2], v[3]}, {v[4], v[5], v[6], v[7]}, {v[8], v[9], v[10], v[11]});
}
template <>
Matrix33 parseValue(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFinite(element, text, 9);
    return Matrix33({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]});
}

template <typename T>
void readAttribute(const XmlReaderNode& element, const char16_t* name, T& field) {
    if (const Optional<String> text = attributeOf(element, name)) {
        field = parseValue<T>(element, *text);
    }
}

/// Its text, or one "sample" child for each sample.
template <typename T>
void readAnimated(const XmlReaderNode& parent, const String& name, AnimatedType<T>& value) {
    const XmlReaderNode* const element = parent.getChild(name);
    if (!element) {
        return;
    }
    if (!element->getChild(u"sample")) {
        value = AnimatedType<T>(parseValue<T>(*element, element->getValue()));
        return;
    }
    AnimatedType<T> samples;
    for (const XmlReaderNode& sample : element->getAllChildren(u"sample")) {
        samples.samples.push(parseValue<T>(sample, sample.getValue()));
    }
    if (samples.samples.size() < 2 || samples.samples.size() > MOST_SEGMENTS + 1) {
        fail(*element, u"a value that changes needs from 2 to " + toStr(MOST_SEGMENTS + 1) + u" samples");
    }
    value = std::move(samples);
}

class FileInstanceData final : public Abstract::InstanceData {
public:
    FileInstanceData(const std::uint64_t hash, const int objectId, const Rgb& color)
        : hash(hash), objectId(objectId), color(color) {}

    std::uint64_t getInstanceHash() const override { return hash; }
    int getObjectId() const override { return objectId; }
    const Rgb& getColor() const override { return color; }

private:
    std::uint64_t hash;
    int objectId;
    Rgb color;
};

struct MaterialSetRecord {
    std::array<int, 4> materials = {-1, -1, -1, -1};
    std::array<bool, 4> visible = {true, true, true, true};
};

struct InstanceRecord {
    AnimatedType<AffineTm> transform;
    Optional<std::pair<std::uint64_t, int>> data;
    /// The colour that the application drew it in; files written before it was kept have black.
    Rgb color = Rgb::BLACK.withAlpha(1.f);
    /// The number of the instance's node, or -1.
    int node = -1;
    Stack<MaterialSetRecord> sets;
};

/// A light, and the numbers of the nodes that it lights alone or leaves dark.
struct LightRecord {
    PointLightDescription description;
    Optional<std::pair<Stack<int>, bool>> nodes;
    /// The number of the light's node, or -1.
    int node = -1;
};

/// A fractal's density map as a file holds it, through the centres of its cells by Catmull and Rom's cubic, whose
/// slope changes smoothly from cell to cell as the normals of the surface need, and held at the nearest beyond them.
class DensityGrid final : public Abstract::VolumeFractalMap {
public:
    DensityGrid(Stack<float> values, const int cells) : values(std::move(values)), cells(cells) {}

    float getValue(const Pos& position) const override {
        const float p[3] = {position.x, position.y, position.z};
        int first[3];
        std::array<float, 4> weights[3];
        for (int axis = 0; axis < 3; ++axis) {
            float cell = std::clamp((p[axis] + 1.f) * 0.5f * float(cells) - 0.5f, 0.f, float(cells - 1));
            if (!std::isfinite(cell)) {
                cell = 0.f;
            }
            first[axis] = std::min(int(cell), cells - 1) - 1;
            const float t = cell - float(first[axis] + 1);
            weights[axis] = {((-t + 2.f) * t - 1.f) * t * 0.5f, ((3.f * t - 5.f) * t * t + 2.f) * 0.5f,
                             ((-3.f * t + 4.f) * t + 1.f) * t * 0.5f, (t - 1.f) * t * t * 0.5f};
        }
        const auto at = [this](const int index) { return std::clamp(index, 0, cells - 1); };
        float result = 0.f;
        for (int k = 0; k < 4; ++k) {
            for (int j = 0; j < 4; ++j) {
                const std::int64_t row = (std::int64_t(at(first[2] + k)) * cells + at(first[1] + j)) * cells;
                float sum = 0.f;
                for (int i = 0; i < 4; ++i) {
                    sum += weights[0][i] * values[row + at(first[0] + i)];
                }
                result += weights[2][k] * weights[1][j] * sum;
            }
        }
        return result;
    }

private:
    Stack<float> values;
    int cells;
};

/// Keeps the density maps of a group's fractals for as long as the group, which only points to them.
class FractalDensities final : public IGeometryGroupCustomData {
public:
    Stack<SharedPtr<DensityGrid>> grids;
};

struct GroupRecord {
    int segments = 0;
    int mapChannels = 0;
    Stack<Stack<Pos>> positions;
    Stack<Stack<EncodedNormal>> normals;
    Stack<MapCoord> coords;
    Stack<int> mapIndices;
    Stack<TriangleData> triangles;
    Stack<SphereData> spheres;
    Stack<InstanceRecord> instances;
    /// The entries in the order of the file, and the entry of each triangle, or -1; empty when none is displaced.
    Stack<DisplacementEntry> displacements;
    Stack<int> displaced;
    Stack<HairData> strands;
    Stack<VolumeFractalData> fractals;
    SharedPtr<FractalDensities> densities;
    /// The edges of the fast rounding, for a mesh that the application rounds so.
    Optional<RoundedEdgeTable> roundedEdges;
};

/// Addresses that stand for the nodes of a file, which the engine only compares. They stay for the program's life,
/// as a scene may keep them after the next file is read.
INode* placeholderNode(const int index) {
    static std::mutex mutex;
    static std::deque<char> placeholders;
    const std::lock_guard lock(mutex);
    while (int(placeholders.size()) <= index) {
        placeholders.emplace_back();
    }
    return reinterpret_cast<INode*>(&placeholders[std::size_t(index)]);
}

ExcludedNodes toExcludedNodes(const std::pair<Stack<int>, bool>& list) {
    Stack<INode*> nodes;
    for (const int node : list.first) {
        nodes.push(placeholderNode(node));
    }
    return ExcludedNodes(std::move(nodes), list.second);
}

/// Everything that a file holds, checked, before any of it reaches the engine.
struct SceneRecord {
    MemorySettings settings;
    Pixel size;
    Bucket region;
    CameraData camera;
    Sun sun;
    ColorOrMap environment;
    Stack<SharedPtr<IMaterial>> materials;
    Stack<GroupRecord> groups;
    Stack<LightRecord> lights;
    Stack<int> selectedNodes;
    Stack<RenderElementData> elements;
    Optional<MaterialSetRecord> globalVolume;
};

class Reader {
public:
    Reader(const Io::Path& folder, const Sun& sun, Stack<String>& drawnRed)
        : maps{.folder = folder,
               .coordinates = {},
               .solid = {},
               .sun = &sun,
               .drawnRed = &drawnRed,
               .nodeCount = 0,
               .nodeOf = placeholderNode,
               .readsEdgeTables = nullptr} {}

    void readScene(const XmlReaderNode& root, SceneRecord& scene) {
        const Optional<String> version = attributeOf(root, u"version");
        if (!version || readInt(root, u"version", *version) != VERSION) {
            fail(root, u"version " + version.valueOr(u"(none)") + u" is not one that this program reads");
        }
        readSettings(requireChild(root, u"settings"), scene.settings);
        readOutput(requireChild(root, u"output"), scene);
        readCamera(requireChild(root, u"camera"), scene.camera);
        readSun(requireChild(root, u"sun"), scene.sun);
        // The groups come first, for the emitters of the materials name their nodes.
        std::int64_t materialCount = 0;
        for ([[maybe_unused]] const XmlReaderNode& material : root.getAllChildren(u"material")) {
            ++materialCount;
        }
        for (const XmlReaderNode& group : root.getAllChildren(u"group")) {
            scene.groups.push(readGroup(group, materialCount));
        }
        const Stack<int> lightNodes = numberLightNodes(root);
        maps.nodeCount = nodeCount;
        // Read once every node has its number, for an occlusion in the environment may name them.
        scene.environment = readColorOrMap(requireChild(root, u"environment"));
        for (const XmlReaderNode& material : root.getAllChildren(u"material")) {
            scene.materials.push(readMaterial(material));
        }
        for (const XmlReaderNode& light : root.getAllChildren(u"light")) {
            LightRecord& record = scene.lights.push({readPointLight(light), readNodeList(light)});
            record.description.projector = readOptionalMap(light, u"projector");
        }
        for (std::int64_t i = 0; i < scene.lights.size(); ++i) {
            scene.lights[i].node = lightNodes[i];
        }
        readNodeChoices(root, scene);
        for (const XmlReaderNode& element : root.getAllChildren(u"renderElement")) {
            scene.elements.push(readRenderElement(element));
        }
        if (const XmlReaderNode* globalVolume = root.getChild(u"globalVolume")) {
            scene.globalVolume = readMaterialSet(*globalVolume, materialCount);
        }
    }

private:
    static void readSettings(const XmlReaderNode& element, MemorySettings& settings) {
        try {
            Conf::parse(settings, element.getValue());
        } catch (const Exception& fault) {
            fail(element, fault.getMessage());
        }
    }

    static void readOutput(const XmlReaderNode& element, SceneRecord& scene) {
        const auto side = [&](const char16_t* name) {
            const Optional<String> text = attributeOf(element, name);
            const int value = text ? readInt(element, name, *text) : 0;
            if (value < 1 || value > LARGEST_SIDE) {
                fail(element, String(name) + u" must lie from 1 to " + toStr(LARGEST_SIDE));
            }
            return value;
        };
        scene.size = Pixel(side(u"width"), side(u"height"));
        if (const Optional<String> region = attributeOf(element, u"region")) {
            const Stack<int> corners = readInts(*region, describePlace(element) + u"@region");
            const Bucket whole{Pixel(0, 0), scene.size};
            if (corners.size() != 4) {
                fail(element, u"the region needs four numbers");
            }
            scene.region = {Pixel(corners[0], corners[1]), Pixel(corners[2], corners[3])};
            const bool inside = scene.region.min.x >= 0 && scene.region.min.y >= 0 &&
                                scene.region.max.x <= whole.max.x && scene.region.max.y <= whole.max.y;
            if (scene.region.isEmpty() || !inside) {
                fail(element, u"the region does not lie within the picture");
            }
        }
    }

    /// The bokeh and distortion pictures, read again from the files beside the scene file that they name.
    void readLensImages(const XmlReaderNode& element, CameraData& camera) const {
        readField(element, u"bokehImageAffectsExposure", camera.bokehImageAffectsExposure);
        camera.bokehImage = readLensImage(element, u"bokehImage", camera.bokehShape == BokehShape::IMAGE);
        camera.distortionImage =
            readLensImage(element, u"distortionImage", camera.distortionKind == DistortionKind::IMAGE);
    }

    BitmapImpl<Rgb, 0> readLensImage(const XmlReaderNode& camera, const String& name, const bool needed) const {
        const XmlReaderNode* const element = camera.getChild(name);
        if (!element) {
            if (needed) {
                fail(camera, u"\"" + name + u"\" is missing");
            }
            return {};
        }
        const String file = element->getValue().trimmed();
        if (file.isEmpty()) {
            fail(*element, u"names no file");
        }
        const Io::Path named(file);
        BitmapImpl<Rgb, COLUMN_ORDER> colors;
        BitmapImpl<float, COLUMN_ORDER> alphas;
        try {
            loadImage(named.isAbsolute() ? named : maps.folder / named, colors, &alphas);
        } catch (const Exception& fault) {
            fail(*element, u"the picture " + file + u" cannot be read: " + fault.getMessage());
        }
        if (colors.width() > LARGEST_SIDE || colors.height() > LARGEST_SIDE || colors.isEmpty()) {
            fail(*element, u"the picture " + file + u" must have from 1 to " + toStr(LARGEST_SIDE) + u" pixels a side");
        }
        BitmapImpl<Rgb, 0> pixels(colors.size());
        for (int y = 0; y < colors.height(); ++y) {
            for (int x = 0; x < colors.width(); ++x) {
                const Pixel at(x, y);
                pixels[at] = colors[at].withAlpha(alphas.isEmpty() ? 1.f : alphas[at]);
            }
        }
        return pixels;
    }

    void readCamera(const XmlReaderNode& element, CameraData& camera) const {
        if (const Optional<String> name = attributeOf(element, u"name")) {
            camera.name = *name;
        }
#define TAMRIX_READ(field) readField(element, u## #field, camera.field);
        TAMRIX_CAMERA_FIELDS(TAMRIX_READ)
#undef TAMRIX_READ
        if (const Optional<String> crop = attributeOf(element, u"crop")) {
            const Stack<float> v = readFloats(*crop, 4, describePlace(element) + u"@crop");
            camera.cropMin = Vector2(v[0], v[1]);
            camera.cropMax = Vector2(v[2], v[3]);
        }
        readAnimated(element, u"transform", camera.transform);
        readAnimated(element, u"focusDistance", camera.focusDistance);
        readAnimated(element, u"fieldOfView", camera.fieldOfView);
        readAnimated(element, u"orthoSize", camera.orthoSize);
        if (element.getChild(u"focalLength")) {
            camera.focalLength.emplace();
            readAnimated(element, u"focalLength", *camera.focalLength);
        }
        readLensImages(element, camera);
        if (camera.projectionType == ProjectionType::TEXTURE_BAKE) {
            fail(element, u"a texture bake is not held by scene files");
        }
    }

    static void readSun(const XmlReaderNode& element, Sun& sun) {
#define TAMRIX_READ(field) readField(element, u## #field, sun.field);
        TAMRIX_SUN_FIELDS(TAMRIX_READ)
#undef TAMRIX_READ
        readAttribute(element, u"direction", sun.direction);
        readAttribute(element, u"secondDirection", sun.secondDirection);
        readAttribute(element, u"color", sun.color);
    }

    ColorOrMap readColorOrMap(const XmlReaderNode& element) const {
        Rgb constant;
        readAttribute(element, u"constant", constant);
        const XmlReaderNode* const map = element.getChild(u"map");
        return ColorOrMap(constant, map ? readXmlMap(*map, maps) : SharedPtr<Abstract::Map>());
    }

    SharedPtr<Abstract::Map> readOptionalMap(const XmlReaderNode& parent, const String& name) const {
        const XmlReaderNode* const element = parent.getChild(name);
        return element ? readXmlMap(requireChild(*element, u"map"), maps) : SharedPtr<Abstract::Map>();
    }

    SharedPtr<IMaterial> readMaterial(const XmlReaderNode& element) const {
        const String kind = attributeOf(element, u"kind").valueOr(u"");
        const String name = attributeOf(element, u"name").valueOr(u"Material");
        if (kind == u"hair") {
            return readHairMaterial(element, name);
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
        data.bump = readOptionalMap(element, u"bump");
        data.environmentOverride = readOptionalMap(element, u"environmentOverride");
        if (const XmlReaderNode* medium = element.getChild(u"medium")) {
            data.medium = readMedium(*medium);
        }
        if (const XmlReaderNode* voxels = element.getChild(u"voxelMedium")) {
            data.medium = readVoxelMedium(*voxels);
        }
        readAnimated(element, u"emitterPositions", data.emitterPositions);
        readAnimated(element, u"emitterRotations", data.emitterRotations);
        if (const Optional<std::pair<Stack<int>, bool>> nodes =
                readNodeList(element, u"emissionInclude", u"emissionExclude")) {
            data.emissionExcludeList = toExcludedNodes(*nodes);
        }
        if (const XmlReaderNode* profile = element.getChild(u"emissionProfile")) {
            readProfile(*profile, data);
        }
        return data.createMaterial();
    }

    /// The light profile that an emitting material names, read again from its file.
    void readProfile(const XmlReaderNode& element, NativeMtlData& data) const {
        const String name = element.getValue().trimmed();
        if (name.isEmpty()) {
            fail(element, u"the light profile names no file");
        }
        const Io::Path named(name);
        const Io::Path file = named.isAbsolute() ? named : maps.folder / named;
        try {
            Io::TextInputStream stream(file, Io::TextEncoding::AUTODETECT,
                                       Io::TextInputStream::Open::NORMALIZE_NEWLINES);
            data.emissionProfile = IesParser().parseIesLight(stream).distribution;
        } catch (const Exception& fault) {
            fail(element, u"the light profile " + name + u" cannot be read: " + fault.getMessage());
        }
        if (!data.emissionProfile) {
            fail(element, u"the light profile " + name + u" holds no distribution");
        }
        data.emissionProfilePath = file.nativeStr();
    }

    SharedPtr<Abstract::Medium> readMedium(const XmlReaderNode& element) const {
        MediumData data;
        TAMRIX_MEDIUM_FIELDS(TAMRIX_READ_FIELD)
        TAMRIX_MEDIUM_INPUTS(TAMRIX_READ_INPUT)
        if (data.mappingMode > 1) {
            fail(element, u"the mapping mode must be 0 or 1");
        }
        if (data.mappingMode == 1 && !(data.stepSize > 0.f)) {
            fail(element, u"a medium that is read along the ray needs a step above 0");
        }
        return data.createMedium();
    }

    static SharedPtr<Abstract::Medium> readVoxelMedium(const XmlReaderNode& element) {
        VoxelMediumData data;
        TAMRIX_VOXEL_MEDIUM_FIELDS(TAMRIX_READ_FIELD)
        if (!(data.step > 0.f) || !std::isfinite(data.step) || !std::isfinite(data.directionality)) {
            fail(element, u"the step must be a finite number above 0, and the directionality finite");
        }
        const Stack<int> resolution =
            readInts(attributeOf(element, u"resolution").valueOr(u""), describePlace(element) + u"@resolution");
        // Held at one past the limit, for the product of three sides of 2^21 or more overflows.
        std::int64_t count = 1;
        for (const int side : resolution) {
            count = std::min(count * std::max(side, 0), VoxelMediumData::MOST_VOXELS + 1);
        }
        if (resolution.size() != 3 || resolution[0] < 1 || resolution[1] < 1 || resolution[2] < 1 ||
            count > VoxelMediumData::MOST_VOXELS) {
            fail(element, u"the resolution must be three whole numbers of at least 1, of at most " +
                              toStr(VoxelMediumData::MOST_VOXELS) + u" voxels together");
        }
        data.resolution = {resolution[0], resolution[1], resolution[2]};
        if (const Optional<String> times = attributeOf(element, u"times")) {
            data.times = readFloats(*times, describePlace(element) + u"@times");
            const bool rising = std::ranges::adjacent_find(data.times, std::greater_equal<>()) == data.times.end();
            if (data.times.size() < 2 || data.times.size() > MOST_SEGMENTS + 1 || !rising || data.times[0] < 0.f ||
                data.times.back() > 1.f) {
                fail(element, u"the times of the grids must be from 2 to " + toStr(MOST_SEGMENTS + 1) +
                                  u" shutter times, rising from 0 to 1");
            }
            if (count * data.times.size() > VoxelMediumData::MOST_VOXELS) {
                fail(element, u"the grids of all times must hold at most " + toStr(VoxelMediumData::MOST_VOXELS) +
                                  u" voxels together");
            }
            count *= data.times.size();
        }
        const XmlReaderNode& transform = requireChild(element, u"worldToGrid");
        readAnimated(element, u"worldToGrid", data.worldToGrid);
        for (int i = 0; i <= data.worldToGrid.getSegmentCount(); ++i) {
            if (data.worldToGrid[i].determinant() == 0.f) {
                fail(transform, u"the transform has no inverse");
            }
        }
        if (!(data.jitter >= 0.f && data.jitter <= 1.f)) {
            fail(element, u"the jitter must lie from 0 to 1");
        }
        const bool indirect = element.getChild(u"indirectAbsorption") || element.getChild(u"indirectEmission") ||
                              element.getChild(u"indirectScattering");
        data.voxels.resize(count);
        if (indirect) {
            data.indirectVoxels.resize(count);
        }
        const auto readChannel = [&](const String& name, Stack<MediumSample>& voxels, Rgb MediumSample::*channel) {
            const XmlReaderNode& written = requireChild(element, name);
            const Stack<float> v = readFloats(written.getValue(), describePlace(written));
            if (v.size() != 3 * count) {
                fail(written, toStr(3 * count) + u" numbers expected, " + toStr(v.size()) + u" found");
            }
            for (std::int64_t i = 0; i < count; ++i) {
                const Rgb value(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
                if (!std::isfinite(value.r) || !std::isfinite(value.g) || !std::isfinite(value.b) ||
                    std::min({value.r, value.g, value.b}) < 0.f) {
                    fail(written, u"voxel " + toStr(i) + u" is not finite and at least 0");
                }
                voxels[i].*channel = value;
            }
        };
#define TAMRIX_READ(field, Field)                                                                                      \
    readChannel(u## #field, data.voxels, &MediumSample::field);                                                        \
    if (indirect) {                                                                                                    \
        readChannel(u"indirect" #Field, data.indirectVoxels, &MediumSample::field);                                    \
    }
        TAMRIX_VOXEL_MEDIUM_CHANNELS(TAMRIX_READ)
#undef TAMRIX_READ
        return data.createMedium();
    }

    GroupRecord readGroup(const XmlReaderNode& element, const std::int64_t materialCount) {
        GroupRecord group;
        readField(element, u"segments", group.segments);
        readField(element, u"mapChannels", group.mapChannels);
        if (group.segments < 0 || group.segments > MOST_SEGMENTS) {
            fail(element, u"the number of motion segments must lie from 0 to " + toStr(MOST_SEGMENTS));
        }
        if (group.mapChannels < 0 || group.mapChannels > MOST_MAP_CHANNELS) {
            fail(element, u"the number of map channels must lie from 0 to " + toStr(MOST_MAP_CHANNELS));
        }
        readSamples(element, group);
        for (const Dir& c : readTriples(requireChild(element, u"mapCoords"), u"map coordinates")) {
            group.coords.push(MapCoord{c.x, c.y, c.z});
        }
        group.mapIndices = readInts(requireChild(element, u"mapIndices").getValue(), u"group/mapIndices");
        for (const int index : group.mapIndices) {
            if (index < 0 || index >= group.coords.size()) {
                fail(element, u"a map index names coordinate " + toStr(index) + u" of " + toStr(group.coords.size()));
            }
        }
        readTriangles(element, group);
        readRadii(element, group);
        readDisplacement(element, group);
        readStrands(element, group);
        readFractals(element, group);
        if (const XmlReaderNode* rounded = element.getChild(u"roundedEdges")) {
            group.roundedEdges = readRoundedEdges(*rounded, group);
        }
        // A group keeps one kind of the application's data.
        if (group.roundedEdges && group.densities) {
            fail(element, u"the group holds both an edge table and the densities of fractals");
        }
        const Stack<int> spheres = readInts(requireChild(element, u"spheres").getValue(), u"group/spheres");
        if (spheres.size() % SPHERE_FIELDS != 0) {
            fail(element, u"the spheres do not come in threes");
        }
        for (std::int64_t i = 0; i < spheres.size(); i += SPHERE_FIELDS) {
            SphereData sphere;
            sphere.faceIndex = spheres[i];
            sphere.materialId = spheres[i + 1];
            sphere.materialSlot = spheres[i + 2];
            group.spheres.push(sphere);
        }
        for (const XmlReaderNode& instance : element.getAllChildren(u"instance")) {
            group.instances.push(readInstance(instance, materialCount));
        }
        return group;
    }

    /// Finite numbers in threes.
    static Stack<Dir> readTriples(const XmlReaderNode& element, const String& what) {
        const Stack<float> v = readFloats(element.getValue(), u"group/" + element.getName());
        if (v.size() % 3 != 0) {
            fail(element, u"the " + what + u" do not come in threes");
        }
        Stack<Dir> triples;
        triples.reserve(v.size() / 3);
        for (std::int64_t i = 0; i < v.size(); i += 3) {
            const Dir triple(v[i], v[i + 1], v[i + 2]);
            if (!isFinite(triple)) {
                fail(element, u"number " + toStr(i / 3) + u" of the " + what + u" is not finite");
            }
            triples.push(triple);
        }
        return triples;
    }

    static void readSamples(const XmlReaderNode& element, GroupRecord& group) {
        for (const XmlReaderNode& positions : element.getAllChildren(u"positions")) {
            Stack<Pos>& sample = group.positions.emplace();
            for (const Dir& p : readTriples(positions, u"positions")) {
                sample.push(Pos(p.x, p.y, p.z));
            }
        }
        for (const XmlReaderNode& normals : element.getAllChildren(u"normals")) {
            Stack<EncodedNormal>& sample = group.normals.emplace();
            for (const Dir& n : readTriples(normals, u"normals")) {
                sample.push(EncodedNormal::encode(n));
            }
        }
        const std::int64_t samples = group.segments + 1;
        if (group.positions.size() != samples || group.normals.size() != samples) {
            fail(element, toStr(samples) + u" samples of positions and of normals expected, " +
                              toStr(group.positions.size()) + u" and " + toStr(group.normals.size()) + u" found");
        }
        for (std::int64_t s = 1; s < samples; ++s) {
            if (group.positions[s].size() != group.positions[0].size() ||
                group.normals[s].size() != group.normals[0].size()) {
                fail(element, u"motion sample " + toStr(s) + u" differs in length from the first");
            }
        }
    }

    static void readTriangles(const XmlReaderNode& element, GroupRecord& group) {
        const Stack<int> v = readInts(requireChild(element, u"triangles").getValue(), u"group/triangles");
        if (v.size() % TRIANGLE_FIELDS != 0) {
            fail(element, u"the triangles do not come in " + toStr(TRIANGLE_FIELDS) + u"s");
        }
        const std::int64_t positions = group.positions[0].size();
        const std::int64_t normals = group.normals[0].size();
        const std::int64_t indices = group.mapIndices.size();
        for (std::int64_t i = 0; i < v.size(); i += TRIANGLE_FIELDS) {
            const std::int64_t number = i / TRIANGLE_FIELDS;
            const auto fault = [&](const String& what) { fail(element, u"triangle " + toStr(number) + u" " + what); };
            TriangleData triangle;
            for (int corner = 0; corner < 3; ++corner) {
                triangle.vertices[corner] = v[i + corner];
                triangle.normals[corner] = v[i + 3 + corner];
                triangle.mapIndexBases[corner] = v[i + 6 + corner];
                if (triangle.vertices[corner] < 0 || triangle.vertices[corner] >= positions) {
                    fault(u"names vertex " + toStr(triangle.vertices[corner]) + u" of " + toStr(positions));
                }
                if (triangle.normals[corner] < -1 || triangle.normals[corner] >= normals) {
                    fault(u"names normal " + toStr(triangle.normals[corner]) + u" of " + toStr(normals));
                }
                const std::int64_t base = triangle.mapIndexBases[corner];
                if (base < -1 || (base >= 0 && base + group.mapChannels > indices)) {
                    fault(u"names map indices from " + toStr(base) + u" of " + toStr(indices));
                }
            }
            triangle.faceIndex = v[i + 9];
            triangle.materialId = v[i + 10];
            triangle.materialSlot = v[i + 11];
            const int edges = v[i + 12];
            if (edges < 0 || edges > 7) {
                fault(u"has edge bits " + toStr(edges));
            }
            triangle.edgeVisible = {(edges & 1) != 0, (edges & 2) != 0, (edges & 4) != 0};
            group.triangles.push(triangle);
        }
    }

    /// Checked against the group's triangles, so that a query walks only edges that lie on them.
    static RoundedEdgeTable readRoundedEdges(const XmlReaderNode& element, const GroupRecord& group) {
        const Stack<int> v = readInts(requireChild(element, u"edges").getValue(), u"group/roundedEdges/edges");
        if (v.size() % ROUNDED_EDGE_FIELDS != 0) {
            fail(element, u"the edges do not come in " + toStr(ROUNDED_EDGE_FIELDS) + u"s");
        }
        const std::int64_t vertices = group.positions[0].size();
        const std::int64_t triangles = group.triangles.size();
        const std::int64_t edgeCount = v.size() / ROUNDED_EDGE_FIELDS;
        RoundedEdgeTable table;
        table.edges.reserve(std::size_t(edgeCount));
        table.smoothEdges.reserve(std::size_t(edgeCount));
        for (std::int64_t e = 0; e < edgeCount; ++e) {
            const int* const f = &v[e * ROUNDED_EDGE_FIELDS];
            const auto fault = [&](const String& what) { fail(element, u"edge " + toStr(e) + u" " + what); };
            const auto check = [&](const int value, const std::int64_t count, const int least, const char16_t* what) {
                if (value < least || value >= count) {
                    fault(u"names " + String(what) + u" " + toStr(value) + u" of " + toStr(count));
                }
            };
            RoundedEdgeTable::Edge edge;
            for (int side = 0; side < 2; ++side) {
                edge.vertices[side] = f[side];
                edge.triangles[side] = f[2 + side];
                edge.positions[side] = f[4 + side];
                edge.opposite[side] = f[6 + side];
                // Only the second side may be missing.
                const int least = side == 0 ? 0 : -1;
                check(edge.vertices[side], vertices, 0, u"vertex");
                check(edge.triangles[side], triangles, least, u"triangle");
                check(edge.positions[side], 3, least, u"place");
                check(edge.opposite[side], vertices, least, u"vertex");
            }
            edge.triangleCount = f[8];
            if (edge.triangleCount != 1 && edge.triangleCount != 2) {
                fault(u"has " + toStr(edge.triangleCount) + u" triangles");
            }
            if (f[9] != 0 && f[9] != 1) {
                fault(u"is smooth by " + toStr(f[9]));
            }
            const TriangleData& first = group.triangles[edge.triangles[0]];
            if (first.vertices[edge.positions[0]] != edge.vertices[0] ||
                first.vertices[(edge.positions[0] + 1) % 3] != edge.vertices[1]) {
                fault(u"does not lie on its first triangle");
            }
            table.edges.push_back(edge);
            table.smoothEdges.push_back(f[9] == 1);
        }
        const Stack<int> sides =
            readInts(requireChild(element, u"triangleEdges").getValue(), u"group/roundedEdges/triangleEdges");
        if (sides.size() != 3 * triangles) {
            fail(element, toStr(3 * triangles) + u" triangle edges expected, " + toStr(sides.size()) + u" found");
        }
        for (std::int64_t i = 0; i < sides.size(); ++i) {
            if (sides[i] < 0 || sides[i] >= edgeCount) {
                fail(element,
                     u"triangle " + toStr(i / 3) + u" names edge " + toStr(sides[i]) + u" of " + toStr(edgeCount));
            }
            table.triangleEdges.push_back(sides[i]);
        }
        // Each side of an edge is that edge of its triangle, so that the walk crosses to where the table says.
        for (std::size_t e = 0; e < table.edges.size(); ++e) {
            const RoundedEdgeTable::Edge& edge = table.edges[e];
            for (int side = 0; side < 2; ++side) {
                if (edge.triangles[side] >= 0 &&
                    (edge.positions[side] < 0 ||
                     table.triangleEdges[std::size_t(3 * edge.triangles[side] + edge.positions[side])] != int(e))) {
                    fail(element, u"edge " + toStr(std::int64_t(e)) + u" is not the edge of triangle " +
                                      toStr(edge.triangles[side]) + u" that it names");
                }
            }
        }
        return table;
    }

    InstanceRecord readInstance(const XmlReaderNode& element, const std::int64_t materialCount) {
        InstanceRecord instance;
        readAnimated(element, u"transform", instance.transform);
        if (const Optional<String> node = attributeOf(element, u"node")) {
            // Nodes are numbered in the order of their first instance.
            instance.node = readInt(element, u"node", *node);
            if (instance.node < 0 || instance.node > nodeCount) {
                fail(element,
                     u"the instance names node " + toStr(instance.node) + u" after " + toStr(nodeCount) + u" nodes");
            }
            nodeCount = std::max(nodeCount, instance.node + 1);
        }
        const Optional<String> hash = attributeOf(element, u"hash");
        if (hash) {
            std::uint64_t value = 0;
            if (!fromStr(*hash, value)) {
                fail(element, u"the hash is not a number");
            }
            int objectId = 0;
            readField(element, u"objectId", objectId);
            instance.data = std::make_pair(value, objectId);
            readInstanceColor(element, instance);
        }
        for (const XmlReaderNode& written : element.getAllChildren(u"materialSet")) {
            instance.sets.push(readMaterialSet(written, materialCount));
        }
        return instance;
    }

    static MaterialSetRecord readMaterialSet(const XmlReaderNode& written, const std::int64_t materialCount) {
        MaterialSetRecord set;
        const char16_t* const kinds[] = {u"material", u"reflect", u"refract", u"direct"};
        for (int k = 0; k < 4; ++k) {
            readField(written, kinds[k], set.materials[k]);
            if (set.materials[k] < -1 || set.materials[k] >= materialCount) {
                fail(written,
                     String(kinds[k]) + u" names material " + toStr(set.materials[k]) + u" of " + toStr(materialCount));
            }
        }
        const char16_t* const visibility[] = {u"visibleToGi", u"visibleInReflections", u"visibleInRefractions",
                                              u"visibleDirectly"};
        for (int k = 0; k < 4; ++k) {
            readField(written, visibility[k], set.visible[k]);
        }
        return set;
    }

    /// The node of each light, or -1, numbered after those of the instances in the order of the lights: each is one
    /// that an instance or an earlier light has, or the next.
    Stack<int> numberLightNodes(const XmlReaderNode& root) {
        Stack<int> numbers;
        for (const XmlReaderNode& light : root.getAllChildren(u"light")) {
            const Optional<String> text = attributeOf(light, u"node");
            const int node = text ? readInt(light, u"node", *text) : -1;
            if (text && (node < 0 || node > nodeCount)) {
                fail(light, u"the light names node " + toStr(node) + u" after " + toStr(nodeCount) + u" nodes");
            }
            nodeCount = std::max(nodeCount, node + 1);
            numbers.push(node);
        }
        return numbers;
    }

    static void readInstanceColor(const XmlReaderNode& element, InstanceRecord& instance) {
        readAttribute(element, u"wireColor", instance.color);
    }

    /// The nodes that a light lights alone ("include") or leaves dark ("exclude"), if it names any.
    Optional<std::pair<Stack<int>, bool>> readNodeList(const XmlReaderNode& light,
                                                       const char16_t* includeName = u"include",
                                                       const char16_t* excludeName = u"exclude") const {
        const XmlReaderNode* const include = light.getChild(includeName);
        const XmlReaderNode* const exclude = light.getChild(excludeName);
        if (include && exclude) {
            fail(light, u"a light can include or exclude nodes, not both");
        }
        const XmlReaderNode* const list = include ? include : exclude;
        if (!list) {
            return {};
        }
        Stack<int> nodes = readInts(list->getValue(), describePlace(*list));
        for (const int node : nodes) {
            if (node < 0 || node >= nodeCount) {
                fail(*list, u"the light names node " + toStr(node) + u" of " + toStr(nodeCount));
            }
        }
        return std::make_pair(std::move(nodes), include != nullptr);
    }

    /// A render element: what it shows, its switches and numbers, and a map with the nodes that show it.
    RenderElementData readRenderElement(const XmlReaderNode& element) const {
        RenderElementData data;
        data.name = attributeOf(element, u"name").valueOr(u"");
        if (const Optional<String> pass = attributeOf(element, u"pass")) {
            const int value = readInt(element, u"pass", *pass);
            const bool known = (value >= int(RenderPass::ALPHA) && value <= int(RenderPass::MAP)) ||
                               (value >= int(RenderPass::BEAUTY) && value <= int(RenderPass::LIGHT_MIX));
            if (!known) {
                fail(element, u"pass cannot be " + toStr(value));
            }
            data.pass = RenderPass(value);
        }
        TAMRIX_RENDER_ELEMENT_FIELDS(TAMRIX_READ_FIELD)
        if (data.uvwChannel < 0 || data.uvwChannel >= MOST_MAP_CHANNELS) {
            fail(element, u"uvwChannel must lie from 0 to " + toStr(MOST_MAP_CHANNELS - 1));
        }
        readAttribute(element, u"backgroundColor", data.backgroundColor);
        data.map = readOptionalMap(element, u"map");
        if (const Optional<std::pair<Stack<int>, bool>> nodes = readNodeList(element, u"mapInclude", u"mapExclude")) {
            data.nodes = toExcludedNodes(*nodes);
        }
        if (const XmlReaderNode* const lights = element.getChild(u"lightNodes")) {
            for (const int node : readInts(lights->getValue(), describePlace(*lights))) {
                if (node < 0 || node >= nodeCount) {
                    fail(*lights, u"names node " + toStr(node) + u" of " + toStr(nodeCount));
                }
                data.lightNodes.push(placeholderNode(node));
            }
        }
        return data;
    }

    /// The sun's list and the nodes that render selected names, by their numbers.
    void readNodeChoices(const XmlReaderNode& root, SceneRecord& scene) const {
        if (const Optional<std::pair<Stack<int>, bool>> sunNodes = readNodeList(root, u"sunInclude", u"sunExclude")) {
            scene.sun.excludedNodes = toExcludedNodes(*sunNodes);
        }
        if (const XmlReaderNode* const selected = root.getChild(u"selectedNodes")) {
            scene.selectedNodes = readInts(selected->getValue(), describePlace(*selected));
            for (const int node : scene.selectedNodes) {
                if (node < 0 || node >= nodeCount) {
                    fail(*selected, u"names node " + toStr(node) + u" of " + toStr(nodeCount));
                }
            }
        }
    }

    SharedPtr<IMaterial> readHairMaterial(const XmlReaderNode& element, const String& name) const {
        HairMtlData data;
        data.name = name;
        TAMRIX_HAIR_MTL_FIELDS(TAMRIX_READ_FIELD)
        TAMRIX_HAIR_MTL_INPUTS(TAMRIX_READ_INPUT)
        data.bump = readOptionalMap(element, u"bump");
        return data.createMaterial();
    }

    /// The radii of the strands' control points, one list for each motion sample, or none at all.
    static void readRadii(const XmlReaderNode& element, GroupRecord& group) {
        std::int64_t sample = 0;
        for (const XmlReaderNode& radii : element.getAllChildren(u"radii")) {
            if (sample >= group.positions.size()) {
                fail(radii, u"more radii than motion samples");
            }
            Stack<Pos>& positions = group.positions[sample];
            const Stack<float> values = readFloats(radii.getValue(), int(positions.size()), describePlace(radii));
            for (std::int64_t i = 0; i < values.size(); ++i) {
                if (!std::isfinite(values[i]) || values[i] < 0.f) {
                    fail(radii, u"radius " + toStr(i) + u" is not a finite number of at least 0");
                }
                positions[i].w = values[i];
            }
            ++sample;
        }
        if (sample != 0 && sample != group.positions.size()) {
            fail(element, toStr(group.positions.size()) + u" samples of radii expected, " + toStr(sample) + u" found");
        }
    }

    void readDisplacement(const XmlReaderNode& element, GroupRecord& group) const {
        for (const XmlReaderNode& written : element.getAllChildren(u"displacement")) {
            DisplacementEntry& entry = group.displacements.emplace();
#define TAMRIX_READ(field) readField(written, u## #field, entry.field);
            TAMRIX_DISPLACEMENT_FIELDS(TAMRIX_READ)
#undef TAMRIX_READ
            if (!std::isfinite(entry.minimum) || !std::isfinite(entry.maximum) || std::isnan(entry.waterLevel)) {
                fail(written, u"the displacement's heights must be finite");
            }
            if (attributeOf(written, u"sizeType") || attributeOf(written, u"size")) {
                DisplacementSize& size = entry.sizeOverride.emplace();
                readField(written, u"sizeType", size.sizeType);
                readField(written, u"size", size.size);
                if (!(size.size > 0.f) || !std::isfinite(size.size)) {
                    fail(written, u"the displacement's edge length must be a finite number above 0");
                }
            }
            entry.map = readXmlMap(requireChild(written, u"map"), maps);
        }
        const XmlReaderNode* const displaced = element.getChild(u"displaced");
        if (!displaced) {
            if (!group.displacements.isEmpty()) {
                fail(element, u"displacement is given, but not which triangles it displaces");
            }
            return;
        }
        group.displaced = readInts(displaced->getValue(), describePlace(*displaced));
        if (group.displaced.size() != group.triangles.size()) {
            fail(*displaced, toStr(group.triangles.size()) + u" triangles, but " + toStr(group.displaced.size()) +
                                 u" displacement numbers");
        }
        for (std::int64_t i = 0; i < group.displaced.size(); ++i) {
            if (group.displaced[i] < -1 || group.displaced[i] >= group.displacements.size()) {
                fail(*displaced, u"triangle " + toStr(i) + u" names displacement " + toStr(group.displaced[i]) +
                                     u" of " + toStr(group.displacements.size()));
            }
        }
    }

    static void readStrands(const XmlReaderNode& element, GroupRecord& group) {
        const XmlReaderNode* const written = element.getChild(u"strands");
        if (!written) {
            return;
        }
        const Stack<int> v = readInts(written->getValue(), describePlace(*written));
        const std::int64_t points = group.positions[0].size();
        const std::int64_t indices = group.mapIndices.size();
        for (std::int64_t i = 0; i < v.size();) {
            const std::int64_t number = group.strands.size();
            const auto fault = [&](const String& what) { fail(*written, u"strand " + toStr(number) + u" " + what); };
            if (v.size() - i < STRAND_FIELDS) {
                fault(u"is cut short");
            }
            HairData& strand = group.strands.emplace();
            strand.faceIndex = v[i];
            strand.materialId = v[i + 1];
            strand.materialSlot = v[i + 2];
            strand.strandId = std::int64_t(std::uint64_t(std::uint32_t(v[i + 3])) << 32 | std::uint32_t(v[i + 4]));
            strand.groupIndex = v[i + 5];
            strand.segmentCount = v[i + 6];
            strand.firstControlPoint = v[i + 7];
            const int planes = v[i + 8];
            const int bases = v[i + 9];
            i += STRAND_FIELDS;
            if (planes != 0 && planes != 1) {
                fault(u"must be flat (1) or round (0)");
            }
            strand.renderAsPlanes = planes == 1;
            if (strand.segmentCount < -1) {
                fault(u"has " + toStr(strand.segmentCount) + u" segments");
            }
            const std::int64_t last = std::int64_t(strand.firstControlPoint) + 3 * std::int64_t(strand.segmentCount);
            if (strand.segmentCount > 0 && (strand.firstControlPoint < 0 || last >= points)) {
                fault(u"names control points from " + toStr(strand.firstControlPoint) + u" to " + toStr(last) +
                      u" of " + toStr(points));
            }
            if (bases < 0 || bases > v.size() - i) {
                fault(u"has " + toStr(bases) + u" map index bases, where " + toStr(v.size() - i) +
                      u" numbers are left");
            }
            for (int b = 0; b < bases; ++b) {
                const std::int64_t base = v[i + b];
                if (base < -1 || (base >= 0 && base + group.mapChannels > indices)) {
                    fault(u"names map indices from " + toStr(base) + u" of " + toStr(indices));
                }
                strand.pointMapIndexBases.push(int(base));
            }
            i += bases;
        }
    }

    static void readFractals(const XmlReaderNode& element, GroupRecord& group) {
        for (const XmlReaderNode& written : element.getAllChildren(u"fractal")) {
            VolumeFractalData& fractal = group.fractals.emplace();
#define TAMRIX_READ(field) readField(written, u## #field, fractal.field);
            TAMRIX_FRACTAL_FIELDS(TAMRIX_READ)
#undef TAMRIX_READ
            // The bounds of the application's own settings, which keep a render from marching without end.
            const std::tuple<const char16_t*, int, int, int> counts[] = {
                {u"fractalType", fractal.fractalType, 0, 2},
                {u"iterationSteps", fractal.iterationSteps, 1, 200},
                {u"mandelbulbFormulaPower", fractal.mandelbulbFormulaPower, 1, 999},
                {u"raymarchingSteps", fractal.raymarchingSteps, 10, 10000},
                {u"precisionSteps", fractal.precisionSteps, 1, 10}};
            for (const auto& [name, value, least, most] : counts) {
                if (value < least || value > most) {
                    fail(written, String(name) + u" must lie from " + toStr(least) + u" to " + toStr(most));
                }
            }
            for (const float value :
                 {fractal.boxR, fractal.boxS, fractal.boxF, fractal.cdgEpsilon, fractal.valueAdaptivity}) {
                if (!std::isfinite(value)) {
                    fail(written, u"holds a number that is not finite");
                }
            }
            if (const XmlReaderNode* density = written.getChild(u"density")) {
                int cells = 0;
                readField(*density, u"cells", cells);
                if (cells < 1 || cells > FRACTAL_DENSITY_CELLS) {
                    fail(*density, u"cells must lie from 1 to " + toStr(FRACTAL_DENSITY_CELLS));
                }
                const std::int64_t count = std::int64_t(cells) * cells * cells;
                Stack<float> values = readFloats(density->getValue(), int(count), describePlace(*density));
                if (!std::ranges::all_of(values, [](const float v) { return std::isfinite(v); })) {
                    fail(*density, u"holds a number that is not finite");
                }
                if (!group.densities) {
                    group.densities = makeShared<FractalDensities>();
                }
                fractal.densityMap =
                    group.densities->grids.push(makeShared<DensityGrid>(std::move(values), cells)).get();
            }
        }
    }

    MapReading maps;
    int nodeCount = 0;
};

IMaterialSet toMaterialSet(const MaterialSetRecord& set, const Stack<SharedPtr<IMaterial>>& materials) {
    const auto material = [&](const int index) { return index < 0 ? SharedPtr<IMaterial>() : materials[index]; };
    return {.material = material(set.materials[0]),
            .reflectMaterial = material(set.materials[1]),
            .refractMaterial = material(set.materials[2]),
            .directMaterial = material(set.materials[3]),
            .visibleToGi = set.visible[0],
            .visibleInReflections = set.visible[1],
            .visibleInRefractions = set.visible[2],
            .visibleDirectly = set.visible[3]};
}

void fillGroup(GroupRecord& record, const Stack<SharedPtr<IMaterial>>& materials, IGeometryGroup& group) {
    group.setSegmentCount(record.segments);
    group.setMapChannelCount(record.mapChannels);
    for (int sample = 0; sample <= record.segments; ++sample) {
        group.getPositions(sample) = std::move(record.positions[sample]);
        group.getNormals(sample) = std::move(record.normals[sample]);
    }
    group.getMapCoords() = std::move(record.coords);
    group.getMapIndices() = std::move(record.mapIndices);
    group.reservePrimitives(int(record.triangles.size() + record.spheres.size()));
    for (std::int64_t i = 0; i < record.triangles.size(); ++i) {
        if (!record.displaced.isEmpty() && record.displaced[i] >= 0) {
            // The smoothing groups are the application's to turn into normals; the engine does not keep them.
            group.addPrimitive(
                DisplacedTriangleData{record.triangles[i], record.displacements[record.displaced[i]], 0});
        } else {
            group.addPrimitive(record.triangles[i]);
        }
    }
    for (const SphereData& sphere : record.spheres) {
        group.addPrimitive(sphere);
    }
    for (const HairData& strand : record.strands) {
        group.addPrimitive(strand);
    }
    for (const VolumeFractalData& fractal : record.fractals) {
        group.addPrimitive(fractal);
    }
    if (record.densities) {
        group.setCustomData(record.densities);
    }
    if (record.roundedEdges) {
        group.setCustomData(makeShared<RoundedEdgesData>(group, std::move(*record.roundedEdges)));
    }
    for (InstanceRecord& instance : record.instances) {
        AutoPtr<Abstract::InstanceData> data;
        if (instance.data) {
            data = makeAuto<FileInstanceData>(instance.data->first, instance.data->second, instance.color);
        }
        INode* const node = instance.node < 0 ? nullptr : placeholderNode(instance.node);
        IInstance& added = group.addInstance(std::move(instance.transform), node, std::move(data));
        for (const MaterialSetRecord& set : instance.sets) {
            added.addMaterialSet(toMaterialSet(set, materials));
        }
    }
}

#undef TAMRIX_READ_INPUT
#undef TAMRIX_READ_FIELD

} // namespace

Stack<String> read(ICore& core, const Io::Path& file) {
    const String name = file.nativeStr();
    const Expected<String> text = Io::readTextFile(file);
    if (!text) {
        throw Exception(u"The scene file " + name + u" cannot be read: " + text.error());
    }
    const XmlReaderNode document(*text);
    const XmlReaderNode* const root = document.isValid() ? document.getChild(ROOT) : nullptr;
    if (!root) {
        throw Exception(u"The scene file " + name + u" is not a scene file: it holds no well-formed \"" + String(ROOT) +
                        u"\" element");
    }
    SceneRecord scene;
    Stack<String> drawnRed;
    try {
        Reader(file.parentDirectory(), scene.sun, drawnRed).readScene(*root, scene);
    } catch (const Exception& fault) {
        throw Exception(u"The scene file " + name + u" is at fault: " + fault.getMessage());
    }

    Abstract::Settings& settings = core.getSettings();
    for (const PropertyDescriptor& row : PropertyDescriptor::getAll()) {
        if (row.scope == PropertyScope::SCENE) {
            settings.set(row.id, scene.settings.get(row.id));
        }
    }
    IFrameBuffer& frameBuffer = core.getFrameBuffer();
    frameBuffer.removeElements();
    frameBuffer.setSize(scene.size);
    frameBuffer.setRegion(scene.region);
    for (const RenderElementData& element : scene.elements) {
        if (!frameBuffer.addElement(element)) {
            drawnRed.push(u"the render element " + element.name + u" cannot be rendered here");
        }
    }

    IScene& target = core.getScene();
    target.clear();
    target.setCamera(std::move(scene.camera));
    target.getSun() = scene.sun;
    target.setEnvironment(std::move(scene.environment));
    for (GroupRecord& group : scene.groups) {
        fillGroup(group, scene.materials, target.getGeometryGroup(-1));
    }
    Stack<INode*> selected;
    for (const int node : scene.selectedNodes) {
        selected.push(placeholderNode(node));
    }
    target.setSelectedNodes(std::move(selected));
    if (scene.globalVolume) {
        target.setGlobalVolumeMaterial(toMaterialSet(*scene.globalVolume, scene.materials));
    }
    for (const LightRecord& light : scene.lights) {
        AutoPtr<Abstract::LightShader> shader = makePointLight(light.description);
        if (light.nodes) {
            shader->excludedNodes = toExcludedNodes(*light.nodes);
        }
        if (light.node >= 0) {
            shader->node = placeholderNode(light.node);
        }
        target.addLight(std::move(shader));
    }
    return drawnRed;
}

} // namespace Tamrix::SceneFile
