// The VR warp helpers: hotspots that a VR render carries to the JPEG files that it is saved to.

#include "tamrixmaxshared/contract/vrwarp.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/imageformats/dummystorageio.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmaxshared/exclusions.h"

#include <engine/core.h>
#include <engine/scene.h>
#include <host/node.h>
#include <host/paramblock.h>

namespace Tamrix {

void prepareVrWarpStorage(ParseContext& context) {
    if (!context.getOutputBitmap()) {
        return;
    }
    // Every parse starts a new list, so that a deleted helper leaves nothing behind.
    DummyStorageIo::attachTo(*context.getOutputBitmap())
        .setData(&context.getCore().getFrameBuffer(), context.getScene().getCamera());
}

void processVrWarp(ParseContext& context, const NodeRecord& record) {
    if (!context.getScene().getCamera().vrEnabled) {
        return;
    }
    ::Object* const object = record.node->GetObjectRef();
    IParamBlock2* const block = object && object->ClassID() == VR_WARP_CLASS_ID ? object->GetParamBlock(0) : nullptr;
    DummyStorageIo* const storage = DummyStorageIo::find(context.getOutputBitmap());
    if (!block || !storage) {
        return;
    }
    const TimeValue t = context.getRenderParams().time;
    INode* const camera = context.getRenderParams().cameraNode;
    if (block->GetINode(VrWarpParam::PICK_CAMERA, t) == camera) {
        return;
    }
    const ExcludedNodes cameras = Utils::getExcludedNodes(block, VrWarpParam::CAMERA_LIST, VrWarpParam::INCLUDE_MOD);
    if (cameras.isListed(camera) != cameras.isIncludeMode()) {
        return;
    }
    VrWarp warp;
    // Where the shutter opens.
    warp.position = record.transform[0].getTranslation();
    warp.size = block->GetFloat(VrWarpParam::SIZE, t);
    if (block->GetInt(VrWarpParam::DEPTH_OVERRIDE, t)) {
        warp.radius = block->GetFloat(VrWarpParam::DEPTH, t);
    }
    warp.name = block->GetStr(VrWarpParam::NAME, t);
    warp.destinationId = block->GetStr(VrWarpParam::TARGET, t);
    storage->getWarpData().warps.push(std::move(warp));
}

} // namespace Tamrix
