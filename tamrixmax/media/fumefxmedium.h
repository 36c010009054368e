#pragma once

// One frame of a FumeFX simulation, read and shaded by FumeFX's own library while rendering.

#include "tamrixlib/common/exception.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/io/path.h"

#include <engine/gridmarcher.h>
#include <engine/medium.h>
#include <windows/types.h>

#include <memory>

class Texmap;

namespace Vendors::FumeFx {
class VoxelFlowBase;
struct shdParams_Standard;
} // namespace Vendors::FumeFx

namespace Tamrix {

struct RenderParams;

/// Why a FumeFX frame cannot be rendered; its message is meant for the user.
class FumeFxException : public Exception {
public:
    using Exception::Exception;
};

/// Frees the arrays that FumeFX allocated into a shader record along with the record itself.
SharedPtr<Vendors::FumeFx::shdParams_Standard> makeShaderRecord();

class FumeFxMedium final : public Abstract::Medium {
public:
    using ShaderRecord = Vendors::FumeFx::shdParams_Standard;

    /// The cache path is the one that FumeFX reports, from which the frame's file follows. Throws FumeFxException, and
    /// then leaves nothing loaded.
    FumeFxMedium(const Io::Path& cachePath, int frame, const AnimatedType<AffineTm>& nodeTransform,
                 SharedPtr<ShaderRecord> shader, Stack<Texmap*> texmaps, const RenderParams& params);
    ~FumeFxMedium() override;

    /// The file of the frame: the cache path with the frame number before its extension, the first of the extensions
    /// that exists. Throws FumeFxException when none does.
    static Io::Path findCacheFile(const Io::Path& cachePath, int frame);

    MediumSample sampleAt(IShadeContext& context, float distance, int requests) const;

    bool marchRay(MediumSegmentList& result, IShadeContext& ray, float start, float length, float maxOpticalDepth,
                  int requests, BlockArena& arena) const override;
    MediumCoefficients evalCoefficients(IShadeContext& point, MapEvalCache* cache) const override;
    float getStepSize() const override;
    bool sampleVoxels(VoxelMediumData& result, IShadeContext& point) const override;

    bool hasEmission() const { return emissionPresent; }
    bool isSingleBounce() const { return singleBounce; }
    /// In the space of the FumeFX object.
    const Pos& getBoxMinimum() const { return boxMinimum; }
    const Pos& getBoxMaximum() const { return boxMaximum; }
    const AffineTm& getGridToObject() const { return gridToObject; }
    const GridMarcher& getMarcher() const { return *marcher; }

private:
    struct Sampler;

    /// At a position of grid space, with the step in voxels.
    MediumSample sample(const Pos& grid, float stepInVoxels, bool rayFlag, int rayDepth, Sampler& maps) const;
    bool countsSamples(int requests) const;

    using CreateVoxelFlow = Vendors::FumeFx::VoxelFlowBase* (*)();
    using DeleteVoxelFlow = void (*)(Vendors::FumeFx::VoxelFlowBase*);

    SharedPtr<ShaderRecord> shader;
    Vendors::FumeFx::VoxelFlowBase* flow = nullptr;
    std::unique_ptr<GridMarcher> marcher;
    AffineTm gridToObject;
    HMODULE library = nullptr;
    CreateVoxelFlow createFlow = nullptr;
    DeleteVoxelFlow deleteFlow = nullptr;
    Pos boxMinimum;
    Pos boxMaximum;
    Stack<Texmap*> texmaps;
    const RenderParams& params;
    bool emissionPresent = false;
    bool singleBounce = false;
};

} // namespace Tamrix
