#pragma once

#include "tests/support/render/rendertest.h"

namespace Testing {

/// A floor of albedo 0.5 in the dark, with a camera that looks down on the spot at the origin.
class FloorTest : public RenderTest {
protected:
    static constexpr float ALBEDO = 0.5f;

    FloorTest() {
        request.width = request.height = 8;
        script(R"(
            r.main_passLimit = 16
            ground = Plane name:"Ground" length:2000 width:2000 material:(TamrixMtl())
            cam = Freecamera pos:[0,0,5] fov:1
            viewport.setCamera cam)");
    }

    /// What a white floor would show there: the irradiance over pi.
    Tamrix::Rgb lightOnFloor(const std::string& change = {}) { return render(change).mean() / ALBEDO; }
    float brightness(const std::string& change = {}) { return lightOnFloor(change).g; }
};

} // namespace Testing
