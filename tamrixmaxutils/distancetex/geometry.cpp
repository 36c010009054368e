#include "tamrixmaxshared/contract/proxy.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/distancetex/distancetex.h"
#include "tamrixmaxutils/light/light.h"
#include "tamrixmaxutils/scene/nodemesh.h"
#include "tamrixmaxutils/sun/sunobject.h"

#include <host/mesh.h>
#include <host/node.h>
#include <host/particles.h>
#include <host/shape.h>
#include <host/view.h>

#include <algorithm>
#include <vector>

namespace Tamrix {

namespace {

/// The class of the host's particle systems whose particles have shapes of their own.
constexpr Class_ID PARTICLE_SYSTEM_CLASS_ID(0x50320c9a, 0x00000000);

/// Asks geometry for its render mesh where there is no viewport: the world is the view, and a view point is its pixel.
class NullView final : public View {
    /// Any size does: nothing is seen through this view.
    static constexpr float SCREEN_WIDTH = 640.f;
    static constexpr float SCREEN_HEIGHT = 480.f;

public:
    NullView() {
        screenW = SCREEN_WIDTH;
        screenH = SCREEN_HEIGHT;
        worldToView.IdentityMatrix();
    }

    Point2 ViewToScreen(const Point3 point) override { return {point.x, point.y}; }
};

NullView nullView;

/// A mesh that the caller of GetRenderMesh may have to delete.
struct BorrowedMesh {
    Mesh* mesh = nullptr;
    BOOL mustDelete = FALSE;

