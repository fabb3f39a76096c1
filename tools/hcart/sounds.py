"""Sound synthesis: the background score and every cue, rendered with numpy and encoded by lame.

Each sound is built from oscillators, filtered noise and envelopes with a fixed seed, then given a
short fade at both ends (no clicks), peak-normalised below full scale (no clipping) and written as a
16-bit WAV that lame turns into an MP3 without tags or replay-gain data.
"""

import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100
PEAK_SFX = 10 ** (-1.0 / 20)    # -1 dBFS
PEAK_MUSIC = 10 ** (-2.0 / 20)  # -2 dBFS: the score plays under the cues


def t_axis(dur):
    return np.arange(int(dur * SR)) / SR


def silence(dur, ch=1):
    n = int(dur * SR)
    return np.zeros(n) if ch == 1 else np.zeros((n, ch))


def env_exp(n, tau, attack=0.002):
    t = np.arange(n) / SR
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-t / tau)


def env_adsr(n, a, d, s, r, hold):
    t = np.arange(n) / SR
    e = np.zeros(n)
    e = np.where(t < a, t / a, e)
    e = np.where((t >= a) & (t < a + d), 1 - (1 - s) * (t - a) / d, e)
    e = np.where((t >= a + d) & (t < hold), s, e)
    e = np.where(t >= hold, s * np.clip(1 - (t - hold) / r, 0, 1), e)
    return e


def band(x, lo, hi, slope=0.0):
    """Zero-phase band filter in the frequency domain with soft edges."""
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    g = np.ones_like(f)
    if lo > 0:
        g *= 1 / (1 + (lo / np.maximum(f, 1e-3)) ** 4)
    if hi < SR / 2:
        g *= 1 / (1 + (f / hi) ** 4)
    if slope:
        g *= (np.maximum(f, 20) / 1000.0) ** slope
    return np.fft.irfft(X * g, len(x))


def peak_eq(x, freq, q, gain_db):
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    g = 1 + (10 ** (gain_db / 20) - 1) * np.exp(-((f - freq) / (freq / q)) ** 2)
    return np.fft.irfft(X * g, len(x))


def reverb(x, rng, length=1.6, decay=0.45, mix=0.25, pre=0.012, bright=5000):
    """Convolution with a noise tail: a small lounge car rather than a hall."""
    n = int(length * SR)
    ir = rng.normal(0, 1, n) * np.exp(-np.arange(n) / SR / decay)
    ir = band(ir, 150, bright)
    ir[: int(pre * SR)] = 0
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
    size = 1
    while size < len(x) + n:
        size *= 2
    wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[: len(x) + n]
    out = np.zeros(len(x) + n)
    out[: len(x)] += x
    return out * (1 - mix) + wet * mix * 2.2


def place(buf, sig, at):
    i = int(at * SR)
    if i >= len(buf):
        return
    j = min(len(buf), i + len(sig))
    buf[i:j] += sig[: j - i]


def fades(x, fin=0.004, fout=0.02):
    n = len(x)
    a, b = int(fin * SR), int(fout * SR)
    env = np.ones(n)
    if a:
        env[:a] = np.linspace(0, 1, a)
    if b:
        env[n - b:] *= np.linspace(1, 0, b)
    return x * (env if x.ndim == 1 else env[:, None])


def trim(x, floor_db=-62.0, keep=0.06):
    """Drops the inaudible end of a tail (below floor_db of the peak), keeping a short margin."""
    mono = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    level = np.max(mono) * 10 ** (floor_db / 20)
    loud = np.nonzero(mono > level)[0]
    if len(loud) == 0:
        return x
    end = min(len(x), loud[-1] + int(keep * SR))
    return x[:end]


def normalise(x, peak):
    m = np.max(np.abs(x))
    return x if m == 0 else x * (peak / m)


# --- instruments ----------------------------------------------------------------------------------

def note_hz(name):
    names = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7, "G#": 8,
             "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + names[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12)


