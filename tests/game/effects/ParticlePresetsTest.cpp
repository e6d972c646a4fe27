/*
 * Applies each of the eight particle presets in turn to one shared ParticleSystem and steps it
 * half a second. It then requires live particles that View shows with positive size and alpha, and
 * a sprite whose file exists under effects/.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Assets.h"
#include "game/effects/ParticlePresets.h"

using namespace engine;

namespace {

TEST(ParticlePresets, EachGivesAVisibleEffectWithItsOwnArt) {
  using Fn = void (*)(ParticleSystem&);
  struct Case { const char* name; Fn fn; };
  const Case cases[] = {{"Bubbles", ParticlePresets::Bubbles}, {"WaterSpray", ParticlePresets::WaterSpray},
                        {"Leaves", ParticlePresets::Leaves},   {"Sparkles", ParticlePresets::Sparkles},
                        {"Stars", ParticlePresets::Stars},     {"Coins", ParticlePresets::Coins},
                        {"Smoke", ParticlePresets::Smoke},     {"Confetti", ParticlePresets::Confetti}};
  GameObject* g = GameObject::Create("Fx");
  ParticleSystem* ps = g->AddComponent<ParticleSystem>();
  for (const Case& k : cases) {
    k.fn(*ps);
    ps->Simulate(0.5f);
    EXPECT_GT(ps->particleCount(), 0) << k.name;
    ASSERT_TRUE(ps->sprite) << k.name;
    // With a start position of 0, rfind can match only at index 0, so this is a prefix test: any
    // path not beginning with the folder gives npos.
    EXPECT_EQ(ps->sprite->path.rfind("effects/", 0), 0u) << k.name;
    EXPECT_TRUE(std::filesystem::exists(AssetPath(ps->sprite->path))) << k.name;
    for (const Particle& p : ps->particles()) {
      ParticleView v = ps->View(p);
      EXPECT_GT(v.size, 0) << k.name;
      EXPECT_GT(v.color.a, 0) << k.name;
    }
  }
}

}  // namespace
