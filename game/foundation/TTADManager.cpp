/*
 * Turns an offer's button press into a rewarded-video request and pays its handlers later. The
 * press stores the offer name, opening a request consumes it, and the handlers attach to the
 * newest request of the same frame. The video's answer sets flags on the request and nothing more;
 * the next Update takes answered requests off the list and runs the handlers of those that were
 * watched. That delay lets an answer arrive before its handler has been subscribed.
 */
#include "game/foundation/TTADManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace bulwark {

namespace {

struct Offer {
    std::string_view name;
    int placement;
};

// The unnamed offer has no row: "PiggyBank" finds -23, while both "" and a misspelt name fall
// through to -28. Of those two, just the misspelt name is logged, as IsKnownOffer accepts the
// empty one.
constexpr std::array<Offer, 8> kOffers{{
    {"UnlockFort_Star", TTADManager::kUnlockFortStarPlacement},
    {"occupied_package", TTADManager::kOccupiedPackagePlacement},
    {"PiggyBank", TTADManager::kPiggyBankPlacement},
    {"downgrade_level_rank", TTADManager::kDowngradePlacement},
    {"UnlockLeague", TTADManager::kUnlockLeaguePlacement},
    {"DoubleChallenge", TTADManager::kDoubleChallengePlacement},
    {"challenge", TTADManager::kChallengePlacement},
    {"StarGift", TTADManager::kStarGiftPlacement},
}};

}  // namespace

TTADManager* TTADManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<TTADManager>() : nullptr;
}

int TTADManager::PlacementOf(std::string_view offerName) noexcept {
    for (const Offer& offer : kOffers)
        if (offer.name == offerName) return offer.placement;
    return kUnnamedPlacement;
}

bool TTADManager::IsKnownOffer(std::string_view offerName) noexcept {
    return offerName.empty() ||
           std::any_of(kOffers.begin(), kOffers.end(), [offerName](const Offer& o) { return o.name == offerName; });
}

void TTADManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void TTADManager::Ad_Show_Event(const std::string& ad_position) { nextOffer_ = ad_position; }

void TTADManager::Ad_Button_Click(const std::string& ad_position) { nextOffer_ = ad_position; }

bool TTADManager::RequestVideo(const engine::Object& owner, const std::string& offer, RewardHandler handler) {
    TTADManager* ads = Instance();
    if (!ads || !ads->couldShow) {
        TipPop::GenerateStarTip(2);
        return false;
    }
    ads->Ad_Show_Event(offer);
    ads->Ad_Button_Click(offer);
    // The order matters: the name must be set before the request consumes it, and the request must
    // be open before the handler is added, or the handler would open a second one.
    ads->AutoShowReward();
    ads->AddRewardFinish(owner, std::move(handler));
    return true;
}

void TTADManager::AutoShowReward() {
    // Taking the name also clears it, so a later request that names no offer is not served under
    // this one's placement.
    std::string offer = std::exchange(nextOffer_, {});
    Open(offer);
}

TTADManager::Request& TTADManager::Open(const std::string& offer) {
    if (!IsKnownOffer(offer))
        engine::LogLine(engine::LogLevel::Warning) << "TTADManager: unknown offer \"" << offer
                                                   << "\", served under placement " << kUnnamedPlacement;
    Request request;
    request.id = nextId_++;
    request.frame = engine::Time::FrameCount();
    request.placement = PlacementOf(offer);
    requests_.push_back(std::move(request));
    // Copied out because the request has been moved into the vector, and its address there may
    // change as the vector grows; the id stays valid.
    const std::uint64_t id = requests_.back().id;
    const int placement = requests_.back().placement;

    // The answer only marks the request: its handlers subscribe after this call returns, and
    // the reward goes out at the next Update, whenever the answer came.
    engine::Handle<TTADManager> self(this);
    auto answer = [self, id](bool ok) {
        TTADManager* manager = self.Get();
        if (!manager) return;
        // The request is searched by id because the list may have grown or shrunk since the call.
        // The `answered` test lets the first answer stand if a second one comes.
        for (Request& r : manager->requests_)
            if (r.id == id && !r.answered) {
                r.answered = true;
                r.watched = ok;
            }
    };
    // Without the services facade the request is answered as not watched, so the next Update drops
    // it instead of leaving it open.
    if (SDKManager* sdk = SDKManager::Instance()) sdk->ShowADS(placement, std::move(answer));
    else answer(false);
    // `requests_` may have grown inside the request; find this one again.
    for (Request& r : requests_)
        if (r.id == id) return r;
    return requests_.back();
}

void TTADManager::AddRewardFinish(const engine::Object& owner, RewardHandler handler) {
    if (!handler) return;
    // A handler joins the request its press opened; without one (this frame's latest) it
    // asks for a video of its own.
    const std::uint64_t frame = engine::Time::FrameCount();
    Request* request = nullptr;
    // Requests are appended in frame order, so if the newest is not from this frame, none is.
    if (!requests_.empty() && requests_.back().frame == frame) request = &requests_.back();
    if (!request) request = &Open(std::exchange(nextOffer_, {}));
    request->handlers.push_back({engine::Handle<const engine::Object>(&owner), std::move(handler)});
}

void TTADManager::RemoveRewardFinish(const engine::Object& owner) {
    for (Request& r : requests_)
        std::erase_if(r.handlers, [&owner](const Handler& h) { return h.owner.Get() == &owner; });
}

void TTADManager::Update() { Deliver(); }

void TTADManager::Deliver() {
    // Answered requests leave the list before any handler runs: a reward may open a new
    // request (or destroy this component) without disturbing the walk.
    std::vector<Request> done;
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (it->answered) {
            // Unanswered requests stay in the list in their order, and their handlers keep waiting
            // for a later Update.
            done.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    for (Request& r : done) {
        if (!r.watched) continue;
        for (Handler& h : r.handlers) {
            // The owner is tested just before its own handler runs, so one that has gone by then,
            // even through an earlier reward, is skipped.
            if (!h.owner) continue;
            ++rewardsPaid_;
            h.fn();
        }
    }
}

void TTADManager::Describe(nlohmann::json& out) const {
    out["ttad"] = {{"couldShow", couldShow}, {"openRequests", requests_.size()}, {"rewardsPaid", rewardsPaid_}};
}

}  // namespace bulwark
