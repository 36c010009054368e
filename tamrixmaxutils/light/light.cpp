#include "tamrixmaxutils/light/light.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixmaxshared/colorcorrection.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/gamma.h"
#include "tamrixmaxshared/lightemission.h"
#include "tamrixmaxutils/framework/fileparam.h"
#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/light/shapes.h"

#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>

namespace Tamrix {
namespace {

using Param = LightParam;

constexpr Color TARGET_COLOR(1.f, 1.f, 0.f);

/// Intensities below this are not divided by.
constexpr float MIN_INTENSITY = 1e-6f;

/// A version further above ours than this dates from before the present numbering.
constexpr DWORD FUTURE_VERSIONS = 100;

} // namespace

Light::Light(ClassDesc2* const classDesc) : LightTemplate(classDesc), TargetableObject(*this, TARGET_COLOR) {
    rebuild();
}

void Light::rebuild() {
    // Asked first because setting it searches the whole scene for our nodes.
    if (pblock->GetInt(Param::TARGETED)) {
        pblock->SetValue(Param::TARGETED, 0, FALSE);
    }
    replaceShape(pblock->GetInt(Param::SHAPE));
    ies = {};
    emittingArea = 0.f;
    lastUnits = {};
}

void Light::Reset() {
    // The default intensity is not to be converted from the units that we had.
    lastUnits = {};
    LightTemplate::Reset();
    rebuild();
}

void Light::cloneDataFrom(const Light& source) {
    rebuild();
    pblock->SetValue(Param::IES_FILE, 0, source.pblock->GetAssetUser(Param::IES_FILE));
    pblock->SetValue(Param::TARGETED, 0, source.pblock->GetInt(Param::TARGETED));
}

IOResult Light::Load(ILoad* const load) {
    rebuild();
    convertAfterLoad(*load, *this, finishLoading);
    return LightTemplate::Load(load);
}

void Light::finishLoading(IParamBlock2& block, const DWORD savedVersion) {
    // The targets have come with the scene. A file that gave the block to another owner is refused by the host; this
    // light then has nothing to finish.
    auto* const owner = dynamic_cast<Light*>(block.GetOwner());
    if (!owner) {
        return;
    }
    Light& light = *owner;
    light.updatesSuspended = true;
    block.CallSets();
    light.updatesSuspended = false;

    if (savedVersion < LIGHT_BLOCK_VERSION || savedVersion > LIGHT_BLOCK_VERSION + FUTURE_VERSIONS) {
        block.SetValue(Param::NONDIRECTIONAL_FAKE, 0, FALSE);
    }
}

void Light::RefAdded(const RefMakerHandle maker) {
    hasNode = hasNode || dynamic_cast<INode*>(maker);
}

void Light::EnumAuxFiles(AssetEnumCallback& callback, const DWORD flags) {
    if ((flags & FILE_ENUM_CHECK_AWORK1) && TestAFlag(A_WORK1)) {
        return;
    }
    reportFileParam(*pblock, Param::IES_FILE, MaxSDK::AssetManagement::kPhotometricAsset, callback, flags);
    GenLight::EnumAuxFiles(callback, flags);
}

BaseInterface* Light::GetInterface(const Interface_ID id) {
    if (id == DOVREL_LIGHT_INTERFACE_ID) {
        return static_cast<IDovrelLightInterface*>(this);
    }
    if (id == MaxSDK::Graphics::IOBJECT_DISPLAY2_INTERFACE_ID) {
        return static_cast<IObjectDisplay2*>(this);
    }
    return GenLight::GetInterface(id);
}

void Light::replaceShape(const int kind) {
    lightShape = createLightShape(*this, kind);
    shapeKind = kind;
}

Abstract::LightType& Light::getLightShape(const TimeValue t) {
    // A keyed shape changes without being set.
    if (const int kind = pblock->GetInt(Param::SHAPE, t); kind != shapeKind) {
        replaceShape(kind);
    }
    return *lightShape;
}

BOOL Light::PolygonCount(const TimeValue t, int& faces, int& vertices) {
    const Mesh& mesh = getLightShape(t).getMesh(t);
    faces = mesh.getNumFaces();
    vertices = mesh.getNumVerts();
    return TRUE;
}

void Light::onParamSet(const ParamID id, const PB2Value& value, const TimeValue t) {
    switch (id) {
    case Param::SHAPE:
        replaceShape(value.i);
        break;
    case Param::INTENSITY_UNITS:
        changeUnits(value.i, t);
        break;
    case Param::TARGETED:
        updateTargetNode(Param::TARGET_DISTANCE, value.i);
        break;
    case Param::IES_ON:
    case Param::IES_FILE:
        ies.invalidate();
        [[fallthrough]];
    default:
        pblock->GetDesc()->InvalidateUI();
    }
}

/// Keeps the light as bright as it was. One that has never been drawn only notes the units, so that a script can set
/// them and the intensity in either order.
void Light::changeUnits(const int units, const TimeValue t) {
    if (lastUnits && *lastUnits != units && emittingArea > 0.f) {
        const float from = convertIntensity(*lastUnits, emittingArea, 1.f);
        const float to = std::max(convertIntensity(units, emittingArea, 1.f), MIN_INTENSITY);
        pblock->SetValue(Param::INTENSITY, t, pblock->GetFloat(Param::INTENSITY, t) * from / to);
    }
    lastUnits = units;
}

void Light::measureArea(const TimeValue t, const Matrix3& nodeTm) {
    const Mesh& mesh = getLightShape(t).getMesh(t);
    double area = 0.0;
    for (const Face& face : mesh.faces) {
        const auto edgeTo = [&](const int corner) {
            return nodeTm.VectorTransform(mesh.verts[face.v[corner]] - mesh.verts[face.v[0]]);
        };
        area += 0.5 * Length(CrossProd(edgeTo(1), edgeTo(2)));
    }
    emittingArea = float(area);
    lastUnits = pblock->GetInt(Param::INTENSITY_UNITS, t);
}

Color Light::getViewportColor(const TimeValue t, Interval& valid) const {
    int mode = LightColorMode::DIRECT;
    pblock->GetValue(Param::COLOR_MODE, t, mode, valid);

    Color color;
    if (mode == LightColorMode::KELVIN) {
        float kelvin = 0.f;
        pblock->GetValue(Param::BLACKBODY_TEMP, t, kelvin, valid);
        color = toColor(blackbodyRgb(kelvin));
    } else {
        TAMRIX_CHECK(mode == LightColorMode::DIRECT || mode == LightColorMode::TEXMAP);
        pblock->GetValue(Param::COLOR, t, color, valid);
    }
    const auto encode = [gamma = Utils::getDisplayGamma()](const float linear) {
        return std::pow(std::max(linear, 0.f), 1.f / gamma);
    };
    return {encode(color.r), encode(color.g), encode(color.b)};
}

const Mesh* Light::getMesh(const TimeValue t, const Mesh*& mesh, BOOL& needsDelete) {
    needsDelete = FALSE;
    mesh = &getLightShape(t).getMesh(t);
    return mesh;
}

void Light::getEmission(const TimeValue t, const Matrix3& nodeTm, Point3& color, float& intensity, Texmap*& texmap) {
    measureArea(t, nodeTm);
    const LightEmission emission = Tamrix::getEmission(*pblock, t, emittingArea);
    color = toPoint3(emission.color);
    intensity = emission.intensity;
    texmap = emission.texmap;
}

void Light::bakeLightMix(const Rgb& color, const float multiplier) {
    const TimeValue t = GetCOREInterface()->GetTime();
    const int mode = pblock->GetInt(Param::COLOR_MODE, t);
    if (mode == LightColorMode::TEXMAP) {
        Texmap* const map = pblock->GetTexmap(Param::TEXMAP, t);
        pblock->SetValue(Param::TEXMAP, t, Utils::wrapInColorCorrect(map, color, multiplier));
        return;
    }
    if (mode == LightColorMode::KELVIN) {
        pblock->SetValue(Param::COLOR_MODE, 0, LightColorMode::DIRECT);
        pblock->SetValue(Param::COLOR, 0, toColor(blackbodyRgb(pblock->GetFloat(Param::BLACKBODY_TEMP, t))));
    }

    // The colour keeps its brightest channel at 1 and the intensity takes the rest, unless nothing is left.
    const Rgb tinted = color * toRgb(pblock->GetColor(Param::COLOR, t));
    const float scaled = multiplier * pblock->GetFloat(Param::INTENSITY, t);
    const float peak = maxComponent(tinted * scaled);
    const bool shines = peak > MIN_INTENSITY;
    pblock->SetValue(Param::COLOR, t, toColor(shines ? tinted * scaled / peak : tinted));
    pblock->SetValue(Param::INTENSITY, t, shines ? peak : scaled);
}

} // namespace Tamrix
