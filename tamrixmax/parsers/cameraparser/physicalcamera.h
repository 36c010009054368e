#pragma once

class IPhysicalCamera;

namespace Tamrix {

class MaxSettings;
struct CameraData;
struct RenderParams;

/// Takes lens and exposure from the host's physical camera. The description must have been sampled already.
void applyPhysicalCamera(IPhysicalCamera& source, const RenderParams& params, MaxSettings& settings,
                         CameraData& camera);

} // namespace Tamrix
