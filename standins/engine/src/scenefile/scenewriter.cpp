#include "standins/engine/src/framebuffer/framebuffer.h"
#include "standins/engine/src/scatter/samplecontext.h"
#include "standins/engine/src/scenefile/numbers.h"
#include "standins/engine/src/scenefile/schema.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/replacefile.h"
#include "tamrixlib/io/xmlwriter.h"

#include <engine/camera.h>
#include <engine/conf.h>
#include <engine/core.h>
#include <engine/excludednodes.h>
#include <engine/framebuffer.h>
#include <engine/geometry.h>
#include <engine/hairmtl.h>
#include <engine/lights.h>
#include <engine/material.h>
#include <engine/propertydescriptor.h>
#include <engine/renderelement.h>
#include <engine/resourcemanager.h>
#include <engine/roundededges.h>
#include <engine/scene.h>
#include <engine/scenefile.h>
#include <engine/sun.h>
#include <engine/voxelmedium.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Tamrix::SceneFile {
namespace {

String numbers(const std::initializer_list<float> values) {
    NumberText text;
    for (const float value : values) {
        text << value;
    }
    return text.take();
}

String toText(const float value) {
    return numbers({value});
}
String toText(const Pos& p) {
    return numbers({p.x, p.y, p.z});
}
String toText(const Dir& d) {
    return numbers({d.x, d.y, d.z});
}
String toText(const Rgb& c) {
    return numbers({c.r, c.g, c.b, c.a});
}
String toText(const AffineTm& tm) {
    NumberText text;
    for (const Float4& row : tm.rows) {
        text << row[0] << row[1] << row[2] << row[3];
    }
    return text.take();
}
String toText(const Matrix33& m) {
    NumberText text;
    for (const Dir& row : m.rows) {
        text << row.x << row.y << row.z;
    }
    return text.take();
}

/// A value that may change during the shutter: its text, or a "sample" child for each sample.
template <typename T>
void addAnimated(XmlWriterNode& parent, const String& name, const AnimatedType<T>& value) {
    if (!value.isAnimated()) {
        parent.addChild(name, toText(value[0]));
        return;
    }
    XmlWriterNode& element = parent.addChild(name);
    for (const T& sample : value.samples) {
        element.addChild(u"sample", toText(sample));
    }
}

template <typename T>
void addField(XmlWriterNode& element, const char16_t* name, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        element.addAttribute(name, value ? u"1" : u"0");
    } else if constexpr (std::is_floating_point_v<T>) {
        element.addAttribute(name, toText(value));
    } else {
        element.addAttribute(name, toStr(int(value)));
    }
}

class Writer {
public:
    Writer(ICore& core, const Io::Path& file) : core(core), sceneFile(file), resources(file, core.getScene().getSun()) {
        // Maps that name nodes, such as an occlusion's list, name them as the lights do.
        resources.setNodeNumbers([this](const INode* node) {
            const auto found = nodeIndices.find(node);
            return found == nodeIndices.end() ? Optional<int>() : Optional<int>(found->second);
        });
    }

    XmlWriterNode build() {
        XmlWriterNode root(ROOT);
        root.addAttribute(u"version", VERSION);
        addSettings(root);
        addOutput(root);
        IScene& scene = core.getScene();
        addCamera(scene.getCamera(), root);
        addSun(scene.getSun(), root);
        // Numbered before the environment and the materials, whose maps and emitters may name them.
        numberNodes(scene);
        addColorOrMap(root, u"environment", scene.getEnvironment());
        for (const IGeometryGroup* group : scene.getGeometryGroups()) {
            collectMaterials(*group);
        }
        collectMaterialSet(scene.getGlobalVolumeMaterial(), AffineTm());
        for (const IMaterial* material : materials) {
            addMaterial(*material, root);
        }
        for (const IGeometryGroup* group : scene.getGeometryGroups()) {
            addGroup(*group, root);
        }
        addLights(scene, root);
        addNodeChoices(scene, root);
        addRenderElements(root);
        addGlobalVolume(scene, root);
        addRoundedEdges();
        noteWhatIsLeftOut(scene);
        return root;
    }

    Stack<String> omitted;

