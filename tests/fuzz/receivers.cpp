// The platform's messages to the game's receivers ("JavaCallback11", "SDKLinkUI",
// "__dynamic_event__" and any other name), delivered in the booted game as the phone's
// platform layer posts them, then a frame for what they start. Input: the receiver on the
// first line, the method on the second, then the message's text.
#include "tests/fuzz/BootedGame.h"

BULWARK_FUZZ_BOOT_BEFORE_INPUTS()

BULWARK_FUZZ_TARGET(receivers) {
    fuzz::BootedGame& game = fuzz::Lasting<fuzz::BootedGame>();
    fuzz::Fields in(data, size);
    std::string receiver = in.Line();
    std::string method = in.Line();
    game.engine.Get<engine::HostBridge>().Post(std::move(receiver), std::move(method), in.Rest());
    game.driver.RunFrames(1);
    return 0;
}
