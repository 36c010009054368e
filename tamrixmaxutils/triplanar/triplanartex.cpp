#include "tamrixmaxutils/triplanar/triplanartex.h"

#include "tamrixmaxshared/conversions.h"

#include <engine/shadecontext.h>

#include <host/node.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

using Param = TriplanarTexParam;

/// Keeps an object that is scaled to nothing from dividing by 0.
constexpr float SMALLEST_SCALE = 1e-6f;

constexpr ParamID MAP_PARAMS[3] = {Param::TEXMAP_X, Param::TEXMAP_Y, Param::TEXMAP_Z};
constexpr ParamID MAP_SWITCHES[3] = {Param::TEXMAP_X_ON, Param::TEXMAP_Y_ON, Param::TEXMAP_Z_ON};
constexpr ParamID COLOR_PARAMS[3] = {Param::COLOR_X, Param::COLOR_Y, Param::COLOR_Z};

float sign(const float value) {
    return value > 0.f ? 1.f : value < 0.f ? -1.f : 0.f;
}

} // namespace

void TriplanarTex::updateImpl(const TimeValue t, Interval& valid) {
    onlyMapX = pblock->GetInt(Param::ONLY_TEXMAP_X, t) != 0;
    for (int axis = 0; axis < 3; ++axis) {
        const bool used = axis == 0 || !onlyMapX;
        maps[axis] = used && pblock->GetInt(MAP_SWITCHES[axis], t) ? pblock->GetTexmap(MAP_PARAMS[axis], 0) : nullptr;
        const Color color = pblock->GetColor(COLOR_PARAMS[used ? axis : 0], 0);
        colors[axis] = {color.r, color.g, color.b, 1.f};
    }
    blendMap = pblock->GetInt(Param::TEXMAP_BLEND_ON, t) ? pblock->GetTexmap(Param::TEXMAP_BLEND, 0) : nullptr;
    for (Texmap* const map : {maps[0], maps[1], maps[2], blendMap}) {
        if (map) {
            map->Update(t, valid);
        }
    }
    rotation = getRotation(toDir(pblock->GetPoint3(Param::ROTATION, t)));
    scale = pblock->GetFloat(Param::SCALE, t);
    offset = toDir(pblock->GetPoint3(Param::OFFSET, t));
    blend = pblock->GetFloat(Param::BLEND, t);
    space = TriplanarSpace(pblock->GetInt(Param::SPACE, t));
    if (space == TriplanarSpace::REFERENCE_NODE) {
        // Without a node the projection stays in the world.
        referenceInverse = AFFINETM_IDENTITY;
        if (INode* const node = pblock->GetINode(Param::REFERENCE_NODE, t)) {
            referenceInverse = toAffineTm(node->GetObjTMAfterWSM(t)).inverse();
        }
    }
    legacyBackside = pblock->GetInt(Param::FLIP_MAPPING_ON_BACKSIDE, t) != 0;
}

void TriplanarTex::cloneDataFrom(const TriplanarTex& source) {
    maps = source.maps;
    colors = source.colors;
    blend = source.blend;
    blendMap = source.blendMap;
    scale = source.scale;
    offset = source.offset;
    rotation = source.rotation;
    referenceInverse = source.referenceInverse;
    space = source.space;
    onlyMapX = source.onlyMapX;
    legacyBackside = source.legacyBackside;
    for (int axis = 0; axis < 3; ++axis) {
        if (maps[axis]) {
            maps[axis] = pblock->GetTexmap(MAP_PARAMS[axis], 0);
        }
    }
    if (blendMap) {
        blendMap = pblock->GetTexmap(Param::TEXMAP_BLEND, 0);
    }
}

Matrix33 TriplanarTex::getRotation(const Dir& radians) {
    const float cx = std::cos(radians.x), sx = std::sin(radians.x);
    const float cy = std::cos(radians.y), sy = std::sin(radians.y);
    const float cz = std::cos(radians.z), sz = std::sin(radians.z);
    return {{cy * cz, -cy * sz, sy},
            {sx * sy * cz + cx * sz, -sx * sy * sz + cx * cz, -sx * cy},
            {-cx * sy * cz + sx * sz, cx * sy * sz + sx * cz, cx * cy}};
}

Dir TriplanarTex::getWeights(const Dir& absoluteNormal, const float blendAmount) {
    const Dir& a = absoluteNormal;
    const float largest = std::max({a.x, a.y, a.z});
    if (largest < NO_WEIGHT) {
        return Dir::UNIT_X;
    }
    if (blendAmount >= NO_WEIGHT) {
        const float cut = (1.f - blendAmount) * (largest - NO_WEIGHT);
        const Dir kept(std::max(a.x - cut, 0.f), std::max(a.y - cut, 0.f), std::max(a.z - cut, 0.f));
        return kept * (1.f / (kept.x + kept.y + kept.z));
    }
    // One axis alone; ties go to Z before X and Y, and to Y before X.
    if (a.x <= a.y) {
        return a.y <= a.z ? Dir::UNIT_Z : Dir::UNIT_Y;
    }
    return a.z < a.x ? Dir::UNIT_X : Dir::UNIT_Z;
}

std::array<Pos, 3> TriplanarTex::projectUvws(const Dir& point, const Dir& normal, const Dir& uvwOffset) {
    const Dir& u = point;
    return {Pos(sign(normal.x) * u.y, u.z, u.x) + uvwOffset, Pos(sign(-normal.y) * u.x, u.z, u.y) + uvwOffset,
            Pos(sign(normal.z) * u.x, u.y, u.z) + uvwOffset};
}

AffineTm TriplanarTex::getMappingTm(const IShadeContext& engine) const {
    Dir perAxis(1.f / scale);
    AffineTm toSpace;
    switch (space) {
    case TriplanarSpace::LOCAL:
        toSpace = engine.getInverseObjectTransform();
        // The object's own scale leaves the texture's size as it is.
        for (int axis = 0; axis < 3; ++axis) {
            perAxis[axis] /= std::max(SMALLEST_SCALE, length(toSpace.column(axis)));
        }
        break;
    case TriplanarSpace::REFERENCE_NODE:
        toSpace = referenceInverse;
        break;
    case TriplanarSpace::WORLD:
        break;
    }
    AffineTm placed = AffineTm(rotation) * toSpace;
    placed.setTranslation(placed.getTranslation() + offset);
    return AffineTm::scale(perAxis) * placed;
}

} // namespace Tamrix
