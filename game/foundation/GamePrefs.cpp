#include "game/foundation/GamePrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/FoundationState.h"
#include "game/foundation/RecorderKey.h"

#include <cassert>

namespace bulwark {
namespace {

const char* TypeName(KeyType t) {
    switch (t) {
        case KeyType::Int: return "int";
        case KeyType::Float: return "float";
        case KeyType::Text: return "text";
    }
    return "?";
}

// True the first time `key` is reported in this process, so a read every frame logs once.
bool FirstReport(std::string_view key) {
    auto* e = engine::Engine::Current();
    return !e || e->Get<FoundationState>().reportedKeys.emplace(key).second;
}

// The catalogue line for `key`, checked against the type the caller uses.
const KeyInfo* Checked(std::string_view key, KeyType type) {
    const KeyInfo* info = RecorderKey::Find(key);
    if (!info) {
        if (!FirstReport(key)) return nullptr;
        engine::LogLine(engine::LogLevel::Warning) << "preferences: key '" << key << "' is not in the catalogue";
        return nullptr;
    }
    if (info->type != type) {
        if (!FirstReport(key)) return nullptr;
        engine::LogLine(engine::LogLevel::Warning) << "preferences: key '" << key << "' holds " << TypeName(info->type)
                                                   << ", not " << TypeName(type);
        return nullptr;
    }
    return info;
}

}  // namespace

engine::Prefs& GamePrefs::Store() {
    assert(engine::Engine::Current() && "the game's preferences need a running engine");
    return engine::Engine::Current()->GetPrefs();
}

int GamePrefs::GetInt(std::string_view key) {
    const KeyInfo* info = Checked(key, KeyType::Int);
    return Store().GetInt(std::string(key), info ? static_cast<int>(info->number) : 0);
}

float GamePrefs::GetFloat(std::string_view key) {
    const KeyInfo* info = Checked(key, KeyType::Float);
    return static_cast<float>(Store().GetFloat(std::string(key), info ? info->number : 0.0));
}

std::string GamePrefs::GetString(std::string_view key) {
    const KeyInfo* info = Checked(key, KeyType::Text);
    return Store().GetString(std::string(key), info ? std::string(info->text) : std::string());
}

void GamePrefs::SetInt(std::string_view key, int value) {
    Checked(key, KeyType::Int);
    Store().SetInt(std::string(key), value);
}

void GamePrefs::SetFloat(std::string_view key, float value) {
    Checked(key, KeyType::Float);
    Store().SetFloat(std::string(key), value);
}

void GamePrefs::SetString(std::string_view key, const std::string& value) {
    Checked(key, KeyType::Text);
    Store().SetString(std::string(key), value);
}

bool GamePrefs::HasKey(std::string_view key) { return Store().HasKey(std::string(key)); }

float GamePrefs::GetNumberText(std::string_view key) {
    const std::string text = GetString(key);
    if (auto value = Conversion::ParseFloat(text)) return *value;
    engine::LogLine(engine::LogLevel::Warning) << "preferences: '" << key << "' holds '" << text
                                               << "', which is not a number; reading it as 0";
    return 0.0f;
}

}  // namespace bulwark
