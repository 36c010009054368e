#include "standins/host/src/references/graph.h"

namespace HostStandin {

namespace {

enum class Search { FOUND, NOT_THERE, GAVE_UP };

/// Follows real links from `start`, looking at no more than `budget` of them.
template <class LinksOf>
Search search(ReferenceMaker* start, const ReferenceMaker* goal, const LinksOf& linksOf, std::size_t budget) {
    std::vector<ReferenceMaker*> open;
    if (!linksOf(*start).collectReal(open, budget)) {
        return Search::GAVE_UP;
    }
    std::unordered_set<ReferenceMaker*> seen;
    while (!open.empty()) {
        ReferenceMaker* next = open.back();
        open.pop_back();
        if (next == goal) {
            return Search::FOUND;
        }
        if (next->IsRefTarget() && seen.insert(next).second && !linksOf(*next).collectReal(open, budget)) {
            return Search::GAVE_UP;
        }
    }
    return Search::NOT_THERE;
}

} // namespace

int ReferenceGraph::findSlot(const Link& link, ReferenceTarget& target) {
    ReferenceMaker& maker = *link.other;
    return link.slot < maker.NumRefs() && maker.GetReference(link.slot) == &target ? link.slot : maker.FindRef(&target);
}

bool ReferenceGraph::wouldLoop(ReferenceMaker& maker, ReferenceTarget& target) {
    if (&maker == &target) {
        return true;
    }
    // Nothing really depends on a maker that is no target, or on one without real dependents, as most new ones are.
    if (!maker.IsRefTarget() || !dependentsOf(static_cast<ReferenceTarget&>(maker)).hasReal()) {
        return false;
    }
    const auto upwards = [](ReferenceMaker& each) -> LinkList& {
        return dependentsOf(static_cast<ReferenceTarget&>(each));
    };

    // Either direction settles the question, and either can be huge: a material has all its nodes above it, a node
    // list all its nodes below. Trying both with a growing budget costs as much as the cheaper one.
    for (std::size_t budget = 16;; budget *= 4) {
        Search result = search(&maker, &target, upwards, budget);
        if (result == Search::GAVE_UP) {
            result = search(&target, &maker, targetsOf, budget);
        }
        if (result != Search::GAVE_UP) {
            return result == Search::FOUND;
        }
    }
}

} // namespace HostStandin
