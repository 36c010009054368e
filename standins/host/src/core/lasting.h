#pragma once

namespace HostStandin {

/// The one instance of `T`. It is made on first use and never destroyed, because the static objects of plug-ins
/// enter and leave the host's lists before and after the host's own statics live.
template <class T>
T& lasting() {
    static T& instance = *new T;
    return instance;
}

} // namespace HostStandin
