#include "tamrixmaxutils/light/creation.h"

#include "tamrixmaxshared/contract/light.h"

#include <host/paramblock.h>
#include <host/viewport.h>

namespace Tamrix {
namespace {

/// The first point places the light, without a size; the later ones are the shape's own affair.
class ShapeCreation : public CreateMouseCallBack {
public:
    CreateMouseCallBack* bindTo(IParamBlock2& lightBlock) {
        block = &lightBlock;
        return this;
    }

    int proc(ViewExp* const view, const int message, const int point, int /*flags*/, IPoint2 mouse, Matrix3& tm) final {
        if (message == MOUSE_ABORT) {
            return CREATE_ABORT;
        }
        if (message == MOUSE_FREEMOVE) {
            view->SnapPreview(mouse, mouse, nullptr, SNAP_IN_3D);
        }
        if (message != MOUSE_POINT && message != MOUSE_MOVE) {
            return CREATE_CONTINUE;
        }
        if (point == 0) {
            start = snap(*view, mouse);
            tm.SetTrans(start);
            collapse();
            return CREATE_CONTINUE;
        }
        const int answer = resize(*view, point, mouse, tm);
        return message == MOUSE_POINT ? answer : CREATE_CONTINUE;
    }

protected:
    virtual void collapse() { setSize(0.f, 0.f); }

    /// Answers what would follow from a click here.
    virtual int resize(ViewExp& view, int point, IPoint2 mouse, Matrix3& tm) = 0;

    static Point3 snap(ViewExp& view, IPoint2 mouse) { return view.SnapPoint(mouse, mouse, nullptr, SNAP_IN_3D); }
    static int keepIfSized(const float size) { return size > 0.f ? CREATE_STOP : CREATE_ABORT; }

    void setSize(const float width, const float height) {
        block->SetValue(LightParam::WIDTH, 0, width);
        block->SetValue(LightParam::HEIGHT, 0, height);
    }

    IParamBlock2* block = nullptr;
    Point3 start;
};

class SphereCreation : public ShapeCreation {
    int resize(ViewExp& view, int, const IPoint2 mouse, Matrix3&) override {
        const float radius = Length(snap(view, mouse) - start);
        setSize(radius, radius);
        return keepIfSized(radius);
    }
};

class DiskCreation final : public SphereCreation {
    void collapse() override { block->SetValue(LightParam::WIDTH, 0, 0.f); }
};

class RectangleCreation final : public ShapeCreation {
    int resize(ViewExp& view, int, const IPoint2 mouse, Matrix3& tm) override {
        const Point3 diagonal = snap(view, mouse) - start;
        tm.SetTrans(start + diagonal / 2.f);
        setSize(std::abs(diagonal.x), std::abs(diagonal.y));
        return keepIfSized(std::abs(diagonal.x) + std::abs(diagonal.y));
    }
};

class CylinderCreation final : public ShapeCreation {
    /// Until the user gives it a height, the cylinder needs a token one to be seen.
    static constexpr float TOKEN_HEIGHT_PER_RADIUS = 0.001f;

    int resize(ViewExp& view, const int point, const IPoint2 mouse, Matrix3& tm) override {
        if (point == 1) {
            const float radius = Length(snap(view, mouse) - start);
            setSize(radius, TOKEN_HEIGHT_PER_RADIUS * radius);
            rimPixel = mouse;
            return CREATE_CONTINUE;
        }
        const float travel = view.GetCPDisp(tm.GetTrans(), {0.f, 0.f, 1.f}, rimPixel, mouse);
        block->SetValue(LightParam::HEIGHT, 0, std::abs(view.SnapLength(travel)));
        return CREATE_STOP;
    }

    IPoint2 rimPixel;
};

template <class TCreation>
CreateMouseCallBack* bind(IParamBlock2& block) {
    static TCreation creation;
    return creation.bindTo(block);
}

} // namespace

CreateMouseCallBack* LightCreation::forSphere(IParamBlock2& block) {
    return bind<SphereCreation>(block);
}

CreateMouseCallBack* LightCreation::forRectangle(IParamBlock2& block) {
    return bind<RectangleCreation>(block);
}

CreateMouseCallBack* LightCreation::forDisk(IParamBlock2& block) {
    return bind<DiskCreation>(block);
}

CreateMouseCallBack* LightCreation::forCylinder(IParamBlock2& block) {
    return bind<CylinderCreation>(block);
}

} // namespace Tamrix
