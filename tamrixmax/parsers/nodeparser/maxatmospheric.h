#pragma once

#include <engine/lights.h>

class Atmospheric;

namespace Tamrix {

struct RenderParams;

/// Lets one of the host's atmospheric effects shade the engine's rays.
class MaxAtmospheric final : public Abstract::VolumeShader {
public:
    /// Both must outlive it.
    MaxAtmospheric(Atmospheric& effect, const RenderParams& params) : effect(effect), params(params) {}

    void shade(IShadeContext& context, const Pos& start, const Pos& end, Rgb& color, Rgb& transparency) const override;

private:
    Atmospheric& effect;
    const RenderParams& params;
};

} // namespace Tamrix
