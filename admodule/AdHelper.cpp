/*
 * Obtains the ad configuration text, falls back to other sources when the answer is empty, and
 * turns the result into pools and position controls. A request goes to the platform, its answer
 * comes back through OnConfigAnswer, and a usable JSON object goes on to ParseADConfig, which
 * fills the pools, sorts them and then starts the loaders. The play counters live in the
 * DataHelper store under keys that contain the day, and the parser reads them to leave out units
 * already used up today.
 */
#include "admodule/AdHelper.h"

#include "admodule/AdModuleState.h"
#include "admodule/DataHelper.h"
#include "admodule/GHandler.h"
#include "admodule/IPlat.h"
#include "admodule/JsonExtension.h"
#include "admodule/LoaderManager.h"
#include "admodule/LogHelper.h"
#include "admodule/ModuleLog.h"
#include "admodule/PlatManager.h"
#include "admodule/PushDataManager.h"

#include <stdexcept>
#include <vector>

namespace bulwark::ads {

namespace {

constexpr int kMaxRequests = 3;
constexpr long long kRetryMs = 30000;

// Keeps empty pieces, so field positions stay fixed: "a||b" gives "a", "", "b", and "a|" gives
// "a", "". The result has one more piece than there are separators.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

void SendQV(const std::string& message) {
    if (IPlat* plat = PlatManager::CurrentPlat()) plat->SendQVLog("AdConfig", AdType::Null, 0, message, "");
}

// One "ad_detail" record; null when it is refused (with its log line). Throws for a unit
// type that is not an integer, which ends the whole parse.
AdDetailPtr ParseRecord(const std::string& text, std::size_t index) {
    if (text.empty()) {
        LogHelper::logI("广告详情为空: " + std::to_string(index));
        return nullptr;
    }
    if (text.find('|') == std::string::npos) {
        LogHelper::logI("广告详情格式不正确: " + text);
        return nullptr;
    }
    const auto fields = Split(text, '|');
    // The fields by index are network, app id, app key, unit id, unit type, daily limit and ECPM.
    // Seven fields need at least six separators; further fields are ignored.
    if (fields.size() < 7) {
        LogHelper::logI("广告详情格式不正确: " + text + ", 分割长度小于[7]");
        return nullptr;
    }
    const std::string plat = JsonExtension::Trim(fields[0]);
    if (plat.empty()) {
        LogHelper::logI("平台名称不能为空字符");
        return nullptr;
    }
    const auto type = JsonExtension::ParseInt(fields[4]);
    if (!type) throw std::invalid_argument("unit type is not an integer: " + fields[4]);
    if (*type == -1) {
        LogHelper::logI("指定广告类型不正确： " + fields[4]);
        return nullptr;
    }
    const AdType unitType = static_cast<AdType>(*type);
    IPlat* platform = PlatManager::CurrentPlat();
    // Without a current platform each record that gets this far is refused, so the pools get no
    // units from it.
    if (!platform || !platform->HasAdType(plat, unitType)) {
        LogHelper::logI("没有实现的广告： [" + plat + ", " + AdTypeName(unitType) + "]");
        return nullptr;
    }
    auto d = std::make_shared<AdDetail>();
    d->mAdPlat = plat;
    d->mAdAppID = JsonExtension::Trim(fields[1]);
    d->mAdAppKey = JsonExtension::Trim(fields[2]);
    d->mAdUnitID = JsonExtension::Trim(fields[3]);
    d->mAdUnitType = unitType;
    // A limit that does not parse becomes 0, and isPushItemHasPlayTimeToday then keeps the unit
    // out of its pool, since 0 < 0 is false.
    d->mAdUnitLimit = JsonExtension::ParseInt(fields[5]).value_or(0);
    // A NaN would break the order of the pools: anything that is not a finite number is 0.
    d->mAdUnitECPM = static_cast<float>(JsonExtension::ParseDouble(fields[6]).value_or(0.0));
    return d;
}

}  // namespace

AdHelper& AdHelper::Instance() {
    static AdHelper instance;
    return instance;
}

void AdHelper::LoadADConfig() {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    // The counter is raised before the platform is asked, so a call without a platform also uses
    // up an attempt. Calls one to three see 0, 1 and 2 and go on; the fourth sees 3 and only
    // reports "empty".
    if (s->mAdReloadTimes >= kMaxRequests) {
        LogHelper::logI("广告配置重复请求3次， 不再重复请求");
        if (IPlat* plat = PlatManager::CurrentPlat()) plat->SendQVLog("AdConfig", AdType::Null, 0, "empty", "");
        return;
    }
    ++s->mAdReloadTimes;
    LogHelper::logI("开始加载广告配置");
    if (IPlat* plat = PlatManager::CurrentPlat())
        plat->GetAdConfig([](const std::string& text) { AdHelper::Instance().OnConfigAnswer(text); });
}

// Each source is tried only while the text is still empty: the answer, then the cached copy, then
// the platform's default. Only a non-empty answer is written to the cache; the default is not, so
// it is asked for again next time.
void AdHelper::OnConfigAnswer(std::string text) {
    LogHelper::logI("从服务器获取到广告配置数据: " + text);
    try {
        if (!text.empty()) {
            DataHelper::SetString(kCacheKey, text);
        } else {
            text = DataHelper::GetString(kCacheKey, "");
            LogHelper::logI("缓存中读取到配置:" + text);
        }
        if (text.empty()) {
            IPlat* plat = PlatManager::CurrentPlat();
            text = plat ? plat->GetDefaultAdConfig() : "";
            LogHelper::logI("本地默认配置:" + text);
        }
        if (text.empty()) {
            LogHelper::logI("没有获取到广告控制参数， 间隔30秒重新请求");
            // The retry goes through LoadADConfig and therefore counts against the same three
            // requests, which ends the cycle when answers stay empty.
            GHandler::WaitForMillSeconds(kRetryMs, [] { AdHelper::Instance().LoadADConfig(); });
            return;
        }
        // With exceptions turned off, malformed text gives a discarded value instead of a throw. A
        // missing "status" reads as 0 and is refused like any other value than 1.
        const auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || JsonExtension::optInt(j, "status", 0) != 1) {
            ModuleLog::Warning("AdHelper: the ad configuration is not a JSON object with status 1; it is not used");
            return;
        }
        ParseADConfig(j);
    } catch (const std::exception& e) {
        LogHelper::logE(e.what());
        SendQV(std::string("e1:") + e.what());
    }
}

