#!/bin/sh
# Regenerates docs/screenshots/*.png: plays the scripts in scripts/ headless from fresh
# profiles and halves each 1920 x 1080 frame to 960 x 540.
#   docs/screenshots/make.sh [BUILD_DIR]     (default build/release, as scripts/play builds it)
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build/release}
cmake --build "$build" --target overhill shrink_png
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME [KEY KIND VALUE]...: plays scripts/NAME.script on a fresh profile holding the
# given stored values.
run() {
  name=$1
  shift
  profile="$work/$name-profile"
  now=""
  # --now DATETIME sets the wall clock; --same-profile NAME plays on NAME's profile.
  while [ $# -ge 2 ] && { [ "$1" = --now ] || [ "$1" = --same-profile ]; }; do
    if [ "$1" = --now ]; then now=$2; else profile="$work/$2-profile"; fi
    shift 2
  done
  mkdir -p "$profile" "$work/$name"
  while [ $# -ge 3 ]; do
    "$build/overhill" prefs set "$1" "$3" "--$2" --profile "$profile" >/dev/null
    shift 3
  done
  sed "s#OUT/#$work/$name/#g" "$out/scripts/$name.script" >"$work/$name.script"
  "$build/overhill" play --headless --fast --seed 1 --profile "$profile" ${now:+--now "$now"} \
    --script "$work/$name.script" --log "$work/$name.log" 2>/dev/null ||
    { echo "make.sh: $name.script failed; see its log:" >&2; tail -20 "$work/$name.log" >&2; exit 1; }
  for shot in "$work/$name"/*.png; do
    "$build/shrink_png" "$shot" "$out/$(basename "$shot")"
    echo "$out/$(basename "$shot")"
  done
}

run first-level
run failed-run challangesDone int 3 helpShowed int 1 totalCoins int 6200
run kit-promos
run kit-rewards challangesDone int 3 helpShowed int 1
run kit-video challangesDone int 3 helpShowed int 1 IsGotWelcomeGift string true
run services --now 2021-01-05T09:00:00
run services-later --now 2021-01-07T10:00:00 --same-profile services
