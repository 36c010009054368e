#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

class ReferenceMaker;

namespace HostStandin {

/// All the references between one maker and one target, as one of the two records them.
struct Link {
    ReferenceMaker* other = nullptr;
    // Packed, as every object has a list of them.
    int count : 31 = 0;
    bool real : 1 = true;
    /// Where the latest reference was put. Makers may move their slots, so it is only a hint.
    int slot = -1;
};

/// One object's links in one direction, oldest first. Every change and look-up takes constant time, and any thread
/// may use it. A short list holds nothing but its links, since most objects have only a few.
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
    static constexpr std::size_t NOWHERE = SIZE_MAX;

    /// Where each link lies in the list, by open addressing. A place holds only the position, and the list the key.
    class Index {
    public:
        explicit Index(const std::vector<Link>& links) : links(links) {}

        bool isEmpty() const { return places.empty(); }
        std::size_t find(const ReferenceMaker* other) const;
        /// The link at the position must be in the list already.
        void insert(std::size_t position);
        /// Before the link at the position is cleared.
        void erase(std::size_t position);
        void clear() { places = {}, count = 0; }

    private:
        std::size_t home(const ReferenceMaker* other) const;
        void grow();

        const std::vector<Link>& links;
        std::vector<std::size_t> places;
        std::size_t count = 0;
    };

    /// A link's position, or NOWHERE.
    std::size_t locate(const ReferenceMaker* other) const;
    /// Leaves out the places of removed links once they are many, so that the list stays in proportion.
    void compact();
    void reindex();

    mutable std::mutex mutex;
    /// Removed links leave a place whose `other` is null until the list is compacted.
    std::vector<Link> links;
    std::size_t liveCount = 0;
    /// Empty until the list is too long to search.
    Index index{links};
    int realLinks = 0;
    int locks = 0;
};

} // namespace HostStandin
