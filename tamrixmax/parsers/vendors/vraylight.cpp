#include "tamrixmax/parsers/vendors/vraylight.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/common/check.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/parsers/materialfactory/strictreaders.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/nodeparser/lights.h"
#include "tamrixmax/parsers/shutter.h"
#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/boxmesh.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/lightemission.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/params.h"
#include "tamrixmaxshared/wrappers.h"

#include <engine/geometry.h>
#include <engine/material.h>
#include <engine/scene.h>
#include <host/atmosphere.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/maxscript.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/publishing.h>
#include <host/units.h>

#include <array>
#include <numbers>

namespace Tamrix {
namespace {

using Param = VRayLightParam;

constexpr int UNSUPPORTED_TYPE_CODE = 3;
constexpr int UNSUPPORTED_SETTING_CODE = 59;
constexpr const char16_t* SELECT_LABEL = u"Select node";

constexpr float LEAST_SIZE = 1e-6f;
constexpr int DISK_SEGMENTS = 16;
constexpr float BOX_HALF_SIZE = 10.f;
constexpr float SQUARE_METERS_PER_SQUARE_MILLIMETER = 1e-6f;
/// The physical scale without an active exposure control: 1 / 1500.
constexpr float DEFAULT_PHYSICAL_SCALE = 0.00066666666f;
constexpr float LUMENS_PER_WATT = 683.f;
constexpr float RADIANCE_TO_LUMINANCE = 2145.7078f;

enum class ColorMode { COLOR = 0, TEMPERATURE = 1 };
enum class Units { DEFAULT = 0, LUMINOUS_POWER = 1, LUMINANCE = 2, RADIANT_POWER = 3, RADIANCE = 4 };

int readInt(const IParamBlock2& block, const ParamID id, const TimeValue t) {
    return Utils::readInt(&block, id, t);
}

/// Every u of channel 1 as 1 - u.
void mirrorU(Mesh& mesh) {
    for (int i = 0; i < mesh.getNumTVerts(); ++i) {
        UVVert& uv = mesh.mapVerts(1)[i];
        uv.x = 1.f - uv.x;
    }
}

/// A shape of the light's own size, built again only when that changes.
template <int N>
class CachedShapeObject : public VrayLightObject {
public:
    using VrayLightObject::VrayLightObject;

    Mesh* GetRenderMesh(const TimeValue t, INode*, View&, BOOL& needDelete) override {
        const std::array<float, N> key = readKey(t);
        if (!built || key != cachedKey) {
            mesh = Mesh();
            build(key, mesh);
            mirrorU(mesh);
            cachedKey = key;
            built = true;
        }
        needDelete = FALSE;
        return &mesh;
    }

protected:
    virtual std::array<float, N> readKey(TimeValue t) const = 0;
    virtual void build(const std::array<float, N>& key, Mesh& mesh) const = 0;

private:
    Mesh mesh;
    std::array<float, N> cachedKey{};
    bool built = false;
};

class RectangleLightGeomObject final : public CachedShapeObject<2> {
public:
    using CachedShapeObject::CachedShapeObject;

protected:
    std::array<float, 2> readKey(const TimeValue t) const override {
        return {2.f * std::max(LEAST_SIZE, Utils::readFloat(block, Param::SIZE0, t)),
                2.f * std::max(LEAST_SIZE, Utils::readFloat(block, Param::SIZE1, t))};
    }
    void build(const std::array<float, 2>& key, Mesh& mesh) const override {
        Vray::buildRectangleMesh(key[0], key[1], mesh);
    }
};

class DiskLightGeomObject final : public CachedShapeObject<2> {
public:
    using CachedShapeObject::CachedShapeObject;

protected:
    std::array<float, 2> readKey(const TimeValue t) const override {
        return {std::max(LEAST_SIZE, Utils::readFloat(block, Param::SIZE0, t)), float(DISK_SEGMENTS)};
    }
    void build(const std::array<float, 2>& key, Mesh& mesh) const override {
        Vray::buildDiskMesh(key[0], int(key[1]), mesh);
    }
};

/// Hands on the render mesh of the object that the light takes its shape from.
class MeshLightGeomObject final : public VrayLightObject {
public:
    MeshLightGeomObject(::Object& light, IParamBlock2* block, GeomObject& shape)
        : VrayLightObject(light, block), shape(shape) {}

