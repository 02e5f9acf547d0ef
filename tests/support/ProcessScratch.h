#pragma once
#include <filesystem>

namespace testing_support {

// The test process's own folder, made before the first test and removed when the
// process ends. HOME, the XDG folders, TMPDIR and the game's data folder all
// point inside it, so a test never reads or changes a player's files and leaves
// nothing behind in the system's temporary folder. Children inherit it.
void IsolateProcess();
const std::filesystem::path& ProcessScratchRoot();

}  // namespace testing_support
