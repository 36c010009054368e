#include "standins/host/src/shading/mapparts.h"
#include "standins/host/src/shading/planarmap.h"
#include "standins/host/src/shading/sharedimage.h"

#include <host/stdmaterials.h>
#include <host/subsystem.h>
#include <host/textureoutput.h>

#include <mutex>

namespace HostStandin {
namespace {

using namespace MaxSDK::AssetManagement;

enum Filtering { FILTER_PYRAMIDAL, FILTER_SUMMED_AREA, FILTER_NONE };

/// By the row of BMTEX_ALPHA_SOURCE.
constexpr int ALPHA_SOURCES[] = {ALPHA_FILE, ALPHA_RGB, ALPHA_NONE};

class MapFile : public IAssetAccessor {
public:
    explicit MapFile(BitmapTex& map) : map(map) {}

    AssetUser GetAsset() const override { return map.GetMap(); }
    bool SetAsset(const AssetUser& asset) override {
        map.SetMap(asset);
        return true;
    }
    AssetType GetAssetType() const override { return kBitmapAsset; }

private:
    BitmapTex& map;
};

class BitmapMap : public WithOutput<PlanarMap<BitmapTex, BMTEX_COORDS>, BMTEX_OUTPUT> {
public:
    BitmapMap();

    AColor EvalColor(ShadeContext& context) override { return filtered(PlanarMap::EvalColor(context)); }
    float EvalMono(ShadeContext& context) override { return filtered(PlanarMap::EvalMono(context)); }
    Point3 EvalNormalPerturb(ShadeContext& context) override { return filtered(PlanarMap::EvalNormalPerturb(context)); }

    int LoadMapFiles(const TimeValue t) override {
        GetBitmap(t);
        return 1;
    }

    Bitmap* GetBitmap(TimeValue) override {
        const std::lock_guard lock(loading);
        if (MSTR path; !image && GetMap().GetFullFilePath(path)) {
            image = SharedImage::open(path);
            block->GetPB2Value(BMTEX_BITMAP).bm = image->asParameter();
        }
        return image ? image->bitmap() : nullptr;
    }

    void ReloadBitmapAndUpdate() override {
        if (image) {
            image->reload();
        }
        NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }

    void releaseImage() {
        if (image.use_count() == 1 && image->bitmap()) {
            image->bitmap()->DeleteOutputs();
        }
        image.reset();
        block->GetPB2Value(BMTEX_BITMAP).bm.reset();
    }

    void SetMap(const AssetUser& asset) override { block->SetValue(BMTEX_FILENAME, 0, asset); }
    void SetMapName(const MCHAR* fileName) override { block->SetValue(BMTEX_FILENAME, 0, fileName); }
    AssetUser GetMap() override { return block->GetAssetUser(BMTEX_FILENAME); }
    const MCHAR* GetMapName() override { return block->GetStr(BMTEX_FILENAME); }

    int GetAlphaSource() override { return ALPHA_SOURCES[std::clamp(block->GetInt(BMTEX_ALPHA_SOURCE), 0, 2)]; }
    void SetAlphaSource(const int source) override {
        block->SetValue(BMTEX_ALPHA_SOURCE, 0, int(std::ranges::find(ALPHA_SOURCES, source) - ALPHA_SOURCES));
    }
    BOOL GetAlphaAsMono() override { return block->GetInt(BMTEX_MONO_OUTPUT); }
    void SetAlphaAsMono(const BOOL on) override { block->SetValue(BMTEX_MONO_OUTPUT, 0, on); }
    BOOL GetAlphaAsRGB() override { return block->GetInt(BMTEX_RGB_OUTPUT); }
    void SetAlphaAsRGB(const BOOL on) override { block->SetValue(BMTEX_RGB_OUTPUT, 0, on); }

    StdUVGen* GetUVGen() override { return GetTheUVGen(); }
    TextureOutput* GetTexout() override { return findOutput(); }

    using PlanarMap::GetInterface;
    BaseInterface* GetInterface(const Interface_ID id) override {
        return id == BITMAPTEX_INTERFACE ? &marker : PlanarMap::GetInterface(id);
    }

    void EnumAuxFiles(AssetEnumCallback& callback, const DWORD flags) override {
        if ((flags & FILE_ENUM_CHECK_AWORK1) && TestAFlag(A_WORK1)) {
            return;
        }
        const AssetUser asset = GetMap();
        if (asset.GetId() != kInvalidId && (!(flags & FILE_ENUM_MISSING_ONLY) || asset.GetFullFilePath().isNull())) {
            if (flags & FILE_ENUM_ACCESSOR_INTERFACE) {
                MapFile accessor(*this);
                static_cast<IEnumAuxAssetsCallback&>(callback).DeclareAsset(accessor);
            } else {
                callback.RecordAsset(asset);
            }
        }
        PlanarMap::EnumAuxFiles(callback, flags);
    }

private:
    struct Marker : BaseInterface {
        Interface_ID GetID() override { return BITMAPTEX_INTERFACE; }
    };