def epiano(freq, dur, vel=1.0):
    """A tine piano: two FM pairs, a bright attack that mellows."""
    t = t_axis(dur + 0.8)
    n = len(t)
    mod_i = 1.6 * np.exp(-t / 0.25) + 0.25
    tone = np.sin(2 * np.pi * freq * t + mod_i * np.sin(2 * np.pi * freq * t))
    tine = 0.2 * np.sin(2 * np.pi * freq * 7.0 * t) * np.exp(-t / 0.05)
    e = env_exp(n, 0.9, 0.003) * np.clip((dur + 0.08 - t) / 0.08, 0, 1) ** 0.5
    e = np.where(t < dur, e, e * np.exp(-(t - dur) / 0.12))
    return (tone + tine) * e * vel


def bass(freq, dur, vel=1.0):
    t = t_axis(dur + 0.15)
    n = len(t)
    x = np.sin(2 * np.pi * freq * t) + 0.35 * np.sin(2 * np.pi * 2 * freq * t) + 0.12 * np.sin(2 * np.pi * 3 * freq * t)
    e = env_exp(n, 0.6, 0.006)
    e *= np.clip((dur + 0.1 - t) / 0.1, 0, 1)
    thump = np.sin(2 * np.pi * freq * 0.5 * t) * np.exp(-t / 0.04) * 0.3
    return (x * e + thump) * vel


def vibes(freq, dur, vel=1.0):
    t = t_axis(dur + 1.2)
    x = np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(2 * np.pi * freq * 4.0 * t) * np.exp(-t / 0.2)
    trem = 1 + 0.25 * np.sin(2 * np.pi * 5.5 * t)
    return x * env_exp(len(t), 0.8, 0.004) * trem * vel


def brush(rng, dur=0.25, vel=1.0):
    x = band(rng.normal(0, 1, int(dur * SR)), 2500, 11000)
    return x * env_adsr(len(x), 0.03, 0.1, 0.3, 0.1, dur * 0.5) * vel


def ride(rng, vel=1.0):
    n = int(0.9 * SR)
    t = np.arange(n) / SR
    x = sum(np.sin(2 * np.pi * f * t + rng.random() * 6) * a for f, a in ((3150, 1), (4670, 0.7), (5930, 0.5), (7410, 0.4), (8960, 0.3)))
    x += band(rng.normal(0, 1, n), 6000, 14000) * 0.6
    return x * env_exp(n, 0.35, 0.001) * vel


def kick(vel=1.0):
    n = int(0.35 * SR)
    t = np.arange(n) / SR
    f = 48 + 60 * np.exp(-t / 0.03)
    return np.sin(2 * np.pi * np.cumsum(f) / SR) * env_exp(n, 0.12, 0.002) * vel


def clack(rng, bright=1.0):
    """A wheel striking a rail joint: a metallic tick over a low knock."""
    n = int(0.18 * SR)
    t = np.arange(n) / SR
    tick = band(rng.normal(0, 1, n), 900, 3200 * bright) * env_exp(n, 0.012, 0.0005)
    ring = sum(np.sin(2 * np.pi * f * t) * a for f, a in ((1870, 0.5), (2730, 0.35), (4120, 0.2))) * env_exp(n, 0.03, 0.0005)
    knock = np.sin(2 * np.pi * 95 * t) * env_exp(n, 0.05, 0.001)
    return tick * 0.8 + ring * 0.35 + knock * 0.9


def bell(freq, dur=1.4, partials=((1, 1), (2.0, 0.5), (2.76, 0.45), (5.4, 0.25), (8.93, 0.12)), vel=1.0, tau=0.6):
    t = t_axis(dur)
    n = len(t)
    x = sum(np.sin(2 * np.pi * freq * p * t) * a * np.exp(-t / (tau / (1 + p * 0.3))) for p, a in partials)
    a = np.clip(t / 0.002, 0, 1)
    return x * a * vel


def brass_voice(freq, dur, vel=1.0):
    t = t_axis(dur + 0.25)
    n = len(t)
    vib = 1 + 0.006 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.15) / 0.2, 0, 1)
    phase = 2 * np.pi * freq * np.cumsum(vib) / SR
    bright = 0.35 + 0.65 * np.exp(-t / 0.25)
    x = sum(np.sin(k * phase) / k * (bright ** (k * 0.35)) for k in range(1, 14))
    e = env_adsr(n, 0.035, 0.12, 0.75, 0.22, dur)
    return x * e * vel


