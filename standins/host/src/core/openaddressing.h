#pragma once

// What the host's tables of open addressing share: linear probing over a power of two of places.

#include <cstddef>
#include <span>

namespace HostStandin {

/// Empties a place and moves up into the hole each later place of its run whose home does not lie between the hole
/// and it, so that no run is broken. A place made by default is an empty one.
template <class Place, class IsEmpty, class HomeOf>
void emptyPlace(const std::span<Place> places, std::size_t hole, const IsEmpty& isEmpty, const HomeOf& homeOf) {
    const std::size_t mask = places.size() - 1;
    for (std::size_t later = (hole + 1) & mask; !isEmpty(places[later]); later = (later + 1) & mask) {
        const std::size_t wanted = homeOf(places[later]);
        if (((later - wanted) & mask) >= ((later - hole) & mask)) {
            places[hole] = places[later];
            hole = later;
        }
    }
    places[hole] = Place();
}

} // namespace HostStandin
