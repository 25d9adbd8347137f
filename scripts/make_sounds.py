#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sounds/ (22,050 Hz, mono, 16-bit WAV).

Only the Python standard library and a fixed seed: running it again writes the same bytes.
Every effect starts and ends at silence through short fades and is scaled to a peak below
full scale, so nothing clicks or clips. The music is mixed into a ring buffer of exactly one
loop, so note tails that run past the end sound again at the start and the loop is seamless.

    scripts/make_sounds.py [OUTPUT_DIR]
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
SEED = 20261226
PEAK = 0.8          # effects' peak, of full scale
MUSIC_PEAK = 0.6
FADE_IN = 0.003     # seconds
FADE_OUT = 0.015
RELEASE = 0.008     # seconds: the end of every tone and noise


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(buffer, sound, at=0.0, gain=1.0, ring=False):
    start = samples(at)
    size = len(buffer)
    for i, value in enumerate(sound):
        j = start + i
        if ring:
            j %= size
        elif j >= size:
            break
        buffer[j] += value * gain


def envelope(n, attack, decay):
    """Linear attack, exponential decay with the time constant `decay` (seconds), and a short
    linear release into the last sample, so a building block never stops mid-wave."""
    a = max(1, samples(attack))
    release = min(samples(RELEASE), n // 2)
    out = []
    for i in range(n):
        level = i / a if i < a else math.exp(-(i - a) / (decay * RATE))
        if n - 1 - i < release:
            level *= (n - 1 - i) / release
        out.append(level)
    return out


def tone(seconds, freq_start, freq_end=None, attack=0.002, decay=0.1, harmonics=((1, 1.0),)):
    """A sine (with optional harmonics) whose pitch glides exponentially from start to end."""
    if freq_end is None:
        freq_end = freq_start
    n = samples(seconds)
    env = envelope(n, attack, decay)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        freq = freq_start * (freq_end / freq_start) ** t
        phase += 2 * math.pi * freq / RATE
        value = sum(weight * math.sin(phase * k) for k, weight in harmonics)
        out.append(value * env[i])
    return out


def noise(rng, seconds, attack=0.002, decay=0.1, smooth=0.0):
    """White noise through a one-pole low-pass (`smooth` 0 = none, towards 1 = darker)."""
    n = samples(seconds)
    env = envelope(n, attack, decay)
    out = []
    low = 0.0
    for i in range(n):
        white = rng.uniform(-1.0, 1.0)
        low = smooth * low + (1 - smooth) * white
        out.append(low * env[i])
    return out


def crackle(rng, seconds, density, decay):
    """Sparse short noise grains, denser at the start."""
    out = silence(seconds)
    grains = int(density * seconds)
    for _ in range(grains):
        at = rng.random() ** 2 * seconds * 0.9
        grain = noise(rng, 0.012, attack=0.001, decay=0.003, smooth=0.2)
        mix_into(out, grain, at, gain=rng.uniform(0.3, 1.0) * math.exp(-at / decay))
    return out


def add(*sounds):
    n = max(len(s) for s in sounds)
    out = [0.0] * n
    for s in sounds:
        mix_into(out, s)
    return out


def finish(sound, peak=PEAK):
    """Drops the silent tail, removes the mean, fades both ends to silence and scales to the
    peak."""
    top = max(abs(v) for v in sound) or 1.0
    end = max(i for i, v in enumerate(sound) if abs(v) > top * 1e-3) + 1
    sound = sound[:end + samples(FADE_OUT)]
    n = len(sound)
    mean = sum(sound) / n
    out = [v - mean for v in sound]
    fade_in, fade_out = samples(FADE_IN), samples(FADE_OUT)
    for i in range(min(fade_in, n)):
        out[i] *= i / fade_in
    for i in range(min(fade_out, n)):
        out[n - 1 - i] *= i / fade_out
    top = max(abs(v) for v in out) or 1.0
    return [v * peak / top for v in out]


def note_freq(name):
    """'A4' -> 440 Hz; sharps as '#'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = names[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


def melody(notes, step, decay=0.15, harmonics=((1, 1.0), (2, 0.3))):
    out = silence(step * len(notes) + 0.6)
    for i, name in enumerate(notes):
        if name:
            mix_into(out, tone(0.6, note_freq(name), attack=0.004, decay=decay, harmonics=harmonics), i * step)
    return out


# --- effects -----------------------------------------------------------------------------

def knock(rng, size):
    """A wooden knock; size 0 (small element) to 4 (large) lowers pitch and lengthens it."""
    freq = 900 * 0.8 ** size
    body = tone(0.10 + 0.02 * size, freq, freq * 0.7, decay=0.025 + 0.006 * size,
                harmonics=((1, 1.0), (2.7, 0.25)))
    tap = noise(rng, 0.02, decay=0.004, smooth=0.5)
    return add(body, [v * 0.4 for v in tap])


def pop(rng, size):
    """A bubble pop: a quick upward glide with a puff of noise; lower for larger elements."""
    freq = 700 * 0.82 ** size
    body = tone(0.14 + 0.03 * size, freq, freq * 2.2, decay=0.04 + 0.01 * size, harmonics=((1, 1.0), (2, 0.2)))
    puff = noise(rng, 0.05, decay=0.012, smooth=0.6)
    return add(body, [v * 0.5 for v in puff])


def wall(rng):
    return add(tone(0.12, 320, 220, decay=0.03, harmonics=((1, 1.0), (3, 0.15))),
               [v * 0.3 for v in noise(rng, 0.02, decay=0.005, smooth=0.7)])


def crush(rng):
    grind = noise(rng, 0.5, attack=0.005, decay=0.15, smooth=0.85)
    groan = tone(0.5, 180, 70, attack=0.005, decay=0.15, harmonics=((1, 1.0), (2, 0.5), (3, 0.3)))
    return add(grind, [v * 0.6 for v in groan], crackle(rng, 0.5, 60, 0.2))


def pickup(rng):
    return melody(["E6", "B6"], 0.07, decay=0.08, harmonics=((1, 1.0), (2, 0.15)))


def lightning(rng):
    zap = crackle(rng, 0.7, 400, 0.25)
    rumble = noise(rng, 0.7, attack=0.01, decay=0.25, smooth=0.97)
    buzz = tone(0.7, 90, 60, attack=0.005, decay=0.2, harmonics=((1, 1.0), (3, 0.4), (5, 0.2)))
    return add(zap, [v * 3.0 for v in rumble], [v * 0.3 for v in buzz])


def firework_launch(rng):
    whistle = tone(0.9, 600, 1900, attack=0.05, decay=0.6, harmonics=((1, 1.0),))
    hiss = noise(rng, 0.9, attack=0.03, decay=0.4, smooth=0.3)
    return add([v * 0.6 for v in whistle], [v * 0.3 for v in hiss])


def firework_explosion(rng):
    boom = noise(rng, 1.4, attack=0.003, decay=0.3, smooth=0.95)
    thump = tone(1.4, 110, 45, attack=0.003, decay=0.2)
    return add([v * 4.0 for v in boom], [v * 0.8 for v in thump], crackle(rng, 1.4, 120, 0.6))


def rocket_burst(rng):
    burst = noise(rng, 0.5, attack=0.002, decay=0.08, smooth=0.8)
    thump = tone(0.5, 160, 60, attack=0.002, decay=0.08)
    return add([v * 2.0 for v in burst], thump)


def diamond_start(rng):
    out = silence(0.4)
    for i, freq in enumerate((2093, 2637, 3136)):
        mix_into(out, tone(0.3, freq, attack=0.003, decay=0.06, harmonics=((1, 1.0), (2.01, 0.2))), i * 0.035,
                 gain=0.8 ** i)
    return out


def diamond_collect(rng):
    return add(tone(0.25, 1568, attack=0.002, decay=0.06, harmonics=((1, 1.0), (3, 0.1))),
               [v * 0.6 for v in tone(0.25, 2349, attack=0.002, decay=0.05)])


def multiplier_up(rng):
    return melody(["C5", "E5", "G5", "C6"], 0.08, decay=0.1)


def win(rng):
    fanfare = melody(["C5", "E5", "G5", "C6", None, "G5", "C6"], 0.12, decay=0.25)
    chord = silence(1.6)
    for name in ("C5", "E5", "G5"):
        mix_into(chord, tone(0.9, note_freq(name), attack=0.02, decay=0.4), 0.84, gain=0.3)
    return add(fanfare, chord)


def lose(rng):
    return melody(["E4", "D#4", "D4", "C#4"], 0.3, decay=0.3, harmonics=((1, 1.0), (2, 0.4), (3, 0.2)))


def give_up(rng):
    return tone(0.9, 520, 160, attack=0.01, decay=0.35, harmonics=((1, 1.0), (2, 0.3)))


def purchase(rng):
    ding = melody(["B5", "E6"], 0.09, decay=0.18, harmonics=((1, 1.0), (2.4, 0.3), (4.1, 0.1)))
    jingle = crackle(rng, 0.4, 40, 0.2)
    return add(ding, [v * 0.3 for v in jingle])


def banner_appear(rng):
    n = samples(0.45)
    swell = noise(rng, 0.45, attack=0.001, decay=10.0, smooth=0.9)
    shape = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return [v * s for v, s in zip(swell, shape)]


def button(rng):
    return tone(0.06, 1100, 900, attack=0.002, decay=0.015, harmonics=((1, 1.0), (2, 0.2)))


# --- music -------------------------------------------------------------------------------

BPM = 96
BEAT = 60.0 / BPM           # 0.625 s
LOOP_BEATS = 32             # 8 bars of 4/4: exactly 20 s
PROGRESSION = [             # one chord per bar
    ("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
    ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]),
    ("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
    ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]),
]
LEAD = ["E5", None, "G5", None, "A5", "G5", "E5", None,
        "C5", None, "E5", None, "D5", None, "C5", None,
        "A4", None, "C5", None, "F5", "E5", "C5", None,
        "D5", None, "B4", None, "G4", None, None, None,
        "E5", None, "G5", None, "C6", "B5", "G5", None,
        "A5", None, "G5", None, "E5", None, "C5", None,
        "F5", None, "A5", None, "G5", "F5", "E5", None,
        "D5", None, "G5", None, "C5", None, None, None]


def music(rng):
    loop = [0.0] * samples(LOOP_BEATS * BEAT)
    for bar, (bass, chord) in enumerate(PROGRESSION):
        bar_start = bar * 4 * BEAT
        for beat in range(4):
            mix_into(loop, tone(0.8, note_freq(bass), attack=0.01, decay=0.25, harmonics=((1, 1.0), (2, 0.3))),
                     bar_start + beat * BEAT, gain=0.5, ring=True)
        for eighth in range(8):
            name = chord[(eighth * 2 if eighth < 4 else (7 - eighth)) % len(chord)]
            mix_into(loop, tone(0.5, note_freq(name) * 2, attack=0.005, decay=0.12, harmonics=((1, 1.0), (2, 0.1))),
                     bar_start + eighth * BEAT / 2, gain=0.18, ring=True)
        for name in chord:
            mix_into(loop, tone(3.0, note_freq(name), attack=0.4, decay=1.5, harmonics=((1, 1.0), (2, 0.2))),
                     bar_start, gain=0.12, ring=True)
        for beat in (1, 3):
            mix_into(loop, noise(rng, 0.12, attack=0.001, decay=0.03, smooth=0.1), bar_start + beat * BEAT,
                     gain=0.05, ring=True)
    for step, name in enumerate(LEAD):
        if name:
            mix_into(loop, tone(0.9, note_freq(name), attack=0.01, decay=0.22, harmonics=((1, 1.0), (3, 0.12))),
                     step * BEAT / 2, gain=0.3, ring=True)
    mean = sum(loop) / len(loop)
    top = max(abs(v - mean) for v in loop)
    return [(v - mean) * MUSIC_PEAK / top for v in loop]


EFFECTS = {
    **{f"collision_{size}": (lambda rng, size=size: knock(rng, size)) for size in range(5)},
    **{f"destroy_{size}": (lambda rng, size=size: pop(rng, size)) for size in range(5)},
    "wall": wall, "crush": crush, "pickup": pickup, "lightning": lightning,
    "firework_launch": firework_launch, "firework_explosion": firework_explosion,
    "rocket_burst": rocket_burst, "diamond_start": diamond_start, "diamond_collect": diamond_collect,
    "multiplier_up": multiplier_up, "win": win, "lose": lose, "give_up": give_up,
    "purchase": purchase, "banner_appear": banner_appear, "button": button,
}


def write_wav(path, sound):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in sound)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "Sounds"
    target.mkdir(parents=True, exist_ok=True)
    for index, (name, make) in enumerate(EFFECTS.items()):
        write_wav(target / f"{name}.wav", finish(make(random.Random(SEED + index))))
    write_wav(target / "music.wav", music(random.Random(SEED - 1)))


if __name__ == "__main__":
    main()
