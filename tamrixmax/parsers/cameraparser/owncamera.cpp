#include "tamrixmax/parsers/cameraparser/owncamera.h"

#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/wrappers.h"

#include <host/camera.h>
#include <host/modifier.h>

namespace Tamrix {

ITamrixCamera* findTamrixCamera(INode* const node, const TimeValue t) {
    auto* const camera = node ? dynamic_cast<CameraObject*>(Utils::getBaseObject(node, t)) : nullptr;
    return camera ? dynamic_cast<ITamrixCamera*>(Utils::unwrapScriptedCamera(camera)) : nullptr;
}

ICameraMod* findCameraMod(INode* const node) {
    if (!node) {
        return nullptr;
    }
    const Stack<Modifier*> modifiers = Utils::getModifiersOfClass(node, CAMERA_MOD_CLASS_ID);
    return modifiers.isEmpty() ? nullptr : dynamic_cast<ICameraMod*>(modifiers.front());
}

} // namespace Tamrix
