#pragma once

#include <host/light.h>
#include <host/math.h>

/// A light that the host supplies for a scene that has none.
struct DefaultLight {
    LightState ls;
    Matrix3 tm;
};
