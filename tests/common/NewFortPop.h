#pragma once
#include "engine/testing/GameDriver.h"

namespace testutil {

/// What a player does when a new top level opens the new-fort pop: waits until its cross is
/// in (2.8 s of real time after the opening) and taps it, which lets the game run again.
inline void CloseNewFortPop(engine::GameDriver& driver) {
    for (int open = 0; open < 4 && driver.Find("Canvas/MergePop(Clone)"); ++open) {
        driver.RunSeconds(3.0);
        driver.Tap("Canvas/MergePop(Clone)/panel/backBtn");
        driver.RunFrames(2);
    }
}

}  // namespace testutil
