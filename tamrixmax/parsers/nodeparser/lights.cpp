// Our own light becomes geometry with an emitting material.

#include "tamrixmax/parsers/nodeparser/lights.h"

#include "tamrixlib/io/path.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/parsers/materialfactory/inputs.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/nodeparser/geometrybuckets.h"
#include "tamrixmax/parsers/shutter.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/contract/colortex.h"
#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/exclusions.h"
#include "tamrixmaxshared/iesprofile.h"
#include "tamrixmaxshared/lightemission.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/wrappers.h"

#include <engine/geometry.h>
#include <engine/material.h>
#include <engine/scene.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

namespace Tamrix {
namespace {

using Param = LightParam;

constexpr int ZERO_SCALE_LIGHT_CODE = 17;
constexpr int DAMAGED_PROFILE_CODE = 72;

/// Axes whose lengths differ by no more than this count as equally long.
constexpr float SCALE_TOLERANCE = 1e-4f;

bool hasUniformScale(const AnimatedType<AffineTm>& transform) {
    for (int i = 0; i <= transform.getSegmentCount(); ++i) {
        const Matrix33 linear = transform[i].getLinear();
        const auto differs = [&](const int row) {
            return std::abs(length(linear[row]) - length(linear[0])) > SCALE_TOLERANCE;
        };
        if (differs(1) || differs(2)) {
            return false;
        }
    }
    return true;
}

/// A perfect sphere is sampled much better than a mesh, but it cannot be stretched or carry the mesh's mapping.
bool isPerfectSphere(const IParamBlock2& block, const AnimatedType<AffineTm>& transform, const TimeValue t) {
    Texmap* const map = block.GetTexmap(Param::TEXMAP, t);
    const bool textured =
        block.GetInt(Param::COLOR_MODE, t) == LightColorMode::TEXMAP && map && map->ClassID() != COLOR_TEX_CLASS_ID;
    return block.GetInt(Param::SHAPE, t) == LightShape::SPHERE && !textured && hasUniformScale(transform);
}

/// The transform that makes the light of the unit sphere.
AnimatedType<AffineTm> scaledByRadius(AnimatedType<AffineTm> transform, const IParamBlock2& block,
                                      const RenderParams& params) {
    const int segments = transform.getSegmentCount();
    for (int i = 0; i <= segments; ++i) {
        const float radius = std::max(block.GetFloat(Param::WIDTH, getSampleTime(params, i, segments)), 0.f);
        transform[i] = transform[i] * AffineTm::scale(Dir(radius));
    }
    return transform;
}

/// Tells the material where its profile is centred and which way it points.
void sampleEmitterFrames(const AnimatedType<AffineTm>& transform, const int segments, NativeMtlData& data) {
    data.emitterPositions.setSegmentCount(segments);
    data.emitterRotations.setSegmentCount(segments);
    for (int i = 0; i <= segments; ++i) {
        const AffineTm tm = transform.at(segments > 0 ? float(i) / float(segments) : 0.f);
        data.emitterPositions[i] = tm.getTranslation();
        data.emitterRotations[i] = orthonormalize(tm.getLinear());
    }
}

/// All but the emitted colour and the emitter's frames.
NativeMtlData describeMaterial(const IParamBlock2& block, INode& node, const TimeValue t) {
    NativeMtlData data;
    data.name = String(u"light_") + node.GetName();
    if (!block.GetInt(Param::OCCLUDE_OTHER_LIGHTS, t)) {
        data.opacity = {};
    }
    data.shadowcatcherIlluminator = block.GetInt(Param::SHADOWCATCHER_ILLUMINATOR, t);
    data.emissionExcludeList = Utils::getExcludedNodes(&block, Param::EXCLUDE_LIST, Param::EXCLUDE_INCLUDE_MODE);
    if (LightShape::isFlat(block.GetInt(Param::SHAPE, t))) {
        data.emissionDirectionality = block.GetFloat(Param::DIRECTIONALITY, t);
        data.twoSidedEmission = block.GetInt(Param::TWOSIDED_EMISSION, t);
    }
    // The light then shines without a profile. A missing file is told of with the other missing assets.
    if (const IesProfile profile = loadIesProfile(block, /*force*/ false); profile.distribution) {
        data.emissionProfile = profile.distribution;
        data.emissionProfilePath = profile.path;
        data.emissionIesSharpness = block.GetInt(Param::IES_SHARPNESS_FAKE, t);
    } else if (profile.state == IesProfile::State::INVALID) {
        const String text = u"The IES profile '" + Io::Path(profile.path).shownStr() +
                            u"' cannot be read, so the light shines without it.\n" + profile.info +
                            u"\nOffending scene node: " + node.GetName();
        reportNodeError(&node, DAMAGED_PROFILE_CODE, text, u"Select light");
    }
    return data;
}

IMaterialSet makeMaterialSet(NativeMtlData data, const IParamBlock2& block, const TimeValue t) {
    IMaterialSet set{.material = data.createMaterial()};
    set.visibleDirectly = block.GetInt(Param::VISIBLE_DIRECTLY, t);
    set.visibleInReflections = block.GetInt(Param::VISIBLE_REFL, t);
    set.visibleInRefractions = block.GetInt(Param::VISIBLE_REFR, t);

    // A focused light is black from the side, which few users want to see. The camera gets an unfocused copy.
    const bool focused = data.emissionProfile || data.emissionDirectionality > 0.f;
    if (focused && set.visibleDirectly && block.GetInt(Param::NONDIRECTIONAL_FAKE, t)) {
        data.emissionDirectionality = 0.f;
        data.emissionProfile = {};
        data.selfIlluminationOnly = true;
        set.directMaterial = data.createMaterial();
    }
    return set;
}

} // namespace

float totalArea(const IGeometryGroup& group) {
    double area = 0.0;
    for (int i = 0; i < group.getPrimitiveCount(); ++i) {
        area += group.getPrimitiveArea(i, 0.5f);
    }
    return float(area);
}

ColorOrMap lightEmission(const IParamBlock2& block, const RenderParams& params, INode* const node, const float area) {
    const auto [texmap, color, intensity] = getEmission(block, params.time, area);
    if (texmap) {
        Interval valid = FOREVER;
        texmap->LoadMapFiles(params.time);
        texmap->Update(params.time, valid);
    }
    return createColorOrMap(params, node, texmap, color * intensity, MapFlag::OPAQUE, intensity);
}

Matrix33 orthonormalize(Matrix33 matrix) {
    // Newton's iteration for the polar decomposition. Far from the answer, each step halves the error.
    constexpr int STEP_COUNT = 100;
    for (int step = 0; step < STEP_COUNT; ++step) {
        const Matrix33 last = matrix;
        const float determinant = last.determinant();
        for (int row = 0; row < 3; ++row) {
            const Dir inverseTransposed = cross(last[(row + 1) % 3], last[(row + 2) % 3]) / determinant;
            matrix[row] = (last[row] + inverseTransposed) / 2.f;
        }
        if (matrix == last) {
            break;
        }
    }
    return matrix;
}

bool addLightGeometry(ParseContext& context, INode* const node, ::Object& light, IGeometryGroup& group) {
    const DisplacementEntry undisplaced[1];
    return processGeometry(context, node, light, undisplaced, group, nullptr);
}

void parseLight(ParseContext& context, const NodeRecord& record) {
    const RenderParams& params = context.getRenderParams();
    const TimeValue t = params.time;
    INode* const node = record.node;
    ::Object* const light = Utils::unwrapScriptedLight(Utils::getBaseObject(node, t));
    if (!dynamic_cast<ITamrixLight*>(light)) {
        return;
    }
    const IParamBlock2& block = *light->GetParamBlock(0);
    if (!block.GetInt(Param::ON, t) || isDegenerateLight(block, t)) {
        return;
    }
    if (hasZeroScale(record.transform)) {
        const String text = u"Tamrix Light with zero scale will be ignored.\nOffending scene node: ";
        reportNodeWarning(node, ZERO_SCALE_LIGHT_CODE, text + node->GetName(), u"Select light");
        return;
    }

    IGeometryGroup& group = context.getScene().getGeometryGroup(record.index);
    AnimatedType<AffineTm> transform = record.transform;
    float groupScale = 1.f;
    if (isPerfectSphere(block, transform, t)) {
        group.reservePrimitives(1);
        group.addPrimitive(SphereData());
        transform = scaledByRadius(std::move(transform), block, params);
        groupScale = block.GetFloat(Param::WIDTH, t);
    } else {
        addLightGeometry(context, node, *light, group);
    }

    NativeMtlData data = describeMaterial(block, *node, t);
    const bool changes = params.motionBlur.useGeometry && changesDuringShutter(params, light->ObjectValidity(t));
    sampleEmitterFrames(record.transform, changes ? params.motionBlur.geometrySegments : 0, data);
    // The node's scale is left out of the area on purpose: saved scenes depend on that for their brightness.
    data.emission = lightEmission(block, params, node, totalArea(group) * sqr(groupScale));

    group.addInstance(std::move(transform), node, ParseContext::makeInstanceData(record))
        .addMaterialSet(makeMaterialSet(std::move(data), block, t));
    context.registerRecordDependency(record, &group);
}

} // namespace Tamrix
