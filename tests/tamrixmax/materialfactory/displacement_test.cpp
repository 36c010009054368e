#include "tests/tamrixmax/materialfactory/factorytest.h"

#include <vendors/vraymtl.h>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr float NO_WATER = DisplacementSettings::NO_WATER_LEVEL;

ForeignClass<ForeignMtl> physicalClass(u"PhysicalMaterial", Class_ID(0x3d6b1cec, 0xdeadc001),
                                       {texmapParam(132, u"displacement_map"),
                                        boolParam(182, u"displacement_map_on", true),
                                        floatParam(232, u"displacement_map_amt", 1.f)});
ForeignClass<ForeignMtl> skinClass(u"TamrixSkinMtl", Class_ID(0xbec41c73, 0x44cfde95),
                                   {texmapParam(189, u"texmapDisplace").subObject(19),
                                    boolParam(190, u"texmapOnDisplace", true), worldParam(202, u"displaceMaximum")});
ForeignClass<ForeignTex> vectorClass(u"VectorDisplacement", Class_ID(0x152c55c7, 0x26160e93),
                                     {floatParam(0, u"multiplier", 1.f), texmapParam(2, u"vectorMap").subObject(2),
                                      boolParam(3, u"signed"), intParam(4, u"method")});
ForeignClass<ForeignModifier> modifierClass(u"TamrixDisplacementMod", Class_ID(0xab654816, 0x55168506),
                                            {texmapParam(100, u"texmap"), boolParam(101, u"useWaterLevel"),
                                             floatParam(102, u"waterLevel", 0.5f), worldParam(103, u"levelMin"),
                                             worldParam(104, u"levelMax", 1.f), intParam(105, u"mapSource", 1),
                                             boolParam(106, u"overrideSize"), intParam(107, u"sizeType"),
                                             floatParam(108, u"screenSize", 3.f), worldParam(109, u"worldSize", 1.f)});

class Displacement : public FactoryTest {
protected:
    Displacement() {
        for (auto* const materialClass : {&physicalClass, &skinClass}) {
            materialClass->install();
        }
        Vendors::VRayMtl::install();
        vectorClass.install();
        modifierClass.install();
        script("bumps = Checker name:\"Bumps\"; rough = TamrixMtl texmapDisplace:bumps displacementMaximum:4");
    }

    DisplacementSettings request(const std::string& material) {
        DisplacementCache cache;
        return makeMaterialRequest(&ball(), nullptr, assign(material), {}, 0, cache).displacement;
    }
};

TEST_F(Displacement, EachKindOfMaterialGivesItsMapAndLevels) {
    const std::tuple<const char*, float, float, float> cases[] = {
        {"rough", 0.f, 4.f, NO_WATER},
        {"TamrixMtl texmapDisplace:bumps displacementMinimum:-2 displacementWaterLevelOn:true", -2.f, 1.f, 0.5f},
        {"TamrixSkinMtl texmapDisplace:bumps displaceMaximum:3", 0.f, 3.f, NO_WATER},
        {"Standardmaterial displacementMap:bumps displacementMapAmount:50", 0.f, 0.5f, NO_WATER},
        {"PhysicalMaterial displacement_map:bumps displacement_map_amt:2", 0.f, 2.f, NO_WATER},
        {"VRayMtl texmap_displacement:bumps", 0.f, 1.f, 0.f},
        {"Blend map1:rough", 0.f, 4.f, NO_WATER},
        {"TamrixLayeredMtl baseMtl:rough", 0.f, 4.f, NO_WATER},
        {"TamrixRaySwitchMtl directMtl:rough displacementSource:3", 0.f, 4.f, NO_WATER},
    };
    for (const auto& [material, minimum, maximum, waterLevel] : cases) {
        const DisplacementSettings found = request(material);
        ASSERT_TRUE(found.map) << material;
        EXPECT_EQ(found.map->GetName(), u"Bumps") << material;
        EXPECT_EQ(std::tie(found.minimum, found.maximum, found.waterLevel), std::tie(minimum, maximum, waterLevel))
            << material;
    }
}

TEST_F(Displacement, WhatIsSwitchedOffOrFlatDisplacesNothing) {
    for (const char* material :
         {"TamrixMtl texmapDisplace:bumps texmapOnDisplacement:false",
          "TamrixMtl texmapDisplace:bumps displacementMaximum:0 displacementMinimum:-0.000001",
          "Standardmaterial displacementMap:bumps displacementMapEnable:false", "Blend map1:rough map1Enabled:false",
          "TamrixRaySwitchMtl directMtl:rough", "TamrixMtl texmapDisplace:(VectorDisplacement())", "undefined"}) {
        EXPECT_EQ(request(material).map, nullptr) << material;
    }
}

