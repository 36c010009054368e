#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"

namespace Tamrix::SceneFile {

RoundedEdgeTable readRoundedEdges(const XmlReaderNode& element, const GroupRecord& group) {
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
            fail(element, u"triangle " + toStr(i / 3) + u" names edge " + toStr(sides[i]) + u" of " + toStr(edgeCount));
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

} // namespace Tamrix::SceneFile
