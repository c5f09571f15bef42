#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/testing/GameDriver.h"
#include "game/Game.h"
#include "game/board/Plantform3D.h"
#include "game/board/TankMerge3D.h"
#include "game/foundation/Tips.h"
#include "game/foundation/UIText.h"
#include "tests/common/SettledTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace testutil {

/// A fresh engine with the game registered and a settled tutorial in the store; `Boot`
/// opens "Dero3D" directly (the loading scene has tests of its own) and waits until the
/// restored forts have come out.
class MainSceneTest : public ::testing::Test {
protected:
    MainSceneTest() : driver(engine) {
        bulwark::RegisterGame(engine);
        SettleTutorial(prefs());
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    ~MainSceneTest() override { engine::Log::RemoveSink(sink_); }

    engine::Prefs& prefs() { return engine.GetPrefs(); }

    /// Writes the slot levels, then loads the main scene and lets the come-outs finish.
    void Boot(const std::map<int, int>& slotLevels = {}) {
        for (auto [slot, level] : slotLevels) prefs().SetInt(bulwark::Plantform3D::SlotKey(slot), level);
        engine.GetScenes().LoadScene(bulwark::kMainScene);
        driver.RunSeconds(1.0);
    }

    bulwark::Plantform3D& board() { return *bulwark::Plantform3D::Instance(); }
    [[nodiscard]] std::vector<int> Levels() {
        std::vector<int> out;
        for (int i = 0; i < board().SlotCount(); ++i) out.push_back(board().SlotLevel(i));
        return out;
    }
    [[nodiscard]] std::vector<int> SavedLevels() {
        std::vector<int> out;
        for (int i = 0; i < board().SlotCount(); ++i) out.push_back(prefs().GetInt(bulwark::Plantform3D::SlotKey(i)));
        return out;
    }
    bulwark::TankMerge3D* Fort(int slot) {
        engine::GameObject* go = board().OccupantOf(slot);
        return go ? go->GetComponent<bulwark::TankMerge3D>() : nullptr;
    }
    [[nodiscard]] glm::vec2 ScreenOfSlot(int slot) {
        const glm::vec3 p = board().plantforms[static_cast<std::size_t>(slot)]->GetTransform()->GetPosition();
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(p + glm::vec3(0.0f, 0.2f, 0.0f)));
    }

    /// The text keys of the toasts on the screen, oldest first.
    [[nodiscard]] std::vector<std::string> ToastKeys() {
        std::vector<std::string> out;
        for (engine::Transform* t : engine.Find("Canvas")->GetTransform()->GetChildren())
            if (auto* tips = t->GetGameObject()->GetComponent<bulwark::Tips>())
                if (auto* text = tips->StringText.Get()) out.push_back(text->key);
        return out;
    }
    [[nodiscard]] int ToastCount(const std::string& key) {
        const auto keys = ToastKeys();
        return static_cast<int>(std::count(keys.begin(), keys.end(), key));
    }

    /// A finger on the fort of slot `from`, moved over `frames` frames to slot `to` and lifted there.
    void DragFort(int from, int to, int frames = 6) { DragFort(*Fort(from), from, to, frames); }
    void DragFort(bulwark::TankMerge3D& fort, int from, int to, int frames = 6) {
        engine::Handle<bulwark::TankMerge3D> held(&fort);
        engine::PointerEvent e;
        e.position = e.pressPosition = ScreenOfSlot(from);
        fort.OnPointerDown(e);
        driver.RunFrames(1);
        const glm::vec2 a = ScreenOfSlot(from), b = ScreenOfSlot(to);
        for (int i = 1; i <= frames; ++i) {
            e.position = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(frames));
            e.dragging = true;
            if (held) held->OnDrag(e);
            driver.RunFrames(1);
        }
        if (held) held->OnPointerUp(e);
        driver.RunFrames(1);
    }

    std::vector<std::string> warnings;  // outlives the engine
    engine::Engine engine;
    engine::GameDriver driver;

private:
    int sink_ = 0;
};

/// A board of 15 slot levels, empty but for the (slot, level) pairs given.
inline std::vector<int> Board15(std::initializer_list<std::pair<int, int>> slots) {
    std::vector<int> out(15, 0);
    for (auto [slot, level] : slots) out[static_cast<std::size_t>(slot)] = level;
    return out;
}

}  // namespace testutil