    /// The tables that maps keep beside the scene file, each replaced only when whole, before the file that names them.
    void writeDataFiles(const Io::Path& folder) const {
        for (const auto& [name, content] : resources.getDataFiles()) {
            Io::replaceBinaryFile(folder / name, content);
        }
    }

private:
    /// The nodes of the instances in the order of their first instance, and then those of the lights that the file
    /// describes, so that a list can name a light as it names an object.
    void numberNodes(IScene& scene) {
        for (const IGeometryGroup* group : scene.getGeometryGroups()) {
            for (int i = 0; i < group->getInstanceCount(); ++i) {
                if (INode* const node = group->getInstance(i).getNode()) {
                    nodeIndices.try_emplace(node, int(nodeIndices.size()));
                }
            }
        }
        for (const Abstract::LightShader* light : scene.getLights()) {
            if (light->node && light->exportXml()) {
                nodeIndices.try_emplace(light->node, int(nodeIndices.size()));
            }
        }
    }

    void addSettings(XmlWriterNode& root) const {
        const auto isScene = [](const PropertyId id) {
            return PropertyDescriptor::get(id)->scope == PropertyScope::SCENE;
        };
        root.addChild(u"settings", Conf::write(core.getSettings(), isScene));
    }

    void addOutput(XmlWriterNode& root) {
        const IFrameBuffer& frameBuffer = core.getFrameBuffer();
        const Pixel size = frameBuffer.getSize();
        const Bucket region = frameBuffer.getRegion();
        XmlWriterNode& output = root.addChild(u"output");
        output.addAttribute(u"width", size.x).addAttribute(u"height", size.y);
        if (!region.isEmpty()) {
            output.addAttribute(u"region", toStr(region.min) + u' ' + toStr(region.max));
        }
    }

    /// Each render element with what it shows, after the nodes are numbered, for some name them.
    void addRenderElements(XmlWriterNode& root) {
        const auto* const frameBuffer = dynamic_cast<const Engine::FrameBuffer*>(&core.getFrameBuffer());
        if (!frameBuffer) {
            if (core.getFrameBuffer().getChannelCount() > 0) {
                omitted.push(toStr(core.getFrameBuffer().getChannelCount()) + u" render elements");
            }
            return;
        }
        for (const RenderElementData& data : frameBuffer->getElements()) {
            XmlWriterNode& element = root.addChild(u"renderElement");
            element.addAttribute(u"name", data.name);
            if (data.pass) {
                element.addAttribute(u"pass", int(*data.pass));
            }
#define TAMRIX_WRITE(field) addField(element, u## #field, data.field);
            TAMRIX_RENDER_ELEMENT_FIELDS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
            element.addAttribute(u"backgroundColor", toText(data.backgroundColor));
            addOptionalMap(element, u"map", data.map);
            if (!(data.nodes == ExcludedNodes())) {
                addNodeList(data.nodes, element, u"map");
            }
            if (!data.lightNodes.isEmpty()) {
                const ExcludedNodes lights(data.lightNodes, true);
                const auto isNumbered = [this](INode* const node) { return nodeIndices.contains(node); };
                if (!std::ranges::all_of(lights.getNodes(), isNumbered)) {
                    omitted.push(u"lights that the render element " + data.name + u" selects but the file cannot name");
                }
                element.addChild(u"lightNodes", numbersOf(lights));
            }
        }
    }

    void addCamera(const CameraData& camera, XmlWriterNode& root) {
        XmlWriterNode& element = root.addChild(u"camera");
        element.addAttribute(u"name", camera.name);
#define TAMRIX_WRITE(field) addField(element, u## #field, camera.field);
        TAMRIX_CAMERA_FIELDS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
        element.addAttribute(u"crop",
                             numbers({camera.cropMin.x, camera.cropMin.y, camera.cropMax.x, camera.cropMax.y}));
        addAnimated(element, u"transform", camera.transform);
        addAnimated(element, u"focusDistance", camera.focusDistance);
        addAnimated(element, u"fieldOfView", camera.fieldOfView);
        addAnimated(element, u"orthoSize", camera.orthoSize);
        if (camera.focalLength) {
            addAnimated(element, u"focalLength", *camera.focalLength);
        }
        addLensImages(camera, element);
        if (!camera.bakeTriangles.isEmpty()) {
            omitted.push(u"the triangles of a texture bake");
        }
    }

