#include "tests/host/shading/pictures.h"
#include "tests/support/host/hosttest.h"

#include <host/animation.h>
#include <host/bitmapfiles.h>
#include <host/bitmapio.h>
#include <host/classdesc.h>
#include <host/materiallibrary.h>
#include <host/paramblock.h>
#include <host/stdmaterials.h>
#include <host/textureoutput.h>
#include <host/uvgen.h>
#include <host/viewporttextures.h>

#include <thread>

namespace Testing {
namespace {

using namespace HostStandin;

constexpr AColor RED(1.f, 0.f, 0.f);
constexpr AColor BLUE(0.f, 0.f, 1.f);

class Maps : public HostTest {
protected:
    /// Deleted at the end of the test.
    template <class T>
    T& keep(T* object) {
        kept.emplace_back(object);
        return *object;
    }

    Texmap& newChecker() { return keep(static_cast<Texmap*>(CreateInstance(TEXMAP_CLASS_ID, {CHECKER_CLASS_ID, 0}))); }

    BitmapTex& newBitmapMap(const std::vector<AColor>& row) {
        const MSTR path = scratchPath(u"map.exr");
        EXPECT_TRUE(saveImage(*newBitmap(row), pictureFile(path)));
        BitmapTex& map = keep(NewDefaultBitmapTex());
        map.SetMapName(path);
        return map;
    }

    static OwnedBitmap swatch(Texmap& map, const int width, const int height = 1, const TimeValue t = 0) {
        OwnedBitmap bitmap = newBitmap(width, height);
        map.RenderBitmap(t, bitmap.get());
        return bitmap;
    }

    /// Rows from the top: # is white, . is black and a blank is transparent.
    static std::string sketch(Texmap& map, const TimeValue t = 0) {
        const OwnedBitmap bitmap = swatch(map, 8, 2, t);
        std::string text;
        for (int i = 0; i < 16; ++i) {
            const AColor color = pixelOf(*bitmap, i % 8, i / 8);
            text += i == 8 ? "|" : "";
            text += color.a == 0.f ? ' ' : color.r > 0.5f ? '#' : '.';
        }
        return text;
    }

private:
    std::vector<TargetLock> kept;
};

/// Says when the bitmap lets go of it.
class Watch : public BitmapIO {
public:
    explicit Watch(int& releases) : releases(releases) {}
    ~Watch() override { ++releases; }

