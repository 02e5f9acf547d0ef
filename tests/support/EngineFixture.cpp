#include "support/EngineFixture.h"

#include "foundation/SetTimeout.h"

namespace testing_support {

EngineFixture::EngineFixture() {
    SetTimeout::ResetForTesting();
    engine_ = std::make_unique<platform::Engine>();
    SetTimeout::Install(*engine_);
}

EngineFixture::~EngineFixture() {
    // A template the code asks for and no scene registers shows nothing on screen.
    for (const auto& e : capture_.sink.entries)
        if (e.line.find("[Templates] unknown template") != std::string::npos) ADD_FAILURE() << e.line;
    engine_.reset();
    SetTimeout::ResetForTesting();
}

}  // namespace testing_support
