#include "tests/support/host/scenetest.h"

#include <host/classdesc.h>
#include <host/control.h>
#include <host/paramblock.h>
#include <host/view.h>

namespace Testing {
namespace {

class FlatView final : public View {
public:
    Point2 ViewToScreen(const Point3 point) override { return {point.x, point.y}; }
};

bool agree(const Point3& a, const Point3& b, const float tolerance) {
    return a.Equals(b, tolerance);
}

bool agree(const Matrix3& a, const Matrix3& b, const float tolerance) {
    return a.Equals(b, tolerance);
}

bool agree(const Box3& a, const Box3& b, const float tolerance) {
    return a.pmin.Equals(b.pmin, tolerance) && a.pmax.Equals(b.pmax, tolerance);
}

MATCHER_P2(isWithin, expected, tolerance, "") {
    return agree(arg, expected, tolerance);
}

} // namespace

INode* createNode(const MCHAR* className, const Point3& position) {
    ClassDesc* desc = ClassDirectory::GetInstance().FindClass(className);
    if (!desc) {
        throw std::invalid_argument("No class " + MSTR(className).ToUTF8());
    }
    INode* node = GetCOREInterface()->CreateObjectNode(static_cast<Object*>(desc->Create()));
    if (position != Point3()) {
        node->SetNodeTM(0, TransMatrix(position));
    }
    return node;
}

INode* addTarget(INode& node, const Point3& position) {
    INode* target = createNode(u"Targetobject", position);
    target->SetIsTarget(TRUE);
    Control* lookAt = CreateLookatControl();
    lookAt->Copy(node.GetTMController());
    lookAt->SetTarget(target);
    node.SetTMController(lookAt);
    return target;
}

void setObjectParam(INode& node, const MCHAR* name, const float value, const TimeValue t) {
    const ParamLocation param = FindParamByName(*node.GetObjectRef()->FindBaseObject(), name);
    if (!param || !param.block->SetValue(param.def->ID, t, value)) {
        throw std::invalid_argument("Cannot set " + MSTR(name).ToUTF8());
    }
}

Mesh renderMeshOf(INode& node, const TimeValue t) {
    FlatView view;
    BOOL needDelete = FALSE;
    Mesh* mesh = dynamic_cast<GeomObject&>(*node.EvalWorldState(t).obj).GetRenderMesh(t, &node, view, needDelete);
    const std::unique_ptr<Mesh> owned(needDelete ? mesh : nullptr);
    return mesh ? *mesh : Mesh();
}

testing::Matcher<Point3> isNear(const Point3& expected, const float tolerance) {
    return isWithin(expected, tolerance);
}

testing::Matcher<Matrix3> isNear(const Matrix3& expected, const float tolerance) {
    return isWithin(expected, tolerance);
}

testing::Matcher<Box3> isNear(const Box3& expected, const float tolerance) {
    return isWithin(expected, tolerance);
}

} // namespace Testing

void PrintTo(const Point3& point, std::ostream* out) {
    *out << '[' << point.x << ", " << point.y << ", " << point.z << ']';
}

void PrintTo(const Matrix3& tm, std::ostream* out) {
    for (int row = 0; row < 4; ++row) {
        PrintTo(tm[row], out);
    }
}

void PrintTo(const Box3& box, std::ostream* out) {
    PrintTo(box.pmin, out);
    PrintTo(box.pmax, out);
}
