// The tuning-values connector's two text files, and the project configuration asset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "levels/gd_connector_lumivo.h"
#include "levels/project_config.h"
#include "platform/engine.h"

namespace fs = std::filesystem;

namespace {

struct TuningValuesTest : ::testing::Test {
  // The process id keeps test programs running at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("lumivo-tuning-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(folder);
    ::setenv("LUMIVO_DATA", folder.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("LUMIVO_DATA");
    fs::remove_all(folder);
  }
  // Reads the whole file; the empty braces make the end-of-stream iterator. A file that cannot be
  // opened gives an empty text, so a comparison with the expected content fails rather than
  // crashes.
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(TuningValuesTest, ValuesAndCurvesGoThroughTheFilesUnchanged) {
  EditorValue speed("speed"), gap("gap");
  speed.valueCurrent = 2.5f;
  // Both numbers are exact in binary, so they can be compared for equality after the trip through
  // text.
  gap.valueCurrent = -0.125f;
  EditorCurve ease("ease");
  // Each key is time, value, incoming tangent, outgoing tangent. The middle key has four different
  // numbers, so a swapped pair would show after loading.
  ease.curve = platform::AnimationCurve({{0, 0, 0, 1.5f}, {0.5f, 0.75f, 2, -2}, {1, 1, 0.25f, 0}});
  EditorCurve empty("flat");
  empty.curve = platform::AnimationCurve();
  ASSERT_TRUE(GD_Connector_Lumivo::SetData({speed, gap}, {ease, empty}));
  EXPECT_EQ(Read(GD_Connector_Lumivo::ValuesFile()), "speed;2.5;\ngap;-0.125;\n");
  EXPECT_EQ(GD_Connector_Lumivo::ValuesFile(),
            folder.string() + "/Tools/Configurations/GD_Values.txt");
  // A curve line is the name, then its keys, each closed by @, with a semicolon after every
  // number. A curve without keys is just its name and one @, and must load again as a curve of
  // length 0 instead of vanishing.
  EXPECT_EQ(Read(GD_Connector_Lumivo::CurvesFile()),
            "ease@0;0;0;1.5;@0.5;0.75;2;-2;@1;1;0.25;0;@\nflat@\n");

  GD_Connector_Lumivo loaded;
  ASSERT_TRUE(loaded.LoadPreset());
  ASSERT_EQ(loaded.EditorValues.size(), 2u);
  EXPECT_EQ(loaded.EditorValues[0].label, "speed");
  EXPECT_EQ(loaded.EditorValues[0].value, 2.5f);
  EXPECT_EQ(loaded.EditorValues[1].field, "-0.125");
  ASSERT_EQ(loaded.EditorCurves.size(), 2u);
  const auto& keys = loaded.EditorCurves[0].curve.keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[1].time, 0.5f);
  EXPECT_EQ(keys[1].value, 0.75f);
  EXPECT_EQ(keys[1].inTangent, 2);
  EXPECT_EQ(keys[1].outTangent, -2);
  EXPECT_EQ(loaded.EditorCurves[1].curve.length(), 0);
}

TEST_F(TuningValuesTest, ABadValueBecomesZeroABadCurveNumberStopsTheLoad) {
  fs::create_directories(folder / "Tools/Configurations");
  // The first value is not a number and the second does not fit a float; both become 0 and the
  // line after them is still read.
  std::ofstream(GD_Connector_Lumivo::ValuesFile()) << "speed;fast;\nhuge;1e300;\nok;3;\n";
  std::ofstream(GD_Connector_Lumivo::CurvesFile()) << "ease@0;0;0;0;@1;x;0;0;@\n";
  GD_Connector_Lumivo c;
  auto r = c.LoadPreset();
  ASSERT_FALSE(r);
  EXPECT_NE(
      r.error().find("GD_Curves.txt, line 1: curve \"ease\", keyframe 2: \"x\" is not a number"),
      std::string::npos)
      << r.error();
  // The values stay loaded although LoadPreset failed on the curves, so a failed load can leave
  // the connector partly filled.
  ASSERT_EQ(c.EditorValues.size(), 3u);
  EXPECT_EQ(c.EditorValues[0].value, 0);
  EXPECT_EQ(c.EditorValues[0].field, "0");
  EXPECT_EQ(c.EditorValues[1].value, 0) << "out of range is not a number";
  EXPECT_EQ(c.EditorValues[2].value, 3);

  fs::remove(GD_Connector_Lumivo::CurvesFile());
  auto missing = c.LoadPreset();
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("GD_Curves.txt"), std::string::npos);
}

TEST_F(TuningValuesTest, SavingReplacesTheSceneConnectorWithAnEmptyOne) {
  platform::Engine engine;
  auto* go = engine.CreateObject("Config");
  auto* old = go->AddComponent<GD_Connector_Lumivo>();
  old->EditorValues.emplace_back("x");
  // Passing the engine makes SetData replace the connector in the scene as well as write the
  // files. The old pointer must not be used after this, so the test searches for the connector
  // again.
  ASSERT_TRUE(GD_Connector_Lumivo::SetData(old->EditorValues, {}, &engine));
  engine.Frame(1.0 / 60);
  auto all = engine.FindObjectsOfType<GD_Connector_Lumivo>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0]->EditorValues.empty()) << "the new connector starts with empty lists";
}

TEST(ProjectConfig, TheShippedFileLoadsAndBadFieldsAreNamed) {
  auto shipped =
      AndroidProjectConfig::Load(std::string(LUMIVO_SOURCE_DIR) + "/assets/config/project.json");
  ASSERT_TRUE(shipped) << shipped.error();
  EXPECT_EQ(shipped.value().General.TextPath, "texts/privacy_policy");
  EXPECT_EQ(shipped.value().StoreUrl(),
            "https://play.google.com/store/apps/details?id=com.lumivogames.lumivo");

  const fs::path file =
      fs::temp_directory_path() / ("lumivo-project-" + std::to_string(::getpid()) + ".json");
  // Each case breaks one rule, down to a field nested three levels deep and a file whose top level
  // is a list. A timeout of 0 is refused too, with the same message as a value of the wrong type.
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"General": {"Version": 3}})", "General.Version must be a text"},
      {R"({"Android": {"KeyData": {"Key": {"AccountUrl": false}}}})",
       "Android.KeyData.Key.AccountUrl must be a text"},
      {R"({"Services": {"BundlePublicKey": "abc"}})",
       "Services.BundlePublicKey must be 64 hexadecimal digits"},
      {R"({"Services": {"BundleTimeoutSeconds": 0}})",
       "Services.BundleTimeoutSeconds must be a number"},
      {R"([1, 2])", "must hold one object"},
  };
  for (const Case& c : cases) {
    // The temporary stream truncates the file, writes and closes at the end of this statement, so
    // Load sees the complete text of this case and nothing of the one before.
    std::ofstream(file) << c.json;
    auto r = AndroidProjectConfig::Load(file.string());
    ASSERT_FALSE(r) << c.json;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(file.string()), std::string::npos);
  }
  fs::remove(file);
}

}  // namespace