void AdHelper::ParseADConfig(const nlohmann::json& map) {
    try {
        // Position controls are added before the pools are looked at, so they are kept even when
        // "data" is missing or empty. Elements that Parse rejects are skipped one by one.
        if (const nlohmann::json* params = JsonExtension::optArray(map, "coverParam"))
            for (const auto& element : *params)
                if (auto p = AdCoverParam::Parse(element)) PushDataManager::addConvertItem(*p);
        const nlohmann::json* data = JsonExtension::optArray(map, "data");
        // Leaving here skips both the sort and the start of the loaders.
        if (!data || data->empty()) return;
        for (const auto& entry : *data) {
            const int poolNumber = JsonExtension::optInt(entry, "pool_type", -1);
            if (poolNumber == -1) {
                LogHelper::logI("广告类型下发错误[" + std::to_string(poolNumber) + "]");
                continue;
            }
            const nlohmann::json* details = JsonExtension::optArray(entry, "ad_detail");
            if (!details) {
                LogHelper::logI("广告详情下发为空");
                continue;
            }
            // The settings are stored per pool number, for example "retryTimes_1" for the Video
            // pool, with 3 as the default. They are written before the records are read, so they
            // remain even if a record then throws.
            DataHelper::SetInt("retryTimes_" + std::to_string(poolNumber), JsonExtension::optInt(entry, "retryTimes", 3));
            DataHelper::SetInt("batchSize_" + std::to_string(poolNumber), JsonExtension::optInt(entry, "batchSize", 3));
            const std::string pos = JsonExtension::optString(entry, "pos_control", "");
            std::vector<AdDetailPtr> list;
            for (std::size_t i = 0; i < details->size(); ++i) {
                const auto& item = (*details)[i];
                // A null record ends the whole parse, unlike a malformed one, which is only
                // skipped. This pool's list is then not added and the loaders are not started,
                // while pools added earlier stay.
                if (item.is_null()) throw std::invalid_argument("ad_detail[" + std::to_string(i) + "] is null");
                const std::string text =
                    item.is_string() ? item.get<std::string>() : item.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                LogHelper::logI("解析: " + text);
                AdDetailPtr d = ParseRecord(text, i);
                if (!d) continue;
                if (isPushItemHasPlayTimeToday(d)) list.push_back(d);
                else LogHelper::logI(d->ToString() + "   ==>已经没有播放的次数了, 不添加到缓存池");
            }
            PushDataManager::addAdPoolDatas(static_cast<AdType>(poolNumber), std::move(list), pos);
        }
        // Sorting comes after the last pool is added and before the loaders start, so they begin
        // with pools already in order.
        PushDataManager::sort();
        if (AdModuleState* s = AdModuleState::Find())
            for (const auto& [pool, units] : s->adMap) {
                std::string block = "广告池[" + AdTypeName(static_cast<AdType>(pool)) + "]的排序为： ";
                for (const auto& d : units) block += "\n\t" + d->ToString();
                LogHelper::logI(block);
            }
        LoaderManager::startInit();
    } catch (const std::exception& e) {
        LogHelper::logE("解析广告配置报错: {0}", {e.what()});
        SendQV(std::string("e2:") + e.what());
    }
}