    /// The bokeh and distortion images are pictures that the application renders from maps: each is saved beside the
    /// scene file, in floats, and named from its folder as the camera's `bokehImage` or `distortionImage`.
    void addLensImages(const CameraData& camera, XmlWriterNode& element) const {
        const std::pair<const char16_t*, const BitmapImpl<Rgb, 0>*> images[] = {
            {u"bokehImage", &camera.bokehImage}, {u"distortionImage", &camera.distortionImage}};
        for (const auto& [name, image] : images) {
            if (image->isEmpty()) {
                continue;
            }
            const Io::Path file = changeExtension(sceneFile, String(name) + u".exr");
            saveImage(file, LensImage(*image), true, ImageFormat::EXR,
                      {.pixelFormat = SavePixelFormat::FLT32_LINEAR_RGB, .includeAlpha = true});
            element.addChild(name, file.fileName());
        }
        addField(element, u"bokehImageAffectsExposure", camera.bokehImageAffectsExposure);
    }

    /// Row 0 of the file is row 0 of the picture, so that it reads back as it was.
    class LensImage final : public Abstract::BitmapIterator {
    public:
        explicit LensImage(const BitmapImpl<Rgb, 0>& pixels) : pixels(pixels) {}

        Pixel getResolution() const override { return pixels.size(); }
        Rgb getPixel(const Pixel position, float& alpha) const override {
            alpha = pixels[position].a;
            return pixels[position];
        }
        bool hasAlpha() const override { return true; }

    private:
        const BitmapImpl<Rgb, 0>& pixels;
    };

    static void addSun(const Sun& sun, XmlWriterNode& root) {
        XmlWriterNode& element = root.addChild(u"sun");
#define TAMRIX_WRITE(field) addField(element, u## #field, sun.field);
        TAMRIX_SUN_FIELDS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
        element.addAttribute(u"direction", toText(sun.direction));
        element.addAttribute(u"secondDirection", toText(sun.secondDirection));
        element.addAttribute(u"color", toText(sun.color));
    }

    /// The constant as an attribute, and the map's description inside. A map that describes nothing is written as
    /// the red that says so.
    void addMap(XmlWriterNode& element, const Abstract::Map& map) {
        if (Optional<XmlWriterNode> description = map.exportXml(resources)) {
            element.addChild(std::move(*description));
            return;
        }
        omitted.push(u"the map " + map.getName() + u", which is written as red");
        element.addChild(u"map", u"1 0 0").addAttribute(u"class", u"Solid");
    }

    void addColorOrMap(XmlWriterNode& parent, const String& name, const ColorOrMap& value) {
        XmlWriterNode& element = parent.addChild(name);
        element.addAttribute(u"constant", toText(value.constant));
        if (value.map) {
            addMap(element, *value.map);
        }
    }

    void addOptionalMap(XmlWriterNode& parent, const String& name, const SharedPtr<Abstract::Map>& map) {
        if (map) {
            addMap(parent.addChild(name), *map);
        }
    }

    void collectMaterials(const IGeometryGroup& group) {
        for (int i = 0; i < group.getInstanceCount(); ++i) {
            const IInstance& instance = group.getInstance(i);
            for (int slot = 0; slot < instance.getMaterialSetCount(); ++slot) {
                collectMaterialSet(instance.getMaterialSet(slot), instance.getTransform().at(MID_SHUTTER));
            }
        }
    }

    void collectMaterialSet(const IMaterialSet& set, const AffineTm& placement) {
        for (const IMaterial* material :
             {set.material.get(), set.reflectMaterial.get(), set.refractMaterial.get(), set.directMaterial.get()}) {
            if (material && !materialIndices.contains(material)) {
                materialIndices.emplace(material, materials.size());
                materials.push(material);
                placements.emplace(material, placement);
            }
        }
    }

