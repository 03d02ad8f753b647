#!/usr/bin/env bash
# The real game, end to end and off-screen, as scripts/run plays it without a display: the development
# server on free loopback ports, the loading scene, the sign-in with the desktop platform's local
# account (a tap on the Google button), the home screen with what it opens by itself closed (the
# promotion popup, the invitation prompt, the daily check-in), and a round started by a tap on the play
# area.
#   GameJourney.sh SLICESPIN DEVSERVER OUT_DIR
set -euo pipefail
game=$1 server=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
"$server" --bind 127.0.0.1 --api-port 0 --promo-port 0 --data "$out/server" --client-config "$out/client.json" \
    --log >"$out/server.log" 2>&1 &
pid=$!
trap 'kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    if [ -s "$out/client.json" ] && grep -q '^devserver: api=' "$out/server.log"; then
        break
    fi
    sleep 0.1
done
fail() {
    echo "journey: $1" >&2
    tail -n 40 "$out/game.log" >&2 || true
    tail -n 20 "$out/server.log" >&2 || true
    exit 1
}
"$game" --offscreen --size 375x812 --config "$out/client.json" --data "$out/game" --at 0.5,2,4.5 \
    --tap googleLoginButton@1,closeButton@2.4,closeButton@2.7,backHomeButton@3.0,playArea@3.2 --out "$out/frames" --quit-after 120 >"$out/game.log" 2>&1 ||
    fail "the game ended with status $?"
grep -q 'tap googleLoginButton at 1.00 s$' "$out/game.log" || fail "the sign-in button was not on screen"
grep -q '^screen: LoadingScene$' "$out/game.log" || fail "no line for the loading scene"
grep -q '^screen: GameScene' "$out/game.log" || fail "the home screen was not reached"
# Quiet by default: screens, taps, warnings and errors; no requests, answers, platform chatter or ALSA.
if grep -E 'request json|response json|^\[info\]|^\[platform\] [^w]|^ALSA lib' "$out/game.log" >"$out/noise.txt"; then
    fail "the terminal is not quiet: $(head -n 3 "$out/noise.txt")"
fi
[ "$(grep -c '^tap closeButton at .* s$' "$out/game.log")" = 2 ] || fail "the promotion popup and the invitation prompt were not both up"
grep -q 'tap backHomeButton at 3.00 s$' "$out/game.log" || fail "the daily check-in was not up under them"
grep -q 'tap playArea at 3.20 s$' "$out/game.log" || fail "the play area was not on screen"
grep -q '/game/start' "$out/server.log" || fail "no round was opened with the server"
for frame in frame_00031.png frame_00121.png frame_00271.png; do
    [ "$(head -c 8 "$out/frames/$frame" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no $frame"
done
echo "journey: signed in, home screen, a round opened"
