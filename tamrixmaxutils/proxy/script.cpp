#include "tamrixmaxutils/proxy/script.h"

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/proxy/proxy.h"

#include <host/animation.h>
#include <host/interface.h>
#include <host/node.h>

namespace Tamrix {

namespace {

enum : FunctionID {
    FROM_SCENE = 0,
    FROM_SCENE_ANIMATED = 1,
    ORIGINAL_OBJECT_NAME = 2,
    ORIGINAL_MATERIAL_NAME = 3,
    DUPLICATE_TO_MESH = 4,
};

constexpr int POINTCLOUD_SIZE = 10000;

Proxy* proxyOf(INode* const node) {
    return node ? dynamic_cast<Proxy*>(node->GetObjectRef()) : nullptr;
}

const FPParamDef PROXY_ARGUMENT{u"proxy", TYPE_INODE, u"Proxy (parent) object"};

std::vector<FPFunctionDef> proxyFunctions() {
    const FPParamDef node{u"node", TYPE_INODE, u"Node from which to create the proxy"};
    const FPParamDef filename{u"filename", TYPE_FILENAME, u"Where to save the proxy"};
    return {
        {FROM_SCENE, u"fromScene", u"Create proxy from scene object", TYPE_INT, {PROXY_ARGUMENT, node, filename}},
        {FROM_SCENE_ANIMATED,
         u"fromSceneAnimated",
         u"Create animated proxy from scene object",
         TYPE_INT,
         {PROXY_ARGUMENT,
          node,
          filename,
          {u"frameFrom", TYPE_INT, u"frameFrom"},
          {u"frameTo", TYPE_INT, u"frameTo"},
          {u"precomputedPointcloudSize", TYPE_INT, u"precomputedPointcloudSize", std::pair(0.0, 2147483647.0)},
          {u"samplesPerFrame", TYPE_INT, u"samplesPerFrame", std::pair(1.0, 200.0)}}},
        {ORIGINAL_MATERIAL_NAME, u"originalMaterialName", u"Original material name", TYPE_STRING, {PROXY_ARGUMENT}},
        {ORIGINAL_OBJECT_NAME, u"originalObjectName", u"Original object name", TYPE_STRING, {PROXY_ARGUMENT}},
        {DUPLICATE_TO_MESH, u"duplicateToMesh", u"Duplicate proxy to mesh", TYPE_INT, {PROXY_ARGUMENT}},
    };
}

/// 0 when the file was made or the user cancelled, 1 otherwise.
int fromScene(FPParams& params, const bool animated) {
    Proxy* const proxy = proxyOf(params.params[0].n);
    INode* const source = params.params[1].n;
    if (!proxy || !source) {
        return 1;
    }
    const Io::Path path(fromMstr(params.params[2].s));
    if (!animated) {
        const int frame = GetCOREInterface()->GetTime() / GetTicksPerFrame();
        return proxy->createFromNode(path, source, frame, frame, POINTCLOUD_SIZE, 1) ? 0 : 1;
    }
    const int samplesPerFrame = std::max(params.params[6].i, 1);
    return proxy->createFromNode(path, source, params.params[3].i, params.params[4].i,
                                 std::uint64_t(std::max(params.params[5].i, 0)), unsigned(samplesPerFrame))
               ? 0
               : 1;
}

/// Kept until the next call of the same function.
const MCHAR* nameResult(INode* const node, const bool material) {
    static MSTR objectName, materialName;
    MSTR& result = material ? materialName : objectName;
    if (!node) {
        result = u"[ERROR] 1 parameter - pointer to proxy node - is required";
    } else if (Proxy* const proxy = proxyOf(node); !proxy) {
        result = u"[ERROR] Provided node is not a Tamrix Proxy";
    } else {
        result = toMstr(material ? proxy->getOriginalMaterialName() : proxy->getOriginalObjectName());
    }
    return result.data();
}

} // namespace

ProxyFpImp::ProxyFpImp(ClassDesc* const owner)
    : FPStaticInterface(PROXY_FP_INTERFACE_ID, u"ProxyFp", u"Proxy function publishing", owner, 0, proxyFunctions()) {}

FPStatus ProxyFpImp::_dispatch_fn(const FunctionID id, TimeValue, FPValue& result, FPParams* const params) {
    switch (id) {
    case FROM_SCENE:
    case FROM_SCENE_ANIMATED:
        result.Load(TYPE_INT, fromScene(*params, id == FROM_SCENE_ANIMATED));
        return FPS_OK;
    case ORIGINAL_OBJECT_NAME:
    case ORIGINAL_MATERIAL_NAME:
        result.Load(TYPE_STRING, nameResult(params->params[0].n, id == ORIGINAL_MATERIAL_NAME));
        return FPS_OK;
    case DUPLICATE_TO_MESH: {
        INode* const node = params->params[0].n;
        Proxy* const proxy = proxyOf(node);
        result.Load(TYPE_INT, !node ? 1 : !proxy ? 2 : proxy->duplicateToMesh() ? 0 : 3);
        return FPS_OK;
    }
    default:
        return FPS_NO_SUCH_FUNCTION;
    }
}

} // namespace Tamrix
