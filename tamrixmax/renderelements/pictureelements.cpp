#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"

#include <host/saveload.h>

namespace Tamrix {

namespace {

ElementClass<RenderElement> renderStampClass({u"TInfo_RenderStamp", {0x8543197c, 0x7c4dfbca}, RenderPass::RENDER_STAMP},
                                             {u"renderStampPb", u"Render stamp"});

// Bloom and glare

class BloomGlareElement : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        data.applyBloom = paramBlock->GetInt(SharedElementParam::ENABLE_BLOOM, params.time);
        data.applyGlare = paramBlock->GetInt(SharedElementParam::ENABLE_GLARE, params.time);
    }
};

const ParamRow BLOOM_GLARE_PARAMS[] = {bloomParam(), glareParam()};

ElementClass<BloomGlareElement>
    bloomGlareClass({u"TShading_BloomGlare", {0x8543197c, 0xda631768}, RenderPass::BLOOM_GLARE},
                    {u"bloomGlarePb", u"Bloom and glare element", IDD_ELEMENT_BLOOM_GLARE, u"Bloom and glare"},
                    BLOOM_GLARE_PARAMS);

// Beauty

struct BeautyParam {
    enum : ParamID { DENOISE_AMOUNT = 700, REMOVED_BLOOM_AND_GLARE = 702 };
};

constexpr int IDD_BEAUTY = 2384;
/// Before it, one switch served bloom and glare together.
constexpr DWORD BEAUTY_BLOCK_VERSION = 1983713;

class BeautyElementPostLoad final : public PostLoadCallback {
public:
    explicit BeautyElementPostLoad(RenderElement& element) : element(element) {}

    void proc(ILoad*) override {
        IParamBlock2* const block = element.GetParamBlock(0);
        const auto* const loaded =
            block ? static_cast<IParamBlock2PostLoadInfo*>(block->GetInterface(IPARAMBLOCK2POSTLOADINFO_ID)) : nullptr;
        if (loaded && loaded->GetVersion() < BEAUTY_BLOCK_VERSION) {
            const BOOL on = block->GetInt(BeautyParam::REMOVED_BLOOM_AND_GLARE) != 0;
            block->SetValue(SharedElementParam::ENABLE_BLOOM, 0, on);
            block->SetValue(SharedElementParam::ENABLE_GLARE, 0, on);
        }
        delete this;
    }

private:
    RenderElement& element;
};

class BeautyElement final : public BloomGlareElement {
public:
    using BloomGlareElement::BloomGlareElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        BloomGlareElement::getAdditionalSettings(params, data);
        data.denoiseAmount = paramBlock->GetFloat(BeautyParam::DENOISE_AMOUNT, params.time);
    }

    IOResult Load(ILoad* const load) override {
        load->RegisterPostLoadCallback(new BeautyElementPostLoad(*this));
        return RenderElement::Load(load);
    }
};

const ParamRow BEAUTY_PARAMS[] = {
    floatParam(BeautyParam::DENOISE_AMOUNT, u"beautyBlend", 0.f)
        .localName(u"Denoising amount")
        .range(0, 1)
        .animatable()
        .spinner(ELEMENT_ROLLOUT, 2401, 2402)
        .caption(u"Denoise amount:"),
    obsoleteParam(BeautyParam::REMOVED_BLOOM_AND_GLARE, TYPE_BOOL).animatable().invisible(),
    bloomParam(),
    glareParam(),
};

const DialogResource BEAUTY_DIALOG(IDD_BEAUTY, {Dlg::otherParams()});

ElementClass<BeautyElement>
    beautyClass({u"TShading_Beauty", {0x65cc627c, 0x75fc34fd}, RenderPass::BEAUTY},
                {u"beautyPb", u"Beauty PB", IDD_BEAUTY, u"Beauty", nullptr, BEAUTY_BLOCK_VERSION}, BEAUTY_PARAMS);

// Sampling focus

struct SamplingFocusParam {
    enum : ParamID { INTENSITY = 701 };
};

constexpr int IDD_SAMPLING_FOCUS = 2503;

class SamplingFocusElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        data.samplingFocusIntensity = paramBlock->GetFloat(SamplingFocusParam::INTENSITY, params.time);
    }
};

const ParamRow SAMPLING_FOCUS_PARAMS[] = {
    floatParam(SamplingFocusParam::INTENSITY, u"samplingFocusIntensity", 0.3f)
        .localName(u"intensity")
        .range(0.001, 1000)
        .animatable()
        .spinner(ELEMENT_ROLLOUT, 2403, 2404)
        .caption(u"Intensity:")
        .tooltip(u"Linear brightness multiplier of the displayed values."),
};

const DialogResource SAMPLING_FOCUS_DIALOG(IDD_SAMPLING_FOCUS, {Dlg::otherParams()});

ElementClass<SamplingFocusElement>
    samplingFocusClass({u"TInfo_SamplingFocus", {0x65cc627c, 0x3b615958}, RenderPass::SAMPLING_FOCUS},
                       {u"samplingFocusPb", u"Sampling focus PB", IDD_SAMPLING_FOCUS, u"Sampling focus"},
                       SAMPLING_FOCUS_PARAMS);

} // namespace

ClassDesc& Catalogue::beauty = beautyClass.desc;
ClassDesc& Catalogue::bloomGlare = bloomGlareClass.desc;
ClassDesc& Catalogue::samplingFocus = samplingFocusClass.desc;
ClassDesc& Catalogue::renderStamp = renderStampClass.desc;

} // namespace Tamrix
