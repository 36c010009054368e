#pragma once

#include "tamrixmaxutils/light/light.h"
#include "tests/support/render/rendertest.h"

#include <host/node.h>
#include <host/viewportdriver.h>

namespace Testing {

/// A new light at the origin. Scripts know it as `l`.
class LightTest : public RenderTest {
protected:
    LightTest() { script("l = TamrixLight name:\"Lamp\""); }

    INode& lamp() const { return node(u"Lamp"); }
    Tamrix::Light& light() const { return lightOf(lamp()); }
    IParamBlock2& block() const { return light().getBlock(); }
    static Tamrix::Light& lightOf(INode& owner) { return dynamic_cast<Tamrix::Light&>(*owner.GetObjectRef()); }

    ViewExp& view() const { return ip->GetActiveViewExp(); }
    HostStandin::Drawing draw() const { return HostStandin::drawViewport(view()).of(&lamp()); }

    void setIesFile(const std::string& path) { script("l.iesFile = \"" + path + "\""); }
};

} // namespace Testing
