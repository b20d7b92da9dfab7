#include "gui/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace velmora {

// FcInit is safe to call from any thread; Qt's later call finds the configuration loaded.
FontConfigWarmUp::FontConfigWarmUp() : loader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait() {
    if (loader_.joinable()) loader_.join();
}

}  // namespace velmora
