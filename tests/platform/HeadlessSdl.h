#pragma once
#include <cstdlib>
#include <filesystem>
#include "support/ScratchDir.h"

namespace testing_support {

// Points SDL at its headless drivers before anything opens it: the tests never
// need a display or a sound card.
inline void useHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    static const std::string audioFile = (ScratchDir("zf-test-audio").string() + ".raw");
    setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
}

}  // namespace testing_support
