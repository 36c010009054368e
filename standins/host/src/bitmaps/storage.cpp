#include "standins/host/src/bitmaps/encoding.h"

#include <host/bitmap.h>

using namespace HostStandin;

namespace {

/// Sixteen gigabytes of floats. Anything larger is a mistake, and asking for it could bring the machine down.
constexpr std::size_t MAX_PIXELS = std::size_t(1) << 30;

template <class Pixel>
void convert(const Pixel& from, Pixel& to) {
    to = from;
}

void convert(const BMM_Color_64& from, BMM_Color_fl& to) {
    to = AColor(from.r, from.g, from.b, from.a) / 65535.f;
}

void convert(const BMM_Color_fl& from, BMM_Color_64& to) {
    to = {quantized<WORD>(from.r), quantized<WORD>(from.g), quantized<WORD>(from.b), quantized<WORD>(from.a)};
}

} // namespace

BitmapStorage::BitmapStorage(const int type) {
    bi.SetType(type);
    bi.SetWidth(0);
    bi.SetHeight(0);
    if (type == BMM_FLOAT_RGBA_32) {
        pixels = std::vector<BMM_Color_fl>();
    }
}

int BitmapStorage::Allocate(BitmapInfo* info, BitmapManager*, int) {
    const std::size_t count = std::size_t(info->Width()) * std::size_t(info->Height());
    if (info->Width() <= 0 || info->Height() <= 0 || count > MAX_PIXELS) {
        return 0;
    }
    try {
        std::visit([count](auto& values) { values.assign(count, {}); }, pixels);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const int type = bi.Type();
    bi = *info;
    bi.SetType(type);
    return 1;
}

bool BitmapStorage::contains(const int x, const int y, const int count) const {
    return x >= 0 && y >= 0 && count >= 0 && y < Height() && count <= Width() - x;
}

template <class Pixel>
int BitmapStorage::read(const int x, const int y, const int count, Pixel* row) const {
    if (!contains(x, y, count)) {
        return 0;
    }
    const std::size_t first = std::size_t(y) * Width() + x;
    std::visit(
        [&](const auto& values) {
            for (int i = 0; i < count; ++i) {
                convert(values[first + i], row[i]);
            }
        },
        pixels);
    return 1;
}

template <class Pixel>
int BitmapStorage::write(const int x, const int y, const int count, const Pixel* row) {
    if (!contains(x, y, count)) {
        return 0;
    }
    const std::size_t first = std::size_t(y) * Width() + x;
    std::visit(
        [&](auto& values) {
            for (int i = 0; i < count; ++i) {
                convert(row[i], values[first + i]);
            }
        },
        pixels);
    return 1;
}

int BitmapStorage::GetPixels(const int x, const int y, const int count, BMM_Color_fl* row) const {
    return read(x, y, count, row);
}

int BitmapStorage::GetPixels(const int x, const int y, const int count, BMM_Color_64* row) const {
    return read(x, y, count, row);
}

int BitmapStorage::GetLinearPixels(const int x, const int y, const int count, BMM_Color_fl* row) const {
    if (!read(x, y, count, row)) {
        return 0;
    }
    std::transform(row, row + count, row, [this](const AColor& color) { return decoded(color, bi.Gamma()); });
    return 1;
}

int BitmapStorage::PutPixels(const int x, const int y, const int count, const BMM_Color_fl* row) {
    return write(x, y, count, row);
}

int BitmapStorage::PutPixels(const int x, const int y, const int count, const BMM_Color_64* row) {
    return write(x, y, count, row);
}

BitmapStorage* BMMCreateStorage(BitmapManager*, const int type) {
    return type == BMM_TRUE_32 || type == BMM_TRUE_64 || type == BMM_FLOAT_RGBA_32 ? new BitmapStorage(type) : nullptr;
}