    void addMaterial(const IMaterial& material, XmlWriterNode& root) {
        XmlWriterNode& element = root.addChild(u"material");
        if (const HairMtlData* const hair = material.getData<HairMtlData>()) {
            addHairMaterial(*hair, element);
            return;
        }
        const NativeMtlData* const data = material.getData<NativeMtlData>();
        if (!data) {
            // Written all the same, so that the indices hold; it renders in the red of an unconverted material.
            const BaseMtlData* const base = material.getData<BaseMtlData>();
            const String name = base ? base->name : String(u"Material");
            omitted.push(u"the material " + name + u", of a kind that scene files do not hold, as unsupported");
            element.addAttribute(u"kind", u"unsupported").addAttribute(u"name", name);
            return;
        }
        element.addAttribute(u"kind", u"native").addAttribute(u"name", data->name);
#define TAMRIX_WRITE(field) addField(element, u## #field, data->field);
        TAMRIX_NATIVE_MTL_FIELDS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
        if (data->dispersion) {
            addField(element, u"dispersion", *data->dispersion);
        }
#define TAMRIX_WRITE(field) addColorOrMap(element, u## #field, data->field);
        TAMRIX_NATIVE_MTL_INPUTS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
        addOptionalMap(element, u"bump", data->bump);
        addOptionalMap(element, u"environmentOverride", data->environmentOverride);
        addAnimated(element, u"emitterPositions", data->emitterPositions);
        addAnimated(element, u"emitterRotations", data->emitterRotations);
        if (!(data->emissionExcludeList == ExcludedNodes())) {
            addNodeList(data->emissionExcludeList, element, u"emission");
        }
        if (data->emissionProfile && !data->emissionProfilePath.isEmpty()) {
            // Named as images are, from the scene file's folder; the reader reads the profile again.
            element.addChild(u"emissionProfile", resources.registerImage(Io::Path(data->emissionProfilePath)));
        } else if (data->emissionProfile) {
            omitted.push(u"the light profile of " + nameOf(*data) + u", which names no file");
        }
        if (data->medium) {
            addMedium(*data->medium, nameOf(*data), placements.at(&material), element);
        }
    }

    static String nameOf(const BaseMtlData& material) {
        return material.name.isEmpty() ? String(u"a material without a name") : u"the material " + material.name;
    }

    void addMedium(const Abstract::Medium& medium, const String& owner, const AffineTm& placement,
                   XmlWriterNode& material) {
        const MediumData* const data = MediumData::of(medium);
        if (!data) {
            addVoxelMedium(medium, owner, placement, material);
            return;
        }
        XmlWriterNode& element = material.addChild(u"medium");
#define TAMRIX_WRITE(field) addField(element, u## #field, data->field);
        TAMRIX_MEDIUM_FIELDS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
#define TAMRIX_WRITE(field) addColorOrMap(element, u## #field, data->field);
        TAMRIX_MEDIUM_INPUTS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
    }

    void addGroup(const IGeometryGroup& group, XmlWriterNode& root) {
        XmlWriterNode& element = root.addChild(u"group");
        const int segments = group.getSegmentCount();
        element.addAttribute(u"segments", segments).addAttribute(u"mapChannels", group.getMapChannelCount());
        for (int sample = 0; sample <= segments; ++sample) {
            NumberText positions;
            for (const Pos& p : group.getPositions(sample)) {
                positions << p.x << p.y << p.z;
            }
            element.addChild(u"positions", positions.take());
            NumberText normals;
            for (const EncodedNormal& n : group.getNormals(sample)) {
                const Dir d = n.decode();
                normals << d.x << d.y << d.z;
            }
            element.addChild(u"normals", normals.take());
        }
        addRadii(group, element);
        NumberText coords;
        for (const MapCoord& c : group.getMapCoords()) {
            coords << c.u << c.v << c.w;
        }
        element.addChild(u"mapCoords", coords.take());
        NumberText indices;
        for (const int index : group.getMapIndices()) {
            indices << index;
        }
        element.addChild(u"mapIndices", indices.take());
        addPrimitives(group, element);
        groupElements.push({&group, &element});
        for (int i = 0; i < group.getInstanceCount(); ++i) {
            addInstance(group.getInstance(i), element);
        }
    }

