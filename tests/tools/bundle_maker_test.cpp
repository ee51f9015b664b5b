// The bundle maker signs plain files of the content folder only: a link that points out of the
// folder, or two names a case-blind phone storage would take for one, stop it with a message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the built bundle tool on a small content folder in the temporary directory and checks its
// exit status and messages. One good run comes first, then each case adds a single bad entry,
// expects a refusal that names it, and takes it away again.
const fs::path kTool = fs::path(LUMIVO_BINARY_DIR) / "lumivo_bundle";
// Reaches the tool through an environment variable set for that one command.
constexpr const char* kSecret = "000819304d06603ce44daf5fc05ed62e689b1ee62bc7f7831c7e8cec6557a7c0";

using testsupport::ToolRun;

// Single quotes keep paths with spaces whole, and 2>&1 brings error messages into the output that
// the test searches.
ToolRun Make(const fs::path& root, const fs::path& out) {
  const std::string command = "LUMIVO_BUNDLE_SECRET=" + std::string(kSecret) + " '" +
                              kTool.string() + "' make --root '" + root.string() + "' --out '" +
                              out.string() + "' 2>&1";
  return testsupport::RunTool(command);
}

TEST(BundleMaker, RefusesLinksAndNamesThatDifferOnlyByCase) {
  // The process id keeps runs at the same time apart.
  const fs::path dir = fs::temp_directory_path() / ("lumivo-bundle-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "root" / "packs");
  fs::create_directories(dir / "root" / "pictures");
  std::ofstream(dir / "root" / "packs" / "pets.json") << "{}";
  std::ofstream(dir / "root" / "pictures" / "cat.png") << "png";
  std::ofstream(dir / "outside.txt") << "not for the bundle";
  const fs::path out = dir / "content.bundle";

  // The untouched folder must pass, so a later refusal can only come from the entry a case adds.
  ToolRun ok = Make(dir / "root", out);
  ASSERT_EQ(ok.code, 0) << ok.output;
  EXPECT_NE(ok.output.find("2 files"), std::string::npos) << ok.output;

  struct Case {
    const char* name;
    fs::path made;
    bool link;
    const char* says;
  };
  const Case cases[] = {
      {"a link out of the folder", dir / "root" / "packs" / "more.json", true, "symbolic link"},
      {"a name that differs only by case", dir / "root" / "pictures" / "Cat.png", false,
       "differ only by case"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cat.png needs a case-sensitive file system here; elsewhere it would open the existing
    // cat.png.
    if (c.link)
      fs::create_symlink(dir / "outside.txt", c.made);
    else
      std::ofstream(c.made) << "png";
    // The good run left a bundle here, which would make the check for a missing one fail.
    fs::remove(out);
    ToolRun refused = Make(dir / "root", out);
    EXPECT_NE(refused.code, 0);
    EXPECT_NE(refused.output.find(c.says), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find(c.made.filename().string()), std::string::npos) << refused.output;
    EXPECT_FALSE(fs::exists(out)) << "nothing is signed";
    fs::remove(c.made);
  }
  fs::remove_all(dir);
}

}  // namespace