# --- the background score -------------------------------------------------------------------------

def bg_score():
    rng = np.random.default_rng(1001)
    bpm = 104.0
    beat = 60 / bpm
    swing = beat * 0.62
    bars = 16
    total = bars * 4 * beat
    tail = 3.0
    L = silence(total + tail)
    R = silence(total + tail)
    # chords (root, tones) in F: | Gm7 | C7 | Fmaj7 | Dm7 | ... with a turnaround to Bbmaj7 / A7 in the second half
    prog = [("G2", ["Bb3", "D4", "F4", "A4"]), ("C3", ["Bb3", "E4", "G4", "D5"]), ("F2", ["A3", "C4", "E4", "G4"]),
            ("D3", ["A3", "C4", "F4", "E4"]),
            ("G2", ["Bb3", "D4", "F4", "A4"]), ("C3", ["Bb3", "E4", "G4", "D5"]), ("F2", ["A3", "C4", "E4", "G4"]),
            ("D3", ["A3", "C4", "F4", "E4"]),
            ("Bb2", ["A3", "D4", "F4", "C5"]), ("A2", ["G3", "C#4", "E4", "Bb4"]), ("D3", ["C4", "F4", "A4", "E5"]),
            ("G2", ["F3", "B3", "D4", "A4"]),
            ("G2", ["Bb3", "D4", "F4", "A4"]), ("C3", ["Bb3", "E4", "G4", "D5"]), ("F2", ["A3", "C4", "E4", "G4"]),
            ("C3", ["Bb3", "E4", "G4", "D5"])]
    walk = {"G2": ["G2", "Bb2", "D3", "Db3"], "C3": ["C3", "E3", "G3", "Gb3"], "F2": ["F2", "A2", "C3", "Eb3"],
            "D3": ["D3", "F3", "A3", "Ab3"], "Bb2": ["Bb2", "D3", "F3", "B2"], "A2": ["A2", "C#3", "E3", "Eb3"]}
    for bar, (root, tones) in enumerate(prog):
        t0 = bar * 4 * beat
        # walking bass, quarter notes
        for k, nm in enumerate(walk[root]):
            b = bass(note_hz(nm), beat * 0.9, 0.55 if k else 0.7)
            place(L, b, t0 + k * beat)
            place(R, b, t0 + k * beat)
        # piano comping: on 1 and on the swung "and" of 2, sometimes on 4
        hits = [(0, 0.9, 0.34), (beat + swing, beat * 0.7, 0.28)]
        if bar % 2:
            hits.append((3 * beat, beat * 0.5, 0.22))
        for at, dur, vel in hits:
            for j, nm in enumerate(tones):
                p = epiano(note_hz(nm), dur, vel * (0.9 + 0.1 * rng.random()))
                place(L, p * 0.75, t0 + at + j * 0.006)
                place(R, p * 0.45, t0 + at + j * 0.006)
        # drums: ride pattern ding, ding-a ding, brushes on 2 and 4, soft kick on 1 and 3
        for k in range(4):
            place(R, ride(rng, 0.1), t0 + k * beat)
            place(L, ride(rng, 0.035), t0 + k * beat)
            if k in (1, 3):
                place(R, ride(rng, 0.06), t0 + k * beat + swing)
                s = brush(rng, 0.22, 0.16)
                place(L, s, t0 + k * beat)
                place(R, s * 0.8, t0 + k * beat)
            if k in (0, 2):
                kk = kick(0.35)
                place(L, kk, t0 + k * beat)
                place(R, kk, t0 + k * beat)
        # the train under the band: a soft double clack on the last beat
        c = clack(rng, 0.7) * 0.07
        place(L, c, t0 + 3 * beat + swing)
        place(R, c, t0 + 3 * beat + swing + 0.09)
    # a vibraphone melody over bars 5-8 and 13-16
    melody = [(4, 0, "A4", 1), (4, 1.5, "C5", 0.5), (4, 2, "D5", 1.5), (5, 0, "E5", 1), (5, 1.5, "D5", 0.5), (5, 2, "C5", 1),
              (5, 3, "Bb4", 1), (6, 0, "A4", 2), (6, 2.5, "G4", 0.5), (6, 3, "A4", 1), (7, 0, "F4", 3),
              (12, 0, "D5", 1), (12, 1.5, "F5", 0.5), (12, 2, "E5", 1.5), (13, 0, "D5", 1), (13, 1.5, "C5", 0.5),
              (13, 2, "Bb4", 2), (14, 0, "A4", 1.5), (14, 2, "C5", 1), (14, 3, "A4", 1), (15, 0, "G4", 2), (15, 2.5, "E4", 1)]
    for bar, at, nm, dur in melody:
        st = bar * 4 * beat + (at if at == int(at) else int(at) * 1.0 + 0.62) * beat
        v = vibes(note_hz(nm), dur * beat, 0.22)
        place(L, v * 0.5, st)
        place(R, v * 0.8, st)
    L = reverb(L, np.random.default_rng(11), 1.8, 0.5, 0.22)
    R = reverb(R, np.random.default_rng(12), 1.8, 0.5, 0.22)
    # fold the tail back onto the start so the loop joins without a gap or a jump
    n = int(total * SR)
    for ch in (L, R):
        ch[: len(ch) - n] += ch[n:]
    mixbuf = np.stack([L[:n], R[:n]], axis=1)
    mixbuf = np.stack([band(mixbuf[:, 0], 35, 15000), band(mixbuf[:, 1], 35, 15000)], axis=1)
    return normalise(mixbuf, PEAK_MUSIC)


