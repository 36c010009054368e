#include "tamrixmax/renderelements/elementclass.h"

#include "tamrixmaxshared/ui/dlgprocbase.h"

namespace Tamrix {

namespace {

constexpr int IDC_ELEMENT_BLOOM = 2431;
constexpr int IDC_ELEMENT_GLARE = 2432;

const DialogResource DENOISE_DIALOG(IDD_ELEMENT_DENOISE, {Dlg::otherParams()});
const DialogResource BLOOM_GLARE_DIALOG(IDD_ELEMENT_BLOOM_GLARE, {Dlg::otherParams()});

BlockHeader toBlockHeader(const ElementBlockHeader& element) {
    BlockHeader header{.name = element.name, .localName = element.localName, .version = element.version};
    if (element.dialog != 0) {
        header.rollouts = {{ELEMENT_ROLLOUT, element.dialog, element.title,
                            element.procedure ? element.procedure : Utils::emptyDlgProc()}};
    }
    return header;
}

/// They have no controls: the host's own panel edits them.
std::vector<ParamRow> commonParams() {
    return {
        boolParam(ElementParam::ENABLED, u"enabled", true).animatable(),
        boolParam(ElementParam::FILTER, u"filter", true).animatable(),
        stringParam(ElementParam::NAME, u"elementName", u"TamrixRenderElement").animatable().localName(u"name"),
        bitmapParam(ElementParam::BITMAP, u"bitmap").animatable(),
        boolParam(ElementParam::SHADOWS, u"shadows", true).animatable(),
        boolParam(ElementParam::APPLY_ATMOSPHERE, u"applyAtmosphere", false).animatable(),
    };
}

} // namespace

ElementBlockDesc::ElementBlockDesc(const ElementBlockHeader& header, const std::span<const ParamRow> ownParams)
    : ParamBlockDesc2(toBlockHeader(header), commonParams()) {
    for (const ParamRow& row : ownParams) {
        AddParam(row);
    }
}

ParamRow denoiseParam(const ParamID id, const int checkBox) {
    return boolParam(id, u"useDenoise", false)
        .animatable()
        .checkBox(ELEMENT_ROLLOUT, checkBox)
        .caption(DENOISE_CAPTION);
}

ParamRow bloomParam() {
    return boolParam(SharedElementParam::ENABLE_BLOOM, u"enableBloom", true)
        .animatable()
        .checkBox(ELEMENT_ROLLOUT, IDC_ELEMENT_BLOOM)
        .caption(u"Apply bloom ");
}

ParamRow glareParam() {
    return boolParam(SharedElementParam::ENABLE_GLARE, u"enableGlare", true)
        .animatable()
        .checkBox(ELEMENT_ROLLOUT, IDC_ELEMENT_GLARE)
        .caption(u"Apply glare");
}

} // namespace Tamrix
