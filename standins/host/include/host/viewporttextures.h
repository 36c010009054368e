#pragma once

// The viewports' side of texture display. No graphics card is involved: the pictures are kept to be read back.

#include <host/color.h>
#include <host/texturedisplay.h>

#include <array>
#include <vector>

class Mtl;

namespace HostStandin {

/// What a texture handle stands for.
struct ViewportTexture {
    int width = 0;
    int height = 0;
    /// As they are displayed, top row first.
    std::vector<COLORREF> pixels;
};

/// The texture behind a TexHandle::GetHandle; null once the handle has been released.
HOST_API const ViewportTexture* findViewportTexture(DWORD_PTR handle);

class HOST_API ViewportTextureHelper : public DisplayTextureHelper {
public:
    struct MapInfo {
        int channel = 0;
        int tiling = 0;
        Matrix3 transform;
    };

    /// By ISimpleMaterial::MapUsage.
    std::array<MapInfo, ISimpleMaterial::UsageCount> mapInfo;

    explicit ViewportTextureHelper(const int size = 256) : size(size) {}

    int Size() override { return size; }
    BITMAPINFO* BitmapToDIB(Bitmap* bitmap, int symFlags, int extraFlags, int forceWidth = 0,
                            int forceHeight = 0) override;
    TexHandle* MakeHandle(BITMAPINFO* picture) override;
    void UpdateTextureMapInfo(TimeValue t, ISimpleMaterial::MapUsage usage, Texmap* map) override;

    /// Has a material with an ITextureDisplay set its textures up, as a viewport does before it draws with it.
    ISimpleMaterial& prepare(Mtl& material, TimeValue t);

private:
    const int size;
};

} // namespace HostStandin
