/*
 * Runs a real engine through scenes, frames, activation, templates and destruction, and checks the
 * order in which components are called back. Probe components append an entry per callback to a
 * log owned by the fixture; a test acts on the engine, takes the log and compares it with a
 * written-out list. Taking also empties the log, so an expectation covers just what happened since
 * the previous take. Small components local to a test act from inside their own callbacks, where
 * creation, enabling and destruction overlap.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Keeps a plain pointer to the log, so the log has to outlive the probe, including its OnDestroy.
// The name leads each entry, which keeps several probes on one log apart.
class Probe : public platform::Component {
 public:
  explicit Probe(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
  std::string field = "unset";
  void Awake() override { Say("Awake(" + field + ")"); }
  void OnEnable() override { Say("OnEnable"); }
  void Start() override { Say("Start"); }
  void Update() override { Say("Update"); }
  void LateUpdate() override { Say("LateUpdate"); }
  void FixedUpdate() override { Say("FixedUpdate"); }
  void OnDisable() override { Say("OnDisable"); }
  void OnDestroy() override { Say("OnDestroy"); }

 private:
  void Say(const std::string& s) { log_->push_back(name_ + "." + s); }
  Log* log_;
  std::string name_;
};

struct EngineFixture : ::testing::Test {
  Log log;  // before the engine: objects still alive when it goes write here as they are destroyed
  platform::Engine engine;
  void Frame() { engine.Frame(1.0 / 60); }
  Log Take() { return std::exchange(log, {}); }
};

}  // namespace

TEST_F(EngineFixture, LifecycleOrderAcrossCreationFramesDisableAndDestroy) {
  engine.RegisterScene("S", [&](platform::Scene& s) {
    auto* go = s.CreateObject("a");
    auto* p = go->AddComponent<Probe>(&log, "a");
    p->field = "authored";  // set before Awake, as a scene file would
  });
  engine.LoadScene("S");
  // Waking waits until the scene's builder is done; otherwise the field set after AddComponent
  // would come too late and Awake would log "unset".
  EXPECT_EQ(Take(), (Log{"a.Awake(authored)", "a.OnEnable"}));

  engine.time().fixedDeltaTime = 0.005;
  engine.Frame(0.0125);  // two physics steps, then the frame
  EXPECT_EQ(Take(), (Log{"a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}))
      << "FixedUpdate waits for Start";
  // One step whether or not the 0.0025 s left from the last frame is carried over: 0.005 or 0.0075
  // against a step of 0.005.
  engine.Frame(0.005);
  EXPECT_EQ(Take(), (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  auto* go = engine.Find("a");
  go->SetActive(false);
  EXPECT_EQ(Take(), (Log{"a.OnDisable"}));
  Frame();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Log{"a.OnEnable"}));

  platform::Ref<Probe> ref = go->GetComponent<Probe>();
  engine.time().timeScale = 0;
  Frame();
  // Time scale 0 stops the physics steps but not the frame callbacks. There is no a.Start either:
  // it ran once, and re-enabling does not repeat it.
  EXPECT_EQ(Take(), (Log{"a.Update", "a.LateUpdate"})) << "no physics steps at time scale 0";
  engine.time().timeScale = 1;

  go->AddComponent<Probe>(&log, "b");
  // Outside a scene builder or batch, AddComponent wakes the component before it returns, so
  // nothing can be assigned ahead of Awake.
  EXPECT_EQ(Take(), (Log{"b.Awake(unset)", "b.OnEnable"}));
  // Destroy inside a frame waits for its end; the object still updates this frame.
  struct Killer : platform::Component {
    void Update() override { engine().Destroy(gameObject()); }
  };
  go->AddComponent<Killer>();
  // A zero-length frame has no physics steps, which keeps FixedUpdate out of the list. Both probes
  // get Update before either gets LateUpdate, and both get OnDisable before either gets OnDestroy.
  engine.Frame(0.0);
  EXPECT_EQ(Take(), (Log{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                         "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
  EXPECT_FALSE(ref) << "a destroyed component answers false";
  EXPECT_EQ(engine.Find("a"), nullptr);
}

TEST_F(EngineFixture, DeactivationStopsSequencesAndChildrenFollowParent) {
  auto* parent = engine.CreateObject("parent");
  auto* child = engine.CreateObject("child", &parent->transform());
  auto* p = child->AddComponent<Probe>(&log, "c");
  int ticks = 0;
  // The counter is a parameter, not a capture, because a coroutine's frame keeps its parameters
  // while captures stay behind in the lambda object. The reference needs ticks to outlive the
  // sequence.
  auto ticker = [](int& n) -> core::Sequence {
    for (;;) {
      ++n;
      co_await core::Wait::Frame();
    }
  };
  p->StartSequence(ticker(ticks));
  Frame();
  // One frame, two ticks: starting the sequence runs it up to its first wait, and the frame
  // resumes it once.
  EXPECT_EQ(ticks, 2);
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  Frame();
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(engine.sequences().Count(), 0u);
  Take();
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Log{"c.OnEnable"}));
}

TEST_F(EngineFixture, SceneChangeEndsOldObjectsAndKeepsPersistentOnes) {
  int loaded = 0;
  engine.sceneLoaded.Add([&](platform::Scene&) { ++loaded; });
  engine.RegisterScene("A", [&](platform::Scene& s) {
    s.CreateObject("local")->AddComponent<Probe>(&log, "local");
    auto* keep = s.CreateObject("keeper");
    keep->AddComponent<Probe>(&log, "keep");
    s.engine().DontDestroyOnLoad(keep);
  });
  engine.RegisterScene("B", [&](platform::Scene& s) { s.CreateObject("b"); });
  engine.LoadScene(0);
  Take();
  auto op = engine.LoadSceneAsync("B");
  EXPECT_FALSE(op->isDone);
  Frame();  // requested during this frame's lifetime: loads after a further frame
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.activeScene()->name(), "B");
  EXPECT_NE(engine.Find("keeper"), nullptr);
  EXPECT_EQ(engine.Find("local"), nullptr);
  EXPECT_EQ(loaded, 2);
  // The frames also log updates that do not matter here, so single entries are looked up instead
  // of comparing the whole list.
  Log l = Take();
  EXPECT_NE(std::find(l.begin(), l.end(), "local.OnDestroy"), l.end());
  EXPECT_EQ(std::find(l.begin(), l.end(), "keep.OnDestroy"), l.end());
}

TEST_F(EngineFixture, TemplatesInstantiateAndPrototypesRunNoLifecycle) {
  platform::Template tmpl{"thing", [&](platform::Engine& e, platform::Transform* parent) {
                            auto* go = e.CreateObject("thing", parent);
                            go->SetTag("Follow Objects");
                            // Set after AddComponent, yet Awake logs "tmpl" below: Instantiate
                            // holds back waking until the builder has returned.
                            go->AddComponent<Probe>(&log, "t")->field = "tmpl";
                            return go;
                          }};
  auto* proto = engine.Prototype(tmpl);
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(engine.Prototype(tmpl), proto);
  EXPECT_EQ(engine.FindObjectOfType<Probe>(true), nullptr) << "prototypes are not in the scene";
  auto* copy = engine.Instantiate(tmpl);
  EXPECT_EQ(Take(), (Log{"t.Awake(tmpl)", "t.OnEnable"}));
  // The builder gave the prototype the same tag, so finding the copy shows that the tag search
  // passes prototypes by.
  EXPECT_EQ(engine.FindWithTag("Follow Objects"), copy);
  EXPECT_EQ(engine.FindObjectOfType<Probe>(), copy->GetComponent<Probe>());
}

TEST_F(EngineFixture, DestroyingItsOwnObjectDuringCreationWaitsUntilTheCallReturns) {
  struct SelfDestruct : platform::Component {
    Log* log = nullptr;
    void Awake() override { engine().Destroy(gameObject()); }
    void OnEnable() override { log->push_back("enabled"); }
    void OnDestroy() override { log->push_back("destroyed"); }
  };
  // The batch holds back Awake until EndBatch. Without it, AddComponent would wake the component
  // before its log pointer is set.
  engine.BeginBatch();
  auto* go = engine.CreateObject("doomed");
  go->AddComponent<SelfDestruct>()->log = &log;
  engine.EndBatch();
  EXPECT_EQ(Take(), (Log{"destroyed"})) << "no OnEnable for an object on its way out";
  EXPECT_EQ(engine.Find("doomed"), nullptr);
}

TEST_F(EngineFixture, CopiedTemplatesShareOnePrototypeAndNewOnesGetTheirOwn) {
  auto make = [](const std::string& name) {
    return platform::Template{name, [name](platform::Engine& e, platform::Transform* p) {
                                return e.CreateObject(name, p);
                              }};
  };
  platform::Template a = make("a");
  platform::Template copy = a;
  EXPECT_EQ(engine.Prototype(a), engine.Prototype(copy));
  std::vector<platform::Template> many;
  for (int i = 0; i < 8; ++i) many.push_back(make("t" + std::to_string(i)));
  // The eight templates come from the same lambda and differ just by name, so a prototype handed
  // to the wrong template shows up here.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(engine.Prototype(many[std::size_t(i)])->name(), "t" + std::to_string(i));
}

TEST_F(EngineFixture, InstantiateInsideACreationCallWakesOnlyItsOwnObjects) {
  platform::Template child{"child", [&](platform::Engine& e, platform::Transform* p) {
                             auto* go = e.CreateObject("child", p);
                             go->AddComponent<Probe>(&log, "child");
                             return go;
                           }};
  struct Spawner : platform::Component {
    const platform::Template* tmpl = nullptr;
    Log* log = nullptr;
    void Awake() override {
      log->push_back("spawner.Awake");
      // Nested inside the scene's own waking: the child wakes before this call returns, but
      // "last", built already and still asleep, keeps its turn.
      engine().Instantiate(*tmpl);
      log->push_back("spawner.after");
    }
  };
  engine.RegisterScene("S", [&](platform::Scene& s) {
    s.CreateObject("first")->AddComponent<Probe>(&log, "first");
    auto* sp = s.CreateObject("spawner")->AddComponent<Spawner>();
    sp->tmpl = &child;
    sp->log = &log;
    s.CreateObject("last")->AddComponent<Probe>(&log, "last");
    s.engine().Instantiate(child);  // by the author: wakes with the scene, in order
  });
  engine.LoadScene("S");
  EXPECT_EQ(Take(),
            (Log{"first.Awake(unset)", "first.OnEnable", "spawner.Awake", "child.Awake(unset)",
                 "child.OnEnable", "spawner.after", "last.Awake(unset)", "last.OnEnable",
                 "child.Awake(unset)", "child.OnEnable"}));
}

// The dot is switched on by the press handler's Update: it must move in that same frame, while
// an object made during Update still waits for the next one.
TEST_F(EngineFixture, AComponentReEnabledByAnUpdateRunsInTheSamePass) {
  auto* go = engine.CreateObject("late");
  auto* late = go->AddComponent<Probe>(&log, "late");
  late->SetEnabled(false);
  struct Switcher : platform::Component {
    Probe* target = nullptr;
    Log* log = nullptr;
    bool fire = false;
    void Update() override {
      if (!fire) return;
      fire = false;
      target->SetEnabled(true);
      engine().CreateObject("made")->AddComponent<Probe>(log, "made");
    }
  };
  auto* sw = engine.CreateObject("switch")->AddComponent<Switcher>();
  sw->target = late;
  sw->log = &log;
  Take();
  // A disabled component gets no Start; it comes in the first frame in which the component is
  // enabled, as the next list shows.
  Frame();
  EXPECT_TRUE(Take().empty());
  sw->fire = true;
  Frame();
  // OnEnable and the new object's Awake run inside Switcher's Update call. "late" then gets Start
  // and Update in that pass although its object was created ahead of the switch, while "made" has
  // to wait for its Start.
  EXPECT_EQ(Take(), (Log{"late.OnEnable", "made.Awake(unset)", "made.OnEnable", "late.Start",
                         "late.Update", "late.LateUpdate"}));
  engine.Frame(0.0);  // no physics steps
  EXPECT_EQ(Take(), (Log{"made.Start", "late.Update", "made.Update", "late.LateUpdate",
                         "made.LateUpdate"}));
}
