#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace bulwark {

/// The new-fort pop: each new highest fort level opens a copy of it under "Canvas". It pauses
/// the game, shows the two merged forts joining into the new one (models through the pop's own
/// camera) with its name, attack and fire rate, and offers a free fort of the new level for a
/// video and diamonds equal to the level for another. Closing it resumes the game; the first
/// close once the player is past level 3 triggers the rating prompt.
class MergePop : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Pops/MergePop";
    static constexpr int kFreeFortPlacement = -12;
    static constexpr int kInterstitialPlacement = 2;
    static constexpr const char* kDiamondOffer = "UnlockFort_Star";
    /// The layer of the pop's models: only its own camera draws them.
    static constexpr int kModelLayer = 20;

    /// Opens a new pop from `PopManager.MergePop` under "Canvas"; null when it cannot.
    static MergePop* Open();

    float time = 1.3f;  ///< real seconds before the new fort's picture scales in
    engine::Handle<engine::GameObject> FortImage;
    engine::Handle<engine::Image> LeftImage, RightImage;
    engine::Handle<engine::GameObject> LeftModel, RightModel, MidModel;
    engine::Handle<engine::GameObject> LevelUpPs;
    engine::Handle<engine::GameObject> LevelPassPs;  ///< on the pop; nothing uses it
    engine::Handle<engine::GameObject> atkBG, mergeName, rate, atk, close;
    engine::Handle<engine::GameObject> backBtn;
    engine::Handle<engine::Text> starNumber;
    engine::Handle<engine::Button> adBtn;
    engine::Handle<engine::GameObject> generateStarPos;
    engine::Handle<engine::GameObject> audioGO;  ///< a pooled sound given back when the pop goes; nothing sets it
    bool adreward = false;                      ///< nothing sets it
    engine::Handle<engine::Text> atkTxt, rateTxt;
    engine::Handle<engine::Button> DoubleGetBtn;
    std::string targetFort;  ///< the template of the free fort
    /// The pop's 3-D stage (its camera and the model holders), which goes with the pop.
    engine::Handle<engine::GameObject> stage;

    void OnEnable() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// Fills the pictures, models and figures of the level "maxFortLv"; asks for the
    /// interstitial above level 4.
    void Init();
    /// The real-time opening: pause, then the new fort's picture and the level-up effect.
    engine::Routine MergeFinish();
    /// Scales the elements in one after another.
    void Show();

    void ClosePop();
    /// The free fort for a video.
    void DoubleGetBtnAction();
    /// The diamonds for a video of the second ad component.
    void OnAdBtn();

    /// The level shown: "maxFortLv" kept to 1..50 (a stored value outside is logged).
    [[nodiscard]] static int ShownLevel();

private:
    void GoAway();
    void ScaleIn(engine::GameObject* go, float delay, std::function<void()> done = {});

    int level_ = 1;
    bool videoPending_ = false;  ///< a free-fort video is out
    bool diamondPending_ = false;  ///< a diamond video is out
    bool gone_ = false;  ///< an exit ran
};

}  // namespace bulwark
