#include "tamrixmax/maxapi/surfaceshadecontext.h"

#include "tamrixlib/common/check.h"

#include <host/node.h>

namespace Tamrix {
namespace {

Dir mirror(const Dir& direction, const Dir& normal) {
    return direction - normal * (2.f * dot(direction, normal));
}

/// The other two frames both count as the world.
bool isObjectFrame(const RefFrame frame) {
    TAMRIX_CHECK(frame == REF_CAMERA || frame == REF_WORLD || frame == REF_OBJECT);
    return frame == REF_OBJECT;
}

template <typename T>
void storeIfWanted(T* output, const T& value) {
    if (output) {
        *output = value;
    }
}

} // namespace

::Object* SurfaceShadeContext::GetEvalObject() {
    return instance && instance->node ? instance->node->GetObjectRef() : nullptr;
}

Point3 SurfaceShadeContext::ReflectVector() {
    return toPoint3(normalize(mirror(engineContext->getRay().direction, engineContext->getShadingNormal())));
}

Point3 SurfaceShadeContext::RefractVector(const float ior) {
    const Dir direction = engineContext->getRay().direction;
    const Dir normal = engineContext->getShadingNormal();
    const float eta = 1.f / ior;
    const float cosine = dot(direction, normal);
    const float refractedCosineSquared = 1.f - (1.f - sqr(cosine)) * sqr(eta);
    if (refractedCosineSquared < 0.f) {
        return toPoint3(mirror(direction, normal));
    }
    return toPoint3(normalize(direction * eta - normal * (std::sqrt(refractedCosineSquared) + eta * cosine)));
}

Point3 SurfaceShadeContext::PObj() {
    return toPoint3(engineContext->getInverseObjectTransform() * engineContext->getPosition());
}

void SurfaceShadeContext::ScreenUV(Point2& uv, Point2& duv) {
    const Vector2 position = getScreenUv();
    uv = {saturate(position.x), saturate(position.y)};
    duv = toPoint2(Vector2::ONE / getDeviceSize());
}

IPoint2 SurfaceShadeContext::ScreenCoord() {
    const Vector2 size = getDeviceSize();
    const Vector2 pixel = getScreenUv() * size;
    return {int(clamp(pixel.x, 0.f, size.x - 1.f)),
            globContext->devHeight - int(clamp(pixel.y, 0.f, size.y - 1.f)) - 1};
}

Point3 SurfaceShadeContext::DUVW(const int channel) {
    return toPoint3(engineContext->getUvwFootprint(toEngineChannel(channel)) * engineContext->getPixelWorldRatio(1.f));
}

void SurfaceShadeContext::DPdUVW(Point3 dP[3], const int channel) {
    const Matrix33 tangents = engineContext->getUvwTangents(toEngineChannel(channel));
    for (int axis = 0; axis < 3; ++axis) {
        dP[axis] = toPoint3(tangents.column(axis));
    }
}

int SurfaceShadeContext::BumpBasisVectors(Point3 dP[2], int /*axis*/, const int channel) {
    Point3 all[3];
    DPdUVW(all, channel);
    std::copy_n(all, 2, dP);
    return 1;
}

Point3 SurfaceShadeContext::PointTo(const Point3& point, const RefFrame frame) {
    if (frame == REF_CAMERA) {
        return toCameraFrame(point);
    }
    return isObjectFrame(frame) ? toPoint3(engineContext->getInverseObjectTransform() * toPos(point)) : point;
}

Point3 SurfaceShadeContext::PointFrom(const Point3& point, const RefFrame frame) {
    return isObjectFrame(frame) ? toPoint3(engineContext->getObjectTransform() * toPos(point)) : point;
}

Point3 SurfaceShadeContext::VectorTo(const Point3& vector, const RefFrame frame) {
    return isObjectFrame(frame) ? toPoint3(engineContext->getInverseObjectTransform() * toDir(vector)) : vector;
}

Point3 SurfaceShadeContext::VectorFrom(const Point3& vector, const RefFrame frame) {
    return isObjectFrame(frame) ? toPoint3(engineContext->getObjectTransform() * toDir(vector)) : vector;
}

INT_PTR SurfaceShadeContext::Execute(const int command, const ULONG_PTR arg1, const ULONG_PTR arg2,
                                     const ULONG_PTR arg3) {
    switch (command) {
    case EXECUTE_GET_INSTANCE:
    case EXECUTE_GET_INSTANCE_ALTERNATIVE:
        return describeInstance(reinterpret_cast<Point3*>(arg1), reinterpret_cast<int*>(arg2),
                                reinterpret_cast<int*>(arg3));
    case EXECUTE_ASK_GEOMETRY: {
        const IGeometryGroup* group = engineContext->getGeometryGroup();
        const IGeometryGroupCustomData* data = group ? group->getCustomData() : nullptr;
        return data ? data->answerQuery() : 0;
    }
    default:
        return ShadeContextCommon::Execute(command, arg1, arg2, arg3);
    }
}

Vector2 SurfaceShadeContext::getScreenUv() const {
    const ScreenWindow window = getScreenWindow();
    return engineContext->getImagePosition() / getDeviceSize() * window.scale + window.offset;
}

INT_PTR SurfaceShadeContext::describeInstance(Point3* color, int* instanceIndex, int* faceIndex) {
    enum Answer { COPY = 1, ORIGINAL = 2 };
    const int index = instance ? instance->instanceIndex : MaxInstanceData::NOT_A_COPY;
    storeIfWanted(color, instance ? toPoint3(instance->color) : Point3());
    storeIfWanted(instanceIndex, index);
    storeIfWanted(faceIndex, instance ? FaceNumber() : -1);
    return index == MaxInstanceData::NOT_A_COPY ? ORIGINAL : COPY;
}

} // namespace Tamrix