# --- cues ------------------------------------------------------------------------------------------

def train_horn():
    rng = np.random.default_rng(2001)
    dur = 1.7
    out = silence(dur + 1.6)
    for f, a in ((311.1, 1.0), (370.0, 0.8), (466.2, 0.7)):   # a minor-chord chime whistle
        t = t_axis(dur)
        bend = 1 - 0.04 * np.exp(-t / 0.08)
        phase = 2 * np.pi * f * np.cumsum(bend) / SR
        tone = sum(np.sin(k * phase) * (0.6 ** (k - 1)) for k in range(1, 7))
        breath = band(rng.normal(0, 1, len(t)), f * 0.9, f * 3.2) * 0.35
        e = env_adsr(len(t), 0.09, 0.2, 0.85, 0.35, dur - 0.35)
        place(out, (tone + breath) * e * a, 0)
    out = band(out, 180, 6000)
    out = reverb(out, rng, 1.6, 0.55, 0.35)
    return out


def train_steam():
    rng = np.random.default_rng(2002)
    dur = 2.2
    n = int(dur * SR)
    t = np.arange(n) / SR
    hiss = band(rng.normal(0, 1, n), 1800, 12000)
    hiss = peak_eq(hiss, 4200, 2.5, 6)
    e = np.clip(t / 0.04, 0, 1) * np.exp(-t / 0.8) * (1 + 0.15 * np.sin(2 * np.pi * 9 * t))
    low = band(rng.normal(0, 1, n), 60, 400) * np.clip(t / 0.05, 0, 1) * np.exp(-t / 0.5) * 0.6
    return reverb(hiss * e + low, rng, 0.8, 0.3, 0.15)


def chain_drop():
    rng = np.random.default_rng(2003)
    out = silence(1.6)
    at = 0.0
    gap = 0.05
    for i in range(22):
        n = int(0.12 * SR)
        t = np.arange(n) / SR
        fs = rng.uniform(1800, 2600) * np.array([1, 1.62, 2.41, 3.37])
        x = sum(np.sin(2 * np.pi * f * t + rng.random() * 6) * a for f, a in zip(fs, (1, 0.7, 0.5, 0.3)))
        x = x * env_exp(n, 0.035 + rng.random() * 0.03, 0.0004) + band(rng.normal(0, 1, n), 2000, 9000) * env_exp(n, 0.004, 0.0003)
        place(out, x * (0.5 + 0.5 * rng.random()) * (1.0 - i / 30), at)
        at += gap * (0.6 + rng.random() * 0.8)
        gap *= 0.97
    n = int(0.3 * SR)
    t = np.arange(n) / SR
    place(out, np.sin(2 * np.pi * 70 * t) * env_exp(n, 0.08) * 0.9 + band(rng.normal(0, 1, n), 200, 2500) * env_exp(n, 0.03) * 0.5, at)
    return reverb(out, rng, 0.7, 0.25, 0.2)


