# Runs foam_and_rinse.txt on the real program, headless, from a fresh data folder.
"$bin" --headless --seed 1 --data-dir "$work/data" --set car_no=0 --set isPerchesed=1 --scene Gameplay \
  --script "$dir/foam_and_rinse.txt"
test -s rinsed.png
