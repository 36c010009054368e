#include <vendors/hairfur.h>

#include "standins/vendors/hairfurbridge/include/hairfur/scratchfile.h"
#include "standins/vendors/src/blockobject.h"
#include "standins/vendors/src/bytereader.h"

#include <host/classdesc.h>
#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/material.h>
#include <host/math.h>
#include <host/mesh.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/object.h>
#include <host/paramblock.h>
#include <host/triobject.h>
#include <host/wholefile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace Vendors::HairFur {

namespace {

std::atomic<WriterFailure> writerFailure{WriterFailure::NONE};

const std::vector<ParamRow> ROWS = {
    intParam(Param::STRANDS_PER_FACE, u"strands_per_face", 4),
    intParam(Param::SEGMENTS, u"segments", 3),
    floatParam(Param::LENGTH, u"length", 10.f),
    floatParam(Param::ROOT_WIDTH, u"root_width", 1.f),
    floatParam(Param::TIP_WIDTH, u"tip_width", 0.5f),
    colorParam(Param::ROOT_COLOR, u"root_color", Color(0.3f, 0.2f, 0.1f)),
    colorParam(Param::TIP_COLOR, u"tip_color", Color(0.8f, 0.6f, 0.3f)),
    floatParam(Param::OPACITY, u"opacity", 1.f),
    floatParam(Param::GLOSSINESS, u"glossiness", 0.75f),
    floatParam(Param::SPECULAR, u"specular", 0.5f),
    boolParam(Param::MAPPED, u"mapped", true),
    boolParam(Param::USE_MATERIAL, u"use_material"),
    mtlParam(Param::MATERIAL, u"material"),
    stringParam(Param::RENDERER, u"renderer", u"None"),
};

/// The node's mesh, which the hair grows from.
class HairFurObject final : public GeomObject {
public:
    explicit HairFurObject(Mesh mesh) : mesh(std::move(mesh)) {}

    Class_ID ClassID() override { return OBJECT_CLASS_ID; }
    void GetClassName(MSTR& name) override { name = u"HairFurObject"; }
    Interval ObjectValidity(const TimeValue t) override { return {t, t}; }
    Mesh* GetRenderMesh(TimeValue, INode*, View&, BOOL& needDelete) override {
        needDelete = FALSE;
        return &mesh;
    }
    void GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) override { box = mesh.getBoundingBox(); }

    /// So that further modifiers, Hair and Fur's among them, can work on the mesh.
    int CanConvertToType(const Class_ID type) override { return type == triObjectClassID ? 1 : 0; }
    Object* ConvertToType(TimeValue, const Class_ID type) override {
        if (type != triObjectClassID) {
            return nullptr;
        }
        TriObject* const triangles = CreateNewTriObject();
        triangles->mesh = mesh;
        return triangles;
    }

    Mesh mesh;
};

class HairFurModifier final : public BlockObject<HairFurModifier, Modifier> {
public:
    using BlockObject::BlockObject;

    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL | TOPO_CHANNEL | TEXMAP_CHANNEL; }
    ChannelMask ChannelsChanged() override { return 0; }
    Class_ID InputType() override { return triObjectClassID; }
    void ModifyObject(TimeValue, ModContext&, ObjectState* const state, INode*) override {
        if (auto* const triangles = dynamic_cast<TriObject*>(state->obj)) {
            state->obj = new HairFurObject(triangles->mesh);
        }
    }
};

class HairFurModifierDesc final : public ClassDesc2 {
public:
    HairFurModifierDesc() : block({.id = 0, .name = u"HairModPb", .classDesc = this, .reference = 0}, ROWS) {}

    int IsPublic() override { return TRUE; }
    void* Create(BOOL = FALSE) override { return static_cast<Modifier*>(new HairFurModifier(*this)); }
    const MCHAR* ClassName() override { return u"HairMod"; }
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }
    Class_ID ClassID() override { return MODIFIER_CLASS_ID; }
    const MCHAR* Category() override { return u"Hair and Fur"; }

private:
    ParamBlockDesc2 block;
};

/// A scratch file's content, in its order.
struct Scratch {
    std::vector<std::uint32_t> ranges;
    std::vector<float> strandValues;
    std::vector<float> mappings;
    std::vector<float> points;
    int channelCount = -1;
    std::uint32_t strandCount = 0;
};

