#include "tamrixmaxshared/contract/mtl.h"
#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/valueparams.h"
#include "tamrixmaxutils/hairmtl/hairmtl.h"
#include "tamrixmaxutils/mtlcommon/tooltips.h"

namespace Tamrix {

namespace {

namespace Tip = MtlTooltip;
using Param = HairMtlParam;
using Slot = HairMtlSlot;

constexpr MapID BASIC = BASIC_ROLLOUT;

const MCHAR* const TINT_TIP =
    u"Controls the absorption inside hair fibers. Setting this value to black will lead to total absorption within "
    u"the hair and hence black hair with only reflection.\n\n"
    u"This value is not used on its own, it only tints the color calculated from (pheo)melanin. For natural human "
    u"hair color, it is recommended to leave the tint at white, where it does not modify the color calculated from "
    u"(pheo)melanin. It can, however, be used to simulate hair dyes, textile fibers, ...";
const MCHAR* const MELANIN_TIP =
    u"Controls the absorption inside hair fibers by setting the total amount of melanin pigment in hair. This sets "
    u"the overall color of hair. A value of 0 (no pigment) leads to white hair, while value of 1 leads to completely "
    u"black hair. The values between them give physically plausible human hair color.";
const MCHAR* const PHEOMELANIN_TIP =
    u"Controls the relative amount of reddish pheomelanin pigment among the hair pigments and hence the hair "
    u"redness. Value of 0 leads to 100% of eumelanin (brown pigment) and value of 1 leads to 100% of pheomelanin "
    u"(reddish pigment causing ginger coloration).";
const MCHAR* const RANDOMIZE_MELANIN_TIP =
    u"Controls the randomization of pigment amount between different hair strands. 0 means no randomization, 1 "
    u"means completely random amount of hair pigment for each hair strand.";
const MCHAR* const COLORLESS_SPECULAR_TIP =
    u"Color tint of the primary (colorless) reflection on the hair fibers. For physically plausible results, it is "
    u"recommended to keep this value as pure white.";
const MCHAR* const COLORED_SPECULAR_TIP =
    u"Color tint of the secondary (colored) reflection on the hair fibers. For physically plausible results, it is "
    u"recommended to keep this value as pure white.";
const MCHAR* const TRANSMISSION_TIP =
    u"Colors the light transmission through the hair fibers. For physically plausible results, it is recommended to "
    u"keep this value as pure white.";
const MCHAR* const GLOSSINESS_TIP =
    u"Controls the glossiness of hair in the direction of the hair length. Value of 0 leads to very rough/diffuse "
    u"hair, while value of 1 leads to the shiniest hair.";
const MCHAR* const SOFTNESS_TIP =
    u"Controls the overall softness of hair by changing the hair roughness along the hair width. Value of 0 leads to "
    u"the roughest hair (high glossiness along the hair width), while value of 1 leads to the softest hair.";
const MCHAR* const COLORLESS_GLOSSINESS_TIP =
    u"Multiplier of glossiness parameter for the primary (colorless) reflection lobe. Increasing the value will lead "
    u"to sharper primary (colorless) reflection lobe compared to other lobes (colored reflection, transmission).";
// The slip of the pen is part of the key of its translations.
const MCHAR* const IOR_TIP =
    u"Controls the index of refraction on hair surface. Value of 1.55 is recommended for physically plausible "
    u"results. Inreasing the value will lead to more reflection on the hair.";
const MCHAR* const HIGHLIGHT_SHIFT_TIP =
    u"Shifts the highlights on hair by changing the angle of scales on the hair fiber. Value of 0 will lead to "
    u"identical position of colorless and colored reflection highlights, increasing the value separates the "
    u"highlights more by moving the colored reflection highlight.";
const MCHAR* const GLINT_STRENGTH_TIP =
    u"Controls the strength of random glints (i.e. caustics caused by internal reflection within elliptical hair "
    u"fibers). This effect makes random strands stand out from the rest, creating appearance of damaged hair.\n\n"
    u"Value of 0 results in no random glints, value of 1 leads to the most apparent random glints. Increasing the "
    u"glints strength leads to overall decrease in colored reflection.";
const MCHAR* const DIFFUSE_TIP =
    u"Adds a diffuse component to the hair. Clean hair does not have this component in reality, so it should be used "
    u"only in very special cases (dirt in hair, non-hair objects, ...).";
const MCHAR* const OPACITY_TIP =
    u"Controls the opacity of hair. Value of 0 leads to completely transparent hair, value of 1 leads to opaque "
    u"hair.\n\n"
    u"WARNING: Setting the opacity value to anything else than 1 leads to significant drop in performance.";
const MCHAR* const GI_SIMPLIFICATION_TIP =
    u"When set to nonzero values, less precise global illumination is computed for this hair material. This leads "
    u"to significantly less noise, but also more unrealistic result.";

constexpr float DEFAULT_HIGHLIGHT_SHIFT_DEGREES = 2.f;

// Track view and scripts see the parameters in this order, so new ones go to the end. No id is ever used again.
// clang-format off
const ParamRow HAIR_MTL_PARAMS[] = {
    colorRow(Param::COLOR_TINT, u"colorTint", {1.f, 1.f, 1.f}, BASIC, u"Tint:").tooltip(TINT_TIP),
    colorRow(Param::COLOR_DIFFUSE, u"colorDiffuse", {0.f, 0.f, 0.f}, BASIC, u"Color:").tooltip(DIFFUSE_TIP),
    colorRow(Param::COLOR_OPACITY, u"colorOpacity", {1.f, 1.f, 1.f}, BASIC, u"Color:").tooltip(OPACITY_TIP),
    floatRow(Param::LEVEL_TINT, u"levelTint", 1.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
    floatRow(Param::LEVEL_DIFFUSE, u"levelDiffuse", 1.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
    floatRow(Param::LEVEL_OPACITY, u"levelOpacity", 1.f, BASIC, u"Level:").range(0, 1).tooltip(Tip::LEVEL),
    floatRow(Param::IOR, u"ior", 1.55f, BASIC, u"IOR:").range(1, 10).tooltip(IOR_TIP),
    floatRow(Param::GLOSSINESS, u"glossiness", 0.5f, BASIC, u"Glossiness:").range(0, 1).tooltip(GLOSSINESS_TIP),
    floatRow(Param::SOFTNESS, u"softness", 1.f, BASIC, u"Softness (aniso):").range(0, 1).tooltip(SOFTNESS_TIP),
    floatRow(Param::COLORLESS_GLOSSINESS, u"colorlessGlossiness", 0.f, BASIC, u"Glossiness:").range(0, 1)
        .tooltip(COLORLESS_GLOSSINESS_TIP),
    floatRow(Param::HIGHLIGHT_SHIFT, u"highlightShift", DegToRad(DEFAULT_HIGHLIGHT_SHIFT_DEGREES), BASIC,
             u"Highlight shift:").dimension(ParamDimension::ANGLE).range(0, 5).tooltip(HIGHLIGHT_SHIFT_TIP),
    slotMapParam(Slot::TINT, u"texmapTint"),
    slotMapParam(Slot::DIFFUSE, u"texmapDiffuse"),
    slotMapParam(Slot::OPACITY, u"texmapOpacity"),
    slotMapParam(Slot::IOR, u"texmapIor"),
    slotMapParam(Slot::GLOSSINESS, u"texmapGlossiness"),
    slotMapParam(Slot::SOFTNESS, u"texmapSoftness"),
    slotMapParam(Slot::COLORLESS_GLOSSINESS, u"texmapColorlessGlossiness"),
    slotMapParam(Slot::HIGHLIGHT_SHIFT, u"texmapHighlightShift"),
    slotMapParam(Slot::BUMP, u"texmapBump"),
    slotSwitchParam(Slot::TINT, u"texmapOnTint", u"Hair tint"),
    slotSwitchParam(Slot::DIFFUSE, u"texmapOnDiffuse", u"Diffuse"),
    slotSwitchParam(Slot::OPACITY, u"texmapOnOpacity", u"Opacity"),
    slotSwitchParam(Slot::IOR, u"texmapOnIor", u"IOR"),
    slotSwitchParam(Slot::GLOSSINESS, u"texmapOnGlossiness", u"Colored gloss."),
    slotSwitchParam(Slot::SOFTNESS, u"texmapOnSoftness", u"Softness (Aniso)"),
    slotSwitchParam(Slot::COLORLESS_GLOSSINESS, u"texmapOnColorlessGlossiness", u"Colorless gloss."),
    slotSwitchParam(Slot::HIGHLIGHT_SHIFT, u"texmapOnHighlightShift", u"Highlight shift"),
    slotSwitchParam(Slot::BUMP, u"texmapOnBump", u"Bump"),
    slotAmountParam(Slot::TINT, u"mapamountTint").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::DIFFUSE, u"mapamountDiffuse").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::OPACITY, u"mapamountOpacity").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::IOR, u"mapamountIor").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::GLOSSINESS, u"mapamountGlossiness").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::SOFTNESS, u"mapamountSoftness").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::COLORLESS_GLOSSINESS, u"mapamountColorlessGlossiness").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::HIGHLIGHT_SHIFT, u"mapamountHighlightShift").tooltip(Tip::MAP_AMOUNT),
    bumpAmountParam(Slot::BUMP, u"mapamountBump").tooltip(Tip::MAP_AMOUNT),
    intParam(Param::G_BUFFER_OVERRIDE, u"gBufferOverride", NO_G_BUFFER_OVERRIDE).animatable().spinner(BASIC)
        .caption(u"G-Buffer ID override (-1 = disabled):").range(-1, 9999).tooltip(Tip::G_BUFFER_OVERRIDE),
    obsoleteParam(Param::REMOVED, TYPE_INT),
    floatRow(Param::MELANIN, u"melanin", 0.5f, BASIC, u"Melanin:").range(0, 1).tooltip(MELANIN_TIP),
    floatRow(Param::PHEOMELANIN, u"pheomelanin", 0.f, BASIC, u"Pheomelanin:").range(0, 1).tooltip(PHEOMELANIN_TIP),
    floatRow(Param::RANDOMIZE_MELANIN, u"randomizeMelanin", 0.f, BASIC, u"Random. melanin:").range(0, 1)
        .tooltip(RANDOMIZE_MELANIN_TIP),
    slotMapParam(Slot::MELANIN, u"texmapMelanin"),
    slotMapParam(Slot::PHEOMELANIN, u"texmapPheomelanin"),
    slotSwitchParam(Slot::MELANIN, u"texmapOnMelanin", u"Melanin"),
    slotSwitchParam(Slot::PHEOMELANIN, u"texmapOnPheomelanin", u"Pheomelanin"),
    slotAmountParam(Slot::MELANIN, u"mapamountMelanin").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::PHEOMELANIN, u"mapamountPheomelanin").tooltip(Tip::MAP_AMOUNT),
    colorRow(Param::COLORLESS_SPECULAR, u"colorlessSpecular", {1.f, 1.f, 1.f}, BASIC, u"Tint:")
        .tooltip(COLORLESS_SPECULAR_TIP),
    colorRow(Param::COLORED_SPECULAR, u"coloredSpecular", {1.f, 1.f, 1.f}, BASIC, u"Tint:")
        .tooltip(COLORED_SPECULAR_TIP),
    colorRow(Param::TRANSMISSION, u"transmission", {1.f, 1.f, 1.f}, BASIC, u"Transmission tint:")
        .tooltip(TRANSMISSION_TIP),
    slotMapParam(Slot::COLORLESS_SPECULAR, u"texmapColorlessSpecular"),
    slotMapParam(Slot::COLORED_SPECULAR, u"texmapColoredSpecular"),
    slotMapParam(Slot::TRANSMISSION, u"texmapTransmission"),
    slotSwitchParam(Slot::COLORLESS_SPECULAR, u"texmapOnColorlessSpecular", u"Colorless tint"),
    slotSwitchParam(Slot::COLORED_SPECULAR, u"texmapOnColoredSpecular", u"Colored tint"),
    slotSwitchParam(Slot::TRANSMISSION, u"texmapOnTransmission", u"Transmission tint"),
    slotAmountParam(Slot::COLORLESS_SPECULAR, u"mapamountColorlessSpecular").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::COLORED_SPECULAR, u"mapamountColoredSpecular").tooltip(Tip::MAP_AMOUNT),
    slotAmountParam(Slot::TRANSMISSION, u"mapamountTransmission").tooltip(Tip::MAP_AMOUNT),
    floatRow(Param::GLINT_STRENGTH, u"glintStrength", 0.2f, BASIC, u"Glint strength:").range(0, 1)
        .tooltip(GLINT_STRENGTH_TIP),
    slotMapParam(Slot::GLINT_STRENGTH, u"texmapGlintStrength"),
    slotSwitchParam(Slot::GLINT_STRENGTH, u"texmapOnGlintStrength", u"Glint strength"),
    slotAmountParam(Slot::GLINT_STRENGTH, u"mapamountGlintStrength").tooltip(Tip::MAP_AMOUNT),
    floatRow(Param::GI_SIMPLIFICATION, u"giSimplification", 0.5f, BASIC, u"GI simplification amount:").range(0, 1)
        .tooltip(GI_SIMPLIFICATION_TIP),
    stringParam(Param::MATERIAL_LIBRARY_ID, u"materialLibraryId").readOnly(),
};
// clang-format on

RegisteredClassDesc<HairMtl> hairMtlClass(HAIR_MTL_CLASS_ID, MATERIAL_CLASS_ID, u"TamrixHairMtl");

ParamBlockDesc2 hairMtlBlock({.name = u"TamrixHairMtlPb",
                              .localName = u"HairMtl paramblock",
                              .classDesc = &hairMtlClass,
                              .version = HAIR_MTL_BLOCK_VERSION,
                              .rollouts = describeHairMtlRollouts()},
                             HAIR_MTL_PARAMS);

} // namespace

} // namespace Tamrix
