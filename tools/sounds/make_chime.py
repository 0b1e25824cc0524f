#!/usr/bin/env python3
"""Writes resources/sounds/chime.wav, the bell's two-note chime.

The clip is synthesised here (two decaying bell tones, a fifth apart in feel: E6 then C6), so the
program carries no sound of outside origin. The output is deterministic: running the script again
gives the same bytes. Usage: tools/sounds/make_chime.py [output path]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
LENGTH = 0.8  # seconds
VOLUME = 0.45

# (start in seconds, frequency in Hz, decay time constant in seconds)
NOTES = [(0.00, 1318.51, 0.18), (0.16, 1046.50, 0.25)]


def sample(t):
    value = 0.0
    for start, freq, decay in NOTES:
        u = t - start
        if u < 0:
            continue
        attack = min(1.0, u / 0.004)  # a few milliseconds of attack keep the start free of clicks
        envelope = attack * math.exp(-u / decay)
        # The fundamental with a quiet partial above it gives the tone its bell colour.
        value += envelope * (math.sin(2 * math.pi * freq * u) + 0.3 * math.sin(2 * math.pi * 2.76 * freq * u))
    return value


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, '..', '..', 'resources', 'sounds', 'chime.wav')
    out = sys.argv[1] if len(sys.argv) > 1 else default
    count = int(RATE * LENGTH)
    raw = [sample(i / RATE) for i in range(count)]
    peak = max(abs(v) for v in raw) or 1.0
    frames = bytearray()
    for i, v in enumerate(raw):
        fade = min(1.0, (count - i) / (0.02 * RATE))  # the tail fades to silence
        frames += struct.pack('<h', int(round(32767 * VOLUME * fade * v / peak)))
    with wave.open(out, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


if __name__ == '__main__':
    main()
