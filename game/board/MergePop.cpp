/*
 * Runs the pop for a new highest fort from its opening to one of three exits. Enabling it reads
 * the level from the saved "maxFortLv", fills pictures, models and figures, then starts two
 * timelines side by side: the routine that pauses the game and brings in the new fort, and a set
 * of delayed scale-ins. Closing, the free-fort video and the diamond video each set the time scale
 * back to 1 and end in GoAway, where gone_ lets one exit through. The video callbacks hold a
 * handle, since the pop can be destroyed before an answer comes.
 */
#include "game/board/MergePop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/resources/Templates.h"
#include "engine/render/TextureLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Icons.h"
#include "game/board/BoardMeshes.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortManager3D.h"
#include "game/board/FortTemplateData.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/PopManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/TipPop.h"
#include "game/foundation/UIText.h"
#include "game/rewards/GameReview.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideIndex.h"
#include "game/tutorial/GuideManager.h"
#include "sdkbridge/OrvSDK.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace bulwark {

namespace {

constexpr float kScaleInSeconds = 0.3f;

// When each element scales in, counted from the opening.
constexpr float kNameDelay = 1.7f;
constexpr float kRateDelay = 2.0f;
constexpr float kAtkDelay = 2.2f;
constexpr float kCloseDelay = 2.2f;
constexpr float kAtkBgDelay = 2.4f;
// Equals kCloseDelay plus kScaleInSeconds (2.2 + 0.3 = 2.5): the end of the "close" scale-in
// switches the back button on just as its own scale-in starts, so change these values together.
constexpr float kBackDelay = 2.5f;
constexpr float kFreeFortDelay = 2.5f;

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

void RefreshQuickBuy() {
    if (auto* shop = ShootShop3D::Instance()) shop->Refresh();
}

// A float as short plain decimal text ("5.33", "20").
std::string PlainNumber(float value) {
    char buffer[32];
    // Without a format, to_chars writes the fewest characters that read back as the same float:
    // 5.33f gives "5.33", where std::to_string would give "5.330000".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// True also means that GuideController::Instance() is not null; the callbacks in Show rely on this
// and use the guide without a test of their own.
bool FirstBuyRuns() {
    auto* guide = GuideController::Instance();
    return guide && guide->guideIndex == static_cast<int>(GuideIndex::FirstBuy);
}

// Walks the whole subtree because the layer is set on one object at a time; a child left on
// another layer would be missed by the pop's camera.
void SetLayerDeep(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (engine::Transform* child : go.GetTransform()->GetChildren()) SetLayerDeep(*child->GetGameObject(), layer);
}

// A display model of `level` under `holder`, posed as given, on the pop's own layer.
void PlaceModel(engine::GameObject* holder, int level, float scale, const glm::vec3& local) {
    if (!holder) return;
    engine::Scene* scene = holder->GetScene();
    if (!scene) return;
    engine::GameObject* model = scene->CreateGameObject("Fort" + std::to_string(level), holder->GetTransform());
    BoardMeshes::Show(*model, engine::Engine::Current()->Get<BoardMeshes>().Fort(level));
    engine::Transform* t = model->GetTransform();
    t->SetLocalScale(glm::vec3(scale));
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalPosition(local);
    // Comes last so that children which Show may have put under the model get the layer too.
    SetLayerDeep(*model, MergePop::kModelLayer);
}

void ShowPicture(engine::Image* image, int level) {
    if (!image) return;
    const std::string name = art::FortIconName(level);
    // A level without a sprite leaves the image as the template made it.
    if (!engine::Engine::Current()->Get<engine::TextureLibrary>().HasSprite(name)) return;
    image->sprite = name;
    image->preserveAspect = true;
    image->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

MergePop* MergePop::Open() {
    auto* e = engine::Engine::Current();
    PopManager* pops = PopManager::Instance();
    if (!e || !pops || pops->MergePop.empty()) return nullptr;
    engine::GameObject* canvas = e->Find("Canvas");
    engine::GameObject* go = e->GetTemplates().Instantiate(pops->MergePop, canvas ? canvas->GetTransform() : nullptr);
    return go ? go->GetComponent<MergePop>() : nullptr;
}

// Reads the store anew on each call, so the video rewards use the level saved when the video ends,
// not the level_ taken at the opening. A stored 0 gives 1, which keeps level - 1 usable as a table
// index.
int MergePop::ShownLevel() {
    const int stored = GamePrefs::GetInt(RecorderKey::maxFortLv);
    const int level = std::clamp(stored, 1, kFortLevelCount);
    if (level != stored)
        engine::LogLine(engine::LogLevel::Warning) << "maxFortLv " << stored << " is outside 1.." << kFortLevelCount
                                                   << "; the new-fort pop shows level " << level;
    return level;
}

void MergePop::OnEnable() {
    // Must come before the event below, which reports the level_ set here. Init creates new models
    // on each call, so a copy of the pop should be enabled just once.
    Init();
    StartRoutine(MergeFinish());
    Show();
    if (auto* sounds = BuyBtnAudio::Instance()) sounds->PlaySound(BuyBtnSound::MergeDone);
    if (auto* spawner = FortGenerate3D::Instance()) spawner->ResetDragFort();
    sdk::OrvSDK::SendStreamEvent("UnlockNewPlant", "UnLockNewPlantLevel:" + std::to_string(level_), false);
}

void MergePop::Init() {
    level_ = ShownLevel();
    // Two forts of one level join into the next: for level 7 both sides show level 6. Level 1 has
    // no level below it and shows itself.
    const int merged = std::max(1, level_ - 1);
    ShowPicture(LeftImage.Get(), merged);
    ShowPicture(RightImage.Get(), merged);
    if (engine::GameObject* picture = FortImage.Get())
        if (engine::Transform* icon = picture->GetTransform()->Find("icon"))
            ShowPicture(icon->GetGameObject()->GetComponent<engine::Image>(), level_);
    PlaceModel(LeftModel.Get(), merged, 1.0f, {0.0f, -2.3f, -75.0f});
    PlaceModel(RightModel.Get(), merged, 1.0f, {0.0f, 0.0f, 0.0f});
    PlaceModel(MidModel.Get(), level_, 2.0f, {0.0f, 0.0f, 0.0f});

    // Tables start at level 1, so level 50 reads entry 49; ShownLevel's clamp keeps the index in
    // range as long as the shop's tables hold kFortLevelCount entries.
    const auto index = static_cast<std::size_t>(level_ - 1);
    if (engine::GameObject* name = mergeName.Get()) {
        auto* text = name->GetComponent<UIText>();
        // The label gets its text through a UIText key, so the component is added when the
        // template has none.
        if (!text) text = name->AddComponent<UIText>();
        if (auto* shop = ShopManager::Instance()) text->SetKey(shop->fortName[index]);
    }
    if (auto* shop = ShopManager::Instance()) {
        if (auto* t = atkTxt.Get()) t->text = Conversion::StringUnit(shop->atkNums[index]);
        if (auto* t = rateTxt.Get()) t->text = PlainNumber(shop->rateNums[index]);
    }
    if (auto* t = starNumber.Get()) t->text = "x" + std::to_string(level_);
    if (level_ > 4)
        if (auto* sdk = SDKManager::Instance()) sdk->ShowADS(kInterstitialPlacement);
}

engine::Routine MergePop::MergeFinish() {
    engine::Time::SetTimeScale(0.0f);
    // Has to be a real-time wait, because game time stands still from the line above on. With the
    // default of 1.3 s the picture grows from 1.3 to 1.8 s, and the effect below starts at 1.5 s,
    // while it is still growing.
    co_await engine::WaitRealtime{time};
    if (engine::GameObject* picture = FortImage.Get())
        engine::Tweens::DoScale(picture->GetTransform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    co_await engine::WaitRealtime{0.2f};
    if (engine::GameObject* effect = LevelUpPs.Get()) effect->SetActive(true);
}

// Grows an element to scale 1 from whatever scale it already has, so the template must hold it
// small for the effect to be seen. Real time is needed as the game is paused; a null element is
// skipped, and its `done` is not run then.
void MergePop::ScaleIn(engine::GameObject* go, float delay, std::function<void()> done) {
    if (!go) return;
    auto& tween = engine::Tweens::DoScale(go->GetTransform(), 1.0f, kScaleInSeconds)
                      .SetEase(engine::Ease::OutBack)
                      .SetUpdate(true)
                      .SetDelay(delay);
    if (done) tween.OnComplete(std::move(done));
}

void MergePop::Show() {
    engine::Handle<MergePop> self(this);
    ScaleIn(mergeName.Get(), kNameDelay);
    // At 2.0 + 0.3 = 2.3 s the rate is fully shown; if the first-buy guide is running, its mask
    // goes up at that moment and blocks the pop until the back button gets its own hint.
    ScaleIn(rate.Get(), kRateDelay, [] {
        if (!FirstBuyRuns()) return;
        auto* guide = GuideController::Instance();
        if (engine::GameObject* mask = guide->mask.Get()) mask->SetActive(true);
        if (engine::GameObject* finger = guide->moveFinger.Get()) finger->SetActive(false);
        // As the last sibling the guide is drawn over the pop where both share a parent.
        guide->GetTransform()->SetAsLastSibling();
    });
    ScaleIn(atk.Get(), kAtkDelay);
    ScaleIn(close.Get(), kCloseDelay, [self] {
        if (MergePop* pop = self.Get())
            if (engine::GameObject* back = pop->backBtn.Get()) back->SetActive(true);
    });
    ScaleIn(atkBG.Get(), kAtkBgDelay);
    // The hint waits for the end of the scale-in at 2.5 + 0.3 = 2.8 s, when the button has its
    // full size. The guide is asked about again here, since its step may have changed since the
    // opening.
    ScaleIn(backBtn.Get(), kBackDelay, [self] {
        MergePop* pop = self.Get();
        if (!pop || !FirstBuyRuns()) return;
        auto* guide = GuideController::Instance();
        if (engine::GameObject* box = guide->contentObj.Get()) box->SetActive(false);
        guide->InstantiateBtnGuide(pop->backBtn.Get(), {0.0f, 0.0f}, true, {}, {});
    });
    if (engine::Button* free = DoubleGetBtn.Get()) ScaleIn(free->GetGameObject(), kFreeFortDelay);
}

void MergePop::ClosePop() {
    // Tested before the time scale is touched: a tap after another exit could otherwise resume a
    // game that something newer has paused.
    if (gone_) return;
    ClickSound();
    engine::Time::SetTimeScale(1.0f);
    RefreshQuickBuy();
    GoAway();
}

void MergePop::DoubleGetBtnAction() {
    if (gone_ || videoPending_) return;
    ClickSound();
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // Set once the SDK is known to exist, so a missing one does not leave the button locked.
    videoPending_ = true;
    engine::Handle<MergePop> self(this);
    sdk->ShowADS(kFreeFortPlacement, [self](bool watched) {
        MergePop* pop = self.Get();
        if (!pop || pop->gone_) return;
        // Cleared before the result is looked at, so an unwatched video leaves the button ready
        // for another try.
        pop->videoPending_ = false;
        if (!watched) return;  // the pop stays; the facade has told the player
        Plantform3D* board = Plantform3D::Instance();
        FortManager3D* forts = FortManager3D::Instance();
        FortGenerate3D* spawner = FortGenerate3D::Instance();
        if (board && forts && spawner && !board->CheckFullFort()) {
            const int level = ShownLevel();
            // An unknown level keeps the template path already in targetFort; if that is empty, no
            // fort is made.
            if (const std::string* path = forts->TemplateOf(level)) pop->targetFort = *path;
            engine::GameObject* fort = pop->targetFort.empty() ? nullptr : spawner->GenerateFort(pop->targetFort);
            RefreshQuickBuy();
            // A fort paid for with a video is kept at once, so quitting straight after keeps it.
            board->SaveFort();
            if (fort) {
                // The step from 1 to 2 is tested before the step from 0 to 1, so one fort moves
                // the guide a single step. In the reverse order a stored 0 would become 1 and then
                // 2 at once, with the same fort as both ends of the drag.
                if (GamePrefs::GetInt(RecorderKey::BuyGuide) == 1) {
                    GamePrefs::SetInt(RecorderKey::BuyGuide, 2);
                    if (auto* hints = GuideManager::Instance()) {
                        hints->dragEnd = fort;
                        hints->StopBuyGuide();
                        hints->MergeGuide();
                    }
                }
                if (GamePrefs::GetInt(RecorderKey::BuyGuide) == 0) {
                    GamePrefs::SetInt(RecorderKey::BuyGuide, 1);
                    if (auto* hints = GuideManager::Instance()) hints->dragStart = fort;
                }
            }
        }
        engine::Time::SetTimeScale(1.0f);
        pop->GoAway();
    });
}

// The reward callback carries no result, unlike the free-fort one, so an unwatched video is
// noticed at the next tap, when no request is open any more.
void MergePop::OnAdBtn() {
    TTADManager* ads = TTADManager::Instance();
    // A video not watched drops its request: the offer may be asked again once none is out.
    if (diamondPending_ && ads && ads->GetOpenRequestCount() == 0) diamondPending_ = false;
    if (gone_ || diamondPending_) return;
    engine::Handle<MergePop> self(this);
    // The flag takes the request's own answer: a refused request leaves the button free for the
    // next tap.
    diamondPending_ = TTADManager::RequestVideo(*this, kDiamondOffer, [self] {
        MergePop* pop = self.Get();
        if (!pop || pop->gone_) return;
        TTADManager* tt = TTADManager::Instance();
        if (tt) tt->Ad_View(kDiamondOffer);
        const int n = ShownLevel();
        // Has to run before GoAway, because the flight starts from an object of the pop.
        if (auto* fly = FlyDiamond::Instance())
            if (engine::GameObject* from = pop->generateStarPos.Get()) fly->IAP_Star(from->GetTransform());
        if (auto* diamonds = Diamond::Instance()) diamonds->GetDiamond(n);
        if (tt) tt->Get_Coins(n, "UnlockFort");
        engine::Time::SetTimeScale(1.0f);
        RefreshQuickBuy();
        pop->GoAway();
    });
}

void MergePop::GoAway() {
    if (gone_) return;
    gone_ = true;
    if (engine::GameObject* sound = audioGO.Get()) engine::Engine::Current()->Get<engine::ObjectPool>().Despawn(sound);
    // Starts at level 4. The mark is stored before the prompt opens, so later pops skip it however
    // the player answers.
    if (GamePrefs::GetInt(RecorderKey::maxFortLv) > 3 && GamePrefs::GetInt(RecorderKey::GameReview) == 0) {
        GamePrefs::SetInt(RecorderKey::GameReview, 1);
        GameReview::GoodGameGuide();
    }
    engine::Engine::Current()->Destroy(GetGameObject());
}

// Withdraws the diamond reward handler however the pop came to be destroyed, so a late video
// answer does not reach it.
void MergePop::OnDestroy() {
    if (auto* ads = TTADManager::Instance()) ads->RemoveRewardFinish(*this);
    if (engine::GameObject* models = stage.Get()) engine::Engine::Current()->Destroy(models);
}

void MergePop::Describe(nlohmann::json& out) const {
    out["level"] = level_;
    if (const auto* t = starNumber.Get()) out["starNumber"] = t->text;
    if (const auto* t = atkTxt.Get()) out["atk"] = t->text;
    if (const auto* t = rateTxt.Get()) out["rate"] = t->text;
    // Joins both video flags, so a true value does not tell which of the two is out.
    out["videoPending"] = videoPending_ || diamondPending_;
}

}  // namespace bulwark
