# The gift countdown on the wall clock: across waits, a restart in the middle, the gift
# itself, and a clock set back.
run() { "$bin" --headless --seed 1 --data-dir gift --set firstTimeEnter=1 --set isPerchesed=0 --scene Gameplay "$@"; }
run --date 2026-12-24T10:00:00 --script "$dir/gift_start.txt"
# Two minutes later the countdown goes on where the wall clock says.
run --date 2026-12-24T10:02:00 --script "$dir/gift_open.txt"
# The clock set far back: a stored start that far ahead starts a fresh countdown.
run --date 2026-12-24T09:00:00 --script "$dir/gift_clock_back.txt"
