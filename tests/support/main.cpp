#include "tests/support/common/folders.h"

#include <cstdlib>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    setenv("TAMRIX_HOME", Testing::newScratchFolder().c_str(), 1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
