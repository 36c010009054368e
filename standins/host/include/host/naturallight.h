#pragma once

// The daylight system, which places a sun and a sky by date and place. Here there is only what lights know of it.

#include <host/publishing.h>

/// The object of the node that the system's lights are linked to.
inline constexpr Class_ID DAYLIGHT_ASSEMBLY_HEAD_CLASS_ID(0x4a1e6deb, 0x31c77d57);

inline constexpr Interface_ID NATURAL_LIGHT_CLASS_INTERFACE_ID(0x75985ea5, 0x115c2791);

/// Offers a class of lights to the daylight system.
class INaturalLightClass : public FPStaticInterface {
public:
    enum : FunctionID { IS_SUN, IS_SKY };

    using FPStaticInterface::FPStaticInterface;

    virtual BOOL IsSun() const = 0;
    virtual BOOL IsSky() const = 0;
};
