/*
 * Gives user-service callers immediate fixed answers, except for profile updates, which go through
 * TestHelper and are answered only if the hook calls back.
 */
#include "sdkbridge/editor/User_Editor.h"

#include "sdkbridge/OrvControl.h"
#include "sdkbridge/editor/TestHelper.h"

namespace bulwark::sdk {

std::string User_Editor::PLAT() { return PlatName(OrvControl::GetPlat()); }

void User_Editor::updateUserInfo(const std::string& nickname, const std::string& phone) {
    std::map<std::string, std::string> datas{{"nickname", nickname}};
    // An empty phone is left out, so the hook sees no "phone" key instead of a blank one.
    if (!phone.empty()) datas["phone"] = phone;
    // The lambda holds `this`, so the object must outlive an answer the hook gives later. The
    // result of invoke is ignored: without a hook the update ends here.
    TestHelper::invoke("updateUser", PLAT(), datas, [this](const std::string& answer) { updateUserInfoResultCallback(answer); });
}

void User_Editor::getCDKey(const std::string& cdkey, CDKeyCallback callback) {
    if (callback) callback(std::string(), std::nullopt);
}

void User_Editor::getMailList(StringCallback callback) {
    if (callback) callback("");
}

void User_Editor::sendGameRequest(const std::string& message, std::function<void(int)> callback) {
    if (callback) callback(1);
}

void User_Editor::shareFackbook(BoolCallback result, const std::string& imagePath) {
    if (result) result(true);
}

void User_Editor::uploadRankScore(int score, StringCallback callback) {
    if (callback) callback("");
}

void User_Editor::getRankData(StringCallback callback) {
    if (callback) callback("");
}

}  // namespace bulwark::sdk
