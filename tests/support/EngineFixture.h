#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace TestSupport {

/// A temporary folder that is removed with its contents when the test ends.
class TempDir {
public:
    TempDir()
    {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
            ("quorvel-test-" + std::to_string(device()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A headless engine on a fixed 60 fps clock, a capturing log and a temporary data folder.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture()
    {
        Platform::Log::SetEchoToStderr(false);
        engine = std::make_unique<Platform::Engine>();
        engine->SetFixedFrameRate(60);
        engine->Rng().Seed(1234);
    }
    ~EngineFixture() override
    {
        engine.reset();
        Platform::Log::SetEchoToStderr(true);
    }

    /// Runs frames until `seconds` of frame time have passed.
    void RunFor(double seconds) { engine->RunFor(seconds); }
    void Frames(int count) { engine->RunFrames(count); }
    Platform::Scene& Scene() { return engine->ActiveScene(); }

    Platform::LogCapture log;
    TempDir dataDir;
    std::unique_ptr<Platform::Engine> engine;
};

} // namespace TestSupport
