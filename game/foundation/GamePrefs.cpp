/*
 * A static front to the running engine's preference store. Reads go straight through, while each
 * setter first checks a named process flag and silently drops the value if writes are held. Store
 * and flag both come from the current engine, so neither is kept here.
 */
#include "game/foundation/GamePrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/Conversion.h"

#include <cassert>

namespace bulwark {

engine::Prefs& GamePrefs::Store() {
    assert(engine::Engine::Current() && "the game's preferences need a running engine");
    return engine::Engine::Current()->GetPrefs();
}

int GamePrefs::GetInt(engine::IntKey key) { return Store().Get(key); }
// Numbers are stored as doubles and narrowed here; GetDouble reads the same key at full precision.
float GamePrefs::GetFloat(engine::FloatKey key) { return static_cast<float>(Store().Get(key)); }
double GamePrefs::GetDouble(engine::FloatKey key) { return Store().Get(key); }
std::string GamePrefs::GetString(engine::TextKey key) { return Store().Get(key); }
void GamePrefs::SetInt(engine::IntKey key, int value) {
    if (!WritesHeld()) Store().Set(key, value);
}
void GamePrefs::SetFloat(engine::FloatKey key, float value) {
    if (!WritesHeld()) Store().Set(key, static_cast<double>(value));
}
void GamePrefs::SetDouble(engine::FloatKey key, double value) {
    if (!WritesHeld()) Store().Set(key, value);
}
void GamePrefs::SetString(engine::TextKey key, const std::string& value) {
    if (!WritesHeld()) Store().Set(key, value);
}

namespace {
const std::string& WritesHeldFlag() {
    static const std::string name = "GamePrefs.writesHeld";
    return name;
}
}  // namespace

// Without a running engine the request is dropped, and WritesHeld then answers false.
void GamePrefs::HoldWrites(bool hold) {
    if (auto* e = engine::Engine::Current()) e->ProcessFlag(WritesHeldFlag()) = hold;
}

bool GamePrefs::WritesHeld() {
    auto* e = engine::Engine::Current();
    return e && e->ProcessFlag(WritesHeldFlag());
}

bool GamePrefs::HasKey(engine::IntKey key) { return Store().HasKey(key); }
bool GamePrefs::HasKey(engine::FloatKey key) { return Store().HasKey(key); }
bool GamePrefs::HasKey(engine::TextKey key) { return Store().HasKey(key); }
std::optional<engine::Prefs::Type> GamePrefs::TypeOf(engine::IntKey key) { return Store().TypeOf(key); }
std::optional<engine::Prefs::Type> GamePrefs::TypeOf(engine::FloatKey key) { return Store().TypeOf(key); }

float GamePrefs::GetNumberText(engine::TextKey key) {
    const std::string text = GetString(key);
    // The test is on the optional, not on the number, so a stored "0" is returned as a valid value
    // without the warning.
    if (auto value = Conversion::ParseFloat(text)) return *value;
    engine::LogLine(engine::LogLevel::Warning) << "preferences: '" << key.name << "' holds '" << text
                                               << "', which is not a number; reading it as 0";
    return 0.0f;
}

}  // namespace bulwark
