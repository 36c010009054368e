#include "tamrixlibwx/colorpicker/rgbdataobject.h"

#include <bit>
#include <cstring>
#include <utility>

namespace Tamrix::Wx {

static_assert(sizeof(Rgb) == 16 && std::endian::native == std::endian::little, "A colour is sent as it lies in memory");

RgbDataObject::RgbDataObject(const Optional<Rgb>& color)
    : wxDataObjectSimple(wxDataFormat("Tamrix::Rgb")), color(color) {}

Optional<Rgb> RgbDataObject::take() {
    return std::exchange(color, {});
}

bool RgbDataObject::GetDataHere(void* buffer) const {
    const Rgb sent = color.valueOr(Rgb::BLACK);
    std::memcpy(buffer, &sent, sizeof(sent));
    return true;
}

bool RgbDataObject::SetData(const std::size_t length, const void* buffer) {
    if (length != sizeof(Rgb)) {
        color = {};
        return false;
    }
    Rgb received;
    std::memcpy(&received, buffer, sizeof(received));
    color = received;
    return true;
}

} // namespace Tamrix::Wx
