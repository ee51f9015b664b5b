#include "core/callback_list.h"

#include <gtest/gtest.h>

#include "core/mathc.h"

TEST(CallbackList, ListenerRemovingItselfWhileRaisedIsSafe) {
  core::CallbackList<int> list;
  std::vector<std::string> calls;
  core::ListenerId self = 0;
  self = list.Add([&](int v) {
    calls.push_back("a" + std::to_string(v));
    list.Remove(self);
  });
  list.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  list.Raise(1);
  list.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackList, RemovalDuringRaiseSkipsLaterListenerAndAdditionsWait) {
  core::CallbackList<> list;
  int b = 0, c = 0;
  core::ListenerId idB = 0;
  list.Add([&] {
    list.Remove(idB);
    list.Add([&] { ++c; });
  });
  idB = list.Add([&] { ++b; });
  list.Raise();
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0);
  list.Raise();
  EXPECT_EQ(c, 1);
}

// A listener that loads another scene destroys the component owning the list being raised:
// the raise stops there and touches nothing of the freed list (a use after free before).
TEST(CallbackList, AListenerMayDestroyTheListsOwner) {
  struct Owner {
    core::CallbackList<> list;
  };
  auto* owner = new Owner;
  int later = 0;
  owner->list.Add([&] { delete owner; });
  owner->list.Add([&] { ++later; });
  owner->list.Raise();
  EXPECT_EQ(later, 0);

  core::CallbackList<> original;
  original.Add([&] { ++later; });
  {
    core::CallbackList<> copy = original;  // a copy's end is not the original's
  }
  original.Raise();
  EXPECT_EQ(later, 1);
}

TEST(Mathc, ClosedClampWrapsOneLap) {
  struct Case {
    int value, count, expected;
  } cases[] = {{0, 5, 0}, {4, 5, 4}, {5, 5, 0}, {7, 5, 2}, {-1, 5, 4}, {-5, 5, 0}, {-6, 5, -1}};
  for (auto& c : cases)
    EXPECT_EQ(core::Mathc::ClosedClamp(c.value, c.count), c.expected) << c.value;
}