    void addPrimitives(const IGeometryGroup& group, XmlWriterNode& element) {
        NumberText triangles;
        const ArrayView<const TriangleData> written = group.getTriangles();
        for (int i = 0; i < written.size(); ++i) {
            const TriangleData& t = written[i];
            for (const auto* corners : {&t.vertices, &t.normals, &t.mapIndexBases}) {
                triangles << (*corners)[0] << (*corners)[1] << (*corners)[2];
            }
            const int edges = int(t.edgeVisible[0]) | int(t.edgeVisible[1]) << 1 | int(t.edgeVisible[2]) << 2;
            triangles << t.faceIndex << t.materialId << t.materialSlot << edges;
        }
        element.addChild(u"triangles", triangles.take());
        NumberText spheres;
        for (const SphereData& s : group.getSpheres()) {
            spheres << s.faceIndex << s.materialId << s.materialSlot;
        }
        element.addChild(u"spheres", spheres.take());
        addDisplacement(group, element);
        addStrands(group, element);
        addFractals(group, element);
    }

    /// The edge tables of the fast rounding, which the application's data of a mesh builds on its first query, once
    /// every map is described: only a file with a map whose description asked for them needs them.
    void addRoundedEdges() {
        for (const auto& [group, element] : groupElements) {
            const IGeometryGroupCustomData* const data = group->getCustomData();
            const auto* const rounded = dynamic_cast<const RoundedEdgesData*>(data);
            if (data && !rounded) {
                omitted.push(u"the application's own data of a geometry group");
            } else if (rounded && resources.requiresEdgeTables()) {
                addEdgeTable(rounded->getInfo().getEdgeTable(), element->addChild(u"roundedEdges"));
            }
        }
    }

    static void addEdgeTable(const RoundedEdgeTable& table, XmlWriterNode& element) {
        NumberText edges;
        for (std::size_t e = 0; e < table.edges.size(); ++e) {
            const RoundedEdgeTable::Edge& edge = table.edges[e];
            for (const auto* pair : {&edge.vertices, &edge.triangles, &edge.positions, &edge.opposite}) {
                edges << (*pair)[0] << (*pair)[1];
            }
            edges << edge.triangleCount << int(table.smoothEdges[e]);
        }
        element.addChild(u"edges", edges.take());
        NumberText triangleEdges;
        for (const std::int32_t e : table.triangleEdges) {
            triangleEdges << e;
        }
        element.addChild(u"triangleEdges", triangleEdges.take());
    }

    void addInstance(const IInstance& instance, XmlWriterNode& group) {
        XmlWriterNode& element = group.addChild(u"instance");
        if (INode* const node = instance.getNode()) {
            // Numbered in the order of their first instance, for the lights that name them.
            const auto [place, added] = nodeIndices.try_emplace(node, int(nodeIndices.size()));
            element.addAttribute(u"node", place->second);
        }
        if (const Abstract::InstanceData* data = instance.getInstanceData()) {
            element.addAttribute(u"hash", toStr(data->getInstanceHash()));
            element.addAttribute(u"objectId", data->getObjectId());
            addInstanceColor(*data, element);
        }
        addAnimated(element, u"transform", instance.getTransform());
        for (int slot = 0; slot < instance.getMaterialSetCount(); ++slot) {
            addMaterialSet(instance.getMaterialSet(slot), element.addChild(u"materialSet"));
        }
    }

    /// Names the materials by their order in the file.
    void addMaterialSet(const IMaterialSet& set, XmlWriterNode& written) const {
        const std::pair<const char16_t*, const SharedPtr<IMaterial>*> kinds[] = {{u"material", &set.material},
                                                                                 {u"reflect", &set.reflectMaterial},
                                                                                 {u"refract", &set.refractMaterial},
                                                                                 {u"direct", &set.directMaterial}};
        for (const auto& [name, material] : kinds) {
            if (*material) {
                written.addAttribute(name, materialIndices.at(material->get()));
            }
        }
        addField(written, u"visibleToGi", set.visibleToGi);
        addField(written, u"visibleInReflections", set.visibleInReflections);
        addField(written, u"visibleInRefractions", set.visibleInRefractions);
        addField(written, u"visibleDirectly", set.visibleDirectly);
    }

