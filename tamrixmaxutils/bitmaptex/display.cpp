// The bitmap map in the viewports: as a texture for the classic ones, and as the host's own shader for the realistic.

#include "tamrixlib/thread/parallelfor.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/bitmaptex/bitmaptex.h"

#include <variant>

namespace Tamrix {

namespace {

using Param = BitmapTexParam;
using namespace MaxSDK::Graphics;

constexpr int MIN_TEXTURE_WIDTH = 1024;
/// A crop that is one texel wide would otherwise ask for gigabytes.
constexpr float MAX_PREVIEW_ASPECT = 16.f;
constexpr int ROWS_PER_TASK = 10;

Pixel getPreviewSize(const TextureShader::Config& config, const int width) {
    Pixel shown = config.image->getResolution();
    if (config.crop) {
        const Vector2 part = config.crop->size();
        shown = max(Pixel::ONE, Pixel(int(part.x * float(shown.x)), int(part.y * float(shown.y))));
    }
    if (width <= 0) {
        return shown;
    }
    const float height = float(width) * float(shown.y) / float(shown.x);
    return {width, int(clamp(height, 1.f, float(width) * MAX_PREVIEW_ASPECT))};
}

/// `y` counts from the bottom, as the shader's V does.
void fillPreviewRow(const TextureShader& shader, const int y, PerThreadRowBuffers::Row& row, Bitmap& bitmap) {
    const auto toWord = [](const float value) { return WORD(value > 0.f ? std::min(value, 1.f) * UINT16_MAX : 0.f); };
    const float v = (float(y) + 0.5f) / float(bitmap.Height());
    for (int x = 0; x < row.size(); ++x) {
        // Where there is no image the preview is black and clear.
        const Rgb color = shader.eval({(float(x) + 0.5f) / float(row.size()), v, 0.f}, Dir::ZERO).valueOr(Rgb());
        row[x] = {toWord(color.r), toWord(color.g), toWord(color.b), toWord(color.a)};
    }
    bitmap.PutPixels(0, bitmap.Height() - 1 - y, row.size(), row.data());
}

/// The host's shader knows only these two of our projections.
int getEnvType(const IParamBlock2& block, const TimeValue t) {
    const auto mode = static_cast<EnviroMapping>(block.GetInt(Param::ENVIRO_MAPPING, t));
    return mode == EnviroMapping::SCREEN ? UVMAP_SCREEN_ENV : UVMAP_SPHERE_ENV;
}

} // namespace

BitmapPtr BitmapTex::renderPreview(const TimeValue t, Interval& valid, const int width, const bool cropPlaceView) {
    Update(t, valid);
    if (!loaded) {
        return {};
    }
    TextureShader::Config config = shader.getConfig();
    config.mapping.transform = AFFINETM_IDENTITY;
    if (cropPlaceView) {
        config.crop = config.place = std::nullopt;
    }
    const Pixel size = getPreviewSize(config, width);

    BitmapInfo info(u"TamrixBitmapTemp");
    info.SetWidth(size.x);
    info.SetHeight(size.y);
    info.SetType(BMM_TRUE_32);
    info.SetFlags(MAP_HAS_ALPHA);
    BitmapPtr bitmap(TheManager->Create(&info));
    if (!bitmap) {
        return {};
    }

    // A shader of its own, because a render may be reading the map's.
    TextureShader oneTile;
    oneTile.configure(std::move(config));
    PerThreadRowBuffers rows(Scheduler::highPriorityInstance(), size.x);
    const auto fillRow = [&](const int y) {
        rows.withRow([&](PerThreadRowBuffers::Row& row) { fillPreviewRow(oneTile, y, row, *bitmap); });
    };
    parallelFor(0, size.y, ROWS_PER_TASK, fillRow, TaskPriority::HIGH);
    return bitmap;
}

BITMAPINFO* BitmapTex::GetVPDisplayDIB(const TimeValue t, TexHandleMaker& maker, Interval& valid, BOOL /*mono*/,
                                       const int forceWidth, const int forceHeight) {
    valid = FOREVER;
    const BitmapPtr bitmap = renderPreview(t, valid, std::max(maker.Size(), MIN_TEXTURE_WIDTH), false);
    return bitmap ? maker.BitmapToDIB(bitmap.get(), uvGen->SymFlags(), 0, forceWidth, forceHeight) : nullptr;
}

BaseInterface* BitmapTex::GetInterface(const Interface_ID id) {
    if (id == ISHADER_MANAGER_INTERFACE_ID) {
        return shaderManager.getManager(*this);
    }
    if (id == IPARAMETER_TRANSLATOR_INTERFACE_ID) {
        return static_cast<IParameterTranslator*>(this);
    }
    return TexmapTemplate::GetInterface(id);
}

bool BitmapTex::GetParameterValue(const TimeValue t, const MCHAR* const name, void* const value,
                                  const ShaderParameterType type) {
    if (!uvGen) {
        return false;
    }
    const String wanted = name;
    if (wanted.equalsIgnoringCase(u"Bitmap")) {
        if (type == TypeTexture) {
            *static_cast<MSTR*>(value) = toMstr(getFilePath(t));
        }
        return type == TypeTexture;
    }

    const auto tiles = [this](const int flag) { return int((uvGen->GetTextureTiling() & flag) != 0); };
    const std::pair<const char16_t*, std::variant<int, float, Point3>> answers[] = {
        {u"Blur", uvGen->GetBlur(t)},
        {u"BlurOffset", uvGen->GetBlurOffs(t)},
        {u"Clip", 0},
        {u"EnvType", getEnvType(*pblock, t)},
        {u"LookupDirection", Point3()},
        {u"AlphaSource", 0},
        {u"MonoOutput", 0},
        {u"PreMultAlpha", 1},
        {u"RGBOutput", 0},
        {u"MapChannel", pblock->GetInt(Param::UVW_CHANNEL, t)},
        {u"MapSlotType", 1},
        {u"ShowMapOnBack", 1},
        {u"UAngle", uvGen->GetUAng(t)},
        {u"VAngle", uvGen->GetVAng(t)},
        {u"WAngle", uvGen->GetWAng(t)},
        {u"UOffset", uvGen->GetUOffs(t)},
        {u"VOffset", uvGen->GetVOffs(t)},
        {u"UScale", uvGen->GetUScl(t)},
        {u"VScale", uvGen->GetVScl(t)},
        {u"RealWorldMapSize", int(uvGen->GetUseRealWorldScale() != 0)},
        {u"UVWSource", uvGen->GetUVWSource()},
        {u"UVAxis", uvGen->GetAxis()},
        {u"UWrap", tiles(U_WRAP)},
        {u"VWrap", tiles(V_WRAP)},
        {u"UMirror", tiles(U_MIRROR)},
        {u"VMirror", tiles(V_MIRROR)},
        {u"Apply", pblock->GetInt(Param::CLIPPING_ON, t)},
        {u"CropPlace", int(pblock->GetInt(Param::CLIPPING_MODE, t) == BitmapClippingMode::PLACE)},
        {u"ClipU", pblock->GetFloat(Param::CLIPPING_U, t)},
        {u"ClipV", pblock->GetFloat(Param::CLIPPING_V, t)},
        {u"ClipW", pblock->GetFloat(Param::CLIPPING_WIDTH, t)},
        {u"ClipH", pblock->GetFloat(Param::CLIPPING_HEIGHT, t)},
    };
    for (const auto& [known, answer] : answers) {
        if (wanted.equalsIgnoringCase(known)) {
            std::visit([value]<typename T>(const T& held) { *static_cast<T*>(value) = held; }, answer);
            return true;
        }
    }
    return false;
}

} // namespace Tamrix
