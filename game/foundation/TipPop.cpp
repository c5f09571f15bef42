/*
 * Creates toasts from templates and hands each its message through its Tips component, which then
 * runs the animation. The usual path goes from a tip code or key to GenerateTip, which finds the
 * canvas, and on to Raise; UpController uses the other template and places the toast itself. Apart
 * from ShowFull these calls are static and need no TipPop in the scene, just a running engine.
 */
#include "game/foundation/TipPop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "game/foundation/Tips.h"

namespace bulwark {
namespace {

engine::GameObject* Raise(const char* templatePath, std::string_view message, engine::Transform* parent) {
    engine::Engine& e = *engine::Engine::Current();
    engine::GameObject* toast = e.GetTemplates().Instantiate(templatePath, parent);
    if (!toast) return nullptr;  // logged by the templates
    // SetData also starts the toast's animation. Without a Tips component the toast is logged and
    // still returned, but shows whatever text the template holds.
    if (auto* tips = toast->GetComponent<Tips>()) tips->SetData(std::string(message));
    else engine::LogLine(engine::LogLevel::Warning) << "toast template \"" << templatePath << "\" has no Tips";
    return toast;
}

}  // namespace

TipPop* TipPop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<TipPop>() : nullptr;
}

void TipPop::Awake() { engine::Engine::Current()->RegisterInstance(this); }

engine::GameObject* TipPop::GenerateTip(std::string_view str, float /*time*/) {
    engine::GameObject* canvas = engine::Engine::Current()->Find("Canvas");
    if (!canvas) {
        engine::LogLine(engine::LogLevel::Warning) << "toast \"" << str << "\" skipped: the scene has no Canvas";
        return nullptr;
    }
    // As the last child, so it draws above everything else on the canvas.
    return Raise(kTemplate, str, canvas->GetTransform());
}

engine::GameObject* TipPop::GenerateTip(std::string_view str, float time, const glm::vec3& /*pos*/) {
    // The position is ignored, so the toast appears where the template puts it.
    return GenerateTip(str, time);
}

engine::GameObject* TipPop::GenerateStarTip(int type) {
    if (type == 1) return GenerateTip("NoDiamond");
    // Code 2 is what TTADManager raises when no video can be shown; code 1 comes from the store's
    // balance test.
    if (type == 2) return GenerateTip("NetBad");
    return nullptr;
}

engine::GameObject* TipPop::ShowFull() { return GenerateTip("FortFull"); }

engine::GameObject* TipPop::UpController(std::string_view value, engine::Transform* parent) {
    engine::GameObject* toast = engine::Engine::Current()->GetTemplates().Instantiate(kEffectTemplate);
    if (!toast) return nullptr;
    engine::Transform* t = toast->GetTransform();
    if (parent) t->SetParent(parent, false);
    // Reset after parenting, because local values are relative to the parent; the toast then sits
    // exactly on the parent's origin.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    // A quaternion with w first, which makes this the identity.
    t->SetLocalRotation({1, 0, 0, 0});
    if (auto* tips = toast->GetComponent<Tips>()) tips->SetData(std::string(value));
    return toast;
}

}  // namespace bulwark
