#pragma once
// The busiest moments of the game's scenes, for the frame benchmark and the picture tests:
// each is a scene, the saved progress it starts from, a script that takes it there and,
// optionally, what the finger does in every frame after it (keeping the moment busy).
//
// A new scene is one more entry in BusyMoments.cpp, for example
//   AddBusyMoment shop({"shop", "ShopScene", {{"Coins", 50}}, "wait 3\n", nullptr});
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct BusyMoment {
  std::string name;
  std::string scene;
  std::vector<std::pair<std::string, int>> prefs;
  std::string script;
  std::function<void(int frame)> eachFrame;  // may be empty
};

const std::vector<BusyMoment>& BusyMoments();

struct AddBusyMoment {
  explicit AddBusyMoment(BusyMoment m);
};

// Starts the program fresh (headless: nothing drawn, nothing heard), opens the moment's
// scene and plays its script. False, with the reason, when the script fails.
bool OpenBusyMoment(const BusyMoment& m, std::string& error);

}  // namespace app
