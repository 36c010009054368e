#pragma once

// The rows that the blocks of the camera and of the camera modifier have in common, each under an id of its own.

#include "tamrixmaxutils/cameracommon/overrides.h"
#include "tamrixmaxutils/cameracommon/tooltips.h"
#include "tamrixmaxutils/framework/valueparams.h"

#include <host/parammap.h>

namespace Tamrix {

/// A choice among the values of an enum.
template <typename TEnum>
ParamRow radioRow(const ParamID id, MSTR name, const MapID rollout,
                  const std::initializer_list<std::pair<TEnum, const MCHAR*>> choices) {
    std::vector<RadioButtonItem> buttons;
    for (const auto& [value, text] : choices) {
        buttons.push_back({.text = text, .value = int(value)});
    }
    const auto [low, high] = std::ranges::minmax(buttons, {}, &RadioButtonItem::value);
    ParamRow row = intParam(id, std::move(name), buttons.front().value);
    return row.animatable().range(low.value, high.value).radioButtons(rollout, buttons);
}

// clang-format off
inline ParamRow eyeSeparationRow(const ParamID id, const MapID rollout) {
    return worldRow(id, u"vrEyeSeparation", DEFAULT_EYE_SEPARATION, rollout, u"Eye separation:")
        .range(0, INFINITE_FLOAT).localName(u"VR eye separation (distance between cameras)")
        .tooltip(CameraTooltip::VR_EYE_SEPARATION);
}

inline ParamRow frontOffsetRow(const ParamID id, const MapID rollout) {
    return worldRow(id, u"vrFrontOffset", 0.f, rollout, u"Eye front offset:")
        .range(-INFINITE_FLOAT, INFINITE_FLOAT).tooltip(CameraTooltip::VR_FRONT_OFFSET)
        .localName(u"VR eye front offset (displacement of cameras center from rotation axis)");
}

inline ParamRow convergenceSourceRow(const ParamID id, const MapID rollout) {
    return radioRow<VrConvergence>(id, u"vrConvergenceDistanceSource", rollout,
                                   {{VrConvergence::AT_INFINITY, u"Off (in infinity)"},
                                    {VrConvergence::AT_FOCUS, u"At focal distance"},
                                    {VrConvergence::AT_DISTANCE, u"At:"}})
        .localName(u"VR Convergence distance type").tooltip(CameraTooltip::VR_CONVERGENCE_SOURCE);
}

inline ParamRow convergenceDistanceRow(const ParamID id, const MapID rollout) {
    return worldParam(id, u"vrConvergenceDistance", 100.f).animatable().range(1e-6, INFINITE_FLOAT).spinner(rollout)
        .localName(u"Distance in which the eyes meet").tooltip(CameraTooltip::VR_CONVERGENCE_DISTANCE);
}

/// The controls of the four rows above.
inline DialogItem stereoGroup(std::u16string title, const ParamID switchParam, const StereoParams& ids) {
    using namespace Dlg;
    return group(std::move(title), {
        param(switchParam),
        paramRow(ids.eyeSeparation),
        paramRow(ids.frontOffset),
        group(u"Converge eyes", {
            param(ids.convergenceSource, 0),
            param(ids.convergenceSource, 1),
            row({param(ids.convergenceSource, 2), param(ids.convergenceDistance)}),
        }),
    });
}
// clang-format on

} // namespace Tamrix
