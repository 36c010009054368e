#include "tests/support/host/scenetest.h"

#include <string>
#include <unistd.h>
#include <vector>

namespace Testing {
namespace {

using ManyNodes = HostTest;

/// Enough nodes that the memory kept for the objects of a scene outgrows its first few stretches, after which their
/// pages are made ready ahead of need, into stretches mapped ahead.
constexpr int MANY = 20000;

std::vector<INode*> makeRow(const int count, const float y) {
    std::vector<INode*> row;
    for (int i = 0; i < count; ++i) {
        row.push_back(createNode(u"Box", Point3(float(i + 1), y, 1.f)));
    }
    return row;
}

/// How many nodes of the row are not where they were put.
int misplaced(const std::vector<INode*>& row, const float y) {
    int count = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        count += row[i]->GetNodeTM(0).GetTrans() != Point3(float(i + 1), y, 1.f);
    }
    return count;
}

TEST_F(ManyNodes, KeepWhereEachWasPutThroughTheSceneBeingEmptiedAndFilledAgain) {
    for (const float y : {1.f, 2.f}) {
        const std::vector<INode*> row = makeRow(MANY, y);
        EXPECT_EQ(misplaced(row, y), 0) << "row " << y;
        ip->FileReset();
    }
}

TEST_F(ManyNodes, AForkedChildMakesNodesOfItsOwn) {
    const std::vector<INode*> row = makeRow(MANY, 1.f);
    // Forked without a new program, the child has only the thread that forked: it makes its nodes in memory that the
    // parent's other threads were making ready, without them. It leaves without the exit handlers, as some of the
    // libraries loaded here wait in theirs for threads that the child does not have.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            const std::vector<INode*> more = makeRow(MANY / 2, 2.f);
            _exit(misplaced(row, 1.f) + misplaced(more, 2.f) == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    EXPECT_EQ(misplaced(row, 1.f), 0);
}

} // namespace
} // namespace Testing
