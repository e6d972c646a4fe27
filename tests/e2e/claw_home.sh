# Runs claw_home.txt on the real program, headless, from a fresh data folder (a first visit).
"$bin" --headless --seed 3 --data-dir "$work/data" --scene Machine2 --script "$dir/claw_home.txt"
