#pragma once
// The state of one skin and the stored record of it.
#include <string>
#include <vector>

#include "levels/game_config.h"

enum class SkinState : int { NotActive = 0, Current = 1, Buy = 2, Ads = 3 };

struct SaveStruct {
  std::string Name;
  SkinState State = SkinState::NotActive;
  bool operator==(const SaveStruct&) const = default;
};

// Two skins are the same when every field is.
bool SameSkin(const SkinData& a, const SkinData& b);
bool Owned(SkinState s);

// The stored list: a compact JSON array of {"Name", "State"} in list order.
std::string SkinsToJson(const std::vector<SaveStruct>& list);
// Reads the stored list against the authored one. Unreadable text answers the authored list;
// a damaged entry, a repeated name or a skin missing from the text takes the authored entry;
// more than one worn skin keeps the first. Each mend is logged.
std::vector<SaveStruct> SkinsFromJson(const std::string& text,
                                      const std::vector<SaveStruct>& authored);