/// A point of a face, from two numbers in [0, 1).
Point3 onFace(const Point3 corners[3], float u, float v) {
    if (u + v > 1.f) {
        u = 1.f - u;
        v = 1.f - v;
    }
    return corners[0] * (1.f - u - v) + corners[1] * u + corners[2] * v;
}

/// Grows the modifier's strands on each face of the mesh, placed by the transform.
void grow(const HairFurModifier& modifier, const Mesh& mesh, const Matrix3& transform, const TimeValue t,
          Scratch& scratch) {
    IParamBlock2* const block = modifier.block();
    const int perFace = std::clamp(block->GetInt(Param::STRANDS_PER_FACE, t), 0, 1000);
    const int segments = std::clamp(block->GetInt(Param::SEGMENTS, t), 1, 100);
    const float length = block->GetFloat(Param::LENGTH, t);
    const Color root = block->GetColor(Param::ROOT_COLOR, t);
    const Color tip = block->GetColor(Param::TIP_COLOR, t);
    const bool mapped = block->GetInt(Param::MAPPED, t) != 0 && mesh.mapSupport(1);
    const int channels = mapped ? 1 : 0;
    // Every strand of a file has as many channels; the first mesh decides.
    if (scratch.channelCount < 0) {
        scratch.channelCount = channels;
    }
    const float strandValues[] = {block->GetFloat(Param::OPACITY, t), block->GetFloat(Param::GLOSSINESS, t),
                                  block->GetFloat(Param::SPECULAR, t), block->GetFloat(Param::ROOT_WIDTH, t),
                                  block->GetFloat(Param::TIP_WIDTH, t)};
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const DWORD* const v = mesh.faces[std::size_t(f)].v;
        const Point3 corners[3] = {transform.PointTransform(mesh.verts[v[0]]),
                                   transform.PointTransform(mesh.verts[v[1]]),
                                   transform.PointTransform(mesh.verts[v[2]])};
        const Point3 normal = Normalize(CrossProd(corners[1] - corners[0], corners[2] - corners[0]));
        for (int s = 0; s < perFace; ++s) {
            // A golden-ratio sequence spreads the roots evenly over the face.
            const float u = (float(s) + 0.5f) / float(perFace);
            const float w = std::fmod(float(s) * 0.618034f + 0.309017f, 1.f);
            const Point3 start = onFace(corners, u, w);
            const auto first = std::uint32_t(scratch.points.size() / 3);
            for (int p = 0; p <= segments; ++p) {
                const Point3 point = start + normal * (length * float(p) / float(segments));
                scratch.points.insert(scratch.points.end(), {point.x, point.y, point.z});
            }
            scratch.ranges.insert(scratch.ranges.end(), {first, std::uint32_t(scratch.points.size() / 3)});
            scratch.strandValues.insert(scratch.strandValues.end(), {root.r, root.g, root.b, tip.r, tip.g, tip.b});
            scratch.strandValues.insert(scratch.strandValues.end(), std::begin(strandValues), std::end(strandValues));
            for (int c = 0; c < scratch.channelCount; ++c) {
                Point3 uvw;
                if (mapped) {
                    const DWORD* const tv = mesh.mapFaces(1)[f].t;
                    const UVVert* const uv = mesh.mapVerts(1);
                    const Point3 mapCorners[3] = {uv[tv[0]], uv[tv[1]], uv[tv[2]]};
                    uvw = onFace(mapCorners, u, w);
                }
                scratch.mappings.insert(scratch.mappings.end(), {uvw.x, uvw.y, uvw.z});
            }
            ++scratch.strandCount;
        }
    }
}

