/*
 * Runs IsolateProcess and pinSystemLibraries before GoogleTest takes its arguments and any test
 * starts.
 */
#include <gtest/gtest.h>

#include "support/ProcessScratch.h"

namespace testing_support {
void pinSystemLibraries();
}

int main(int argc, char** argv) {
    testing_support::IsolateProcess();
    testing_support::pinSystemLibraries();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
