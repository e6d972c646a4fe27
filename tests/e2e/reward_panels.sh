# Plays the two reward panels on the real program, headless, each from a fresh data folder.
"$bin" --headless --seed 5 --data-dir "$work/gift" --set TotalEarnCoins=50 --set TimerRun=1 --scene RewardBoxes \
  --script "$dir/reward_boxes.txt"
test -s doubled.png
"$bin" --headless --seed 5 --data-dir "$work/stars" --scene RewardStars --script "$dir/reward_stars.txt"
test -s stars.png
