#pragma once
#include "engine/core/Time.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/LanGan.h"
#include "game/combat/LaserCleaner.h"
#include "game/combat/Pool.h"
#include "game/combat/Zombie.h"
#include "game/foundation/Gold.h"
#include "tests/common/MainSceneFixture.h"

#include <vector>

namespace testutil {

/// The main scene with a settled tutorial (so the waves run from the start) and the engine's
/// fixed seed, plus helpers to place zombies where a test wants them.
class CombatTest : public MainSceneTest {
protected:
    bulwark::BrickGenerate& generator() { return *bulwark::BrickGenerate::Instance(); }
    bulwark::LanGan& barrier() { return *bulwark::LanGan::Instance(); }
    bulwark::LaserCleaner& cleaner() { return *bulwark::LaserCleaner::Instance(); }

    /// Boots and stops the waves, so that only the zombies a test places are in the field,
    /// and keeps fort drops off the board as the test set it.
    void BootQuiet(const std::map<int, int>& slotLevels = {}) {
        prefs().SetInt("MergeGuide", 0);
        Boot(slotLevels);
        generator().StopGenerateZombie();
        generator().TimeInitialization = false;
    }

    /// A normal zombie of `hp` at `at`, in the generator's list as a wave would put it.
    bulwark::Zombie* Spawn(const glm::vec3& at, float hp) {
        std::vector<glm::vec3> anchors(18, at);  // every lane the generator may pick is `at`
        bulwark::Zombie* z = generator().GenerateSingleZombie(1.0f, 0, anchors);
        if (z) z->hp = z->maxHp = hp;
        return z;
    }

    [[nodiscard]] float GoldNow() { return bulwark::Gold::ReadBalance(); }
    [[nodiscard]] int Resting(const char* pool) { return bulwark::Pool::RestingCount(pool); }
    [[nodiscard]] static bool InList(const std::vector<engine::Handle<bulwark::Zombie>>& list, bulwark::Zombie* z) {
        for (const auto& h : list)
            if (h.Get() == z) return true;
        return false;
    }
};

}  // namespace testutil
