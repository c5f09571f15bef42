#pragma once
#include <string>

namespace bulwark {

/// The A/B test of the fort offer; both operations do nothing.
class ABTest {
public:
    ABTest() = delete;

    static void turretHandler(const std::string& resultStr) {}
    static void getTurret() {}
};

}  // namespace bulwark
