/*
 * Drives the music player, the effect pool and the audio manager inside a small engine and checks
 * volume, mute, chosen clip and stored settings. Silent clips are enough for fades and choices,
 * while tests that ask whether a source is busy load real clips on SDL's dummy driver. The
 * preference store has to be registered before a player is created, because a stored mute choice
 * is applied at creation. Many calls are static and reach whichever player is alive, so each test
 * builds its own and the fixture unloads it afterwards.
 */
#include <gtest/gtest.h>

#include "audio/music.h"
#include "audio/play_sound.h"
#include "audio/sound_connector.h"
#include "audio/sounds.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace {

struct AudioFixture : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  std::unique_ptr<platform::AudioClip> theme = platform::AudioClip::Silent("theme");
  std::unique_ptr<platform::AudioClip> song = platform::AudioClip::Silent("song");
  void SetUp() override { engine.services().Set<platform::PreferenceStore>(&prefs); }
  // Members are destroyed in reverse order, so the clips and the store go before the engine.
  // Objects and services that point at them have to be dropped here first.
  void TearDown() override {
    engine.UnloadAll();
    engine.services().Clear();
  }
  // The clips are assigned between the two batch calls, so the component already has them when
  // EndBatch is reached.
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
    // The scale stays at 0 after the call. Only the frame step moves time on, so 0.1 s is about
    // six frames.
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
  // Short enough to land inside the fade-out: the volume has left its maximum, but the new song
  // hasn't replaced the theme.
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
  // The argument says off and the stored value says on, so false is stored as 1.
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
  // The common level is taken from the first source, the only one whose volume was set before the
  // batch ended.
  EXPECT_FLOAT_EQ(s->CommonSoundLevel, 0.6f);
  SoundConnector::PlaySoundStatic(1);
  EXPECT_EQ(s->lastSource(), 0) << "the first idle source";
  EXPECT_EQ(s->Audios[0]->clip(), song.get());
  // Two effects are listed, so only 0 and 1 are valid. 7 and -1 try both sides of the range.
  SoundConnector::PlaySoundStatic(7);
  SoundConnector::PlaySoundStatic(-1);
  EXPECT_EQ(s->Audios[0]->clip(), song.get()) << "out-of-range effects are ignored";
  s->SoundTurnOn(true);
  // Passing true mutes: the stored value becomes 0 and the sources go silent.
  EXPECT_EQ(prefs.GetInt(Sounds::kSoundOnKey, -1), 0);
  for (auto& a : s->Audios) EXPECT_TRUE(a->mute());
}

// No component is created here, so the static calls find no instance to act on and must return
// without effect.
TEST(AudioWithoutPlayers, StaticCallsAreIgnoredAndStoreNothing) {
  platform::PreferenceStore prefs;
  Music::Play("Game");
  Music::Stop();
  Music::SoundOff(true);
  SoundConnector::PlaySoundStatic(0);
  EXPECT_FALSE(Music::instance);
  EXPECT_FALSE(prefs.HasKey(Music::kMusicOnKey)) << "no player, no stored choice";
}

namespace {

// Real clips on the dummy driver, so sources really play (and stay busy).
struct PlayingAudio : AudioFixture {
  std::unique_ptr<platform::AudioClip> longClip, clickClip;
  void SetUp() override {
    AudioFixture::SetUp();
    // SDL reads the variable when audio is initialised, so it has to be set before Init.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(platform::AudioSystem::Init());
    const std::string dir = std::string(LUMIVO_BINARY_DIR) + "/assets/sounds/";
    longClip = platform::AudioClip::Load(dir + "music_game.ogg");
    clickClip = platform::AudioClip::Load(dir + "click.wav");
    // A silent clip would leave the sources idle, and the checks for busy ones would fail for the
    // wrong reason.
    ASSERT_FALSE(longClip->IsSilent());
  }
  void TearDown() override {
    // The pause belongs to the whole audio system, not to the fixture, so a test that stops
    // halfway must not leave it on for the next one.
    platform::AudioSystem::SetPaused(false);
    AudioFixture::TearDown();
  }
};

}  // namespace

