#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/layeredexr.h"

#include <engine/framebuffer.h>
#include <engine/renderstate.h>

namespace Tamrix {

bool saveRenderState(const IFrameBuffer& frameBuffer, const Io::Path& path) {
    try {
        Stack<ExrLayer> layers;
        layers.push({{}, frameBuffer.getImage(BEAUTY_CHANNEL)});
        for (int channel = 0; channel < frameBuffer.getChannelCount(); ++channel) {
            // The number keeps elements of one name apart.
            layers.push({toStr(channel) + u'_' + frameBuffer.getChannelName(channel), frameBuffer.getImage(channel)});
        }
        saveLayeredExr(path, layers);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace Tamrix
