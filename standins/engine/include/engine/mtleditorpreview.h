#pragma once

#include "tamrixlib/containers/arrayview.h"

#include <engine/material.h>

namespace Tamrix {

class ICore;

/// What the engine's own scene for a material preview is made from.
struct TAMRIXCORE_API MtlEditorPreview {
    std::int32_t reserved = 0;
    /// Of the sample ball, in world units.
    float sceneSize = 100.f;
    /// Multiplies the passes that the settings ask for.
    float quality = 1.f;
    /// Of the two lights, relative to the ball; they keep their brightness on the ball whatever their size.
    float lightsSize = 1.f;
    /// 1 lights a white ball as brightly as a white sky would.
    float lightsIntensity = 1.f;
    /// The environment that the scene has stays; without one, the ball is seen against the background colour.
    bool hasBackground = false;
};

/// Fills the instance's scene with a ball that wears the materials, one per material id, and the lights of a preview.
TAMRIXCORE_API void showMtlEditorPreview(ICore& core, const MtlEditorPreview& preview,
                                         ArrayView<const IMaterialSet> materials);

} // namespace Tamrix
