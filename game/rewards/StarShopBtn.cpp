#include "game/rewards/StarShopBtn.h"

#include "engine/ui/Text.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/rewards/StarShop.h"

namespace bulwark {

void StarShopBtn::Start() {
    engine::Handle<engine::Text> label = starText;
    if (Diamond* diamond = Diamond::Instance())
        balance_ = diamond->AddLabel(Diamond::LabelRole::Secondary, [label](const std::string& s) {
            if (engine::Text* t = label.Get()) t->text = s;
        });
}

void StarShopBtn::OpenStarShop() { StarShop::SlideIn(starShop.Get(), starText.Get()); }

engine::Routine StarShopBtn::OnBackBtn() {
    co_await engine::WaitRealtime{kCloseDelaySeconds};
    // To the page's resting height, which lies above every screen (a height in screen
    // pixels would leave a tall page half down on a small screen).
    StarShop::SlideOut(starShop.Get());
}

void StarShopBtn::GetStar(int number) {
    if (number <= 0) return;  // a row pays, never charges
    if (FlyDiamond* fly = FlyDiamond::Instance())
        if (engine::GameObject* from = generateStarPos.Get()) fly->IAP_Star(from->GetTransform());
    if (Diamond* diamond = Diamond::Instance()) diamond->GetDiamond(number);
}

}  // namespace bulwark
