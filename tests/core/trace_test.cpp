/*
 * Checks that Trace writes an event as one JSON line to its sink, with type and time first and
 * then the fields in the order given, and writes nothing without a sink.
 */
#include "core/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Trace, OneJsonObjectPerEventAndSilentWhenOff) {
  std::vector<std::string> lines;
  core::Trace::Emit("nobody", {{"x", 1}});
  EXPECT_FALSE(core::Trace::Enabled());
  core::Trace::SetSink([&](std::string_view l) { lines.emplace_back(l); });
  core::Trace::SetClock([] { return 1.23456789; });
  core::Trace::Emit("score", {{"zone", "Green"},
                              {"score", 15.0f},
                              {"n", -1},
                              {"ok", true},
                              {"name", "a \"quoted\"\nline"},
                              core::TraceField::Raw("list", "[1,2]")});
  // The sink captures a local list by reference, so it must be removed before the test returns.
  core::Trace::SetSink(nullptr);
  core::Trace::SetClock(nullptr);
  core::Trace::Emit("after", {});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "{\"type\":\"score\",\"t\":1.2346,\"zone\":\"Green\",\"score\":15,\"n\":-1,\"ok\":true,"
            "\"name\":\"a \\\"quoted\\\"\\nline\",\"list\":[1,2]}");
}
