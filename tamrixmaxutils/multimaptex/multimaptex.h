#pragma once

#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/contract/multimaptex.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include <engine/maprandomizer.h>
#include <engine/multimapshader.h>

namespace Tamrix {

/// Whether the mode picks its slots at random, by their frequencies, rather than by an ID.
bool isRandomMultiMapMode(int mode);
/// The label of a slot as the mode numbers it: material IDs count from 1, everything else from 0.
String getMultiMapSlotLabel(int slot, int mode);
/// The randomizer's seed for the user's: 0 stays 0, and the others are spread over the whole range.
std::uint32_t hashMultiMapSeed(std::uint32_t seed);

class MultiMapTex;
struct MultiMapTexTraits : TexmapTraits<MultiMapTex> {
    static Array<TexmapSlot> getSubTexmapSlots();
};

/// Up to a hundred colours or maps, one of which each part of the scene shows: chosen at random by frequency, or by
/// an ID, and varied in hue, gamma and tint.
class MultiMapTex final : public TexmapTemplate<MultiMapTexTraits>, public ExportableTexmap {
public:
    explicit MultiMapTex(ClassDesc2* classDesc);

    int NumSubTexmaps() override;
    Texmap* GetSubTexmap(int i) override;
    void SetSubTexmap(int i, Texmap* map) override;
    MSTR GetSubTexmapSlotName(int i) override;

    BOOL SupportTexDisplay() override;
    DWORD_PTR GetActiveTexHandle(TimeValue t, TexHandleMaker& maker) override;
    BITMAPINFO* GetVPDisplayDIB(TimeValue t, TexHandleMaker& maker, Interval& valid, BOOL mono = FALSE,
                                int forceWidth = 0, int forceHeight = 0) override;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    Optional<XmlWriterNode> exportMap(IResourceManager& resources, const ChildExporter& exportChild) override;

    void cloneDataFrom(const MultiMapTex& source);

    const MultiMapShader& getShader() const { return shader; }
    const MapRandomizer& getRandomizer() const { return randomizer; }

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// The number by which the shader chooses at the point.
    std::uint64_t hashAt(ShadeContext& context) const;
    /// The first of the used slots that has a map.
    Texmap* getDisplayMap();

    MultiMapShader shader;
    MapRandomizer randomizer;
    float blurMultiplier = 1.f;
    int itemCount = 0;
};

} // namespace Tamrix
