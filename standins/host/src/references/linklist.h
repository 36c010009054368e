#pragma once

#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

class ReferenceMaker;

namespace HostStandin {

/// All the references between one maker and one target, as one of the two records them.
struct Link {
    ReferenceMaker* other = nullptr;
    int count = 0;
    bool real = true;
    /// Where the latest reference was put. Makers may move their slots, so it is only a hint.
    int slot = -1;
};

/// One object's links in one direction, oldest first. Every change and look-up takes constant time, and any thread
/// may use it.
class LinkList {
public:
    /// Both answer the link as it is afterwards; its count is 0 when it is gone or was not there.
    Link add(ReferenceMaker* other, bool real, int slot);
    Link remove(ReferenceMaker* other, int count);

    std::optional<Link> find(ReferenceMaker* other) const;
    std::vector<Link> snapshot() const;
    bool isEmpty() const;
    bool hasReal() const;

    /// Appends the other ends of the real links. Each link costs one of `budget`; false when that runs out.
    bool collectReal(std::vector<ReferenceMaker*>& others, std::size_t& budget) const;

    /// The TargetLocks on the object whose dependents these are.
    void changeLocks(int by);
    bool isLocked() const;

private:
    using Position = std::list<Link>::iterator;

    Position locate(ReferenceMaker* other) const;

    mutable std::mutex mutex;
    mutable std::list<Link> links;
    /// Empty until the list is too long to search.
    std::unordered_map<ReferenceMaker*, Position> index;
    int realLinks = 0;
    int locks = 0;
};

} // namespace HostStandin
