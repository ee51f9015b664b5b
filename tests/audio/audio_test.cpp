#include <gtest/gtest.h>

#include "audio/music.h"
#include "audio/sound_connector.h"
#include "audio/sounds.h"
#include "levels/game_services.h"
#include "platform/prefs.h"

namespace {

struct AudioFixture : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  std::unique_ptr<platform::AudioClip> theme = platform::AudioClip::Silent("theme");
  std::unique_ptr<platform::AudioClip> song = platform::AudioClip::Silent("song");
  void SetUp() override { GameServices::Get().prefs = &prefs; }
  void TearDown() override {
    engine.UnloadAll();
    GameServices::Get() = {};
  }
  Music* MakeMusic() {
    engine.BeginBatch();
    auto* m = engine.CreateObject("Music")->AddComponent<Music>();
    m->MainTheme = theme.get();
    m->GameSongs = {song.get()};
    engine.EndBatch();
    return m;
  }
  // Real time runs on while game time is frozen, as under an open window.
  void RealSeconds(double s) {
    engine.time().timeScale = 0;
    for (double t = 0; t < s; t += 1.0 / 60) engine.Frame(1.0 / 60);
  }
};

}  // namespace

TEST_F(AudioFixture, SwitchFadesOutThenInOnRealTimeUpToAQuarter) {
  Music* m = MakeMusic();
  engine.RegisterScene("Menu", [](platform::Scene&) {});
  engine.LoadScene("Menu");  // the scene-loaded notification picks the theme
  EXPECT_EQ(m->Playing(), theme.get()) << "from volume 0 the clip starts at once";
  RealSeconds(0.5);
  EXPECT_FLOAT_EQ(m->AudioMain.volume(), Music::kMaxVolume);
  Music::Play("Game");
  RealSeconds(0.1);
  const float mid = m->AudioMain.volume();
  EXPECT_LT(mid, Music::kMaxVolume);
  EXPECT_EQ(m->Playing(), theme.get()) << "still fading the old clip out";
  Music::Stop();  // stops the switch where it is and fades from there
  RealSeconds(0.5);
  EXPECT_FLOAT_EQ(m->AudioMain.volume(), 0.0f);
  EXPECT_EQ(m->Playing(), theme.get()) << "the clip plays on at volume 0";
}

TEST_F(AudioFixture, MuteChoicesAreStoredAndAppliedAtCreation) {
  prefs.SetInt(Music::kMusicOnKey, 0);
  Music* m = MakeMusic();
  EXPECT_TRUE(m->AudioMain.mute());
  Music::SoundOff(false);
  EXPECT_EQ(prefs.GetInt(Music::kMusicOnKey, -1), 1);
  EXPECT_FALSE(m->AudioMain.mute());
}

TEST_F(AudioFixture, EffectsUseTheVoicePoolAndIgnoreBadIndexes) {
  engine.BeginBatch();
  auto* s = engine.CreateObject("Sounds")->AddComponent<Sounds>();
  s->SoundsList = {theme.get(), song.get()};
  for (int i = 0; i < 3; ++i) s->Audios.push_back(std::make_unique<platform::AudioSource>());
  s->Audios[0]->SetVolume(0.6f);
  engine.EndBatch();
  EXPECT_FLOAT_EQ(s->CommonSoundLevel, 0.6f);
  SoundConnector::PlaySoundStatic(1);
  EXPECT_EQ(s->lastSource(), 0) << "the first idle source";
  EXPECT_EQ(s->Audios[0]->clip(), song.get());
  SoundConnector::PlaySoundStatic(7);
  SoundConnector::PlaySoundStatic(-1);
  EXPECT_EQ(s->Audios[0]->clip(), song.get()) << "out-of-range effects are ignored";
  s->SoundTurnOn(true);
  EXPECT_EQ(prefs.GetInt(Sounds::kSoundOnKey, -1), 0);
  for (auto& a : s->Audios) EXPECT_TRUE(a->mute());
}

TEST(AudioWithoutPlayers, StaticCallsAreIgnoredAndStoreNothing) {
  platform::PreferenceStore prefs;
  GameServices::Get().prefs = &prefs;
  Music::Play("Game");
  Music::Stop();
  Music::SoundOff(true);
  SoundConnector::PlaySoundStatic(0);
  EXPECT_FALSE(Music::instance);
  EXPECT_FALSE(prefs.HasKey(Music::kMusicOnKey)) << "no player, no stored choice";
  GameServices::Get() = {};
}
