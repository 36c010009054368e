#pragma once

// The camera and the camera modifier of the scene-objects plug-in. The node may be null.

#include "tamrixmaxshared/contract/camera.h"
#include "tamrixmaxshared/contract/cameramod.h"

class INode;

namespace Tamrix {

/// Also below modifiers, in an XRef and inside a scripted camera. Null for a camera of another class.
ITamrixCamera* findTamrixCamera(INode* node, TimeValue t);

/// The topmost one that is enabled, or null.
ICameraMod* findCameraMod(INode* node);

} // namespace Tamrix
