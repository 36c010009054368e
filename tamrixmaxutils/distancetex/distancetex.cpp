#include "tamrixmaxutils/distancetex/distancetex.h"

#include "tamrixlib/utility/debugprint.h"
#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/shadecontext.h>
#include <host/node.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

using Param = DistanceTexParam;

/// Every primitive at once counts, which the inside test needs: it must know the true nearest one.
constexpr float UNBOUNDED = INFINITE_FLOAT;
/// How far the direction to the nearest triangle must lie behind its face for the point to count as inside.
constexpr float INSIDE_THRESHOLD = 0.001f;
constexpr int NO_PRIMITIVE = -1;
/// Leaves of one primitive: a query measures only the primitives whose own boxes come nearer than the best so far.
constexpr int PRIMITIVES_PER_LEAF = 1;

const AColor NO_OBJECTS_COLOR(1.f, 0.f, 0.f, 1.f);
constexpr Rgb NO_OBJECTS_INK(1.f, 1.f, 1.f);
constexpr Rgb NO_OBJECTS_BACKGROUND(1.f, 0.f, 0.f);
constexpr int NO_OBJECTS_LINE_HEIGHT = 12;

AColor opaque(const AColor& color) {
    return {color.r, color.g, color.b, 1.f};
}

/// Close enough for the inside test, and a single instruction.
Dir approximateNormalize(const Dir& vector) {
    const float squared = lengthSquared(vector);
    return squared > 0.f ? vector * (1.f / std::sqrt(squared)) : Dir::ZERO;
}

} // namespace

void DistanceTex::updateImpl(const TimeValue t, Interval& valid) {
    const Detail::FunctionElapsedTime timing("Tamrix::DistanceTex::updateImpl");

    scatterCapped = false;
    primitives.truncate(0);
    searchStructure.clear();

    const int count = pblock->Count(Param::NODES);
    for (int i = 0; i < count; ++i) {
        INode* const node = pblock->GetINode(Param::NODES, t, i);
        if (!node) {
            continue;
        }
        valid &= node->EvalWorldState(t, TRUE).Validity(t);
        node->GetObjectTM(t, &valid);
        addNodeGeometry(node, t, false, primitives);
    }

    if (!primitives.isEmpty()) {
        searchStructure.build(primitives.view(), PRIMITIVES_PER_LEAF);
    } else {
        noObjectsShader =
            TextShader(u"Distance: no objects", NO_OBJECTS_INK, NO_OBJECTS_BACKGROUND, NO_OBJECTS_LINE_HEIGHT);
    }

    nearColor = opaque(pblock->GetAColor(Param::COLOR_NEAR, t));
    farColor = opaque(pblock->GetAColor(Param::COLOR_FAR, t));
    nearMap = pblock->GetInt(Param::TEXMAP_NEAR_ON, t) ? GetSubTexmap(0) : nullptr;
    farMap = pblock->GetInt(Param::TEXMAP_FAR_ON, t) ? GetSubTexmap(1) : nullptr;
    nearDistance = pblock->GetFloat(Param::DISTANCE_NEAR, t);
    farDistance = std::max(nearDistance, pblock->GetFloat(Param::DISTANCE_FAR, t));
    distanceScaleMap = pblock->GetInt(Param::DISTANCE_SCALE_TEXMAP_ON, t) ? GetSubTexmap(2) : nullptr;
    useInside = pblock->GetInt(Param::USE_INSIDE, t) != 0;
    if (useInside) {
        insideColor = opaque(pblock->GetAColor(Param::COLOR_INSIDE, t));
        insideMap = pblock->GetInt(Param::TEXMAP_INSIDE_ON, t) ? GetSubTexmap(3) : nullptr;
    } else {
        insideMap = nullptr;
    }

    for (Texmap* const map : {nearMap, farMap, distanceScaleMap, insideMap}) {
        if (map) {
            map->Update(t, valid);
        }
    }
    // Clones are updated on workers: the rollouts of other maps of the class are left alone.
    pblock->GetDesc()->InvalidateUI(*pblock, -1);
}

void DistanceTex::cloneDataFrom(const DistanceTex& source) {
    nearColor = source.nearColor;
    nearDistance = source.nearDistance;
    farColor = source.farColor;
    farDistance = source.farDistance;
    insideColor = source.insideColor;
    useInside = source.useInside;
    primitives = source.primitives;
    searchStructure = source.searchStructure;
    scatterCapped = source.scatterCapped;
    noObjectsShader = source.noObjectsShader;
    // Our block is a clone of the source's: its maps are the clones of the source's.
    nearMap = source.nearMap ? pblock->GetTexmap(Param::TEXMAP_NEAR, 0) : nullptr;
    farMap = source.farMap ? pblock->GetTexmap(Param::TEXMAP_FAR, 0) : nullptr;
    distanceScaleMap = source.distanceScaleMap ? pblock->GetTexmap(Param::DISTANCE_SCALE_TEXMAP, 0) : nullptr;
    insideMap = source.insideMap ? pblock->GetTexmap(Param::TEXMAP_INSIDE, 0) : nullptr;
}