std::string AdHelper::GetDayKey() { return LocalDate(); }

// Yields for example "Video_app_unit". The network and the pool are not part of the key, so units
// that agree in type, app id and unit id share one daily count.
std::string AdHelper::GetUniqueKey(const AdDetail& d) {
    return AdTypeName(d.mAdUnitType) + "_" + d.mAdAppID + "_" + d.mAdUnitID;
}

int AdHelper::GetPushItemAlreadyPlayTimesToday(const AdDetail& d) {
    return DataHelper::GetInt(GetDayKey() + "_pushitem_" + GetUniqueKey(d), 0);
}

// The day is part of the key, so a new day begins at 0 without a reset. The key must be built
// exactly as in GetPushItemAlreadyPlayTimesToday, or the limit check reads another counter.
void AdHelper::AddPushItemAlreadyPlayTimesToday(const AdDetail& d) {
    const std::string key = GetDayKey() + "_pushitem_" + GetUniqueKey(d);
    DataHelper::SetInt(key, DataHelper::GetInt(key, 0) + 1);
}

bool AdHelper::isPushItemHasPlayTimeToday(const AdDetailPtr& d) {
    // With a limit of 5, a count of 4 still passes and a count of 5 does not. A null unit counts
    // as having no plays left.
    return d && GetPushItemAlreadyPlayTimesToday(*d) < d->mAdUnitLimit;
}

int AdHelper::GetAdPlayedTimesToDayAtPosition(int position) {
    return DataHelper::GetInt("position_" + std::to_string(position) + "_" + GetDayKey(), 0);
}

void AdHelper::AddAdPlayedTimesToDayAtPosition(int position) {
    // The day in the key also lets DataHelper::load drop old counters, because it removes keys
    // containing the last stored day.
    const std::string key = "position_" + std::to_string(position) + "_" + GetDayKey();
    DataHelper::SetInt(key, DataHelper::GetInt(key, 0) + 1);
}

}  // namespace bulwark::ads
