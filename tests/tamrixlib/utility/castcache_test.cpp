#include "tamrixlib/utility/castcache.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace Tamrix;

namespace {

struct Shape {
    virtual ~Shape() = default;
};
struct Round {
    virtual ~Round() = default;
};
struct Square : Shape {};
struct Disk : Shape, Round {};
struct Ring : Disk {};

} // namespace

TEST(CastCache, AnswersByTheObjectsClassWhateverWasAskedBefore) {
    CastCache<Round> asRound;
    Square square;
    Disk disk;
    Ring ring;
    const Shape* const shapes[] = {&square, &disk, &square, &ring, &disk, &square, nullptr};
    for (int round = 0; round < 2; ++round) {
        for (const Shape* shape : shapes) {
            auto* expected = dynamic_cast<const Round*>(shape);
            EXPECT_EQ(asRound(const_cast<Shape*>(shape)), expected);
        }
    }
}

template <int N>
struct Numbered : Shape {};

template <int N>
bool isRound(CastCache<Round>& asRound) {
    Numbered<N> shape;
    return asRound(static_cast<Shape*>(&shape)) != nullptr;
}

template <int... N>
void expectNoneRound(CastCache<Round>& asRound, std::integer_sequence<int, N...>) {
    const bool answers[] = {isRound<N>(asRound)...};
    for (const bool round : answers) {
        EXPECT_FALSE(round);
    }
}

TEST(CastCache, CastsClassesBeyondThoseItRemembers) {
    CastCache<Round> asRound;
    expectNoneRound(asRound, std::make_integer_sequence<int, 40>());
    Ring ring;
    Shape* const shape = &ring;
    EXPECT_EQ(asRound(shape), static_cast<Round*>(&ring));
    expectNoneRound(asRound, std::make_integer_sequence<int, 40>());
}
