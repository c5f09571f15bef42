#include "game/foundation/Conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace bulwark {
namespace {

// A non-negative decimal: 0.d1 d2 d3 ... × 10^point (digits without leading zeros).
struct Decimal {
    std::string digits;
    int point = 0;
    [[nodiscard]] bool IsZero() const { return digits.empty(); }
};

// The exact decimal value of |v|: a float converted to double is exact, and glibc prints
// the exact expansion, so rounding below works on the true value, not on a prior rounding.
// The same expansion in integer arithmetic, for the usual magnitudes: |v| = m × 2^e with a
// 24-bit m is m × 5^-e / 10^-e, exact in 128 bits while -e <= 44 (and an integer below 2^64
// when e >= 0). Nothing when |v| is outside those.
std::optional<Decimal> FastExactDecimal(float v) {
    int e = 0;
    const float mantissa = std::frexp(std::fabs(v), &e);  // |v| = mantissa × 2^e, mantissa in [0.5, 1)
    if (!std::isfinite(v) || mantissa == 0.0f) return std::nullopt;
    const auto m = static_cast<unsigned __int128>(std::ldexp(mantissa, 24));  // exact: 24 bits
    e -= 24;
    unsigned __int128 n = m;
    int fractionDigits = 0;
    if (e >= 0) {
        if (e > 39) return std::nullopt;
        n <<= e;
    } else {
        if (-e > 44) return std::nullopt;
        for (int i = 0; i < -e; ++i) n *= 5;
        fractionDigits = -e;
    }
    char buffer[48];
    int length = 0;
    for (; n > 0; n /= 10) buffer[length++] = static_cast<char>('0' + static_cast<int>(n % 10));
    std::reverse(buffer, buffer + length);
    Decimal d;
    d.point = length - fractionDigits;
    d.digits.assign(buffer, static_cast<std::size_t>(length));
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

Decimal ExactDecimal(float v) {
    if (auto fast = FastExactDecimal(v)) return *std::move(fast);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%.160f", std::fabs(static_cast<double>(v)));
    std::string_view text(buffer);
    const auto dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    Decimal d;
    std::string all = std::string(whole) + std::string(fraction);
    const auto first = all.find_first_not_of('0');
    if (first == std::string::npos) return d;
    d.point = static_cast<int>(whole.size()) - static_cast<int>(first);
    all.erase(0, first);
    const auto last = all.find_last_not_of('0');
    all.erase(last + 1);
    d.digits = std::move(all);
    return d;
}

// Adds one unit in the last place of `digits`; true when it carried out of the first digit.
bool Increment(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return false;
        }
    }
    digits.insert(digits.begin(), '1');
    return true;
}

void StripTrailingZeros(Decimal& d) {
    const auto last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) d.digits.clear();
    else d.digits.erase(last + 1);
}

// Keeps `count` significant digits, halves away from zero.
void RoundSignificant(Decimal& d, std::size_t count) {
    if (d.digits.size() <= count) return;
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up && Increment(d.digits)) {
        d.digits.pop_back();
        ++d.point;
    }
    StripTrailingZeros(d);
}

// The whole-number digits of `d` rounded half away from zero; empty for 0.
std::string RoundWhole(const Decimal& d) {
    if (d.IsZero() || d.point < 0) return {};
    if (d.point == 0) return d.digits[0] >= '5' ? "1" : "";
    std::string whole = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.point));
    whole.append(d.point - whole.size(), '0');
    if (static_cast<std::size_t>(d.point) < d.digits.size() && d.digits[d.point] >= '5') Increment(whole);
    return whole;
}

std::string InsertComma(std::string s) {
    if (s.size() > 3) s.insert(s.size() - 3, ",");
    return s;
}

}  // namespace