    Mesh* GetRenderMesh(const TimeValue t, INode* node, View& view, BOOL& needDelete) override {
        return shape.GetRenderMesh(t, node, view, needDelete);
    }

private:
    GeomObject& shape;
};

/// A mesh light without an object to take its shape from.
class BoxLightGeomObject final : public VrayLightObject {
public:
    using VrayLightObject::VrayLightObject;

    Mesh* GetRenderMesh(TimeValue, INode*, View&, BOOL& needDelete) override {
        auto* const mesh = new Mesh();
        Utils::boxToMesh(Box3(Point3(-BOX_HALF_SIZE, -BOX_HALF_SIZE, -BOX_HALF_SIZE),
                              Point3(BOX_HALF_SIZE, BOX_HALF_SIZE, BOX_HALF_SIZE)),
                         *mesh);
        mirrorU(*mesh);
        needDelete = TRUE;
        return mesh;
    }
};

/// Entry i is our directionality for V-Ray's of (100 - i) / 100.
constexpr std::array<float, 101> DIRECTIONALITIES = {
    1.00f, 0.96f, 0.88f, 0.82f, 0.78f, 0.74f, 0.72f, 0.69f, 0.68f, 0.66f, 0.65f, 0.63f, 0.62f, 0.61f, 0.60f,
    0.60f, 0.59f, 0.58f, 0.57f, 0.57f, 0.56f, 0.56f, 0.55f, 0.55f, 0.54f, 0.54f, 0.53f, 0.53f, 0.52f, 0.52f,
    0.51f, 0.51f, 0.51f, 0.50f, 0.50f, 0.50f, 0.49f, 0.49f, 0.49f, 0.49f, 0.48f, 0.48f, 0.48f, 0.47f, 0.47f,
    0.47f, 0.47f, 0.46f, 0.46f, 0.46f, 0.46f, 0.45f, 0.45f, 0.45f, 0.45f, 0.44f, 0.44f, 0.44f, 0.44f, 0.44f,
    0.43f, 0.43f, 0.43f, 0.43f, 0.42f, 0.42f, 0.42f, 0.42f, 0.41f, 0.41f, 0.41f, 0.41f, 0.41f, 0.40f, 0.40f,
    0.40f, 0.40f, 0.40f, 0.39f, 0.39f, 0.39f, 0.38f, 0.38f, 0.38f, 0.38f, 0.37f, 0.37f, 0.37f, 0.36f, 0.36f,
    0.36f, 0.35f, 0.35f, 0.35f, 0.34f, 0.33f, 0.33f, 0.32f, 0.31f, 0.30f, 0.00f};

/// The name as it stands inside a script's double quotes.
String escapeForScript(const String& name) {
    String escaped;
    for (const char16_t c : name) {
        switch (c) {
        case u'\\':
            escaped += u"\\\\";
            break;
        case u'"':
            escaped += u"\\\"";
            break;
        case u'\n':
            escaped += u"\\n";
            break;
        case u'\r':
            escaped += u"\\r";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

float physicalScale(const TimeValue t) {
    auto* const exposure = static_cast<ToneOperatorInterface*>(GetCOREInterface(TONE_OPERATOR_INTERFACE));
    ToneOperator* const control = exposure ? exposure->GetToneOperator() : nullptr;
    return control && control->Active(t) ? 1.f / control->GetPhysicalUnit(t) : DEFAULT_PHYSICAL_SCALE;
}

} // namespace

Interval VrayLightObject::ObjectValidity(const TimeValue t) {
    Interval valid = FOREVER;
    if (block) {
        block->GetValidity(t, valid);
    }
    return valid;
}

ObjectState VrayLightObject::Eval(TimeValue) {
    TAMRIX_STOP();
}

CreateMouseCallBack* VrayLightObject::GetCreateMouseCallBack() {
    TAMRIX_STOP();
}

namespace Vray {

void buildRectangleMesh(const float length, const float width, Mesh& mesh) {
    const float a = length / 2.f;
    const float b = width / 2.f;
    mesh.setNumVerts(4);
    mesh.setVert(0, -a, -b, 0.f);
    mesh.setVert(1, a, -b, 0.f);
    mesh.setVert(2, a, b, 0.f);
    mesh.setVert(3, -a, b, 0.f);
    mesh.setNumFaces(2);
    mesh.setNumTVerts(4);
    const UVVert corners[] = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {0.f, 1.f, 0.f}};
    for (int i = 0; i < 4; ++i) {
        mesh.setTVert(i, corners[i]);
    }
    const DWORD faces[2][3] = {{0, 2, 1}, {2, 0, 3}};
    for (int f = 0; f < 2; ++f) {
        Face& face = mesh.faces[f];
        face.setVerts(faces[f][0], faces[f][1], faces[f][2]);
        face.setSmGroup(1);
        face.setMatID(0);
        face.setEdgeVisFlags(false, true, true);
        mesh.mapFaces(1)[f].setTVerts(faces[f][0], faces[f][1], faces[f][2]);
    }
}

void buildDiskMesh(const float radius, const int segments, Mesh& mesh) {
    mesh.setNumVerts(segments + 1);
    mesh.setNumFaces(segments);
    mesh.setNumTVerts(segments + 1);
    mesh.setVert(0, 0.f, 0.f, 0.f);
    mesh.setTVert(0, UVVert(0.5f, 0.5f, 0.f));
    for (int i = 1; i <= segments; ++i) {
        const float phi = float(i - 1) * 2.f * std::numbers::pi_v<float> / float(segments);
        mesh.setVert(i, radius * std::cos(phi), radius * std::sin(phi), 0.f);
        mesh.setTVert(i, UVVert((1.f + std::cos(phi)) / 2.f, (1.f + std::sin(phi)) / 2.f, 0.5f));
    }
    for (int i = 1; i <= segments; ++i) {
        Face& face = mesh.faces[i - 1];
        face.setVerts(0, DWORD(i % segments + 1), DWORD(i));
        face.setSmGroup(1);
        face.setMatID(0);
        face.setEdgeVisFlags(false, true, false);
        mesh.mapFaces(1)[i - 1].setTVerts(0, DWORD(i % segments + 1), DWORD(i));
    }
}

AutoPtr<VrayLightObject> createRectangleLight(::Object& light, IParamBlock2& block) {
    return makeAuto<RectangleLightGeomObject>(light, &block);
}

AutoPtr<VrayLightObject> createDiskLight(::Object& light, IParamBlock2& block) {
    return makeAuto<DiskLightGeomObject>(light, &block);
}

AutoPtr<VrayLightObject> createMeshLight(::Object& light) {
    IParamBlock2* const block = Utils::getParamBlockByIndex(&light, 0);
    auto* const shape = light.NumRefs() > VRAY_LIGHT_MESH_REFERENCE
                            ? dynamic_cast<GeomObject*>(light.GetReference(VRAY_LIGHT_MESH_REFERENCE))
                            : nullptr;
    if (shape) {
        return makeAuto<MeshLightGeomObject>(light, block, *shape);
    }
    return makeAuto<BoxLightGeomObject>(light, block);
}

} // namespace Vray

float addVraySphere(IGeometryGroup& group, AnimatedType<AffineTm>& transform, const IParamBlock2& block,
                    const RenderParams& params) {
    const int segments = transform.getSegmentCount();
    for (int j = 0; j <= segments; ++j) {
        const float radius =
            std::max(LEAST_SIZE, Utils::readFloat(&block, Param::SIZE0, getSampleTime(params, j, segments)));
        AffineTm& sample = transform[j];
        sample = sample * AffineTm::scale(Dir(radius));
    }
    group.reservePrimitives(1);
    group.addPrimitive(SphereData());
    return std::max(LEAST_SIZE, Utils::readFloat(&block, Param::SIZE0, params.time));
}

Rgb vrayLightColor(const IParamBlock2& block, INode* const node, const TimeValue t) {
    switch (ColorMode(readInt(block, Param::COLOR_MODE, t))) {
    case ColorMode::COLOR:
        return Utils::readColor(&block, Param::COLOR, t);
    case ColorMode::TEMPERATURE:
        return blackbodyRgb(Utils::readFloat(&block, Param::TEMPERATURE, t)).withAlpha(1.f);
    default:
        reportNodeWarning(node, UNSUPPORTED_SETTING_CODE, u"VRayLight uses unsupported color mode", SELECT_LABEL);
        return Rgb(1.f, 1.f, 1.f, 1.f);
    }
}

float vrayLightIntensity(const IParamBlock2& block, const float area, INode* const node, const TimeValue t) {
    const float multiplier = Utils::readFloat(&block, Param::MULTIPLIER, t);
    const int units = readInt(block, Param::UNITS, t);
    if (Units(units) == Units::DEFAULT) {
        return multiplier;
    }
    const float scale = physicalScale(t);
    switch (Units(units)) {
    case Units::LUMINOUS_POWER:
        return scale / area * multiplier;
    case Units::LUMINANCE:
        return scale * std::numbers::pi_v<float> * multiplier;
    case Units::RADIANT_POWER:
        return scale * LUMENS_PER_WATT / area * multiplier;
    case Units::RADIANCE:
        return scale * RADIANCE_TO_LUMINANCE * multiplier;
    default:
        reportNodeError(node, UNSUPPORTED_SETTING_CODE, u"VRayLight uses unsupported intensity unit", SELECT_LABEL);
        return multiplier;
    }
}

float vrayDirectionality(const float directionality) {
    const float scaled = std::trunc(100.f * directionality);
    const int index = scaled != scaled ? 100 : int(std::clamp(100.f - scaled, 0.f, 100.f));
    return DIRECTIONALITIES[index];
}

String vrayNodeListScript(const String& nodeName, const bool include) {
    return u"\n            l = getNodeByName(\"" + escapeForScript(nodeName) + u"\")\n            " +
           (include ? u"l.includeList" : u"l.excludeList") + u"\n        ";
}

Optional<ExcludedNodes> runNodeListScript(const String& script, const bool includeMode) {
    FPValue result;
    if (!ExecuteMAXScriptScript(toMstr(script).data(), TRUE, &result, TRUE) || result.type != TYPE_INODE_TAB) {
        return {};
    }
    Stack<INode*> nodes;
    for (int i = 0; i < result.n_tab.Count(); ++i) {
        if (INode* const listed = result.n_tab[i]) {
            nodes.push(listed);
        }
    }
    // An empty list in include mode would light nothing, which no light without lists is meant to do.
    if (nodes.isEmpty()) {
        return {};
    }
    return ExcludedNodes(std::move(nodes), includeMode);
}

Optional<ExcludedNodes> getVrayExcludedNodes(INode* const node) {
    const String name = node->GetName();
    if (auto included = runNodeListScript(vrayNodeListScript(name, true), true)) {
        return included;
    }
    return runNodeListScript(vrayNodeListScript(name, false), false);
}

void parseVrayLight(ParseContext& context, const NodeRecord& record) {
    const RenderParams& params = context.getRenderParams();
    const TimeValue t = params.time;
    INode* const node = record.node;
    ::Object* const light = Utils::unwrapScriptedLight(Utils::getBaseObject(node, t));
    IParamBlock2* const block = light ? Utils::getParamBlockByIndex(light, 0) : nullptr;
    if (!block || !readInt(*block, Param::ON, t)) {
        return;
    }

    AnimatedType<AffineTm> transform = record.transform;
    IGeometryGroup& group = context.getScene().getGeometryGroup(record.index);
    try {
        NativeMtlData data;
        data.name = String(u"vrayLight_") + node->GetName();
        const auto type = VRayLightType(readInt(*block, Param::TYPE, t));
        float sizeFactor = 1.f;
        const auto addShape = [&](AutoPtr<VrayLightObject> shape) {
            addLightGeometry(context, node, *shape, group);
            data.twoSidedEmission = Utils::readBool(block, Param::DOUBLE_SIDED, t);
        };
        switch (type) {
        case VRayLightType::PLANE:
            addShape(Vray::createRectangleLight(*light, *block));
            break;
        case VRayLightType::SPHERE:
            sizeFactor = addVraySphere(group, transform, *block, params);
            break;
        case VRayLightType::MESH:
            addShape(Vray::createMeshLight(*light));
            break;
        case VRayLightType::DISC:
            addShape(Vray::createDiskLight(*light, *block));
            break;
        default:
            reportNodeError(node, UNSUPPORTED_TYPE_CODE, u"This type of VRayLight cannot be used with Tamrix yet",
                            SELECT_LABEL);
            context.getScene().remove(&group);
            return;
        }

        const Rgb color = vrayLightColor(*block, node, t);
        float area =
            totalArea(group) * sqr(sizeFactor) * sqr(getMillimetersPerUnit()) * SQUARE_METERS_PER_SQUARE_MILLIMETER;
        if (data.twoSidedEmission) {
            area *= 2.f;
        }
        float intensity = vrayLightIntensity(*block, area, node, t);
        const float mean = (color.r + color.g + color.b) / 3.f;
        if (readInt(*block, Param::UNITS, t) != 0 && mean > 0.f) {
            intensity /= mean;
        }

        SharedPtr<Abstract::Map> map;
        if (type != VRayLightType::SPHERE && Utils::readBool(block, Param::TEXMAP_ON, t)) {
            Texmap* texmap = nullptr;
            Interval valid = FOREVER;
            if (!block->GetValue(Param::TEXMAP, t, texmap, valid)) {
                throw Utils::InvalidParam();
            }
            if (texmap) {
                texmap->LoadMapFiles(t);
                texmap->Update(t, valid);
                map = makeShared<MaxMap>(params, node, texmap, MapFlag::OPAQUE, intensity, 1.f);
            }
        }
        data.emission = ColorOrMap(color * intensity, map);
        if (!Utils::readBool(block, Param::CAST_SHADOWS, t)) {
            data.opacity = {};
        }
        data.emissionDirectionality = vrayDirectionality(Utils::readFloat(block, Param::DIRECTIONALITY, t));
        if (auto excluded = getVrayExcludedNodes(node)) {
            data.emissionExcludeList = std::move(*excluded);
        }

        IMaterialSet set{.material = data.createMaterial()};
        set.visibleDirectly = !Utils::readBool(block, Param::INVISIBLE, t);
        set.visibleToGi = Utils::readBool(block, Param::AFFECT_GI, t);
        set.visibleInReflections = Utils::readBool(block, Param::AFFECT_REFLECTIONS, t);
        group.addInstance(std::move(transform), node, ParseContext::makeInstanceData(record))
            .addMaterialSet(std::move(set));
        // Generated copies of the light get no registration of their own.
        context.registerNodeDependency(node, &group);
    } catch (...) {
        context.getScene().remove(&group);
        throw;
    }
}

} // namespace Tamrix
