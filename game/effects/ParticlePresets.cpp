/*
 * Fills a ParticleSystem with the settings of one ready-made effect. Each preset starts with Base,
 * which clears the modules it knows, then sets its own values and may finish with FadeOut or Spin.
 * Those helpers write whole fields, so a preset that wants a different value has to set it after
 * the call. Bubbles, WaterSpray, Sparkles and Smoke emit at a steady rate; Leaves, Stars, Coins
 * and Confetti turn looping off and emit in bursts.
 */
#include "game/effects/ParticlePresets.h"

using namespace engine;

namespace {

// Back to plain defaults, so a preset never inherits leftovers from an earlier one.
void Base(ParticleSystem& ps, const char* sprite, Vec2 px) {
  ps.main = {};
  ps.emission = {};
  ps.shape = {};
  ps.colorOverLifetime = {};
  ps.sizeOverLifetime = {};
  ps.rotationOverLifetime = {};
  ps.sprite = MakeSprite(sprite, px);
}

// Fades white from the given alpha to clear. It overwrites both ends of the colour ramp.
void FadeOut(ParticleSystem& ps, float from = 1) {
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.start = {1, 1, 1, from};
  ps.colorOverLifetime.end = {1, 1, 1, 0};
}

// Gives particles a random starting angle and a turning speed between lo and hi; a range from
// negative to positive lets them turn either way.
void Spin(ParticleSystem& ps, float lo, float hi) {
  ps.main.startRotation = {0, 360};
  ps.rotationOverLifetime.enabled = true;
  ps.rotationOverLifetime.angularVelocity = {lo, hi};
}

}  // namespace

// At 12 a second and at most 2.5 seconds of life, about 30 bubbles are alive at once, well under
// the cap of 120.
void ParticlePresets::Bubbles(ParticleSystem& ps) {
  Base(ps, "effects/bubble.svg", {128, 128});
  ps.main.startLifetime = {1.5f, 2.5f};
  ps.main.startSpeed = {0.4f, 1.2f};
  ps.main.startSize = {0.25f, 0.6f};
  ps.main.gravityModifier = -0.03f;  // soap bubbles rise a little
  ps.main.drag = 0.4f;
  ps.main.maxParticles = 120;
  ps.emission.rateOverTime = 12;
  ps.shape.shapeType = ParticleShapeType::Circle;
  ps.shape.radius = 0.6f;
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.start = 0.6f;
  ps.sizeOverLifetime.end = 1.2f;
  FadeOut(ps);
  // Must follow FadeOut, which has just set this alpha to 1.
  ps.colorOverLifetime.start.a = 0.95f;
}

// A narrow, fast jet: 80 drops a second living up to 0.8 seconds make about 64 at once, under the
// cap of 200. Spin is left out, so the drops get no random tilt or turning.
void ParticlePresets::WaterSpray(ParticleSystem& ps) {
  Base(ps, "effects/drop.svg", {64, 96});
  ps.main.startLifetime = {0.5f, 0.8f};
  ps.main.startSpeed = {7, 9};
  ps.main.startSize = {0.12f, 0.24f};
  ps.main.startColor = Color::Hex(0xd8f3ff);
  ps.main.gravityModifier = 1;
  ps.main.maxParticles = 200;
  ps.main.simulationSpace = ParticleSimulationSpace::World;  // the jet bends as the nozzle moves
  ps.emission.rateOverTime = 80;
  ps.shape.shapeType = ParticleShapeType::Cone;
  ps.shape.angle = 10;
  ps.shape.radius = 0.05f;
  FadeOut(ps);
  // Replaces the clear end that FadeOut set, so drops are still faintly visible when they expire.
  ps.colorOverLifetime.end.a = 0.2f;
}

// One burst of 12 leaves from a wide, flat box, sent off in random directions.
void ParticlePresets::Leaves(ParticleSystem& ps) {
  Base(ps, "effects/leaf.svg", {96, 64});
  ps.main.duration = 1;
  ps.main.looping = false;
  ps.main.startLifetime = {3, 4.5f};
  ps.main.startSpeed = {0.5f, 2.5f};
  ps.main.startSize = {0.3f, 0.5f};
  // White keeps the sprite's own colours; the other two tint it towards yellow and orange.
  ps.main.startColorChoices = {Color::white(), Color::Hex(0xfff0a0), Color::Hex(0xffd08a)};
  ps.main.gravityModifier = 0.25f;
  ps.main.drag = 0.6f;  // leaves flutter down instead of dropping
  ps.main.maxParticles = 40;
  // The steady rate is zero, so the leaves come from the burst alone.
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, 12, 1, 0.1f}};
  ps.shape.shapeType = ParticleShapeType::Box;
  ps.shape.boxSize = {1.5f, 0.5f};
  ps.shape.randomDirection = true;
  Spin(ps, -120, 120);
  // Set by hand rather than through FadeOut, because leaves end at 0.3 alpha instead of clear.
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.start = Color::white();
  ps.colorOverLifetime.end = {1, 1, 1, 0.3f};
}

