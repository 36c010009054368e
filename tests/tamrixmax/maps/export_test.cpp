#include "tamrixlib/io/xmlwriter.h"
#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tests/support/common/shell.h"
#include "tests/tamrixmax/maps/maptest.h"

#include <engine/resourcemanager.h>
#include <host/bitmapfiles.h>
#include <host/curvecontrol.h>
#include <host/stdmaterials.h>
#include <host/textureoutput.h>
#include <host/uvgen.h>

#include <rapidxml/rapidxml.hpp>

using namespace Tamrix;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace Testing {
namespace {

struct FileNames : IResourceManager {
    void exportColorOrMap(const ColorOrMap&, XmlWriterNode&, int) override { ADD_FAILURE(); }
    String registerImage(const Io::Path& path) override { return path.fileName(); }
    String registerDataFile(const Io::Path& path) override { return path.fileName(); }
};

/// An element as `name[attribute values]=text{children}`.
std::string outline(const rapidxml::xml_node<>& element) {
    std::string attributes;
    for (const auto* attribute = element.first_attribute(); attribute; attribute = attribute->next_attribute()) {
        attributes += (attributes.empty() ? "" : ",") + std::string(attribute->value());
    }
    std::string children;
    for (const auto* child = element.first_node(); child; child = child->next_sibling()) {
        children += child->type() == rapidxml::node_element ? (children.empty() ? "" : " ") + outline(*child) : "";
    }
    return element.name() + (attributes.empty() ? "" : "[" + attributes + "]") +
           (element.value_size() ? std::string("=") + element.value() : "") +
           (children.empty() ? "" : "{" + children + "}");
}

class MapExport : public MapTest {
protected:
    /// Goes through the text, and throws unless that is well-formed.
    std::string exported(Texmap* map, const Flags<MapFlag> flags = {}, const float multiplier = 1.f,
                         const float alpha = 1.f) {
        FileNames resources;
        const MaxMap adapter(params, nullptr, map, flags, multiplier, alpha);
        std::string text = adapter.exportXml(resources)->toString(false).toStdString();
        rapidxml::xml_document<> document;
        document.parse<rapidxml::parse_validate_closing_tags>(text.data());
        return outline(*document.first_node());
    }
};

TEST_F(MapExport, DescribesANestedTree) {
    Texmap* tree = scripted("Mix mixAmount:25 map1:(RGB_Multiply map1:(Vertex_Color map:2) map2:(Noise()) "
                            "map2Enabled:false) map2:(Falloff type:2 ior:1.5 direction:5)");
    script("environmentMap.output.invert = true");
    EXPECT_EQ(
        exported(tree, {}, 2.f, 0.5f),
        "map[ToneMap]{multiplier=2 2 2 alphaMultiplier=0.5 child{map[ToneMap]{invert=true bumpMultiplier=-1 child{"
        "map[Mix,MaxMix]{operation=mix "
        "a{map[Mix,RgbMult]{operation=mul a{map[Data,VertexColor]{mode=UVW uvMap{mode=uvw mapChannel=2}}} "
        "b{map[Solid]=1 1 1}}} "
        "b{map[Mix,Falloff]{operation=mix amountB{map[Fresnel]{ior=1.5 child{map[Falloff]{axis=0 1 0 mode=local}}}} "
        "a{map[Solid]=0 0 0} b{map[Solid]=1 1 1}}} "
        "amountB{map[Solid]=0.25 0.25 0.25}}}}}}");
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(MapExport, DescribesEachOfTheHostsMaps) {
    const std::pair<const char*, const char*> cases[] = {
        {"Checker()", "map[Mix,Checker]{operation=mix amountB{map[checker]{size=1}} a{map[Solid]=0 0 0} "
                      "b{map[Solid]=1 1 1} hostBump=uv uvMap{mapChannel=1 mode=forceEnviro"},
        {"Noise thresholdLow:0.2 thresholdHigh:0.7",
         "amountB{map[ToneMap,true]{multiplier=2 2 2 offset=-0.4 -0.4 -0.4 child{map[Noise]{type=perlin size=25}}}}"},
        {"Noise()", "amountB{map[Noise]{type=perlin size=25}} a{"},
        {"Cellular()", "map[Interpolation]{child{map[noise]{type=cellular size=5 uvMap{mode=local}}} "
                       "point[0]{map[Solid]=1 1 1} point[0.5]{map[Solid]=0.5 0.5 0.5} point[1]{map[Solid]=0 0 0} "
                       "hostBump=object}"},
        {"Gradient color2Pos:0.3 gradientType:1",
         "point[0]{map[Solid]=1 1 1} point[0.3]{map[Solid]=0.5 0.5 0.5} point[1]{map[Solid]=0 0 0} "
         "child{map[gradient]{mode=radial}}"},
        {"Falloff type:0", "amountB{map[ToneMap]{multiplier=-0.5 -0.5 -0.5 offset=0.5 0.5 0.5 "
                           "child{map[Falloff]{absValue=0 axis=0 0 1 mode=view}}}} b{map[Solid]=0 0 0} a{"},
        {"Bitmaptexture filename:\"nowhere.png\" alphaSource:2",
         "map[Channel]{alphaSource=One child{map[Solid,Bmtex]=0 0 0}}"},
    };
    for (const auto& [expression, part] : cases) {
        EXPECT_THAT(exported(scripted(expression)), HasSubstr(part));
    }
    Texmap* adjusting = foreignMap({}, {0x2d0, 0});
    adjusting->SetSubTexmap(0, scripted("Vertex_Color()"));
    EXPECT_THAT(exported(adjusting), testing::StartsWith("map[Data,VertexColor]"));
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(MapExport, DescribesAnImageWithItsCoordinates) {
    const MSTR path = scratchPath(u"a & b.png");
    BitmapInfo info;
    info.SetType(BMM_TRUE_32);
    info.SetWidth(2);
    info.SetHeight(2);
    const OwnedBitmap picture(TheManager->Create(&info));
    ASSERT_TRUE(HostStandin::saveImage(*picture, HostStandin::pictureFile(path)));
    const TargetLock image(NewDefaultBitmapTex());
    auto& map = static_cast<::BitmapTex&>(*image.get());
    map.SetMapName(path);
    map.GetUVGen()->SetUScl(2.f, 0);
    map.GetUVGen()->SetVOffs(0.5f, 0);
    map.GetUVGen()->SetWAng(DegToRad(30.f), 0);
    map.GetUVGen()->SetTextureTiling(U_MIRROR);
    EXPECT_EQ(exported(&map, MapFlag::UNFILTERED),
              "map[Texture,Bmtex]{image=a & b.png bumpStrength=0.01 uvMap{mapChannel=1 rotateZ=30 offset=0 0.5 0 "
              "scale=2 1 1 blur=0 mode=uvw enviroMode=screen wrapModeU=Mirror wrapModeV=Clamp enviroRotate=-90 "
              "useRealWorldScale=0}}");
}

TEST_F(MapExport, SamplesCurves) {
    Texmap* falloff = scripted("Falloff()");
    const CurvePoint mix[] = {{{0.f, 0.f}}, {{1.f, 0.5f}}};
    dynamic_cast<ICurveCtl&>(*falloff->GetReference(6)).GetControlCurve(0)->SetPoints(mix);
    auto& output = dynamic_cast<StdTexoutGen&>(*falloff->GetReference(2));
    const Point2 colorMap[] = {{0.f, 1.f}, {1.f, 0.f}};
    output.SetColorMap(colorMap);
    output.SetFlag(TEXOUT_COLOR_MAP, TRUE);
    output.SetRGBAmt(3.f, 0);

    const std::string text = exported(falloff);
    EXPECT_THAT(text, HasSubstr("map[ToneMap]{multiplier=3 3 3 bumpMultiplier=1 child{map[curve]{point[0]=1 "
                                "point[0.05]=0.95 "));
    EXPECT_THAT(text, HasSubstr("amountB{map[Curve]{point[1]=1 point[0.98]=0.99 "));
    EXPECT_THAT(text, HasSubstr(" point[0]=0.5 child{map[Falloff]"));
}

TEST_F(MapExport, LetsOurOwnMapsDescribeThemselves) {
    struct Own : ForeignMap, ExportableTexmap {
        bool isWilling = true;

        void GetClassName(MSTR& className) override { className = u"Own"; }
        Optional<XmlWriterNode> exportMap(IResourceManager&, const ChildExporter& exportChild) override {
            XmlWriterNode element(u"map");
            exportChild(GetSubTexmap(0), Rgb(0.5f), element.addChild(u"input"));
            return isWilling ? Optional<XmlWriterNode>(std::move(element)) : std::nullopt;
        }
    } own;
    params.cloneTexmaps = false;
    EXPECT_EQ(exported(&own), "map{input[Solid]=0.5 0.5 0.5}");
    own.isWilling = false;
    EXPECT_EQ(exported(&own), "map[Solid]=1 0 0");
    EXPECT_THAT(reports(), ElementsAre(isError(-5, "Cannot export map: Own")));
}

TEST_F(MapExport, ReportsWhatItCannotDescribeAndMakesItRed) {
    EXPECT_EQ(exported(foreignMap({})), "map[Solid]=1 0 0");
    EXPECT_EQ(exported(scripted("Falloff type:4 direction:3")), "map[Solid]=1 0 0");
    EXPECT_THAT(reports(), ElementsAre(isError(-5, "Cannot export map: Foreign"),
                                       isError(-5, "Cannot export map: Falloff (Unsupported FalloffDirection, "
                                                   "Unsupported FalloffType)")));
}

} // namespace
} // namespace Testing
