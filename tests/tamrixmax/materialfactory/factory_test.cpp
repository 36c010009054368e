#include "tamrixmax/parsers/materialfactory/converters.h"
#include "tamrixmax/parsers/materialfactory/strictreaders.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/contract/colortex.h"
#include "tests/tamrixmax/materialfactory/factorytest.h"

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

using Factory = FactoryTest;

class HalfClearRed final : public ForeignTex, public IColorTex {
public:
    using ForeignTex::ForeignTex;
    Rgb getColor() const override { return {1.f, 0.f, 0.f, 0.5f}; }
};

ForeignClass<HalfClearRed> solidClass(u"HalfClearRed", Class_ID(7, 1));
ForeignClass<ForeignMtl> exoticClass(u"Exotic", Class_ID(7, 2));
ForeignClass<ForeignMtl> glowClass(u"Glow", Class_ID(0x39e763da, 0x51ed61a0), {texmapParam(1, u"map").subObject(0)});
ForeignClass<ForeignMtl> percentClass(u"Percent", Class_ID(7, 3),
                                      {floatParam(3, u"value", 0.5f), texmapParam(9, u"map").subObject(11),
                                       boolParam(154, u"mapOn", true), floatParam(204, u"amount", 50.f)});

testing::AssertionResult hasConstant(const ColorOrMap& input, const Rgb& expected) {
    if (input.map || std::abs(input.constant.a - expected.a) > 1e-5f) {
        return testing::AssertionFailure() << "a map, or an alpha of " << input.constant.a;
    }
    return isNear(input.constant, expected, 1e-5f);
}

TEST_F(Factory, ANodeWithoutAMaterialShowsItsWireColourOrTheOverride) {
    ball().SetWireColor(RGB(255, 128, 0));
    state = {.visibleInReflections = false, .visibility = 0.5f};

    const IMaterialSet wire = convertMaterial(nullptr, state, params, &ball());
    const NativeMtlData& data = *wire.material->getData<NativeMtlData>();
    EXPECT_EQ(data.name, u"wire_Ball");
    EXPECT_TRUE(isNear(data.diffuse.constant, Rgb(1.f, 0.50196f, 0.f), 1e-5f));
    EXPECT_EQ(data.opacity.average, 0.5f);
    EXPECT_TRUE(wire.visibleDirectly && !wire.visibleInReflections);

    const IMaterialSet tinted = convertMaterial(nullptr, state, params, &ball(), Rgb(0.f, 0.f, 1.f));
    EXPECT_EQ(tinted.material->getData<NativeMtlData>()->diffuse.constant, Rgb(0.f, 0.f, 1.f));
    EXPECT_TRUE(convertMaterial(nullptr, state, params, nullptr).visibleInReflections);
}

TEST_F(Factory, OnlyASlotWithoutAMaterialIsKeyedByItsNodeAndColour) {
    DisplacementCache cache;
    ball().SetSecondaryVisibility(FALSE);
    const MaterialRequest bare = makeMaterialRequest(&ball(), nullptr, nullptr, Rgb::WHITE, 0, cache);
    EXPECT_EQ(bare.keyObject, &ball());
    EXPECT_EQ(bare.overrideColor, Rgb::WHITE);
    EXPECT_EQ(bare.objState, (ObjState{.visibleInReflections = false, .visibleInRefractions = false}));

    ::Mtl* const material = assign("TamrixMtl()");
    const MaterialRequest dressed = makeMaterialRequest(&ball(), material, material, Rgb::WHITE, 0, cache);
    EXPECT_EQ(dressed.keyObject, material);
    EXPECT_EQ(dressed.overrideColor, MaterialRequest::NO_OVERRIDE_COLOR);
}

TEST_F(Factory, ASolidColourMapIsFoldedIntoTheConstant) {
    solidClass.install();
    Texmap* const red = assign("TamrixMtl texmapDiffuse:(HalfClearRed())")->GetSubTexmap(0);
    constexpr Rgb BLUE(0.f, 0.f, 1.f, 1.f);
    EXPECT_TRUE(hasConstant(createColorOrMap(params, nullptr, red, BLUE), {0.5f, 0.f, 0.5f, 0.75f}));
    EXPECT_TRUE(hasConstant(createColorOrMap(params, nullptr, red, BLUE, MapFlag::OPAQUE), {1.f, 0.f, 0.f, 0.5f}));
    EXPECT_TRUE(hasConstant(createColorOrMap(params, nullptr, red, BLUE, {}, 1.f, 0.5f), {0.25f, 0.f, 0.75f, 0.875f}));

    // A map is in the engine's units, so its colour must not be rescaled as the spinner's value is.
    EXPECT_NEAR(convertToNative("TamrixMtl texmapReflectAnisotropy:(HalfClearRed())").anisotropy.constant.r, 0.5f,
                1e-6f);
}

TEST_F(Factory, AMapThatCannotShowIsLeftOut) {
    EXPECT_TRUE(convertToNative("TamrixMtl texmapDiffuse:(Checker())").diffuse.map);
    for (const std::string setting : {"texmapOnDiffuse:false", "mapamountDiffuse:0", "levelDiffuse:0"}) {
        EXPECT_FALSE(convertToNative("TamrixMtl texmapDiffuse:(Checker()) " + setting).diffuse.map) << setting;
    }
}

