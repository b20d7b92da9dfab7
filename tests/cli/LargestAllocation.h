#pragma once

#include <cstddef>

namespace velmora::cli {

// The largest single request to the global operator new since the last reset; the test
// program replaces operator new to keep it.
void ResetLargestAllocation();
std::size_t LargestAllocation();

}  // namespace velmora::cli
