#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/image/bucket.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/flags.h"

#include <engine/api.h>

namespace Tamrix {

struct RenderElementData;

/// The render elements are the channels from 0 up.
inline constexpr int BEAUTY_CHANNEL = -1;
inline constexpr int ALPHA_CHANNEL = -2;

/// These leave alone the channels that hold data and not light.
enum class ImageFlag {
    /// Tone mapped and sRGB-encoded, ready for a screen.
    DISPLAY = 1,
    /// With exposure and tone mapping, and still linear.
    TONE_MAPPED = 2,
    /// With the render stamp over the beauty, if the settings have it on. Only `getImage` draws it.
    RENDER_STAMP = 4,
};

/// Told when the frame buffer has something new to show.
class TAMRIXCORE_API IFrameBufferCallbacks : public Polymorphic {
public:
    /// There are new pixels. Called on one of the engine's threads, at a limited pace and once at the end of a render.
    virtual void onUpdate() = 0;
};

/// How the LightMix weighs the light of one light-select channel.
struct LightMixEntry {
    int channel = 0;
    String name;
    Rgb color = Rgb::WHITE;
    float intensity = 1.f;
    bool enabled = true;
};

/// The pictures of a render, in linear sRGB. Row 0 is the bottom row. It can be read on any thread at any time; its
/// layout may be changed only while ICore::render is not running.
class TAMRIXCORE_API IFrameBuffer : public Polymorphic {
public:
    virtual Pixel getSize() const = 0;

    /// Another size than before starts black and has no region. Throws an Exception for a negative one.
    virtual void setSize(Pixel size) = 0;

    /// The pixels that are rendered; the others keep what they show.
    virtual Bucket getRegion() const = 0;

    /// It is cut to the picture. An all-zero rectangle is the whole picture.
    virtual void setRegion(const Bucket& region) = 0;

    /// False, and no new channel, for an element without a pass or with one that the engine does not compute.
    virtual bool addElement(const RenderElementData& element) = 0;
    virtual void removeElements() = 0;

    /// The number of render elements.
    virtual int getChannelCount() const = 0;
    virtual String getChannelName(int channel) const = 0;

    /// Makes every channel black.
    virtual void clear() = 0;

    /// Fills `pixels` from `start` to the right. Each has the picture's alpha in its fourth lane, and colours are
    /// premultiplied by it. Throws an Exception for a channel or pixels that do not exist.
    virtual void getRow(int channel, Pixel start, ArrayView<Rgb> pixels, Flags<ImageFlag> flags = {}) const = 0;

    /// The same for a rectangle; an all-zero one is the whole picture.
    virtual BitmapImpl<Rgb, 0> getImage(int channel, Flags<ImageFlag> flags = {},
                                        const Bucket& rectangle = {}) const = 0;

    /// Whether `getImage` gives more than `getRow` would for the rows of the rectangle: the render stamp drawn over
    /// them or light spread into them from elsewhere in the picture. Otherwise rows may be read one at a time.
    virtual bool drawsAcrossRows(int channel, Flags<ImageFlag> flags = {}) const = 0;

    /// Answers the previous ones, which are not being called any more when it returns.
    virtual SharedPtr<IFrameBufferCallbacks> setCallbacks(SharedPtr<IFrameBufferCallbacks> callbacks) = 0;

    // The LightMix channel shows the light-select channels, each times its colour and intensity. A new element starts
    // white at 1, so that the mix of groups that hold every light is the beauty.

    /// The channel that the engine's own window shows: BEAUTY_CHANNEL, ALPHA_CHANNEL or an element. Another one
    /// is refused.
    virtual bool setDisplayedChannel(int channel) = 0;
    virtual int getDisplayedChannel() const = 0;

    /// One entry per light-select channel, in channel order.
    virtual Stack<LightMixEntry> getLightMix() const = 0;
    /// False, and nothing changed, for a channel that is no light group.
    virtual bool setLightMix(const LightMixEntry& entry) = 0;
    /// Hands each group whose mix is not neutral to its element's `applyLightMix`, which writes it into the scene, and
    /// makes that entry neutral again. Answers whether every callback succeeded. On the thread that may change the
    /// scene.
    virtual bool bakeLightMix() = 0;
};

} // namespace Tamrix
