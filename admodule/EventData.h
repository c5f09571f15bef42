#pragma once
#include "admodule/AdTypes.h"

#include <string>

namespace bulwark::ads {

/// One decoded event of the platform's ad bridge.
struct EventData {
    std::string channel;             ///< the unit's network, "" when the event had no echo
    std::string unit;                ///< the unit id
    AdType type = AdType::AD;        ///< the unit's kind
    AdType poolType = AdType::AD;    ///< the pool it was loaded or shown for
    int code = 0;                    ///< the bridge's result code
    std::string message;             ///< the bridge's message
    bool hasRevert = false;          ///< whether the event carried its echo object
};

}  // namespace bulwark::ads
