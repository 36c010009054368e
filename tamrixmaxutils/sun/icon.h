#pragma once

#include "tamrixlib/containers/stack.h"

#include <host/math.h>

namespace Tamrix {

/// The sun in the viewports, in the space of its node: a spoked disk of its apparent size, inside a star.
struct SunIcon {
    struct Strip {
        Stack<Point3> points;
        bool closed = false;
    };

    /// To the point that the sun shines at.
    float distance = 0.f;
    float diskRadius = 0.f;
    float starRadius = 0.f;
    /// Whether the node is at that point rather than at the sun. An arrow then leads from the star to the node.
    bool isFree = false;

    SunIcon(float distance, float sizeMultiplier, bool isFree);

    /// Of the disk and the star.
    float getHeight() const { return isFree ? distance : 0.f; }
    Stack<Strip> getStrips() const;
};

} // namespace Tamrix
