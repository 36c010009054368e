#pragma once

#include <host/paramblock.h>

#include <algorithm>

namespace Tamrix {

/// A parameter block at one time.
struct BlockValues {
    const IParamBlock2& block;
    TimeValue t;

    float operator[](const ParamID id) const { return block.GetFloat(id, t); }

    bool isOn(const ParamID id) const { return block.GetInt(id, t) != 0; }
    bool areOn(const std::initializer_list<ParamID> ids) const {
        return std::ranges::all_of(ids, [this](const ParamID id) { return isOn(id); });
    }

    /// An int, or one of an enum's values.
    template <typename T>
    T as(const ParamID id) const {
        return static_cast<T>(block.GetInt(id, t));
    }
    template <typename TEnum>
    bool is(const ParamID id, const TEnum value) const {
        return as<TEnum>(id) == value;
    }
};

} // namespace Tamrix
