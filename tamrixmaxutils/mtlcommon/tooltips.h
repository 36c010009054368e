#pragma once

// The tooltips of the materials' parameters, which several classes share. The texts are also the keys of their
// translations, so even a slip of the pen has to stay.

#include <host/types.h>

namespace Tamrix::MtlTooltip {

inline constexpr const MCHAR* LEVEL =
    u"Both the constant color and texmap will be multiplied by this number. Setting 0.5 and using white color is "
    u"equal to using 50% gray color or using texmap with output level 0.5";

inline constexpr const MCHAR* FRESNEL_IOR =
    u"Index of refraction (IOR) for Fresnel reflections.\n\n"
    u"This controls the amount of material reflection in a physically plausible way. Higher values create stronger "
    u"reflection. Set this to 999 to disable the fresnel effect (i.e. to create a mirror-like material).";

inline constexpr const MCHAR* ANISOTROPY =
    u"Anisotropy of the glossy reflection highlight. A zero value disables anisotropy (creates a perfectly isotropic "
    u"highlight). A value of -1 creates a maximally anisotropic highlight in one axis, and a value of 1 creates "
    u"maximally anisotropic highlight in the perpendicular axis.";

inline constexpr const MCHAR* IOR =
    u"Sets the Index of Refraction, which controls how much a ray is bent when entering the object. A value of 1 "
    u"gives no bending of the ray, while the default of 1.52 is good for generic glass. Precise values for the IOR "
    u"of different materials can be found in various online references and guides.";

inline constexpr const MCHAR* REFRACT_GLOSSINESS =
    u"Controls how sharp or blurred the refraction will be. A value of 1 (white if a map is used) gives completely "
    u"sharp refractions, while a value of 0 (black if a map is used) gives completely blurred refractions.\n\n"
    u"Glossiness is the inverse of the Roughness value used in some other applications.";

inline constexpr const MCHAR* DISPERSION =
    u"The Abbe number is a measure of the dispersion of the material, with lower values indicating greater "
    u"dispersion. For most materials, the value between 30 and 60 should be used.";

inline constexpr const MCHAR* ANISOTROPY_ROTATION =
    u"Rotates the direction of anisotropic highlight. Value is in degrees.";

inline constexpr const MCHAR* DISPLACEMENT_MINIMUM =
    u"Displacement distance applied to areas with black (0.0) texture. Measured in world-space units.";

inline constexpr const MCHAR* WATER_LEVEL =
    u"Displacement cutoff threshold.\n\n"
    u"Any microtriangles with displacement texture value below this level are removed.";

inline constexpr const MCHAR* DISPLACEMENT_MAXIMUM =
    u"Strength of the displacement effect. It is the world-space displacement distance applied to areas with white "
    u"(1.0) texture.";

inline constexpr const MCHAR* THIN =
    u"Simulates a thin glass plane. Such a material has no refraction and does not create caustics, making it fast "
    u"to render. For example, use this to create windows with only a single plane.";

inline constexpr const MCHAR* CAUSTICS =
    u"Enables physically correct unbiased caustics. When off, faster, transparent shadows are used.";

inline constexpr const MCHAR* OPACITY_CUTOUT =
    u"When on, this applies a threshold to the opacity map so that everything below 50% gray is completely "
    u"transparent, and everything above is completely opaque. This can speed up rendering significantly.";

inline constexpr const MCHAR* MAP_AMOUNT =
    u"The mixing coefficient between the texture and constant color. 100% means only the texture result is used, 0% "
    u"means only the constant color is used, and values in-between blend the texture with the constant color.";

inline constexpr const MCHAR* PBR_MODE =
    u"Provided for backwards compatibility - should always be left on, except when working with old assets. "
    u"'Disabled' is the old (Tamrix 1.4 and older) and 'Enabled' is the new (1.5+) shading mode for Tamrix "
    u"materials.\n\n"
    u"Old mode had clamped glossiness range and bright highlights on specular surfaces with low glossiness, while "
    u"the new mode has gull GGX glossiness range and no edges darkening or brightening with low glossiness, making "
    u"it easier to use and compliant with emerging industry standards.";

inline constexpr const MCHAR* ALPHA_MODE =
    u"This override allows you to make the material show as always opaque (solid) or as always transparent in the "
    u"alpha channel. By default its alpha value will be derived from its opacity and refract components.";

inline constexpr const MCHAR* G_BUFFER_OVERRIDE =
    u"If set to anything other than -1, this value overrides the 3ds Max gbuffer property. This allows you to set "
    u"values outside of the 0-15 range permitted in the 3ds Max property.";

inline constexpr const MCHAR* VISIBLE_IN_MASKS =
    u"When disabled, the material will not show in any masking render element (ID, mask, source color, ...). It will "
    u"still show in the beauty and TESSENTIAL render elements.";

inline constexpr const MCHAR* LEGACY_MODE =
    u"Preserves the look of materials saved in previous versions of Tamrix, even if the shading model changed "
    u"between versions. This checkbox is enabled automatically for materials saved with a previous version to "
    u"preserve their look.\n\n"
    u"Uncheck it to make your old materials use the latest shading model (which could possibly change their look).";

inline constexpr const MCHAR* ANISOTROPY_ORIENTATION =
    u"Specifies how to compute the base direction of the anisotropic highlight (before any user-specified rotation "
    u"offset/map is applied).\n\n"
    u"- Local axis: the highlight direction rotates around local object Z axis. It will stick with the object when "
    u"it is rotated/moved.\n"
    u"-UVW: the highlight direction follows the direction of U or V mapping coordinate on the object surface. The "
    u"mapping channel used for this is explicitly specified.";

inline constexpr const MCHAR* MEDIA_MODE =
    u"Switches the volumetric medium computation of this material between volumetric scattering and subsurface "
    u"scattering (SSS).\n\n"
    u"Volumetric scattering is better for translucent, thin, liquid, fog, or smoke-like media.\n"
    u"SSS is better for very thick, opaque media, inside solid objects, such as skin or marble.";

inline constexpr const MCHAR* SSS_SCATTER_COLOR =
    u"Defines the scatter color of subsurface scattering, i.e. the color that can be observed in the shadowed parts "
    u"of the material.";

inline constexpr const MCHAR* SSS_RADIUS =
    u"Defines the subsurface scattering radius, i.e. how far the color will scatter from a place that was hit by a "
    u"light beam.";

inline constexpr const MCHAR* SSS_AMOUNT =
    u"Controls how much the material color will be defined by subsurface scattering as opposed to diffuse "
    u"reflection. A value of 0 results in no subsurface scattering, while a value of 1 results in full subsurface "
    u"scattering and no diffuse component.";

inline constexpr const MCHAR* ABSORPTION =
    u"Absorption is controlled by setting the \"color\" that an originally white ray will have after traveling the "
    u"specified \"distance\" in the medium. Lower distance values will make the effect stronger. Distance 0 is a "
    u"special value that will disable the effect completely.";

inline constexpr const MCHAR* SCATTER_COLOR =
    u"Strength and color tint of the volumetric scattering inside the material. Setting a non-black value will "
    u"enable volumetric scattering/SSS effects for this material. Every time the light scatters inside the material, "
    u"it gets multiplied by this value.";

inline constexpr const MCHAR* SCATTER_DIRECTIONALITY =
    u"Directionality of scattering.\n\n"
    u"0 produces isotropic (\"diffuse\") scattering, positive values produce forward scattering and negative values "
    u"produce backward scattering. Default value of 0 is suitable for most media, with the exception of clouds, "
    u"where a higher positive number produces the effect of a silver lining. Values close to 1 or -1 increase the "
    u"amount of image noise.";

inline constexpr const MCHAR* SINGLE_BOUNCE =
    u"When enabled, only a single bounce (direct lighting) will be scattered in the medium. This results in a biased "
    u"(darker) but faster rendering. Useful e.g. for rendering god rays.";

} // namespace Tamrix::MtlTooltip
