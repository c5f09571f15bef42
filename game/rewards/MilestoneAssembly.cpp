/*
 * Builds the milestone reward screens in code and wires them together. AssembleMilestones
 * registers three templates for the reward pop, then builds the claim page with its slots and
 * chest models, and after it the milestone page that leads there. The builders create the objects,
 * fill the components' handles and leave the pages inactive. Control later runs from the kill
 * counter to the milestone page, on to the claim page and its draw. Many links rest on matching
 * list positions or object names, so both must be changed together.
 */
#include "game/rewards/MilestoneAssembly.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/ImageManager.h"
#include "game/foundation/MenuForPs.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/PageMaskPage.h"
#include "game/foundation/UIText.h"
#include "game/rewards/BoxAwardInit.h"
#include "game/rewards/Boxaward.h"
#include "game/rewards/BoxawardItem.h"
#include "game/rewards/ChooseBox.h"
#include "game/rewards/GetBoxAward.h"
#include "game/rewards/GetItem.h"
#include "game/rewards/GetItemList.h"
#include "game/scenes/SceneContext.h"

#include <array>
#include <memory>

namespace bulwark {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;

// Used both to register the row template and as the path stored in the list, so the two cannot
// drift apart.
constexpr const char* kRewardRow = "UI/UIPage/RewardItem";
constexpr glm::vec4 kInk{0.36f, 0.22f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The slots stand in two rows of four. GetBoxAward draws 48 to 55 steps, eight consecutive counts,
// which fits this number: another slot count would make some stops likelier than others.
constexpr int kSlots = 8;
// The chest look of each slot, and its tint.
constexpr std::array<BoxType, kSlots> kSlotTypes{BoxType::Wood, BoxType::Gold, BoxType::Wood, BoxType::Arg,
                                                 BoxType::Gold, BoxType::Wood, BoxType::Arg,  BoxType::Gold};
// Indexed by the value of BoxType, for the slots' chests as well as for the large models.
constexpr std::array<glm::vec4, 3> kTints{glm::vec4{1.0f, 1.0f, 1.0f, 1.0f}, glm::vec4{1.0f, 0.86f, 0.35f, 1.0f},
                                          glm::vec4{0.78f, 0.86f, 1.0f, 1.0f}};
// The order must follow the values of BoxType, because the models are stored in this order and
// GetBoxAward::Reveal picks one by the chest's type.
constexpr std::array<const char*, 3> kModelNames{"Wood", "Gold", "Arg"};

// Wraps a member function as a click handler. The handler keeps a handle instead of the reference,
// so a click after the component is gone does nothing.
template <typename T>
auto Call(T& owner, void (T::*method)()) {
    engine::Handle<T> handle(&owner);
    return [handle, method] {
        if (T* c = handle.Get()) (c->*method)();
    };
}

// The given size is the upper limit: best fit shrinks a long text down to 16 to stay inside its
// box. A null key is passed for texts that are filled in later.
engine::Text& Label(RectTransform& parent, const char* name, const char* key, int size, glm::vec2 at, glm::vec2 box, glm::vec4 color) {
    engine::Text& text = kit::KeyText(parent, name, key, size, at, box, color);
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 16;
    text.resizeTextMaxSize = size;
    return text;
}

// A null sprite makes an empty picture for code to fill later, as GetItem::SetData does with the
// row's two images.
engine::Image& Picture(RectTransform& rt, const char* sprite) {
    engine::Image& image = kit::Sprite(rt, sprite);
    image.preserveAspect = true;
    return image;
}

// ---- the reward list pop's templates ---------------------------------------------------------

GameObject* BuildPageMaskPage(Scene& scene) {
    // Built without a parent, since this is a template and not part of a page.
    RectTransform& root = kit::PopLayer(scene, nullptr, "PageMaskPage");
    auto* dim = root.GetGameObject()->GetComponent<engine::Image>();
    // The dimmed layer takes the taps itself, so they do not reach the claim page beneath.
    dim->raycastTarget = true;
    dim->color.a = 0.8f;  // the claim page under it stays readable only as a backdrop
    // Added before the buttons, whose handlers need the component to exist.
    auto* page = root.GetGameObject()->AddComponent<PageMaskPage>();
    // The title, the footer and the double button grow to 0.7 of these sizes.
    engine::Text& top = Label(root, "top", "BoxRewardTop", 64, {0.0f, 300.0f}, {760.0f, 110.0f}, {1.0f, 0.9f, 0.35f, 1.0f});
    top.outline = true;
    engine::Text& tail = Label(root, "tail", "BoxRewardTail", 36, {0.0f, -170.0f}, {760.0f, 70.0f}, kWhite);
    tail.outline = true;
    RectTransform& claim = kit::FaceButton(root, "content", "btnGreen", nullptr, "Claim", {220.0f, 90.0f}, {-140.0f, -300.0f}, *page,
                                           Call(*page, &PageMaskPage::BtnClick));
    RectTransform& twice = kit::FaceButton(root, "doubleBtn", "btnYellow", "video", "RankUpDouble", {314.0f, 128.0f},
                                           {140.0f, -300.0f}, *page, Call(*page, &PageMaskPage::DBBtnClick));
    page->top = &top;
    page->tail = &tail;
    page->content = claim.GetGameObject()->GetComponent<engine::Button>();
    // The double button is handed over twice, as its Button component and as its whole object.
    page->doubleButton = twice.GetGameObject()->GetComponent<engine::Button>();
    page->doubleBtn = twice.GetGameObject();
    return root.GetGameObject();
}

GameObject* BuildItemList(Scene& scene) {
    RectTransform& root = RectTransform::Create(scene, "ItemList", nullptr);
    root.SetSizeDelta({600.0f, 240.0f});
    root.SetAnchoredPosition({0.0f, 60.0f});
    auto* list = root.GetGameObject()->AddComponent<GetItemList>();
    RectTransform& rows = kit::UiChild(scene, root, "ItemTrans", {600.0f, 240.0f});
    // The list holds only the path of its rows; the row template is registered separately under
    // the same path.
    list->RewardItem = kRewardRow;
    list->ItemTrans = &rows;
    // Both handles name the same container, so rows have one place to go.
    list->OneItemTrans = &rows;
    return root.GetGameObject();
}

GameObject* BuildRewardItem(Scene& scene) {
    RectTransform& root = RectTransform::Create(scene, "RewardItem", nullptr);
    root.SetSizeDelta({140.0f, 220.0f});
    auto* row = root.GetGameObject()->AddComponent<GetItem>();
    RectTransform& frame = kit::UiChild(scene, root, "Item", {140.0f, 220.0f});
    // Fully transparent: the frame takes up its place in the row but draws nothing.
    kit::Sprite(frame, "rowBg").color = {1.0f, 1.0f, 1.0f, 0.0f};
    RectTransform& ps = kit::UiChild(scene, root, "Ps", {170.0f, 170.0f}, {0.0f, 30.0f});
    kit::Sprite(ps, "glow").color = {1.0f, 0.9f, 0.4f, 0.8f};
    // Comes after the glow among the children, so the icon is drawn over it. This is the picture
    // the player sees, and the object that GetItem copies for the flight.
    RectTransform& show = kit::UiChild(scene, root, "ItemShow", {110.0f, 110.0f}, {0.0f, 30.0f});
    Picture(show, nullptr);
    // Only one unit in size, so the row's own picture is practically invisible beside the 110-unit
    // icon at the same spot.
    RectTransform& small = kit::UiChild(scene, root, "ItemSprite", {1.0f, 1.0f}, {0.0f, 30.0f});
    Picture(small, nullptr);
    engine::Text& text = Label(root, "CountText", nullptr, 28, {0.0f, -64.0f}, {150.0f, 56.0f}, kWhite);
    text.outline = true;
    row->Item = frame.GetGameObject();
    row->ItemSprite = small.GetGameObject()->GetComponent<engine::Image>();
    row->ItemShow = show.GetGameObject();
    // Must sit on the same object as the Text, because GetItem::SetMove reaches the Text through
    // this component's object in order to fade it.
    row->CountText = text.GetGameObject()->AddComponent<UIText>();
    row->Ps = ps.GetGameObject();
    return root.GetGameObject();
}

// ---- the box models ------------------------------------------------------------------------

engine::ClipPtr OpenBoxClip() {
    // A one-second opening: the chest pops in with a slight overshoot by 0.4, wobbles until 0.8
    // and swells to 1.3 before settling at 1.2.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = ChooseBox::kOpenState;
    clip->length = 1.0f;
    clip->AddTrack("", engine::AnimationClip::Property::LocalScale,
                   {{0.0f, glm::vec3(0.2f)}, {0.25f, glm::vec3(1.15f)}, {0.4f, glm::vec3(1.0f)}, {0.75f, glm::vec3(1.0f)},
                    {0.9f, glm::vec3(1.3f)}, {1.0f, glm::vec3(1.2f)}});
    clip->AddTrack("", engine::AnimationClip::Property::LocalEuler,
                   {{0.4f, glm::vec3(0.0f)}, {0.5f, {0.0f, 0.0f, 10.0f}}, {0.6f, {0.0f, 0.0f, -10.0f}}, {0.7f, {0.0f, 0.0f, 6.0f}},
                    {0.8f, glm::vec3(0.0f)}});
    // The events are matched to the movement: ShowPs falls in the final swell, and PsDone lies
    // exactly on the clip's length. Changing the length or the keys means moving these times too.
    clip->AddEvent(0.0f, "PlaySound").AddEvent(0.8f, "ShowPs").AddEvent(0.85f, "PlaySoundDone").AddEvent(1.0f, "PsDone");
    return clip;
}

ChooseBox& BuildBoxModels(Scene& scene, RectTransform& parent, GameObject& shade) {
    RectTransform& holder = kit::UiChild(scene, parent, "box", {300.0f, 300.0f}, {0.0f, -50.0f});
    auto* choose = holder.GetGameObject()->AddComponent<ChooseBox>();
    // One clip serves all the models; only the tint and the name differ between them.
    const engine::ClipPtr clip = OpenBoxClip();
    for (std::size_t i = 0; i < kModelNames.size(); ++i) {
        RectTransform& model = kit::UiChild(scene, holder, kModelNames[i], {260.0f, 260.0f});
        Picture(model, "chest").color = kTints[i];
        RectTransform& sparks = kit::UiChild(scene, model, "ps", {300.0f, 300.0f});
        kit::Sprite(sparks, "sparkle").color = {1.0f, 0.95f, 0.6f, 0.9f};
        // Hidden at first, so the sparks do not show before the opening reaches them.
        sparks.GetGameObject()->SetActive(false);
        auto* animator = model.GetGameObject()->AddComponent<engine::Animator>();
        // The page is used while the milestone page holds the game paused; on scaled time the
        // opening would stand still and the reward would wait with it.
        animator->unscaledTime = true;
        animator->AddState(ChooseBox::kOpenState, clip);
        auto* effect = model.GetGameObject()->AddComponent<MenuForPs>();
        // All models share the one shade, since only one of them opens at a time.
        effect->image = &shade;
        (void)sparks;
        model.GetGameObject()->SetActive(false);
        // Both lists grow in the same pass, so a model and its animator share an index.
        choose->boxs.emplace_back(model.GetGameObject());
        choose->anis.emplace_back(animator);
    }
    // The holder stays hidden until GetBoxAward::Reveal shows it through its box handle.
    holder.GetGameObject()->SetActive(false);
    return *choose;
}

// ---- the pages -----------------------------------------------------------------------------

ModalPop& PageRoot(RectTransform& canvas, const char* name, RectTransform*& layer) {
    // The root fills the canvas and is itself the dark backdrop, so hiding this one object hides
    // the page with everything on it.
    RectTransform& root = RectTransform::Create(name, canvas);
    root.Stretch();
    engine::Image& dim = kit::Sprite(root, nullptr, true);
    dim.sprite.clear();
    dim.color = {0.0f, 0.0f, 0.0f, 0.6f};
    // The caller needs both the layer and its pop: the layer goes out through the parameter and
    // the pop is returned.
    layer = &root;
    return *root.GetGameObject()->AddComponent<ModalPop>();
}

GetBoxAward& BuildClaimPage(Scene& scene, RectTransform& canvas) {
    RectTransform* root = nullptr;
    ModalPop& pop = PageRoot(canvas, "GetBoxAward", root);
    pop.pausesGame = false;  // over the milestone page, which holds the pause
    pop.counting = false;
    auto* page = root->GetGameObject()->AddComponent<GetBoxAward>();
    RectTransform& panel = kit::TitledPanel(*root, "bg", "BoxClaimTitle", {680.0f, 900.0f}, {0.0f, 0.0f}, *page, Call(*page, &GetBoxAward::Back));
    // The pop is given the panel alone, not the full-screen backdrop around it.
    pop.panel = panel.GetGameObject();

    RectTransform& starBG = kit::UiChild(scene, panel, "starBG", {420.0f, 110.0f}, {0.0f, 330.0f});
    kit::Sprite(starBG, "glow").color = {1.0f, 0.85f, 0.35f, 0.5f};
    RectTransform& stars = kit::UiChild(scene, panel, "star", {300.0f, 80.0f}, {0.0f, 330.0f});
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -90, 0 and 90, with the middle one raised by 8.
        RectTransform& one = kit::UiChild(scene, stars, "s" + std::to_string(i), {70.0f, 70.0f}, {-90.0f + 90.0f * static_cast<float>(i), i == 1 ? 8.0f : 0.0f});
        Picture(one, "star");
    }

    // One list of slots: each has its highlight frame and its chest.
    auto* chests = panel.GetGameObject()->AddComponent<BoxAwardInit>();
    RectTransform& grid = kit::UiChild(scene, panel, "slots", {620.0f, 380.0f}, {0.0f, 110.0f});
    for (int i = 0; i < kSlots; ++i) {
        // Columns lie at -225, -75, 75 and 225. Slot 5, for instance, is column 1 of the lower
        // row: x -75, y -95.
        const float x = -225.0f + 150.0f * static_cast<float>(i % 4);
        const float y = i < 4 ? 95.0f : -95.0f;
        RectTransform& slot = kit::UiChild(scene, grid, "slot" + std::to_string(i), {140.0f, 170.0f}, {x, y});
        // The highlight: a bright rim around the slot while the draw stands on it.
        RectTransform& frame = kit::UiChild(scene, slot, "frame", {154.0f, 184.0f});
        kit::AddImage(frame, {1.0f, 0.82f, 0.1f, 1.0f}, 14.0f).raycastTarget = false;
        frame.GetGameObject()->SetActive(false);
        // Added after the highlight and so drawn over it. It is 18 units smaller each way, which
        // leaves a rim of 9 units visible when the frame is on.
        RectTransform& back = kit::UiChild(scene, slot, "back", {136.0f, 166.0f});
        kit::Sprite(back, "rowBg");
        RectTransform& chest = kit::UiChild(scene, slot, "chest", {110.0f, 110.0f}, {0.0f, 12.0f});
        const BoxType type = kSlotTypes[static_cast<std::size_t>(i)];
        Picture(chest, "chest").color = kTints[static_cast<std::size_t>(type)];
        auto* item = chest.GetGameObject()->AddComponent<BoxawardItem>();
        item->boxType = type;
        // Frame and chest are added in the same pass: GetBoxAward lights bg[i] and opens
        // boxawardItems[i], so the same index must mean the same slot.
        page->bg.emplace_back(frame.GetGameObject());
        page->boxawardItems.emplace_back(item);
        chests->item.emplace_back(item);
    }

    RectTransform& shade = kit::UiChild(scene, panel, "image", {560.0f, 560.0f}, {0.0f, -50.0f});
    kit::Sprite(shade, "glow").color = {1.0f, 0.9f, 0.5f, 0.9f};
    shade.GetGameObject()->SetActive(false);
    RectTransform& show = kit::UiChild(scene, panel, "bgShow", {460.0f, 460.0f}, {0.0f, -50.0f});
    kit::Sprite(show, "sparkle").color = {1.0f, 1.0f, 0.8f, 0.8f};
    show.GetGameObject()->SetActive(false);
    // Built after the shade, because each model's effect needs it.
    ChooseBox& models = BuildBoxModels(scene, panel, *shade.GetGameObject());

    Label(panel, "hint", "BoxClaimHint", 26, {0.0f, -250.0f}, {600.0f, 44.0f}, kInk);
    RectTransform& open = kit::FaceButton(panel, "getBtn", "btnGreen", "chest", "BoxOpen", {300.0f, 100.0f}, {0.0f, -350.0f}, *page,
                                          Call(*page, &GetBoxAward::GetAward));
    RectTransform& badge = kit::UiChild(scene, open, "count", {46.0f, 46.0f}, {140.0f, 40.0f});
    // The badge lies over the corner of the button, so it lets taps through to it.
    kit::AddImage(badge, {0.95f, 0.15f, 0.1f, 1.0f}, 23.0f).raycastTarget = false;
    // The zero is only a starting text; GetBoxAward::ClickRefresh replaces it with the number of
    // claimable milestones.
    engine::Text& number = kit::AddText(badge, "0", 26, kWhite);

    // The reveal stands over everything on the panel.
    for (RectTransform* layer : {&shade, &show})
        layer->GetTransform()->SetAsLastSibling();
    // Moved last, so the opening chest stands in front of the shade and the sparkle as well.
    models.GetGameObject()->GetTransform()->SetAsLastSibling();
    page->getBtn = open.GetGameObject()->GetComponent<engine::Button>();
    page->Count = &number;
    // The back button is found by the name the titled panel gives it. If there is none the handle
    // stays empty, and GetBoxAward skips it when it locks the buttons.
    if (engine::Transform* close = panel.GetTransform()->Find("closeBtn"))
        page->back = close->GetGameObject()->GetComponent<engine::Button>();
    page->canvas = root->GetGameObject();
    page->bgShow = show.GetGameObject();
    page->image = shade.GetGameObject();
    page->box = models.GetGameObject();
    page->star = stars.GetGameObject();
    page->starBG = starBG.GetGameObject();
    // Runs after page->back has been set, since the chests copy that handle. The lambda gathers
    // the chests in a temporary vector, which lives until the loop ends.
    for (BoxawardItem* item : [&] {
             std::vector<BoxawardItem*> out;
             for (const auto& h : page->boxawardItems) out.push_back(h.Get());
             return out;
         }())
        if (item) item->back = page->back;
    // Hidden only after everything has been built and linked; the page waits here until it is
    // opened.
    root->GetGameObject()->SetActive(false);
    return *page;
}

Boxaward& BuildMilestonePage(Scene& scene, RectTransform& canvas, GetBoxAward& claim) {
    RectTransform* root = nullptr;
    ModalPop& pop = PageRoot(canvas, "BoxawardPage", root);
    auto* page = root->GetGameObject()->AddComponent<Boxaward>();
    engine::Handle<ModalPop> held(&pop);
    // This page's close button goes straight to the pop, with no step of the page's own in
    // between.
    RectTransform& panel = kit::TitledPanel(*root, "bg", "BoxAwardTitle", {620.0f, 640.0f}, {0.0f, 20.0f}, *page, [held] {
        if (ModalPop* p = held.Get()) p->Close();
    });
    pop.panel = panel.GetGameObject();
    engine::Text& current = Label(panel, "CurrentTips", nullptr, 28, {0.0f, 200.0f}, {520.0f, 44.0f}, kInk);
    RectTransform& icon = kit::UiChild(scene, panel, "icon", {150.0f, 150.0f}, {0.0f, 95.0f});
    Picture(icon, "chest");
    engine::Text& target = Label(panel, "tips", nullptr, 32, {0.0f, -10.0f}, {540.0f, 56.0f}, kInk);
    RectTransform& frame = kit::UiChild(scene, panel, "bar", {480.0f, 44.0f}, {0.0f, -75.0f});
    kit::Sprite(frame, "barFrame");
    // Six units smaller than its frame on each side, so the frame's edge stays visible around a
    // full bar.
    RectTransform& fillRect = kit::UiChild(scene, frame, "fill", {468.0f, 32.0f});
    engine::Image& fill = kit::Sprite(fillRect, "barFillGold");
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    // Starts empty and grows sideways as the amount is raised.
    fill.fillAmount = 0.0f;
    engine::Text& progress = Label(frame, "ProcessTips", nullptr, 24, {0.0f, 0.0f}, {468.0f, 40.0f}, kWhite);
    progress.outline = true;
    Label(panel, "canGet", "BoxCanGet", 28, {-40.0f, -145.0f}, {360.0f, 44.0f}, kInk);
    // The number is a separate text to the right of its caption, so it can change without touching
    // the translated words.
    engine::Text& counts = Label(panel, "Counts", nullptr, 34, {170.0f, -145.0f}, {80.0f, 44.0f}, {0.85f, 0.2f, 0.1f, 1.0f});
    RectTransform& open = kit::FaceButton(panel, "GetButton", "btnGreen", "chest", "BoxGoClaim", {300.0f, 100.0f}, {0.0f, -240.0f},
                                          *page, Call(*page, &Boxaward::OpenClaimPage));
    page->tips = target.GetGameObject()->AddComponent<UIText>();
    page->tips->SetKey("BoxAwardTitle");  // until the page first shows its target
    page->CurrentTips = current.GetGameObject()->AddComponent<UIText>();
    page->CurrentTips->SetKey("BoxCurrentTarget");
    page->image = &fill;
    page->Counts = &counts;
    page->ProcessTips = &progress;
    page->GetButton = open.GetGameObject()->GetComponent<engine::Button>();
    // The page needs the claim page as a target for its button, hence the order in which the two
    // are built.
    page->claimPage = &claim;
    // The variable holds the claim page's root object. Its child "bg" is the panel that carries
    // the BoxAwardInit, so renaming that panel would leave initBox empty.
    if (GameObject* grid = claim.GetGameObject())
        if (engine::Transform* bg = grid->GetTransform()->Find("bg"))
            page->initBox = bg->GetGameObject()->GetComponent<BoxAwardInit>();
    root->GetGameObject()->SetActive(false);
    return *page;
}

}  // namespace

