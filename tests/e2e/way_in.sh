# Plays way_in.txt on the real program from a fresh data folder, as a child's first start.
"$bin" --headless --seed 3 --data-dir "$work/data" --date 2026-12-24T10:00:00 --script "$dir/way_in.txt"
test -s wash.png
