#pragma once
#include <array>

namespace bulwark::fort {

/// Fort levels run from 1 to this; tables are indexed by level − 1.
inline constexpr int kLevelCount = 50;
/// Upgrade steps ("upLevel", "downLevel") run from 1 to this; tables are indexed by step − 1.
inline constexpr int kUpgradeSteps = 10;

/// Attack factor by attack step.
inline constexpr std::array<float, kUpgradeSteps> upAddition{1.0f, 1.05f, 1.1f, 1.2f, 1.4f, 1.7f, 2.1f, 2.6f, 3.25f, 6.0f};
/// Gold price factor (levels above 1) by discount step.
inline constexpr std::array<float, kUpgradeSteps> downAddition{1.0f,  0.95f, 0.85f, 0.75f, 0.65f,
                                                               0.5f,  0.45f, 0.4f,  0.35f, 0.3f};

/// Diamond price of each level.
inline constexpr std::array<int, kLevelCount> starPrice{
    1,   2,   2,   3,   3,   4,   4,   5,   5,   6,   6,   8,   10,  15,  20,  30,  40,
    50,  60,  70,  90,  110, 130, 150, 170, 200, 230, 260, 290, 320, 350, 390, 430, 470,
    510, 550, 600, 650, 700, 750, 800, 850, 900, 950, 1000, 1050, 1100, 1150, 1200, 1250};

/// The rate figure shown for each level (shortest decimal text: "1.5", "0.12").
inline constexpr std::array<float, kLevelCount> rateNums{
    1.5f, 1.5f, 1.5f, 1.0f,  1.0f,  1.0f,  1.0f,  0.5f,  0.7f,  0.5f,  0.5f, 0.7f,  0.3f,  0.3f,  0.5f,  0.3f, 0.3f,
    0.3f, 0.2f, 0.5f, 0.2f,  0.2f,  0.2f,  0.2f,  0.2f,  0.2f,  0.2f,  0.2f, 0.2f,  0.12f, 0.12f, 0.2f,  0.12f, 0.12f,
    0.2f, 0.12f, 0.12f, 0.12f, 0.12f, 0.2f, 0.1f, 0.2f, 0.1f, 0.1f, 0.1f, 0.2f, 0.1f, 0.2f, 0.1f, 0.1f};

/// The attack figure shown for each level (exact in single precision).
inline constexpr std::array<float, kLevelCount> atkNums{
    8.0f,            15.0f,           30.0f,           40.0f,           80.0f,           160.0f,
    320.0f,          320.0f,          896.0f,          1280.0f,         2560.0f,         7168.0f,
    6144.0f,         12288.0f,        40960.0f,        49152.0f,        98304.0f,        196608.0f,
    262144.0f,       1310720.0f,      1048576.0f,      2097152.0f,      4194304.0f,      8388608.0f,
    16777216.0f,     33554432.0f,     67108864.0f,     134217728.0f,    268435456.0f,    322122560.0f,
    644245120.0f,    2147483648.0f,   2576980480.0f,   5153960960.0f,   17179869184.0f,  20615843840.0f,
    41231687680.0f,  82463375360.0f,  164926750720.0f, 549755813888.0f, 549755813888.0f, 2199023255552.0f,
    2199023255552.0f, 4398046511104.0f, 8796093022208.0f, 35184372088832.0f, 35184372088832.0f,
    140737488355328.0f, 140737488355328.0f, 281474976710656.0f};

/// The rate bar of a shop row; its maximum is the last entry.
inline constexpr std::array<float, kLevelCount> fortRate{
    0.67f, 1.0f,  2.0f,  2.0f,  3.33f, 3.33f, 3.33f, 3.33f, 5.0f,  5.0f,  5.0f,  5.0f,  5.0f,
    5.0f,  10.0f, 10.0f, 2.0f,  10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 20.0f, 20.0f,
    20.0f, 30.0f, 30.0f, 30.0f, 33.0f, 36.0f, 39.0f, 42.0f, 45.0f, 48.0f, 51.0f, 54.0f, 57.0f,
    60.0f, 63.0f, 66.0f, 69.0f, 52.0f, 55.0f, 58.0f, 61.0f, 64.0f, 67.0f, 70.0f};

/// The attack bar of a shop row; its maximum is the last entry.
inline constexpr std::array<float, kLevelCount> fortAtk{
    0.67f, 1.1f,  2.2f,  3.2f,  3.0f,  4.0f,  5.0f,  6.0f,  6.0f,  6.0f,  7.0f,  8.0f,  9.0f,
    10.0f, 8.0f,  8.0f,  20.0f, 15.0f, 16.0f, 17.0f, 19.0f, 21.0f, 23.0f, 25.0f, 25.0f, 29.0f,
    33.0f, 30.0f, 34.0f, 40.0f, 43.0f, 46.0f, 49.0f, 52.0f, 55.0f, 58.0f, 61.0f, 64.0f, 67.0f,
    70.0f, 73.0f, 76.0f, 79.0f, 82.0f, 85.0f, 88.0f, 91.0f, 94.0f, 97.0f, 100.0f};

/// The level a dropped crate holds, by the highest level reached − 1.
inline constexpr std::array<int, kLevelCount> boxLv{
    1,  1,  1,  1,  2,  2,  2,  3,  3,  3,  4,  4,  4,  5,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

/// Diamond price of the boost offers at every level.
inline constexpr int kBoostStarPrice = 20;

}  // namespace bulwark::fort
