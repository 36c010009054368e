#pragma once

#include <host/paramtype.h>
#include <host/renderitems.h>

class Object;

namespace Tamrix {

/// A further base of the camera, the light and the sun: it gives their nodes targets to look at, takes them away, and
/// draws the line between the two.
class TargetableObject {
public:
    /// What stays in place when targeting is switched on.
    enum class Anchor {
        NODE,
        /// The target appears where the node was and the node backs off; switching off reverses that.
        TARGET,
    };

    /// New targets get `targetColor` as their wire colour.
    TargetableObject(::Object& owner, const Color& targetColor, const Anchor anchor = Anchor::NODE)
        : owner(owner), targetColor(targetColor), moveNodeWithTarget(anchor == Anchor::TARGET) {}
    TargetableObject(const TargetableObject&) = delete;

    /// Creates the targets at the distance that the owner's parameter holds, or removes them and leaves their distance
    /// in it. It stops at the first node that is already as wanted.
    void updateTargetNode(ParamID distanceParam, bool targeted);

    /// Moves each target along its node's line of sight.
    void setTargetDistance(float distance, TimeValue t);

    /// For UpdatePerNodeItems.
    void drawTargetLine(MaxSDK::Graphics::IRenderItemContainer& items) const;

    /// For Display. The window has the node's transform, whose Z axis is `scale` long.
    static void drawLegacyTargetLine(GraphicsWindow* gw, const INode* node, TimeValue t, float scale);

    /// The same for HitTest. A hit selects the target together with the node.
    static bool hitTestTargetLine(GraphicsWindow* gw, INode* node, TimeValue t, float scale);

protected:
    ~TargetableObject() = default;

    /// While it is set, no node is changed.
    bool updatesSuspended = false;

private:
    class TargetLineItem;

    void createTarget(INode& node, float distance) const;
    /// Answers how far away the target was.
    float removeTarget(INode& node) const;

    ::Object& owner;
    const Color targetColor;
    const bool moveNodeWithTarget;
    MaxSDK::Graphics::Utilities::SplineItemKey key;
};

} // namespace Tamrix
