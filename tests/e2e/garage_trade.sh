# The garage trade played on the real program: a first purchase, its wash and sale; a
# loss; the next and best offers; a garage unlock at exactly its price and one coin short.
run() { "$bin" --headless --seed 1 --date 2026-12-24T10:00:00 "$@"; }

# A first purchase from the 100 starting coins, washed and sold by the autoplay.
run --data-dir first --set firstTimeEnter=1 --set isPerchesed=0 --scene Gameplay --script "$dir/garage_buy.txt"
out=$(run --data-dir first --autoplay --visits 1)
echo "$out"
money=$(echo "$out" | sed -n 's/^visit 1: vehicle 1 .*, sold, money \([0-9]*\)$/\1/p')
test -n "$money"
test "$money" -gt 100
sed "s/MONEY/$money/" "$dir/garage_after_sale.txt" > after.txt
run --data-dir first --scene Gameplay --script after.txt

# The grumpy buyer of the fifth garage: a loss, and no doubling offered.
out=$(run --data-dir loss --autoplay --visits 1 --set garage2=4 --set car_no=25 --set isPerchesed=1 \
  --set firstTimeEnter=1 --set TotalEarnCoins=5000)
echo "$out"
echo "$out" | grep -q "vehicle 25 .*, sold, money 5970$"
run --data-dir loss --scene Gameplay --script "$dir/garage_loss.txt"

# Paging through the offers to the best one.
run --data-dir offers --autoplay-hold --visits 1 --script "$dir/garage_offers.txt"

# A garage opens at exactly its price, not one coin short.
run --data-dir exact --set firstTimeEnter=1 --set isPerchesed=0 --set garage2=0 --set TotalEarnCoins=1000 \
  --scene Gameplay --script "$dir/garage_unlock.txt"
run --data-dir short --set firstTimeEnter=1 --set isPerchesed=0 --set garage2=0 --set TotalEarnCoins=999 \
  --scene Gameplay --script "$dir/garage_unlock_short.txt"
