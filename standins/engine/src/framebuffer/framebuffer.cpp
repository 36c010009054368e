#include "standins/engine/src/framebuffer/framebuffer.h"

#include "standins/engine/src/framebuffer/renderstamp.h"
#include "standins/engine/src/tracing/passes.h"
#include "tamrixlib/thread/parallelfor.h"

namespace Tamrix::Engine {
namespace {

/// A small interactive picture, which the window waits for at every restart, is still shared out among a few workers.
constexpr int PIXELS_PER_TASK = 1024;

/// How long a reader waits for workers that are busy with something long before it does their share itself.
constexpr int WORKER_PATIENCE_MS = 5;

/// The mix of the lights has switches of its own, as a picture of the whole scene.
bool spreadsLight(const Optional<RenderElementData>& element, const BloomGlare& spread) {
    return element && (element->pass == RenderPass::BLOOM_GLARE || element->pass == RenderPass::LIGHT_MIX) &&
           (element->applyBloom || element->applyGlare) && spread.enabled;
}

/// The beauty as it is shown goes through the stages that look at its neighbours.
bool finishesBeauty(const int channel, const Flags<ImageFlag> flags, const BloomGlare& spread,
                    const Sharpening& sharpening) {
    return channel == BEAUTY_CHANNEL && flags.hasAny({ImageFlag::TONE_MAPPED, ImageFlag::DISPLAY}) &&
           (spread.enabled || sharpening.enabled);
}

bool drawsStamp(const Optional<RenderElementData>& element, const int channel, const Flags<ImageFlag> flags,
                const bool stampsBeauty) {
    return (element && element->pass == RenderPass::RENDER_STAMP) ||
           (flags.has(ImageFlag::RENDER_STAMP) && channel == BEAUTY_CHANNEL && stampsBeauty);
}

template <typename T>
BitmapImpl<T> createBlank(const Pixel size) {
    BitmapImpl<T> bitmap(size);
    bitmap.fill(T());
    return bitmap;
}

} // namespace

Pixel FrameBuffer::getSize() const {
    const std::lock_guard lock(mutex);
    return beauty.size();
}

void FrameBuffer::setSize(const Pixel size) {
    TAMRIX_CHECK(size.x >= 0 && size.y >= 0);
    const std::lock_guard lock(mutex);
    if (size == beauty.size()) {
        return;
    }
    // The beauty has the size last, so that running out of memory leaves an empty picture and not a torn one.
    beauty = {};
    region.reset();
    passCounts = createBlank<int>(size);
    for (Element& element : elements) {
        element.pixels = createBlank<Rgb>(size);
    }
    beauty = createBlank<Rgb>(size);
}

Bucket FrameBuffer::getRegion() const {
    const std::lock_guard lock(mutex);
    const Bucket whole = {Pixel::ZERO, beauty.size()};
    const Bucket inside = region.valueOr(whole).intersect(whole);
    return inside.isEmpty() ? Bucket() : inside;
}

void FrameBuffer::setRegion(const Bucket& rectangle) {
    const std::lock_guard lock(mutex);
    region = rectangle == Bucket() ? Optional<Bucket>() : rectangle;
}

bool FrameBuffer::addElement(const RenderElementData& element) {
    if (!findPass(element)) {
        return false;
    }
    const std::lock_guard lock(mutex);
    elements.push({element, createBlank<Rgb>(beauty.size())});
    passCounts.fill(0);
    return true;
}

void FrameBuffer::removeElements() {
    const std::lock_guard lock(mutex);
    elements.clear();
}

int FrameBuffer::getChannelCount() const {
    const std::lock_guard lock(mutex);
    return elements.size();
}

String FrameBuffer::getChannelName(const int channel) const {
    const std::lock_guard lock(mutex);
    if (const Element* element = findElement(channel)) {
        return element->data.name;
    }
    return channel == ALPHA_CHANNEL ? u"Alpha" : u"Beauty";
}

void FrameBuffer::clear() {
    const std::lock_guard lock(mutex);
    beauty.fill(Rgb::BLACK);
    for (Element& element : elements) {
        element.pixels.fill(Rgb::BLACK);
    }
    passCounts.fill(0);
}

void FrameBuffer::getRow(const int channel, const Pixel start, const ArrayView<Rgb> pixels,
                         const Flags<ImageFlag> flags) const {
    std::shared_lock lock(mutex);
    const Pixel size = beauty.size();
    TAMRIX_CHECK(start.x >= 0 && start.x + pixels.size() <= size.x && start.y >= 0 && start.y < size.y);
    const Element* element = findElement(channel);
    const BitmapImpl<Rgb>& source = element ? element->pixels : beauty;
    const bool showsFocus = element && element->data.pass == RenderPass::SAMPLING_FOCUS;
    const bool showsMix = element && element->data.pass == RenderPass::LIGHT_MIX;
    for (int i = 0; i < pixels.size(); ++i) {
        const Pixel pixel(start.x + i, start.y);
        const float alpha = saturate(beauty[pixel].a);
        pixels[i] = (channel == ALPHA_CHANNEL ? Rgb(alpha) : source[pixel]).withAlpha(alpha);
        if (showsMix) {
            pixels[i] = mixLight(pixel).withAlpha(alpha);
        }
        if (showsFocus) {
            // The sampler would go on where the passes still disagree: the standard error of the pixel's mean.
            const float mean = average(beauty[pixel]);
            const float variance = std::max(source[pixel].r - sqr(mean), 0.f);
            const float error = std::sqrt(variance / float(std::max(passCounts[pixel], 1)));
            pixels[i] = Rgb(error * element->data.samplingFocusIntensity).withAlpha(alpha);
        }
    }
    const bool holdsLight = element ? findPass(element->data)->holdsLight : channel == BEAUTY_CHANNEL;
    const Postprocessing current = holdsLight ? postprocessing : Postprocessing();
    lock.unlock();

    for (int i = 0; holdsLight && i < pixels.size(); ++i) {
        // Wide-gamut light can lie outside sRGB.
        Rgb color = max(pixels[i], Rgb::BLACK);
        if (flags.hasAny({ImageFlag::TONE_MAPPED, ImageFlag::DISPLAY})) {
            const Vector2 centre(float(start.x + i) + 0.5f, float(start.y) + 0.5f);
            color = current.apply(color, centre / Vector2(float(size.x), float(size.y)));
        }
        pixels[i] = (flags.has(ImageFlag::DISPLAY) ? encodeForDisplay(color) : color).withAlpha(pixels[i].a);
    }
}

BitmapImpl<Rgb, 0> FrameBuffer::getImage(const int channel, const Flags<ImageFlag> flags,
                                         const Bucket& rectangle) const {
    const Bucket whole = {Pixel::ZERO, getSize()};
    const Bucket area = rectangle == Bucket() ? whole : rectangle;
    if (area.isEmpty()) {
        return {};
    }
    Optional<RenderElementData> element;
    BloomGlare spread;
    Sharpening sharpen;
    {
        const std::lock_guard lock(mutex);
        if (channel >= 0) {
            element = findElement(channel)->data;
        }
        spread = bloomGlare;
        sharpen = sharpening;
    }
    const bool finishesBeauty = Engine::finishesBeauty(channel, flags, spread, sharpen);
    const bool spreadsLight = Engine::spreadsLight(element, spread) || finishesBeauty;
    // Light spreads from anywhere in the picture, and before the screen cuts it off.
    const Bucket read = spreadsLight ? whole : area;
    Flags<ImageFlag> readFlags = flags;
    if (spreadsLight) {
        readFlags.unset(ImageFlag::DISPLAY);
        readFlags.set(ImageFlag::TONE_MAPPED, flags.hasAny({ImageFlag::TONE_MAPPED, ImageFlag::DISPLAY}));
    }

    BitmapImpl<Rgb> image(read.size());
    const auto readRow = [&](const int y) {
        getRow(channel, read.min + Pixel(0, y), {&image(0, y), image.width()}, readFlags);
    };
    parallelFor(0, image.height(), PIXELS_PER_TASK / image.width() + 1, TaskPriority::NORMAL,
                Scheduler::highPriorityInstance(), WORKER_PATIENCE_MS, readRow);
    if (spreadsLight) {
        if (element) {
            spread.apply(image, element->applyBloom, element->applyGlare);
        } else if (spread.enabled) {
            spread.apply(image, true, true);
        }
        if (finishesBeauty && sharpen.enabled) {
            sharpen.apply(image);
        }
        BitmapImpl<Rgb> part(area.size());
        for (Pixel at = area.min; at.y < area.max.y; ++at.y) {
            for (at.x = area.min.x; at.x < area.max.x; ++at.x) {
                const Rgb& value = image[at];
                part[at - area.min] =
                    flags.has(ImageFlag::DISPLAY) ? encodeForDisplay(value).withAlpha(value.a) : value;
            }
        }
        image = std::move(part);
    }

    if (drawsStamp(element, channel, flags, stampsBeauty)) {
        drawRenderStamp(expandRenderStamp(getRenderStamp(), statistics), getSize().x, area, image);
    }
    return image;
}

bool FrameBuffer::drawsAcrossRows(const int channel, const Flags<ImageFlag> flags) const {
    const std::lock_guard lock(mutex);
    Optional<RenderElementData> element;
    if (channel >= 0) {
        element = findElement(channel)->data;
    }
    return spreadsLight(element, bloomGlare) || finishesBeauty(channel, flags, bloomGlare, sharpening) ||
           drawsStamp(element, channel, flags, stampsBeauty);
}

SharedPtr<IFrameBufferCallbacks> FrameBuffer::setCallbacks(SharedPtr<IFrameBufferCallbacks> newCallbacks) {
    const std::lock_guard lock(callbackMutex);
    return std::exchange(callbacks, std::move(newCallbacks));
}

Stack<RenderElementData> FrameBuffer::getElements() const {
    const std::lock_guard lock(mutex);
    Stack<RenderElementData> result;
    for (const Element& element : elements) {
        result.push(element.data);
    }
    return result;
}

Postprocessing FrameBuffer::getPostprocessing() const {
    const std::lock_guard lock(mutex);
    return postprocessing;
}

void FrameBuffer::setPostprocessing(const Postprocessing& newPostprocessing) {
    const std::lock_guard lock(mutex);
    postprocessing = newPostprocessing;
}

String FrameBuffer::getRenderStamp() const {
    const std::lock_guard lock(mutex);
    return renderStamp;
}

void FrameBuffer::setRenderStamp(String format, const bool onBeauty) {
    const std::lock_guard lock(mutex);
    renderStamp = std::move(format);
    stampsBeauty = onBeauty;
}

void FrameBuffer::setSharpening(const Sharpening& newSharpening) {
    const std::lock_guard lock(mutex);
    sharpening = newSharpening;
}

void FrameBuffer::setBloomGlare(const BloomGlare& newBloomGlare) {
    const std::lock_guard lock(mutex);
    bloomGlare = newBloomGlare;
}

void FrameBuffer::restart() {
    const std::lock_guard lock(mutex);
    passCounts.fill(0);
}

BitmapImpl<Rgb> FrameBuffer::getPassCounts() const {
    const std::lock_guard lock(mutex);
    BitmapImpl<Rgb> counts(passCounts.size());
    for (int y = 0; y < counts.height(); ++y) {
        for (int x = 0; x < counts.width(); ++x) {
            counts(x, y) = Rgb(float(passCounts(x, y)), 0.f, 0.f);
        }
    }
    return counts;
}

bool FrameBuffer::restore(const BitmapImpl<Rgb>& savedBeauty,
                          const Stack<std::pair<String, BitmapImpl<Rgb>>>& savedElements,
                          const BitmapImpl<Rgb>& savedPasses) {
    const std::lock_guard lock(mutex);
    if (savedBeauty.size() != beauty.size() || savedPasses.size() != beauty.size()) {
        return false;
    }
    beauty = savedBeauty;
    for (int y = 0; y < beauty.height(); ++y) {
        for (int x = 0; x < beauty.width(); ++x) {
            passCounts(x, y) = std::max(0, int(savedPasses(x, y).r));
        }
    }
    for (int i = 0; i < elements.size(); ++i) {
        for (const auto& [name, pixels] : savedElements) {
            if (name == stateLayerName(i, elements[i].data.name) && pixels.size() == beauty.size()) {
                elements[i].pixels = pixels;
            }
        }
    }
    return true;
}

Tile FrameBuffer::createTile(const Bucket& area) const {
    Tile tile(area, getChannelCount());
    const std::lock_guard lock(mutex);
    for (Pixel pixel = area.min; pixel.y < area.max.y; ++pixel.y) {
        for (pixel.x = area.min.x; pixel.x < area.max.x; ++pixel.x) {
            tile.getEarlierPasses(pixel) = passCounts[pixel];
        }
    }
    return tile;
}

void FrameBuffer::addTile(Tile& tile) {
    const Bucket& area = tile.getArea();
    const std::lock_guard lock(mutex);
    for (Pixel pixel = area.min; pixel.y < area.max.y; ++pixel.y) {
        for (pixel.x = area.min.x; pixel.x < area.max.x; ++pixel.x) {
            const int passes = ++passCounts[pixel];
            const auto blend = [passes](Rgb& mean, const Rgb& value) {
                mean = passes == 1 ? value : mean + (value - mean) / float(passes);
            };
            const ArrayView<Rgb> layers = tile.getLayers(pixel);
            blend(beauty[pixel], layers[BEAUTY_LAYER]);
            for (int i = 0; i < elements.size(); ++i) {
                if (elements[i].data.filtering || passes == 1) {
                    blend(elements[i].pixels[pixel], layers[getElementLayer(i)]);
                }
            }
        }
    }
}

void FrameBuffer::notifyEvery(const std::chrono::milliseconds interval) {
    const std::unique_lock lock(callbackMutex, std::try_to_lock);
    if (lock && std::chrono::steady_clock::now() - lastNotification >= interval) {
        notify();
    }
}

void FrameBuffer::notify() {
    const std::lock_guard lock(callbackMutex);
    lastNotification = std::chrono::steady_clock::now();
    if (const SharedPtr<IFrameBufferCallbacks> current = callbacks) {
        current->onUpdate();
    }
}

Rgb FrameBuffer::mixLight(const Pixel pixel) const {
    Rgb mix;
    for (const Element& group : elements) {
        if (group.data.pass == RenderPass::LIGHT_SELECT && group.mixed) {
            mix += group.pixels[pixel] * group.mixColor * group.mixIntensity;
        }
    }
    return mix;
}

bool FrameBuffer::setDisplayedChannel(const int channel) {
    {
        const std::lock_guard lock(mutex);
        if (channel < ALPHA_CHANNEL || channel >= elements.size()) {
            return false;
        }
        displayedChannel = channel;
    }
    notify();
    return true;
}

int FrameBuffer::getDisplayedChannel() const {
    const std::lock_guard lock(mutex);
    return displayedChannel < elements.size() ? displayedChannel : BEAUTY_CHANNEL;
}

Stack<LightMixEntry> FrameBuffer::getLightMix() const {
    const std::lock_guard lock(mutex);
    Stack<LightMixEntry> entries;
    for (int i = 0; i < elements.size(); ++i) {
        const Element& element = elements[i];
        if (element.data.pass == RenderPass::LIGHT_SELECT) {
            entries.push({i, element.data.name, element.mixColor, element.mixIntensity, element.mixed});
        }
    }
    return entries;
}

bool FrameBuffer::setLightMix(const LightMixEntry& entry) {
    {
        const std::lock_guard lock(mutex);
        if (entry.channel < 0 || entry.channel >= elements.size() ||
            elements[entry.channel].data.pass != RenderPass::LIGHT_SELECT) {
            return false;
        }
        Element& element = elements[entry.channel];
        element.mixColor = entry.color;
        element.mixIntensity = entry.intensity;
        element.mixed = entry.enabled;
    }
    notify();
    return true;
}

bool FrameBuffer::bakeLightMix() {
    bool allWritten = true;
    for (const LightMixEntry& entry : getLightMix()) {
        if (entry.color == Rgb::WHITE && entry.intensity == 1.f) {
            continue;
        }
        Function<bool(const Rgb&, float)> apply;
        {
            const std::lock_guard lock(mutex);
            apply = elements[entry.channel].data.applyLightMix;
        }
        // The callback changes the scene, which must not wait for the picture.
        const bool written = apply && apply(entry.color, entry.intensity);
        allWritten = allWritten && written;
        if (written) {
            setLightMix({entry.channel, entry.name, Rgb::WHITE, 1.f, entry.enabled});
        }
    }
    return allWritten;
}

const FrameBuffer::Element* FrameBuffer::findElement(const int channel) const {
    TAMRIX_CHECK(ALPHA_CHANNEL <= channel && channel < elements.size());
    return channel >= 0 ? &elements[channel] : nullptr;
}

} // namespace Tamrix::Engine
