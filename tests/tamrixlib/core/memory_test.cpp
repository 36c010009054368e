#include "tamrixlib/common/exception.h"
#include "tamrixlib/common/memoryreport.h"
#include "tamrixlib/containers/pageallocator.h"
#include "tamrixlib/containers/stack.h"
#include "tests/support/common/failure.h"
#include "tests/tamrixlib/core/producer/producer.h"

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace Tamrix;
using namespace testing;
using Testing::failureOf;

namespace {

std::string reportFor(const std::uint64_t size, const std::uint64_t alignment) {
    return failureOf([=] { tamrixFree(tamrixMalloc(size, alignment)); });
}

TEST(Memory, BlocksAreAlignedAndCountedWithTheirOverhead) {
    for (const std::uint64_t alignment : {1, 2, 4, 8, 16, 4096}) {
        for (const std::uint64_t size : {0, 1, 1000}) {
            const std::int64_t before = getAllocatedMemory();
            auto* block = static_cast<char*>(tamrixMalloc(size, alignment));
            std::memset(block, 0xFF, size);
            std::uint64_t header;
            std::memcpy(&header, block - sizeof(header), sizeof(header));

            const std::uint64_t total = size + 8 + (alignment == 1 ? 0 : alignment);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u);
            EXPECT_EQ(header >> 16, total);
            EXPECT_THAT(header & 0xFFFF, AllOf(Ge(alignment == 1 ? 8u : 9u), Le(total - size)));
            EXPECT_EQ(getAllocatedMemory(), before + std::int64_t(total));
            tamrixFree(block);
            EXPECT_EQ(getAllocatedMemory(), before);
        }
    }
    tamrixFree(nullptr);
}

TEST(Memory, AResizedBlockKeepsItsBytesItsAlignmentAndItsCount) {
    for (const std::uint64_t alignment : {1, 2, 4, 8, 16, 4096}) {
        const std::int64_t before = getAllocatedMemory();
        constexpr int WRITTEN = 600;
        auto* block = static_cast<unsigned char*>(tamrixMalloc(WRITTEN, alignment));
        for (int i = 0; i < WRITTEN; ++i) {
            block[i] = static_cast<unsigned char>(i * 7);
        }
        // A small block grown, which is taken anew; far beyond what the heap can add behind a small block, so that it
        // moves; then back to a few bytes.
        for (const std::uint64_t size : {900, 300000, 1000000, 10}) {
            block = static_cast<unsigned char*>(tamrixResize(block, size, alignment));
            const std::uint64_t total = size + 8 + (alignment == 1 ? 0 : alignment);
            std::uint64_t header;
            std::memcpy(&header, block - sizeof(header), sizeof(header));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u) << alignment;
            EXPECT_EQ(header >> 16, total) << alignment;
            EXPECT_EQ(getAllocatedMemory(), before + std::int64_t(total)) << alignment;
            int wrong = 0;
            for (int i = 0; i < int(std::min<std::uint64_t>(size, WRITTEN)); ++i) {
                wrong += block[i] == static_cast<unsigned char>(i * 7) ? 0 : 1;
            }
            EXPECT_EQ(wrong, 0) << alignment << " " << size;
        }
        tamrixFree(block);
        EXPECT_EQ(getAllocatedMemory(), before);
    }
    tamrixFree(tamrixResize(nullptr, 16, 8));
}

TEST(OutOfMemory, AResizeThatCannotBeHadLeavesTheBlockAsItWas) {
    auto* block = static_cast<char*>(tamrixMalloc(4, 4));
    std::memcpy(block, "abc", 4);
    EXPECT_THROW((void)tamrixResize(block, UINT64_MAX / 2, 4), BadAlloc);
    EXPECT_STREQ(block, "abc");
    tamrixFree(block);
}

TEST(Memory, ThePeakOutlastsTheBlocksOfAllThreads) {
    const std::int64_t before = getAllocatedMemory();
    resetPeakAllocatedMemory();
    EXPECT_EQ(getPeakAllocatedMemory(), 0);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([] {
                for (int size = 0; size <= 2000; ++size) {
                    tamrixFree(tamrixMalloc(size, 1));
                }
            });
        }
    }
    EXPECT_EQ(getAllocatedMemory(), before);
    EXPECT_THAT(getPeakAllocatedMemory() - before, AllOf(Ge(2008), Le(4 * 2008)));
}

TEST(Memory, WhatOneLibraryFillsAnotherFrees) {
    const std::int64_t before = getAllocatedMemory();
    {
        Testing::Goods goods = Testing::produceGoods();
        EXPECT_GT(getAllocatedMemory(), before + 4000);
        goods.names.push(*goods.shared);
        EXPECT_THAT(goods.names, ElementsAre(u"one", u"two", u"shared"));
        EXPECT_EQ(failureOf(goods.fail), "from afar");
        EXPECT_THROW(goods.fail(), Exception);
    }
    EXPECT_EQ(getAllocatedMemory(), before);
}

