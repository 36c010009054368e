// The host's Hair and Fur: its strands come through a scratch file that the bridge library reads, and wear either
// the modifier's material or a hair material of their own colours.

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/standardpaths.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/params.h"
#include "tamrixmaxshared/walks.h"

#include <engine/geometry.h>
#include <engine/hair.h>
#include <engine/hairmtl.h>
#include <engine/resourcemanager.h>
#include <engine/scene.h>
#include <engine/shadecontext.h>
#include <hairfur/bridge.h>
#include <host/interface.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <vendors/hairfur.h>

#include <cmath>

namespace Tamrix {
namespace {

namespace Fur = Vendors::HairFur;

constexpr int LOAD_FAILED_CODE = 3;
const String RENDERED_BY_US = u"None";
/// Everything that Hair and Fur's own parts may have, for its dependents to evaluate again.
constexpr PartID ALL_PARTS = 0x80003FFF;
constexpr int WORLD_SPACE = 1;
const Rgb INVALID = Rgb(1.f, 0.f, 0.f);

void notifyChanged(Modifier& modifier) {
    modifier.NotifyDependents(FOREVER, ALL_PARTS, REFMSG_CHANGE, NOTIFY_ALL, TRUE);
}

/// What a Hair and Fur export holds while it runs, undone when it ends however it ends: the other nodes' modifiers
/// that it disabled, the scratch file and the bridge's hair stack.
class HairFurExport : public Noncopyable {
public:
    ~HairFurExport() {
        if (stack) {
            stack->Release(1);
        }
        if (!scratchFile.isEmpty()) {
            Io::removeFile(scratchFile);
        }
        for (Modifier* const modifier : disabled) {
            modifier->ClearAFlag(A_MOD_DISABLED);
            notifyChanged(*modifier);
        }
    }

    void disable(Modifier& modifier) {
        modifier.SetAFlag(A_MOD_DISABLED);
        disabled.push(&modifier);
        notifyChanged(modifier);
    }

