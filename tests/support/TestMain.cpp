/*
 * Sets the floating-point environment, then runs the registered Google Test tests.
 */
#include "core/FloatEnv.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    korvane::InitFloatingPoint();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
