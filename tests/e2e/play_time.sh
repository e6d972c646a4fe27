# The play-time limit on the real program: a limit that runs out mid-wash lets the visit
# finish, then the rest; the rest survives a restart and the clock set back, ends on the
# next day, and a grown-up can let play go on.
run() { "$bin" --headless --seed 1 --data-dir "$work/d" "$@"; }

run --date 2026-12-24T10:00:00 --set playLimit=10 --set playSeconds=560 --set playDay=2026-12-24 \
  --autoplay-hold --visits 1 --script "$dir/play_time.txt"
test -s rest.png
# The sale was booked before the rest began.
sale=$(grep -n "sold vehicle" d/log.txt | head -1 | cut -d: -f1)
rest=$(grep -n "Play time is up" d/log.txt | head -1 | cut -d: -f1)
test -n "$sale" && test -n "$rest" && test "$sale" -lt "$rest"

# A restart the same day, even with the clock set back to the evening before, comes back to the rest.
cat > again.txt <<'SCRIPT'
wait 14
expect scene RestTime
SCRIPT
run --date 2026-12-24T10:30:00 --script again.txt
run --date 2026-12-23T21:00:00 --script again.txt

# The next morning the day starts afresh.
cat > morning.txt <<'SCRIPT'
wait 16
expect scene MainScene
expect pref playSeconds 16
SCRIPT
run --date 2026-12-25T08:00:00 --script morning.txt

# Used up again, the grown-ups' check lets play go on for another limit.
cat > grownup.txt <<'SCRIPT'
wait 1
expect scene RestTime
tap GrownUpsButton
wait 0.6
expect text ParentalGate/AnimationHolder/Body/Question "5 + 7 = ?"
tap Key1
tap Key2
wait 2
expect log "Play time: a grown-up lets play go on"
expect scene MainScene
SCRIPT
run --date 2026-12-25T08:30:00 --set playSeconds=600 --scene RestTime --script grownup.txt