def spin_wheel():
    rng = np.random.default_rng(2004)
    dur = 1.5
    out = silence(dur)
    k = 0
    rate = 13.0
    while k / rate < dur - 0.02:
        n = int(0.05 * SR)
        t = np.arange(n) / SR
        click = band(rng.normal(0, 1, n), 1500, 7000) * env_exp(n, 0.004, 0.0002)
        wood = np.sin(2 * np.pi * (820 + rng.random() * 40) * t) * env_exp(n, 0.012, 0.0003) * 0.6
        place(out, (click + wood) * (0.8 + 0.2 * rng.random()), k / rate)
        k += 1
    return out


def wheel_win():
    rng = np.random.default_rng(2005)
    out = silence(2.0)
    for i, nm in enumerate(("C5", "E5", "G5", "C6", "E6")):
        place(out, bell(note_hz(nm), 1.4, vel=0.6, tau=0.5), i * 0.09)
    for i in range(40):
        f = rng.uniform(4000, 9000)
        place(out, bell(f, 0.25, ((1, 1),), vel=0.08, tau=0.06), 0.45 + rng.random() * 1.0)
    return reverb(out, rng, 1.2, 0.4, 0.25)


def train_brakes():
    rng = np.random.default_rng(2006)
    dur = 2.4
    t = t_axis(dur)
    f = 3100 + 180 * np.sin(2 * np.pi * 0.6 * t) - 250 * t / dur
    wob = 1 + 0.012 * np.sin(2 * np.pi * 23 * t)
    phase = 2 * np.pi * np.cumsum(f * wob) / SR
    squeal = np.sin(phase) + 0.3 * np.sin(2 * phase) + 0.15 * np.sin(3.01 * phase)
    e = np.clip(t / 0.35, 0, 1) * np.clip((dur - 0.6 - t) / 0.5, 0, 1) * (0.7 + 0.3 * np.sin(2 * np.pi * 3.1 * t) ** 2)
    grind = band(rng.normal(0, 1, len(t)), 300, 2500) * np.clip(t / 0.2, 0, 1) * np.clip((dur - 0.5 - t) / 0.5, 0, 1) * 0.35
    out = silence(dur + 1.2)
    place(out, squeal * e * 0.5 + grind, 0)
    hiss = band(rng.normal(0, 1, int(1.1 * SR)), 2000, 11000) * env_exp(int(1.1 * SR), 0.35, 0.01) * 0.8
    place(out, hiss, dur - 0.55)
    return reverb(out, rng, 1.0, 0.35, 0.2)


def train_run_slow_loop():
    rng = np.random.default_rng(2007)
    period = 6.0
    n = int(period * SR)
    out = silence(period + 1.0)
    rumble = band(rng.normal(0, 1, n + SR), 40, 220) * 1.6
    rumble *= 1 + 0.2 * np.sin(2 * np.pi * np.arange(n + SR) / SR / 1.5)
    out[: n + SR] += rumble
    for j in range(4):
        t0 = j * 1.5
        for dt in (0.0, 0.13, 0.52, 0.65):
            place(out, clack(rng) * (0.8 if dt in (0.0, 0.52) else 0.6), t0 + dt)
    # the steam exhaust, slow and soft
    for j in range(8):
        m = int(0.3 * SR)
        ch = band(rng.normal(0, 1, m), 300, 2500) * env_adsr(m, 0.03, 0.08, 0.4, 0.15, 0.12) * 0.25
        place(out, ch, j * 0.75 + 0.2)
    out = reverb(out, rng, 0.6, 0.2, 0.15)
    out[: len(out) - n] += out[n:]
    return out[:n]


