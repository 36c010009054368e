#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/curves.h"

#include <engine/api.h>

#include <memory>

namespace Tamrix {

class IResourceManager;

namespace Engine {
struct Lut;
}

/// What a colour correction does, in the order in which the shader applies it.
struct TAMRIXCORE_API TonemappingContext {
    /// Exposure and tint, on linear values; the fourth lane is the exposure alone.
    Rgb colorMultiplier = Rgb(1.f, 1.f, 1.f, 1.f);
    float contrast = 1.f;
    float saturation = 0.f;
    float brightness = 0.f;
    bool invert = false;
    float gamma = 1.f;
    /// Of a .cube or .3dl file; empty for none.
    String lutPath;
    /// Whether the table expects logarithmic values rather than encoded ones.
    bool lutLog = false;
    float lutOpacity = 1.f;
    /// The power law by which the adjustments between the multiplier and the table see the colour.
    float encodingGamma = 2.2f;
    bool curvesEnabled = false;
    ColorCurve curves;

    /// The element "tonemapping" of an exported scene file.
    XmlWriterNode exportContext(IResourceManager& resources) const;
};

/// Applies a TonemappingContext to colours, on any number of threads. A default one changes nothing.
class TAMRIXCORE_API TonemappingShader {
public:
    TonemappingShader();
    /// A table that cannot be read is left out, and the log of every engine instance says why.
    explicit TonemappingShader(const TonemappingContext& context);
    TonemappingShader(const TonemappingShader&);
    TonemappingShader& operator=(const TonemappingShader&);
    ~TonemappingShader();

    Rgb evalRgb(const Rgb& color) const;
    /// The mean of the corrected grey.
    float evalMono(float value) const;
    /// How much steeper the correction makes a slope, as far as one number can tell.
    float bumpMultiplier() const;

    /// Whether the file of the context's table was read.
    bool hasLut() const { return lut != nullptr; }

private:
    /// Whether any adjustment works on encoded values, which the round trip would otherwise disturb.
    bool encodes() const;
    Rgb adjustEncoded(Rgb encoded) const;
    Rgb applyLut(const Rgb& color) const;

    TonemappingContext context;
    std::shared_ptr<const Engine::Lut> lut;
};

} // namespace Tamrix
