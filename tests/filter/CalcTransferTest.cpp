#include <gtest/gtest.h>
#include "filter/CalcTransfer.h"
TEST(X, Y) {}
