#include "tests/host/core/gadgets.h"

#include <vector>

namespace Testing {
namespace {

using CloneMap = HostTest;

TEST_F(CloneMap, ClonesShareWhatTheOriginalsShareAlsoAmongManyTargets) {
    std::vector<Made<Hub>> leaves(12);
    auto* top = new Hub;
    for (const Made<Hub>& leaf : leaves) {
        top->ReplaceReference(top->NumRefs(), leaf);
    }
    // The first and the middle leaves again, once the clone map holds more than a few entries.
    top->ReplaceReference(top->NumRefs(), leaves.front());
    top->ReplaceReference(top->NumRefs(), leaves[6]);
    const Made<Hub> original(*top);

    const Made<Hub> clone(*static_cast<Hub*>(CloneRefHierarchy(original)));
    ASSERT_EQ(clone->NumRefs(), 14);
    std::vector<ReferenceTarget*> seen;
    for (int i = 0; i < 12; ++i) {
        ReferenceTarget* each = clone->GetReference(i);
        ASSERT_NE(each, nullptr);
        EXPECT_NE(each, leaves[std::size_t(i)].get());
        EXPECT_EQ(std::ranges::count(seen, each), 0) << i;
        seen.push_back(each);
    }
    EXPECT_EQ(clone->GetReference(12), clone->GetReference(0));
    EXPECT_EQ(clone->GetReference(13), clone->GetReference(6));
}

TEST_F(CloneMap, TheLatestEntryForAnOriginalHoldsAndADeletedCloneIsNotFound) {
    for (const std::size_t originals : {std::size_t(3), std::size_t(20)}) {
        std::vector<Made<Hub>> from(originals), to(originals), instead(originals);
        RemapDir remap;
        for (std::size_t i = 0; i < originals; ++i) {
            remap.AddEntry(from[i], to[i]);
        }
        for (std::size_t i = 0; i < originals; i += 2) {
            remap.AddEntry(from[i], instead[i]);
        }
        // A copy, made anew or over a map that held other entries, finds the same.
        const RemapDir copied(remap);
        RemapDir assigned;
        assigned.AddEntry(to[0], from[0]);
        assigned = remap;
        for (std::size_t i = 0; i < originals; ++i) {
            for (const RemapDir* map : std::initializer_list<const RemapDir*>{&remap, &copied, &assigned}) {
                EXPECT_EQ(map->FindMapping(from[i]), i % 2 ? to[i].get() : instead[i].get()) << originals << " " << i;
            }
        }
        EXPECT_EQ(assigned.FindMapping(to[0]), nullptr);
        EXPECT_EQ(remap.FindMapping(to[0]), nullptr);
        EXPECT_EQ(remap.FindMapping(nullptr), nullptr);

        auto* doomed = new Hub;
        remap.AddEntry(from[1], doomed);
        doomed->DeleteMe();
        EXPECT_EQ(remap.FindMapping(from[1]), nullptr) << originals;
    }
}

} // namespace
} // namespace Testing
