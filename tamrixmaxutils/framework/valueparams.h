#pragma once

// Short rows for the usual parameters: they can be animated, and have a control with a caption.

#include <host/paramdesc.h>

namespace Tamrix {

inline ParamRow colorRow(const ParamID id, const MSTR& name, const Color& initial, const MapID rollout,
                         const MSTR& caption) {
    return colorParam(id, name, initial).animatable().colorSwatch(rollout).caption(caption);
}

inline ParamRow floatRow(const ParamID id, const MSTR& name, const float initial, const MapID rollout,
                         const MSTR& caption) {
    return floatParam(id, name, initial).animatable().spinner(rollout).caption(caption);
}

inline ParamRow intRow(const ParamID id, const MSTR& name, const int initial, const MapID rollout,
                       const MSTR& caption) {
    return intParam(id, name, initial).animatable().spinner(rollout).caption(caption);
}

inline ParamRow worldRow(const ParamID id, const MSTR& name, const float initial, const MapID rollout,
                         const MSTR& caption) {
    return worldParam(id, name, initial).animatable().spinner(rollout).caption(caption);
}

inline ParamRow switchRow(const ParamID id, const MSTR& name, const bool initial, const MapID rollout,
                          const MSTR& caption) {
    return boolParam(id, name, initial).animatable().checkBox(rollout).caption(caption);
}

} // namespace Tamrix
