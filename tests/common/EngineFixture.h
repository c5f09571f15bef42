#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "engine/testing/GameDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testutil {

/// A fresh engine (as a fresh process would have) with an empty active scene "Test".
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : driver(engine) {
        engine.GetScenes().Register("Test", [](engine::Scene&) {});
        engine.GetScenes().LoadScene("Test");
    }
    engine::Scene& scene() { return *engine.GetScenes().GetActiveScene(); }
    void Frames(int n) { driver.RunFrames(n); }

    std::vector<std::string> log;  // outlives the engine: behaviours write to it until the end
    engine::Engine engine;
    engine::GameDriver driver;
};

/// Records the lifecycle calls of behaviours into a shared log ("A.Update", ...).
class Recorder : public engine::Behaviour {
public:
    Recorder() = default;
    Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    void Add(const char* what) {
        if (log_) log_->push_back(name_ + "." + what);
    }
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

/// A behaviour that keeps one subscription as a member, so the subscription ends with it
/// (as a listening component of the game does).
class Subscriber : public engine::Behaviour {
public:
    engine::MemberSubscription subscription;
};

}  // namespace testutil
