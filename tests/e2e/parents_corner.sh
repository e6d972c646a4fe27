# The parents' corner on the real program: the settings persist and "start again" erases the
# progress (and only the progress) after its second question.
"$bin" --headless --seed 3 --data-dir "$work/d" --set TotalEarnCoins=500 --date 2026-12-24T10:00:00 \
  --script "$dir/parents_corner.txt"
test -s corner.png && test -s erase.png
# A second run keeps the grown-up's settings and starts with no coins.
cat > again.txt <<'SCRIPT'
wait 1
expect pref MusicVolume 2
expect pref SoundVolume 3
expect pref Vibration 1
expect pref familyMode 1
SCRIPT
"$bin" --headless --seed 3 --data-dir "$work/d" --scene MainScene --script again.txt
