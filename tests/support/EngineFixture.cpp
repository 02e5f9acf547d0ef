#include "support/EngineFixture.h"

#include "foundation/SetTimeout.h"

namespace testing_support {

EngineFixture::EngineFixture() {
    SetTimeout::ResetForTesting();
    engine_ = std::make_unique<platform::Engine>();
    SetTimeout::Install(*engine_);
}

EngineFixture::~EngineFixture() {
    engine_.reset();
    SetTimeout::ResetForTesting();
}

}  // namespace testing_support
