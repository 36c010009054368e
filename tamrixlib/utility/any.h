#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/autoptr.h"

#include <type_traits>
#include <utility>

namespace Tamrix {

/// A box for a copyable value of any type.
class Any {
public:
    Any() = default;

    template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, Any>) explicit Any(T&& value)
        : holder(makeAuto<Holder<std::decay_t<T>>>(std::forward<T>(value))) {}

    Any(const Any& other) : holder(other.holder ? other.holder->clone() : nullptr) {}
    Any(Any&&) noexcept = default;

    Any& operator=(const Any& other) { return *this = Any(other); }
    Any& operator=(Any&&) noexcept = default;

    bool isEmpty() const { return !holder; }

    /// Null unless the box holds exactly that type.
    template <typename T>
    T* tryGet() {
        auto* typed = dynamic_cast<Holder<T>*>(holder.get());
        return typed ? &typed->value : nullptr;
    }

private:
    struct HolderBase : Polymorphic {
        virtual AutoPtr<HolderBase> clone() const = 0;
    };

    template <typename T>
    struct Holder final : HolderBase {
        explicit Holder(T value) : value(std::move(value)) {}
        AutoPtr<HolderBase> clone() const override { return makeAuto<Holder>(value); }

        T value;
    };

    AutoPtr<HolderBase> holder;
};

} // namespace Tamrix
