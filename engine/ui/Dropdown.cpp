/*
 * Runs a dropdown: it keeps the caption in step with the chosen option and opens a list cloned
 * from a template, which is built on first use if none is set. Show makes one row per option and
 * puts a full-screen blocker in the layer below; a row leads to Choose, the blocker to Hide. The
 * handles list_ and blocker_ hold the open state: Show does nothing while list_ is set, and Hide
 * clears both.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Depth first, each child before its own children, and the first match wins. The root itself is
// not tested.
GameObject* FindNamed(GameObject& root, std::string_view name) {
    for (Transform* c : root.GetTransform()->GetChildren()) {
        if (c->GetGameObject()->GetName() == name) return c->GetGameObject();
        if (GameObject* found = FindNamed(*c->GetGameObject(), name)) return found;
    }
    return nullptr;
}

}  // namespace

// A copy is closed, whatever the original was.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other), options(other.options), captionText(other.captionText), captionImage(other.captionImage),
      templateRect(other.templateRect), listSortingOrder(other.listSortingOrder), itemHeight(other.itemHeight),
      onValueChanged(other.onValueChanged), value_(other.value_), builtTemplate_(other.builtTemplate_) {}

// With three options a value of 5 becomes 2; with none, last is -1 and the value becomes 0. An
// unchanged value neither refreshes the caption nor notifies.
void Dropdown::Set(int value, bool notify) {
    const int last = static_cast<int>(options.size()) - 1;
    value = std::clamp(value, 0, std::max(0, last));
    if (value == value_) return;
    value_ = value;
    RefreshShownValue();
    // value_ and the caption are already updated here, so listeners see the new state.
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // value_ can point past the options, as 0 does when there are none; the caption is then
    // blanked.
    const OptionData* o =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<std::size_t>(value_)] : nullptr;
    if (Text* t = captionText.Get()) t->text = o ? o->text : std::string();
    if (Image* i = captionImage.Get()) {
        i->sprite = o ? o->image : std::string();
        // An option without a picture switches the image off, so no empty graphic is drawn.
        i->SetEnabled(o && !o->image.empty());
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

// The value returns to 0 without calling onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

RectTransform& Dropdown::EnsureTemplate() {
    if (RectTransform* t = templateRect.Get()) return *t;
    RectTransform& self = RectTransform::Ensure(*GetGameObject());
    // Without a set item height, rows are as tall as the dropdown itself, and at least 1 unit so
    // that they do not collapse onto each other.
    const float rowHeight = itemHeight > 0.0f ? itemHeight : std::max(1.0f, self.GetRect().height);
    Text* caption = captionText.Get();

    RectTransform& list = RectTransform::Create("Template", self);
    // Anchored along the dropdown's bottom edge with the pivot at its own top, the list hangs
    // below and is as wide as the dropdown.
    list.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    list.SetPivot({0.5f, 1.0f});
    list.SetSizeDelta({0.0f, rowHeight});
    list.SetAnchoredPosition({0.0f, 0.0f});
    list.GetGameObject()->AddComponent<Image>()->color = {0.95f, 0.95f, 0.95f, 1.0f};

    RectTransform& item = RectTransform::Create("Item", list);
    // Anchored to the top of the list, so Show can stack rows with negative y offsets.
    item.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    item.SetPivot({0.5f, 1.0f});
    item.SetSizeDelta({0.0f, rowHeight});
    item.SetAnchoredPosition({0.0f, 0.0f});
    item.GetGameObject()->AddComponent<Image>();
    item.GetGameObject()->AddComponent<Button>();

    RectTransform& label = RectTransform::Create("Item Label", item);
    label.Stretch();
    label.SetOffsetMin({10.0f, 0.0f});
    auto* text = label.GetGameObject()->AddComponent<Text>();
    text->fontSize = caption ? caption->fontSize : 28;
    text->font = caption ? caption->font : std::string();
    text->alignment = TextAnchor::MiddleLeft;
    // The label takes no input, which leaves the click to the row's button.
    text->raycastTarget = false;

    // The template stays hidden; Show switches on its clone instead.
    list.GetGameObject()->SetActive(false);
    templateRect = &list;
    builtTemplate_ = true;
    return list;
}

void Dropdown::Show() {
    if (!IsActiveAndEnabled() || !IsInteractable() || list_) return;
    Engine& engine = *Engine::Current();
    RectTransform& tmpl = EnsureTemplate();
    GameObject* list = engine.Instantiate(tmpl.GetGameObject(), GetTransform());
    list->SetName("Dropdown List");
    auto* layer = list->AddComponent<Canvas>();
    // The layer settings go in before SetActive, so the list has its sorting order by the time it
    // is switched on.
    layer->overrideSorting = true;
    layer->sortingOrder = listSortingOrder;
    list->SetActive(true);

    // The row prototype is found by name. A template without an "Item" still opens, but gets no
    // rows.
    if (GameObject* proto = FindNamed(*list, "Item")) {
        RectTransform& protoRect = RectTransform::Ensure(*proto);
        const float h = protoRect.GetRect().height;
        const glm::vec2 base = protoRect.GetAnchoredPosition();
        Transform* rows = proto->GetTransform()->GetParent();
        // The prototype stays in the list as a hidden source, and each row cloned from it is
        // activated on its own.
        proto->SetActive(false);
        for (std::size_t i = 0; i < options.size(); ++i) {
            const int index = static_cast<int>(i);
            GameObject* row = engine.Instantiate(proto, rows);
            row->SetName("Item " + std::to_string(i) + ": " + options[i].text);
            row->SetActive(true);
            // With a row height of 40 and a base of (0, 0), row 2 sits at y = -80.
            RectTransform::Ensure(*row).SetAnchoredPosition(base - glm::vec2(0.0f, h * static_cast<float>(i)));
            if (Text* t = row->GetComponentInChildren<Text>()) t->text = options[i].text;
            if (auto* toggle = row->GetComponent<Toggle>()) {
                // Marked silently and before the listener is added, so showing the current choice
                // does not count as choosing it.
                toggle->SetIsOnWithoutNotify(index == value_);
                // The toggle's new state is ignored: clicking the row that is already on turns it
                // off, but still chooses it and closes the list.
                toggle->onValueChanged.AddListener(this, [this, index](bool) { Choose(index); });
            } else {
                auto* button = row->GetComponent<Button>();
                if (!button) button = row->AddComponent<Button>();
                button->onClick.AddListener(this, [this, index] { Choose(index); });
            }
        }
        // Makes the rows' parent tall enough for all of them: three rows of 40 give 120. An empty
        // list keeps the height of one row.
        if (auto* holder = rows->GetGameObject()->GetComponent<RectTransform>())
            holder->SetSizeWithCurrentAnchors(1, h * static_cast<float>(std::max<std::size_t>(1, options.size())));
    }

    // The blocker covers the whole screen just below the list: a click beside the list closes it.
    RectTransform* self = GetGameObject()->GetComponent<RectTransform>();
    Canvas* root = self ? self->GetRootCanvas() : nullptr;
    if (root) {
        RectTransform& blocker = RectTransform::Create("Blocker", root->GetRectTransform());
        blocker.Stretch();
        // Fully transparent, so the blocker is not seen, while the image gives the button a
        // graphic to be clicked on.
        blocker.GetGameObject()->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
        auto* blockerLayer = blocker.GetGameObject()->AddComponent<Canvas>();
        blockerLayer->overrideSorting = true;
        blockerLayer->sortingOrder = listSortingOrder - 1;
        blocker.GetGameObject()->AddComponent<Button>()->onClick.AddListener(this, [this] { Hide(); });
        blocker_ = blocker.GetGameObject();
    }
    list_ = list;
}

// May be called with nothing open: both handles are then null and the engine is not used.
void Dropdown::Hide() {
    Engine* engine = Engine::Current();
    // Hidden at once, gone at the end of the frame.
    for (GameObject* go : {list_.Get(), blocker_.Get()})
        if (go && !go->IsDestroyed()) {
            go->SetActive(false);
            engine->Destroy(go);
        }
    // Clearing the handles now lets Show open a new list before the old objects are gone.
    list_.Reset();
    blocker_.Reset();
}

// Hide runs whatever SetValue does, so picking the current option also closes the list.
void Dropdown::Choose(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::Awake() {
    Selectable::Awake();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The blocker hangs below the root canvas, not below the dropdown, so it would stay on screen
    // and catch clicks if it were not removed here.
    Hide();
    Selectable::OnDisable();
}

// Show ignores the call while the list is open, so a second click does not close it.
void Dropdown::OnPointerClick(const PointerEvent&) { Show(); }

void Dropdown::Describe(nlohmann::json& out) const {
    Selectable::Describe(out);
    out["dropdown"] = {{"value", value_}, {"expanded", IsExpanded()}};
}

// list_ and blocker_ are left out because a copied dropdown starts closed.
void Dropdown::RebindReferences(const GameObject& original, GameObject& copy) {
    Selectable::RebindReferences(original, copy);
    captionText.Rebind(original, copy);
    captionImage.Rebind(original, copy);
    templateRect.Rebind(original, copy);
}

}  // namespace engine
