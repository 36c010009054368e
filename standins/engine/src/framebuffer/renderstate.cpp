#include "standins/engine/src/framebuffer/framebuffer.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/layeredexr.h"

#include <engine/framebuffer.h>
#include <engine/renderstate.h>

namespace Tamrix {

namespace {

/// Our own layer beside the picture and the elements.
constexpr const char16_t* PASSES_LAYER = u"tamrix_passes";

String getLayerName(const IFrameBuffer& frameBuffer, const int channel) {
    return Engine::stateLayerName(channel, frameBuffer.getChannelName(channel));
}

bool isLayerOf(const IFrameBuffer& frameBuffer, const String& name) {
    if (name == PASSES_LAYER) {
        return true;
    }
    for (int channel = 0; channel < frameBuffer.getChannelCount(); ++channel) {
        if (name == getLayerName(frameBuffer, channel)) {
            return true;
        }
    }
    return false;
}

} // namespace

String Engine::stateLayerName(const int channel, const String& elementName) {
    return exrLayerName(toStr(channel) + u'_' + elementName);
}

bool saveRenderState(const IFrameBuffer& frameBuffer, const Io::Path& path, String* const error) {
    try {
        Stack<ExrLayer> layers;
        layers.push({{}, frameBuffer.getImage(BEAUTY_CHANNEL)});
        for (int channel = 0; channel < frameBuffer.getChannelCount(); ++channel) {
            layers.push({getLayerName(frameBuffer, channel), frameBuffer.getImage(channel)});
        }
        if (const auto* ours = dynamic_cast<const Engine::FrameBuffer*>(&frameBuffer)) {
            layers.push({PASSES_LAYER, ours->getPassCounts()});
        }
        saveLayeredExr(path, layers);
        return true;
    } catch (const Exception& exception) {
        if (error) {
            *error = exception.getMessage();
        }
        return false;
    }
}

Optional<int> loadRenderState(IFrameBuffer& frameBuffer, const Io::Path& path, String* const error) {
    const auto refuse = [error](const String& reason) {
        if (error) {
            *error = reason;
        }
        return Optional<int>();
    };
    auto* const ours = dynamic_cast<Engine::FrameBuffer*>(&frameBuffer);
    if (!ours) {
        return refuse(u"the frame buffer is not one of this engine");
    }
    try {
        // Only a state of this buffer's size and the layers that it has a use for are read, so that what a header
        // claims cannot make the reader take more memory than the buffer itself holds.
        const ExrLayerRequest request{.size = ours->getSize(),
                                      .wanted = [ours](const String& name) { return isLayerOf(*ours, name); }};
        Stack<ExrLayer> layers = loadLayeredExr(path, request);
        const ExrLayer* passes = nullptr;
        Stack<std::pair<String, BitmapImpl<Rgb>>> elements;
        for (int i = 1; i < layers.size(); ++i) {
            if (layers[i].name == PASSES_LAYER) {
                passes = &layers[i];
            } else {
                elements.push({layers[i].name, layers[i].pixels});
            }
        }
        if (!passes) {
            return refuse(u"it holds no counts of passes");
        }
        if (!ours->restore(layers[0].pixels, elements, passes->pixels)) {
            return refuse(u"its size is not that of the render");
        }
        int most = 0;
        for (const Rgb& count : passes->pixels) {
            most = std::max(most, int(count.r));
        }
        return most;
    } catch (const Exception& exception) {
        return refuse(exception.getMessage());
    }
}

} // namespace Tamrix