    Stack<Modifier*> disabled;
    Io::Path scratchFile;
    HairFur::IHairStack* stack = nullptr;
};

template <typename T>
T orThrow(Expected<T> result) {
    if (!result) {
        throw Exception(result.error());
    }
    return std::move(*result);
}

/// The text of a value in the exported map description.
String valueText(const float value) {
    return Utils::toString(value);
}

String valueText(const Rgb& value) {
    return Utils::toString(value.r) + u" " + Utils::toString(value.g) + u" " + Utils::toString(value.b);
}

bool sameAsFirst(const float value, const float first) {
    // A NaN compares neither way, and so counts as equal.
    return !(value < first) && !(value > first);
}

bool sameAsFirst(const Rgb& value, const Rgb& first) {
    return value.r == first.r && value.g == first.g && value.b == first.b;
}

/// Appends a child with the entries: one value when all are alike, else a data file of one entry per line.
template <typename T>
void writeStrandEntries(XmlWriterNode& parent, const Array<T>& entries, const String& name,
                        IResourceManager& resources) {
    XmlWriterNode child(name, u"");
    const T& first = entries[0];
    if (std::ranges::all_of(entries, [&](const T& entry) { return sameAsFirst(entry, first); })) {
        child.addChild(u"value", valueText(first));
        parent.addChild(std::move(child));
        return;
    }
    const Io::Path temporary = orThrow(Io::createRandomNamedFile(orThrow(Io::StandardPaths::temporary()), u"tmp"));
    const auto [directory, stem, extension] = temporary.split(Io::Path::SplitFlag::WITHOUT_EXTENSION);
    const Io::Path csv = directory / (stem + u".csv");
    String text;
    for (int i = 0; i < entries.size(); ++i) {
        text += (i > 0 ? u"\n" : u"") + valueText(entries[i]);
    }
    try {
        // UTF-8 with a byte-order mark, through the text stream, which ends the lines with CR LF. Written whole before
        // it takes its name, so that nothing reads half a table.
        Io::writeTextFile(temporary, text, Io::TextEncoding::UTF8, Io::TextOutputStream::Open::WRITE_BOM);
    } catch (...) {
        Io::removeFile(temporary);
        throw;
    }
    if (!Io::moveFile(temporary, csv, Io::CopyFile::OVERWRITE)) {
        Io::removeFile(temporary);
        throw Exception::fileAccess(csv);
    }
    struct RemoveAfterwards {
        const Io::Path& file;
        ~RemoveAfterwards() { Io::removeFile(file); }
    } removal{csv};
    child.addChild(u"dataFile", resources.registerDataFile(csv));
    parent.addChild(std::move(child));
}

void writeStrandValues(XmlWriterNode& parent, const Array<float>& values, const String& name,
                       IResourceManager& resources) {
    writeStrandEntries(parent, values, name, resources);
}

void writeStrandColors(XmlWriterNode& parent, const Array<Rgb>& colors, const String& name,
                       IResourceManager& resources) {
    writeStrandEntries(parent, colors, name, resources);
}

/// The maps read the strand's index from the face index of the hit.
class HairFurMapBase : public Abstract::Map {
public:
    Dir evalBump(IShadeContext&, MapEvalCache*) const override {
        // The material made for the strands reads them only as colours and values.
        TAMRIX_STOP();
    }
    String getName() const override { return u"Hair and Fur helper map"; }

protected:
    static std::int64_t strandOf(const IShadeContext& context) {
        return std::int64_t(std::uint32_t(context.getFaceIndex()));
    }
};

/// One value per strand.
class HairFurStrandMap final : public HairFurMapBase {
public:
    explicit HairFurStrandMap(Array<float> values) : values(std::move(values)) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const std::int64_t strand = strandOf(context);
        if (strand >= values.size()) {
            return INVALID;
        }
        const float v = values[int(strand)];
        return std::isfinite(v) ? Rgb(v, v, v) : INVALID;
    }

    float evalMono(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const std::int64_t strand = strandOf(context);
        const float v = strand < values.size() ? values[int(strand)] : 0.f;
        return std::isfinite(v) ? v : 0.f;
    }

    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override {
        XmlWriterNode element(u"map");
        element.addAttribute(u"class", u"hairStrand");
        writeStrandValues(element, values, u"strands", resources);
        return element;
    }

private:
    Array<float> values;
};

/// The tip and the root colour of each strand, blended along it.
class HairFurStrandColorMap final : public HairFurMapBase {
public:
    HairFurStrandColorMap(Array<Rgb> tips, Array<Rgb> roots) : tips(std::move(tips)), roots(std::move(roots)) {}

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        const std::int64_t strand = strandOf(context);
        if (strand >= tips.size() || strand >= roots.size()) {
            return INVALID;
        }
        const float w = context.getUvw(0).z;
        const Rgb& tip = tips[int(strand)];
        const Rgb& root = roots[int(strand)];
        const Rgb result(w * tip.r + (1.f - w) * root.r, w * tip.g + (1.f - w) * root.g,
                         w * tip.b + (1.f - w) * root.b);
        return std::isfinite(result.r) && std::isfinite(result.g) && std::isfinite(result.b) ? result : INVALID;
    }

    float evalMono(IShadeContext&, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        return 0.f;
    }

    Optional<XmlWriterNode> exportXml(IResourceManager& resources) const override {
        XmlWriterNode element(u"map");
        element.addAttribute(u"class", u"hairStrandColor");
        writeStrandColors(element, tips, u"tips", resources);
        writeStrandColors(element, roots, u"roots", resources);
        return element;
    }

private:
    Array<Rgb> tips;
    Array<Rgb> roots;
};

