# A rewarded video through the house provider in family mode, and the report file it leaves:
# every step written, only time, event, placement and step in each line.
"$bin" --headless --seed 5 --data-dir "$work/d" --scene RewardStars --script "$dir/ads_house_video.txt"
test -s card.png
log="$work/d/analytics.jsonl"
grep -q '"event":"rewarded","placement":"null","step":"house video (family mode)"' "$log"
grep -q '"step":"not earned"' "$log"
grep -q '"step":"earned"' "$log"
# Each line has exactly the four fields.
if grep -v -E '^\{"time":"[0-9T:-]+","event":"[^"]*","placement":"[^"]*","step":"[^"]*"\}$' "$log"; then
  echo "a report line with something else in it" >&2
  exit 1
fi
