#pragma once

#include "tamrixlib/common/check.h"
#include "tamrixlib/containers/sharedptr.h"

namespace Tamrix {

template <typename TSignature>
class Function;

namespace Detail {

/// A callable of that signature, other than the Function of that signature itself.
template <typename TCallable, typename TResult, typename... TArgs>
concept Wrappable = !std::is_same_v<std::decay_t<TCallable>, Function<TResult(TArgs...)>> &&
                    std::is_invocable_r_v<TResult, std::decay_t<TCallable>&, TArgs...>;

template <typename TResult, typename... TArgs>
class IWrapperFunction : public Polymorphic {
public:
    virtual TResult call(TArgs&&... args) = 0;
    virtual Function<TResult(TArgs...)> clone() const = 0;
};

template <typename TCallable, typename TResult, typename... TArgs>
class WrapperFunction final : public IWrapperFunction<TResult, TArgs...> {
public:
    explicit WrapperFunction(TCallable callable) : callable(std::move(callable)) {}

    TResult call(TArgs&&... args) override { return static_cast<TResult>(callable(std::forward<TArgs>(args)...)); }

    Function<TResult(TArgs...)> clone() const override {
        if constexpr (std::is_copy_constructible_v<TCallable>) {
            return callable;
        } else {
            TAMRIX_STOP();
        }
    }

private:
    TCallable callable;
};

} // namespace Detail

/// The callback type of our interfaces. Copies share one callable, which may therefore be move-only.
template <typename TResult, typename... TArgs>
class Function<TResult(TArgs...)> {
public:
    using Wrapper = Detail::IWrapperFunction<TResult, TArgs...>;

    /// Follows a Function without keeping its callable alive, for registries of callbacks.
    class Weak {
    public:
        Weak() = default;
        Weak(const Function& function) : wrapper(function.wrapper) {}

        /// Empty once every copy of the Function has gone.
        Function lock() const {
            Function result;
            result.wrapper = wrapper.lock();
            return result;
        }

        bool isExpired() const { return wrapper.isExpired(); }

    private:
        WeakPtr<Wrapper> wrapper;
    };

    constexpr Function() = default;
    constexpr Function(std::nullptr_t) {}

    template <Detail::Wrappable<TResult, TArgs...> TCallable>
    Function(TCallable&& callable)
        : wrapper(makeShared<Detail::WrapperFunction<std::decay_t<TCallable>, TResult, TArgs...>>(
              std::forward<TCallable>(callable))) {}

    /// The Function must not be empty.
    TResult operator()(TArgs... args) const { return wrapper->call(std::forward<TArgs>(args)...); }

    /// A Function with its own copy of the callable.
    Function clone() const { return wrapper ? wrapper->clone() : Function(); }

    explicit operator bool() const { return static_cast<bool>(wrapper); }
    void reset() { wrapper.reset(); }

    /// True when both share one callable, or both are empty.
    bool operator==(const Function&) const = default;

private:
    SharedPtr<Wrapper> wrapper;
};

} // namespace Tamrix
