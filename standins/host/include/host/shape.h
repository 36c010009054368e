#pragma once

// Objects that are curves.

#include <host/object.h>

inline constexpr Class_ID splineShapeClassID(0xA, 0);

/// In place of a number of steps: the shape's own.
inline constexpr int PSHAPE_BUILTIN_STEPS = -2;

struct PolyLine {
    /// A closed line does not repeat its first point.
    std::vector<Point3> pts;
    bool closed = false;

    BOOL IsClosed() const { return closed; }
};

struct PolyShape {
    std::vector<PolyLine> lines;
};

class HOST_API ShapeObject : public GeomObject {
public:
    SClass_ID SuperClassID() override { return SHAPE_CLASS_ID; }
    int IsRenderable() override { return FALSE; }

    /// `steps` points are put between each two knots; with `optimize`, none on straight segments.
    virtual void MakePolyShape(TimeValue t, PolyShape& shape, int steps = PSHAPE_BUILTIN_STEPS,
                               BOOL optimize = FALSE) = 0;

    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* point, ViewExp* view) override;
};

/// Bezier curves that are edited directly and saved with the scene.
class HOST_API SplineShape : public ShapeObject {
public:
    /// The handles are offsets from the point; a corner has none.
    struct Knot {
        Point3 point;
        Point3 in = {};
        Point3 out = {};
    };
    struct Spline {
        std::vector<Knot> knots;
        bool closed = false;
    };

    std::vector<Spline> splines;
    int builtInSteps = 6;

    Class_ID ClassID() override { return splineShapeClassID; }
    const MCHAR* GetObjectName() override { return u"Shape"; }
    /// Also to triangles: the areas inside its closed lines, capped. Open lines have none.
    int CanConvertToType(Class_ID type) override;
    Object* ConvertToType(TimeValue t, Class_ID type) override;
    void MakePolyShape(TimeValue t, PolyShape& shape, int steps = PSHAPE_BUILTIN_STEPS, BOOL optimize = FALSE) override;

    RefTargetHandle Clone(RemapDir& remap) override;
    IOResult Save(ISave* save) override;
    IOResult Load(ILoad* load) override;
};