TEST(Memory, ObjectsLiveOnTheCountedHeap) {
    struct Failing : Object {
        Failing() { TAMRIX_STOP(); }
    };
    struct alignas(128) Wide : Polymorphic {};

    const std::int64_t before = getAllocatedMemory();
    EXPECT_THAT(failureOf([] { delete new Failing; }), MatchesRegex(R"(STOP@.*memory_test\.cpp\([0-9]+\))"));
    const Polymorphic* wide = new Wide;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 128, 0u);
    EXPECT_GT(getAllocatedMemory(), before);
    delete wide;
    EXPECT_EQ(getAllocatedMemory(), before);
}

TEST(OutOfMemory, IsReportedWithTheFiguresAndTheCallers) {
    EXPECT_THAT(reportFor(std::uint64_t(1) << 60, 16),
                MatchesRegex("Bad allocation Exception!\nTamrix ran out of RAM an was unable .* more info.\n\n"
                             "Debugging details:\nWanted to allocate: [0-9,. ]+ GB\n\n"
                             "[^\n]+B of virtualized\\* RAM used by application\n"
                             "[^\n]+B of virtualized\\* RAM used by all running applications\n"
                             "[^\n]+B of physical RAM installed on system\n"
                             "[^\n]+B of virtualized\\* RAM provided by OS\n\n"
                             "\\* virtualized RAM means physical RAM \\+ swap file on HDD/SSD\n\n"
                             "Stack trace:\n( [1-6] [^\n]+  0x[0-9a-f]+\n)+ 0 [^\n]+\n"));
    EXPECT_EQ(getPhysicalMemorySize(), std::uint64_t(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)));
    EXPECT_GT(getProcessUsedVirtualMemory(), 0u);
}

TEST(OutOfMemory, SizesThatWrapAreNotGranted) {
    for (const std::uint64_t shortOfWrapping : {0, 7, 8, 23}) {
        EXPECT_THAT(reportFor(UINT64_MAX - shortOfWrapping, 16), StartsWith("Bad allocation Exception!"));
    }
    EXPECT_THROW(Array64<double>((std::int64_t(1) << 61) + 1), BadAlloc);

    Stack<char> full = {'a'};
    EXPECT_THROW(full.ensureCapacity(std::int64_t(INT32_MAX) + 1), BadAlloc);
    EXPECT_THAT(full, ElementsAre('a'));
}

// The sanitizers cannot run under a limit on the address space.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

/// Takes all memory that is left and gives none back.
BadAlloc exhaustHeap() {
    try {
        while (tamrixMalloc(16, 1)) {
        }
    } catch (BadAlloc& failure) {
        return std::move(failure);
    }
    return {};
}

[[noreturn]] void runOutOfMemoryForGood() {
    alarm(120);
    const rlimit nothingMore = {0, 0};
    setrlimit(RLIMIT_AS, &nothingMore);
    std::fputs(exhaustHeap().what(), stderr);

    // Far more failures than there are blocks in the reserve, so that even the report finds no memory.
    for (int i = 0; i < 300; ++i) {
        exhaustHeap();
    }
    std::fputs(exhaustHeap().what(), stderr);
    _exit(0);
}

TEST(OutOfMemory, AFullHeapStillGetsItsReportAndNeverHangs) {
    EXPECT_EXIT(runOutOfMemoryForGood(), ExitedWithCode(0),
                "Wanted to allocate: 24 B\n.*RAM provided by OS.*Stack trace:.*\nbad allocation$");
}

#endif

bool isMapped(const void* address) {
    const auto page = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t(sysconf(_SC_PAGESIZE) - 1);
    return msync(reinterpret_cast<void*>(page), 1, MS_ASYNC) == 0;
}

TEST(PageAllocator, HoldsAStackThroughItsGrowthAndGivesItsPagesBackWhenFreed) {
    const std::uint64_t* items = nullptr;
    {
        Stack<std::uint64_t, int, PageAllocator> values;
        for (std::uint64_t i = 0; i < 300000; ++i) {
            values.push(i * i);
        }
        for (std::uint64_t i = 0; i < 300000; i += 997) {
            ASSERT_EQ(values[std::int64_t(i)], i * i);
        }
        items = values.data();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(items) % PageAllocator::ALIGNMENT, 0u);
        EXPECT_TRUE(isMapped(items));
    }
    EXPECT_FALSE(isMapped(items));
    EXPECT_THROW(PageAllocator::deallocate(PageAllocator::allocateBytes(UINT64_MAX - 8)), BadAlloc);
    PageAllocator::deallocate(nullptr);
}

} // namespace
