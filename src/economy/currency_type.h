#pragma once
// The kinds of coins. Temporary counts the coins of the current run.
#include <array>

enum class CurrencyType : int { Base = 0, Extra = 1, Temporary = 2 };

inline constexpr int kCurrencyTypeCount = 3;
inline constexpr std::array<const char*, kCurrencyTypeCount> kCurrencyTypeNames = {"Base", "Extra",
                                                                                   "Temporary"};
