// The network-time page: the source answers with the input (its first byte says whether the
// page arrived, the rest is the body), handed over at the next input step as every answer
// is, and read by the body reader.
#include "tests/fuzz/FuzzSupport.h"

#include "engine/core/Engine.h"
#include "engine/platform/NetworkTime.h"

#include <cstdlib>

namespace {

class InputSource : public engine::NetworkTimeSource {
public:
    void Fetch(const std::string&, Done done) override { done(ok, body); }
    bool ok = true;
    std::string body;
};

struct Clock {
    Clock() {
        fuzz::QuietLog();
        auto owned = std::make_unique<InputSource>();
        source = owned.get();
        engine.Get<engine::NetworkTime>().SetSource(std::move(owned));
    }
    engine::Engine engine;
    InputSource* source = nullptr;
};

}  // namespace

BULWARK_FUZZ_TARGET(network_time) {
    Clock& c = fuzz::Lasting<Clock>();
    if (size == 0) return 0;
    c.source->ok = data[0] & 1;
    c.source->body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto& time = c.engine.Get<engine::NetworkTime>();
    bool answered = false;
    time.Request([&](bool ok, const std::string& body) {
        answered = true;
        if (!ok) return;
        if (auto seconds = engine::NetworkTime::ParseSeconds(body)) {
            // Ten digits: never negative, never past 9999999999.
            if (*seconds < 0 || *seconds > 9999999999LL) std::abort();
        }
    });
    time.DeliverAnswers();
    if (!answered || time.GetPendingCount() != 0) std::abort();
    return 0;
}
