/*
 * Turns the list of skin states into stored text and back, and holds the shared tests for identity
 * and ownership. Reading mends in a fixed order: entries are taken one by one, authored skins the
 * text lacks are appended, and then the list is cut down to one worn skin, so that the last pass
 * sees the mended entries too.
 */
#include "skins/skin_state.h"

#include <algorithm>

#include "core/log.h"
#include "platform/json.h"

// The price counts too, so a copy taken before a price change no longer matches its catalog entry.
bool SameSkin(const SkinData& a, const SkinData& b) {
  return a.Name == b.Name && a.price == b.price && a.SkinObject.id == b.SkinObject.id &&
         a.PreviewObject.id == b.PreviewObject.id;
}

bool Owned(SkinState s) { return s == SkinState::NotActive || s == SkinState::Current; }

std::string SkinsToJson(const std::vector<SaveStruct>& list) {
  platform::Json array = platform::Json::array();
  for (const SaveStruct& s : list) {
    platform::Json o = platform::Json::object();
    o["Name"] = s.Name;
    // Stored as its number, so the values of SkinState must not be renumbered while saved lists
    // exist.
    o["State"] = static_cast<int>(s.State);
    array.push_back(std::move(o));
  }
  return platform::DumpJson(array);
}

std::vector<SaveStruct> SkinsFromJson(const std::string& text,
                                      const std::vector<SaveStruct>& authored) {
  if (text.empty()) return authored;
  auto json = platform::ParseJson(text, "SkinsLogic.Save");
  if (!json || !json->is_array()) {
    core::Log::Warning(
        json ? std::string("SkinsLogic.Save: not a list of skins; the starting skins are used")
             : json.error() + "; the starting skins are used");
    return authored;
  }
  auto authoredEntry = [&](const std::string& name) -> const SaveStruct* {
    for (const SaveStruct& a : authored)
      if (a.Name == name) return &a;
    return nullptr;
  };
  std::vector<SaveStruct> list;
  for (std::size_t i = 0; i < json->size(); ++i) {
    const platform::Json& e = (*json)[i];
    auto name = platform::JsonString(e, "Name");
    auto state = platform::JsonInt(e, "State");
    const std::string where = "SkinsLogic.Save[" + std::to_string(i) + "]";
    if (!name) {
      core::Log::Warning(where + ": no \"Name\"; the entry is dropped");
      continue;
    }
    // Only entries already taken count: if the first was dropped for a bad state, a later one with
    // the same name can still get in.
    if (std::any_of(list.begin(), list.end(),
                    [&](const SaveStruct& s) { return s.Name == *name; })) {
      core::Log::Warning(where + ": \"" + *name + "\" is listed twice; the first is kept");
      continue;
    }
    if (!state || *state < 0 || *state > 3) {
      const SaveStruct* a = authoredEntry(*name);
      core::Log::Warning(where + ": \"State\" of \"" + *name + "\" is not 0..3; " +
                         (a ? "its starting state is used" : "the entry is dropped"));
      if (a) list.push_back(*a);
      continue;
    }
    list.push_back({*name, static_cast<SkinState>(*state)});
  }
  // A skin the text lost (or a skin new to the game) starts as authored, not as owned.
  for (const SaveStruct& a : authored)
    if (std::none_of(list.begin(), list.end(),
                     [&](const SaveStruct& s) { return s.Name == a.Name; })) {
      core::Log::Warning("SkinsLogic.Save: \"" + a.Name +
                         "\" was missing; its starting state is used");
      list.push_back(a);
    }
  // An entry the catalog does not know (a skin of another version) is kept as it is and
  // takes no part: it must not count as the worn skin and demote the real one.
  bool worn = false;
  for (SaveStruct& s : list) {
    // With an empty authored list there is nothing to check names against, so every Current entry
    // counts.
    if (s.State != SkinState::Current || (!authored.empty() && !authoredEntry(s.Name))) continue;
    if (worn) {
      core::Log::Warning("SkinsLogic.Save: \"" + s.Name +
                         "\" was worn with another; it is kept as owned");
      // Saved A = 1 and B = 1 become A = 1 and B = 0. Appended skins come last, so a stored worn
      // skin wins over them.
      s.State = SkinState::NotActive;
    }
    worn = true;
  }
  return list;
}
