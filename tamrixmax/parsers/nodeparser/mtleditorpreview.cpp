// Material previews in the engine's own preview scene.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/walks.h"

#include <engine/core.h>
#include <engine/mtleditorpreview.h>
#include <engine/propertyids.h>
#include <engine/settings.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/object.h>
#include <host/triobject.h>

namespace Tamrix {

namespace {

constexpr float DEFAULT_SCENE_SIZE = 100.f;

/// The host's samples that are told apart by their faces: a cube, and the ball of the material editor.
constexpr int CUBE_FACES = 12;
constexpr int SAMPLE_BALL_FACES = 840;
constexpr float CUBE_SIZE_SCALE = 1.55f * 0.5f;
constexpr float OTHER_SIZE_SCALE = 1.33f * 0.5f;

/// The engine chooses its own random seed for a preview.
constexpr int ENGINE_CHOOSES_SEED = -1;

} // namespace

float SceneParser::previewSceneSize(INode* const root) {
    INode* sample = nullptr;
    Utils::forEachNode(root, [&](INode* node) {
        ::Object* object = node->GetObjectRef();
        if (object && object->CanConvertToType(triObjectClassID)) {
            sample = node;
            return false;
        }
        return true;
    });
    if (!sample) {
        return DEFAULT_SCENE_SIZE;
    }
    ::Object* object = sample->GetObjectRef();
    Box3 box;
    object->GetLocalBoundBox(0, sample, &GetCOREInterface()->GetActiveViewExp(), box);
    const Point3 size = box.pmax - box.pmin;
    int faces = 0;
    int vertices = 0;
    object->PolygonCount(0, faces, vertices);
    if (faces == CUBE_FACES) {
        return std::max({size.x, size.y, size.z}) * CUBE_SIZE_SCALE;
    }
    if (faces == SAMPLE_BALL_FACES) {
        return -box.pmin.z;
    }
    return size.z * OTHER_SIZE_SCALE;
}

void SceneParser::parseSingleObject(RenderParams& renderParams, ICore* const core) {
    using namespace Prop;
    MtlEditorPreview preview;
    if (renderParams.sceneRoot) {
        preview.sceneSize = previewSceneSize(renderParams.sceneRoot);
    }
    Abstract::Settings& settings = core->getSettings();
    preview.quality = settings.getFloat(MTL_EDITOR_QUALITY);
    preview.lightsSize = settings.getFloat(MTL_EDITOR_LIGHTS_SIZE);
    preview.lightsIntensity = settings.getFloat(MTL_EDITOR_LIGHTS_INTENSITY);
    preview.hasBackground = renderParams.environmentMap != nullptr;

    Stack<IMaterialSet> materials;
    {
        SceneParser parser(core, &renderParams, nullptr, nullptr);
        if (renderParams.sceneRoot) {
            const NodeRecord record{.node = renderParams.sceneRoot};
            MaterialBundle bundle;
            parser.resolveNodeMaterials(record, bundle);
            materials = std::move(bundle.sets);
        }
    }
    showMtlEditorPreview(*core, preview, materials);
    settings.set(RANDOM_SEED, ENGINE_CHOOSES_SEED);
}

} // namespace Tamrix
