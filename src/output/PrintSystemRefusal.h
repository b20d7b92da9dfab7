#pragma once

#include <optional>
#include <string>

class QPrinter;

namespace velmora {

// Why the print system did not take the job that ending the document on device has just
// handed to it, in its own words (UTF-8); nothing when it took the job or when the device
// writes to a file. Call right after the painter on device ended, on the same thread.
std::optional<std::string> PrintSystemRefusal(const QPrinter& device);

}  // namespace velmora