/// The hair of every node whose modifiers are enabled, in world space or else in each node's object space.
Scratch gather(const TimeValue t, const bool worldSpace) {
    Scratch scratch;
    std::vector<INode*> pending = {GetCOREInterface()->GetRootNode()};
    while (!pending.empty()) {
        INode* const node = pending.back();
        pending.pop_back();
        for (int i = node->NumberOfChildren() - 1; i >= 0; --i) {
            pending.push_back(node->GetChildNode(i));
        }
        auto* const derived = dynamic_cast<IDerivedObject*>(node->GetObjectRef());
        if (!derived) {
            continue;
        }
        std::vector<HairFurModifier*> modifiers;
        for (int i = 0; i < derived->NumModifiers(); ++i) {
            auto* const modifier = dynamic_cast<HairFurModifier*>(derived->GetModifier(i));
            if (modifier && modifier->IsEnabled() && modifier->IsEnabledInRender()) {
                modifiers.push_back(modifier);
            }
        }
        auto* const object = modifiers.empty() ? nullptr : dynamic_cast<HairFurObject*>(node->EvalWorldState(t).obj);
        if (!object) {
            continue;
        }
        const Matrix3 transform = worldSpace ? node->GetObjectTM(t) : Matrix3();
        for (const HairFurModifier* const modifier : modifiers) {
            grow(*modifier, object->mesh, transform, t, scratch);
        }
    }
    scratch.channelCount = std::max(scratch.channelCount, 0);
    return scratch;
}

bool writeScratchFile(const MSTR& nativePath, const TimeValue t, const bool worldSpace) {
    const Scratch scratch = gather(t, worldSpace);
    std::vector<BYTE> bytes(std::begin(HairFurScratch::MAGIC), std::end(HairFurScratch::MAGIC));
    putBytes(bytes, HairFurScratch::VERSION);
    putBytes(bytes, scratch.strandCount);
    putBytes(bytes, std::uint32_t(scratch.points.size() / 3));
    putBytes(bytes, std::int32_t(scratch.channelCount));
    for (std::uint32_t s = 0; s < scratch.strandCount; ++s) {
        putBytes(bytes, scratch.ranges[2 * s]);
        putBytes(bytes, scratch.ranges[2 * s + 1]);
        for (int i = 0; i < HairFurScratch::STRAND_FLOATS; ++i) {
            putBytes(bytes, scratch.strandValues[std::size_t(s) * HairFurScratch::STRAND_FLOATS + std::size_t(i)]);
        }
        for (int i = 0; i < 3 * scratch.channelCount; ++i) {
            putBytes(bytes, scratch.mappings[std::size_t(s) * std::size_t(3 * scratch.channelCount) + std::size_t(i)]);
        }
    }
    for (const float value : scratch.points) {
        putBytes(bytes, value);
    }
    try {
        HostStandin::replaceWholeFile(nativePath, bytes);
    } catch (const HostStandin::HostError&) {
        return false;
    }
    return true;
}

class ScratchInterface final : public FPStaticInterface {
public:
    ScratchInterface()
        : FPStaticInterface(SCRATCH_INTERFACE, u"HairFurScratch", {}, nullptr, FP_CORE,
                            {{.ID = WRITE_SCRATCH_FILE,
                              .internal_name = u"writeScratchFile",
                              .result_type = TYPE_BOOL,
                              .params = {{u"path", TYPE_STRING}, {u"time", TYPE_INT}, {u"worldSpace", TYPE_INT}}}}) {}

    FPStatus _dispatch_fn(const FunctionID id, TimeValue, FPValue& result, FPParams* const params) override {
        if (id != WRITE_SCRATCH_FILE) {
            return FPS_NO_SUCH_FUNCTION;
        }
        const WriterFailure failure = writerFailure.load();
        if (failure == WriterFailure::THROWS) {
            throw std::runtime_error("Hair and Fur could not grow the hair");
        }
        const MSTR path(params->params[0].s);
        const bool written = failure == WriterFailure::NONE && !path.isNull() &&
                             writeScratchFile(path, params->params[1].i, params->params[2].i == 1);
        result.Load(TYPE_BOOL, written);
        return written ? FPS_OK : FPS_FAIL;
    }
};

} // namespace

void install() {
    static HairFurModifierDesc desc;
    static ScratchInterface scratch;
    ClassDirectory& directory = ClassDirectory::GetInstance();
    if (!directory.FindClass(OSM_CLASS_ID, desc.ClassID())) {
        directory.AddClass(&desc);
    }
}

void setWriterFailure(const WriterFailure failure) {
    writerFailure.store(failure);
}

} // namespace Vendors::HairFur
