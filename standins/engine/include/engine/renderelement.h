#pragma once

#include "tamrixlib/utility/function.h"

#include <engine/excludednodes.h>
#include <engine/map.h>

namespace Tamrix {

namespace Utils {
/// The application's. The engine only hands it back.
enum class SelectionAction;
} // namespace Utils

/// What a render element shows.
enum class RenderPass {
    ALPHA = 1000,
    SOURCE_COLOR = 1001,
    COMPONENTS = 1002,
    SHADOWS = 1003,
    ALBEDO = 1004,
    RAW_COMPONENT = 1005,
    LIGHT_SELECT = 1006,
    NORMALS = 1007,
    NORMALS_DOT_PRODUCT = 1008,
    NORMALS_DISCREPANCY = 1009,
    /// The bumped normal in the frame of the unbumped one, for baking normal maps.
    NORMAL_MAP = 1010,
    PRIMITIVE_COORDS = 1011,
    UVW_COORDS = 1012,
    VELOCITY = 1013,
    Z_DEPTH = 1014,
    WORLD_POSITION = 1015,
    ID = 1016,
    MAP = 1017,
    BEAUTY = 2000,
    RENDER_STAMP = 2001,
    SAMPLING_FOCUS = 2002,
    BLOOM_GLARE = 2003,
    LIGHT_MIX = 2004,
};

/// What the colours of an id element tell apart.
enum class IdKind { PRIMITIVE = 0, GEOMETRY_GROUP = 1, INSTANCE = 2, MATERIAL = 3, SOURCE_NODE = 4 };

/// Opacity is a source colour only.
enum class MaterialComponent { DIFFUSE = 0, TRANSLUCENCY = 1, REFLECT = 2, REFRACT = 3, OPACITY = 4 };

enum class VelocityMode { WORLD = 0, CAMERA = 1 };

/// An extra picture to render beside the beauty. Each pass reads only the fields that concern it.
struct TAMRIXCORE_API RenderElementData : Polymorphic {
    Optional<RenderPass> pass;
    String name;

    /// When off, a pixel shows what lies at its very centre.
    bool filtering = true;
    bool denoise = false;
    bool applyBloom = false;
    bool applyGlare = false;

    /// The distances shown white and black.
    float zMin = 0.f;
    float zMax = 100.f;
    bool zClip = true;
    bool overrideEnviroDistance = false;
    float enviroDistance = 0.f;

    int uvwChannel = 0;

    SharedPtr<Abstract::Map> map;
    /// The nodes on which the map is shown.
    ExcludedNodes nodes;
    /// Otherwise the map is also evaluated for rays that leave the scene.
    bool overrideBackground = false;
    Rgb backgroundColor;

    IdKind idKind = IdKind::PRIMITIVE;

    // What the components pass adds up. All of them together give the beauty.
    bool directDiffuse = false;
    bool directTranslucency = false;
    bool directReflect = false;
    bool directRefract = false;
    bool indirectDiffuse = false;
    bool indirectTranslucency = false;
    bool indirectReflect = false;
    bool indirectRefract = false;
    /// With the environment where it is seen directly.
    bool emission = false;
    bool directVolumetrics = false;
    bool indirectVolumetrics = false;

    MaterialComponent rawComponent = MaterialComponent::DIFFUSE;
    MaterialComponent sourceColor = MaterialComponent::DIFFUSE;
    bool shadingNormals = true;
    float denoiseAmount = 1.f;
    float samplingFocusIntensity = 1.f;

    VelocityMode velocityMode = VelocityMode::WORLD;
    float velocityMultiplier = 1.f;
    float velocityOffset = 0.f;

    Stack<INode*> lightNodes;
    bool includeEnvironment = false;
    bool includesSun = false;
    Function<bool(const Rgb&, float)> applyLightMix;
    Function<void(Utils::SelectionAction)> selectLights;

    /// An albedo below the first is shown blue; a diffuse and translucent albedo above the second, red.
    float albedoDarkThreshold = 0.f;
    float albedoBrightThreshold = 0.85f;
};

} // namespace Tamrix
