#include "tests/support/engine/fixedshadecontext.h"
#include "tests/tamrixmax/parser/parsertest.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/hashes/fasthash.h"
#include "tamrixlib/io/standardpaths.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixmaxshared/objectstack.h"

#include <engine/hairmtl.h>
#include <engine/material.h>
#include <engine/resourcemanager.h>
#include <hairfur/bridge.h>
#include <host/modifier.h>
#include <vendors/hairfur.h>
#include <windows/paths.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

/// A box of 12 faces with the host's hair on it, whose modifier scripts know as the name followed by "Hair".
std::string hairyBox(const std::string& name, const std::string& hair = {}) {
    return "b = Box name:\"" + name + "\" length:10 width:10 height:10; " + name +
           "Hair = HairMod strands_per_face:2 " + hair + "; addModifier b " + name + "Hair\n";
}

class HairAndFur : public ParserTest {
protected:
    HairAndFur() { Vendors::HairFur::install(); }
    ~HairAndFur() override { Vendors::HairFur::setWriterFailure(Vendors::HairFur::WriterFailure::NONE); }

    /// What the temporary folder holds: it is to be as it was after every parse.
    static std::vector<std::string> scratchFiles() {
        std::vector<std::string> names;
        const std::filesystem::path folder =
            WindowsStandin::realPath(Io::StandardPaths::temporary()->nativeStr().cStr());
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    /// The groups of strands, by their number of strands.
    std::vector<const IGeometryGroup*> hairGroups() const {
        std::vector<const IGeometryGroup*> found;
        for (const IGeometryGroup* group : groups()) {
            if (group->getInstanceCount() == 1 && !group->getInstance(0).getNode()) {
                found.push_back(group);
            }
        }
        return found;
    }

    /// The nodes of the other groups' instances.
    std::vector<std::string> meshNodes() const {
        std::vector<std::string> names;
        for (const IGeometryGroup* group : groups()) {
            for (int i = 0; i < group->getInstanceCount(); ++i) {
                if (INode* node = group->getInstance(i).getNode()) {
                    names.push_back(MSTR(node->GetName()).ToUTF8());
                }
            }
        }
        return names;
    }

    static const HairMtlData* hairMaterial(const IGeometryGroup& group) {
        return group.getInstance(0).getMaterialSet(0).material->getData<HairMtlData>();
    }
};

TEST_F(HairAndFur, StrandsGrowInAGroupOfTheirOwnInTheirOwnColours) {
    const std::vector<std::string> before = scratchFiles();
    parse(hairyBox("Furry", "segments:3 root_color:(color 255 0 0) tip_color:(color 0 0 255)"));
    EXPECT_THAT(meshNodes(), ElementsAre("Furry"));
    ASSERT_EQ(hairGroups().size(), 1u);
    const IGeometryGroup& hair = *hairGroups()[0];
    EXPECT_EQ(hair.getPrimitiveCount(), 24);
    const HairMtlData* material = hairMaterial(hair);
    ASSERT_TRUE(material);
    EXPECT_TRUE(material->melanin.isBlack());
    ASSERT_TRUE(material->tint.map && material->opacity.map && material->glossiness.map);
    EXPECT_EQ(material->colorlessSpecular.map, material->coloredSpecular.map);
    EXPECT_EQ(material->tint.map->getName(), u"Hair and Fur helper map");

    FixedShadeContext strand;
    float alpha = 0.f;
    EXPECT_EQ(material->tint.map->evalColor(strand, nullptr, alpha), Rgb(1.f, 0.f, 0.f));
    EXPECT_EQ(alpha, 1.f);
    strand.primitive = 24;
    EXPECT_EQ(material->tint.map->evalColor(strand, nullptr, alpha), Rgb(1.f, 0.f, 0.f));
    strand.primitive = 3;
    strand.uv = Vector2(0.5f);
    EXPECT_NEAR(material->glossiness.map->evalMono(strand, nullptr, alpha), 0.75f, 1e-6f);
    EXPECT_EQ(material->glossiness.map->evalColor(strand, nullptr, alpha), Rgb(0.75f, 0.75f, 0.75f));
    strand.primitive = 24;
    EXPECT_EQ(material->glossiness.map->evalMono(strand, nullptr, alpha), 0.f);
    EXPECT_THROW(material->opacity.map->evalBump(strand, nullptr), Exception);

    EXPECT_THAT(reports(), IsEmpty());
    EXPECT_EQ(scratchFiles(), before);
}

TEST_F(HairAndFur, OnlyTheNodesOwnHairIsReadAndOtherModifiersAreRestored) {
    parse(hairyBox("First") + hairyBox("Second") + hairyBox("Off"));
    Modifier* const off = Utils::getModifiers(&node(u"Off"))[0];
    off->DisableMod();
    parse();
    ASSERT_EQ(hairGroups().size(), 2u);
    for (const IGeometryGroup* group : hairGroups()) {
        EXPECT_EQ(group->getPrimitiveCount(), 24);
    }
    for (const MCHAR* name : {u"First", u"Second"}) {
        EXPECT_FALSE(Utils::getModifiers(&node(name))[0]->TestAFlag(A_MOD_DISABLED)) << MSTR(name).ToUTF8();
    }
    EXPECT_TRUE(off->TestAFlag(A_MOD_DISABLED));
}

TEST_F(HairAndFur, StrandsTakeTheGroupOfTheirRecordAndTheMeshOneOfAHashedIndex) {
    parse(hairyBox("First") + hairyBox("Second"));
    ASSERT_EQ(hairGroups().size(), 2u);
    // The records are numbered in the order of the scene, from 0.
    for (const std::int64_t record : {0, 1}) {
        const auto low = std::int32_t(std::uint32_t(Utils::hash(&record, sizeof(record))));
        const int hashed = low < 0 ? -low : low;
        ASSERT_NE(hashed, record);
        const IGeometryGroup& strands = engineScene().getGeometryGroup(int(record));
        EXPECT_EQ(strands.getStrands().size(), 24) << record;
        EXPECT_EQ(hairGroups()[std::size_t(record)], &strands);
        const IGeometryGroup& mesh = engineScene().getGeometryGroup(hashed);
        ASSERT_EQ(mesh.getInstanceCount(), 1) << record;
        EXPECT_EQ(mesh.getInstance(0).getNode(), &node(record == 0 ? u"First" : u"Second"));
        EXPECT_EQ(mesh.getTriangles().size(), 12);
    }
}

TEST_F(HairAndFur, StrandsTakeTheirWidthsAndMappingFromRootToTip) {
    parse(hairyBox("Mapped", "segments:1 root_width:2 tip_width:1"));
    const IGeometryGroup& hair = *hairGroups().at(0);
    EXPECT_EQ(hair.getMapChannelCount(), 1);
    const Stack<MapCoord>& coords = hair.getMapCoords();
    ASSERT_EQ(coords.size(), 48);
    EXPECT_EQ(coords[1].w - coords[0].w, 1.f);
    // The radii are half the widths.
    const Stack<Pos>& controls = hair.getPositions(0);
    EXPECT_FLOAT_EQ(controls[0].w, 1.f);
    EXPECT_FLOAT_EQ(controls[3].w, 0.5f);

    parse("MappedHair.mapped = false");
    const IGeometryGroup& plain = *hairGroups().at(0);
    EXPECT_EQ(plain.getMapChannelCount(), 1);
    for (int i = 0; i < plain.getMapCoords().size(); ++i) {
        const MapCoord& coord = plain.getMapCoords()[i];
        EXPECT_EQ(coord.u, 0.f);
        EXPECT_EQ(coord.v, 0.f);
        EXPECT_EQ(coord.w, float(i % 2));
    }
}

TEST_F(HairAndFur, TheModifiersMaterialReplacesTheStrandsOwn) {
    parse(hairyBox("Dressed", "use_material:true"));
    EXPECT_TRUE(hairMaterial(*hairGroups().at(0)));

    parse("DressedHair.material = Standardmaterial diffuse:(color 255 0 0)");
    const IGeometryGroup& hair = *hairGroups().at(0);
    EXPECT_FALSE(hairMaterial(hair));
    EXPECT_EQ(hair.getInstance(0).getMaterialSetCount(), 1);

    parse("DressedHair.renderer = \"Buffer\"");
    EXPECT_TRUE(hairGroups().empty());
}

TEST_F(HairAndFur, StrandValuesExportAsOneValueOrAsADataFile) {
    parse("b = Box name:\"Two\"; addModifier b (HairMod opacity:0.5 glossiness:0.5)\n"
          "addModifier b (HairMod opacity:0.5 glossiness:0.6)");
    const HairMtlData& material = *hairMaterial(*hairGroups().at(0));
    ResourceManager resources(Io::Path(String(u"C:\\scenes\\scene.xml")));
    EXPECT_EQ(material.opacity.map->exportXml(resources)->toString(false),
              u"<map class=\"hairStrand\"><strands><value>0.5</value></strands></map>");

    const std::vector<std::string> before = scratchFiles();
    const String glossiness = material.glossiness.map->exportXml(resources)->toString(false);
    ASSERT_EQ(resources.getDataFiles().size(), 1u);
    const auto& [reference, content] = *resources.getDataFiles().begin();
    EXPECT_EQ(glossiness,
              u"<map class=\"hairStrand\"><strands><dataFile>" + reference + u"</dataFile></strands></map>");
    EXPECT_TRUE(reference.endsWith(u".csv"));
    std::string text(content.begin(), content.end());
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    // Four strands on each of the box's faces from either modifier, a line each, ended as text files end them.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * 12 * 4 - 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 2 * 12 * 4 - 1);
    EXPECT_NE(text.find("\r\n0.5\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n0.6\r\n"), std::string::npos);
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(scratchFiles(), before);

    EXPECT_EQ(material.tint.map->exportXml(resources)->toString(false).view().substr(0, 60),
              std::u16string_view(u"<map class=\"hairStrandColor\"><tips><value>0.8 0.6 0.3</value>").substr(0, 60));
}

TEST_F(HairAndFur, StrandsOfAMovingNodeBlurAlongItsMotionFromTheFrame) {
    script(hairyBox("Moving") + "animate on at time 1 b.pos = [30, 0, 0]");
    settings().set(Prop::MB_USE_GEOMETRY, true);
    settings().set(Prop::MB_SEGMENTS_GEOMETRY, 2);
    settings().set(Prop::MB_FRAME_OFFSET, 1.f);
    settings().set(Prop::SHUTTER_SPEED, 30.f);
    parse();
    const IGeometryGroup& hair = *hairGroups().at(0);
    const AnimatedType<AffineTm>& motion = hair.getInstance(0).getTransform();
    const AnimatedType<AffineTm>& node = groups()[0]->getInstance(0).getTransform();
    ASSERT_TRUE(motion.isAnimated());
    ASSERT_EQ(motion.samples.size(), node.samples.size());
    // The strands are where the node is at the frame, and move as it does.
    for (int i = 0; i < motion.samples.size(); ++i) {
        EXPECT_NEAR(motion.samples[i].getTranslation().x,
                    node.samples[i].getTranslation().x - node.value.getTranslation().x, 1e-4f);
    }
    EXPECT_LT(motion.samples[0].getTranslation().x, motion.samples.back().getTranslation().x);
}

TEST_F(HairAndFur, AScratchFileThatCannotBeReadIsReportedAndLeftNowhere) {
    const std::vector<std::string> before = scratchFiles();
    Vendors::HairFur::setWriterFailure(Vendors::HairFur::WriterFailure::NOTHING_WRITTEN);
    parse(hairyBox("Bald"));
    EXPECT_TRUE(hairGroups().empty());
    EXPECT_THAT(meshNodes(), ElementsAre("Bald"));
    EXPECT_THAT(reports(), ElementsAre(isError(3, "Loading Hair & Fur scratch file failed. Please contact Tamrix "
                                                  "support.\nOriginal path: ")));
    EXPECT_EQ(scratchFiles(), before);
}

TEST_F(HairAndFur, TheBridgeReadsAScratchFileOnlyWhenItIsWhole) {
    script(hairyBox("Furry"));
    ASSERT_EQ(script(R"(HairFurScratch.writeScratchFile "C:\\scratch.thfs" 0 1)"), "true");
    const std::filesystem::path real = WindowsStandin::realPath(u"C:\\scratch.thfs");
    std::ifstream written(real, std::ios::binary);
    const std::vector<char> whole((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 4u);
    // The strands that the bridge finds in a file of these bytes, or -1 for none.
    const auto strandsIn = [&](const std::vector<char>& bytes) {
        std::ofstream(real, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
        HairFur::IHairStack* const stack = LoadMaxHairFur("C:\\scratch.thfs");
        HairFur::IHair* const hair = stack->GetHair(0);
        const int count = hair ? hair->GetStrandCount() : -1;
        stack->Release(1);
        return count;
    };
    std::vector<char> longer = whole;
    longer.push_back(0);
    std::vector<char> otherKind = whole;
    otherKind[0] = 'X';
    EXPECT_EQ(strandsIn(whole), 24) << "two on each of the box's faces";
    EXPECT_EQ(strandsIn({whole.begin(), whole.end() - 1}), -1) << "cut short";
    EXPECT_EQ(strandsIn(longer), -1);
    EXPECT_EQ(strandsIn(otherKind), -1);
    EXPECT_EQ(strandsIn({}), -1);
    std::filesystem::remove(real);
    HairFur::IHairStack* const missing = LoadMaxHairFur("C:\\scratch.thfs");
    EXPECT_FALSE(missing->GetHair(0));
    missing->Release(1);
}

TEST_F(HairAndFur, AFailureOfHairAndFurLeavesNoScratchFileAndEveryModifierAsItWas) {
    const std::vector<std::string> before = scratchFiles();
    script(hairyBox("Failing") + hairyBox("Other"));
    Vendors::HairFur::setWriterFailure(Vendors::HairFur::WriterFailure::THROWS);
    EXPECT_ANY_THROW(parse());
    for (const MCHAR* name : {u"Failing", u"Other"}) {
        EXPECT_FALSE(Utils::getModifiers(&node(name))[0]->TestAFlag(A_MOD_DISABLED)) << MSTR(name).ToUTF8();
    }
    EXPECT_EQ(scratchFiles(), before);
}

} // namespace
} // namespace Testing
