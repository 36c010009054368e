#include "tamrixmaxutils/triplanar/triplanartex.h"

#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/framework/overridableshadecontext.h"

#include <engine/shadecontext.h>
#include <engine/uvmapper.h>

#include <cmath>

namespace Tamrix {

namespace {

const Dir UVW_MIDDLE(0.5f, 0.5f, 0.5f);
/// Nearer to the Z axis than this, a normal takes X to build its tangents from.
constexpr float MOST_UPRIGHT = 0.999f;

/// The caller's point, with the coordinates of one axis's projection.
class OverridableUvwShadeContext final : public OverridableMaxShadeContext {
public:
    using OverridableMaxShadeContext::OverridableMaxShadeContext;

    Point3 uvw;
    Point3 duvw;
    std::array<Pos, 3> positions;
    std::array<Pos, 3> axisUvws;
    bool hasPositions = false;

    Point3 UVW(int) override { return uvw; }
    Point3 DUVW(int) override { return duvw; }
    void DPdUVW(Point3 dP[3], int) override {
        const Matrix33 basis = getBumpBasis();
        for (int i = 0; i < 3; ++i) {
            dP[i] = toPoint3(basis.column(i));
        }
    }
    int BumpBasisVectors(Point3 dP[2], int, int) override {
        const Matrix33 basis = getBumpBasis();
        dP[0] = toPoint3(basis.column(0));
        dP[1] = toPoint3(basis.column(1));
        return 1;
    }

    /// How the projected coordinates run across the surface.
    Matrix33 getBumpBasis() const {
        const IShadeContext& engine = *getEngineContext(wrapped);
        const Dir normal = engine.getShadingNormal(NormalKind::BUMPED);
        if (hasPositions) {
            return UvMapper::bumpBase(normal, positions, axisUvws, engine.isBacksideHit());
        }
        const Dir up = std::abs(normal.z) <= MOST_UPRIGHT ? Dir::UNIT_Z : Dir::UNIT_X;
        const Dir tangent = cross(normal, up);
        const Dir bitangent = cross(tangent, normal);
        return Matrix33::fromColumns(normalize(bitangent), normalize(tangent), normal);
    }
};

/// What the axes of some weight show, each by its weight. An axis of no weight is never evaluated.
template <typename T, typename EvaluateAxis>
T sumWeighted(const Dir& weights, const EvaluateAxis& evaluateAxis) {
    T sum{};
    for (int axis = 0; axis < 3; ++axis) {
        if (weights[axis] >= TriplanarTex::NO_WEIGHT) {
            sum = sum + evaluateAxis(axis) * weights[axis];
        }
    }
    return sum;
}

} // namespace

template <typename T, typename Evaluate>
Optional<T> TriplanarTex::evalTriplanar(ShadeContext& context, const std::array<T, 3>& fallbacks,
                                        const Evaluate& evaluate) {
    IShadeContext* const engine = getEngineContext(context);
    const float blendAmount = blendMap ? blendMap->EvalMono(context) : blend;
    if (context.InMtlEditor() || !engine) {
        // The host's own point: the inputs see its coordinates, weighted by its normal.
        const Dir weights = getWeights(absolute(toDir(context.Normal())), blendAmount);
        return sumWeighted<T>(weights, [&](const int axis) {
            Texmap* const map = getAxisMap(axis);
            return map ? evaluate(*map, context) : fallbacks[axis];
        });
    }
    if (engine->getContextKind() != ContextKind::SURFACE) {
        return {};
    }

    const AffineTm toMapping = getMappingTm(*engine);
    const Matrix33 linear = toMapping.getLinear();
    Dir normal = linear.inverse().transposed() * engine->getShadingNormal(NormalKind::UNBUMPED);
    if (!legacyBackside && engine->isBacksideHit()) {
        normal = -normal;
    }
    const Pos position = toMapping * toPos(context.P());
    const Optional<std::array<Pos, 3>> corners = engine->getReferencePositions();
    // The footprint is taken along the rows of the transform, as the look has always been.
    const float size = engine->getPixelWorldRatio(1.f);
    const Dir footprint(size * (linear[0].x + linear[0].y + linear[0].z),
                        size * (linear[1].x + linear[1].y + linear[1].z),
                        size * (linear[2].x + linear[2].y + linear[2].z));
    const std::array<Pos, 3> uvws = projectUvws(Dir(position), normal, UVW_MIDDLE);
    const std::array<Pos, 3> footprints = projectUvws(footprint, normal, Dir::ZERO);
    std::array<std::array<Pos, 3>, 3> cornerUvws;
    if (corners) {
        for (int corner = 0; corner < 3; ++corner) {
            const std::array<Pos, 3> projected = projectUvws(Dir(toMapping * (*corners)[corner]), normal, UVW_MIDDLE);
            for (int axis = 0; axis < 3; ++axis) {
                cornerUvws[axis][corner] = projected[axis];
            }
        }
    }

    const Dir weights = getWeights(absolute(normal), blendAmount);
    OverridableUvwShadeContext projected(context);
    return sumWeighted<T>(weights, [&](const int axis) {
        projected.uvw = toPoint3(uvws[axis]);
        projected.duvw = toPoint3(absolute(Dir(footprints[axis])));
        projected.hasPositions = bool(corners);
        if (corners) {
            projected.positions = *corners;
            projected.axisUvws = cornerUvws[axis];
        }
        Texmap* const map = getAxisMap(axis);
        return map ? evaluate(*map, projected) : fallbacks[axis];
    });
}

AColor TriplanarTex::EvalColor(ShadeContext& context) {
    AColor color;
    if (context.GetCache(this, color)) {
        return color;
    }
    const Optional<AColor> result =
        evalTriplanar<AColor>(context, colors, [](Texmap& map, ShadeContext& at) { return map.EvalColor(at); });
    color = result ? AColor(result->r, result->g, result->b, 1.f) : AColor(1.f, 0.f, 0.f, 1.f);
    context.PutCache(this, color);
    return color;
}

float TriplanarTex::EvalMono(ShadeContext& context) {
    float mono = 0.f;
    if (context.GetCache(this, mono)) {
        return mono;
    }
    const Optional<float> result =
        evalTriplanar<float>(context, {monoOf(colors[0]), monoOf(colors[1]), monoOf(colors[2])},
                             [](Texmap& map, ShadeContext& at) { return map.EvalMono(at); });
    mono = result ? *result : 0.f;
    context.PutCache(this, mono);
    return mono;
}

Point3 TriplanarTex::EvalNormalPerturb(ShadeContext& context) {
    Point3 perturbation;
    if (context.GetCache(this, perturbation)) {
        return perturbation;
    }
    const Optional<Point3> result =
        evalTriplanar<Point3>(context, {Point3(), Point3(), Point3()},
                              [](Texmap& map, ShadeContext& at) { return map.EvalNormalPerturb(at); });
    perturbation = result ? *result : Point3();
    context.PutCache(this, perturbation);
    return perturbation;
}

} // namespace Tamrix
