#pragma once

namespace WindowsStandin {

/// The one object of a type, made on first use and never destroyed: the system must go on answering while the static
/// objects of other modules are destroyed and detached threads wind down.
template <class State>
State& immortal() {
    static State* const state = new State;
    return *state;
}

} // namespace WindowsStandin
