#pragma once

#include <stdexcept>

namespace velmora {

// The printing platform refused a step of a print job; what() is the text for the error box
// (UTF-8).
class PrintFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmora
