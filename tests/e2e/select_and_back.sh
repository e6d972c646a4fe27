# Runs select_and_back.txt on the real program, headless, from a fresh data folder.
"$bin" --headless --seed 1 --data-dir "$work/data" --scene SelectCar --script "$dir/select_and_back.txt"
test -s loading.png
test -s selection.png
