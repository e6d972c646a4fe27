#pragma once
// Builders shared by the claw machine scenes and the shop scene: the toy shelf (its
// button and its popup) and the coin bar with the coin handler behind it.
//
//   clawtemplates::Register();                       // toys and coins
//   CoinBarParts coins = BuildCoinBar({-4.8f, 4.6f, 0});
//   ShelfParts shelf = BuildShelf({2, 3, 4, 5}, {-8.3f, -3.9f, 0});
//   shelf.manager->_DisableBtn = {...};              // the scene's buttons behind it
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class ShelveManager;
class CoinHandler;

struct ShelfParts {
  ShelveManager* manager = nullptr;
  engine::GameObject* button = nullptr;  // opens the shelf
  engine::GameObject* popup = nullptr;   // "ShelfPopUp" (hidden until opened)
};

// A shelf for the toys of `machines` (2..5; others are skipped): a slot per toy, named
// "Shelf_G<machine>_<k>" (the slot's stored count), tapped to trade one toy for five coins.
// The shelf button is a world button named `buttonName` at `buttonPos`.
ShelfParts BuildShelf(const std::vector<int>& machines, engine::Vec3 buttonPos,
                      const std::string& buttonName = "button-1");
// The name of a shelf slot (its preferences key).
std::string ShelfSlotName(int machine, int k);

struct CoinBarParts {
  CoinHandler* handler = nullptr;
  engine::GameObject* bar = nullptr;  // "CoinBar": where flying coins land; shows the wallet
};

// The coin bar at `barPos` and a "CoinHandler" with its coin templates and sounds.
CoinBarParts BuildCoinBar(engine::Vec3 barPos);