    /// The colour that the application draws the instance in, for the wire-colour element.
    static void addInstanceColor(const Abstract::InstanceData& data, XmlWriterNode& element) {
        element.addAttribute(u"wireColor", toText(data.getColor()));
    }

    /// The lights that the application computes are written as far as they describe themselves.
    void addLights(IScene& scene, XmlWriterNode& root) {
        for (const Abstract::LightShader* light : scene.getLights()) {
            Optional<XmlWriterNode> description = light->exportXml();
            if (!description) {
                ++undescribedLights;
                continue;
            }
            XmlWriterNode& written = root.addChild(std::move(*description));
            if (const Abstract::Map* const projector = light->getProjector()) {
                addMap(written.addChild(u"projector"), *projector);
            }
            addLightNode(*light, written);
            if (!(light->excludedNodes == ExcludedNodes())) {
                addNodeList(light->excludedNodes, written);
            }
        }
    }

    /// The number of the light's node, for the render elements that select lights by their nodes.
    void addLightNode(const Abstract::LightShader& light, XmlWriterNode& written) const {
        if (light.node) {
            written.addAttribute(u"node", nodeIndices.at(light.node));
        }
    }

    /// The listed nodes by their numbers; one that has no instance in the file has nothing to light and is left out.
    void addNodeList(const ExcludedNodes& nodes, XmlWriterNode& light, const String& prefix = {}) const {
        light.addChild(prefix.isEmpty() ? String(nodes.isIncludeMode() ? u"include" : u"exclude")
                                        : prefix + (nodes.isIncludeMode() ? u"Include" : u"Exclude"),
                       numbersOf(nodes));
    }

    String numbersOf(const ExcludedNodes& nodes) const {
        String indices;
        for (INode* const node : nodes.getNodes()) {
            if (const auto found = nodeIndices.find(node); found != nodeIndices.end()) {
                indices << (indices.isEmpty() ? u"" : u" ") << toStr(found->second);
            }
        }
        return indices;
    }

    /// The nodes that the sun lights alone or leaves dark, as "sunInclude" or "sunExclude", and those that render
    /// selected names, as "selectedNodes"; the settings say what the camera makes of them.
    void addNodeChoices(IScene& scene, XmlWriterNode& root) const {
        if (!(scene.getSun().excludedNodes == ExcludedNodes())) {
            addNodeList(scene.getSun().excludedNodes, root, u"sun");
        }
        if (const ExcludedNodes& selected = scene.getSelectedNodes(); !selected.getNodes().isEmpty()) {
            root.addChild(u"selectedNodes", numbersOf(selected));
        }
    }

    void noteWhatIsLeftOut(IScene& scene) {
        // These are computed by the application, which the standalone renderer does not have.
        if (undescribedLights > 0) {
            omitted.push(toStr(undescribedLights) + u" lights that the application computes");
        }
        if (const std::int64_t atmospherics = scene.getAtmospherics().size()) {
            omitted.push(toStr(atmospherics) + u" atmospheric effects");
        }
    }

    void addHairMaterial(const HairMtlData& data, XmlWriterNode& element) {
        element.addAttribute(u"kind", u"hair").addAttribute(u"name", data.name);
#define TAMRIX_WRITE(field) addField(element, u## #field, data.field);
        TAMRIX_HAIR_MTL_FIELDS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
#define TAMRIX_WRITE(field) addColorOrMap(element, u## #field, data.field);
        TAMRIX_HAIR_MTL_INPUTS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
        addOptionalMap(element, u"bump", data.bump);
    }

    /// Strands keep their radii in the fourth word of their control points: one "radii" per motion sample, when any
    /// point has one.
    static void addRadii(const IGeometryGroup& group, XmlWriterNode& element) {
        const int segments = group.getSegmentCount();
        bool any = false;
        for (int sample = 0; sample <= segments && !any; ++sample) {
            any = std::ranges::any_of(group.getPositions(sample), [](const Pos& p) { return p.w != 0.f; });
        }
        for (int sample = 0; any && sample <= segments; ++sample) {
            NumberText radii;
            for (const Pos& p : group.getPositions(sample)) {
                radii << p.w;
            }
            element.addChild(u"radii", radii.take());
        }
    }