// A gentle, continuous glitter: the sparkles hardly move, shrink to a tenth of their size and fade
// out. With 8 a second living up to one second, about 8 show at once.
void ParticlePresets::Sparkles(ParticleSystem& ps) {
  Base(ps, "effects/sparkle.svg", {64, 64});
  ps.main.startLifetime = {0.6f, 1.0f};
  ps.main.startSpeed = {0, 0.3f};
  ps.main.startSize = {0.2f, 0.45f};
  ps.main.maxParticles = 40;
  ps.emission.rateOverTime = 8;
  ps.shape.shapeType = ParticleShapeType::Circle;
  ps.shape.radius = 0.8f;
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.start = 1;
  ps.sizeOverLifetime.end = 0.1f;
  // Both speeds are positive, so the sparkles turn the same way.
  Spin(ps, 90, 180);
  FadeOut(ps);
}

// A single burst of 15 stars thrown outwards from a small circle, slowed by drag and then pulled
// down by gravity.
void ParticlePresets::Stars(ParticleSystem& ps) {
  Base(ps, "effects/star.svg", {64, 64});
  ps.main.duration = 1;
  ps.main.looping = false;
  ps.main.startLifetime = {1.0f, 1.6f};
  ps.main.startSpeed = {3, 6};
  ps.main.startSize = {0.35f, 0.6f};
  ps.main.gravityModifier = 0.6f;
  ps.main.drag = 0.5f;
  ps.main.maxParticles = 40;
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, 15, 1, 0.1f}};
  ps.shape.shapeType = ParticleShapeType::Circle;
  ps.shape.radius = 0.2f;
  Spin(ps, -180, 180);
  FadeOut(ps);
}

// Coins shoot up to 35 degrees off the cone's axis and fall back under the strongest gravity of
// these presets.
void ParticlePresets::Coins(ParticleSystem& ps) {
  Base(ps, "effects/coin.svg", {64, 64});
  ps.main.duration = 1;
  ps.main.looping = false;
  ps.main.startLifetime = {1.2f, 1.8f};
  ps.main.startSpeed = {5, 8};
  ps.main.startSize = {0.4f, 0.6f};
  ps.main.gravityModifier = 1.5f;
  ps.main.maxParticles = 50;
  ps.emission.rateOverTime = 0;
  // Eight coins at once and six more 0.15 seconds later make 14, well inside the cap of 50.
  ps.emission.bursts = {{0, 8, 1, 0.1f}, {0.15f, 6, 1, 0.1f}};
  ps.shape.shapeType = ParticleShapeType::Cone;
  ps.shape.angle = 35;
  ps.shape.radius = 0.3f;
  Spin(ps, -240, 240);
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.start = Color::white();
  ps.colorOverLifetime.end = {1, 1, 1, 0.4f};
}

// Soft puffs that rise, slow down and swell to 2.5 times their starting size while fading. Up to
// 25 are alive at once: 10 a second for at most 2.5 seconds.
void ParticlePresets::Smoke(ParticleSystem& ps) {
  Base(ps, "effects/smoke.svg", {64, 64});
  ps.main.startLifetime = {1.5f, 2.5f};
  ps.main.startSpeed = {0.6f, 1.2f};
  ps.main.startSize = {0.4f, 0.7f};
  ps.main.startColor = Color::Hex(0xd9d9e3);
  ps.main.gravityModifier = -0.05f;
  ps.main.drag = 0.5f;
  ps.main.maxParticles = 60;
  ps.main.simulationSpace = ParticleSimulationSpace::World;  // puffs stay where they were left
  ps.emission.rateOverTime = 10;
  ps.shape.shapeType = ParticleShapeType::Cone;
  ps.shape.angle = 15;
  ps.shape.radius = 0.1f;
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.start = 1;
  ps.sizeOverLifetime.end = 2.5f;
  Spin(ps, -30, 30);
  // Starting at 0.7 alpha keeps even a fresh puff see-through.
  FadeOut(ps, 0.7f);
}

// A wide double burst in six colours. High launch speeds meet strong drag, so the pieces spread
// quickly and then drift down.
void ParticlePresets::Confetti(ParticleSystem& ps) {
  Base(ps, "effects/confetti.svg", {48, 32});
  ps.main.duration = 1;
  ps.main.looping = false;
  ps.main.startLifetime = {2.5f, 3.5f};
  ps.main.startSpeed = {6, 10};
  ps.main.startSize = {0.15f, 0.3f};
  ps.main.startColorChoices = {Color::Hex(0xff4d6d), Color::Hex(0xffc93c), Color::Hex(0x3ec1ff),
                               Color::Hex(0x7be04f), Color::Hex(0xb98cff), Color::Hex(0xff8f3c)};
  ps.main.gravityModifier = 0.8f;
  ps.main.drag = 0.9f;
  ps.main.maxParticles = 150;
  ps.emission.rateOverTime = 0;
  // The two bursts add up to 100 pieces, and since a piece lives at least 2.5 seconds they are all
  // present together; a cap below 100 would cut the second burst short.
  ps.emission.bursts = {{0, 60, 1, 0.1f}, {0.2f, 40, 1, 0.1f}};
  ps.shape.shapeType = ParticleShapeType::Cone;
  ps.shape.angle = 40;
  ps.shape.radius = 0.5f;
  Spin(ps, -360, 360);
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.start = Color::white();
  ps.colorOverLifetime.end = {1, 1, 1, 0.2f};
}
