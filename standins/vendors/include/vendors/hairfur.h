#pragma once

// The host's Hair and Fur, as far as a renderer reads it: the modifier with its parameter block, the object that a
// node with the modifier evaluates to, and the core interface that writes the hair of the scene's enabled modifiers
// into a scratch file for the bridge library. A disabled modifier is left out of the file.
// The hair is not styled: each face of the mesh grows straight strands along its normal, as the parameters say.
//
//     Vendors::HairFur::install();   // scripts now know the modifier "HairMod"

#include <vendors/api.h>

#include <host/animatable.h>
#include <host/paramtype.h>
#include <host/publishing.h>

namespace Vendors::HairFur {

inline constexpr Class_ID MODIFIER_CLASS_ID(0x8d69a9a, 0x1c3bcf66);
/// What a node with the modifier evaluates to: its mesh, which the hair grows from.
inline constexpr Class_ID OBJECT_CLASS_ID(0x3b206c9c, 0x6edf4fa0);
inline constexpr Interface_ID SCRATCH_INTERFACE(0x4aa37035, 0x0f3a686d);
/// Of the scratch interface: (native path, time, 1) writes the file; answers whether it could.
inline constexpr FunctionID WRITE_SCRATCH_FILE = 15;

/// Of the modifier's block 0.
struct Param {
    enum : ParamID {
        STRANDS_PER_FACE = 1,
        SEGMENTS = 2,
        LENGTH = 3,
        ROOT_WIDTH = 4,
        TIP_WIDTH = 5,
        ROOT_COLOR = 6,
        TIP_COLOR = 7,
        OPACITY = 8,
        GLOSSINESS = 9,
        SPECULAR = 10,
        /// Whether the strands carry the mesh's first map channel.
        MAPPED = 11,
        /// Whether the strands wear the material of parameter 72 rather than their own colours.
        USE_MATERIAL = 71,
        MATERIAL = 72,
        /// The renderer of the hair: "None" leaves it to the active renderer; "Buffer" to the host's own effect.
        RENDERER = 78,
    };
};

VENDORS_API void install();

/// How the scratch interface fails from now on, as when Hair and Fur runs out of room.
enum class WriterFailure {
    NONE,
    /// It writes nothing and answers that it failed.
    NOTHING_WRITTEN,
    /// It throws std::runtime_error.
    THROWS,
};
VENDORS_API void setWriterFailure(WriterFailure failure);

} // namespace Vendors::HairFur
