/*
 * Makes one named skin the worn one in the stored skin list, checking the name against the
 * starting catalog first, so an unknown name fails with nothing written.
 */
#include "app/skin_option.h"

#include "platform/prefs.h"
#include "scenes/economy_setup.h"
#include "skins/skin_state.h"

namespace lumivo {

core::Result<void> WearSkin(platform::PreferenceStore& prefs, const std::string& name) {
  constexpr const char* kSave = "SkinsLogic.Save";
  const std::vector<SaveStruct>& catalog = scenes::StartingSkins();
  std::string names;
  bool known = false;
  for (const SaveStruct& s : catalog) {
    names += (names.empty() ? "" : ", ") + s.Name;
    known = known || s.Name == name;
  }
  if (!known)
    return core::Fail("--skin " + name + ": no such skin (" +
                      (names.empty() ? std::string("the game has none") : names) + ")");
  std::vector<SaveStruct> list = SkinsFromJson(prefs.GetString(kSave, ""), catalog);
  // Demoting the old Current entry keeps a single skin worn: with A Current and B requested, A
  // becomes NotActive and B Current.
  for (SaveStruct& s : list) {
    if (s.Name == name)
      s.State = SkinState::Current;
    else if (s.State == SkinState::Current)
      s.State = SkinState::NotActive;  // still owned
  }
  prefs.SetString(kSave, SkinsToJson(list));
  return {};
}

}  // namespace lumivo
