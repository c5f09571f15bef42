/*
 * Offers the player one buff card after a promotion and adds its value to a total kept in the
 * preferences. Awake loads both tables; Refresh pauses the game and builds the cards of the stored
 * league. A free card goes straight to ConfirmClick, a video card passes through ADSClick first,
 * and both end in the same closing step, which resumes time and creates the promotion pop. The
 * open, closing and pending flags keep a choice from being taken twice. The stored preference is
 * the authority on a total; playerBuffDic is a copy of it.
 */
#include "game/progression/SelectBuffPop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/Pepper.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/Menu.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/XmlParser.h"
#include "game/progression/League.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace bulwark {

namespace {

constexpr float kScaleSeconds = 0.3f;
// The pitch from centre to centre, which leaves a gap of 20 between neighbours.
constexpr float kCardSpacing = 210.0f;  // a card is 190 wide

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

// A card value as short plain text ("5", "0.5").
std::string PlainNumber(float value) {
    // to_chars writes the shortest digits that read back as the same float, without trailing zeros
    // and whatever the locale. It adds no terminator, so the string is built from the range up to
    // `end`.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Passes null through for a missing object or child, so the helpers below skip a part the card
// template does not have.
engine::GameObject* ChildOf(engine::GameObject* go, const char* name) {
    if (!go) return nullptr;
    engine::Transform* t = go->GetTransform()->Find(name);
    return t ? t->GetGameObject() : nullptr;
}

void SetText(engine::GameObject* card, const char* name, const std::string& text) {
    if (engine::GameObject* go = ChildOf(card, name))
        if (auto* t = go->GetComponent<engine::Text>()) t->text = text;
}

void Show(engine::GameObject* card, const char* name, bool shown) {
    if (engine::GameObject* go = ChildOf(card, name)) go->SetActive(shown);
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. A new column needs its member in BuffData and its Field line here.
const XmlSchema<BuffData>& BuffData::Schema() {
    static const XmlSchema<BuffData> schema = [] {
        XmlSchema<BuffData> s("BuffData");
        s.Field("ID", &BuffData::ID)
            .Field("Type", &BuffData::Type)
            .Field("Name", &BuffData::Name)
            .Field("NameKey", &BuffData::NameKey)
            .Field("Icon", &BuffData::Icon)
            .Field("IconKey", &BuffData::IconKey)
            .Field("Dec", &BuffData::Dec)
            .Field("Value1", &BuffData::Value1)
            .Field("Value2", &BuffData::Value2)
            .Field("Value3", &BuffData::Value3)
            .Field("IfAD", &BuffData::IfAD);
        return s;
    }();
    return schema;
}

const XmlSchema<LevelSetBuffData>& LevelSetBuffData::Schema() {
    static const XmlSchema<LevelSetBuffData> schema = [] {
        XmlSchema<LevelSetBuffData> s("LevelSetBuffData");
        s.Field("ID", &LevelSetBuffData::ID).Field("BuffID", &LevelSetBuffData::BuffID);
        return s;
    }();
    return schema;
}

// The list must match the type constants of the class: 9, 17 and 18 are gaps. Init and AddBuff do
// not consult it, so a row of another type still gets a running total.
bool SelectBuffPop::IsKnownType(int type) noexcept {
    switch (type) {
        case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 10:
        case 11: case 12: case 13: case 14: case 15: case 16: case 19:
            return true;
        default:
            return false;
    }
}

float SelectBuffPop::GetBuffValue(int type) {
    return GamePrefs::GetFloat(IndexedKey::PlayerBuffData.At(type));
}

SelectBuffPop* SelectBuffPop::Instance() { return engine::Engine::Current()->GetInstance<SelectBuffPop>(); }

// Registering comes first, so the instance can be found from then on; the tables are loaded before
// Start connects the listeners.
void SelectBuffPop::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    Init();
}

// Menu and Pepper are looked up when the signal is raised, not now, so they may be created later
// or be absent. The subscription is kept in a member so that OnDestroy can release it.
void SelectBuffPop::Start() {
    refreshers_ = callback.Connect([] {
        if (Menu* menu = Menu::Instance()) menu->Refresh();
        if (Pepper* pepper = Pepper::Instance()) pepper->RefreshUI();
    });
}

void SelectBuffPop::OnDestroy() {
    refreshers_.Reset();
    callback.DisconnectAll();
}

// Can run again: the two tables are rebuilt from empty, while playerBuffDic keeps its types and
// has its values refreshed from the store below.
void SelectBuffPop::Init() {
    buffDic.clear();
    levelSetBuffDic.clear();
    for (BuffData& b : XmlParser::ParseXmlDataDeeper<BuffData>("BuffData", {"BuffDatas"})) {
        if (buffDic.count(b.ID)) {
            engine::LogLine(engine::LogLevel::Warning) << "BuffData: ID " << b.ID << " appears twice; the first row is kept";
            continue;
        }
        // Registers the type with a total of 0, so that the loop below also covers types without a
        // stored value.
        if (playerBuffDic.count(b.Type) == 0) playerBuffDic[b.Type] = 0.0f;
        buffDic.emplace(b.ID, std::move(b));
    }
    for (LevelSetBuffData& row : XmlParser::ParseXmlData<LevelSetBuffData>()) {
        if (levelSetBuffDic.count(row.ID)) {
            engine::LogLine(engine::LogLevel::Warning) << "LevelSetBuffData: ID " << row.ID << " appears twice; the first row is kept";
            continue;
        }
        levelSetBuffDic.emplace(row.ID, std::move(row));
    }
    // A stored total wins over the 0 set above; a type without one gets its key written now.
    for (auto& [type, total] : playerBuffDic) {
        const auto key = IndexedKey::PlayerBuffData.At(type);
        if (GamePrefs::HasKey(key)) total = GamePrefs::GetFloat(key);
        else GamePrefs::SetFloat(key, 0.0f);
    }
    // Both tables must have rows. Otherwise the flag stays false and Refresh tries to load them
    // again.
    loaded_ = !buffDic.empty() && !levelSetBuffDic.empty();
}

// For league 1 this looks up row 2. A league without a row returns an empty list silently, while a
// row whose cards are all unknown is logged. An ID listed twice in a row yields two cards.
std::vector<int> SelectBuffPop::OfferedCards() const {
    std::vector<int> cards;
    auto row = levelSetBuffDic.find(League::CurrentLeague() + 1);
    if (row == levelSetBuffDic.end()) return cards;
    for (int id : row->second.BuffID) {
        if (buffDic.count(id) == 0) {
            engine::LogLine(engine::LogLevel::Warning) << "LevelSetBuffData row " << row->first << ": buff " << id
                                                       << " is not in BuffData; its card is left out";
            continue;
        }
        cards.push_back(id);
    }
    if (cards.empty())
        engine::LogLine(engine::LogLevel::Warning) << "LevelSetBuffData row " << row->first
                                                   << " lists no known card; the league offers none";
    return cards;
}

bool SelectBuffPop::Refresh() {
    if (!loaded_) Init();
    // A choice already on screen counts as success and is left alone; building again would add a
    // second set of cards.
    if (open_) return true;
    const std::vector<int> cards = OfferedCards();
    // Tested before the pause and the backdrop, so a league without cards leaves the game running.
    if (cards.empty()) return false;  // an unlisted league, or a row without one valid card
    ClickSound();
    engine::Time::SetTimeScale(0.0f);
    open_ = true;
    closing_ = false;
    if (engine::GameObject* m = mask.Get()) m->SetActive(true);
    if (engine::GameObject* panel = bg.Get()) {
        engine::Transform* t = panel->GetTransform();
        // An earlier scale tween on the panel would fight the new one. The new one uses
        // SetUpdate(true) because the time scale was just set to 0.
        engine::Tweens::Kill(t);
        t->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::DoScale(t, 1.0f, kScaleSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    engine::GameObject* row = grids.Get();
    engine::GameObject* card = item.Get();
    if (!row || !card) return true;
    auto& sprites = engine::Engine::Current()->Get<engine::TextureLibrary>();
    engine::Handle<SelectBuffPop> self(this);
    // The index of the row's centre, which may fall between two cards: three cards give 1 and the
    // positions -210, 0 and 210; two give 0.5 and -105 and 105.
    const float middle = 0.5f * static_cast<float>(cards.size() - 1);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int id = cards[i];
        const BuffData& b = buffDic.at(id);
        engine::GameObject* copy = engine::Engine::Current()->Instantiate(card, row->GetTransform());
        if (!copy) continue;
        copy->SetName("card" + std::to_string(id));
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * kCardSpacing, 0.0f});
        SetText(copy, "Name", LanguageManager::Translate(b.NameKey));
        SetText(copy, "Des", LanguageManager::Format(LanguageManager::Translate(b.IconKey), {PlainNumber(b.Value1)}));
        // With "null" or a sprite the library does not have, the copy keeps the picture of the
        // template.
        if (b.Icon != "null" && sprites.HasSprite(b.Icon))
            if (engine::GameObject* icon = ChildOf(copy, "Icon"))
                if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = b.Icon;
        const bool video = b.IfAD == 1;
        Show(copy, "IsAd", video);
        Show(copy, "tf_UI_1_04", video);
        Show(copy, "ADGet", video);
        Show(copy, "NormalGet", !video);
        // Just the button that is shown gets a listener, so the card's kind fixes whether the
        // click asks for a video.
        if (engine::GameObject* button = ChildOf(copy, video ? "ADGet" : "NormalGet"))
            if (auto* b2 = button->GetComponent<engine::Button>()) {
                // Drops listeners the copy may bring from the template, so one click takes one
                // card.
                b2->onClick.RemoveAllListeners();
                b2->onClick.AddListener(this, [self, id, video] {
                    SelectBuffPop* pop = self.Get();
                    if (!pop) return;
                    if (video) pop->ADSClick(id);
                    else pop->ConfirmClick(id);
                });
            }
    }
    return true;
}

// With 5 stored, a card of value 10 saves 15. Both the copy and the store are written before the
// signal is raised, because listeners that call GetBuffValue read the store.
void SelectBuffPop::AddBuff(int id) {
    auto it = buffDic.find(id);
    if (it == buffDic.end()) {
        engine::LogLine(engine::LogLevel::Warning) << "SelectBuffPop: no buff " << id << "; nothing added";
        return;
    }
    const int type = it->second.Type;
    const auto key = IndexedKey::PlayerBuffData.At(type);
    // The store is the running total's home; a total changed elsewhere (a developer panel) is kept.
    const float total = GamePrefs::GetFloat(key) + it->second.Value1;
    playerBuffDic[type] = total;
    GamePrefs::SetFloat(key, total);
    if (callback.GetListenerCount() > 0) callback.Emit();
}

// The buff is saved before the closing animation starts, so the choice counts even if the
// animation never finishes. From the first click closing_ rejects further ones until the closing
// step has run.
void SelectBuffPop::ConfirmClick(int id) {
    if (!open_ || closing_) return;  // one card per choice
    closing_ = true;
    ClickSound();
    AddBuff(id);
    engine::Handle<SelectBuffPop> self(this);
    // Runs when the panel has shrunk, or at once when there is no panel. It holds a handle because
    // the component may be destroyed during the tween.
    auto closed = [self] {
        SelectBuffPop* pop = self.Get();
        if (!pop) return;
        pop->ClearCards();
        if (engine::GameObject* m = pop->mask.Get()) m->SetActive(false);
        pop->open_ = false;
        pop->closing_ = false;
        // The promotion pop pauses again in the same frame.
        engine::Time::SetTimeScale(1.0f);
        engine::GameObject* canvas = engine::Engine::Current()->Find("Canvas");
        auto& templates = engine::Engine::Current()->GetTemplates();
        // Created after the time scale is back at 1, since RankPop::Start sets it to 0 and the
        // reverse order could undo that pause. Without a canvas or the template the game simply
        // goes on.
        if (canvas && templates.Has(pop->RankPop)) templates.Instantiate(pop->RankPop, canvas->GetTransform());
    };
    engine::GameObject* panel = bg.Get();
    if (!panel) {
        closed();
        return;
    }
    engine::Transform* t = panel->GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, 0.0f, kScaleSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(closed);
}

// One video at a time, but a free card can still be taken while the video is out. ConfirmClick
// repeats the open and closing tests, so a result that arrives while the choice is closing or
// closed adds nothing.
void SelectBuffPop::ADSClick(int id) {
    if (!open_ || closing_ || videoPending_) return;
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // Set before ShowADS, so a result delivered during the call can clear it again.
    videoPending_ = true;
    engine::Handle<SelectBuffPop> self(this);
    sdk->ShowADS(kVideoPlacement, [self, id](bool watched) {
        SelectBuffPop* pop = self.Get();
        if (!pop) return;
        pop->videoPending_ = false;
        if (watched) pop->ConfirmClick(id);  // on a refusal the cards stay for another choice
    });
}

void SelectBuffPop::ClearCards() {
    engine::GameObject* row = grids.Get();
    if (!row) return;
    for (engine::Transform* child : row->GetTransform()->GetChildren()) {
        // Spares the template in case it sits in the row, since Refresh copies it for the next
        // choice.
        if (child->GetGameObject() == item.Get()) continue;
        engine::Engine::Current()->Destroy(child->GetGameObject());
    }
}

// "cards" and "rows" are the sizes of the loaded tables, not what is on screen. "offered" is
// worked out afresh for the stored league, so a call can log the warnings of OfferedCards again.
void SelectBuffPop::Describe(nlohmann::json& out) const {
    nlohmann::json totals = nlohmann::json::object();
    for (const auto& [type, total] : playerBuffDic) totals[std::to_string(type)] = total;
    out["buffs"] = {{"open", open_}, {"closing", closing_}, {"cards", buffDic.size()},
                    {"rows", levelSetBuffDic.size()}, {"totals", totals}, {"offered", OfferedCards()}};
}

}  // namespace bulwark