TEST_F(Displacement, AVectorMapGivesWayToTheMapInsideIt) {
    script("bumps.coords.mapChannel = 3; vectors = VectorDisplacement vectorMap:bumps multiplier:2");
    const DisplacementSettings inObjectSpace = request("TamrixMtl texmapDisplace:vectors");
    EXPECT_EQ(inObjectSpace.map->GetName(), u"Bumps");
    EXPECT_EQ(inObjectSpace.vectorMode, VectorDisplacement::OBJECT_SPACE);
    EXPECT_EQ(inObjectSpace.amountScale, 2.f);

    script("vectors.method = 2");
    EXPECT_EQ(request("ball.material").vectorMode, VectorDisplacement::TANGENT_SPACE);
    EXPECT_EQ(request("ball.material").uvwChannel, 3);

    script("vectors.vectorMap = VectorDisplacement()");
    EXPECT_EQ(request("ball.material").vectorMode, VectorDisplacement::NONE) << "no coordinates, so no tangents";
}

TEST_F(Displacement, TheModifierOverridesTheMaterialForItsNodeAlone) {
    script("m = TamrixDisplacementMod mapSource:0 levelMax:9 useWaterLevel:true; addModifier ball m");
    DisplacementCache cache;
    const DisplacementSettings modified =
        makeMaterialRequest(&ball(), nullptr, assign("rough"), {}, 0, cache).displacement;
    EXPECT_EQ(modified.map->GetName(), u"Bumps");
    EXPECT_EQ(modified.maximum, 9.f);
    EXPECT_EQ(modified.waterLevel, 0.5f);
    EXPECT_FALSE(modified.sizeOverride);
    EXPECT_EQ(getCachedMtlDisplacement(cache, ball().GetMtl(), 0).maximum, 4.f);

    script("m.mapSource = 1; m.texmap = Checker name:\"Own\"; m.overrideSize = true; m.sizeType = 1; m.worldSize = 2");
    EXPECT_EQ(request("rough").map->GetName(), u"Own");
    EXPECT_EQ(request("undefined").sizeOverride.value(), (DisplacementSize{DisplacementSizeType::WORLD, 2.f}));
}

TEST_F(Displacement, ARememberedRequestIsThatOfEachNodesOwnObjectAndMaterial) {
    // The twin shares the ball's object and so its modifier, but not its visibility.
    script("addModifier ball (TamrixDisplacementMod mapSource:0 levelMax:9)\n"
           "twin = instance ball; twin.name = \"Twin\"; plain = Sphere name:\"Plain\"\n"
           "smooth = TamrixMtl texmapDisplace:bumps displacementMaximum:2");
    node(u"Twin").SetPrimaryVisibility(FALSE);
    ::Mtl* const smooth = assign("smooth");
    ::Mtl* const rough = assign("rough");
    const std::pair<const char16_t*, ::Mtl*> cases[] = {
        {u"Ball", rough},  {u"Twin", rough}, {u"Plain", rough},  {u"Ball", rough},
        {u"Twin", smooth}, {u"Twin", rough}, {u"Plain", smooth}, {u"Plain", rough},
    };
    DisplacementCache cache;
    DisplacementCache freshCache;
    ModifierMemo memo;
    for (int i = 0; const auto& [name, displacing] : cases) {
        INode* const each = &node(name);
        const std::string context = "case " + std::to_string(i++);
        const MaterialRequest remembered = makeMaterialRequest(each, rough, displacing, {}, 0, cache, memo);
        const MaterialRequest fresh = makeMaterialRequest(each, rough, displacing, {}, 0, freshCache);
        EXPECT_EQ(remembered.objState, fresh.objState) << context;
        EXPECT_EQ(std::tie(remembered.displacement.map, remembered.displacement.maximum),
                  std::tie(fresh.displacement.map, fresh.displacement.maximum))
            << context;
    }
    EXPECT_EQ(makeMaterialRequest(&node(u"Twin"), rough, rough, {}, 0, cache, memo).displacement.maximum, 9.f);
    EXPECT_EQ(makeMaterialRequest(&node(u"Plain"), rough, smooth, {}, 0, cache, memo).displacement.maximum, 2.f);
    EXPECT_FALSE(makeMaterialRequest(&node(u"Twin"), rough, rough, {}, 0, cache, memo).objState.visibleDirectly);
}

} // namespace
} // namespace Testing
