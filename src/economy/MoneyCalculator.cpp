#include "economy/MoneyCalculator.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "tools/ExtensionsMethods.h"

namespace zr {
namespace {

std::map<int, std::string> BuildUnits() {
    std::map<int, std::string> table{{0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};
    int key = 5;
    for (const char first : {'A', 'B', 'C'}) {
        for (char second = 'A'; second <= 'G' && key <= 25; ++second)
            table[key++] = std::string{first, second};
    }
    return table;
}

// `m` (at least 0) as fixed point with one decimal: first its 7 significant digits, rounded
// to nearest, then those digits rounded half up to tenths.
std::string OneDecimal(float m) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6e", static_cast<double>(m));  // d.dddddde+XX
    std::int64_t mantissa = 0;
    const char* p = digits;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + (*p - '0');
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // m = mantissa x 10^(exponent - 6); tenths = m x 10.
    const int shift = exponent - 6 + 1;
    std::int64_t tenths = 0;
    if (shift >= 0) {
        tenths = mantissa;
        for (int i = 0; i < shift && tenths < std::numeric_limits<std::int64_t>::max() / 10; ++i)
            tenths *= 10;
    } else if (shift > -18) {
        std::int64_t divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        tenths = (mantissa + divisor / 2) / divisor;
    }
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

const std::map<int, std::string> MoneyCalculator::units = BuildUnits();

std::string MoneyCalculator::NumberToStringFormatter(float value) {
    if (!(value >= 1.0f) || !std::isfinite(value)) return "0";
    // The quotient is rounded to single precision before truncation, so an amount a hair
    // below a power of 1000 already counts as that power.
    const float logarithm =
        static_cast<float>(std::log(static_cast<double>(value)) / std::log(1000.0));
    const int n = static_cast<int>(logarithm);
    const float b = static_cast<float>(std::pow(1000.0, n));
    const float m = value / b;
    const auto unit = units.find(n);
    const std::string suffix = unit != units.end() ? unit->second : std::string();
    if (value >= 1000.0f) return ExtensionsMethods::ConvertToDotDecimal(OneDecimal(m) + suffix);
    return std::to_string(static_cast<std::int64_t>(std::floor(m))) + suffix;
}

int MoneyCalculator::UpgradeCostCalculator(float level) {
    const float p = static_cast<float>(
        std::pow(static_cast<double>(1.07f), static_cast<double>(level + 10.0f)));
    const float ratio = 1.0f - 1.07f;
    const float c = (1.9671524f - p) / ratio * 20.0f;
    const float price = std::ceil(c);
    if (!(price > static_cast<float>(std::numeric_limits<int>::min()))) return 0;
    if (price >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(price);
}

}  // namespace zr
