#include "tamrixlib/containers/string.h"
#include "tamrixlib/io/cachestorage.h"

#include <gtest/gtest.h>

#include <thread>

namespace Tamrix {
namespace {

TEST(CacheStorage, DropsTheLeastRecentlyUsed) {
    CacheStorage cache(100);
    for (const int key : {1, 2, 3}) {
        cache.insert(key, toStr(key), 40);
    }
    EXPECT_FALSE(cache.find<String>(1));
    EXPECT_EQ(cache.find<String>(2), u"2");
    cache.insert(4, 4.f, 40);
    EXPECT_FALSE(cache.find<String>(3));
    EXPECT_FALSE(cache.find<String>(4)) << "another type";

    cache.insert(4, 5.f, 60);
    EXPECT_EQ(cache.find<String>(2), u"2") << "the replaced value still counts";
    cache.setMemoryCap(10);
    EXPECT_EQ(cache.find<float>(4), 5.f);
    cache.insert(5, 0, 11);
    EXPECT_FALSE(cache.find<int>(5) || cache.find<float>(4) || cache.find<String>(2));

    cache.insert(6, 6, 0);
    cache.clear();
    EXPECT_FALSE(cache.find<int>(6));
}

TEST(CacheStorage, IsSharedByThreads) {
    CacheStorage cache(5);
    const auto work = [&cache] {
        for (int i = 0; i < 2000; ++i) {
            cache.insert(i % 8, toStr(i % 8), 1);
            EXPECT_EQ(cache.find<String>(i % 7).valueOr(toStr(i % 7)), toStr(i % 7));
        }
    };
    const std::jthread workers[] = {std::jthread(work), std::jthread(work), std::jthread(work)};
}

} // namespace
} // namespace Tamrix
