#pragma once

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/materialfactory.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tests/support/host/foreignclass.h"
#include "tests/support/render/rendertest.h"

#include <host/node.h>

namespace Testing {

/// A scene with one ball, which scripts know as `ball`.
class FactoryTest : public RenderTest {
protected:
    FactoryTest() {
        script("ball = Sphere name:\"Ball\"");
        params.core = &core();
        params.settings = static_cast<Tamrix::MaxSettings*>(&settings());
    }

    INode& ball() const { return node(u"Ball"); }

    /// Gives the ball the material that the script makes.
    ::Mtl* assign(const std::string& material) {
        script("ball.material = " + material);
        return ball().GetMtl();
    }

    Tamrix::IMaterialSet convert(const std::string& material) {
        return Tamrix::convertMaterial(assign(material), state, params, &ball());
    }

    Tamrix::NativeMtlData convertToNative(const std::string& material) {
        return *convert(material).material->getData<Tamrix::NativeMtlData>();
    }

    Tamrix::RenderParams params;
    Tamrix::ObjState state;
};

} // namespace Testing
