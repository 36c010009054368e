#include "standins/host/src/references/linklist.h"

#include <algorithm>

namespace HostStandin {

namespace {
constexpr std::size_t LONGEST_SEARCHED = 8;
}

LinkList::Position LinkList::locate(ReferenceMaker* other) const {
    if (index.empty()) {
        return std::ranges::find(links, other, &Link::other);
    }
    const auto found = index.find(other);
    return found == index.end() ? links.end() : found->second;
}

Link LinkList::add(ReferenceMaker* other, const bool real, const int slot) {
    const std::scoped_lock lock(mutex);
    Position link = locate(other);
    if (link == links.end()) {
        link = links.insert(links.end(), {.other = other, .real = false});
        if (!index.empty()) {
            index.emplace(other, link);
        } else if (links.size() > LONGEST_SEARCHED) {
            for (auto each = links.begin(); each != links.end(); ++each) {
                index.emplace(each->other, each);
            }
        }
    }
    realLinks += real - link->real;
    *link = {other, link->count + 1, real, slot};
    return *link;
}

Link LinkList::remove(ReferenceMaker* other, const int count) {
    const std::scoped_lock lock(mutex);
    const Position link = locate(other);
    if (link == links.end()) {
        return {.other = other, .real = false};
    }
    link->count = std::max(link->count - count, 0);
    const Link result = *link;
    if (result.count == 0) {
        realLinks -= result.real;
        index.erase(other);
        links.erase(link);
    }
    return result;
}

std::optional<Link> LinkList::find(ReferenceMaker* other) const {
    const std::scoped_lock lock(mutex);
    const Position link = locate(other);
    return link == links.end() ? std::nullopt : std::optional(*link);
}

std::vector<Link> LinkList::snapshot() const {
    const std::scoped_lock lock(mutex);
    return {links.begin(), links.end()};
}

bool LinkList::isEmpty() const {
    const std::scoped_lock lock(mutex);
    return links.empty();
}

bool LinkList::hasReal() const {
    const std::scoped_lock lock(mutex);
    return realLinks > 0;
}

bool LinkList::collectReal(std::vector<ReferenceMaker*>& others, std::size_t& budget) const {
    const std::scoped_lock lock(mutex);
    if (links.size() > budget) {
        return false;
    }
    budget -= links.size();
    for (const Link& link : links) {
        if (link.real) {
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
