// The analytics chain of a scene: EventSender -> Analytics -> SendWithFirebase -> the sink, with
// the service's name rule checked after sending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/analytics.h"
#include "platform/json.h"
#include "services/analytics.h"
#include "services/event_sender.h"
#include "services/send_with_firebase.h"
#include "services_fixture.h"

namespace {

// Gives each test an analytics service that writes into a folder of its own. The fixture owns the
// service; the engine is handed a plain pointer.
struct AnalyticsChainTest : ServicesFixture {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumivo-chain-" + std::to_string(::getpid()));
  std::unique_ptr<platform::AnalyticsService> sink;

  AnalyticsChainTest() {
    std::filesystem::remove_all(folder);
    sink = std::move(platform::AnalyticsService::Open({folder.string()}).value());
    engine.services().Set<platform::AnalyticsService>(sink.get());
  }
  ~AnalyticsChainTest() override {
    // The scene is unloaded while the service is still registered. Then the pointer is cleared
    // before the service is destroyed, and the folder is deleted last, when nothing writes to it.
    engine.UnloadAll();
    engine.services().Set<platform::AnalyticsService>(nullptr);
    sink.reset();
    std::filesystem::remove_all(folder);
  }
  // Reads back the service's current file, one JSON object per line, in the order written. Lines
  // that do not parse are skipped, while an object without a name yields an empty string and so
  // shows up in a comparison.
  std::vector<std::string> SinkNames() {
    std::vector<std::string> out;
    std::ifstream in(sink->CurrentFile());
    std::string line;
    while (std::getline(in, line)) {
      auto j = platform::ParseJson(line, "sink");
      if (j) out.push_back(platform::JsonString(j.value(), "name").value_or(""));
    }
    return out;
  }
};

TEST_F(AnalyticsChainTest, NamesTravelTheChainAndBrokenRulesAreOnlyLogged) {
  auto* sender = engine.CreateObject("EventSender")->AddComponent<EventSender>();
  auto* obj = engine.CreateObject("Analytics");
  obj->AddComponent<Analytics>();
  obj->AddComponent<SendWithFirebase>();
  // One character over the limit of 40 that the end of this test confirms.
  const std::string tooLong(41, 'a');
  for (const std::string& name :
       {std::string("Event_Win_Level_5"), std::string("Event_Win_Level_5_Stars_2"), tooLong,
        std::string("Event Win")})
    sender->Send(name);
  // All four names arrive, in the order sent: the name check only logs and holds nothing back.
  EXPECT_EQ(SinkNames(), (std::vector<std::string>{"Event_Win_Level_5", "Event_Win_Level_5_Stars_2",
                                                   tooLong, "Event Win"}));
  for (const char* line :
       {"EventSender Send", "EventSender Send Not Null", "Analytics", "Analytics Send Not Null",
        "SendWithFirebase", "[ANALYTICS] Event_Win_Level_5_Stars_2", "Reached max symbols count",
        "Used deprecate symbol in event"})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_FALSE(Logged("[ANALYTICS] " + tooLong));
  // Emptied so that the next expectation can be met only by the direct call below.
  log.clear();
  SendWithFirebase::DebugLogCheck(std::string(40, 'a'), true);
  EXPECT_TRUE(Logged("[ANALYTICS] " + std::string(40, 'a'))) << "40 characters are allowed";
}

TEST_F(AnalyticsChainTest, ASceneWithoutAReceiverDropsEvents) {
  auto* sender = engine.CreateObject("EventSender")->AddComponent<EventSender>();
  sender->Send("Event_Start_Level_1");
  // The first line is logged on each Send, the second only when there is a receiver; together they
  // show that the event stopped at the sender.
  EXPECT_TRUE(Logged("EventSender Send"));
  EXPECT_FALSE(Logged("EventSender Send Not Null"));
  EXPECT_TRUE(SinkNames().empty());
}

}  // namespace
