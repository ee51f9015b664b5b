// The data folder is found without SDL, and it must be the very folder SDL's preference path
// names: the player's stored progress lives there.
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class Env {
 public:
  explicit Env(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~Env() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  void Set(const std::optional<std::string>& v) {
    v ? setenv(name_, v->c_str(), 1) : unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string SdlPrefPath() {
  char* p = SDL_GetPrefPath("Lumivo", "Lumivo");
  std::string out = p ? p : "";
  SDL_free(p);
  return out;
}

TEST(UserFoldersTest, TheDataFolderIsSdlsPreferencePath) {
  const fs::path root = fs::temp_directory_path() / ("lumivo_folders_" + std::to_string(getpid()));
  fs::remove_all(root);
  Env home("HOME"), data("XDG_DATA_HOME"), over("LUMIVO_DATA");
  over.Set(std::nullopt);
  struct Case {
    std::optional<std::string> home, data;
    bool asSdl = true;
  };
  const std::string r = root.string();
  const Case cases[] = {
      {r + "/home", std::nullopt},   // ~/.local/share, made when missing
      {r + "/home/", std::nullopt},  // a home with a trailing slash
      {r + "/home", r + "/xdg"},     // XDG_DATA_HOME wins
      {r + "/home", r + "/xdg2/"},   // with a trailing slash
      // Set but empty: unset, as the XDG rules say (SDL would answer "/Lumivo/Lumivo/").
      {r + "/home", std::string(), false},
  };
  for (const Case& c : cases) {
    home.Set(c.home);
    data.Set(c.data);
    auto ours = AppDataFolder();
    ASSERT_TRUE(ours) << ours.error();
    const std::string sdl = c.asSdl ? SdlPrefPath() : r + "/home/.local/share/Lumivo/Lumivo/";
    EXPECT_EQ(ours.value(), sdl) << "HOME=" << c.home.value_or("-")
                                 << " XDG_DATA_HOME=" << c.data.value_or("-");
    EXPECT_TRUE(fs::is_directory(ours.value()));
    struct stat st {};
    ASSERT_EQ(::stat(ours.value().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folder is the player's alone";
    auto prefs = PreferenceStore::DefaultPath();
    ASSERT_TRUE(prefs) << prefs.error();
    EXPECT_EQ(prefs.value(), sdl + "prefs.sqlite");
  }
  // With nowhere to put it, one clear line.
  home.Set(std::nullopt);
  data.Set(std::nullopt);
  auto none = AppDataFolder();
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "no user data folder: neither XDG_DATA_HOME nor HOME is set");
  // LUMIVO_DATA moves the game's own files, not the preference store.
  over.Set(r + "/over");
  home.Set(r + "/home");
  auto moved = UserDataFolder();
  ASSERT_TRUE(moved) << moved.error();
  EXPECT_EQ(moved.value(), r + "/over/");
  EXPECT_EQ(PreferenceStore::DefaultPath().value(),
            r + "/home/.local/share/Lumivo/Lumivo/prefs.sqlite");
  fs::remove_all(root);
}

}  // namespace
}  // namespace platform
