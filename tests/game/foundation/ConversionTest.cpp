/*
 * Pins down the number formats with tables of inputs and expected texts: two kinds of label with
 * unit letters, the plain digits kept in the save, a general form with exponents, and the parser
 * that reads text back. Fractions round to a whole number with halves going away from zero, but a
 * unit letter cuts digits off without rounding. The label tables also fix where the text becomes
 * empty, which callers see for values beyond the last unit.
 */
#include "game/foundation/Conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using bulwark::Conversion;

namespace {

struct Case {
    float value;
    const char* expected;
};

}  // namespace

TEST(Conversion, StringUnitCases) {
    // Units begin at 1,000,000: 999999 keeps all its digits, while 1234567 loses the last three
    // and becomes 1,234K. Each further letter takes over after another factor of 1000 up to Y, so
    // 1e29 is 100,000Y and 1e30 is empty. Exact zero gives "0", but 0.3 and -0.3, which round to
    // zero, give an empty text.
    const Case cases[] = {
        {0.0f, "0"},            {-0.0f, "0"},           {0.3f, ""},              {0.5f, "1"},
        {2.5f, "3"},            {999.0f, "999"},        {999.4f, "999"},         {999.5f, "1,000"},
        {1000.0f, "1,000"},     {1234.4f, "1,234"},     {999999.0f, "999,999"},  {1000000.0f, "1,000K"},
        {1234567.0f, "1,234K"}, {12345678.0f, "12,345K"}, {123456789.0f, "123,456K"},
        {1234567890.0f, "1,234M"}, {1e12f, "1,000B"},   {1e15f, "1,000T"},       {1e18f, "1,000P"},
        {1e21f, "1,000E"},      {1e24f, "1,000Z"},      {1e27f, "1,000Y"},       {1e29f, "100,000Y"},
        {1e30f, ""},            {3e38f, ""},
        {-5.0f, "-5"},          {-1234.0f, "-1,234"},   {-1234567.0f, "-1,234K"}, {-0.3f, ""},
        {std::numeric_limits<float>::infinity(), ""}, {std::nanf(""), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Conversion::StringUnit(c.value), c.expected) << "value " << c.value;
}

TEST(Conversion, StringUnitBrickCases) {
    // The short form has no separators and starts its units at 1000, so 1500 is cut to 1K and
    // 999999 to 999K. It goes one unit beyond Y, to aa at 1e27, and zero is empty here, unlike in
    // StringUnit.
    const Case cases[] = {
        {0.0f, ""},       {0.5f, "1"},         {999.0f, "999"},    {1000.0f, "1K"},   {1500.0f, "1K"},
        {999999.0f, "999K"}, {1234567.0f, "1M"}, {1e9f, "1B"},      {1e12f, "1T"},     {1e15f, "1P"},
        {1e18f, "1E"},    {1e21f, "1Z"},       {1e24f, "1Y"},      {1e27f, "1aa"},    {1e30f, ""},
        {-1500.0f, "-1K"},
    };
    for (const Case& c : cases) EXPECT_EQ(Conversion::StringUnitBrick(c.value), c.expected) << "value " << c.value;
}

// The digit text rounds to a whole number first and keeps seven significant digits after; the
// labels and the stored "Gold" text both come from it, so each row is checked in both forms.
TEST(Conversion, DigitTextRoundsToAWholeNumberThenToSevenDigitsInLabelsAndTheSave) {
    struct Forms {
        float value;
        const char* label;   // StringUnit
        const char* stored;  // StoreText, the "Gold" form
    };
    // Above 8388608 single precision moves in steps of 1, so the literal 9999999.5f is already
    // 10000000 before the conversion sees it.
    const Forms cases[] = {
        {0.0f, "0", "0"},
        {0.4f, "", "0"},
        {-0.4f, "", "0"},
        {0.5f, "1", "1"},
        {1000.0f, "1,000", "1000"},
        {-250.0f, "-250", "-250"},
        // Level 4's single-precision base price, a hair under 7207.5: 7207, where seven
        // digits of the fraction first would round to 7207.500 and then up to 7208.
        {0x1.c277fep+12f, "7,207", "7207"},
        {7207.5f, "7,208", "7208"},
        {999999.4f, "999,999", "999999"},
        {999999.5f, "1,000K", "1000000"},
        {1234567.0f, "1,234K", "1234567"},
        {9999999.5f, "10,000K", "10000000"},
        // 12345665 and 12345675 are exact in single precision: a half at the eighth digit rounds up.
        {12345665.0f, "12,345K", "12345670"},
        {-12345665.0f, "-12,345K", "-12345670"},
        {12345675.0f, "12,345K", "12345680"},
        {123456789.0f, "123,456K", "123456800"},
        {1234567890.0f, "1,234M", "1234568000"},
    };
    for (const Forms& c : cases) {
        EXPECT_EQ(Conversion::StringUnit(c.value), c.label) << "value " << c.value;
        EXPECT_EQ(Conversion::StoreText(c.value), c.stored) << "value " << c.value;
        // What the save holds reads back as the whole number it shows.
        const auto back = Conversion::ParseFloat(c.stored);
        ASSERT_TRUE(back) << c.stored;
        // Compares texts, not floats, because digits may be lost on the first pass: 12345665 is
        // stored as 12345670, which then has to store as itself.
        EXPECT_EQ(Conversion::StoreText(*back), c.stored) << "value " << c.value;
    }
}

TEST(Conversion, GeneralTextAndItsParseRoundTrip) {
    // Plain digits run up to 9999999 and down to 0.0001; 1e7 and 0.00001 are the first values on
    // either side to take an exponent.
    const Case cases[] = {
        {0.0f, "0"},       {700.0f, "700"},           {0.25f, "0.25"},            {1234.5f, "1234.5"},
        {9999999.0f, "9999999"}, {1e7f, "1E+07"},     {12345678.0f, "1.234568E+07"}, {-700.0f, "-700"},
        {0.0001f, "0.0001"}, {0.00001f, "1E-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Conversion::GeneralText(c.value), c.expected) << "value " << c.value;
        auto back = Conversion::ParseFloat(c.expected);
        ASSERT_TRUE(back) << c.expected;
    }
    // Seven digits are kept, so 12345678 comes back as 12345680.
    EXPECT_EQ(*Conversion::ParseFloat("1.234568E+07"), 12345680.0f);
}

TEST(Conversion, ParseFloatRefusesWhatIsNotAFiniteNumber) {
    EXPECT_EQ(*Conversion::ParseFloat(" 1000 "), 1000.0f);
    EXPECT_EQ(*Conversion::ParseFloat("+5"), 5.0f);
    EXPECT_EQ(*Conversion::ParseFloat("-12.5"), -12.5f);
    // The whole text has to be a number: "12abc" is not read as 12, and a grouped label such as
    // "1,000" cannot be parsed back.
    for (const char* bad : {"", "  ", "abc", "12abc", "1,000", "nan", "inf", "--1"})
        EXPECT_FALSE(Conversion::ParseFloat(bad)) << bad;
}

TEST(Conversion, FloatCompareAndStringMultWithDot) {
    EXPECT_TRUE(Conversion::FloatCompare(5.0f, 5.0f));
    EXPECT_FALSE(Conversion::FloatCompare(4.99f, 5.0f));
    EXPECT_FALSE(Conversion::FloatCompare(std::nanf(""), 5.0f));
    const std::pair<const char*, const char*> factors[] = {{"1.5", "2.0"}, {"15", "2"}, {"1.5", "2"}, {"0", "5"},
                                                           {"0.5", "0.5"}, {"123456789", "1000"}};
    // Matched to the factors by index. Products carry no fraction, so 0.5 times 0.5 gives "0",
    // while 123456789 times 1000 keeps all twelve digits, more than a 32-bit integer can hold.
    const char* products[] = {"3", "30", "3", "0", "0", "123456789000"};
    for (std::size_t i = 0; i < std::size(factors); ++i)
        EXPECT_EQ(Conversion::StringMultWithDot(factors[i].first, factors[i].second), products[i]) << i;
}
