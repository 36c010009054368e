#include "tamrixmax/core/elementshandler.h"

#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/lightgroups.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/renderelements/genericrenderelement.h"
#include "tamrixmax/renderelements/renderelements.h"
#include "tamrixmaxshared/framebuffercopy.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <host/bitmap.h>

namespace Tamrix {
namespace {

/// Light is gathered over a whole pixel: it has no value at the centre alone.
constexpr RenderPass ALWAYS_FILTERED[] = {
    RenderPass::COMPONENTS, RenderPass::SHADOWS,        RenderPass::RAW_COMPONENT, RenderPass::LIGHT_SELECT,
    RenderPass::BEAUTY,     RenderPass::SAMPLING_FOCUS, RenderPass::BLOOM_GLARE,   RenderPass::LIGHT_MIX,
};

Stack<RenderElement*> getEnabledElements(const RenderParams& params) {
    Stack<RenderElement*> enabled;
    IRenderElementMgr* manager = params.elementManager;
    for (int i = 0; manager && manager->GetElementsActive() && i < manager->NumRenderElements(); ++i) {
        if (auto* element = dynamic_cast<RenderElement*>(manager->GetRenderElement(i));
            element && element->IsEnabled()) {
            enabled.push(element);
        }
    }
    return enabled;
}

RenderElementData describePass(RenderElement& element, const RenderParams& params) {
    RenderElementData data;
    data.pass = element.getPassCode();
    data.name = element.ElementName();
    data.filtering = element.IsFilterEnabled();
    if (!data.filtering && std::ranges::count(ALWAYS_FILTERED, element.getPassCode()) > 0) {
        reportError(DriverCode::UNFILTERED_SHADING_ELEMENT,
                    u"Shading render element " + data.name + u" cannot have antialiasing disabled.");
        data.filtering = true;
    }
    element.getAdditionalSettings(params, data);
    return data;
}

} // namespace

bool hasVelocityElement(const RenderParams& params) {
    return std::ranges::any_of(getEnabledElements(params),
                               [](RenderElement* element) { return element->ClassID() == VELOCITY_ELEMENT_CLASS_ID; });
}

RenderElementsHandler::RenderElementsHandler(const RenderParams& params) : params(params) {
    IFrameBuffer& frameBuffer = params.core->getFrameBuffer();
    frameBuffer.removeElements();

    LightGroups lightGroups;
    bool mixesLights = false;
    for (RenderElement* element : getEnabledElements(params)) {
        const RenderElementData data = describePass(*element, params);
        element->frameBufferFlag = frameBuffer.addElement(data);
        if (element->frameBufferFlag) {
            channels.push(Animatable::GetHandleByAnim(element));
        } else if (data.pass) {
            reportWarning(DriverCode::UNCOMPUTED_ELEMENT,
                          u"Render element " + data.name + u" cannot be computed by this engine and stays black.");
        }
        if (data.pass == RenderPass::LIGHT_SELECT) {
            lightGroups.add(data);
        }
        mixesLights |= data.pass == RenderPass::LIGHT_MIX;
    }

    if (mixesLights) {
        lightGroups.warnOfOverlaps();
        frameBuffer.addElement(lightGroups.describeRest(params.sceneRoot));
    }
}

void RenderElementsHandler::save() const {
    const IFrameBuffer& frameBuffer = params.core->getFrameBuffer();
    for (int channel = 0; channel < channels.size(); ++channel) {
        PBBitmap* output = nullptr;
        if (const auto* element = dynamic_cast<IRenderElement*>(Animatable::GetAnimByHandle(channels[channel]))) {
            element->GetPBBitmap(output);
        }
        if (output && output->bm) {
            Utils::vfbToMax(frameBuffer, channel, output->bm, frameBuffer.getRegion(), Utils::VfbCopy::TONE_MAPPING);
        }
    }
}

} // namespace Tamrix
