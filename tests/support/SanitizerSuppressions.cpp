// Leaks inside system libraries that SDL loads at run time (D-Bus, display and
// sound probing) are not the game's: LeakSanitizer is told to skip them. The
// libraries are pinned in memory first, so their frames keep their names when
// SDL unloads them and the report can tell them apart from the project's own.
#include <dlfcn.h>

#include <initializer_list>

namespace testing_support {
// Called by every test binary's main; it also links these suppressions in.
void pinSystemLibraries() {
    for (const char* lib : {"libdbus-1.so.3", "libasound.so.2", "libudev.so.1", "libX11.so.6", "libEGL.so.1",
                            "libpulse.so.0", "libfontconfig.so.1"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
}
}  // namespace testing_support

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libasound.so\n"
           "leak:libudev.so\n"
           "leak:libX11.so\n"
           "leak:libEGL.so\n"
           "leak:libpulse.so\n"
           "leak:libfontconfig.so\n";
}
