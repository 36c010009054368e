#include "tamrixmaxutils/mtlcommon/viewporttextures.h"

#include "tamrixmaxutils/viewport/drawing.h"

#include <host/material.h>
#include <host/paramblock.h>

namespace Tamrix {

ViewportMap ViewportMap::ofSlot(const IParamBlock2& block, const MapSlot& slot, const ParamID colorId,
                                const ParamID levelId, const TimeValue t) {
    const float level = block.GetFloat(levelId, t);
    const float amount = block.GetFloat(slot.amount, t);
    return {.map = block.GetInt(slot.on, t) ? block.GetTexmap(slot.texmap, t) : nullptr,
            .scale = level * amount,
            .offset = block.GetColor(colorId, t) * (level * (1.f - amount))};
}

void ViewportTextures::Texture::remake(const ViewportMap& source, const bool mono, const TimeValue t,
                                       DisplayTextureHelper& helper) {
    madeFrom = source;
    validity = FOREVER;
    if (!source.map) {
        handle.reset();
        return;
    }
    BITMAPINFO* const picture = source.map->GetVPDisplayDIB(t, helper, validity, mono);
    if (picture) {
        Utils::tintDib(source.offset, Point3(source.scale, source.scale, source.scale), picture);
    }
    handle.reset(helper.MakeHandle(picture));
}

void ViewportTextures::setUp(MtlBase& material, const ViewportMaps& maps, const TimeValue t,
                             DisplayTextureHelper& helper) {
    auto& shown = *static_cast<ISimpleMaterial*>(material.GetProperty(PROPID_SIMPLE_MATERIAL));
    shown.ClearTextures();

    for (const auto& [usage, source] : {std::pair(ISimpleMaterial::UsageDiffuse, maps.diffuse),
                                        std::pair(ISimpleMaterial::UsageOpacity, maps.opacity)}) {
        Texture& texture = textures[usage];
        // A keyed switch, level or amount changes with the time, without any message.
        if (source != texture.madeFrom || !texture.validity.InInterval(t)) {
            texture.remake(source, usage == ISimpleMaterial::UsageOpacity, t, helper);
        }
        if (texture.handle) {
            helper.UpdateTextureMapInfo(t, usage, source.map);
            shown.SetTexture(texture.handle.get(), usage);
        }
    }
}

void ViewportTextures::invalidate() {
    for (Texture& texture : textures) {
        texture.validity = NEVER;
    }
}

void ViewportTextures::release() {
    for (Texture& texture : textures) {
        texture = {};
    }
}

} // namespace Tamrix
