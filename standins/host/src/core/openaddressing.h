#pragma once

#include "standins/host/src/core/readypages.h"

// What the host's tables of open addressing share: linear probing over a power of two of places.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

namespace HostStandin {

struct FreePlaces {
    void operator()(void* memory) const { std::free(memory); }
};
template <class Place>
using PlaceTable = std::unique_ptr<Place[], FreePlaces>;

/// A table of places that are all empty, for places whose empty state is all zeroes. Zeroed memory is asked of the
/// allocator rather than written. The pages of a large table, which come zeroed from the system, are then made ready
/// for writing all at once: otherwise each would be faulted in twice, once by the first search that reads it and again
/// by the first key that is moved into it.
template <class Place>
PlaceTable<Place> zeroedPlaces(const std::size_t count) {
    static_assert(std::is_trivially_copyable_v<Place>, "places are made as zeroed memory and moved as bytes");
    auto* memory = static_cast<Place*>(std::calloc(count, sizeof(Place)));
    if (!memory) {
        throw std::bad_alloc();
    }
    constexpr std::size_t LARGE = std::size_t(1) << 20;
    if (count * sizeof(Place) >= LARGE) {
        makeReadyForWriting(memory, count * sizeof(Place));
    }
    return PlaceTable<Place>(memory);
}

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
