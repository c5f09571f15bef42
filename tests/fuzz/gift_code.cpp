// The answer to a gift code: the settings page's exchange sends the code through the SDK
// bridge, and the platform's answer (the input's text after its first line, which is the code
// typed) comes back to the receiver the bridge made for it; the game then pays what it lists.
#include "tests/fuzz/BootedGame.h"

#include "engine/ui/InputField.h"
#include "game/rewards/ExCode.h"

BULWARK_FUZZ_BOOT_BEFORE_INPUTS()

BULWARK_FUZZ_TARGET(gift_code) {
    fuzz::BootedGame& game = fuzz::Lasting<fuzz::BootedGame>();
    fuzz::Fields in(data, size);
    const std::string code = in.Line();
    const std::string answer = in.Rest();
    auto& bridge = game.engine.Get<engine::HostBridge>();
    // The platform answers the code with the input, to the receiver named in the call.
    game.host->intercept = [&](std::string_view, std::string_view method, const std::vector<engine::HostArg>& args) {
        if (method != "getCDKeyWithCallback" || args.size() < 2) return false;
        if (const auto* name = std::get_if<std::string>(&args[1])) bridge.Post(*name, "OnResult", answer);
        return true;
    };
    engine::GameObject* panel = game.driver.Find("Canvas/settingPage/panel/ExCode");
    auto* exchange = panel ? panel->GetComponent<bulwark::ExCode>() : nullptr;
    if (!exchange || !exchange->inputField.Get()) std::abort();  // the page moved: fix the path
    exchange->inputField.Get()->SetText(code);
    exchange->OnExChangePressed();
    game.driver.RunFrames(1);
    game.host->intercept = nullptr;
    return 0;
}
