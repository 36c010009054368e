#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

inline constexpr MapID PROXY_MAIN_ROLLOUT = 0;
inline constexpr MapID PROXY_ANIMATION_ROLLOUT = 1;

/// The controls that show no parameter.
struct ProxyControl {
    enum : int {
        PICK_FROM_SCENE = 7101,
        RELOAD = 7102,
        BATCH_CONVERT = 7103,
        DUPLICATE_TO_MESH = 7104,
        STATS = 7105,
    };
};

/// The main rollout, with its buttons and the statistics of the file.
RolloutDesc describeProxyMainRollout();
RolloutDesc describeProxyAnimationRollout();

} // namespace Tamrix
