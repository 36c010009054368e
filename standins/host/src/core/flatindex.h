#pragma once

#include "standins/host/src/core/openaddressing.h"

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

namespace HostStandin {

/// Values by 64-bit key, kept in one array by open addressing, so that a look-up in a large scene costs one read of
/// memory where a chained table costs three. A key's low bits choose its place: keys are hashes, or numbers given out
/// in turn, which then lie side by side.
template <class Value>
class FlatIndex {
    static_assert(std::is_trivially_copyable_v<Value>, "places are made as zeroed memory and moved as bytes");

public:
    /// Whether a table has been made at all; it stays when all of its keys have gone.
    bool hasTable() const { return size > 0; }

    /// Null when the key is not there.
    Value find(const std::uint64_t key) const { return size == 0 ? Value() : places[probe(stored(key))].value; }

    /// As `find`; where the key is not there, the place where the search for it ended is kept, so that an entry for
    /// the key made before the index next changes goes there without searching again.
    Value findNoting(const std::uint64_t key) {
        if (size == 0) {
            return Value();
        }
        const std::size_t place = probe(stored(key));
        if (places[place].key == EMPTY) {
            noted = {stored(key), place};
        }
        return places[place].value;
    }

    /// Asks the memory for the place where a search for the key starts, while the caller works on something else.
    void prefetch(const std::uint64_t key) const {
        if (size > 0) {
            __builtin_prefetch(&places[home(stored(key))]);
        }
    }

    /// Puts the value in place of any other that the key has.
    void set(const std::uint64_t key, const Value value) { entry(key) = value; }

    /// The key's value, null if the key was not there, to be read and set by one search. It stays in place until the
    /// next key is added.
    Value& entry(const std::uint64_t key) {
        if (2 * (count + 1) > size) {
            grow();
        }
        Place& place = places[noted.key == stored(key) ? noted.place : probe(stored(key))];
        if (place.key == EMPTY) {
            place = {stored(key), Value()};
            ++count;
            noted = {};
        }
        return place.value;
    }

    void erase(const std::uint64_t key) {
        if (size == 0) {
            return;
        }
        std::size_t hole = probe(stored(key));
        if (places[hole].key == EMPTY) {
            return;
        }
        noted = {};
        emptyPlace(
            std::span(places.get(), size), hole, [](const Place& place) { return place.key == EMPTY; },
            [this](const Place& place) { return home(place.key); });
        --count;
    }

private:
    static constexpr std::uint64_t EMPTY = 0;
    static constexpr std::size_t SMALLEST = 64;

    struct Place {
        std::uint64_t key = EMPTY;
        Value value = Value();
    };

    /// A key of 0 is kept as 1, so callers that may have both check what they find.
    static std::uint64_t stored(const std::uint64_t key) { return key == EMPTY ? 1 : key; }

    using Places = PlaceTable<Place>;

    static Places emptyPlaces(const std::size_t count) { return zeroedPlaces<Place>(count); }

    std::size_t home(const std::uint64_t key) const { return std::size_t(key) & (size - 1); }
    std::size_t next(const std::size_t place) const { return (place + 1) & (size - 1); }

    std::size_t probe(const std::uint64_t key) const {
        std::size_t place = home(key);
        while (places[place].key != EMPTY && places[place].key != key) {
            place = next(place);
        }
        return place;
    }

    /// A key's new home is its old one or the place as far beyond it as the table was long, so that taking the keys
    /// in order writes the new table from front to back in two streams.
    void grow() {
        noted = {};
        const std::size_t grown = std::max(SMALLEST, 2 * size);
        const Places former = std::exchange(places, emptyPlaces(grown));
        const std::size_t formerSize = std::exchange(size, grown);
        for (const Place& place : std::span(former.get(), formerSize)) {
            if (place.key != EMPTY) {
                places[probe(place.key)] = place;
            }
        }
    }

    /// Where a search for an absent key ended, while no key has been added or erased since: an erase moves keys
    /// back, and an added key may take the place.
    struct Noted {
        std::uint64_t key = EMPTY;
        std::size_t place = 0;
    };

    Places places;
    std::size_t size = 0;
    std::size_t count = 0;
    Noted noted;
};

} // namespace HostStandin
