#pragma once

#include "tamrixmaxshared/contract/mapslot.h"
#include "tamrixmaxutils/framework/texhandleptr.h"

#include <host/color.h>

class IParamBlock2;
class MtlBase;

namespace Tamrix {

/// A map as the viewports are to show it: its colours times `scale`, plus `offset`.
struct ViewportMap {
    /// Null for no texture.
    Texmap* map = nullptr;
    float scale = 1.f;
    Color offset = {};

    bool operator==(const ViewportMap&) const = default;

    /// A slot as it renders: the map mixed with the colour by its amount, and both times the level.
    static ViewportMap ofSlot(const IParamBlock2& block, const MapSlot& slot, ParamID colorId, ParamID levelId,
                              TimeValue t);
};

/// The maps that a material shows in the viewports, by their use.
struct ViewportMaps {
    ViewportMap diffuse = {};
    ViewportMap opacity = {};
};

/// The textures that a material has made for the viewports. Each is kept for as long as its map stays the same.
class ViewportTextures {
public:
    /// Remakes what is out of date, and hands the textures to the material's ISimpleMaterial.
    void setUp(MtlBase& material, const ViewportMaps& maps, TimeValue t, DisplayTextureHelper& helper);

    /// The textures stay in use until setUp replaces them.
    void invalidate();
    void release();

    /// Whether a texture for that use is held, also one that is out of date.
    bool holds(const ISimpleMaterial::MapUsage usage) const { return bool(textures[usage].handle); }

private:
    struct Texture {
        TexHandlePtr handle;
        /// What it was made from, only to compare with: the map may be gone.
        ViewportMap madeFrom;
        Interval validity = NEVER;

        void remake(const ViewportMap& source, bool mono, TimeValue t, DisplayTextureHelper& helper);
    };

    Texture textures[ISimpleMaterial::UsageCount];
};

} // namespace Tamrix
