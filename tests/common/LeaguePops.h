#pragma once
#include "engine/core/Engine.h"
#include "engine/testing/GameDriver.h"
#include "game/progression/SelectBuffPop.h"
#include "game/rewards/CheckIn.h"
#include "game/rewards/TurnTable.h"

#include <string>
#include <vector>

namespace testutil {

/// What a player does with the reward pops of a first promotion: claims the boss reward pop,
/// takes the first free card of the buff choice, claims the promotion pop (and the re-challenge
/// reward pop), closes the rating prompt, the check-in or the wheel the promotion opened. One
/// step per call; false when none was open. The closing tweens run on real time (0.6 s).
inline bool ClaimLeaguePop(engine::Engine& engine, engine::GameDriver& driver) {
    std::string tap;
    if (engine.Find("Canvas/BossChallengePop(Clone)")) {
        tap = "Canvas/BossChallengePop(Clone)/bg/claimBtn";
    } else if (auto* buffs = bulwark::SelectBuffPop::Instance(); buffs && buffs->IsOpen()) {
        for (int id : buffs->OfferedCards())
            if (buffs->buffDic.at(id).IfAD != 1) {
                tap = "Canvas/SelectBuffPop/bg/grids/card" + std::to_string(id) + "/NormalGet";
                break;
            }
    } else if (engine.Find("Canvas/RankPop(Clone)")) {
        tap = "Canvas/RankPop(Clone)/panel/claimBtn";
    } else if (auto* prompt = engine.Find("Canvas/ToCommentPop"); prompt && prompt->IsActiveSelf()) {
        tap = "Canvas/ToCommentPop/panel/closeBtn";  // the rating prompt that league 6 opens
    } else if (engine.Find("Canvas/ChallengeReward(Clone)")) {
        tap = "Canvas/ChallengeReward(Clone)/bg/claimBtn";
    } else if (auto* checkIn = bulwark::CheckIn::Instance(); checkIn && checkIn->IsOpen()) {
        tap = "Canvas/CheckIn/content/closeBtn";  // the check-in that league 1 opens
    } else if (auto* wheel = bulwark::TurnTable::Instance(); wheel && wheel->IsOpen()) {
        tap = "Canvas/TurnTable/turntable/closeBtn";  // the wheel that league 5 opens
    }
    if (tap.empty() || !driver.Tap(tap)) return false;
    driver.RunSeconds(0.6);
    return true;
}

/// Claims every pop of the chain that is open now.
inline int ClaimLeaguePops(engine::Engine& engine, engine::GameDriver& driver) {
    int taps = 0;
    while (taps < 8 && ClaimLeaguePop(engine, driver)) ++taps;
    return taps;
}

}  // namespace testutil
