#pragma once

#include "tamrixlib/containers/array.h"
#include "tamrixlib/math/pixel.h"

namespace Tamrix {

// The storage orders of a BitmapImpl.
inline constexpr int ROW_ORDER = 0;
inline constexpr int COLUMN_ORDER = 1;

/// A grid of pixels. Whoever fills it says where row 0 lies. Positions are not checked.
template <typename T, int ORDER = ROW_ORDER>
class BitmapImpl {
public:
    BitmapImpl() = default;
    BitmapImpl(const int width, const int height) { resize(width, height); }
    explicit BitmapImpl(const Pixel size) : BitmapImpl(size.x, size.y) {}
    BitmapImpl(const BitmapImpl&) = default;
    BitmapImpl(BitmapImpl&& other) noexcept { swap(other); }

    BitmapImpl& operator=(BitmapImpl other) noexcept {
        swap(other);
        return *this;
    }

    int width() const { return extent.x; }
    int height() const { return extent.y; }
    Pixel size() const { return extent; }
    std::int64_t count() const { return pixels.size(); }
    bool isEmpty() const { return pixels.isEmpty(); }

    T& operator()(const int x, const int y) { return pixels[indexOf(x, y)]; }
    const T& operator()(const int x, const int y) const { return pixels[indexOf(x, y)]; }
    T& operator[](const Pixel position) { return (*this)(position.x, position.y); }
    const T& operator[](const Pixel position) const { return (*this)(position.x, position.y); }

    T* data() { return pixels.data(); }
    const T* data() const { return pixels.data(); }
    T* begin() { return pixels.begin(); }
    const T* begin() const { return pixels.begin(); }
    T* end() { return pixels.end(); }
    const T* end() const { return pixels.end(); }

    /// Keeps the block when the number of pixels stays. The picture is lost either way.
    void resize(const int width, const int height) {
        pixels.resize(width > 0 && height > 0 ? std::int64_t(width) * height : 0, false);
        extent = Pixel(width, height);
    }
    void resize(const Pixel size) { resize(size.x, size.y); }

    void fill(const T& value) { pixels.fill(value); }

    void swap(BitmapImpl& other) noexcept {
        pixels.swap(other.pixels);
        std::swap(extent, other.extent);
    }

private:
    std::int64_t indexOf(const int x, const int y) const {
        return ORDER == ROW_ORDER ? std::int64_t(y) * extent.x + x : std::int64_t(x) * extent.y + y;
    }

    Array64<T> pixels;
    Pixel extent;
};

} // namespace Tamrix
