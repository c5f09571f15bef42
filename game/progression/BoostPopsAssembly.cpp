#include "game/progression/BoostPopsAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/Menu.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/UIText.h"
#include "game/progression/AccelerateMergePop.h"
#include "game/progression/AutoMergePop.h"
#include "game/progression/ShanDianSkillPop.h"
#include "game/progression/SpeedUpPop.h"
#include "game/scenes/SceneContext.h"

#include <functional>

namespace bulwark {

namespace {

using engine::RectTransform;

constexpr glm::vec4 kDarkText{0.29f, 0.18f, 0.1f, 1.0f};

using kit::Rect;

// The full-screen layer of a pop: a dim backdrop that takes the taps meant for the game.
RectTransform& Layer(RectTransform& canvas, const char* name) {
    RectTransform& root = RectTransform::Create(name, canvas);
    root.Stretch();
    engine::Image& dim = kit::Sprite(root, nullptr, true);
    dim.sprite.clear();
    dim.color = {0.0f, 0.0f, 0.0f, 0.6f};
    return root;
}

// The body of a boost pop: the big icon and the description under the title.
UIText& Body(RectTransform& panel, const char* icon, const char* key) {
    RectTransform& picture = Rect(panel, "icon", {170.0f, 170.0f}, {0.0f, 90.0f});
    kit::Sprite(picture, icon).preserveAspect = true;
    RectTransform& describe = Rect(panel, "des", {500.0f, 130.0f}, {0.0f, -70.0f});
    auto* text = describe.GetGameObject()->AddComponent<engine::Text>();
    text->fontSize = 28;  // a Chinese line of the pops fits the box whole at this size
    text->color = kDarkText;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 18;
    text->resizeTextMaxSize = 28;
    text->raycastTarget = false;
    auto* ui = describe.GetGameObject()->AddComponent<UIText>();
    if (key) ui->SetKey(key);
    return *ui;
}

template <typename T>
std::function<void()> Call(T& component, void (T::*method)()) {
    engine::Handle<T> handle(&component);
    return [handle, method] {
        if (T* c = handle.Get()) (c->*method)();
    };
}

void ShanDianPop(RectTransform& canvas, Menu* menu) {
    RectTransform& root = Layer(canvas, "ShanDianSkillPop");
    auto* pop = root.GetGameObject()->AddComponent<ShanDianSkillPop>();
    const UiPlace& place = MainLayout::kBoostPanel;
    RectTransform& panel =
        kit::TitledPanel(root, "child", "ShanDianTitle", place.size, place.position, *pop, Call(*pop, &ShanDianSkillPop::Close));
    pop->des = &Body(panel, "lightning", "SkillThunderDec");
    if (menu) {
        kit::FaceButton(panel, "adBtn", "btnBlue", "video", "WatchVideo", {300.0f, 100.0f}, {0.0f, -200.0f}, *menu,
                        Call(*menu, &Menu::ShanDian));
        menu->shanDianSkillPop = pop;
    }
    pop->child = panel.GetGameObject();
    panel.GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    root.GetGameObject()->SetActive(false);
}

template <typename T>
void BoostPop(RectTransform& canvas, const char* name, const char* title, const char* icon, const char* des,
              engine::Handle<ModalPop> T::*field) {
    engine::GameObject* manager = canvas.GetGameObject()->GetScene()->CreateGameObject(name);
    auto* boost = manager->AddComponent<T>();
    RectTransform& root = Layer(canvas, name);
    root.GetGameObject()->SetName(std::string(name) + "Layer");
    auto* pop = root.GetGameObject()->AddComponent<ModalPop>();
    const UiPlace& place = MainLayout::kBoostPanel;
    RectTransform& panel = kit::TitledPanel(root, "popTrans", title, place.size, place.position, *boost, Call(*boost, &T::OnCloseBtn));
    Body(panel, icon, des);
    pop->panel = panel.GetGameObject();
    pop->openSeconds = pop->closeSeconds = 0.3f;
    boost->*field = pop;
    root.GetGameObject()->SetActive(false);
}

void SpeedUp(RectTransform& canvas, ShootShop3D* shop) {
    engine::GameObject* manager = canvas.GetGameObject()->GetScene()->CreateGameObject("SpeedUpPop");
    auto* pop = manager->AddComponent<SpeedUpPop>();
    RectTransform& root = Layer(canvas, "speedUpPop");
    const UiPlace& place = MainLayout::kBoostPanel;
    RectTransform& panel =
        kit::TitledPanel(root, "child", "SpeedUpTitle", place.size, place.position, *pop, Call(*pop, &SpeedUpPop::OnBackBtn));
    Body(panel, "speedUp", "SpeedUpDes");
    RectTransform& free = kit::FaceButton(panel, "freeBtn", "btnGreen", "speedUp", "Free", {260.0f, 96.0f},
                                          {0.0f, -200.0f}, *pop, Call(*pop, &SpeedUpPop::OnBackBtn));
    free.GetGameObject()->SetActive(false);
    pop->root = root.GetGameObject();
    pop->child = panel.GetGameObject();
    pop->freeBtn = free.GetGameObject();
    panel.GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    if (shop) shop->speedUpPop = root.GetGameObject();
    root.GetGameObject()->SetActive(false);
}

}  // namespace

void AssembleBoostPops(SceneContext& context) {
    RectTransform* canvas = context.canvas.Get();
    if (!canvas) return;
    ShanDianPop(*canvas, context.menu.Get());
    BoostPop<AutoMergePop>(*canvas, "AutoMergePop", "AutoMergeTitle", "autoMerge", "AutoMergeDes", &AutoMergePop::autoMergePop);
    BoostPop<AccelerateMergePop>(*canvas, "AccelerateMergePop", "AccelerateTitle", "accelerate", "AccelerateDes",
                                 &AccelerateMergePop::accelerateMergePop);
    SpeedUp(*canvas, context.shop.Get());
}

}  // namespace bulwark
