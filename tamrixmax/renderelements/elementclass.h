#pragma once

// What it takes to declare a class of elements: one static object.
//
//     ElementClass<AlbedoElement> albedoClass({u"TShading_Albedo", {0x85431ddc, 0x1acdc7c1}, RenderPass::ALBEDO},
//                                             {.name = u"albedoPb", .localName = u"Albedo PB"}, ALBEDO_PARAMS);

#include "tamrixmax/renderelements/genericrenderelement.h"

namespace Tamrix {

class DlgProcBase;

/// An element has at most this one.
inline constexpr MapID ELEMENT_ROLLOUT = 0;
inline constexpr DWORD ELEMENT_BLOCK_VERSION = 1983712;

struct ElementBlockHeader {
    const MCHAR* name;
    const MCHAR* localName;
    /// The rollout's template; 0 for an element without a rollout.
    int dialog = 0;
    const MCHAR* title = nullptr;
    /// Null for a rollout that needs no code.
    DlgProcBase* procedure = nullptr;
    DWORD version = ELEMENT_BLOCK_VERSION;
};

/// The description of an element's block: the parameters that all elements have, then its own.
class ElementBlockDesc : public ParamBlockDesc2 {
public:
    ElementBlockDesc(const ElementBlockHeader& header, std::span<const ParamRow> ownParams);
};

template <class TElement, bool isBake = false>
struct ElementClass {
    ElementBlockDesc block;
    RenderElementClassDesc<TElement, isBake> desc;

    ElementClass(const ElementIdentity& identity, const ElementBlockHeader& header,
                 const std::span<const ParamRow> ownParams = {})
        : block(header, ownParams), desc(identity, block) {}
};

/// Parameters that several classes have.
struct SharedElementParam {
    enum : ParamID { USE_DENOISE = 563, ENABLE_BLOOM = 703, ENABLE_GLARE = 704 };
};

/// Rollouts that several classes show, and their controls.
inline constexpr int IDD_ELEMENT_DENOISE = 2505;
inline constexpr int IDC_ELEMENT_DENOISE = 2413;
inline constexpr int IDD_ELEMENT_BLOOM_GLARE = 2510;

inline constexpr const MCHAR* DENOISE_CAPTION = u"Apply denoising also to this render element";

ParamRow denoiseParam(ParamID id = SharedElementParam::USE_DENOISE, int checkBox = IDC_ELEMENT_DENOISE);
ParamRow bloomParam();
ParamRow glareParam();

} // namespace Tamrix
