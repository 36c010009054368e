#include "tamrixmax/interactive/referenceslots.h"

#include <bit>

namespace Tamrix {
namespace {
constexpr std::int64_t SMALLEST_INDEX = 64;
constexpr int PAGE_BITS = 12;
constexpr std::uint64_t PAGE_SIZE = std::uint64_t(1) << PAGE_BITS;
} // namespace

ReferenceSlots::ReferenceSlots(const int reservedCount) : reservedCount(reservedCount) {
    for (int slot = 0; slot < reservedCount; ++slot) {
        references.push(nullptr);
    }
}

std::uint64_t ReferenceSlots::hashOf(const ReferenceTarget* const target) {
    // Objects lie at least 16 bytes apart; the multiplication spreads the rest over the high bits.
    return std::uint64_t(reinterpret_cast<std::uintptr_t>(target) >> 4) * 0x9E3779B97F4A7C15ull;
}

std::int64_t ReferenceSlots::homeOf(const ReferenceTarget* const target) const {
    // Objects made one after another lie together, and a walk over many of them meets them in that order: those of one
    // page of memory keep to a stretch of the index, in their order, so that the walk's look-ups move through the index
    // as it moves through the objects. The stretches of the pages lie anywhere.
    const auto address = std::uint64_t(reinterpret_cast<std::uintptr_t>(target));
    const std::uint64_t page = (address >> PAGE_BITS) * 0x9E3779B97F4A7C15ull;
    const std::int64_t mask = slotOf.size() - 1;
    return std::int64_t((page >> (64 - std::countr_zero(std::uint64_t(slotOf.size())))) +
                        (address >> 4 & (PAGE_SIZE / 16 - 1))) &
           mask;
}

std::int64_t ReferenceSlots::entryOf(const std::uint64_t hash, const int slot) {
    return std::int64_t((hash & TAG_MASK) << 32 | std::uint32_t(slot));
}

int ReferenceSlots::slotIn(const std::int64_t entry) {
    return int(std::uint32_t(entry));
}

std::int64_t ReferenceSlots::placeOf(const ReferenceTarget* const target) const {
    const std::int64_t mask = slotOf.size() - 1;
    const std::uint64_t hash = hashOf(target);
    const std::uint64_t tag = hash & TAG_MASK;
    std::int64_t place = homeOf(target);
    // The tag settles most mismatches without a look at the object's slot.
    while (slotOf[place] != NO_SLOT &&
           (std::uint64_t(slotOf[place]) >> 32 != tag || references[slotIn(slotOf[place])] != target)) {
        place = (place + 1) & mask;
    }
    return place;
}

int ReferenceSlots::find(ReferenceTarget* const target) const {
    if (!target) {
        return -1;
    }
    if (target == foundTarget) {
        return foundSlot;
    }
    if (!indexed) {
        // The highest of the slots that hold it.
        for (int slot = references.size() - 1; slot >= 0; --slot) {
            if (references[slot] == target) {
                return remember(target, slot);
            }
        }
        return -1;
    }
    if (slotOf.isEmpty()) {
        return -1;
    }
    const std::int64_t place = placeOf(target);
    const std::int64_t entry = slotOf[place];
    if (entry == NO_SLOT) {
        missedTarget = target;
        missedPlace = place;
        return -1;
    }
    return remember(target, slotIn(entry));
}

int ReferenceSlots::remember(const ReferenceTarget* const target, const int slot) const {
    foundTarget = target;
    foundSlot = slot;
    return slot;
}

void ReferenceSlots::prefetch(const ReferenceTarget* const target) const {
    if (target && indexed && !slotOf.isEmpty()) {
        __builtin_prefetch(&slotOf[homeOf(target)]);
    }
}

int ReferenceSlots::acquire() {
    if (freeReferenceSlots.isEmpty()) {
        references.push(nullptr);
        return references.size() - 1;
    }
    return freeReferenceSlots.pop();
}

void ReferenceSlots::set(const int slot, ReferenceTarget* const target) {
    if (references[slot] == target) {
        return;
    }
    if (slot == foundSlot || (target && target == foundTarget)) {
        foundTarget = nullptr;
        foundSlot = -1;
    }
    if (indexed) {
        unindex(slot);
    }
    ReferenceTarget* const former = std::exchange(references[slot], target);
    if (target && indexed) {
        index(slot);
    } else if (former && slot >= reservedCount && indexed) {
        freeReferenceSlots.push(slot);
    }
}

void ReferenceSlots::dropIndex() {
    freeReferenceSlots = {};
    missedTarget = nullptr;
    foundTarget = nullptr;
    foundSlot = -1;
    slotOf = {};
    indexedCount = 0;
    indexed = false;
}

void ReferenceSlots::index(const int slot) {
    if (2 * (indexedCount + 1) > slotOf.size()) {
        growIndex(2 * slotOf.size());
    }
    // An object held in two slots is found in the later one. Unless the index has changed since, an object that
    // `find` has just missed goes where it looked.
    const std::int64_t place =
        references[slot] == std::exchange(missedTarget, nullptr) ? missedPlace : placeOf(references[slot]);
    indexedCount += slotOf[place] == NO_SLOT;
    slotOf[place] = entryOf(hashOf(references[slot]), slot);
}

void ReferenceSlots::unindex(const int slot) {
    if (!references[slot] || slotOf.isEmpty()) {
        return;
    }
    missedTarget = nullptr;
    std::int64_t hole = placeOf(references[slot]);
    if (slotOf[hole] == NO_SLOT || slotIn(slotOf[hole]) != slot) {
        return;
    }
    // Those after it in its run move up into the hole when that lies between their home and them.
    const std::int64_t mask = slotOf.size() - 1;
    for (std::int64_t next = (hole + 1) & mask; slotOf[next] != NO_SLOT; next = (next + 1) & mask) {
        const std::int64_t home = homeOf(references[slotIn(slotOf[next])]);
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            slotOf[hole] = slotOf[next];
            hole = next;
        }
    }
    slotOf[hole] = NO_SLOT;
    --indexedCount;
}

void ReferenceSlots::reserve(const int count) {
    if (indexed && 2 * (indexedCount + count) > slotOf.size()) {
        growIndex(std::int64_t(std::bit_ceil(std::uint64_t(2 * (indexedCount + count)))));
    }
}

void ReferenceSlots::growIndex(const std::int64_t size) {
    missedTarget = nullptr;
    Stack64<std::int64_t> former = std::exchange(slotOf, {});
    slotOf.resize(std::max(SMALLEST_INDEX, size), NO_SLOT);
    indexedCount = 0;
    for (const std::int64_t entry : former) {
        if (entry != NO_SLOT) {
            const std::int64_t place = placeOf(references[slotIn(entry)]);
            indexedCount += slotOf[place] == NO_SLOT;
            slotOf[place] = entry;
        }
    }
}

} // namespace Tamrix
