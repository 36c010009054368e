#pragma once

// V-Ray's area light, read through its first parameter block alone. Any read that fails throws Utils::InvalidParam; the
// dispatch then converts the node as one of the host's lights.

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/math/matrix.h"
#include "tamrixlib/utility/optional.h"

#include "tamrixlib/math/rgb.h"

#include <engine/animated.h>
#include <engine/excludednodes.h>
#include <host/mesh.h>
#include <host/object.h>
#include <host/paramtype.h>

class IParamBlock2;

namespace Tamrix {

class IGeometryGroup;
struct RenderParams;

inline constexpr Class_ID VRAY_LIGHT_CLASS_ID(0x3C5575A1, 0x5FD602DF);

struct VRayLightParam {
    enum : ParamID {
        ON = 0,
        TYPE = 1,
        /// Half the length of a plane, the radius of a disc or a sphere.
        SIZE0 = 2,
        /// Half the width of a plane.
        SIZE1 = 3,
        COLOR = 7,
        MULTIPLIER = 8,
        DOUBLE_SIDED = 9,
        INVISIBLE = 10,
        UNITS = 12,
        TEXMAP = 18,
        TEXMAP_ON = 19,
        AFFECT_GI = 25,
        AFFECT_REFLECTIONS = 30,
        /// Off makes the surface of the light fully transparent.
        CAST_SHADOWS = 32,
        DIRECTIONALITY = 36,
        TEMPERATURE = 38,
        COLOR_MODE = 39,
    };
};

enum class VRayLightType { PLANE = 0, DOME = 1, SPHERE = 2, MESH = 3, DISC = 4 };

/// The reference of a mesh light to the object that it takes its shape from.
inline constexpr int VRAY_LIGHT_MESH_REFERENCE = 1;

/// A stand-in for the shape of a VRayLight while its node is converted.
class VrayLightObject : public GeomObject {
public:
    /// Neither may be null.
    VrayLightObject(::Object& light, IParamBlock2* block) : light(light), block(block) {}

    Class_ID ClassID() override { return Class_ID(0, 0); }
    const MCHAR* GetObjectName() override { return u"Object"; }
    void GetClassName(MSTR& name) override { name = u"Object"; }
    Interval ObjectValidity(TimeValue t) override;
    /// Nothing that converts the light evaluates it or creates one with the mouse.
    ObjectState Eval(TimeValue t) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override;

protected:
    ::Object& light;
    IParamBlock2* const block;
};

namespace Vray {

AutoPtr<VrayLightObject> createRectangleLight(::Object& light, IParamBlock2& block);
AutoPtr<VrayLightObject> createDiskLight(::Object& light, IParamBlock2& block);
/// The shape of its picked object, or a cube of 20 units without one.
AutoPtr<VrayLightObject> createMeshLight(::Object& light);

// The meshes before the render mesh turns each u into 1 - u.
void buildRectangleMesh(float length, float width, Mesh& mesh);
void buildDiskMesh(float radius, int segments, Mesh& mesh);

} // namespace Vray

/// Adds the unit sphere, and scales each transform sample by the radius at its time. Answers the radius at the time of
/// the frame.
float addVraySphere(IGeometryGroup& group, AnimatedType<AffineTm>& transform, const IParamBlock2& block,
                    const RenderParams& params);

/// Reports an unknown colour mode against the node, which may be null.
Rgb vrayLightColor(const IParamBlock2& block, INode* node, TimeValue t);

/// The multiplier in the engine's radiance. `area` is in square metres.
float vrayLightIntensity(const IParamBlock2& block, float area, INode* node, TimeValue t);

/// From V-Ray's directionality to ours, by a table of 101 entries.
float vrayDirectionality(float directionality);

/// The script that asks for the include list of the named node, or for its exclude list.
String vrayNodeListScript(const String& nodeName, bool include);

/// Empty when the light lists no nodes.
Optional<ExcludedNodes> getVrayExcludedNodes(INode* node);
/// The nodes of the table that the script answers with; empty when it fails, answers anything else or an empty table.
Optional<ExcludedNodes> runNodeListScript(const String& script, bool includeMode);

} // namespace Tamrix
