#pragma once

namespace platform {
class Engine;
}

namespace testing_support {

// The shell as it stands past the start-up: its state reset, every screen and
// pop-up template registered, the loading scene built and one frame run.
void openShellScreens(platform::Engine& engine);
// The shell's state back to a fresh process's, as a test leaves it.
void closeShellScreens();

}  // namespace testing_support
