/*
 * Draws and hit-tests the tutorial's dark mask. Each frame Update arms a refresh, the target's
 * bounds are brought into the mask's local space, and changed corners lead to a rebuild that sets
 * the hole. The two corners are the shared state: both zero stands for no hole in the rebuild and
 * in the mesh. Taps are judged from the live target instead of the stored corners. GuideColor and
 * GuideText fade the mask and its text in through one helper.
 */
#include "game/tutorial/Guide.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

engine::Handle<Guide> gInstance;

constexpr float kFadeSeconds = 0.5f;

// Fades `colour`'s alpha from 0 to `own` (the alpha it had the first time), on real time. A
// fade cut short by a quick hide and show starts again from 0 rather than ending at the
// alpha it had reached, which left a mask shown again at once invisible for good.
void FadeIn(engine::Object* target, glm::vec4* colour, float& own) {
    // A negative value means that the alpha has not been read yet. It is read before the colour is
    // set to 0, and only once, so a later fade cannot take a half-faded value as its goal.
    if (own < 0.0f) own = colour->a;
    engine::Tweens::Kill(target);
    colour->a = 0.0f;
    engine::Tweens::DoFloat([colour] { return colour->a; }, [colour](float a) { colour->a = a; }, own, kFadeSeconds)
        .SetTarget(target)
        .SetUpdate(true);
}

}  // namespace

Guide* Guide::Instance() { return gInstance.Get(); }

void Guide::Awake() {
    Image::Awake();
    gInstance = this;
    _cacheTrans = GetRectTransform();
}

void Guide::Update() {
    _canRefresh = true;
    _RefreshView();
}

void Guide::SetTarget(engine::RectTransform* target) {
    // Armed here so that the new target takes effect at once and not with the next Update.
    _canRefresh = true;
    _target = target;
    _RefreshView();
}

void Guide::_RefreshView() {
    if (!_canRefresh) return;
    _canRefresh = false;
    engine::RectTransform* target = _target.Get();
    engine::RectTransform* own = _cacheTrans.Get();
    if (!target || !own) {
        // Losing a target that had a hole counts two rebuilds in this call, one for the changed
        // corners and one from the line below.
        _SetTarget(glm::vec3(0.0f), glm::vec3(0.0f));
        Rebuild();  // a mask without a target is rebuilt every frame
        return;
    }
    // The bounds are relative to the mask, so a move of either rectangle shifts the hole.
    const auto bounds = engine::RectTransformUtility::CalculateRelativeRectTransformBounds(*own->GetTransform(), *target);
    _SetTarget(bounds.min, bounds.max);
}

void Guide::_SetTarget(const glm::vec3& tarMin, const glm::vec3& tarMax) {
    if (tarMin == _targetMin && tarMax == _targetMax) return;
    _targetMin = tarMin;
    _targetMax = tarMax;
    Rebuild();
}

void Guide::Rebuild() {
    ++rebuilds_;
    const bool none = _targetMin == glm::vec3(0.0f) && _targetMax == glm::vec3(0.0f);
    hasHole = !none;
    if (!none) hole = engine::UiRect::FromMinMax(glm::vec2(_targetMin), glm::vec2(_targetMax));
    (void)OnPopulateMesh();
}

Guide::Mesh Guide::OnPopulateMesh() const {
    Mesh mesh;
    if (_targetMin == glm::vec3(0.0f) && _targetMax == glm::vec3(0.0f)) {
        engine::LogLine(engine::LogLevel::Debug) << "returnOnpopulateMesh";
        mesh.isDefaultQuad = true;
        return mesh;
    }
    engine::RectTransform* rect = GetRectTransform();
    const engine::UiRect r = rect ? rect->GetRect() : engine::UiRect{};
    const glm::vec2 pivot = rect ? rect->GetPivot() : glm::vec2(0.5f);
    const float w = r.width, h = r.height, px = pivot.x, py = pivot.y;
    // The outer corners depend on the pivot: a 750 x 1334 mask with its pivot in the middle runs
    // from (-375, 667) to (375, -667).
    mesh.vertices = {
        {-px * w, (1.0f - py) * h, 0.0f},
        {(1.0f - px) * w, (1.0f - py) * h, 0.0f},
        {(1.0f - px) * w, -py * h, 0.0f},
        {-px * w, -py * h, 0.0f},
        {_targetMin.x, _targetMax.y, 0.0f},
        {_targetMax.x, _targetMax.y, 0.0f},
        {_targetMax.x, _targetMin.y, 0.0f},
        {_targetMin.x, _targetMin.y, 0.0f},
    };
    // Two triangles for each side of the frame, in the order top, right, bottom, left. No triangle
    // covers the area between vertices 4 to 7, which is the hole.
    mesh.triangles = {4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};
    return mesh;
}

// True means that the mask takes the tap, false that it lets the tap through.
bool Guide::IsRaycastLocationValid(glm::vec2 screen, const engine::Camera* eventCamera) const {
    if (const engine::GameObject* pass = passThrough.Get(); pass && pass->IsActiveInHierarchy())
        if (const engine::Camera* camera = engine::Camera::Main()) {
            const glm::vec2 seen(camera->WorldToScreenPoint(pass->GetTransform()->GetPosition()));
            // The edge belongs to the circle: a tap 42 pixels across and 56 down is exactly 70
            // away and still passes.
            if (glm::distance(seen, screen) <= kPassRadius) return false;
        }
    engine::RectTransform* target = _target.Get();
    if (!target) return true;
    // The target's own canvas camera, whichever canvas asks.
    return !engine::RectTransformUtility::RectangleContainsScreenPoint(*target, screen,
                                                                       engine::RectTransformUtility::EventCameraFor(*target));
}

void Guide::Describe(nlohmann::json& out) const {
    Image::Describe(out);
    out["guide"] = {{"hasTarget", static_cast<bool>(_target.Get())},
                    {"min", {_targetMin.x, _targetMin.y}},
                    {"max", {_targetMax.x, _targetMax.y}},
                    {"rebuilds", rebuilds_}};
}

void GuideColor::OnEnable() {
    // The component itself is the tween's target, so a new fade cancels only its own earlier one
    // and leaves the text's fade alone.
    if (auto* mask = GetGameObject()->GetComponent<Guide>()) FadeIn(this, &mask->color, ownAlpha);
}

void GuideText::OnEnable() {
    if (auto* text = GetGameObject()->GetComponent<engine::Text>()) FadeIn(this, &text->color, ownAlpha);
}

}  // namespace bulwark