    /// The group's displacement entries in the order of their first triangle, then the entry of each triangle, or -1.
    void addDisplacement(const IGeometryGroup& group, XmlWriterNode& element) {
        const int count = int(group.getTriangles().size());
        std::unordered_map<const DisplacementEntry*, int> entries;
        NumberText displaced;
        for (int i = 0; i < count; ++i) {
            const DisplacementEntry* const entry = group.getDisplacement(i);
            if (!entry) {
                displaced << -1;
                continue;
            }
            const auto [place, added] = entries.try_emplace(entry, int(entries.size()));
            if (added) {
                addDisplacementEntry(*entry, element);
            }
            displaced << place->second;
        }
        if (!entries.empty()) {
            element.addChild(u"displaced", displaced.take());
        }
    }

    void addDisplacementEntry(const DisplacementEntry& entry, XmlWriterNode& group) {
        XmlWriterNode& element = group.addChild(u"displacement");
#define TAMRIX_WRITE(field) addField(element, u## #field, entry.field);
        TAMRIX_DISPLACEMENT_FIELDS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
        if (entry.sizeOverride) {
            addField(element, u"sizeType", entry.sizeOverride->sizeType);
            addField(element, u"size", entry.sizeOverride->size);
        }
        addMap(element, *entry.map);
    }

    static void addStrands(const IGeometryGroup& group, XmlWriterNode& element) {
        const ArrayView<const HairData> strands = group.getStrands();
        if (strands.isEmpty()) {
            return;
        }
        NumberText written;
        for (const HairData& s : strands) {
            const auto id = std::uint64_t(s.strandId);
            written << s.faceIndex << s.materialId << s.materialSlot << int(std::uint32_t(id >> 32))
                    << int(std::uint32_t(id)) << s.groupIndex << s.segmentCount << s.firstControlPoint
                    << int(s.renderAsPlanes) << int(s.pointMapIndexBases.size());
            for (const int base : s.pointMapIndexBases) {
                written << base;
            }
        }
        element.addChild(u"strands", written.take());
    }

