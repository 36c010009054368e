#pragma once

#include "tamrixmaxshared/contract/mtl.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

namespace Testing {

/// A new main material on a ball. Scripts know it as `m`.
class MtlTest : public RenderTest {
protected:
    MtlTest() { script("m = TamrixMtl(); ball = Sphere name:\"Ball\" material:m"); }

    ::Mtl& material() const { return *node(u"Ball").GetMtl(); }
    IParamBlock2& block() const { return *material().GetParamBlock(0); }
};

} // namespace Testing
