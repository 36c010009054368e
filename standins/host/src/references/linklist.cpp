#include "standins/host/src/references/linklist.h"

#include <algorithm>
#include <bit>

namespace HostStandin {

namespace {
constexpr std::size_t LONGEST_SEARCHED = 8;
constexpr std::size_t SMALLEST_INDEX = 32;

static_assert(sizeof(Link) == 2 * sizeof(void*), "A link is a pointer and two numbers");
} // namespace

std::size_t LinkList::Index::home(const ReferenceMaker* other) const {
    // Objects lie at least 16 bytes apart; the multiplication spreads the rest over the high bits.
    const auto key = std::uint64_t(reinterpret_cast<std::uintptr_t>(other) >> 4) * 0x9E3779B97F4A7C15ull;
    return std::size_t(key >> (64 - std::countr_zero(places.size())));
}

std::size_t LinkList::Index::find(const ReferenceMaker* other) const {
    for (std::size_t place = home(other);; place = (place + 1) & (places.size() - 1)) {
        if (places[place] == NOWHERE || links[places[place]].other == other) {
            return places[place];
        }
    }
}

void LinkList::Index::insert(const std::size_t position) {
    if (2 * (count + 1) > places.size()) {
        grow();
    }
    const ReferenceMaker* other = links[position].other;
    std::size_t place = home(other);
    while (places[place] != NOWHERE && links[places[place]].other != other) {
        place = (place + 1) & (places.size() - 1);
    }
    count += places[place] == NOWHERE;
    places[place] = position;
}

void LinkList::Index::erase(const std::size_t position) {
    const std::size_t mask = places.size() - 1;
    std::size_t hole = home(links[position].other);
    while (places[hole] != position) {
        if (places[hole] == NOWHERE) {
            return;
        }
        hole = (hole + 1) & mask;
    }
    // Those after it in its run move up into the hole when that lies between their home and them.
    for (std::size_t next = (hole + 1) & mask; places[next] != NOWHERE; next = (next + 1) & mask) {
        const std::size_t wanted = home(links[places[next]].other);
        if (((next - wanted) & mask) >= ((next - hole) & mask)) {
            places[hole] = places[next];
            hole = next;
        }
    }
    places[hole] = NOWHERE;
    --count;
}

void LinkList::Index::grow() {
    const std::vector<std::size_t> former =
        std::exchange(places, std::vector<std::size_t>(std::max(SMALLEST_INDEX, 2 * places.size()), NOWHERE));
    count = 0;
    for (const std::size_t position : former) {
        if (position != NOWHERE) {
            insert(position);
        }
    }
}

std::size_t LinkList::locate(const ReferenceMaker* other) const {
    // The newest link is the one most often looked for again: as a maker fills its slots, and as a scene that was
    // built in order is torn down in reverse.
    if (!links.empty() && links.back().other == other) {
        return links.size() - 1;
    }
    if (!index.isEmpty()) {
        return index.find(other);
    }
    const auto found = std::ranges::find(links, other, &Link::other);
    return found == links.end() ? NOWHERE : std::size_t(found - links.begin());
}

void LinkList::reindex() {
    index.clear();
    if (liveCount > LONGEST_SEARCHED) {
        for (std::size_t position = 0; position < links.size(); ++position) {
            if (links[position].other) {
                index.insert(position);
            }
        }
    }
}

void LinkList::compact() {
    while (!links.empty() && !links.back().other) {
        links.pop_back();
    }
    if (links.size() > 2 * liveCount + LONGEST_SEARCHED) {
        std::erase_if(links, [](const Link& link) { return !link.other; });
        reindex();
    }
}

Link LinkList::add(ReferenceMaker* other, const bool real, const int slot) {
    const std::scoped_lock lock(mutex);
    std::size_t position = locate(other);
    if (position == NOWHERE) {
        position = links.size();
        links.push_back({.other = other, .real = false});
        ++liveCount;
        if (!index.isEmpty()) {
            index.insert(position);
        } else if (liveCount > LONGEST_SEARCHED) {
            reindex();
        }
    }
    Link& link = links[position];
    realLinks += real - link.real;
    link = {other, link.count + 1, real, slot};
    return link;
}

Link LinkList::remove(ReferenceMaker* other, const int count) {
    const std::scoped_lock lock(mutex);
    const std::size_t position = locate(other);
    if (position == NOWHERE) {
        return {.other = other, .real = false};
    }
    Link& link = links[position];
    link.count = std::max(link.count - count, 0);
    const Link result = link;
    if (result.count == 0) {
        realLinks -= result.real;
        if (!index.isEmpty()) {
            index.erase(position);
        }
        link = {.other = nullptr, .real = false};
        --liveCount;
        compact();
    }
    return result;
}

std::optional<Link> LinkList::find(ReferenceMaker* other) const {
    const std::scoped_lock lock(mutex);
    const std::size_t position = locate(other);
    return position == NOWHERE ? std::nullopt : std::optional(links[position]);
}

std::vector<Link> LinkList::snapshot() const {
    const std::scoped_lock lock(mutex);
    std::vector<Link> live;
    live.reserve(liveCount);
    std::ranges::copy_if(links, std::back_inserter(live), [](const Link& link) { return link.other != nullptr; });
    return live;
}

bool LinkList::isEmpty() const {
    const std::scoped_lock lock(mutex);
    return liveCount == 0;
}

bool LinkList::hasReal() const {
    const std::scoped_lock lock(mutex);
    return realLinks > 0;
}

bool LinkList::collectReal(std::vector<ReferenceMaker*>& others, std::size_t& budget) const {
    const std::scoped_lock lock(mutex);
    if (liveCount > budget) {
        return false;
    }
    budget -= liveCount;
    for (const Link& link : links) {
        if (link.other && link.real) {
            others.push_back(link.other);
        }
    }
    return true;
}

void LinkList::changeLocks(const int by) {
    const std::scoped_lock lock(mutex);
    locks += by;
}

bool LinkList::isLocked() const {
    const std::scoped_lock lock(mutex);
    return locks > 0;
}

} // namespace HostStandin
