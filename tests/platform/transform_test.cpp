// World poses through a chain of parents, kept between changes: every change of the object or
// of any ancestor (moving, turning, scaling, re-parenting) shows in the next answer.
#include "platform/transform.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPosesFollowEveryChangeUpTheChain) {
  Transform root(nullptr), mid(nullptr), leaf(nullptr), other(nullptr);
  mid.SetParent(&root);
  leaf.SetParent(&mid);
  leaf.SetLocalPosition({1, 0, 0});
  ExpectNear(leaf.position(), {1, 0, 0});
  ExpectNear(glm::vec3(leaf.localToWorld()[3]), {1, 0, 0});  // asked once, then kept

  root.SetLocalPosition({10, 0, 0});  // the grandparent moves
  ExpectNear(leaf.TransformPoint({0, 0, 0}), {11, 0, 0});
  mid.SetLocalEulerZ(90);  // the parent turns
  ExpectNear(leaf.TransformPoint({0, 0, 0}), {10, 1, 0});
  root.SetLocalScale({2, 2, 1});  // the grandparent grows
  ExpectNear(leaf.TransformPoint({0, 0, 0}), {10, 2, 0});
  ExpectNear(leaf.InverseTransformPoint({10, 2, 0}), {0, 0, 0});

  // Setting a world position goes through the parents' inverse, which follows them too.
  leaf.SetPosition({10, 4, 0});
  ExpectNear(leaf.localPosition(), {2, 0, 0});
  root.SetLocalPosition({0, 0, 0});
  leaf.SetPosition({0, 4, 0});
  ExpectNear(leaf.localPosition(), {2, 0, 0});

  // Moving to another parent, keeping the world pose or not.
  other.SetLocalPosition({-5, 0, 0});
  leaf.SetParent(&other, true);
  ExpectNear(leaf.position(), {0, 4, 0});
  ExpectNear(leaf.localPosition(), {5, 4, 0});
  leaf.SetParent(&mid, false);  // (5, 4) turned a quarter and doubled
  ExpectNear(leaf.position(), {-8, 10, 0});
  leaf.SetParent(nullptr, false);
  ExpectNear(leaf.position(), leaf.localPosition());
}

}  // namespace
}  // namespace platform
