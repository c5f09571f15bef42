#include "game/board/ShopManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

ShopManager* ShopManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ShopManager>() : nullptr;
}

void ShopManager::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    StartInit();
}

void ShopManager::StartInit() {
    InitAddition();
    fortNumber = fort::kLevelCount;
    InitFortBasePrice();
    InitFortPrice();
    InitFortStarPrice();
    InitFortRateAtk();
    InitFortName();
    InitFortIntroduce();
    InitBoxLevel();
    InitStarConsume();
}

void ShopManager::InitAddition() {
    upAddition = fort::upAddition;
    downAddition = fort::downAddition;
}

float ShopManager::Pow(float base, float exponent) {
    // The power of the single-precision operands, rounded once to single precision.
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

float ShopManager::BasePrice(int index) {
    if (index <= 0) return 100.0f;
    const float power = Pow(3.1f, static_cast<float>(index - 1));
    const float times1500 = power * 1500.0f;
    return times1500 * 0.5f;
}

float ShopManager::PriceAfter(int index, int purchases, int downLevel) {
    const float count = static_cast<float>(purchases);
    if (index == 0) return BasePrice(0) * Pow(1.07f, count);  // level 1 takes no discount here
    const float grown = BasePrice(index) * Pow(1.175f, count);
    return grown * fort::downAddition[ClampStep(downLevel, RecorderKey::downLevel.name) - 1];
}

void ShopManager::InitFortBasePrice() {
    fortInitPrice.resize(fortNumber + 1);
    for (int i = 0; i <= fortNumber; ++i) fortInitPrice[i] = BasePrice(i);
}

void ShopManager::InitFortPrice() {
    fortCurPrice.resize(fortNumber + 1);
    const int d = ClampStep(GamePrefs::GetInt(RecorderKey::downLevel), RecorderKey::downLevel.name);
    for (int i = 0; i <= fortNumber; ++i) {
        const float count = static_cast<float>(GamePrefs::GetInt(IndexedKey::buyTimes.At(i)));
        fortCurPrice[i] = i == 0 ? fortInitPrice[0] * Pow(1.07f, count)
                                 : (fortInitPrice[i] * Pow(1.175f, count)) * downAddition[d - 1];
    }
}

void ShopManager::InitFortStarPrice() { fortStarPrice = fort::starPrice; }

void ShopManager::InitFortRateAtk() {
    rateNums = fort::rateNums;
    atkNums = fort::atkNums;
    fortRate = fort::fortRate;
    fortAtk = fort::fortAtk;
}

void ShopManager::InitFortName() {
    for (int i = 0; i < fort::kLevelCount; ++i) fortName[i] = "PlantFort" + std::to_string(i + 1);
}

void ShopManager::InitFortIntroduce() {
    for (int i = 0; i < fort::kLevelCount; ++i) fortIntroduce[i] = "Dec" + std::to_string(i + 1);
}

void ShopManager::InitBoxLevel() { boxLv = fort::boxLv; }

void ShopManager::InitStarConsume() { starConsume.assign(fortNumber, fort::kBoostStarPrice); }

void ShopManager::UpdateShop() {
    // The page's rows come with the fort shop page.
}

int ShopManager::GetStarPrice() const {
    const int index = std::clamp(GamePrefs::GetInt(RecorderKey::maxFortLv) - 1, 0, static_cast<int>(starConsume.size()) - 1);
    return starConsume.empty() ? fort::kBoostStarPrice : starConsume[index];
}

int ShopManager::GetPerfectFort() {
    InitFortPrice();
    const int freeBuy = GamePrefs::GetInt(RecorderKey::FreeBuy);
    const int m = std::min(GamePrefs::GetInt(RecorderKey::maxFortLv), fortNumber);
    if (m < 6) return 0;
    const int top = freeBuy != 1 ? m - 5 : m - 6;
    const int start = std::max(top - 5, 0);
    auto value = [&](int i) { return fortCurPrice[i] * Pow(2.0f, static_cast<float>(top - i)); };
    int best = start;
    for (int i = start + 1; i <= top; ++i)
        if (value(i) < value(best)) best = i;
    return best;
}

float ShopManager::UpAddition() {
    return fort::upAddition[ClampStep(GamePrefs::GetInt(RecorderKey::upLevel), RecorderKey::upLevel.name) - 1];
}

float ShopManager::DownAddition() {
    return fort::downAddition[ClampStep(GamePrefs::GetInt(RecorderKey::downLevel), RecorderKey::downLevel.name) - 1];
}

int ShopManager::ClampStep(int step, std::string_view key) {
    if (step >= 1 && step <= fort::kUpgradeSteps) return step;
    engine::LogLine(engine::LogLevel::Warning) << "'" << key << "' holds step " << step << "; using "
                                               << std::clamp(step, 1, fort::kUpgradeSteps);
    return std::clamp(step, 1, fort::kUpgradeSteps);
}

}  // namespace bulwark
