#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace testing_support {

// A fresh engine with the frame timer installed and the log captured, per test.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    platform::Engine& engine() { return *engine_; }
    platform::CapturingLogSink& log() { return capture_.sink; }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine_->step(dt);
    }

private:
    platform::ScopedLogCapture capture_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testing_support
