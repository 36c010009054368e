#pragma once

namespace Tamrix {

/// A base for the classes that the host holds by pointer and that must never be copied by value: plug-in objects,
/// class descriptors and the helpers that a control points back to. It adds no data.
class MaxNoncopyable {
public:
    MaxNoncopyable(const MaxNoncopyable&) = delete;
    MaxNoncopyable& operator=(const MaxNoncopyable&) = delete;

protected:
    MaxNoncopyable() = default;
    ~MaxNoncopyable() = default;
};

} // namespace Tamrix
