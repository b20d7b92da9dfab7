#pragma once

#include <optional>
#include <string>

class QPrinter;

namespace velmora {

// Why the print system did not take the job that ending the document on device has just
// handed to it: the Japanese text for the error box (UTF-8), naming the device's printer;
// nothing when it took the job or when the device writes to a file. Call right after the
// painter on device ended, on the same thread.
std::optional<std::string> PrintSystemRefusal(const QPrinter& device);

// What the print system said about a job it did not take.
struct PrintSystemAnswer {
    int ippStatus = 0;       // libcups' last error, an ipp_status_t
    std::string text;        // libcups' words for it (UTF-8)
    bool reachable = false;  // whether the print service took a connection right afterwards
};

// The text PrintSystemRefusal gives for answer about a job for printer. A print service that
// cannot be reached, a busy one, a printer that takes no jobs, one the print service does not
// know and one the user may not print on are said in the program's words; any other answer
// quotes the print system's.
std::string PrintSystemRefusalText(const std::string& printer, const PrintSystemAnswer& answer);

}  // namespace velmora
