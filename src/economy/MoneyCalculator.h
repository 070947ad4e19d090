#pragma once
// MoneyCalculator: the one formatter of money amounts on screen, and a geometric price rule.
// Static and stateless apart from the unit table, built once before first use.

#include <map>
#include <string>

namespace zr {

class MoneyCalculator {
  public:
    MoneyCalculator() = delete;

    // Power of one thousand -> unit suffix: "", "K", "M", "B", "T", "AA" ... "AG", "BA" ...
    // "BG", "CA" ... "CG" (26 entries).
    static const std::map<int, std::string> units;

    // Below 1 (and NaN or infinite): "0". Below 1000: the whole part ("999"). From 1000 on:
    // one decimal and the unit ("1.5K", "2.1B"), the amount first reduced to 7 significant
    // digits, then rounded half up to one decimal.
    static std::string NumberToStringFormatter(float value);
    // Total price of `level` items, the first costing 20 x 1.07^10 and each next 1.07 times
    // the previous, rounded up (0 -> 0, 1 -> 40, 10 -> 544).
    static int UpgradeCostCalculator(float level);
};

}  // namespace zr
