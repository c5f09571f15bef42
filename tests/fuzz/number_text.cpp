// The numbers the save keeps as text ("Gold", "GlodCost", "PiggyGold"), read the way the game
// reads them, and the text forms the game then makes of what it read. Input: a selector byte,
// then the stored text (for the product, two factors on two lines).
#include "tests/fuzz/FuzzSupport.h"

#include "engine/core/Engine.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace bulwark;

namespace {

struct Store {
    Store() { fuzz::QuietLog(); }
    engine::Engine engine;
};

void Forms(float value) {
    (void)Conversion::StringUnit(value);
    (void)Conversion::StringUnitBrick(value);
    (void)Conversion::DigitText(value);
    (void)Conversion::GeneralText(value);
    // The balance form goes back into the save: it must read back as a number.
    const std::string stored = Conversion::StoreText(value);
    if (std::isfinite(value) && !Conversion::ParseFloat(stored)) std::abort();
}

}  // namespace

BULWARK_FUZZ_TARGET(number_text) {
    Store& s = fuzz::Lasting<Store>();
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    fuzz::Fields in(data + 1, size - 1);
    static constexpr engine::TextKey keys[] = {RecorderKey::Gold, RecorderKey::GlodCost, RecorderKey::PiggyGold};
    switch (selector % 3) {
        case 0: {
            const engine::TextKey key = keys[(selector / 3) % 3];
            GamePrefs::SetString(key, in.Rest());
            Forms(GamePrefs::GetNumberText(key));
            break;
        }
        case 1: {
            const std::string a = in.Line();
            (void)Conversion::StringMultWithDot(a, in.Rest());
            break;
        }
        default: {
            const std::string text = in.Rest();
            if (auto v = Conversion::ParseFloat(text)) Forms(*v);
            if (text.size() >= sizeof(float)) {
                // Any bit pattern at all: infinities, NaNs, subnormals.
                float raw;
                std::memcpy(&raw, text.data(), sizeof raw);
                Forms(raw);
            }
            break;
        }
    }
    (void)s;
    return 0;
}
