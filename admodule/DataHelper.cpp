/*
 * Keeps the module's string and integer values in an ordered map that is mirrored to a JSON file,
 * or in the engine's preferences when the custom saver is off. The first read or write loads the
 * file, which also drops the counters of an earlier day. Each change marks the store dirty and
 * tries a save at once; saves less than a second apart are held back, and the repeating autosave,
 * saveNow or the save at exit writes what is left. Without a data folder the values live in memory
 * only.
 */
#include "admodule/DataHelper.h"

#include "admodule/GHandler.h"
#include "admodule/JsonExtension.h"
#include "admodule/ModuleLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace bulwark::ads {

namespace {

constexpr long long kAutosaveMs = 30000;

AdModuleState::Store* Store() {
    AdModuleState* s = AdModuleState::Find();
    return s ? &s->store : nullptr;
}

// Loads on first access. Null means there is no running engine, so callers that get a store may
// use Engine::Current() without testing it.
AdModuleState::Store* Loaded() {
    AdModuleState::Store* st = Store();
    if (st && !st->loaded) DataHelper::load();
    return st;
}

double RealNow() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->GetClock().GetRealTime() : 0.0;
}

std::string WorkOutPath() {
    engine::Engine* e = engine::Engine::Current();
    const std::filesystem::path dir = e ? e->Get<engine::Application>().dataPath : std::filesystem::path();
    if (dir.empty()) return "";  // no data folder (a bare engine): the store lives in memory
    return (dir / DataHelper::kFileName).string();
}

// Each timer fires once, so the callback starts the next one. autosaveRunning stays true
// throughout, which keeps load from starting a second chain.
void StartAutosave(AdModuleState::Store& st) {
    st.autosaveRunning = true;
    st.autosave = GHandler::WaitForMillSeconds(kAutosaveMs, [] {
        DataHelper::save();
        if (AdModuleState* s = AdModuleState::Find()) StartAutosave(s->store);
    });
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may accept only part of the text, so the loop continues from the bytes already
        // done. A call interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void Write(AdModuleState::Store& st) {
    if (st.path.empty()) st.path = WorkOutPath();
    if (st.path.empty()) return;
    // A failed write leaves the store dirty, so saveNow and the save at exit will still try again.
    st.dirty = !DataHelper::WriteStoreFile(st.path, st.configMap);
}

}  // namespace

// Writes a temporary file beside the target and renames it over the old one, so a reader sees
// either the old or the new contents, not half a file. With flush, the data is synced before the
// rename, so the new name cannot reach the disk ahead of its contents. Any failure up to the
// rename returns false and leaves the old file in place.
bool DataHelper::WriteStoreFile(const std::string& path, const std::map<std::string, std::string>& map, bool flush) {
    const std::string text = StoreText(map);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, text) && (!flush || ::fsync(fd) == 0);
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    if (!flush) return true;
    // The rename itself reaches the disk with the folder.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string DataHelper::StoreText(const std::map<std::string, std::string>& map) {
    // Member by member: the map is already ordered, so no JSON object needs building.
    std::string text = "{";
    for (const auto& [k, v] : map) {
        // A size above 1 means a member already follows the opening brace: the map a=1, b=2 gives
        // {"a":"1","b":"2"}.
        if (text.size() > 1) text += ',';
        // Dumping as JSON escapes quotes and control characters, and the replace handler
        // substitutes invalid UTF-8 where the default would throw.
        text += nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += ':';
        text += nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    text += '}';
    return text;
}

// There are three outcomes: no value with an error when the file cannot be opened, an empty map
// with an error when it holds no JSON object, and the entries with an empty error on success.
// Callers must therefore check the error as well as the result.
std::optional<std::map<std::string, std::string>> DataHelper::ReadStoreFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot read ") + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::map<std::string, std::string> out;
    const auto j = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = path + " does not hold a JSON object";
        return out;
    }
    error.clear();
    for (const auto& [k, v] : j.items())
        out[k] = v.is_string() ? v.get<std::string>() : v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return out;
}