    MOCK_METHOD(int, ExtCount, (), (override));
    MOCK_METHOD(const MCHAR*, Ext, (int), (override));
    MOCK_METHOD(const MCHAR*, LongDesc, (), (override));
    MOCK_METHOD(const MCHAR*, ShortDesc, (), (override));
    MOCK_METHOD(const MCHAR*, AuthorName, (), (override));
    MOCK_METHOD(const MCHAR*, CopyrightMessage, (), (override));
    MOCK_METHOD(unsigned, Version, (), (override));
    MOCK_METHOD(int, Capability, (), (override));
    MOCK_METHOD(void, ShowAbout, (HWND), (override));
    MOCK_METHOD(DWORD, EvaluateConfigure, (), (override));
    MOCK_METHOD(BOOL, LoadConfigure, (void*, DWORD), (override));
    MOCK_METHOD(BOOL, SaveConfigure, (void*), (override));
    MOCK_METHOD(BMMRES, GetImageInfo, (BitmapInfo*), (override));
    MOCK_METHOD(BitmapStorage*, Load, (BitmapInfo*, Bitmap*, BMMRES*), (override));

private:
    int& releases;
};

TEST_F(Maps, CoordinatesPlaceTheChecker) {
    const std::pair<std::function<void(StdUVGen&)>, const char*> cases[] = {
        {[](StdUVGen&) {}, "####....|....####"},
        {[](StdUVGen& g) { g.SetUOffs(0.125f, 0); }, ".####...|#....###"},
        {[](StdUVGen& g) { g.SetUScl(2.f, 0); }, "..##..##|##..##.."},
        {[](StdUVGen& g) { g.SetWAng(DegToRad(90.f), 0); }, "....####|####...."},
        {[](StdUVGen& g) { g.SetTextureTiling(U_MIRROR | V_WRAP); }, "##....##|..####.."},
        {[](StdUVGen& g) {
             g.SetUScl(2.f, 0);
             g.SetTextureTiling(V_WRAP);
         },
         "  ##..  |  ..##  "},
        {[](StdUVGen& g) {
             g.SetUScl(2.f, 0);
             g.SetUseRealWorldScale(TRUE);
         },
         "##..##..|..##..##"},
    };
    for (const auto& [change, expected] : cases) {
        Texmap& checker = newChecker();
        sketch(checker);
        change(static_cast<StdUVGen&>(*checker.GetTheUVGen()));
        EXPECT_EQ(sketch(checker), expected);
    }
}

TEST_F(Maps, FilteredCheckerAveragesItsSquares) {
    const OwnedBitmap bitmap = newBitmap(1, 1);
    newChecker().RenderBitmap(0, bitmap.get(), 1.f, TRUE);
    EXPECT_NEAR(pixelOf(*bitmap, 0, 0).r, 0.5f, 1e-5f);
}

TEST_F(Maps, KeysBelowAMapNarrowItsValidity) {
    Texmap& checker = newChecker();
    EXPECT_EQ(checker.Validity(0), FOREVER);
    {
        const AnimateSuspend restore;
        AnimateOn();
        static_cast<StdUVGen*>(checker.GetTheUVGen())->SetUOffs(0.5f, 100);
    }
    EXPECT_EQ(checker.Validity(50), Interval(50, 50));
    EXPECT_EQ(sketch(checker, 0), "####....|....####");
    EXPECT_EQ(sketch(checker, 100), "....####|####....");
}

TEST_F(Maps, OutputAppliesItsStepsInOrder) {
    StdTexoutGen& output = keep(GetNewDefaultTextureOutput());
    EXPECT_EQ(output.Filter(0.3f), 0.3f);
    const Point2 curve[] = {{0.f, 0.f}, {0.5f, 0.25f}, {1.f, 1.f}};
    output.SetColorMap(curve);
    output.SetFlag(TEXOUT_COLOR_MAP, TRUE);
    output.SetRGBAmt(2.f, 0);
    output.SetRGBOff(0.5f, 0);
    output.SetOutAmt(0.5f, 0);
    output.SetInvert(TRUE);
    EXPECT_FLOAT_EQ(output.Filter(0.25f), 1.f - (0.125f * 2.f + 0.5f) * 0.5f);
    EXPECT_FLOAT_EQ(output.Filter(1.f), -0.25f);
    output.SetClamp(TRUE);
    EXPECT_EQ(output.Filter(1.f), 0.f);
}

TEST_F(Maps, BitmapMapShowsItsFileThroughItsChannels) {
    BitmapTex& map = newBitmapMap({RED, {0.f, 0.f, 0.6f, 0.5f}});
    EXPECT_EQ(GetIBitmapTextInterface(&map), &map);
    EXPECT_THAT(pixelOf(*swatch(map, 2), 0, 0), IsColor(RED, 1e-6f));
    EXPECT_THAT(pixelOf(*swatch(map, 1), 0, 0), IsColor(AColor(0.5f, 0.f, 0.3f, 0.75f), 1e-6f));
    EXPECT_TRUE(map.GetParamBlock(0)->GetBitmap(BMTEX_BITMAP)->bi.Flags() & MAP_HAS_ALPHA);

    for (const auto& [source, alpha] : {std::pair(ALPHA_FILE, 0.5f), {ALPHA_RGB, 0.2f}, {ALPHA_NONE, 1.f}}) {
        map.SetAlphaSource(source);
        EXPECT_EQ(map.GetAlphaSource(), source);
        EXPECT_FLOAT_EQ(pixelOf(*swatch(map, 2), 1, 0).a, alpha);
    }
    map.GetTexout()->SetInvert(TRUE);
    EXPECT_THAT(pixelOf(*swatch(map, 2), 0, 0), IsColor(AColor(0.f, 1.f, 1.f), 1e-6f));
}

TEST_F(Maps, ClonesMadeOnWorkersShareTheImageButNothingElse) {
    BitmapTex& map = newBitmapMap({RED, BLUE});
    map.SetName(u"Flag");
    std::vector<BitmapTex*> clones(4);
    {
        std::vector<std::jthread> workers;
        for (BitmapTex*& clone : clones) {
            workers.emplace_back([&] {
                clone = static_cast<BitmapTex*>(CloneRefHierarchy(&map));
                clone->LoadMapFiles(0);
            });
        }
    }
    map.GetUVGen()->SetUOffs(0.5f, 0);
    for (BitmapTex* clone : clones) {
        EXPECT_EQ(keep(clone).GetName(), u"Flag");
        EXPECT_EQ(clone->GetBitmap(0), map.GetBitmap(0));
        EXPECT_EQ(clone->GetReference(1), clone->GetTexout());
        EXPECT_THAT(pixelOf(*swatch(*clone, 2), 0, 0), IsColor(RED, 1e-6f));
    }
}

TEST_F(Maps, ReloadingOrDroppingTheFileReleasesTheBitmapsOutputs) {
    BitmapTex& map = newBitmapMap({RED});
    int releases = 0;
    map.GetBitmap(0)->AddOutput(new testing::StrictMock<Watch>(releases));
    ASSERT_TRUE(saveImage(*newBitmap({BLUE}), pictureFile(map.GetMapName())));
    map.ReloadBitmapAndUpdate();
    EXPECT_EQ(releases, 1);
    EXPECT_THAT(pixelOf(*swatch(map, 1), 0, 0), IsColor(BLUE, 1e-6f));

    map.GetBitmap(0)->AddOutput(new testing::StrictMock<Watch>(releases));
    map.SetMap({});
    EXPECT_EQ(releases, 2);
    EXPECT_FALSE(map.GetBitmap(0));
    EXPECT_THAT(pixelOf(*swatch(map, 1), 0, 0), IsColor(AColor(), 0.f));
}

TEST_F(Maps, MaterialReportsTheMissingFilesBelowIt) {
    struct Names : AssetEnumCallback {
        std::vector<MSTR> names;

        void RecordAsset(const MaxSDK::AssetManagement::AssetUser& asset) override {
            names.push_back(asset.GetFileName());
        }
    } missing;

    StdMat2& material = keep(NewDefaultStdMat());
    BitmapTex* lost = NewDefaultBitmapTex();
    lost->SetMapName(u"C:\\lost.png");
    material.SetSubTexmap(ID_DI, &newBitmapMap({RED}));
    material.SetSubTexmap(ID_BU, lost);
    material.EnumAuxFiles(missing, FILE_ENUM_RENDER | FILE_ENUM_MISSING_ONLY);
    EXPECT_EQ(missing.names, std::vector<MSTR>{u"C:\\lost.png"});
}

TEST_F(Maps, LibraryKeepsMaterialsWithTheirMaps) {
    const MSTR path = scratchPath(u"library.mat");
    {
        MultiMtl* multi = NewDefaultMultiMtl();
        multi->SetName(u"Both");
        multi->SetNumSubMtls(2);
        multi->SetSubMtl(1, NewDefaultStdMat());
        multi->GetSubMtl(1)->SetDiffuse({1.f, 0.f, 0.f}, 0);
        multi->GetSubMtl(1)->SetSubTexmap(ID_OP, &newBitmapMap({BLUE}));
        MtlBaseLib library;
        library.Add(multi);
        ASSERT_TRUE(ip->SaveMaterialLib(path, &library));
    }
    MtlBaseLib library;
    EXPECT_FALSE(ip->LoadMaterialLib(path + u"x", &library));
    ASSERT_TRUE(ip->LoadMaterialLib(path, &library));
    ASSERT_EQ(library.FindMtlByName(u"Both"), 0);
    auto& multi = dynamic_cast<Mtl&>(*library[0]);
    EXPECT_EQ(multi.GetDiffuse(3), Color(1.f, 0.f, 0.f));
    EXPECT_TRUE(multi.Requirements(0) & MTLREQ_TRANSP);
    EXPECT_THAT(pixelOf(*swatch(*multi.GetSubMtl(1)->GetSubTexmap(ID_OP), 1), 0, 0), IsColor(BLUE, 1e-6f));
}

TEST_F(Maps, ViewportTextureIsUprightAndLastsAsLongAsItsHandle) {
    ViewportTextureHelper helper(2);
    Texmap& checker = newChecker();
    FindParamByName(checker, u"color1").block->SetValue(1, 0, Color(0.5f, 0.f, 0.f));
    Interval valid;
    TexHandle* handle = helper.MakeHandle(checker.GetVPDisplayDIB(0, helper, valid));
    const DWORD_PTR id = handle->GetHandle();

    const COLORREF white = RGB(255, 255, 255);
    EXPECT_THAT(findViewportTexture(id)->pixels, testing::ElementsAre(white, RGB(186, 0, 0), RGB(186, 0, 0), white));
    EXPECT_EQ(valid, FOREVER);
    handle->DeleteThis();
    EXPECT_FALSE(findViewportTexture(id));
}

} // namespace
} // namespace Testing