def dingdong():
    rng = np.random.default_rng(2008)
    out = silence(2.4)
    part = ((1, 1), (2.0, 0.35), (3.0, 0.2), (4.2, 0.12))
    place(out, bell(note_hz("E5"), 1.9, part, 0.9, 0.9), 0)
    place(out, bell(note_hz("C5"), 1.9, part, 0.9, 0.9), 0.5)
    return reverb(out, rng, 1.4, 0.45, 0.3)


def _riffle(rng, dur, clicks, tail=0.5):
    out = silence(dur + tail)
    times = np.sort(rng.random(clicks) ** 0.8) * dur
    for k, at in enumerate(times):
        m = int(0.006 * SR)
        c = band(rng.normal(0, 1, m), 2500, 12000) * env_exp(m, 0.0015, 0.0002)
        place(out, c * (0.5 + 0.5 * rng.random()), at)
    m = int(0.35 * SR)
    flutter = band(rng.normal(0, 1, m), 800, 6000) * env_adsr(m, 0.02, 0.1, 0.4, 0.15, 0.2) * 0.35
    place(out, flutter, dur - 0.05)
    m = int(0.08 * SR)
    tap = band(rng.normal(0, 1, m), 150, 1500) * env_exp(m, 0.015, 0.001) * 0.8
    place(out, tap, dur + 0.28)
    return out


def card_shuffleslow():
    rng = np.random.default_rng(2009)
    return reverb(_riffle(rng, 1.0, 70), rng, 0.5, 0.15, 0.12)


def card_shuffle():
    rng = np.random.default_rng(2010)
    return reverb(_riffle(rng, 0.45, 52, 0.4), rng, 0.5, 0.15, 0.12)


def pay_out():
    rng = np.random.default_rng(2011)
    out = silence(3.6)
    for nm in ("C4", "E4", "G4"):
        place(out, brass_voice(note_hz(nm), 0.22, 0.5), 0.0)
    for i, nm in enumerate(("G4", "C5", "E5")):
        place(out, brass_voice(note_hz(nm), 0.16, 0.55), 0.3 + i * 0.14)
    for nm in ("C5", "E5", "G5", "C4"):
        place(out, brass_voice(note_hz(nm), 1.4, 0.5), 0.74)
    m = int(1.6 * SR)
    tt = np.arange(m) / SR
    roll = band(rng.normal(0, 1, m), 60, 600) * (0.3 + 0.7 * (tt / 1.6)) * (1 + 0.5 * np.sin(2 * np.pi * 18 * tt)) * 0.35
    place(out, roll * np.clip((1.6 - tt) / 0.1, 0, 1), 0.74 - 0.7)
    cym = band(rng.normal(0, 1, int(2.0 * SR)), 5000, 15000) * env_exp(int(2.0 * SR), 0.7, 0.01) * 0.35
    place(out, cym, 0.74)
    for i in range(30):
        place(out, bell(rng.uniform(2500, 6000), 0.3, ((1, 1), (2.7, 0.3)), 0.06, 0.1), 0.8 + rng.random() * 1.2)
    return reverb(out, rng, 1.5, 0.45, 0.25)


def game_waiting():
    rng = np.random.default_rng(2012)
    out = silence(2.3)
    for k in range(4):
        n = int(0.08 * SR)
        t = np.arange(n) / SR
        f = 2400 if k % 2 == 0 else 1750
        tick = np.sin(2 * np.pi * f * t) * env_exp(n, 0.008, 0.0003) + band(rng.normal(0, 1, n), 3000, 9000) * env_exp(n, 0.002, 0.0002) * 0.5
        body = np.sin(2 * np.pi * 620 * t) * env_exp(n, 0.015, 0.0005) * 0.4
        place(out, (tick + body) * (1 - k * 0.15), k * 0.5)
    place(out, bell(note_hz("A5"), 0.9, ((1, 1), (2.76, 0.3)), 0.25, 0.3), 2.0 - 0.1)
    return reverb(out, rng, 0.6, 0.2, 0.15)


