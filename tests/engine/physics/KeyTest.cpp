// The numbers a collider or joint was built from are compared as the float lists they
// replaced: number by number, so a NaN asks for a rebuild every time and -0 matches 0.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/physics/PhysicsBody.h"

namespace {

using engine::physics_detail::KeyFloats;

KeyFloats Key(const std::vector<float>& v) {
  KeyFloats k;
  for (float f : v) k.push_back(f);
  return k;
}

TEST(BuildKeys, MatchAsTheFloatListsDo) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> a, b;
  };
  std::vector<float> full(KeyFloats::kCapacity, 1.0f), over(KeyFloats::kCapacity + 1, 1.0f);
  for (const Case& c : std::vector<Case>{{{}, {}},
                                         {{1, 2, 3}, {1, 2, 3}},
                                         {{1, 2, 3}, {1, 2}},
                                         {{1, 2}, {1, 2, 0}},
                                         {{0.0f, 1}, {-0.0f, 1}},
                                         {{1, nan}, {1, nan}},
                                         {{1, 2.0f}, {1, 2.0000002f}},
                                         {full, full}}) {
    bool lists = c.a == c.b;  // what the rebuild check answered before
    EXPECT_EQ(Key(c.a) == Key(c.b), lists) << c.a.size() << " against " << c.b.size();
  }
  // No key holds that many numbers; one that did would ask for a rebuild rather than
  // match on what it could not keep.
  EXPECT_FALSE(Key(over) == Key(over));
  // Cleared, a key is empty again.
  KeyFloats k = Key({4, 5});
  k.clear();
  EXPECT_TRUE(k == Key({}));
  k.Add({4, 5});
  EXPECT_TRUE(k == Key({4, 5}));
}

}  // namespace
