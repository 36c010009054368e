#pragma once

// The fluid simulator of Phoenix FD, and V-Ray's volume grid that shares its interfaces, as far as a renderer reads
// them: the installed version, the grid with its values at a point, where the grid lies, and its parameter block. Of
// each interface only what renderers call is declared, in the order of the vendor's slots.
// The simulation is not run: the grid holds a ball of smoke around a hot core, which its parameters size.
//
//     Vendors::PhoenixFd::install();   // scripts now know "PhoenixFDFire" and "VRayVolumeGrid"

#include <vendors/api.h>

#include <host/animatable.h>
#include <host/paramtype.h>

#include <cstdint>
#include <string>
#include <vector>

class INode;
class Matrix3;

namespace Vendors::PhoenixFd {

inline constexpr Class_ID SIMULATOR_CLASS_ID(0x3d0e8887, 0x7cf284dd);
inline constexpr Class_ID VOLUME_GRID_CLASS_ID(0x7a100fac, 0x92fb1bcc);
inline constexpr Class_ID FOAM_CLASS_ID(0x2ccd1923, 0x342e7058);

/// The ids that `Animatable::GetInterface` answers for.
inline constexpr ULONG VERSION_INTERFACE = 0x7E2DEEE2;
inline constexpr ULONG GRID_ACCESS_INTERFACE = 0x307CBFDD;
inline constexpr ULONG NODE_GEOMETRY_INTERFACE = 0x2894FF44;
inline constexpr ULONG INTERACTIVE_INTERFACE = 0x0D09EAA6;

inline constexpr BlockID PARAM_BLOCK_ID = 0x1234;

/// Of the simulator's block.
struct Param {
    enum : ParamID {
        ABSORPTION_THRESHOLD = 14,
        /// In per cent of a voxel.
        STEP = 35,
        EMISSION_MODE = 49,
        SCATTERING_MODE = 50,
        SCATTERING_OFF = 52,
        EMISSION_MAP_ON = 124,
        SCATTERING_MAP_ON = 125,
        ABSORPTION_MAP_ON = 126,
        /// 3 is an isosurface; 4, 5 and 6 a mesh.
        RENDER_MODE = 289,
        COARSE_STEP = 442,
        FLIP = 496,
        // The grid that stands in for a simulation.
        RESOLUTION = 1000,
        CELL_SIZE = 1001,
        SMOKE_DENSITY = 1002,
        TEMPERATURE = 1003,
    };
};

/// The bits of a request to the grid.
enum GridRequest : int { EMISSION = 1, SCATTERING = 2, ABSORPTION = 4 };

class IVersion {
public:
    /// Hexadecimal digit groups: 0x31104 is 3.11.04.
    virtual unsigned GetVersion() const = 0;

protected:
    ~IVersion() = default;
};

/// Called from many threads at once, each with its own scratch state.
class IGrid {
public:
    static constexpr int STATE_SIZE = 48;

    /// Before the values of a position. `coarse` is -1 for a normal request and 0 for a coarse one.
    virtual void Prepare(const float position[3], void* state, int requests, int reserved, float time, int coarse) = 0;
    /// Each writes three floats into the buffer.
    virtual void GetEmission(float buffer[3], void* state, float stepInVoxels) = 0;
    virtual void GetScattering(float buffer[3], void* state) = 0;
    /// The share of the light that a step takes away.
    virtual void GetAbsorption(float buffer[3], void* state, float stepInVoxels) = 0;

protected:
    ~IGrid() = default;
};

class IGridAccess {
public:
    /// Null without a grid.
    virtual IGrid* GetGrid() = 0;

protected:
    ~IGridAccess() = default;
};

/// Where the grid of a node lies.
class IGridObject {
public:
    virtual void GetResolution(int resolution[3]) const = 0;
    /// From the object's space to that of the voxels: three axis rows and a translation row.
    virtual void GetTransform(Matrix3& transform) const = 0;

protected:
    ~IGridObject() = default;
};

class INodeGeometry {
public:
    /// Null when the node has none.
    virtual IGridObject* GetGridObject(INode* node) = 0;

protected:
    ~INodeGeometry() = default;
};

/// Brings a simulator's grid to the time of an interactive render before it is read again. A simulator has two of
/// them, the second answered by the first; each is told in turn.
class IInteractiveUpdate {
public:
    virtual IInteractiveUpdate* GetCompanion() = 0;
    virtual void SetInteractive(int on) = 0;
    virtual void SetTime(double time) = 0;
    /// Times in ticks.
    virtual void Update(double time, int force, std::uint8_t geometryMotionBlur, double shutterOpen,
                        double shutterClose) = 0;
    virtual void BeginUpdate() = 0;
    virtual void ClearCaches() = 0;

protected:
    ~IInteractiveUpdate() = default;
};

VENDORS_API void install();

/// The calls that the interactive updates of all simulators have had since the last time, as "first.BeginUpdate()"
/// or "second.Update(160, 1, 0, 100, 220)".
VENDORS_API std::vector<std::string> takeInteractiveCalls();

/// The request bits that the grids of all simulators were prepared with since the last time, or-ed together; the grid
/// is analytic and answers the same values whatever extra bits a request carries.
VENDORS_API int takeGridRequests();

/// What the version interface of every simulator answers; at first 0x40000.
VENDORS_API void setInstalledVersion(unsigned version);

} // namespace Vendors::PhoenixFd
