#include "standins/host/src/params/keyedvalues.h"

#include <array>

namespace HostStandin {

SClass_ID controllerClassFor(const ParamType2 type) {
    switch (storage_of(type)) {
    case ParamStorage::INTEGER:
    case ParamStorage::FLOAT:
        return CTRL_FLOAT_CLASS_ID;
    case ParamStorage::POINT3:
        return CTRL_POINT3_CLASS_ID;
    case ParamStorage::POINT4:
        return CTRL_POINT4_CLASS_ID;
    default:
        return 0;
    }
}

Control* newControllerFor(const ParamType2 type) {
    switch (controllerClassFor(type)) {
    case CTRL_FLOAT_CLASS_ID:
        return NewDefaultFloatController();
    case CTRL_POINT3_CLASS_ID:
        return NewDefaultPoint3Controller();
    case CTRL_POINT4_CLASS_ID:
        return NewDefaultPoint4Controller();
    default:
        return nullptr;
    }
}

void readController(Control& controller, const ParamType2 type, const TimeValue t, PB2Value& value, Interval& valid) {
    std::array floats{0.f, 0.f, 0.f, 1.f};
    controller.GetValue(t, floats.data(), valid);
    switch (storage_of(type)) {
    case ParamStorage::INTEGER:
        value.i = base_type(type) == TYPE_BOOL ? floats[0] >= 0.5f : roundToInt(floats[0]);
        break;
    case ParamStorage::FLOAT:
        value.f = floats[0];
        break;
    default:
        value.p = {floats[0], floats[1], floats[2]};
        value.alpha = floats[3];
    }
}

void writeController(Control& controller, const ParamType2 type, const TimeValue t, const PB2Value& value) {
    std::array floats{value.p.x, value.p.y, value.p.z, value.alpha};
    if (storage_of(type) == ParamStorage::INTEGER) {
        floats[0] = static_cast<float>(value.i);
    } else if (storage_of(type) == ParamStorage::FLOAT) {
        floats[0] = value.f;
    }
    controller.SetValue(t, floats.data());
}

int roundToInt(const float number) {
    using Int = std::numeric_limits<int>;
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(std::round(number), Int::min(), Int::max()));
}

} // namespace HostStandin
