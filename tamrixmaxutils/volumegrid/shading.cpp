#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/volumegridshading.h"
#include "tamrixmaxutils/volumegrid/mappings.h"

#include <host/animation.h>
#include <host/material.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

using Param = VolumeGridParam;

Texmap* VolumeGrid::getActiveTexmap(const ParamID texmap, const ParamID texmapOn, const TimeValue t) const {
    Texmap* const map = pblock->GetInt(texmapOn, t) ? pblock->GetTexmap(texmap, t) : nullptr;
    if (map) {
        map->LoadMapFiles(t);
        Interval valid = FOREVER;
        map->Update(t, valid);
    }
    return map;
}

Rgb VolumeGrid::getEffectiveTint(const ParamID tint, const ParamID texmap, const ParamID texmapOn,
                                 const TimeValue t) const {
    if (pblock->GetInt(texmapOn, t) && pblock->GetTexmap(texmap, t)) {
        return Rgb::WHITE;
    }
    return toRgb(pblock->GetColor(tint, t));
}

GridMapping VolumeGrid::readGridMapping(const GridMappingParams& set, const TimeValue t) const {
    GridMapping mapping;
    mapping.inputScaling = pblock->GetFloat(set.scale, t);
    const int stops = std::min(pblock->Count(set.gradientColors), pblock->Count(set.gradientPositions));
    for (int i = 0; i < stops; ++i) {
        VolumeGridMappings::addStop(mapping.gradient, Hsv::fromRgb(toRgb(pblock->GetColor(set.gradientColors, t, i))),
                                    pblock->GetFloat(set.gradientPositions, t, i));
    }
    Stack<Vector2> points;
    for (int i = 0; i < pblock->Count(set.curvePoints); ++i) {
        const Point3 point = pblock->GetPoint3(set.curvePoints, t, i);
        points.emplace(Vector2(point.x, point.y));
    }
    mapping.curve = Curve(points, CurveInterpolation(pblock->GetInt(set.curveInterpolation, t)));
    return mapping;
}

void VolumeGrid::writeGridMapping(const GridMapping& mapping, const GridMappingParams& set, const TimeValue t) {
    if (busy) {
        return;
    }
    {
        BusyScope scope(*this);
        pblock->SetValue(set.scale, t, mapping.inputScaling);
        const int stops = int(mapping.gradient.stops.size());
        pblock->SetCount(set.gradientColors, stops);
        pblock->SetCount(set.gradientPositions, stops);
        for (int i = 0; i < stops; ++i) {
            const ColorGradient::Stop& stop = mapping.gradient.stops[i];
            pblock->SetValue(set.gradientColors, t, toColor(stop.color.toRgb()), i);
            pblock->SetValue(set.gradientPositions, t, stop.position, i);
        }
        const int points = int(mapping.curve.points.size());
        pblock->SetCount(set.curvePoints, points);
        for (int i = 0; i < points; ++i) {
            const Vector2& point = mapping.curve.points[i];
            pblock->SetValue(set.curvePoints, t, Point3(point.x, point.y, 0.f), i);
        }
        pblock->SetValue(set.curveInterpolation, t, int(mapping.curve.interpolation));
    }
    rebuildPreview(t);
}

VolumeGridDataAccessor::ShadingSettings& VolumeGrid::computeShadingSettings(ShadingSettings& out, const TimeValue t) {
    out = ShadingSettings();
    out.cachingToken = &cachingToken;
    for (const ShadingGroup& group : SHADING_GROUPS) {
        const ShadingGroupParams& params = *group.params;
        ChannelShading& shading = out.*group.shading;
        shading.enabled = pblock->GetInt(params.on, t) != 0;
        shading.channel = getChannel(params.channel);
        if (params.modeIsMappingSwitch) {
            shading.mode = pblock->GetInt(params.mode, t) ? ChannelShading::CHANNEL_MAPPING : ChannelShading::RAW_DATA;
        } else {
            shading.mode = pblock->GetInt(params.mode, t);
        }
        shading.mapping = readGridMapping(params.mapping, t);
        shading.scale = pblock->GetFloat(params.scale, t);
        shading.tint = getEffectiveTint(params.tint, params.texmap, params.texmapOn, t);
    }
    out.temperatureScale = pblock->GetFloat(Param::TEMPERATURE_SCALE, t);
    out.directionality = pblock->GetFloat(Param::SCATTERING_DIRECTIONALITY, t);
    out.singleBounce = pblock->GetInt(Param::SCATTERING_SINGLE_BOUNCE, t) != 0;
    // What absorption takes is what the tint and the gradient show missing.
    out.absorption.tint = complementHue(out.absorption.tint);
    out.absorption.mapping.gradient = VolumeGridMappings::invertedGradient(out.absorption.mapping.gradient);

    out.interpolation = pblock->GetInt(Param::INTERPOLATION, t);
    out.flipFrame = pblock->GetInt(Param::FLIP_FRAME, t) != 0;
    out.stepSize = pblock->GetFloat(Param::STEP_SIZE, t);
    out.motionBlurMode = pblock->GetInt(Param::MOTION_BLUR_MODE, t);
    out.velocityChannel = getVelocityChannelName();
    out.motionBlurMultiplier = pblock->GetFloat(Param::MOTION_BLUR_MULTIPLIER, t);
    out.ticksPerSequenceFrame =
        std::int32_t(std::trunc(float(GetTicksPerFrame()) / pblock->GetFloat(Param::ANIMATION_SPEED_MULTIPLIER, t)));
    return out;
}

VolumeGridDataAccessor::ShadingSettings VolumeGrid::getShadingSettings(const TimeValue t) {
    ShadingSettings settings;
    if (!gridsLoaded) {
        settings.cachingToken = &cachingToken;
        return settings;
    }
    computeShadingSettings(settings, t);
    for (const ShadingGroup& group : SHADING_GROUPS) {
        (settings.*group.shading).texmap = getActiveTexmap(group.params->texmap, group.params->texmapOn, t);
    }
    return settings;
}

} // namespace Tamrix
