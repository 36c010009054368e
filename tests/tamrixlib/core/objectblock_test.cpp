#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/objectblock.h"

#include <gmock/gmock.h>
#include <stdexcept>

using namespace Tamrix;

namespace {

class Counted final : public Polymorphic {
    friend class ObjectBlock<Counted>;

public:
    static inline int alive = 0;

    explicit Counted(const bool fails) {
        if (fails) {
            throw std::runtime_error("cannot be made");
        }
        ++alive;
    }
    ~Counted() override { --alive; }

    static void operator delete(Counted* object, std::destroying_delete_t) { ObjectBlock<Counted>::destroy(object); }
    static void operator delete(void* block) noexcept { tamrixFree(block); }

private:
    ObjectBlock<Counted>* block = nullptr;
};

/// The block goes with the last of its objects, whichever that is, and an object of its own is freed as ever.
TEST(ObjectBlock, GoesWithTheLastOfItsObjects) {
    const std::int64_t before = getAllocatedMemory();
    std::vector<AutoPtr<Counted>> objects;
    {
        const ObjectBlock<Counted>::Making block(3);
        for (int i = 0; i < 3; ++i) {
            objects.emplace_back(block->construct(i, false));
        }
        EXPECT_THROW(block->construct(3, false), std::exception);
    }
    objects.push_back(makeAuto<Counted>(false));
    EXPECT_EQ(Counted::alive, 4);
    // Through the base, as the engine holds instance data.
    AutoPtr<Polymorphic>(objects.back().release()).reset();
    AutoPtr<Polymorphic>(objects[2].release()).reset();
    objects.resize(2);
    EXPECT_EQ(Counted::alive, 2);
    objects.push_back(makeAuto<Counted>(false));
    objects.push_back(makeAuto<Counted>(false));
    objects.erase(objects.begin() + 1);
    objects.erase(objects.begin());
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_GT(getAllocatedMemory(), before);
    objects.clear();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(getAllocatedMemory(), before);
}

TEST(ObjectBlock, LeavesNothingWhenItsObjectsFailToBeMade) {
    const std::int64_t before = getAllocatedMemory();
    {
        const ObjectBlock<Counted>::Making block(2);
        EXPECT_THROW(block->construct(0, true), std::runtime_error);
    }
    EXPECT_THROW(makeAuto<Counted>(true), std::runtime_error);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(getAllocatedMemory(), before);
}

} // namespace