/// The hair material of the strands' own colours and shading values.
SharedPtr<IMaterial> createStrandMaterial(HairFur::IHair& hair, const int strandCount) {
    Array<Rgb> tips(strandCount);
    Array<Rgb> roots(strandCount);
    Array<float> opacities(strandCount);
    Array<float> glossinesses(strandCount);
    Array<float> speculars(strandCount);
    for (int s = 0; s < strandCount; ++s) {
        float r = 0.f;
        float g = 0.f;
        float b = 0.f;
        hair.GetTipColor(s, r, g, b);
        tips[s] = Rgb(r, g, b);
        hair.GetRootColor(s, r, g, b);
        roots[s] = Rgb(r, g, b);
        opacities[s] = hair.GetOpacity(s);
        glossinesses[s] = hair.GetGlossiness(s);
        speculars[s] = hair.GetSpecular(s);
    }
    HairMtlData data;
    data.melanin = ColorOrMap(0.f);
    data.tint = ColorOrMap(data.tint.constant, makeShared<HairFurStrandColorMap>(std::move(tips), std::move(roots)));
    data.opacity = ColorOrMap(data.opacity.constant, makeShared<HairFurStrandMap>(std::move(opacities)));
    data.glossiness = ColorOrMap(data.glossiness.constant, makeShared<HairFurStrandMap>(std::move(glossinesses)));
    const SharedPtr<Abstract::Map> specular = makeShared<HairFurStrandMap>(std::move(speculars));
    data.colorlessSpecular = ColorOrMap(data.colorlessSpecular.constant, specular);
    data.coloredSpecular = ColorOrMap(data.coloredSpecular.constant, specular);
    return data.createMaterial();
}

void appendMapCoord(IGeometryGroup& group, const MapCoord& coord) {
    group.getMapIndices().push(group.getMapCoords().size());
    group.getMapCoords().push(coord);
}

/// The strands, on the conventions of the other hair objects.
void addStrands(IGeometryGroup& group, HairFur::IHair& hair, const int strandCount, const bool planar) {
    const HairFur::HairWidths& widths = *hair.GetWidths();
    const HairFur::HairMapping& mapping = *hair.GetMapping();
    const int channelCount = std::max(int(mapping.channelCount), 0);
    const int pointCount = hair.GetPointCount();
    Stack<Pos> positions;
    positions.resize(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        hair.GetPoint(i, positions[i].x, positions[i].y, positions[i].z);
    }
    group.setMapChannelCount(std::max(channelCount, 1));

    HairData strand;
    strand.renderAsPlanes = planar;
    strand.groupIndex = 0;
    strand.segmentCount = -1;
    Stack<HairData::GuidePoint> points;
    for (int s = 0; s < strandCount; ++s) {
        int first = 0;
        int end = 0;
        hair.GetPointRange(s, first, end);
        points.clear();
        strand.pointMapIndexBases.clear();
        for (int i = first; i < end; ++i) {
            // A strand of one point is all root.
            const float x = end - first > 1 ? float(i - first) / float(end - first - 1) : 0.f;
            const float width = (1.f - x) * widths.rootWidths[s] + x * widths.tipWidths[s];
            points.push({{}, positions[i], width});
            strand.pointMapIndexBases.push(group.getMapIndices().size());
            for (int c = 0; c < channelCount; ++c) {
                const float* const uvw = mapping.coordinates + 3 * (std::int64_t(s) * channelCount + c);
                appendMapCoord(group, {uvw[0], uvw[1], uvw[2] + x});
            }
            if (channelCount == 0) {
                appendMapCoord(group, {0.f, 0.f, x});
            }
        }
        strand.strandId = HairData::makeStrandId(strand.groupIndex, s);
        strand.setFromGuidePoints(points, group);
        group.addPrimitive(strand);
    }
}

/// The strands are written where they are at the frame: over the shutter they follow the node's motion from there.
AnimatedType<AffineTm> motionFromFrame(const AnimatedType<AffineTm>& node) {
    AnimatedType<AffineTm> motion;
    if (node.getSegmentCount() < 1) {
        return motion;
    }
    const AffineTm fromFrame = node.value.inverse();
    motion = node;
    motion.value = AffineTm();
    for (int i = 0; i <= node.getSegmentCount(); ++i) {
        motion[i] = node[i] * fromFrame;
    }
    return motion;
}

} // namespace

