#pragma once

#include "standins/engine/src/framebuffer/bloomglare.h"
#include "standins/engine/src/framebuffer/postprocessing.h"
#include "standins/engine/src/framebuffer/sharpening.h"
#include "standins/engine/src/tracing/passes.h"

#include <engine/framebuffer.h>
#include <engine/renderelement.h>
#include <engine/statistics.h>

#include <chrono>
#include <mutex>
#include <shared_mutex>

namespace Tamrix::Engine {

/// One pass over a small rectangle, which a thread renders on its own.
class Tile {
public:
    Tile(const Bucket& area, const int elementCount)
        : area(area),
          layerCount(getElementLayer(elementCount)),
          values(int(area.size().area()) * layerCount),
          earlierPasses(int(area.size().area())) {}

    const Bucket& getArea() const { return area; }

    /// The beauty at `BEAUTY_LAYER`, and each element at its `getElementLayer`.
    ArrayView<Rgb> getLayers(const Pixel pixel) {
        return values.view().subView(indexOf(pixel) * layerCount, layerCount);
    }

    /// How many passes the pixel has had before this one.
    int& getEarlierPasses(const Pixel pixel) { return earlierPasses[indexOf(pixel)]; }

private:
    int indexOf(const Pixel pixel) const { return (pixel.y - area.min.y) * area.width() + pixel.x - area.min.x; }

    Bucket area;
    int layerCount;
    Stack<Rgb> values;
    Stack<int> earlierPasses;
};

/// Each pixel holds the mean of its own passes, so that the picture is whole whenever a render is stopped.
class FrameBuffer final : public IFrameBuffer {
public:
    explicit FrameBuffer(const Statistics& statistics) : statistics(statistics) {}

    Pixel getSize() const override;
    void setSize(Pixel size) override;
    Bucket getRegion() const override;
    void setRegion(const Bucket& rectangle) override;

    bool addElement(const RenderElementData& element) override;
    void removeElements() override;
    int getChannelCount() const override;
    String getChannelName(int channel) const override;

    void clear() override;
    void getRow(int channel, Pixel start, ArrayView<Rgb> pixels, Flags<ImageFlag> flags) const override;
    BitmapImpl<Rgb, 0> getImage(int channel, Flags<ImageFlag> flags, const Bucket& rectangle) const override;
    bool drawsAcrossRows(int channel, Flags<ImageFlag> flags) const override;
    SharedPtr<IFrameBufferCallbacks> setCallbacks(SharedPtr<IFrameBufferCallbacks> newCallbacks) override;
    bool setDisplayedChannel(int channel) override;
    int getDisplayedChannel() const override;
    Stack<LightMixEntry> getLightMix() const override;
    bool setLightMix(const LightMixEntry& entry) override;
    bool bakeLightMix() override;

    Stack<RenderElementData> getElements() const;

    Postprocessing getPostprocessing() const;
    void setPostprocessing(const Postprocessing& newPostprocessing);
    /// With its %-sequences. The render-stamp element always shows it; the beauty only when asked to.
    void setRenderStamp(String format, bool onBeauty = true);
    /// Also over the beauty as it is shown, with sharpening after it.
    void setBloomGlare(const BloomGlare& newBloomGlare);
    void setSharpening(const Sharpening& newSharpening);

    /// The next pass replaces the picture instead of adding to it.
    void restart();

    /// The passes of each pixel, in the red lane.
    BitmapImpl<Rgb> getPassCounts() const;
    /// Takes over the raw beauty, the elements' pixels of the same names and the pass counts of a saved state, so that
    /// further passes add to them. False, and nothing changed, when the sizes differ from this buffer's.
    bool restore(const BitmapImpl<Rgb>& savedBeauty, const Stack<std::pair<String, BitmapImpl<Rgb>>>& savedElements,
                 const BitmapImpl<Rgb>& savedPasses);

    Tile createTile(const Bucket& area) const;
    void addTile(Tile& tile);

    /// Tells the callbacks of new pixels, unless they were told within the interval or are being told right now.
    void notifyEvery(std::chrono::milliseconds interval);
    void notify();

private:
    struct Element {
        RenderElementData data;
        BitmapImpl<Rgb> pixels;
        /// Of a light group.
        Rgb mixColor = Rgb::WHITE;
        float mixIntensity = 1.f;
        bool mixed = true;
    };

    /// With the lock held.
    Rgb mixLight(Pixel pixel) const;

    /// Null for the beauty and the alpha.
    const Element* findElement(int channel) const;
    String getRenderStamp() const;

    const Statistics& statistics;

    /// Shared by those that read rows, which may do so at the same time.
    mutable std::shared_mutex mutex;
    BitmapImpl<Rgb> beauty;
    BitmapImpl<int> passCounts;
    Stack<Element> elements;
    Optional<Bucket> region;
    Postprocessing postprocessing;
    String renderStamp;
    bool stampsBeauty = false;
    int displayedChannel = BEAUTY_CHANNEL;
    BloomGlare bloomGlare;
    Sharpening sharpening;

    /// Apart from the other, because a callback may read the picture.
    std::recursive_mutex callbackMutex;
    SharedPtr<IFrameBufferCallbacks> callbacks;
    std::chrono::steady_clock::time_point lastNotification;
};

/// The layer of a render state that holds an element. Its number leads, so that elements keep apart whatever their
/// names, also when a long name is cut.
String stateLayerName(int channel, const String& elementName);

} // namespace Tamrix::Engine
