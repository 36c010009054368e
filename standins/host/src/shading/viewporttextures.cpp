#include "standins/host/src/bitmaps/encoding.h"
#include "standins/host/src/core/lasting.h"

#include <host/bitmap.h>
#include <host/material.h>
#include <host/viewporttextures.h>
#include <windows/gdi.h>

#include <map>

namespace HostStandin {
namespace {

RGBQUAD* pixelsOf(BITMAPINFO* picture) {
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(picture) + sizeof(BITMAPINFOHEADER));
}

std::map<DWORD_PTR, ViewportTexture>& textures() {
    return lasting<std::map<DWORD_PTR, ViewportTexture>>();
}

class RecordedHandle : public TexHandle {
public:
    explicit RecordedHandle(ViewportTexture texture) { textures().emplace(handle, std::move(texture)); }

    DWORD_PTR GetHandle() override { return handle; }
    void DeleteThis() override { delete this; }

private:
    ~RecordedHandle() override { textures().erase(handle); }

    static inline DWORD_PTR lastHandle = 0;
    const DWORD_PTR handle = ++lastHandle;
};

/// The source pixel that shows at `index` of `count`.
int sourceIndex(const int index, const int count, const int sourceCount, const bool mirrored) {
    double position = (index + 0.5) / count;
    if (mirrored) {
        position = 1. - std::abs(2. * position - 1.);
    }
    return std::min(int(position * sourceCount), sourceCount - 1);
}

} // namespace

const ViewportTexture* findViewportTexture(const DWORD_PTR handle) {
    const auto found = textures().find(handle);
    return found == textures().end() ? nullptr : &found->second;
}

BITMAPINFO* ViewportTextureHelper::BitmapToDIB(Bitmap* bitmap, const int symFlags, int, const int forceWidth,
                                               const int forceHeight) {
    if (!bitmap || !bitmap->Storage()) {
        return nullptr;
    }
    const int width = forceWidth > 0 ? forceWidth : bitmap->Width();
    const int height = forceHeight > 0 ? forceHeight : bitmap->Height();
    auto* picture =
        static_cast<BITMAPINFO*>(::operator new(sizeof(BITMAPINFO) + sizeof(RGBQUAD) * std::size_t(width) * height));
    picture->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};

    const float gamma = displayGamma();
    std::vector<AColor> row(bitmap->Width());
    RGBQUAD* target = pixelsOf(picture);
    for (int y = 0; y < height; ++y) {
        const int fromBottom = sourceIndex(y, height, bitmap->Height(), symFlags & V_MIRROR);
        bitmap->GetLinearPixels(0, bitmap->Height() - 1 - fromBottom, bitmap->Width(), row.data());
        for (int x = 0; x < width; ++x) {
            const AColor color = encoded(row[sourceIndex(x, width, bitmap->Width(), symFlags & U_MIRROR)], gamma);
            *target++ = {quantized<BYTE>(color.b), quantized<BYTE>(color.g), quantized<BYTE>(color.r),
                         quantized<BYTE>(color.a)};
        }
    }
    return picture;
}

TexHandle* ViewportTextureHelper::MakeHandle(BITMAPINFO* picture) {
    ViewportTexture texture;
    if (picture) {
        texture.width = picture->bmiHeader.biWidth;
        texture.height = picture->bmiHeader.biHeight;
        for (int y = texture.height - 1; y >= 0; --y) {
            const RGBQUAD* row = pixelsOf(picture) + std::size_t(y) * texture.width;
            for (const RGBQUAD& pixel : std::span(row, texture.width)) {
                texture.pixels.push_back(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue));
            }
        }
        ::operator delete(picture);
    }
    return new RecordedHandle(std::move(texture));
}

void ViewportTextureHelper::UpdateTextureMapInfo(const TimeValue t, const ISimpleMaterial::MapUsage usage,
                                                 Texmap* map) {
    MapInfo& info = mapInfo.at(usage) = {};
    if (map) {
        Interval valid = FOREVER;
        map->Update(t, valid);
        info.channel = map->GetMapChannel();
        info.tiling = map->GetTextureTiling();
        map->GetUVTransform(info.transform);
    }
}

ISimpleMaterial& ViewportTextureHelper::prepare(Mtl& material, const TimeValue t) {
    using namespace MaxSDK::Graphics;
    if (auto* display = dynamic_cast<ITextureDisplay*>(material.GetInterface(ITEXTURE_DISPLAY_INTERFACE_ID))) {
        display->SetupTextures(t, *this);
    }
    return *static_cast<ISimpleMaterial*>(material.GetProperty(PROPID_SIMPLE_MATERIAL));
}

} // namespace HostStandin
