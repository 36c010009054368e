#include "tests/support/engine/shapes.h"

#include "tamrixlib/io/xmlwriter.h"

using namespace Tamrix;

namespace Testing {
namespace {

class FunctionMap final : public Abstract::Map {
public:
    explicit FunctionMap(Function<Rgb(IShadeContext&)> function) : function(std::move(function)) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        return function(context);
    }
    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return average(evalColor(context, cache, alpha));
    }
    Dir evalBump(IShadeContext& context, MapEvalCache*) const override { return Dir(function(context)); }
    Optional<XmlWriterNode> exportXml(IResourceManager&) const override { return {}; }
    String getName() const override { return u"Function"; }

private:
    const Function<Rgb(IShadeContext&)> function;
};

void addQuad(IGeometryGroup& group, const std::array<int, 4>& vertices, const DisplacementEntry& displacement) {
    if (group.getMapCoords().isEmpty()) {
        group.setMapChannelCount(2);
        group.getMapCoords() = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {0.f, 1.f, 0.f}};
        group.getMapIndices() = {0, 0, 0, 1, 0, 2, 0, 3};
    }
    for (int half = 1; half <= 2; ++half) {
        DisplacedTriangleData triangle;
        triangle.faceIndex = group.getPrimitiveCount();
        triangle.materialId = triangle.materialSlot = 0;
        triangle.vertices = {vertices[0], vertices[half], vertices[half + 1]};
        triangle.mapIndexBases = {0, 2 * half, 2 * half + 2};
        triangle.displacement = displacement;
        group.addPrimitive(triangle);
    }
}

} // namespace

void addSquare(IGeometryGroup& group, const DisplacementEntry& displacement) {
    group.getPositions(0) = {{-1.f, -1.f, 0.f}, {1.f, -1.f, 0.f}, {1.f, 1.f, 0.f}, {-1.f, 1.f, 0.f}};
    addQuad(group, {0, 1, 2, 3}, displacement);
}

void addCube(IGeometryGroup& group, const DisplacementEntry& displacement) {
    constexpr std::array<int, 4> FACES[] = {{4, 5, 7, 6}, {0, 2, 3, 1}, {1, 3, 7, 5},
                                            {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}};
    for (int i = 0; i < Bbox::CORNER_COUNT; ++i) {
        group.getPositions(0).push(Bbox(Pos(-1.f), Pos(1.f)).corner(i));
    }
    for (const std::array<int, 4>& face : FACES) {
        addQuad(group, face, displacement);
    }
}

void addFacetedBall(IGeometryGroup& group, const int rings, const int segments) {
    Stack<Pos>& positions = group.getPositions(0);
    Stack<EncodedNormal>& normals = group.getNormals(0);
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = PI * float(ring) / float(rings);
        for (int segment = 0; segment < segments; ++segment) {
            const float around = 2.f * PI * float(segment) / float(segments);
            const Dir point(std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around), std::cos(polar));
            positions.push(Pos(point));
            normals.push(EncodedNormal::encode(point));
        }
    }
    const auto vertex = [segments](const int ring, const int segment) { return ring * segments + segment % segments; };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const std::array<int, 4> quad = {vertex(ring, segment), vertex(ring + 1, segment),
                                             vertex(ring + 1, segment + 1), vertex(ring, segment + 1)};
            for (const std::array<int, 3> corners :
                 {std::array{quad[0], quad[1], quad[2]}, {quad[0], quad[2], quad[3]}}) {
                TriangleData triangle;
                triangle.faceIndex = group.getPrimitiveCount();
                triangle.materialId = triangle.materialSlot = 0;
                triangle.vertices = triangle.normals = corners;
                group.addPrimitive(triangle);
            }
        }
    }
}

AffineTm placed(const Pos& centre, const float scale) {
    return AffineTm::translation(Dir(centre)) * AffineTm::scale(Dir(scale));
}

AffineTm lookAt(const Pos& eye, const Pos& target, const Dir& up) {
    const Dir back = normalize(eye - target);
    const Dir right = normalize(cross(up, back));
    return AffineTm::fromColumns(right, cross(back, right), back, eye).inverse();
}

NativeMtlData diffuseMtl(const ColorOrMap& albedo) {
    NativeMtlData data;
    data.diffuse = albedo;
    return data;
}

NativeMtlData lightMtl(const ColorOrMap& radiance) {
    NativeMtlData data;
    data.emission = radiance;
    return data;
}

NativeMtlData mirrorMtl() {
    NativeMtlData data;
    data.reflection = 1.f;
    data.fresnelIor = 1e6f;
    return data;
}

NativeMtlData glassMtl(const RefractionMode mode) {
    NativeMtlData data;
    data.reflection = data.refraction = 1.f;
    data.fresnelIor = data.ior = 1.5f;
    data.refractionMode = mode;
    return data;
}

SharedPtr<Abstract::Map> functionMap(Function<Rgb(IShadeContext&)> function) {
    return makeShared<FunctionMap>(std::move(function));
}

INode* fakeNode(const int number) {
    static std::max_align_t places[16];
    return reinterpret_cast<INode*>(&places[number]);
}

} // namespace Testing