void AssembleMilestones(SceneContext& context) {
    Scene& scene = context.scene;
    engine::Templates& templates = engine::Engine::Current()->GetTemplates();
    // Templates belong to the engine, not to the scene, so they may still be there when a scene is
    // assembled again; each is registered only if absent.
    if (!templates.Has(BoxawardItem::kPageTemplate)) templates.Register(BoxawardItem::kPageTemplate, BuildPageMaskPage);
    if (!templates.Has(BoxawardItem::kListTemplate)) templates.Register(BoxawardItem::kListTemplate, BuildItemList);
    if (!templates.Has(kRewardRow)) templates.Register(kRewardRow, BuildRewardItem);
    // The reward pictures the chests name.
    if (GameObject* holder = scene.Find("ImageManager"))
        if (auto* images = holder->GetComponent<ImageManager>())
            for (const char* name : {"coin", "diamond", "speedUp", "autoMerge", "pepperBomb"}) images->sprites.emplace_back(name);

    RectTransform* canvas = context.canvas.Get();
    // The templates and pictures are already in place by now; without a canvas only the pages and
    // their links are left out.
    if (!canvas) return;
    // Built first because the milestone page stores a handle to it. Creation order would then put
    // the milestone page on top, which the sibling index below corrects.
    GetBoxAward& claim = BuildClaimPage(scene, *canvas);
    Boxaward& page = BuildMilestonePage(scene, *canvas, claim);
    // The milestone page is under the claim page, and keeps the game paused when it closes.
    page.GetGameObject()->GetTransform()->SetSiblingIndex(claim.GetGameObject()->GetTransform()->GetSiblingIndex());
    if (auto* claimPop = claim.GetGameObject()->GetComponent<ModalPop>()) {
        engine::Handle<ModalPop> under(page.GetGameObject()->GetComponent<ModalPop>());
        // Stops time again only if the milestone page is still showing; otherwise the time scale
        // is left as it is.
        claimPop->onClosed = [under] {
            if (ModalPop* p = under.Get(); p && p->IsShowing()) engine::Time::SetTimeScale(0.0f);
        };
    }
    // The page and each chest get the same settings button, which GetBoxAward::GetAward locks
    // during a draw. In a scene without this button the handles stay empty.
    if (engine::Transform* settings = canvas->GetTransform()->Find("MainTop/settingBtn")) {
        auto* button = settings->GetGameObject()->GetComponent<engine::Button>();
        for (const auto& h : claim.boxawardItems)
            if (BoxawardItem* item = h.Get()) item->Setting = button;
        claim.Setting = button;
    }

    // A tap on the kill counter opens the milestone page.
    if (engine::Transform* counter = canvas->GetTransform()->Find("ZombieDeadCountTips")) {
        auto* rect = counter->GetGameObject()->GetComponent<RectTransform>();
        if (rect) {
            // The skull and the number; kept clear of the developer opener's middle point below.
            RectTransform& hit = kit::UiChild(scene, *rect, "tapArea", {240.0f, 76.0f}, {50.0f, 0.0f});
            // Has no visible colour at all, yet still catches taps because it remains a raycast
            // target.
            kit::AddImage(hit, {1.0f, 1.0f, 1.0f, 0.0f}).raycastTarget = true;
            // The handler holds a handle to the pop, so a tap does nothing once the page is gone.
            engine::Handle<ModalPop> pop(page.GetGameObject()->GetComponent<ModalPop>());
            hit.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([pop] {
                if (ModalPop* p = pop.Get()) p->Open();
            });
        }
    }
}

}  // namespace bulwark