    /// A medium that the application computes, sampled into the voxels of its own grid.
    void addVoxelMedium(const Abstract::Medium& medium, const String& owner, const AffineTm& placement,
                        XmlWriterNode& material) {
        VoxelMediumData voxels;
        const VoxelMediumData* data = VoxelMediumData::of(medium);
        if (!data) {
            Scatter::SampleContext point(Pos(0.5f, 0.5f, 0.5f), placement * Pos::ZERO, Dir::UNIT_Z, placement,
                                         Dir(std::numeric_limits<float>::quiet_NaN()));
            if (!medium.sampleVoxels(voxels, point)) {
                omitted.push(u"the medium of " + owner);
                return;
            }
            data = &voxels;
        }
        XmlWriterNode& element = material.addChild(u"voxelMedium");
#define TAMRIX_WRITE(field) addField(element, u## #field, data->field);
        TAMRIX_VOXEL_MEDIUM_FIELDS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
        element.addAttribute(u"resolution", toStr(data->resolution[0]) + u' ' + toStr(data->resolution[1]) + u' ' +
                                                toStr(data->resolution[2]));
        if (!data->times.isEmpty()) {
            NumberText times;
            for (const float time : data->times) {
                times << time;
            }
            element.addAttribute(u"times", times.take());
        }
        addAnimated(element, u"worldToGrid", data->worldToGrid);
        const auto addChannel = [&](const String& name, const Stack<MediumSample>& voxels, Rgb MediumSample::*channel) {
            NumberText values;
            for (const MediumSample& voxel : voxels) {
                const Rgb& value = voxel.*channel;
                values << value.r << value.g << value.b;
            }
            element.addChild(name, values.take());
        };
#define TAMRIX_WRITE(field, Field)                                                                                     \
    addChannel(u## #field, data->voxels, &MediumSample::field);                                                        \
    if (!data->indirectVoxels.isEmpty()) {                                                                             \
        addChannel(u"indirect" #Field, data->indirectVoxels, &MediumSample::field);                                    \
    }
        TAMRIX_VOXEL_MEDIUM_CHANNELS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
    }

    /// What fills the space between the objects, when something does.
    void addGlobalVolume(IScene& scene, XmlWriterNode& root) const {
        const IMaterialSet& set = scene.getGlobalVolumeMaterial();
        if (set.material || set.reflectMaterial || set.refractMaterial || set.directMaterial) {
            addMaterialSet(set, root.addChild(u"globalVolume"));
        }
    }

    /// A density map, which the application computes, by its values at the centres of the cells of the cube.
    static void addFractals(const IGeometryGroup& group, XmlWriterNode& element) {
        for (const VolumeFractalData& fractal : group.getFractals()) {
            XmlWriterNode& written = element.addChild(u"fractal");
#define TAMRIX_WRITE(field) addField(written, u## #field, fractal.field);
            TAMRIX_FRACTAL_FIELDS(TAMRIX_WRITE)
#undef TAMRIX_WRITE
            if (fractal.densityMap) {
                constexpr int cells = FRACTAL_DENSITY_CELLS;
                NumberText values;
                for (int k = 0; k < cells; ++k) {
                    for (int j = 0; j < cells; ++j) {
                        for (int i = 0; i < cells; ++i) {
                            const auto centre = [](const int cell) { return (float(cell) + 0.5f) * 2.f / cells - 1.f; };
                            values << fractal.densityMap->getValue(Pos(centre(i), centre(j), centre(k)));
                        }
                    }
                }
                written.addChild(u"density", values.take()).addAttribute(u"cells", cells);
            }
        }
    }

    ICore& core;
    const Io::Path sceneFile;
    ResourceManager resources;
    int undescribedLights = 0;
    Stack<const IMaterial*> materials;
    std::unordered_map<const IMaterial*, int> materialIndices;
    /// Where each material is first placed, for the media that sample their own grids.
    std::unordered_map<const IMaterial*, AffineTm> placements;
    std::unordered_map<const INode*, int> nodeIndices;
    Stack<std::pair<const IGeometryGroup*, XmlWriterNode*>> groupElements;
};

} // namespace

namespace {

/// The file's lines end in CR LF: a text's LF that follows no CR takes a CR before it.
template <typename TUnit>
class ReturnCount {
public:
    void add(const std::basic_string_view<TUnit> text) {
        for (const TUnit unit : text) {
            count += unit == TUnit('\n') && previous != TUnit('\r') ? 1 : 0;
            previous = unit;
        }
    }

    std::int64_t count = 0;

private:
    TUnit previous = 0;
};

void refuseBytes(const Io::Path& file, const std::int64_t bytes, const std::int64_t most) {
    if (bytes > most) {
        throw Exception(u"The scene file " + file.shownStr() + u" would hold " + toStr(bytes) +
                        u" bytes, more than the " + toStr(most) + u" that a scene file may hold.");
    }
}

} // namespace

void refuseOversized(const Io::Path& file, const String& text, const std::int64_t most) {
    // What the text takes in UTF-8: a unit below 0x80 one byte, below 0x800 two, a surrogate pair four, others three.
    std::int64_t bytes = 0;
    for (std::int64_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool isPair =
            unit >= 0xd800 && unit < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 && text[i + 1] < 0xe000;
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : isPair ? 4 : 3;
        i += isPair ? 1 : 0;
    }
    ReturnCount<char16_t> returns;
    returns.add(text.view());
    refuseBytes(file, bytes + returns.count, most);
}

Stack<String> write(ICore& core, const Io::Path& file) {
    Writer writer(core, file);
    // Counted in the UTF-8 that the file holds, before it becomes a String: a text over the limit may have more
    // characters than a String holds. The tree goes once it is printed.
    std::string bytes = writer.build().toUtf8(true);
    bytes.insert(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    bytes += '\n';
    ReturnCount<char> returns;
    returns.add(bytes);
    // Refused before its tables are written beside it, so that a refused scene leaves everything as it was.
    refuseBytes(file, std::int64_t(bytes.size()) + returns.count, MOST_BYTES);
    const String text = String::fromUtf8(std::exchange(bytes, {}));
    writer.writeDataFiles(file.parentDirectory());
    Io::replaceTextFile(file, text, Io::TextEncoding::UTF8);
    return std::move(writer.omitted);
}

} // namespace Tamrix::SceneFile