    void readParameters(const TimeValue t) override {
        WithOutput::readParameters(t);
        alphaSource = GetAlphaSource();
        alphaAsMono = GetAlphaAsMono();
        alphaAsRgb = GetAlphaAsRGB();
        interpolates = block->GetInt(BMTEX_FILTERING) != FILTER_NONE;
        tiling = GetUVGen() ? GetUVGen()->GetTextureTiling() : 0;
    }

    static int inside(const int index, const int count, const bool wraps) {
        return wraps ? (index + count) % count : std::clamp(index, 0, count - 1);
    }

    AColor texel(const Bitmap& bitmap, const int x, const int y) const {
        AColor color;
        bitmap.GetLinearPixels(inside(x, bitmap.Width(), (tiling & (U_WRAP | U_MIRROR)) == U_WRAP),
                               inside(y, bitmap.Height(), (tiling & (V_WRAP | V_MIRROR)) == V_WRAP), 1, &color);
        return color;
    }

    AColor interpolated(const Bitmap& bitmap, const float x, const float y) const {
        const int left = int(std::floor(x - 0.5f));
        const int top = int(std::floor(y - 0.5f));
        const float across = x - 0.5f - float(left);
        const float down = y - 0.5f - float(top);
        const auto row = [&](const int at) {
            return texel(bitmap, left, at) * (1.f - across) + texel(bitmap, left + 1, at) * across;
        };
        return row(top) * (1.f - down) + row(top + 1) * down;
    }

    AColor lookUp(const float u, const float v) const {
        const Bitmap* bitmap = image ? image->bitmap() : nullptr;
        if (!bitmap) {
            return {};
        }
        const float x = u * float(bitmap->Width());
        const float y = (1.f - v) * float(bitmap->Height());
        AColor color =
            interpolates ? interpolated(*bitmap, x, y) : texel(*bitmap, int(x), std::min(int(y), bitmap->Height() - 1));
        color.a = alphaSource == ALPHA_FILE ? color.a : alphaSource == ALPHA_RGB ? Intens(color) : 1.f;
        return color;
    }

    AColor Sample(ShadeContext&, const float u, const float v) override {
        const AColor color = lookUp(u, v);
        return alphaAsRgb ? AColor(color.a, color.a, color.a, color.a) : color;
    }

    float SampleMono(ShadeContext&, const float u, const float v) override {
        const AColor color = lookUp(u, v);
        return alphaAsMono ? color.a : Intens(color);
    }

    // There are no reduced copies of the image: the many samples of a pixel do the averaging.
    AColor SampleFilter(ShadeContext& context, const float u, const float v, float, float) override {
        return Sample(context, u, v);
    }
    float SampleMonoFilter(ShadeContext& context, const float u, const float v, float, float) override {
        return SampleMono(context, u, v);
    }

    Marker marker;
    std::mutex loading;
    std::shared_ptr<SharedImage> image;
    int alphaSource = ALPHA_FILE;
    int tiling = 0;
    bool alphaAsMono = false;
    bool alphaAsRgb = false;
    bool interpolates = true;
};

class FileAccessor : public PBAccessor {
    void Set(PB2Value&, ReferenceMaker* owner, ParamID, int, TimeValue) override {
        static_cast<BitmapMap*>(owner)->releaseImage();
    }
} fileAccessor;

const ParamRow PARAMS[] = {
    intParam(BMTEX_FILTERING, u"filtering", FILTER_PYRAMIDAL).range(FILTER_PYRAMIDAL, FILTER_NONE),
    intParam(BMTEX_MONO_OUTPUT, u"monoOutput").range(0, 1),
    intParam(BMTEX_RGB_OUTPUT, u"rgbOutput").range(0, 1),
    intParam(BMTEX_ALPHA_SOURCE, u"alphaSource").range(0, 2),
    bitmapParam(BMTEX_BITMAP, u"bitmap").transient().readOnly(),
    referenceParam(BMTEX_COORDS, u"coords").readOnly().subAnim(),
    referenceParam(BMTEX_OUTPUT, u"output").readOnly().subAnim(),
    fileParam(BMTEX_FILENAME, u"filename", kBitmapAsset).accessor(&fileAccessor),
};

BuiltInClass<BitmapMap> bitmapClass(TEXMAP_CLASS_ID, {BMTEX_CLASS_ID, 0}, u"Bitmaptexture", true, TEXMAP_CAT_2D);
ParamBlockDesc2 blockDesc({.name = u"bitmap", .classDesc = &bitmapClass}, PARAMS);

BitmapMap::BitmapMap() : WithOutput(bitmapClass) {}

} // namespace
} // namespace HostStandin

BitmapTex* GetIBitmapTextInterface(Animatable* object) {
    return object && object->GetInterface(BITMAPTEX_INTERFACE) ? dynamic_cast<BitmapTex*>(object) : nullptr;
}

BitmapTex* NewDefaultBitmapTex() {
    return new HostStandin::BitmapMap;
}
