#pragma once
#include "engine/core/Component.h"

#include <functional>

namespace bulwark::ads {

/// The main-thread queue's runner, on the persistent object "Handler__KADQUEUE": each frame
/// it runs the oldest queued action, one a frame. It also writes the module's file store
/// when the game is paused or quits, so the store's throttle never keeps the last change out.
class Handler : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "Handler__KADQUEUE";

    /// The component; made (on the main thread) on the first call. Null outside an engine,
    /// and null from another thread while none exists yet.
    static Handler* Instance();
    /// Appends `action` to the queue; callable from any thread.
    static void ExecuteOnMainThread(std::function<void()> action);
    /// Does nothing.
    void init() {}

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace bulwark::ads