TEST_F(Factory, AnUnknownMaterialIsGreyToLightAndMarkedToTheEye) {
    exoticClass.install();
    state.visibleDirectly = false;
    const IMaterialSet set = convert("Exotic name:\"Velvet\"");
    EXPECT_THAT(reports(),
                ElementsAre(isWarning(32, "Material type 'Exotic' is not supported.\nOffending material: Velvet")));
    EXPECT_EQ(set.material->getData<NativeMtlData>()->diffuse.average, 0.5f);
    EXPECT_EQ(set.directMaterial->getData<UnsupportedMtlData>()->message, u"Unsupported mtl: Exotic");
    EXPECT_TRUE(set.visibleDirectly && set.reflectMaterial == set.directMaterial &&
                set.refractMaterial == set.directMaterial);

    params.inMtlEdit = true;
    convert("Exotic name:\"Silk\"");
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Factory, ANestedMultiMaterialIsReportedByItsContainerAlone) {
    const IMaterialSet set = convert("Multimaterial()");
    EXPECT_THAT(set.directMaterial->getData<UnsupportedMtlData>()->message.toStdString(),
                testing::StartsWith("Unsupported MultiMtl nesting: "));
    EXPECT_THAT(reports(), IsEmpty());

    warnNestedMultiMtl(ball().GetMtl(), u"Blend", {params, &ball(), state, {}});
    EXPECT_THAT(reports(), ElementsAre(isWarning(30, "inside 'Blend' material")));
}

TEST_F(Factory, PortalsAndGlowingSurfacesIgnoreTheNodesVisibility) {
    glowClass.install();
    state.visibleToGi = false;

    const IMaterialSet portal = convert("TamrixPortalMtl()");
    EXPECT_TRUE(portal.visibleToGi && portal.material->getData<EnviroPortalMtlData>());

    const IMaterialSet glow = convert("Glow map:(Checker())");
    const NativeMtlData& data = *glow.material->getData<NativeMtlData>();
    EXPECT_TRUE(glow.visibleToGi && data.emission.map && data.selfIlluminationOnly);
}

TEST_F(Factory, TheStandardMaterialsHighlightBecomesAReflection) {
    for (const auto& [percent, glossiness] : {std::pair(0, 0.1625f), {50, 0.3216f}, {100, 0.3785f}}) {
        const NativeMtlData data = convertToNative("Standardmaterial glossiness:" + std::to_string(percent));
        EXPECT_NEAR(data.reflectionGlossiness.average, glossiness, 0.001f);
        EXPECT_TRUE(data.reflection.isBlack());
    }
    const NativeMtlData shiny = convertToNative("Standardmaterial specularLevel:200");
    EXPECT_EQ(shiny.reflection.constant, Rgb::WHITE);
    EXPECT_EQ(shiny.fresnelIor.average, 999.f);
    EXPECT_EQ(shiny.brdfFlags, 24);
}

TEST_F(Factory, TheStandardMaterialKeepsItsMapsOpacityAndGlow) {
    state.visibility = 0.5f;
    const NativeMtlData data = convertToNative("Standardmaterial opacity:50 useSelfIllumColor:true "
                                               "selfIllumColor:(color 255 0 0) bumpMap:(Checker()) "
                                               "diffuseMap:(Checker()) diffuseMapEnable:false");
    EXPECT_EQ(data.opacity.average, 0.25f);
    EXPECT_EQ(data.emission.constant, Rgb(1.f, 0.f, 0.f));
    EXPECT_TRUE(data.selfIlluminationOnly && data.bump && !data.diffuse.map);
    EXPECT_TRUE(convertToNative("Standardmaterial selfIllumAmount:100").emission.isBlack());
}

TEST_F(Factory, AnotherVendorsSlotsAreReadInPerCentAndStrictly) {
    percentClass.install();
    solidClass.install();
    const PercentSlotReader reader(params, nullptr, *assign("Percent map:(HalfClearRed())"));
    constexpr VRayMapSlot SLOT{11, 104};
    EXPECT_TRUE(hasConstant(reader.readPercentMonoSlot(SLOT, VRayBlock::BASIC, 3, 2.f, MapFlag::OPAQUE),
                            {1.5f, 0.5f, 0.5f, 1.f}));

    EXPECT_THROW(reader.readPercentMonoSlot(SLOT, VRayBlock::BASIC, 4), Utils::InvalidParam);
    EXPECT_THROW(reader.readPercentColorSlot(SLOT, VRayBlock::BASIC, 3), Utils::InvalidParam);
    EXPECT_THROW(reader.readPercentMonoSlot({11, 105}, VRayBlock::BASIC, 3), Utils::InvalidParam);
    EXPECT_THROW(reader.readPercentMonoSlot({99, 104}, VRayBlock::BASIC, 3), Utils::InvalidParam);
}

} // namespace
} // namespace Testing