    BorrowedMesh() = default;
    BorrowedMesh(const BorrowedMesh&) = delete;
    ~BorrowedMesh() {
        if (mesh && mustDelete) {
            mesh->DeleteThis();
        }
    }
};

void addParticles(IParticleObjectExt& particles, INode* const node, const TimeValue t,
                  Stack<DistancePrimitive>& output) {
    particles.UpdateParticles(node, t);
    const int count = particles.NumParticles();
    for (int i = 0; i < count; ++i) {
        const Mesh* const shape = particles.GetParticleShapeByIndex(i);
        // A particle whose place the system does not tell is left out.
        const Matrix3* const tm = shape ? particles.GetParticleTMByIndex(i) : nullptr;
        if (tm) {
            DistanceTex::addMesh(*shape, toAffineTm(*tm), output);
        }
    }
}

bool addAsShape(::Object& object, const AffineTm& tm, const TimeValue t, Stack<DistancePrimitive>& output) {
    if (!object.CanConvertToType(splineShapeClassID)) {
        return false;
    }
    ::Object* const converted = object.ConvertToType(t, splineShapeClassID);
    if (auto* const shape = dynamic_cast<SplineShape*>(converted)) {
        DistanceTex::addShape(*shape, tm, t, output);
    }
    if (converted && converted != &object) {
        converted->DeleteMe();
    }
    return true;
}

} // namespace

void DistanceTex::addNodeGeometry(INode* const node, const TimeValue t, const bool objectSpace,
                                  Stack<DistancePrimitive>& output) {
    const AffineTm tm = objectSpace ? AFFINETM_IDENTITY : toAffineTm(node->GetObjTMAfterWSM(t));
    ::Object* const object = node->EvalWorldState(t, TRUE).obj;
    if (!object) {
        return;
    }
    const Class_ID classId = object->ClassID();
    if (classId == TAMRIX_SCATTER_CLASS_ID) {
        // Each instance carries its own transform.
        if (auto* const scatter = dynamic_cast<Scatter::FpInterface*>(object->GetInterface(SCATTER_FP_INTERFACE_ID))) {
            addScatter(*scatter, t, output);
        }
        return;
    }
    if (classId == PARTICLE_SYSTEM_CLASS_ID) {
        if (IParticleObjectExt* const particles = GetParticleObjectExtInterface(object)) {
            addParticles(*particles, node, t, output);
        }
        return;
    }
    if (addAsShape(*object, tm, t, output)) {
        return;
    }
    if (classId != PROXY_CLASS_ID && object->CanConvertToType(triObjectClassID)) {
        if (const TriObjectPtr triangles = Utils::getTriObject(node, t)) {
            addMesh(triangles->mesh, tm, output);
        }
        return;
    }
    if (auto* const light = dynamic_cast<Light*>(object)) {
        addMesh(light->getLightShape(t).getMesh(t), tm, output);
        return;
    }
    BorrowedMesh borrowed;
    if (auto* const sun = dynamic_cast<SunObject*>(object)) {
        borrowed.mesh = sun->getMesh(t, borrowed.mustDelete);
    } else if (auto* const geometry = dynamic_cast<GeomObject*>(object);
               geometry && object->SuperClassID() == GEOMOBJECT_CLASS_ID) {
        borrowed.mesh = geometry->GetRenderMesh(t, node, nullView, borrowed.mustDelete);
    }
    if (borrowed.mesh) {
        addMesh(*borrowed.mesh, tm, output);
    }
}

void DistanceTex::addMesh(const Mesh& mesh, const AffineTm& tm, Stack<DistancePrimitive>& output) {
    output.reserve(output.size() + mesh.getNumFaces());
    for (const Face& face : mesh.faces) {
        const Pos a = tm * toPos(mesh.getVert(int(face.getVert(0))));
        const Pos b = tm * toPos(mesh.getVert(int(face.getVert(1))));
        const Pos c = tm * toPos(mesh.getVert(int(face.getVert(2))));
        output.push({a, b - a, c - a});
    }
}

void DistanceTex::addShape(SplineShape& shape, const AffineTm& tm, const TimeValue t,
                           Stack<DistancePrimitive>& output) {
    PolyShape lines;
    shape.MakePolyShape(t, lines, PSHAPE_BUILTIN_STEPS, FALSE);
    for (const PolyLine& line : lines.lines) {
        Stack<Pos> points;
        points.reserve(std::int64_t(line.pts.size()));
        for (const Point3& point : line.pts) {
            points.push(tm * toPos(point));
        }
        const auto addSegment = [&output](const Pos& from, const Pos& to) {
            output.push({from, to - from, to - from});
        };
        for (std::int64_t i = 1; i < points.size(); ++i) {
            addSegment(points[i - 1], points[i]);
        }
        if (line.IsClosed() && !points.isEmpty()) {
            addSegment(points.back(), points.front());
        }
    }
}

void DistanceTex::addScatter(Scatter::FpInterface& scatter, const TimeValue t, Stack<DistancePrimitive>& output) {
    scatter.update(Interval(t, t), t);
    const int instanceCount = scatter.getInstanceCount();
    if (instanceCount <= 0) {
        return;
    }
    // Each model once, in its own space, for all of its instances.
    const int modelCount = scatter.getModelCount();
    std::vector<Stack<DistancePrimitive>> models(std::size_t(std::max(modelCount, 0)));
    for (int m = 0; m < modelCount; ++m) {
        if (INode* const model = scatter.getModelNode(m)) {
            addNodeGeometry(model, t, true, models[std::size_t(m)]);
        }
    }

    const auto forEachInstance = [&](const auto& visit) {
        for (int i = 0; i < instanceCount; ++i) {
            Scatter::InstanceRecord record;
            if (scatter.getInstance(i, t, record) && record.modelIndex >= 0 && record.modelIndex < modelCount &&
                !visit(record, models[std::size_t(record.modelIndex)])) {
                return;
            }
        }
    };
    std::int64_t total = 0;
    forEachInstance([&total](const Scatter::InstanceRecord&, const Stack<DistancePrimitive>& model) {
        total += model.size();
        return true;
    });
    if (total > SCATTER_TRIANGLE_BUDGET) {
        scatterCapped = true;
    }
    std::int64_t left = std::min(total, SCATTER_TRIANGLE_BUDGET);
    output.reserve(output.size() + left);
    // The first instances give all their triangles, and the one at the budget a part of them.
    forEachInstance([&](const Scatter::InstanceRecord& instance, const Stack<DistancePrimitive>& model) {
        const AffineTm tm = toAffineTm(instance.transform);
        for (const DistancePrimitive& primitive : model) {
            if (left == 0) {
                return false;
            }
            output.push({tm * primitive.origin, tm * primitive.edge1, tm * primitive.edge2});
            --left;
        }
        return left > 0;
    });
}

} // namespace Tamrix
