#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"
#include "game/foundation/XmlSchema.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace bulwark {

/// One buff card of "DataConfig/BuffData": what it adds to which buff type.
struct BuffData {
    int ID = 0;
    int Type = 0;
    std::string Name;
    std::string NameKey;   ///< the card's title
    std::string Icon;      ///< the art kit's sprite; "null" keeps the card's own picture
    std::string IconKey;   ///< the card's description, `{0}` receiving `Value1`
    std::string Dec;
    float Value1 = 0.0f;   ///< added to the type's running total when the card is taken
    float Value2 = 0.0f;
    float Value3 = 0.0f;
    int IfAD = 0;          ///< 1: the card is taken by watching a video
    [[nodiscard]] static const XmlSchema<BuffData>& Schema();
};

/// One row of "DataConfig/LevelSetBuffData": the cards a first promotion offers. A promotion
/// to league L reads row L + 1.
struct LevelSetBuffData {
    int ID = 0;
    std::vector<int> BuffID;
    [[nodiscard]] static const XmlSchema<LevelSetBuffData>& Schema();
};

/// The buff choice of the main scene and the single home of the buff values: every feature
/// that applies a buff reads its running total here at the moment of use. After the boss
/// reward pop of a first promotion it shows one card per buff the league offers; the card
/// taken (free or by a video) adds to its type's total for good, then the promotion pop opens.
class SelectBuffPop : public engine::Behaviour {
public:
    /// Buff types the game reads.
    static constexpr int kFortAttack = 1;       ///< percent on every shot
    static constexpr int kLightningCharges = 2; ///< extra charges (whole part)
    static constexpr int kBossHealth = 3;       ///< percent off a boss's health
    static constexpr int kZombieHealth = 4;     ///< percent off normal and elite health
    static constexpr int kPepperDamage = 5;     ///< percent on the pepper blast
    static constexpr int kTurntableSpins = 6;   ///< extra daily video spins
    static constexpr int kProgressGain = 7;     ///< percent on a kill's progress feed
    static constexpr int kBoostSeconds = 8;     ///< seconds on every boost grant
    static constexpr int kGoldIncome = 10;      ///< percent on gold credits
    static constexpr int kPepperRecharge = 11;  ///< seconds off the pepper recharge
    static constexpr int kPepperCapacity = 12;  ///< extra pepper charges
    static constexpr int kInstantKill = 13;     ///< percent chance a hit kills a non-boss
    static constexpr int kAutoMergeSeconds = 14;
    static constexpr int kSpeedUpSeconds = 15;
    static constexpr int kAccelerateSeconds = 16;
    static constexpr int kLightningDamage = 19; ///< percent of a zombie's full health

    /// Whether the game reads buff type `type` (the types a card may offer).
    [[nodiscard]] static bool IsKnownType(int type) noexcept;
    /// The placement of a video card's rewarded video.
    static constexpr int kVideoPlacement = -9;
    /// The promotion pop's template.
    static constexpr const char* kRankPopTemplate = "UI/RankPop";

    /// The running total of buff `type`: the float preference "PlayerBuffData" + type, 0 when
    /// absent. Reads the store at every call, so it works before the component exists.
    [[nodiscard]] static float GetBuffValue(int type);

    /// The main scene's buff choice, or null.
    [[nodiscard]] static SelectBuffPop* Instance();

    void Awake() override;
    /// Binds the maxima that depend on buffs (lightning charges, pepper) to `callback`.
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// Loads both tables and the running totals (a type without a stored total gets 0).
    void Init();
    /// Opens the choice for the stored league when the offer table lists it with at least one
    /// known card; false (nothing shown) otherwise.
    bool Refresh();
    /// Adds the card's value to its type's total, saves it and raises `callback`.
    void AddBuff(int id);
    /// Takes card `id` and closes the choice; the promotion pop follows.
    void ConfirmClick(int id);
    /// Takes video card `id` once the video is watched; a refusal leaves the cards open.
    void ADSClick(int id);

    /// The cards the stored league offers: the row's known IDs, in order (empty when unlisted).
    [[nodiscard]] std::vector<int> OfferedCards() const;
    [[nodiscard]] bool IsOpen() const noexcept { return open_; }

    std::map<int, BuffData> buffDic;
    std::map<int, LevelSetBuffData> levelSetBuffDic;
    std::map<int, float> playerBuffDic;
    engine::Signal<> callback;  ///< raised after every buff taken

    engine::Handle<engine::GameObject> mask;   ///< the dark backdrop
    engine::Handle<engine::GameObject> bg;     ///< the panel that scales
    engine::Handle<engine::GameObject> grids;  ///< the cards' row
    engine::Handle<engine::GameObject> item;   ///< the card template (kept outside `grids`)
    std::string RankPop = kRankPopTemplate;

private:
    void ClearCards();
    engine::Subscription refreshers_;
    bool loaded_ = false;
    bool open_ = false;
    bool closing_ = false;
    bool videoPending_ = false;
};

}  // namespace bulwark
