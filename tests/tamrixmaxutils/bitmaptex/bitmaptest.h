#pragma once

#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/bitmaptex/bitmaptex.h"
#include "tests/support/lib/imagefiles.h"
#include "tests/support/render/rendertest.h"

namespace Testing {

/// A bitmap map, which scripts know as `b`, with the four-colour image and its four alphas, read without a gamma.
class BitmapTest : public RenderTest {
protected:
    using Param = Tamrix::BitmapTexParam;

    BitmapTest() { script("b = TamrixBitmap gamma:1 filename:\"" + path + "\"; environmentMap = b"); }

    Tamrix::BitmapTex& map() const { return static_cast<Tamrix::BitmapTex&>(*ip->GetEnvironmentMap()); }
    IParamBlock2& block() const { return *map().GetParamBlock(0); }

    static Tamrix::BitmapTex& updated(Tamrix::BitmapTex& stale) {
        Interval valid = FOREVER;
        stale.Update(0, valid);
        return stale;
    }

    std::string status() const { return updated(map()).getInfoText().toStdString(); }

    static Tamrix::Rgb colorOf(Tamrix::BitmapTex& shown, const float u = 0.25f, const float v = 0.75f) {
        Tamrix::UvwContext context(0);
        context.uvws.front() = {u, v, 0.f};
        return Tamrix::toRgb(updated(shown).EvalColor(context));
    }

    const std::string path = writeFourColors(64, 32, /*opaque*/ false);
};

} // namespace Testing
