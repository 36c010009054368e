#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"

namespace Tamrix::SceneFile {
namespace {

/// Finite numbers in threes.
Stack<Dir> readTriples(const XmlReaderNode& element, const String& what) {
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

void readSamples(const XmlReaderNode& element, GroupRecord& group) {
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

void readTriangles(const XmlReaderNode& element, GroupRecord& group) {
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

/// The radii of the strands' control points, one list for each motion sample, or none at all.
void readRadii(const XmlReaderNode& element, GroupRecord& group) {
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

void readDisplacement(const FileReading& reading, const XmlReaderNode& element, GroupRecord& group) {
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
        entry.map = readXmlMap(requireChild(written, u"map"), reading.maps);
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
            fail(*displaced, u"triangle " + toStr(i) + u" names displacement " + toStr(group.displaced[i]) + u" of " +
                                 toStr(group.displacements.size()));
        }
    }
}

} // namespace

GroupRecord readGroup(FileReading& reading, const XmlReaderNode& element, const std::int64_t materialCount) {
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
    readDisplacement(reading, element, group);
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
        group.instances.push(readInstance(reading, instance, materialCount));
    }
    return group;
}

} // namespace Tamrix::SceneFile
