#pragma once

#include <thread>

namespace velmora {

// Loads the system's font configuration on a second thread. Reading it takes about as long
// as connecting to the display, and the first control with text needs it, so start-up does
// both at once: start this before the application object, wait for it before the windows.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void Wait();

private:
    std::thread loader_;
};

}  // namespace velmora