std::string Conversion::DigitText(float value) {
    if (!std::isfinite(value)) return {};
    // The whole number first, then its seven significant digits: 7207.4995 is 7207, not the
    // 7208 that seven digits of the fraction would round up to.
    std::string whole = RoundWhole(ExactDecimal(value));
    if (whole.empty()) return {};
    Decimal d{whole, static_cast<int>(whole.size())};
    StripTrailingZeros(d);
    RoundSignificant(d, 7);
    std::string digits = d.digits;
    digits.append(static_cast<std::size_t>(d.point) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string Conversion::StoreText(float value) {
    std::string text = DigitText(value);
    return text.empty() ? "0" : text;
}

std::string Conversion::GeneralText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Decimal d = ExactDecimal(value);
    RoundSignificant(d, 7);
    if (d.IsZero()) return "0";
    const std::string sign = value < 0 ? "-" : "";
    const int exponent = d.point - 1;
    if (exponent >= 7 || exponent <= -5) {
        std::string mantissa = d.digits.substr(0, 1);
        if (d.digits.size() > 1) mantissa += "." + d.digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return sign + mantissa + e;
    }
    if (exponent < 0) return sign + "0." + std::string(-exponent - 1, '0') + d.digits;
    std::string whole = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.point));
    whole.append(d.point - whole.size(), '0');
    std::string fraction = d.digits.size() > static_cast<std::size_t>(d.point) ? d.digits.substr(d.point) : "";
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

std::optional<float> Conversion::ParseFloat(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Conversion::StringUnit(float valuefloat) {
    if (valuefloat == 0.0f) return "0";
    if (valuefloat < 0) {
        // "-" + the form of the absolute value, so -1234 reads "-1,234" and not "-,234".
        std::string positive = StringUnit(-valuefloat);
        return positive.empty() ? positive : "-" + positive;
    }
    std::string s = DigitText(valuefloat);
    const std::size_t length = s.size();
    if (length <= 3) return s;
    if (length <= 6) return InsertComma(s);
    if (length > 30) return {};
    static constexpr const char* suffixes[] = {"K", "M", "B", "T", "P", "E", "Z", "Y"};
    const std::size_t group = (length - 4) / 3;  // 7..9 digits: 1 (K), 10..12: 2 (M), ...
    s.resize(length - 3 * group);
    return InsertComma(s) + suffixes[group - 1];
}

std::string Conversion::StringUnitBrick(float valuefloat) {
    if (valuefloat > 0.0f && valuefloat < 1.0f) return "1";
    if (valuefloat < 0) {
        std::string positive = StringUnitBrick(-valuefloat);
        return positive.empty() ? positive : "-" + positive;
    }
    std::string s = DigitText(valuefloat);
    const std::size_t length = s.size();
    if (length <= 3) return s;
    if (length > 30) return {};
    static constexpr const char* suffixes[] = {"K", "M", "B", "T", "P", "E", "Z", "Y", "aa"};
    const std::size_t group = (length - 1) / 3;  // 4..6 digits: 1 (K), 7..9: 2 (M), ...
    s.resize(length - 3 * group);
    return s + suffixes[group - 1];
}

std::string Conversion::StringMultWithDot(std::string_view a, std::string_view b) {
    auto split = [](std::string_view s, std::string& digits) {
        int fraction = 0;
        bool afterPoint = false;
        for (char c : s) {
            if (c == '.' && !afterPoint) {
                afterPoint = true;
            } else if (c >= '0' && c <= '9') {
                digits.push_back(c);
                if (afterPoint) ++fraction;
            }
        }
        return fraction;
    };
    std::string da, db;
    const int fraction = split(a, da) + split(b, db);
    if (da.empty() || db.empty()) return "0";
    std::vector<int> product(da.size() + db.size(), 0);
    for (std::size_t i = da.size(); i-- > 0;)
        for (std::size_t j = db.size(); j-- > 0;) {
            int sum = product[i + j + 1] + (da[i] - '0') * (db[j] - '0');
            product[i + j + 1] = sum % 10;
            product[i + j] += sum / 10;
        }
    std::string digits;
    for (int d : product) digits.push_back(static_cast<char>('0' + d));
    const std::size_t wholeLength = digits.size() > static_cast<std::size_t>(fraction) ? digits.size() - fraction : 0;
    std::string whole = digits.substr(0, wholeLength);
    const auto first = whole.find_first_not_of('0');
    return first == std::string::npos ? "0" : whole.substr(first);
}

}  // namespace bulwark