bool DistanceTex::isRendererPreview(ShadeContext& context) {
    return context.InMtlEditor() && dynamic_cast<ISurfaceShadeContext*>(&context);
}

DistanceTex::Window DistanceTex::getWindow(ShadeContext& context) const {
    const float scale = distanceScaleMap ? distanceScaleMap->EvalMono(context) : 1.f;
    return {scale * nearDistance, scale * farDistance};
}

DistanceBvh::QueryResult DistanceTex::query(const Pos& point, const Window& window) const {
    if (useInside) {
        return searchStructure.findNearest(primitives.view(), point, 0.f, UNBOUNDED);
    }
    return searchStructure.findNearest(primitives.view(), point, sqr(window.nearDistance), sqr(window.farDistance));
}

bool DistanceTex::isInside(const Pos& point, const DistanceBvh::QueryResult& nearest) const {
    if (!useInside || nearest.primitive == NO_PRIMITIVE) {
        return false;
    }
    const DistancePrimitive& primitive = primitives[nearest.primitive];
    // A segment or a point has no face, so nothing lies behind it.
    const Dir normal = approximateNormalize(cross(primitive.edge1, primitive.edge2));
    const Dir towards = approximateNormalize(primitive.origin - point);
    return dot(normal, towards) > INSIDE_THRESHOLD;
}

AColor DistanceTex::evalGradient(ShadeContext& context) const {
    const Pos point = toPos(context.P());
    const Window window = getWindow(context);
    const DistanceBvh::QueryResult nearest = query(point, window);
    if (isInside(point, nearest)) {
        return evalSide({insideColor, insideMap}, context);
    }
    const float nearLimit = window.nearDistance;
    const float farLimit = window.farDistance;
    if (nearLimit == farLimit || std::isnan(nearLimit) || std::isnan(farLimit)) {
        const bool isFar = nearest.primitive == NO_PRIMITIVE || nearest.squaredDistance > sqr(farLimit) ||
                           farLimit == 0.f || std::isnan(farLimit);
        return evalSide(isFar ? Side{farColor, farMap} : Side{nearColor, nearMap}, context);
    }
    const float distance = std::sqrt(nearest.squaredDistance);
    const float amount = (std::max(nearLimit, std::min(farLimit, distance)) - nearLimit) / (farLimit - nearLimit);
    const AColor nearSide = evalSide({nearColor, nearMap}, context);
    const AColor farSide = evalSide({farColor, farMap}, context);
    return nearSide * (1.f - amount) + farSide * amount;
}

AColor DistanceTex::EvalColor(ShadeContext& context) {
    AColor cached;
    if (context.GetCache(this, cached)) {
        return cached;
    }
    AColor result;
    if (primitives.isEmpty()) {
        const IShadeContext* const engine = getEngineContext(context);
        result = engine ? toAColor(noObjectsShader.eval(*engine).withAlpha(1.f)) : NO_OBJECTS_COLOR;
    } else if (isRendererPreview(context)) {
        result = evalSide({farColor, farMap}, context);
    } else {
        result = evalGradient(context);
    }
    context.PutCache(this, result);
    return result;
}

Point3 DistanceTex::evalPerturbation(ShadeContext& context) const {
    const Pos point = toPos(context.P());
    const Window window = getWindow(context);
    const DistanceBvh::QueryResult nearest = query(point, window);
    const bool inBlend = nearest.primitive != NO_PRIMITIVE && sqr(window.nearDistance) < nearest.squaredDistance &&
                         nearest.squaredDistance < sqr(window.farDistance);
    if (!inBlend || isInside(point, nearest)) {
        return {};
    }
    const float nearMean = monoOf(evalSide({nearColor, nearMap}, context));
    const float farMean = monoOf(evalSide({farColor, farMap}, context));
    // Towards the surface where the far side is the brighter, away from it otherwise.
    const float sign = farMean > nearMean ? 1.f : -1.f;
    const Pos closest = primitives[nearest.primitive].closestPoint(point);
    const Dir towards = normalize((closest - point) * sign);
    return toPoint3((towards - toDir(context.Normal())) * std::abs(nearMean - farMean));
}

Point3 DistanceTex::EvalNormalPerturb(ShadeContext& context) {
    Point3 cached;
    if (context.GetCache(this, cached)) {
        return cached;
    }
    const Point3 result = primitives.isEmpty() || isRendererPreview(context) ? Point3() : evalPerturbation(context);
    context.PutCache(this, result);
    return result;
}

} // namespace Tamrix
