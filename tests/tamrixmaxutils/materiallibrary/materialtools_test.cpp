#include "tamrixmaxshared/contract/bitmaptex.h"
#include "tamrixmaxshared/contract/wiretex.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/materiallibrary/materialtools.h"
#include "tamrixmaxutils/scene/materialtree.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/units.h>

using namespace Tamrix;

namespace Testing {
namespace {

using MaterialLibrary::uniqueName;

TEST(LibraryMaterialName, DropsTrailingDigitsOnlyWhenTheNameIsTaken) {
    const std::vector<String> names = {u"Brick 01", u"Brick 02", u"Wood", u"Wood0", u"Tile 7", u"Tile "};
    const struct {
        const char16_t* name;
        const char16_t* expected;
    } cases[] = {
        {u"Brick 01", u"Brick "},   // the bare base keeps its space
        {u"Brick 03", u"Brick 03"}, // not in use: the digits stay
        {u"Wood", u"Wood1"},        // base and base + "0" are taken
        {u"Tile 7", u"Tile 0"},     {u"Glass", u"Glass"}, {u"", u""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(uniqueName(each.name, names), String(each.expected)) << String(each.name).toStdString();
    }
    EXPECT_EQ(uniqueName(u"42", {u"42", u""}), String(u"0"));
}

class LibraryMaterial : public RenderTest {
protected:
    ::Mtl& make(const std::string& expression) {
        script("libraryMaterial = " + expression);
        return *node(u"Keeper").GetMtl();
    }
    LibraryMaterial() { script("keeper = Sphere name:\"Keeper\""); }
};

TEST_F(LibraryMaterial, TakesANameThatNoSceneMaterialOrSubMaterialHas) {
    script("Sphere material:(TamrixMtl name:\"Brick 01\"); "
           "walls = Box material:(Multimaterial numsubs:2 name:\"Walls\"); walls.material[1] = Standardmaterial "
           "name:\"Brick \"");
    ::Mtl& material = make("keeper.material = TamrixMtl name:\"Brick 01\"");
    script("keeper.material = undefined");
    MaterialLibrary::makeUniqueMaterialName(&material);
    EXPECT_EQ(fromMstr(material.GetName()), String(u"Brick 0"));
}

TEST_F(LibraryMaterial, MillimetreLengthsBecomeSceneUnits) {
    ::Mtl& material = make("keeper.material = TamrixMtl texmapDiffuse:(TamrixWire edgeWidthWorld:20) "
                           "texmapReflect:(TamrixBitmap realWorldScale:on uvwScale:[10,20,30]) "
                           "texmapRefract:(TamrixBitmap realWorldScale:off uvwScale:[10,20,30])");
    auto lengths = [&] {
        std::vector<float> found;
        Utils::forEachMtlBase(&material, [&](Texmap* map) {
            IParamBlock2* const block = map->GetParamBlock(0);
            if (map->ClassID() == BITMAP_TEX_CLASS_ID) {
                found.push_back(block->GetPoint3(BitmapTexParam::UVW_SCALE).y);
            } else {
                found.push_back(block->GetFloat(WireTexParam::EDGE_WIDTH_WORLD));
            }
            return true;
        });
        return found;
    };
    const std::vector<float> before = lengths();
    ASSERT_EQ(before, (std::vector<float>{20.f, 20.f, 20.f}));

    SetMasterUnitInfo(UNITS_MILLIMETERS, 1.f);
    MaterialLibrary::rescaleToSceneUnits(&material);
    EXPECT_EQ(lengths(), before);

    SetMasterUnitInfo(UNITS_CENTIMETERS, 1.f);
    MaterialLibrary::rescaleToSceneUnits(&material);
    EXPECT_EQ(lengths(), (std::vector<float>{2.f, 2.f, 20.f}));
}

TEST_F(LibraryMaterial, IsKnownByTheLibraryIdOfItsFirstBlock) {
    ::Mtl& material = make("keeper.material = TamrixMtl()");
    IParamBlock2* const block = material.GetParamBlock(0);
    EXPECT_EQ(MaterialLibrary::getMaterialLibraryId(&material), String());
    EXPECT_TRUE(MaterialLibrary::hasMaterialLibraryId(&material, u""));
    block->SetValue(Utils::getParamIdByName(block, u"materialLibraryId"), 0, u"lib-17");
    EXPECT_EQ(MaterialLibrary::getMaterialLibraryId(&material), String(u"lib-17"));
    EXPECT_TRUE(MaterialLibrary::hasMaterialLibraryId(&material, u"lib-17"));
    EXPECT_FALSE(MaterialLibrary::hasMaterialLibraryId(&material, u"lib-1"));
    EXPECT_FALSE(MaterialLibrary::hasMaterialLibraryId(nullptr, u""));
    EXPECT_FALSE(MaterialLibrary::hasMaterialLibraryId(&make("keeper.material = Standardmaterial()"), u""));
    EXPECT_EQ(MaterialLibrary::getHairMaterial(&node(u"Keeper")), nullptr);
}

} // namespace
} // namespace Testing
