#pragma once

// Rendering to a texture.

#include <host/animatable.h>

class INode;

inline constexpr Interface_ID NODE_BAKE_PROPERTIES_INTERFACE(0x3E5D0F38, 0x37E500AC);

/// Every node offers it.
class HOST_API INodeBakeProperties : public BaseInterface {
public:
    Interface_ID GetID() override { return NODE_BAKE_PROPERTIES_INTERFACE; }

    /// The mapping channel that lays the surface out on the texture.
    virtual int GetBakeMapChannel() = 0;
    virtual void SetBakeMapChannel(int channel) = 0;

    /// By how many pixels the baked faces are grown, so that filtering shows no seams.
    virtual int GetNDilations() = 0;
    virtual void SetNDilations(int pixels) = 0;
};

inline constexpr Interface_ID IPROJECTIONMOD_INTERFACE_ID(0x3a7c52e1, 0x0d4b6f19);

/// Offered by a modifier that has the look of other nodes baked onto its own.
class HOST_API IProjectionMod : public BaseInterface {
public:
    Interface_ID GetID() override { return IPROJECTIONMOD_INTERFACE_ID; }

    virtual int NumObjects() = 0;
    /// Null for one that has been deleted.
    virtual INode* GetObjectNode(int index) = 0;
};
