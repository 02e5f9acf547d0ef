#include <gtest/gtest.h>

namespace testing_support {
void pinSystemLibraries();
}

int main(int argc, char** argv) {
    testing_support::pinSystemLibraries();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
