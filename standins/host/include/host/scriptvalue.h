#pragma once

// Values that a published function hands to scripts as TYPE_VALUE.

#include <host/bitmap.h>

/// Made with new. Whoever gets one as a result calls Release.
class HOST_API Value {
public:
    virtual ~Value() = default;

    void Release();
};

/// The answer for "nothing". Releasing it does no harm.
extern HOST_API Value undefined;

class HOST_API MAXBitMap : public Value {
public:
    /// Takes the bitmap over.
    MAXBitMap(const BitmapInfo& info, Bitmap* bitmap) : bi(info), bm(bitmap) {}

    const BitmapInfo bi;
    const OwnedBitmap bm;
};

class HOST_API Point2Value : public Value {
public:
    explicit Point2Value(const Point2& point) : p(point) {}

    const Point2 p;
};

/// A rectangle of pixels; by default an empty one.
class HOST_API Box2Value : public Value {
public:
    Box2Value() = default;
    Box2Value(const int x, const int y, const int width, const int height) : x(x), y(y), w(width), h(height) {}

    const int x = 0;
    const int y = 0;
    const int w = 0;
    const int h = 0;
};
