#pragma once

#include "tamrixmaxutils/camera/camera.h"
#include "tests/support/render/rendertest.h"

#include <host/interface.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/viewport.h>

namespace Testing {

/// A free camera `c` at the origin, looking down -Z into the dark, and a material `glow` of radiance 1.
class CameraTest : public RenderTest {
protected:
    CameraTest() {
        script(R"(r.bg_color = color 0 0 0
                  glow = TamrixMtl levelDiffuse:0 levelSelfIllum:1
                  c = TamrixCam name:"Camera" targeted:false fov:90)");
    }

    INode& cameraNode() const { return node(u"Camera"); }
    Tamrix::Camera& camera() const { return cameraOf(cameraNode()); }
    IParamBlock2& block() const { return *camera().GetParamBlock(0); }
    ViewExp& view() const { return ip->GetActiveViewExp(); }

    static Tamrix::Camera& cameraOf(const INode& holder) {
        return dynamic_cast<Tamrix::Camera&>(*holder.GetObjectRef()->FindBaseObject());
    }

    /// Scripts know it as `m`.
    Modifier& addModifier() {
        script("m = TamrixCameraMod(); addModifier c m");
        return *dynamic_cast<IDerivedObject&>(*cameraNode().GetObjectRef()).GetModifier(0);
    }

    float number(const std::string& expression) { return std::stof(script(expression)); }

    /// Runs the script, then renders through `c`.
    Picture shoot(const std::string& sceneScript = {}) { return render(sceneScript + "\nviewport.setCamera c"); }
};

} // namespace Testing
