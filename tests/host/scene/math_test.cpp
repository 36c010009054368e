#include "tests/support/host/scenetest.h"

#include <host/color.h>

namespace Testing {
namespace {

constexpr float QUARTER = DegToRad(90.f);

TEST(Matrix, AppliesTheLeftFactorFirstAndTurnsCounterClockwise) {
    EXPECT_THAT(Point3(1, 0, 0) * (RotateZMatrix(QUARTER) * TransMatrix({5, 0, 0})), isNear(Point3(5, 1, 0)));
    EXPECT_THAT(Point3(0, 1, 0) * RotateXMatrix(QUARTER), isNear(Point3(0, 0, 1)));
    EXPECT_THAT(Point3(0, 0, 1) * RotateYMatrix(QUARTER), isNear(Point3(1, 0, 0)));

    Matrix3 tm = RotateXMatrix(QUARTER);
    tm.PreTranslate({0, 0, -10});
    EXPECT_THAT(tm.GetTrans(), isNear(Point3(0, 10, 0)));
}

TEST(Matrix, InverseUndoesShearAndMirror) {
    const Matrix3 tm({2, 1, 0}, {0, -3, 1}, {1, 0, 4}, {7, 8, 9});
    EXPECT_TRUE(tm.Parity());
    EXPECT_THAT(tm * Inverse(tm), isNear(Matrix3(), 1e-5f));
}

TEST(Matrix, SurvivesBeingTakenApart) {
    const Point3 angles[] = {{0.3f, -0.7f, 2.f}, {2 * QUARTER, 0, 0}, {0, 0, 2 * QUARTER}, {0.4f, QUARTER, 0.2f}};
    for (const Point3& euler : angles) {
        const Matrix3 turn = RotateXMatrix(euler.x) * RotateYMatrix(euler.y) * RotateZMatrix(euler.z);
        EXPECT_THAT(ComposeMatrix({}, EulerToQuat(euler), {1, 1, 1}), isNear(turn));
        EXPECT_THAT(ComposeMatrix({}, EulerToQuat(QuatToEuler(Quat(turn))), {1, 1, 1}), isNear(turn));

        for (const Point3& factors : {Point3(1, 2, 3), Point3(-1, 2, 3), Point3(2, 2, 0), Point3(0, 1, 1)}) {
            const Matrix3 tm = ScaleMatrix(factors) * turn * TransMatrix({4, 5, 6});
            Point3 position;
            Quat rotation;
            Point3 scale;
            DecomposeMatrix(tm, position, rotation, scale);
            EXPECT_THAT(ComposeMatrix(position, rotation, scale), isNear(tm));
        }
    }
}

TEST(Color, PacksRedIntoTheLowByteAndClamps) {
    EXPECT_EQ(Color(2.f, 0.5f, -1.f).toRGB(), RGB(255, 128, 0));
    EXPECT_EQ(Color(RGB(255, 0, 51)), Color(1.f, 0.f, 0.2f));
}

} // namespace
} // namespace Testing
