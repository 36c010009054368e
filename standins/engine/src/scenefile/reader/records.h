#pragma once

// What a scene file holds, read into records and checked before any of it reaches the engine, and the readers of the
// records, each of which throws an Exception that names the place of a fault.

#include "standins/engine/src/scenefile/pointlight.h"
#include "standins/engine/src/scenefile/xmlmaps.h"

#include "tamrixlib/image/bucket.h"

#include <engine/camera.h>
#include <engine/geometry.h>
#include <engine/renderelement.h>
#include <engine/roundededges.h>
#include <engine/settings.h>
#include <engine/sun.h>

#include <array>

namespace Tamrix {

class IMaterial;

namespace Abstract {
class Medium;
}

namespace SceneFile {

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

    float getValue(const Pos& position) const override;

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

/// What the readers of one file share: how its maps are read, and how many nodes its instances and lights have
/// numbered so far.
struct FileReading {
    MapReading maps;
    int nodeCount = 0;
};

/// The configuration lines of the settings that the scene keeps.
void readSettings(const XmlReaderNode& element, MemorySettings& settings);

/// The picture's size and the region to render, which must lie within it.
void readOutput(const XmlReaderNode& element, SceneRecord& scene);

/// The camera, with the bokeh and distortion pictures that it names beside the file; and the sun.
void readCamera(const FileReading& reading, const XmlReaderNode& element, CameraData& camera);
void readSun(const XmlReaderNode& element, Sun& sun);

/// An input's constant and, where it has one, its map.
ColorOrMap readColorOrMap(const FileReading& reading, const XmlReaderNode& element);

/// The map that the named child holds, or null where there is no such child.
SharedPtr<Abstract::Map> readOptionalMap(const FileReading& reading, const XmlReaderNode& parent, const String& name);

/// A material of its kind: native, hair or one that cannot be rendered here.
SharedPtr<IMaterial> readMaterial(const FileReading& reading, const XmlReaderNode& element);

/// A homogeneous medium, and one of voxels that the application computes.
SharedPtr<Abstract::Medium> readMedium(const FileReading& reading, const XmlReaderNode& element);
SharedPtr<Abstract::Medium> readVoxelMedium(const XmlReaderNode& element);

/// A geometry group: its samples, coordinates, primitives, the data of the application and its instances.
GroupRecord readGroup(FileReading& reading, const XmlReaderNode& element, std::int64_t materialCount);

/// Checked against the group's triangles, so that a query walks only edges that lie on them.
RoundedEdgeTable readRoundedEdges(const XmlReaderNode& element, const GroupRecord& group);

/// The strands of hair and the fractals of the group, where it has any.
void readStrands(const XmlReaderNode& element, GroupRecord& group);
void readFractals(const XmlReaderNode& element, GroupRecord& group);

/// An instance: its transform, node, data and material sets, each naming one of the file's materials.
InstanceRecord readInstance(FileReading& reading, const XmlReaderNode& element, std::int64_t materialCount);

/// The materials of an instance for each kind of ray, and the kinds of ray that see it.
MaterialSetRecord readMaterialSet(const XmlReaderNode& written, std::int64_t materialCount);

/// The node of each light, or -1, numbered after those of the instances in the order of the lights: each is one
/// that an instance or an earlier light has, or the next.
Stack<int> numberLightNodes(FileReading& reading, const XmlReaderNode& root);

/// The nodes that a light lights alone ("include") or leaves dark ("exclude"), if it names any.
Optional<std::pair<Stack<int>, bool>> readNodeList(const FileReading& reading, const XmlReaderNode& light,
                                                   const char16_t* includeName = u"include",
                                                   const char16_t* excludeName = u"exclude");

/// The sun's list and the nodes that render selected names, by their numbers.
void readNodeChoices(const FileReading& reading, const XmlReaderNode& root, SceneRecord& scene);

/// A render element: what it shows, its switches and numbers, and a map with the nodes that show it.
RenderElementData readRenderElement(const FileReading& reading, const XmlReaderNode& element);

} // namespace SceneFile
} // namespace Tamrix
