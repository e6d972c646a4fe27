# The back key on screens that once ignored it: the claw machine after its coin drop
# (back_keys.txt) and the toy shop with its shelf open (back_keys_shop.txt).
"$bin" --headless --seed 3 --data-dir "$work/data" --set StartToturial=1 --scene Machine2 --script "$dir/back_keys.txt"
"$bin" --headless --seed 3 --data-dir "$work/data2" --set StartToturial=1 --scene ShopScene --script "$dir/back_keys_shop.txt"
