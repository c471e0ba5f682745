#!/usr/bin/env python3
"""Writes the app's small built-in sounds: two click/slide effects and three looping tunes."""
import math, struct, wave, os

RATE = 22050

def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 20000)) for s in samples))

def tone(freq, seconds, decay=0.0):
    n = int(RATE * seconds)
    return [math.sin(2 * math.pi * freq * i / RATE) * math.exp(-decay * i / RATE) for i in range(n)]

def tune(notes, step):
    out = []
    for f in notes:
        out += tone(f, step, 3.0)
    return out

here = os.path.dirname(os.path.abspath(__file__))
write(os.path.join(here, "se_resources", "se_001.wav"), tone(1320, 0.08, 40))
write(os.path.join(here, "se_resources", "se_002.wav"), [s * (1 - i / (RATE * 0.3)) for i, s in enumerate(tone(660, 0.3, 5))])
write(os.path.join(here, "bgm_resources", "bgm_001.wav"), tune([523, 659, 784, 659], 0.25))
write(os.path.join(here, "bgm_resources", "bgm_002.wav"), tune([440, 554, 659, 554], 0.25))
write(os.path.join(here, "bgm_resources", "bgm_003.wav"), tune([392, 494, 587, 494], 0.25))
