/*
 * Drives one reward row in two phases. SetData fills in the text and pictures, starts the big
 * icon's entrance through DoShake and prepares hidden copies of that icon. SetMove, called later,
 * fades the row and launches those copies. The copies must therefore exist before SetMove, which
 * otherwise only hides the sparkle and fades. The tweens ignore the time scale, so the row also
 * moves in a paused game.
 */
#include "game/rewards/GetItem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/ImageManager.h"
#include "game/foundation/UIText.h"

#include <string>

namespace bulwark {

namespace {

float Range(float a, float b) { return engine::Engine::Current()->GetRandom().Range(a, b); }

void SetAlpha(engine::Image* image, float a) {
    if (image) image->color.a = a;
}

}  // namespace

void GetItem::SetData(int id, int count, const std::string& icon) {
    if (engine::GameObject* p = Ps.Get()) p->SetActive(true);
    const std::string key = "BoxAward" + std::to_string(id);
    if (UIText* text = CountText.Get()) {
        // An amount of -1 marks a reward whose text has no number to fill in.
        if (count == -1) text->SetKey(key);
        else text->SetFormat(key, {std::to_string(count)});
    }
    engine::GameObject* show = ItemShow.Get();
    // Starts at nothing so that DoShake can grow it to full size. Copies inherit this zero scale,
    // which is why each gets its own scale below.
    if (show) show->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    const ImageManager* images = ImageManager::Instance();
    // Without an image manager the icon's name itself serves as the sprite.
    const std::string sprite = images ? images->GetSprite(icon) : icon;
    if (engine::Image* picture = ItemSprite.Get()) picture->sprite = sprite;
    if (show)
        if (auto* big = show->GetComponent<engine::Image>()) big->sprite = sprite;
    // The upper bound is excluded: an amount of 10 gives one copy, 11 gives five or six.
    const int n = count > 10 ? engine::Engine::Current()->GetRandom().Range(5, 7) : 1;
    DoShake();
    if (!show) return;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = engine::Engine::Current()->Instantiate(show, GetTransform());
        if (!copy) continue;
        copy->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        copy->GetTransform()->SetLocalScale(glm::vec3(0.7f));
        copy->GetTransform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        copy->SetActive(false);
        itemlist.emplace_back(copy);
    }
}

void GetItem::DoShake() {
    engine::GameObject* show = ItemShow.Get();
    if (!show) return;
    engine::Transform* t = show->GetTransform();
    // Ends any earlier tween on the icon, so a repeated call does not leave two animations pulling
    // at the same transform.
    engine::Tweens::Kill(t);
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.Insert(0.3f, engine::Tweens::DoScale(t, 1.0f, 0.4f));
    seq.SetUpdate(true);
    engine::Handle<engine::GameObject> held(show);
    // The shake starts only once the growth is over, at 0.7 s, and the icon may be gone by then.
    seq.OnComplete([held] {
        if (engine::GameObject* go = held.Get())
            engine::Tweens::DoShakeRotation(go->GetTransform(), 5.0f, {15.0f, 18.0f, 23.0f}, 10, 90.0f, true)
                .SetLoops(-1)
                .SetUpdate(true);
    });
}

void GetItem::SetMove(int count, float parentWidth, float nowWidth, bool isLarge) {
    if (engine::GameObject* p = Ps.Get()) p->SetActive(false);
    // The row's picture and its white text fade out together.
    engine::Handle<engine::Image> picture = ItemSprite;
    engine::Handle<engine::Text> text;
    if (UIText* t = CountText.Get()) text = t->GetGameObject()->GetComponent<engine::Text>();
    // This tween moves no value of its own: its getter is constant and its setter empty. It serves
    // as a half-second clock whose f, going from 0 to 1, sets both alphas.
    engine::Tweens::DoFloat([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f, this)
        .SetUpdate(true)
        .OnUpdate([picture, text](float f) {
            SetAlpha(picture.Get(), 1.0f - f);
            if (engine::Text* tx = text.Get()) tx->color.a = 1.0f - f;
        });
    if (itemlist.empty()) return;
    engine::GameObject* first = itemlist.front().Get();
    if (!first) return;
    // Read before any flight begins; the first copy's place is the starting point for all of them.
    const float y0 = first->GetTransform()->GetLocalPosition().y;
    const float rx = first->GetTransform()->GetLocalPosition().x;
    // Here count is the number of rows, not the reward's amount.
    const float endX = count == 1 ? 0.0f : parentWidth - nowWidth;
    engine::Sequence& seq = engine::Tweens::NewSequence();
    for (const auto& handle : itemlist) {
        engine::GameObject* copy = handle.Get();
        if (!copy) continue;
        copy->SetActive(true);
        engine::Transform* t = copy->GetTransform();
        const float y1 = Range(y0 + 200.1f, y0 + 200.5f);
        float d = isLarge ? Range(-80.5f, 80.5f) : count == 1 ? Range(-240.5f, 240.5f) : Range(-300.5f, 300.5f);
        // With several rows the sideways spread is quartered, so 300.5 becomes about 75 and
        // neighbouring rows mix less.
        if (count >= 2) d *= 0.25f;
        seq.Insert(0.0f, engine::Tweens::DoLocalMove(t, {rx + d, y1, 0.0f}, 0.8f));
        // The fall starts between 0.8 and 1.2 s, never before the 0.8 s rise has ended, so the two
        // moves do not fight over the position. The last copy is done by 2.4 s.
        seq.Insert(0.8f + Range(0.0f, 0.4f), engine::Tweens::DoLocalMove(t, {endX, y1 - (isLarge ? 850.0f : 1500.0f), 0.0f}, 1.2f));
    }
    // The sequence runs out-sine as a whole.
    seq.SetEase(engine::Ease::OutSine);
    seq.SetUpdate(true);
    if (BuyBtnAudio* audio = BuyBtnAudio::Instance()) audio->PlaySound(BuyBtnSound::GetGood);
}

}  // namespace bulwark