def ting():
    rng = np.random.default_rng(2013)
    out = silence(1.4)
    place(out, bell(note_hz("E6"), 1.3, ((1, 1), (2.4, 0.35), (4.1, 0.2), (6.3, 0.08)), 1.0, 0.45), 0)
    return reverb(out, rng, 0.9, 0.3, 0.2)


def claps():
    rng = np.random.default_rng(2014)
    dur = 2.4
    out = silence(dur + 0.3)
    for person in range(9):
        rate = rng.uniform(3.4, 4.6)
        at = rng.random() * 0.2
        tone = rng.uniform(900, 1600)
        while at < dur:
            n = int(0.06 * SR)
            c = band(rng.normal(0, 1, n), tone * 0.7, tone * 2.6) * env_exp(n, 0.012, 0.0008)
            swell = min(1, at / 0.3) * max(0, min(1, (dur - at) / 0.9))
            place(out, c * swell * (0.6 + 0.4 * rng.random()), at)
            at += 1 / rate * (0.85 + rng.random() * 0.3)
    return reverb(out, rng, 1.0, 0.35, 0.3)


def coins_move():
    rng = np.random.default_rng(2015)
    out = silence(1.3)
    for i in range(18):
        n = int(0.25 * SR)
        t = np.arange(n) / SR
        f0 = rng.uniform(3800, 5200)
        x = sum(np.sin(2 * np.pi * f0 * r * t + rng.random() * 6) * a for r, a in ((1, 1), (1.48, 0.6), (2.13, 0.4), (2.9, 0.2)))
        x *= env_exp(n, 0.05 + rng.random() * 0.06, 0.0003)
        place(out, x * (0.4 + 0.6 * rng.random()), 0.05 + (rng.random() ** 1.3) * 0.75)
    m = int(0.8 * SR)
    slide = band(rng.normal(0, 1, m), 3000, 10000) * env_adsr(m, 0.05, 0.2, 0.3, 0.3, 0.3) * 0.15
    place(out, slide, 0.0)
    return reverb(out, rng, 0.6, 0.2, 0.18)


LOGIN = [("bg_score", bg_score), ("train_horn1", train_horn), ("train_steam", train_steam), ("chain_drop", chain_drop),
         ("spin_wheel", spin_wheel), ("wheel_win", wheel_win), ("train_brakes", train_brakes)]
REMAINING = [("train_run_slow_loop", train_run_slow_loop), ("dingdong", dingdong), ("card_shuffleslow", card_shuffleslow),
             ("card_shuffle", card_shuffle), ("pay_out", pay_out), ("game_waiting", game_waiting), ("ting", ting),
             ("claps", claps), ("coins_move", coins_move)]
LOOPS = {"bg_score", "train_run_slow_loop"}


def _write_wav(path, x):
    x = np.clip(x, -1, 1)
    data = np.round(x * 32767).astype("<i2")
    ch = 1 if x.ndim == 1 else x.shape[1]
    with wave.open(path, "wb") as w:
        w.setnchannels(ch)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def encode(name, x, out_path):
    loop = name in LOOPS
    if not loop:
        x = trim(x)
        x = fades(x, 0.003, 0.05)
    x = normalise(x, PEAK_MUSIC if name == "bg_score" else PEAK_SFX)
    stereo = x.ndim == 2
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, name + ".wav")
        _write_wav(wav, x)
        cmd = ["lame", "--quiet", "--noreplaygain", "-q", "2", "--cbr", "-b", "128" if stereo else "96",
               "-m", "j" if stereo else "m", wav, out_path]
        subprocess.run(cmd, check=True)
    return float(np.max(np.abs(x))), len(x) / SR


def write(out, jobs=None):
    """Renders every sound into out/assets/audio/{login,remaining}/<id>.mp3; returns a summary."""
    summary = []
    for folder, table in (("login", LOGIN), ("remaining", REMAINING)):
        d = os.path.join(out, "assets", "audio", folder)
        os.makedirs(d, exist_ok=True)
        for name, fn in table:
            peak, secs = encode(name, fn(), os.path.join(d, name + ".mp3"))
            summary.append((folder, name, peak, secs))
    return summary
