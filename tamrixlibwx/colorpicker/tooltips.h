#pragma once

namespace Tamrix::Wx::PickerTooltip {

inline constexpr const char16_t* PICK =
    u"Pick Color\n\nPicks pixel color from anywhere on the screen.\n\n"
    u"To use this picker, just drag the button to anywhere on the screen. While in this pick mode, the sampled color "
    u"will be displayed in the button.";

inline constexpr const char16_t* PICK_INVERSE =
    u"Pick Inverse\n\nPicks inverse of a pixel color from anywhere on the screen.\n\n"
    u"The inverse color is useful for example to select a color tint for the image.\n\n"
    u"To use this picker, just drag the button to anywhere on the screen. While in this pick mode, the sampled color "
    u"will be displayed in the button.";

inline constexpr const char16_t* SPACE =
    u"Selects whether the color values will be displayed/entered in sRGB (checked) or linear (unchecked) color "
    u"space.\n\n"
    u"This option modifies only the actual numbers displayed in the spinners, it does not in any way influence "
    u"internal color representation or renderer behavior.\n\n"
    u"With linear color space, the color picker dialog behaves the same way as the default 3ds Max color picker.\n\n"
    u"With sRGB color space you can transfer numerical color values directly from 2D image editing software.";

inline constexpr const char16_t* RANGE =
    u"Sets the range of the color spinner values to the specified value.\n\n"
    u"Modifies just the value display/input. Does not in any way influence internal color representation or renderer "
    u"behavior.";

} // namespace Tamrix::Wx::PickerTooltip
