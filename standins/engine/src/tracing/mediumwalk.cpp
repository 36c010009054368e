#include "standins/engine/src/tracing/mediumwalk.h"

#include "standins/engine/src/tracing/raycontext.h"

namespace Tamrix::Engine {
namespace {

/// Keeps a long ray through a fine medium from taking forever.
constexpr int MAX_STEPS = 4096;

/// A point inside a medium, to which maps of object or world coordinates can be applied.
class MediumPointContext final : public RayContext {
public:
    MediumPointContext(PathSample& sample, const PathRay& ray, const Pos& point, const AffineTm& objectTransform)
        : RayContext(sample, ray), point(point), objectTransform(objectTransform) {}

    ContextKind getContextKind() const override { return ContextKind::SURFACE; }
    Pos getPosition() const override { return point; }
    AffineTm getObjectTransform() const override { return objectTransform; }
    AffineTm getInverseObjectTransform() const override { return objectTransform.inverse(); }

private:
    Pos point;
    AffineTm objectTransform;
};

/// Calls `visit` (stretch, start) for each stretch in turn, until it answers false.
template <typename TVisit>
void forEachStretch(PathSample& sample, const PathRay& ray, const float from, const float to, const TVisit& visit) {
    const MediumStack::Entry* entry = ray.media.getCurrent();
    if (!entry || !(to > from)) {
        return;
    }
    // All the way out of the scene only a homogeneous medium can be crossed; one looked up step by step has an end.
    if (std::isinf(to)) {
        if (!(entry->medium->getStepSize() > 0.f)) {
            visit(MediumStretch{entry->coefficients, INFINITE_FLOAT}, from);
        }
        return;
    }
    {
        // Its stretches last only as long as this call.
        thread_local BlockArena arena;
        arena.reset();
        MediumSegmentList segments(arena);
        MediumPointContext start(sample, ray, ray.at(from), entry->objectTransform);
        if (entry->medium->marchRay(segments, start, from, to - from, INFINITE_FLOAT, MEDIUM_ALL, arena)) {
            for (const MediumSegment& segment : segments) {
                const float begin = std::max(segment.start, from);
                const float end = std::min(segment.start + segment.length, to);
                const MediumCoefficients medium{.extinction = segment.absorption,
                                                .albedo = segment.scattering,
                                                .emission = segment.emission,
                                                .directionality = entry->coefficients.directionality,
                                                .singleBounce = entry->coefficients.singleBounce};
                if (end > begin && !visit(MediumStretch{medium, end - begin}, begin)) {
                    return;
                }
            }
            return;
        }
    }
    const float step = entry->medium->getStepSize();
    if (!(step > 0.f)) {
        visit(MediumStretch{entry->coefficients, to - from}, from);
        return;
    }
    const float length = std::max(step, (to - from) / float(MAX_STEPS));
    for (float start = from; start < to; start += length) {
        const float end = std::min(start + length, to);
        // Looked up in the middle of the step, so that every way through the step sees the same medium.
        MediumPointContext point(sample, ray, ray.at((start + end) / 2.f), entry->objectTransform);
        MapEvalCache cache;
        const MediumCoefficients medium = entry->medium->evalCoefficients(point, &cache);
        if (!visit(MediumStretch{medium, end - start}, start)) {
            return;
        }
    }
}

} // namespace

Rgb getMediumTransmission(PathSample& sample, const PathRay& ray, const float from, const float to) {
    Rgb transmission = Rgb::WHITE;
    forEachStretch(sample, ray, from, to, [&](const MediumStretch& stretch, float) {
        transmission *= stretch.getTransmission();
        return !transmission.isBlack();
    });
    return transmission;
}

Rgb getMediumEmission(PathSample& sample, const PathRay& ray, const float from, const float to) {
    Rgb emission;
    Rgb transmission = Rgb::WHITE;
    forEachStretch(sample, ray, from, to, [&](const MediumStretch& stretch, float) {
        emission += transmission * stretch.getEmission();
        transmission *= stretch.getTransmission();
        return !transmission.isBlack();
    });
    return emission;
}

MediumEvent sampleMediumCollision(PathSample& sample, const PathRay& ray, const float from, const float to) {
    MediumEvent event;
    forEachStretch(sample, ray, from, to, [&](const MediumStretch& stretch, const float start) {
        if (!stretch.medium.scatters()) {
            return true;
        }
        const MediumCollision collision = stretch.sampleCollision(sample.sampler.next());
        event.collision.weight *= collision.weight;
        if (std::isinf(collision.distance)) {
            return true;
        }
        event.collision.distance = start + collision.distance;
        event.medium = stretch.medium;
        return false;
    });
    return event;
}

} // namespace Tamrix::Engine
