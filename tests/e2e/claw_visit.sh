# Runs claw_visit.txt on the real program, headless, from a fresh data folder; a coin let go
# outside the slot jumps back and a wallet of 4 becomes 5 (claw_coins.txt).
"$bin" --headless --seed 3 --data-dir "$work/data" --scene Machine2 --script "$dir/claw_visit.txt"
test -s coins.png
test -s rain.png
"$bin" --headless --seed 3 --data-dir "$work/data2" --set Coins=4 --scene Machine3 --script "$dir/claw_coins.txt"