void DataHelper::load() {
    AdModuleState::Store* st = Store();
    if (!st) return;
    // Set before anything can fail, so a missing or unreadable file is not read again on each
    // access.
    st->loaded = true;
    st->configMap.clear();
    if (!st->useCustomSaver) return;
    if (st->path.empty()) st->path = WorkOutPath();
    if (st->path.empty()) {
        engine::Log::Debug("DataHelper: no data folder, the ad store is kept in memory only");
        return;
    }
    engine::Prefs& prefs = engine::Engine::Current()->GetPrefs();
    // The last day is read before it is overwritten below, since it decides which keys are
    // dropped. An empty value means no day was recorded, and nothing is dropped.
    const std::string lastDay = prefs.GetString(kLastDayKey, "");
    const std::string today = LocalDate();
    const bool dropping = !lastDay.empty() && lastDay != today;

    std::string error;
    auto read = ReadStoreFile(st->path, error);
    if (!read) {
        // First start: no file yet. The autosave runs anyway, so a change the throttle held
        // back still reaches the file.
        // Nothing to drop either: today is the store's day.
        engine::Log::Info("e: " + error);
        prefs.SetString(kLastDayKey, today);
        if (!st->autosaveRunning) StartAutosave(*st);
        return;
    }
    if (!error.empty()) {
        ModuleLog::Warning("DataHelper: " + error + "; the ad store starts empty");
        return;
    }
    for (auto& [k, v] : *read) {
        // The day may stand anywhere in the key, because unit counters begin with it and position
        // counters end with it. If the last day was D and today differs, "D_pushitem_..." and
        // "position_5_D" go, while "ad_config_cache_pre" stays.
        if (dropping && k.find(lastDay) != std::string::npos) {
            engine::Log::Info("skip: " + k);
            continue;
        }
        st->configMap[k] = std::move(v);
    }
    prefs.SetString(kLastDayKey, today);
    if (!st->autosaveRunning) StartAutosave(*st);
}

int DataHelper::GetInt(const std::string& key, int def) {
    AdModuleState::Store* st = Loaded();
    if (!st) return def;
    if (!st->useCustomSaver) return engine::Engine::Current()->GetPrefs().GetInt(key, def);
    auto it = st->configMap.find(key);
    if (it == st->configMap.end()) return def;
    // Text that is not an integer gives the default, just like a missing key.
    return JsonExtension::ParseInt(it->second).value_or(def);
}

std::string DataHelper::GetString(const std::string& key, const std::string& def) {
    AdModuleState::Store* st = Loaded();
    if (!st) return def;
    if (!st->useCustomSaver) return engine::Engine::Current()->GetPrefs().GetString(key, def);
    auto it = st->configMap.find(key);
    return it == st->configMap.end() ? def : it->second;
}

bool DataHelper::HasKey(const std::string& key) {
    AdModuleState::Store* st = Loaded();
    return st && st->configMap.count(key) > 0;
}

void DataHelper::SetInt(const std::string& key, int value) {
    AdModuleState::Store* st = Loaded();
    if (!st) return;
    if (!st->useCustomSaver) {
        engine::Prefs& prefs = engine::Engine::Current()->GetPrefs();
        prefs.SetInt(key, value);
        prefs.Flush();
        return;
    }
    st->configMap[key] = std::to_string(value);
    // Marked before save, because the throttle may skip the write and the mark is what saveNow and
    // saveOnExit look at.
    st->dirty = true;
    save();
}

void DataHelper::SetString(const std::string& key, const std::string& value) {
    AdModuleState::Store* st = Loaded();
    if (!st) return;
    if (!st->useCustomSaver) {
        engine::Prefs& prefs = engine::Engine::Current()->GetPrefs();
        prefs.SetString(key, value);
        prefs.Flush();
        return;
    }
    st->configMap[key] = value;
    st->dirty = true;
    save();
}

void DataHelper::save() {
    AdModuleState::Store* st = Store();
    if (!st || !st->loaded || !st->useCustomSaver) return;
    const double now = RealNow();
    // After a write at 10.0 s, a change at 10.4 s stays in memory, and a call from 11.0 s on
    // writes it along with all other changes. The dirty mark is not consulted here.
    if (now - st->lastSaveTime < 1.0) return;
    st->lastSaveTime = now;
    Write(*st);
}

// Goes past the one-second limit but writes only when something is unsaved. It also restarts the
// interval for save.
void DataHelper::saveNow() {
    AdModuleState::Store* st = Store();
    if (!st || !st->loaded || !st->useCustomSaver || !st->dirty) return;
    st->lastSaveTime = RealNow();
    Write(*st);
}

// Called from the destructor of the module state, so it works only on the store it is given and
// makes no engine lookup. The path must therefore have been worked out earlier; an empty one means
// nothing is written.
void DataHelper::saveOnExit(AdModuleState::Store& st) {
    if (!st.loaded || !st.useCustomSaver || !st.dirty || st.path.empty()) return;
    st.dirty = !WriteStoreFile(st.path, st.configMap);
}

std::string DataHelper::SAVER_PATH() {
    AdModuleState::Store* st = Store();
    if (!st) return "";
    if (st->path.empty()) st->path = WorkOutPath();
    return st->path;
}

// Returns the live map, not a copy, so later changes show through the reference, which must not
// outlive the engine. The static empty map gives it something to refer to when there is no store.
const std::map<std::string, std::string>& DataHelper::All() {
    static const std::map<std::string, std::string> none;
    AdModuleState::Store* st = Loaded();
    return st ? st->configMap : none;
}

}  // namespace bulwark::ads
