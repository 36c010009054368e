#include "tests/host/core/gadgets.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Release = HostTest;

TEST_F(Release, AMakerOfManyLetsGoOfAllEvenWhenTargetsTakeLaterOnesAlong) {
    // Far more slots than a short maker has, so that the targets further on are already being looked at.
    constexpr int COUNT = 200;
    const Made<Hub> many;
    std::vector<AnimHandle> handles;
    for (int i = 0; i < COUNT; ++i) {
        auto* target = new Hub;
        many->ReplaceReference(i, target);
        handles.push_back(Animatable::GetHandleByAnim(target));
    }
    // Each tenth target, as it goes, deletes some that come right after it and some that come much later.
    const Made<Hub> watcher;
    watcher->weak = true;
    for (int i = 0; i + 40 < COUNT; i += 10) {
        watcher->ReplaceReference(watcher->NumRefs(), many->targets[i]);
    }
    std::vector<ReferenceTarget*> deletedAlong;
    watcher->onMessage = [&](ReferenceTarget* going, PartID&, const RefMessage message) {
        if (message == REFMSG_TARGET_DELETED) {
            const auto at = std::ranges::find(handles, Animatable::GetHandleByAnim(going)) - handles.begin();
            for (const auto later : {at + 1, at + 8, at + 17, at + 33}) {
                if (auto* target = static_cast<ReferenceTarget*>(Animatable::GetAnimByHandle(handles[later]))) {
                    deletedAlong.push_back(target);
                    target->DeleteMe();
                }
            }
        }
        return REF_SUCCEED;
    };

    many->DeleteAllRefsFromMe();
    EXPECT_FALSE(deletedAlong.empty());
    EXPECT_THAT(many->targets, testing::Each(nullptr));
    for (const AnimHandle handle : handles) {
        EXPECT_EQ(Animatable::GetAnimByHandle(handle), nullptr);
    }
}

} // namespace
} // namespace Testing