TEST_F(PlayingAudio, VoicePoolTakesTheFirstIdleSourceAndCutsTheLastWhenAllAreBusy) {
  engine.BeginBatch();
  auto* s = engine.CreateObject("Sounds")->AddComponent<Sounds>();
  s->SoundsList = {longClip.get(), clickClip.get()};
  for (int i = 0; i < 3; ++i) s->Audios.push_back(std::make_unique<platform::AudioSource>());
  engine.EndBatch();
  // The long clip fills sources 0, 1 and 2 in turn and is still playing on all three when the next
  // effect arrives.
  for (int i = 0; i < 3; ++i) s->PlaySound(0);
  for (auto& a : s->Audios) EXPECT_TRUE(a->IsPlaying());
  EXPECT_EQ(s->lastSource(), 2) << "the third took the third";
  s->PlaySound(1);
  EXPECT_EQ(s->lastSource(), 2) << "all busy: the last one is cut off";
  EXPECT_EQ(s->Audios[2]->clip(), clickClip.get());
  s->Audios[0]->Stop();
  s->PlayGameSound(1);
  EXPECT_EQ(s->lastSource(), 0) << "the first is idle again";
  // The pitch may lie up to 0.015 from normal, and the last 0.0001 allows for rounding.
  EXPECT_NEAR(s->Audios[0]->pitch(), 1.0f, 0.0151f);
}

TEST_F(PlayingAudio, MutedMusicPlaysOnSilentlyAndSoundHoldsWhileTheGameIsAway) {
  Music* m = MakeMusic();
  // Replaces the silent song before Play picks one, since a silent clip could not show that the
  // source keeps playing.
  m->GameSongs = {longClip.get()};
  Music::Play("Game");
  ASSERT_TRUE(m->AudioMain.IsPlaying());
  Music::SoundOff(true);
  EXPECT_TRUE(m->AudioMain.IsPlaying()) << "muted, not stopped";
  Music::SoundOff(false);
  EXPECT_TRUE(m->AudioMain.IsPlaying());
  EXPECT_FALSE(m->AudioMain.mute());

  platform::AudioSystem::SetPaused(true);
  EXPECT_TRUE(platform::AudioSystem::IsPaused());
  // A held source still reports that it is playing, so a pause can't be mistaken for the end of a
  // clip.
  EXPECT_TRUE(m->AudioMain.IsPlaying()) << "held where it is, not ended";
  platform::AudioSystem::SetPaused(false);
  EXPECT_TRUE(m->AudioMain.IsPlaying());
}

TEST_F(PlayingAudio, AudioManagerRestartsItsSourceAndPlaySoundGoesThroughIt) {
  engine.BeginBatch();
  auto* am = engine.CreateObject("AudioManager")->AddComponent<AudioManager>();
  auto* button = engine.CreateObject("Button")->AddComponent<PlaySound>();
  engine.EndBatch();
  am->PlaySound(AudioManager::SoundType::Click);
  EXPECT_FALSE(am->SoundSource.IsPlaying()) << "no clips: ignored";
  am->Sounds = {longClip.get()};
  am->SoundSource.SetVolume(0.2f);
  // The button was given no reference to the manager and has to reach the live one by itself.
  button->OnClick_PlaySound();
  EXPECT_TRUE(am->SoundSource.IsPlaying());
  // The volume was 0.2 just before, so 1 shows that playing an effect sets it back to full.
  EXPECT_FLOAT_EQ(am->SoundSource.volume(), 1.0f);
  am->PlayMusic(AudioManager::MusicType::MainMusic);
  EXPECT_FALSE(am->MusicSource.IsPlaying()) << "no music clips: ignored";
}
