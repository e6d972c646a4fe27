#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Assets.h"
#include "game/vehicles/VehicleArt.h"

namespace {

// The flying one stands on landing gear, not in wheel wells.
constexpr int kFlyingVehicle = 24;

bool InsideCanvas(engine::Vec2 p) { return p.x >= -600 && p.x <= 600 && p.y >= 0 && p.y <= 600; }

struct Raster {
  SDL_Surface* s = nullptr;
  Raster(const std::string& rel, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(engine::AssetPath(rel).c_str(), "rb");
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (raw) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Raster() { SDL_FreeSurface(s); }
  Raster(const Raster&) = delete;
  Raster& operator=(const Raster&) = delete;
  Uint8 Alpha(int x, int y) const {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    const Uint8* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return px[3];
  }
  // Body space (origin bottom centre, y up) to pixels of a raster drawn at 1200x600.
  Uint8 AlphaAt(engine::Vec2 p) const { return Alpha(int(p.x + 600), int(600 - p.y)); }
  // The strongest alpha along the picture's border.
  int EdgeAlpha() const {
    int a = 0;
    for (int x = 0; s && x < s->w; ++x) a = std::max({a, int(Alpha(x, 0)), int(Alpha(x, s->h - 1))});
    for (int y = 0; s && y < s->h; ++y) a = std::max({a, int(Alpha(0, y)), int(Alpha(s->w - 1, y))});
    return a;
  }
  int Opaque() const {
    int n = 0;
    for (int y = 0; s && y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) n += Alpha(x, y) > 16;
    return n;
  }
};

}  // namespace

TEST(VehicleArt, EveryPositionLiesOnTheCanvasAndWheelsStandApart) {
  std::set<std::string> names;
  for (int i = 0; i < Keys::kVehicleCount; ++i) {
    SCOPED_TRACE(i);
    const VehicleArt& a = GetVehicleArt(i);
    ASSERT_GE(a.wheelCount, 2);
    ASSERT_LE(a.wheelCount, 3);
    std::vector<engine::Vec2> all(std::begin(a.dirt), std::end(a.dirt));
    all.insert(all.end(), std::begin(a.wax), std::end(a.wax));
    all.insert(all.end(), std::begin(a.stains), std::end(a.stains));
    all.insert(all.end(), std::begin(a.leaves), std::end(a.leaves));
    all.insert(all.end(), std::begin(a.branches), std::end(a.branches));
    all.push_back(a.fuelTank);
    all.push_back(a.eyes);
    for (int w = 0; w < a.wheelCount; ++w) all.push_back(a.wheels[w]);
    for (engine::Vec2 p : all) EXPECT_TRUE(InsideCanvas(p)) << p.x << "," << p.y;

    for (int w = 0; w < a.wheelCount; ++w) {
      const float r = a.wheelRadii[w];
      EXPECT_GT(r, 0);
      EXPECT_LE(r, a.wheelRadius);
      EXPECT_NEAR(a.wheels[w].y - r, 40.0f, 0.5f) << "wheel " << w << " off the ground";
      EXPECT_GE(a.wheels[w].x - r, -600);
      EXPECT_LE(a.wheels[w].x + r, 600);
      for (int o = w + 1; o < a.wheelCount; ++o)
        EXPECT_GE(engine::Vec2::Distance(a.wheels[w], a.wheels[o]), r + a.wheelRadii[o])
            << "wheels " << w << " and " << o << " overlap";
    }
    EXPECT_STREQ(a.displayName, kVehicleDisplayNames[i]);
    EXPECT_TRUE(names.insert(a.displayName).second) << "two vehicles called " << a.displayName;
  }
}

TEST(VehicleArt, OutOfRangeIndicesAreClampedWithAWarning) {
  const struct {
    int index;
    int expected;
    bool warns;
  } cases[] = {{0, 0, false}, {47, 47, false}, {-1, 0, true}, {48, 47, true}, {1000, 47, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    engine::Log::Clear();
    EXPECT_EQ(&GetVehicleArt(c.index), &GetVehicleArt(c.expected));
    EXPECT_EQ(engine::Log::Contains("VehicleArt: no vehicle"), c.warns);
  }
}

TEST(VehicleArt, EveryFileExistsIsSmallAndRastersToAVisiblePicture) {
  std::set<std::string> listed;
  for (const VehicleArtFile& f : VehicleArtFiles()) {
    SCOPED_TRACE(f.path);
    listed.insert(f.path);
    const std::string full = engine::AssetPath(f.path);
    ASSERT_TRUE(std::filesystem::exists(full));
    // nanosvg rasterises at load time; big files slow the staging down.
    EXPECT_LT(std::filesystem::file_size(full), 8u * 1024u);
    Raster r(f.path, int(f.size.x), int(f.size.y));
    ASSERT_NE(r.s, nullptr) << IMG_GetError();
    EXPECT_EQ(r.s->w, int(f.size.x));
    EXPECT_GT(r.Opaque(), int(f.size.x * f.size.y * 0.05f)) << "picture is (almost) empty";
  }
  // The table's own references are among the listed files.
  for (int i = 0; i < Keys::kVehicleCount; ++i) {
    EXPECT_TRUE(listed.count(GetVehicleArt(i).body));
    EXPECT_TRUE(listed.count(GetVehicleArt(i).wheel));
  }
}

// What is laid on a vehicle (mud, wax, leaves, branches, a flat tyre ...) is drawn whole:
// a drawing that reaches the edge of its picture is cut off there by a straight line.
// The bodies, the wheels and the water sheet fill their pictures on purpose.
TEST(VehicleArt, OverlaysAreDrawnWhollyInsideTheirPictures) {
  for (const VehicleArtFile& f : VehicleArtFiles()) {
    const std::string_view path = f.path;
    if (path.starts_with("vehicles/vehicle_") || path.starts_with("vehicles/wheel_") ||
        path == "wash/water_sheet.svg")
      continue;
    SCOPED_TRACE(f.path);
    Raster r(f.path, int(f.size.x), int(f.size.y));
    ASSERT_NE(r.s, nullptr) << IMG_GetError();
    EXPECT_LE(r.EdgeAlpha(), 16) << "the drawing runs off its picture";
  }
}

TEST(VehicleArt, WheelsSitInTheirWellsAndEyesOnTheBody) {
  for (int i = 0; i < Keys::kVehicleCount; ++i) {
    SCOPED_TRACE(i);
    const VehicleArt& a = GetVehicleArt(i);
    Raster body(a.body, 1200, 600);
    ASSERT_NE(body.s, nullptr);
    EXPECT_GT(body.AlphaAt(a.eyes), 200) << "eyes float off the body";
    EXPECT_GT(body.AlphaAt(a.fuelTank), 200) << "fuel cap off the body";
    if (i == kFlyingVehicle) continue;
    for (int w = 0; w < a.wheelCount; ++w) {
      // Just inside the top of the tyre: the well (or the body around it) is drawn there.
      engine::Vec2 top{a.wheels[w].x, a.wheels[w].y + a.wheelRadii[w] * 0.9f};
      EXPECT_GT(body.AlphaAt(top), 200) << "wheel " << w << " has no well above it";
    }
  }
}
