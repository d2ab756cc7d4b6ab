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
  solution=""
  as=""
  # --now DATETIME sets the wall clock; --same-profile NAME plays on NAME's profile;
  # --solution FILE appends a level's solution (assets/levels/solutions/) to the script;
  # --read-only plays as the unprivileged user on a profile it cannot write.
  while [ $# -ge 1 ] && case $1 in --now | --same-profile | --solution | --read-only) ;; *) false ;; esac; do
    case $1 in
      --now) now=$2; shift 2 ;;
      --same-profile) profile="$work/$2-profile"; shift 2 ;;
      --solution) solution=$2; shift 2 ;;
      --read-only) as="setpriv --reuid=65534 --regid=65534 --clear-groups"; shift ;;
    esac
  done
  if [ -n "$as" ] && [ "$(id -u)" != 0 ]; then
    echo "make.sh: $name needs root to play as another user; its pictures are left as they are" >&2
    return 0
  fi
  mkdir -p "$profile" "$work/$name"
  while [ $# -ge 3 ]; do
    "$build/overhill" prefs set "$1" "$3" "--$2" --profile "$profile" >/dev/null
    shift 3
  done
  sed "s#OUT/#$work/$name/#g" "$out/scripts/$name.script" >"$work/$name.script"
  if [ -n "$solution" ]; then grep -v -e '^#' -e ' quit' "$solution" >>"$work/$name.script"; fi
  if [ -n "$as" ]; then
    # The profile stays readable (the game shows what it holds) but takes no writes; the
    # pictures and the log go where the unprivileged user can write.
    chmod a+rx "$work" && chmod -R a+rX,a-w "$profile" && chmod a+rwx "$work/$name"
    touch "$work/$name.log" && chmod a+rw "$work/$name.log"
  fi
  $as "$build/overhill" play --headless --fast --seed 1 --profile "$profile" ${now:+--now "$now"} \
    --script "$work/$name.script" --log "$work/$name.log" 2>/dev/null ||
    { echo "make.sh: $name.script failed; see its log:" >&2; tail -20 "$work/$name.log" >&2; exit 1; }
  for shot in "$work/$name"/*.png; do
    "$build/shrink_png" "$shot" "$out/$(basename "$shot")"
    echo "$out/$(basename "$shot")"
  done
}

run first-level
run failed-run challangesDone int 3 helpShowed int 1 totalCoins int 6200 \
  IsGotWelcomeGift string true
run kit-promos
run kit-rewards --solution assets/levels/solutions/level03-v0.script challangesDone int 3 helpShowed int 1
run kit-video challangesDone int 3 helpShowed int 1 IsGotWelcomeGift string true
run services --now 2021-01-05T09:00:00 IsGotWelcomeGift string true
run services-later --now 2021-01-07T10:00:00 --same-profile services
# A player who has bought FIREBRAND (vehicle 6, which the garage starts on as the newest car
# owned; the stored array holds vehicles 0 and 6 of 13) drives level 5 with its solution: the
# starter's replay from the menu does not win.
run share --solution assets/levels/solutions/level05-v6.script \
  challangesDone int 5 helpShowed int 1 IsGotWelcomeGift string true \
  vehicleBought string Ag0AAABBAA==
run read-only --read-only totalCoins int 2400 challangesDone int 4 helpShowed int 1 \
  IsGotWelcomeGift string true
