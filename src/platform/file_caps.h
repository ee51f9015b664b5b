#pragma once
// How large each kind of file the game reads may be. A file is measured before it is read, so
// a huge or endless one (a 50 MB level, /dev/zero) is refused at once instead of filling memory.
// Each cap leaves ample room over the largest file of its kind that ships.
#include <cstddef>

namespace platform {

struct FileCap {
  std::size_t bytes;
  const char* kind;  // named in the error: "a level file"
};

// A level of 1000 anchors (the most a level may have) takes about 30 KB; the largest is 1 KB.
inline constexpr FileCap kLevelFileCap{256 * 1024, "a level file"};
// A pack holds some dozens of levels; the largest is 7 KB.
inline constexpr FileCap kPackFileCap{4 * 1024 * 1024, "a pack file"};
inline constexpr FileCap kLevelOrderFileCap{256 * 1024, "a level order file"};
// assets/config/*.json, the tuning files and the level plan; the largest is 8 KB.
inline constexpr FileCap kConfigFileCap{1024 * 1024, "a config file"};
// The texts of every language in one file; 113 KB for today's languages.
inline constexpr FileCap kTextsFileCap{16 * 1024 * 1024, "a texts file"};
// The privacy policy, the credits: a few KB each.
inline constexpr FileCap kPlainTextFileCap{1024 * 1024, "a text file"};

}  // namespace platform
