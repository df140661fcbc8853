#!/usr/bin/env bash
# Synthesises the game's five sounds with sox and encodes them with lame into assets/ as MP3,
# 44.1 kHz mono, peak -3 dBFS, starting on the first sample. Needs the Debian packages sox and lame.
# Usage: tools/make-sounds.sh
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in sox lame; do
    if ! command -v "$tool" >/dev/null; then
        echo "$(basename "$0"): $tool is missing; install the Debian packages sox lame" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tone NAME EFFECT...: renders the effect chain, starting from nothing, into $work/NAME.wav
tone() {
    local name=$1
    shift
    sox -R -n -r 44100 -c 1 -b 16 "$work/$name.wav" "$@"
}

# mix OUT IN VOLUME [IN VOLUME]...: sums the parts, each scaled by its volume (0 to 1)
mix() {
    local out=$1
    shift
    local args=()
    while (($# > 0)); do
        args+=(-v "$2" "$work/$1.wav")
        shift 2
    done
    sox -R -m "${args[@]}" "$work/$out.wav"
}

# finish NAME: cuts any leading silence, sets the peak to -3 dBFS and writes assets/NAME.mp3
finish() {
    sox -R "$work/$1.wav" "$work/$1-level.wav" silence 1 0 -60d gain -n -3
    lame --quiet -m m -b 96 --resample 44.1 "$work/$1-level.wav" "assets/$1.mp3"
}

# button: a soft blip, falling a fifth in 70 ms
tone button synth 0.07 triangle 1320:880 lowpass 3500 fade q 0.002 0.07 0.06
finish button

# flap: a 150 ms puff of noise, banded and fluttered at 30 Hz like a beating wing
tone flap synth 0.15 pinknoise bandpass 1500 0.8q highpass 400 lowpass 4000 tremolo 30 80 fade q 0.012 0.15 0.11
finish flap

# smack: a low body falling from 150 to 45 Hz under a short crack of noise
tone smack-body synth 0.28 sine 150-45 fade l 0 0.28 0.26
tone smack-crack synth 0.05 brownnoise lowpass 2500 fade l 0 0.05 0.048 pad 0 0.23
mix smack smack-body 0.8 smack-crack 0.6
finish smack

# coin: B5 then E6, each a sine with its octave, ringing out
tone coin-1a synth 0.09 sine B5 fade q 0.004 fade l 0 0.09 0.07
tone coin-1b synth 0.09 sine B6 fade q 0.004 fade l 0 0.09 0.07
tone coin-2a synth 0.42 sine E6 fade q 0.004 fade l 0 0.42 0.38 pad 0.08 0
tone coin-2b synth 0.42 sine E7 fade q 0.004 fade l 0 0.42 0.30 pad 0.08 0
mix coin-1 coin-1a 0.7 coin-1b 0.25
mix coin-2 coin-2a 0.7 coin-2b 0.2
sox -R "$work/coin-1.wav" "$work/coin-1-long.wav" pad 0 0.42
mix coin coin-1-long 1 coin-2 1
finish coin

# death: a buzzy tone sliding down two octaves with a slow wobble, the classic "wah-wah"
tone death synth 0.8 sawtooth 460-115 vol 0.5 lowpass 1400 tremolo 5 35 fade q 0.01 0.8 0.35
finish death

echo "Wrote assets/button.mp3 flap.mp3 smack.mp3 coin.mp3 death.mp3"