void processHairAndFur(ParseContext& context, const NodeRecord& record) {
    const TimeValue t = context.getRenderParams().time;
    INode* const node = record.node;
    const Stack<Modifier*> modifiers = Utils::getModifiersOfClass(node, Fur::MODIFIER_CLASS_ID);
    if (modifiers.isEmpty()) {
        return;
    }
    IParamBlock2* const block = modifiers[0]->GetParamBlock(0);
    if (Utils::getParamString(block, Fur::Param::RENDERER, t) != RENDERED_BY_US) {
        return;
    }

    HairFurExport run;
    // Hair and Fur writes the hair of every enabled modifier: only this node's is to be in the file.
    Utils::forEachNode(
        GetCOREInterface()->GetRootNode(),
        [&](INode* const other) {
            if (other != node) {
                for (Modifier* const modifier : Utils::getModifiersOfClass(other, Fur::MODIFIER_CLASS_ID)) {
                    if (!modifier->TestAFlag(A_MOD_DISABLED)) {
                        run.disable(*modifier);
                    }
                }
            }
            return true;
        },
        Utils::NodeWalk::XREF_SCENES);

    run.scratchFile = orThrow(Io::createRandomNamedFile(orThrow(Io::StandardPaths::temporary()), u"tmp"));
    if (FPInterface* const writer = GetCOREInterface(Fur::SCRATCH_INTERFACE)) {
        FPValue ignored;
        // The argument points into this text, which must outlive the call.
        const String scratchPath = run.scratchFile.nativeStr();
        FPParams params{FPValue(TYPE_STRING, scratchPath.cStr()), FPValue(TYPE_INT, t), FPValue(TYPE_INT, WORLD_SPACE)};
        writer->Invoke(Fur::WRITE_SCRATCH_FILE, t, ignored, &params);
    }
    const String::CharBuffer<char> shortPath = Io::getPathAs8BitCharacters(run.scratchFile);
    run.stack = LoadMaxHairFur(shortPath.cStr());
    HairFur::IHair* const hair = run.stack->GetHair(0);
    if (!hair) {
        reportError(LOAD_FAILED_CODE, u"Loading Hair & Fur scratch file failed. Please contact Tamrix support.\n"
                                      u"Original path: " +
                                          run.scratchFile.shownStr() + u"\nShort path: " +
                                          String::fromAscii(shortPath.view()));
        return;
    }
    const int strandCount = hair->GetStrandCount();
    if (strandCount <= 0) {
        return;
    }

    // The group of the record: the mesh that the hair grows on went to a group of another index.
    IGeometryGroup& group = context.getScene().getGeometryGroup(record.index);
    context.registerNodeDependency(node, &group);
    IInstance& instance =
        group.addInstance(motionFromFrame(record.transform), nullptr, ParseContext::makeInstanceData(record));
    ::Mtl* const material =
        block->GetInt(Fur::Param::USE_MATERIAL, 0) != 0 ? block->GetMtl(Fur::Param::MATERIAL, 0) : nullptr;
    if (material) {
        NodeRecord copy = record;
        copy.generated = true;
        copy.material = material;
        // What an empty slot of a multi-material gets on an ordinary node.
        copy.colour = Rgb(0.f, 0.f, 0.f, 0.f);
        Stack<IMaterialSet> sets;
        context.convertNodeMaterials(copy, sets);
        for (IMaterialSet& set : sets) {
            instance.addMaterialSet(std::move(set));
        }
    } else {
        instance.addMaterialSet({.material = createStrandMaterial(*hair, strandCount)});
    }
    addStrands(group, *hair, strandCount, context.isPlanarHair(node));
}

} // namespace Tamrix
