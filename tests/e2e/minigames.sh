# The mini-games on the real program: home -> the hub -> the machine lobby -> the
# balloons -> a claw machine; a machine bought at exactly its price and not one coin
# short; the bunny shop with its candy view and ticket house.
run() { "$bin" --headless --seed 1 --date 2026-12-24T10:00:00 "$@"; }

run --data-dir way --set ToyMachine=1 --scene MainScene --script "$dir/minigames_way_in.txt"
test -s hub.png
test -s balloons.png
run --data-dir exact --set Coins=20 --scene ClawMachineSelection --script "$dir/machine_unlock.txt"
run --data-dir short --set Coins=19 --scene ClawMachineSelection --script "$dir/machine_unlock_short.txt"
run --data-dir toys --set GiftMachine=1 --scene ShopScene --script "$dir/shop_scene.txt"
run --data-dir shop --scene BunnyShop --script "$dir/bunny_shop.txt"
test -s tickets.png
# All the way from the home to a prize and back to the hub (seed 4 catches the target).
"$bin" --headless --seed 4 --date 2026-12-24T10:00:00 --data-dir prize --set ToyMachine=1 --scene MainScene \
  --script "$dir/claw_way_in.txt"
test -s rain.png
