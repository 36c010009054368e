#include "standins/engine/src/scenefile/reader/fields.h"
#include "standins/engine/src/scenefile/reader/records.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/wholefile.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/lights.h>
#include <engine/propertydescriptor.h>
#include <engine/scenefile.h>

namespace Tamrix::SceneFile {
namespace {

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

void readScene(FileReading& reading, const XmlReaderNode& root, SceneRecord& scene) {
    const Optional<String> version = attributeOf(root, u"version");
    if (!version || readInt(root, u"version", *version) != VERSION) {
        fail(root, u"version " + version.valueOr(u"(none)") + u" is not one that this program reads");
    }
    readSettings(requireChild(root, u"settings"), scene.settings);
    readOutput(requireChild(root, u"output"), scene);
    readCamera(reading, requireChild(root, u"camera"), scene.camera);
    readSun(requireChild(root, u"sun"), scene.sun);
    // The groups come first, for the emitters of the materials name their nodes.
    std::int64_t materialCount = 0;
    for ([[maybe_unused]] const XmlReaderNode& material : root.getAllChildren(u"material")) {
        ++materialCount;
    }
    for (const XmlReaderNode& group : root.getAllChildren(u"group")) {
        scene.groups.push(readGroup(reading, group, materialCount));
    }
    const Stack<int> lightNodes = numberLightNodes(reading, root);
    reading.maps.nodeCount = reading.nodeCount;
    // Read once every node has its number, for an occlusion in the environment may name them.
    scene.environment = readColorOrMap(reading, requireChild(root, u"environment"));
    for (const XmlReaderNode& material : root.getAllChildren(u"material")) {
        scene.materials.push(readMaterial(reading, material));
    }
    for (const XmlReaderNode& light : root.getAllChildren(u"light")) {
        LightRecord& record = scene.lights.push({readPointLight(light), readNodeList(reading, light)});
        record.description.projector = readOptionalMap(reading, light, u"projector");
    }
    for (std::int64_t i = 0; i < scene.lights.size(); ++i) {
        scene.lights[i].node = lightNodes[i];
    }
    readNodeChoices(reading, root, scene);
    for (const XmlReaderNode& element : root.getAllChildren(u"renderElement")) {
        scene.elements.push(readRenderElement(reading, element));
    }
    if (const XmlReaderNode* globalVolume = root.getChild(u"globalVolume")) {
        scene.globalVolume = readMaterialSet(*globalVolume, materialCount);
    }
}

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

} // namespace

Stack<String> read(ICore& core, const Io::Path& file) {
    const String name = file.shownStr();
    if (const std::int64_t size = Io::fileSize(file); size > MOST_BYTES) {
        throw Exception(u"The scene file " + name + u" cannot be read: it holds " + toStr(size) +
                        u" bytes, more than the " + toStr(MOST_BYTES) + u" that a scene file may hold.");
    }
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
        FileReading reading{.maps = {.folder = file.parentDirectory(),
                                     .coordinates = {},
                                     .solid = {},
                                     .sun = &scene.sun,
                                     .drawnRed = &drawnRed,
                                     .nodeCount = 0,
                                     .nodeOf = placeholderNode,
                                     .readsEdgeTables = nullptr}};
        readScene(reading, *root, scene);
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