#pragma once

// Three instancers of other makers, as far as a renderer reads them: a forest of copies of model nodes, an instancer
// that repeats one model node along a reference node, and one whose copies carry meshes of their own. Each lays its
// copies out in a row along X of its node, `spacing` apart, so that where a copy stands is known from its index. Of
// each interface only what renderers call is declared, in the order of the vendor's slots, and every call is entered
// in `calls()` so that a test can read the order back.
//
//     Vendors::Instancers::install();   // scripts now know "Forest", "NodeInstancer" and "MeshInstancer"

#include <vendors/api.h>

#include <host/animatable.h>
#include <host/math.h>
#include <host/paramtype.h>
#include <host/publishing.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class INode;
class Mesh;
class Mtl;

namespace Vendors::Instancers {

/// The calls that renderers made of the instancers' interfaces, as "Forest.49", oldest first.
VENDORS_API std::vector<std::string>& calls();

VENDORS_API void install();

namespace Forest {

inline constexpr Class_ID CLASS_ID(0x79fe41c2, 0x1d7b4fb1);
/// Of the class, through the host's `GetInterface` with the geometric-object super class.
inline constexpr Interface_ID STATIC_INTERFACE(0x5c920a09, 0x6ce40001);
/// Of each object.
inline constexpr Interface_ID OBJECT_INTERFACE(0x6afe7c5e, 0x15813e00);

inline constexpr BlockID PARAM_BLOCK_ID = 0x4f50;

struct Param {
    enum : ParamID {
        COUNT = 1,
        SPACING = 2,
        /// The copies take the models in turn; an empty slot leaves its copies without a model.
        MODEL_A = 3,
        MODEL_B = 4,
        /// Given to every copy of model B.
        MATERIAL_B = 5,
        /// Copy i has i + 1 in every channel, divided by the count.
        TINTED = 6,
    };
};

/// One copy, in the layout that renderers read.
struct Copy {
    /// Relative to the forest's node.
    Matrix3 transform;
    std::uint8_t reserved0[56 - sizeof(Matrix3)];
    INode* model;
    /// Null: the model node's material.
    Mtl* material;
    std::int32_t id;
    float colour[3];
    std::uint8_t reserved1[96 - 88];
};
static_assert(sizeof(Matrix3) == 48 && offsetof(Copy, model) == 56 && offsetof(Copy, material) == 64 &&
              offsetof(Copy, id) == 72 && offsetof(Copy, colour) == 76 && sizeof(Copy) == 96);

class IForestClass : public FPInterface {
public:
    Interface_ID GetID() override { return STATIC_INTERFACE; }
    /// Slot 28: the renderer tells that it is about to read the forests.
    virtual void BeginRenderers() = 0;
};

class IForestObject : public BaseInterface {
public:
    Interface_ID GetID() override { return OBJECT_INTERFACE; }
    /// Slot 49: the copies made by the last `Prepare`, valid until `Release`.
    virtual Copy* GetCopies(int& count) = 0;
    /// Slot 50.
    virtual void Release(Copy* copies) = 0;
    /// Slot 51: lays out the copies of that time.
    virtual void Prepare(TimeValue t) = 0;
    /// Slot 52.
    virtual void Finish(TimeValue t) = 0;
};

} // namespace Forest

namespace NodeInstancer {

inline constexpr Class_ID CLASS_ID(0x26b2253c, 0x76cc7706);
inline constexpr Interface_ID INTERFACE(0x721e2b6b, 0x125523d8);

/// Of its block 0.
struct Param {
    enum : ParamID {
        /// The copies stand in its space; read at time 0.
        REFERENCE = 0,
        MODEL = 1,
        COUNT = 2,
        SPACING = 3,
        /// Each copy turns this much further about Z than the one before, in degrees.
        TWIST = 4,
    };
};

class INodeInstancer : public BaseInterface {
public:
    Interface_ID GetID() override { return INTERFACE; }
    /// Slot 10.
    virtual int GetCount() = 0;
    /// Slot 12: where the copy stands, applied after its orientation.
    virtual Matrix3 GetPlacement(int i) = 0;
    /// Slot 13.
    virtual Matrix3 GetOrientation(int i) = 0;
};

} // namespace NodeInstancer

namespace MeshInstancer {

inline constexpr Class_ID CLASS_ID(0x39712def, 0x10a72959);
inline constexpr Interface_ID INTERFACE(0x54617e51, 0x67454c0c);

inline constexpr BlockID PARAM_BLOCK_ID = 0x4d49;

struct Param {
    enum : ParamID {
        COUNT = 1,
        SPACING = 2,
        /// Copy i carries mesh i modulo this many; 0 leaves every copy without a mesh.
        MESHES = 3,
        /// Of the square plate that each mesh is; mesh k is k + 1 times as wide.
        SIZE = 4,
    };
};

/// One copy, in the layout that renderers read.
struct Copy {
    /// Relative to the instancer's node.
    Matrix3 transform;
    std::uint8_t reserved[56 - sizeof(Matrix3)];
    Mesh* mesh;
};
static_assert(offsetof(Copy, mesh) == 56 && sizeof(Copy) == 64);

class IMeshInstancer : public BaseInterface {
public:
    Interface_ID GetID() override { return INTERFACE; }
    /// Slot 27: how many distinct meshes the copies carry.
    virtual void GetMeshCount(int& count) = 0;
    /// Slot 28: ends what slot 27 began.
    virtual void EndMeshCount() = 0;
    /// Slot 29: the copies made by the last `Prepare`, valid until `ReleaseCopies`.
    virtual Copy* GetCopies(int& count) = 0;
    /// Slot 30.
    virtual void ReleaseCopies() = 0;
    /// Slot 31: builds the meshes and copies of that time.
    virtual void Prepare(TimeValue t) = 0;
    /// Slot 32: frees them.
    virtual void Finish(TimeValue t) = 0;
};

} // namespace MeshInstancer

} // namespace Vendors::Instancers
