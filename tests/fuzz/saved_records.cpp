// The whole records the save keeps as JSON text: one record under a key, "#"-joined lists,
// and the "DATAS_" records (one a line), read through the game's save tools. A record the
// save holds has plain fields, lists and nested records; this one has each kind. Input: a
// selector byte, then the stored text.
#include "tests/fuzz/FuzzSupport.h"

#include "engine/core/Engine.h"
#include "game/foundation/DataChange.h"
#include "game/foundation/PlayerSaveTool.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace bulwark;

namespace {

struct Part {
    int id = 0;
    float weight = 1.0f;
    std::string tag;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Part, id, weight, tag)

struct Note {
    std::string name;
    int level = 1;
    double time = 0.0;
    bool done = false;
    std::vector<int> slots;
    std::vector<Part> parts;
    std::map<std::string, int> counts;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Note, name, level, time, done, slots, parts, counts)

constexpr engine::TextKey kRecord{"fuzzNote", ""};

struct Store {
    Store() { fuzz::QuietLog(); }
    engine::Engine engine;
};

}  // namespace

BULWARK_FUZZ_TARGET(saved_records) {
    Store& s = fuzz::Lasting<Store>();
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (selector % 4) {
        case 0: {
            GamePrefs::SetString(kRecord, text);
            const Note note = PlayerSaveTool::LoadStringData<Note>(kRecord);
            // What was read is written back the game's way and must read back the same.
            PlayerSaveTool::SaveStringData(kRecord, note);
            const Note again = PlayerSaveTool::LoadStringData<Note>(kRecord);
            if (nlohmann::json(again) != nlohmann::json(note)) std::abort();
            break;
        }
        case 1: {
            GamePrefs::SetString(kRecord, text);
            const std::vector<Note> notes = PlayerSaveTool::LoadListData<Note>(kRecord);
            PlayerSaveTool::SaveListData(kRecord, notes);
            if (PlayerSaveTool::LoadListData<Note>(kRecord).size() != notes.size()) std::abort();
            break;
        }
        case 2: {
            // No record given: the stored one is read and stored again.
            GamePrefs::SetString(kRecord, text);
            PlayerSaveTool::SaveStringData<Note>(kRecord, nullptr);
            break;
        }
        default: {
            GamePrefs::SetString(IndexedKey::DATAS_.For("fuzzNote"), text);
            Note one;
            DataChange::ParseJson("fuzzNote", one);
            const std::vector<Note> list = DataChange::ParseJson<Note>("fuzzNote");
            DataChange::SaveToJson("fuzzNote", list);
            if (DataChange::ParseJson<Note>("fuzzNote").size() != list.size()) std::abort();
            break;
        }
    }
    (void)s;
    return 0;
}
