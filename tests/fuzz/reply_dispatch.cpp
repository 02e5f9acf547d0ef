// Any bytes as a server reply to any action: the dispatch answers a result
// code and never crashes, throws or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "boot/AppBoot.h"
#include "net/ModelPrincipal.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace {
class SilentSink final : public platform::LogSink {
public:
    void write(platform::LogLevel, std::string_view) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentSink sink;
    platform::setLogSink(&sink);
    // Every feature's readers, as the game's boot registers them.
    static const bool lecteurs = (AppBoot::InstallReplyReaders(), true);
    (void)lecteurs;
    if (size < 1) return 0;
    // The first byte picks the action (a few values beyond the last one too).
    const std::int32_t action = data[0] % 36;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto reply = platform::parseJson(text);
    if (!reply || !reply->is_object()) return 0;
    const std::int32_t code = ModelPrincipal::UpdateModels(action, *reply);
    if (code < 0 || code > 9) __builtin_trap();
    return 0;
}
