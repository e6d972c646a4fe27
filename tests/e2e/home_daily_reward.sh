# Four starts of the real program over one data folder, each from the splash on its own
# date: the first start's gift and play, the next day's gift, a third start later that
# day (no gift, the rate request instead), and a start after days away (day 1 again).
run() { "$bin" --headless --seed 7 --data-dir "$work/data" --date "$1" --script "$dir/$2"; }
run 2026-12-24T10:00:00 home_first_start.txt
test -s gift.png && test -s home.png
run 2026-12-25T08:30:00 home_next_day.txt
run 2026-12-25T19:00:00 home_same_day.txt
test -s rate.png
run 2026-12-29T12:00:00 home_days_missed.txt
