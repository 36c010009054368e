#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/stack.h"

#include <host/animatable.h>

namespace Tamrix {

struct RenderParams;

/// Whether the user has asked for the velocity element, which needs the motion of the scene.
bool hasVelocityElement(const RenderParams& params);

/// Gives the engine's frame buffer a channel for each enabled render element, and the elements their pictures.
class RenderElementsHandler : public Noncopyable {
public:
    /// Replaces the channels of the render before. The engine must not be rendering.
    explicit RenderElementsHandler(const RenderParams& params);

    /// Copies each channel into the bitmap that the host has made for its element, and will save.
    void save() const;

private:
    const RenderParams& params;
    /// The element of each channel. The user may delete one while the render runs.
    Stack<AnimHandle> channels;
};

} // namespace Tamrix
