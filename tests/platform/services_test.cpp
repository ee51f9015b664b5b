// The engine's services: one object per type, found by the type that was named when it was
// registered; removing gives way only to the one registered.
#include "platform/services.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {
struct Store {
  int value = 0;
};
struct Clock {};
struct FakeStore : Store {};
}  // namespace

TEST(Services, EachTypeHasItsOwnSlotAndAnUnsetOneIsNull) {
  platform::Services s;
  EXPECT_EQ(s.Get<Store>(), nullptr);
  Store store;
  Clock clock;
  s.Set<Store>(&store);
  s.Set<Clock>(&clock);
  EXPECT_EQ(s.Get<Store>(), &store);
  EXPECT_EQ(s.Get<Clock>(), &clock);
  // A derived object registered as its base is what the base's users find.
  FakeStore fake;
  s.Set<Store>(&fake);
  EXPECT_EQ(s.Get<Store>(), &fake);
  EXPECT_EQ(s.Get<FakeStore>(), nullptr);
  s.Clear();
  EXPECT_EQ(s.Get<Store>(), nullptr);
  EXPECT_EQ(s.Get<Clock>(), nullptr);
}

TEST(Services, RemovingAnOwnerThatWasReplacedLeavesTheNewOne) {
  platform::Services s;
  Store first, second;
  s.Set<Store>(&first);
  s.Set<Store>(&second);
  s.Remove<Store>(&first);
  EXPECT_EQ(s.Get<Store>(), &second);
  s.Remove<Store>(&second);
  EXPECT_EQ(s.Get<Store>(), nullptr);
}

TEST(Services, TwoEnginesKeepTheirOwn) {
  platform::Engine a, b;
  Store sa, sb;
  a.services().Set<Store>(&sa);
  b.services().Set<Store>(&sb);
  EXPECT_EQ(a.services().Get<Store>(), &sa);
  EXPECT_EQ(b.services().Get<Store>(), &sb);
  auto* go = a.CreateObject("Holder");
  auto* c = go->AddComponent<platform::Component>();
  EXPECT_EQ(c->services().Get<Store>(), &sa) << "a component reaches its own engine's";
}
