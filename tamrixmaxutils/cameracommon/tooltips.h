#pragma once

namespace Tamrix::CameraTooltip {

inline constexpr char16_t HORIZON_LINE[] = u"Shows the horizon in a viewport that looks through this camera.";
inline constexpr char16_t ICON_SIZE[] = u"Size of the camera's icon in the viewports. It has no effect on the render.";
inline constexpr char16_t EXPOSURE_SOURCE[] =
    u"How the image exposure (brightness) is determined for the renders through this camera. The exposure can be "
    u"either determined via global Tamrix render settings (option 'Use global exposure') or overriden to be computed "
    u"from the parameters of this camera.\n\n'Simple' exposure computes the brightness from just single value - "
    u"relative exposure in EV.\n'Photographic' calculates the exposure mimicking real camera by combining sensor "
    u"sensitivity (ISO), aperture (F-stop) and shutter speed.";
inline constexpr char16_t FOV[] = u"Horizontal perspective FOV in degrees.";
inline constexpr char16_t SENSOR_WIDTH[] =
    u"Width of the film or sensor in millimeters. It ties the focal length to the field of view. At the same field of "
    u"view, a larger sensor gives stronger Depth of Field.";
inline constexpr char16_t ZOOM_FACTOR[] =
    u"Zooms-in the view without changing the Field of View or Focal Length. Higher zoom values will result in stronger "
    u"Depth of Field.\n\nThis is useful when matching real world camera footage.";
inline constexpr char16_t ISO[] =
    u"Sensitivity of the sensor. With photographic exposure, twice the value gives twice the brightness.";
inline constexpr char16_t F_STOP[] = u"Focal length divided by the diameter of the aperture. Lower values give "
                                     u"stronger Depth of Field and, with photographic exposure, a brighter image.";
inline constexpr char16_t SHUTTER_PARAM[] = u"Different ways to pick camera shutter speed - these all set the same "
                                            u"parameter, only they use conventions from different industries.";
inline constexpr char16_t SHUTTER_SPEED[] =
    u"Reciprocal of the time for which the shutter is open: 50 means 1/50 s. Lower values give longer motion blur and, "
    u"with photographic exposure, a brighter image.";
inline constexpr char16_t SHUTTER_ANGLE[] =
    u"Different way to express the shutter speed, using the movie camera convention of rotary disc shutter angle. The "
    u"value is an angle out of 360° range, for which the shutter stays open. This means that for example a value of "
    u"180° means the shutter is open for half a frame (which is 1/50 s for 25fps).";
inline constexpr char16_t MBLUR_DURATION[] =
    u"Different way to express the shutter speed, using multiples of the current frame rate (fps). For example, value "
    u"0.5 means the shutter is open for half a frame (which is 1/50 s for 25fps).";
inline constexpr char16_t SHUTTER_OFFSET[] =
    u"Offsets the time interval from which the motion blur effect is generated. The value is defined in frames, with 0 "
    u"meaning that the center of the interval is exactly in the current frame, -1 meaning that the entire interval "
    u"happens just before the current frame, and 1 meaning the entire interval happens just after the current frame.";
inline constexpr char16_t OVERRIDE_VISIBILITY[] =
    u"If enabled, only nodes specified by the include/exclude list will be visible when rendering using this camera.";
inline constexpr char16_t CAMERA_MB[] = u"Blurs the image by the movement of the camera while the shutter is open.";
inline constexpr char16_t GEOMETRY_MB[] = u"Blurs the objects that move or deform while the shutter is open.";
inline constexpr char16_t OVERRIDE_FOCUS[] =
    u"By default, the camera always focuses on its target distance. This override lets you specify another focusing "
    u"method - either a distance separate from the target distance, or focusing on another object pivot.";
inline constexpr char16_t FOCUS_NODE[] =
    u"The camera keeps the pivot of this object in focus. Right-click the button to reset it.";
inline constexpr char16_t OVERRIDE_BOKEH[] =
    u"When enabled, the aperture shape below will be used. When disabled, the global settings will be used instead.";
inline constexpr char16_t BOKEH_TYPE[] =
    u"Sets the aperture shape that influences the out-of-focus blur called bokeh:\n\n-Circular: circular "
    u"aperture.\n-Bladed: a polygonal aperture with a given number of sides (blades).\n-Custom: a custom aperture "
    u"shape defined by a texmap.";
inline constexpr char16_t BOKEH_BLADE_COUNT[] = u"Number of sides of the polygonal aperture.";
inline constexpr char16_t BOKEH_ROTATION[] = u"Rotation of the polygonal aperture in degrees.";
inline constexpr char16_t BOKEH_MAP[] = u"The shape of the aperture: light passes where the texmap is bright.";
inline constexpr char16_t BOKEH_MAP_AFFECTS_EXPOSURE[] =
    u"The custom aperture may let through less or more light than a circular aperture.\n\nWhen this option is enabled, "
    u"the exposure is adjusted accordingly; when disabled, the exposure stays unaffected by the aperture shape.";
inline constexpr char16_t BOKEH_CENTER_BIAS[] = u"Positive values make the rim of the bokeh brighter than its center "
                                                u"(ring effect). Negative values make its center brighter.";
inline constexpr char16_t BOKEH_VIGNETTING[] =
    u"Narrows the bokeh towards the borders of the image (cat eye effect). Positive values bend it around the image "
    u"center, negative values point it there.";
inline constexpr char16_t BOKEH_ANISOTROPY[] =
    u"Affects the aspect ratio of the bokeh. If greater than 0, the bokeh is stretched horizontally, if lower than 0, "
    u"the bokeh is stretched vertically.";
inline constexpr char16_t AUTO_VERTICAL_TILT[] =
    u"Keeps vertical lines parallel in the image while the camera looks up or down.";
inline constexpr char16_t LEGACY_TILT_SHIFT[] =
    u"Apply the tilt & shift correction used in Tamrix 1.7. Note that this makes the vertical shift also affect the "
    u"field of view. Leave unchecked to get the results compatible with the tilt & shift of Physical camera.";
inline constexpr char16_t OVERRIDE_TONE_MAPPING[] = u"When enabled, the tone mapping values below will be used. When "
                                                    u"disabled, the global settings will be used instead.";
inline constexpr char16_t HIGHLIGHT_COMPRESSION[] =
    u"Compresses bright areas so that they do not burn out. Value 1 leaves the image linear.";
inline constexpr char16_t WHITE_BALANCE[] =
    u"Color temperature of the light that appears white. Lower values make the image cooler, higher values warmer.";
inline constexpr char16_t COLOR_TINT[] = u"Multiplies the image by this color.";
inline constexpr char16_t CONTRAST[] =
    u"Values above 1 increase the contrast of the image, values below 1 decrease it.";
inline constexpr char16_t SATURATION[] =
    u"Positive values make the colors more vivid. Value -1 gives a grayscale image.";
inline constexpr char16_t FILMIC_HIGHLIGHTS[] = u"Softens the highlights, as photographic film does.";
inline constexpr char16_t FILMIC_SHADOWS[] = u"Deepens the shadows, as photographic film does.";
inline constexpr char16_t VIGNETTE[] = u"Darkens the image towards its corners.";
inline constexpr char16_t OVERRIDE_LUT[] =
    u"When enabled, the LUT settings below will be used. When disabled, the global settings will be used instead.";
inline constexpr char16_t LUT_OPACITY[] =
    u"Sets the opacity of the LUT transform. Value 0.0 does not change the result at all, while the default value 1.0 "
    u"applies the full color transform according to the selected LUT file. \n\nBeware that values other than zero "
    u"result in NONLINEAR output. So when composing render elements together, this value must be 0.0 to get correct "
    u"results.";
inline constexpr char16_t OVERRIDE_BLOOM_GLARE[] = u"When enabled, the bloom and glare settings below will be used. "
                                                   u"When disabled, the global settings will be used instead.";
inline constexpr char16_t BLOOM_INTENSITY[] = u"Strength of the soft glow around bright areas.";
inline constexpr char16_t GLARE_INTENSITY[] = u"Strength of the streaks around bright areas.";
inline constexpr char16_t BLOOM_GLARE_THRESHOLD[] = u"Only areas brighter than this cause bloom and glare.";
inline constexpr char16_t BLOOM_GLARE_COLOR_INTENSITY[] = u"How strongly bloom and glare are split into colors.";
inline constexpr char16_t BLOOM_GLARE_COLOR_SHIFT[] = u"Shifts the hues into which bloom and glare are split.";
inline constexpr char16_t GLARE_STREAK_COUNT[] = u"Number of streaks that cross each bright area.";
inline constexpr char16_t GLARE_ROTATION[] = u"Rotation of the streaks in degrees.";
inline constexpr char16_t GLARE_STREAK_BLUR[] = u"Higher values make the streaks wider and softer.";
inline constexpr char16_t OVERRIDE_SHARPENING[] = u"When enabled, the sharpening settings below will be used. When "
                                                  u"disabled, the global settings will be used instead.";
inline constexpr char16_t SHARPENING_AMOUNT[] = u"Strength of the sharpening. Value 0 leaves the image as it is.";
inline constexpr char16_t SHARPENING_RADIUS[] = u"Size of the details that are sharpened, in pixels.";
inline constexpr char16_t BLURRING_RADIUS[] = u"Radius of the blur that follows the sharpening, in pixels.";
inline constexpr char16_t PROJECTION[] = u"Projection type of the camera.\n\nNote that only perspective and ortho "
                                         u"projection can be accurately displayed in viewport.";
inline constexpr char16_t ORTHO_VIEW_SIZE[] = u"Width of the area that the orthographic projection shows.";
inline constexpr char16_t ENABLE_VR[] =
    u"If enabled, two images (for left/right eyes) will be rendered at the same time in the space of the selected "
    u"render resolution. The resulting image can be loaded into the Samsung Gear VR or other virtual reality gadget.";
inline constexpr char16_t VR_EYE_SEPARATION[] = u"Distance between the left and right eye.";
inline constexpr char16_t VR_FRONT_OFFSET[] = u"The distance the eyes are shifted forward from the vertical axis of "
                                              u"rotation. There is usually no need to change this parameter.";
inline constexpr char16_t VR_CONVERGENCE_DISTANCE[] =
    u"The distance at which the eyes converge (where the center lines of their direction of view meet). This should be "
    u"the average distance to walls in the scene. When in doubt, prefer larger values to smaller as they usually work "
    u"better.";
inline constexpr char16_t VR_CONVERGENCE_SOURCE[] =
    u"If on, the eye directions will meet in some finite distance (as if they were looking at an object in that "
    u"distance). If off, the eyes will be perfectly parallel.";
inline constexpr char16_t DISTORTION_AMOUNT[] =
    u"Use negative values to create a pincushion distortion (image center is 'zoomed out') and positive values to "
    u"create a barrel distortion (image center is 'zoomed in').\n\nThe default value of 0 produces no distortion.";
inline constexpr char16_t DISTORTION_MAP[] =
    u"Distortion based on custom texmap, using red component to map X values and green component to map Y values. Blue "
    u"component of the texmap is ignored.";
inline constexpr char16_t ENABLE_CLIPPING[] =
    u"Enables camera clipping - only objects between the minimum and maximum distance are visible when looking through "
    u"the camera both in viewport and in rendering.\n\nNote that this applies just to direct visibility rays - it does "
    u"not affect GI and reflections.";
inline constexpr char16_t CLIPPING_NEAR[] = u"Whatever is closer to the camera than this is not visible.";
inline constexpr char16_t CLIPPING_FAR[] = u"Whatever is further from the camera than this is not visible.";
inline constexpr char16_t ENVIRO_RANGE[] = u"Controls the 3ds Max Environment range. This is used for example by the "
                                           u"3ds Max native Fog effect and to set Z-Depth render element range.";
inline constexpr char16_t TYPE_OVERRIDE[] = u"Overrides the camera type with a special projection type.";
inline constexpr char16_t OVERRIDE_VIGNETTE[] =
    u"When enabled, the vignette settings below will be used. When disabled, the global settings will be used instead.";

} // namespace Tamrix::CameraTooltip
