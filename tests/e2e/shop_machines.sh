# Runs shop_machines.txt on the real program, headless, from a fresh data folder.
"$bin" --headless --seed 3 --data-dir "$work/data" --set StartToturial=1 --set ToyMachine=1 --scene ShopScene \
  --script "$dir/shop_machines.txt"
