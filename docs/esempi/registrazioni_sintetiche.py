#!/usr/bin/env python3
"""Seven synthetic acceleration records for the README's example check:
sums of sines with random phases under a rise-hold-decay envelope (4 s up,
14 s steady, 12 s down, 30 s in all, dt 0.01 s), their amplitudes corrected
a few times so that each record's 5 % spectrum follows the elastic spectrum
of L'Aquila, SLV, soil B. Made here, from nothing but the standard library
and brivona-spettro itself (the target from --sito --elastico --periodi, the
records' spectra from --risposta): no database record is involved.

Usage: registrazioni_sintetiche.py BRIVONA_SPETTRO FOLDER
Writes FOLDER/sintetica1.txt ... sintetica7.txt, "t a" lines, a in g."""
import math
import os
import random
import subprocess
import sys
import tempfile

SITO = ["--sito", "42.3499,13.3995", "-s", "B"]
DT = 0.01
DURATA = 30.0
FREQUENZE = [0.25 * (80.0 ** (k / 99)) for k in range(100)]  # 0.25-20 Hz
PERIODI = [1 / f for f in FREQUENZE]


def inviluppo(t):
    if t < 4.0:
        return (t / 4.0) ** 2
    if t < 18.0:
        return 1.0
    return math.exp(-(t - 18.0) / 3.0)


def valori(uscita):
    return [float(r.split()[-1]) for r in uscita.splitlines() if r and not r.startswith(("#", "T_s"))]


def main():
    programma, cartella = sys.argv[1], sys.argv[2]
    os.makedirs(cartella, exist_ok=True)
    with tempfile.TemporaryDirectory() as lavoro:
        periodi = os.path.join(lavoro, "periodi.txt")
        with open(periodi, "w") as f:
            f.write("\n".join(f"{t:.6f}" for t in PERIODI if t <= 4.0) + "\n")
        se = valori(subprocess.run([programma, *SITO, "--elastico", "--periodi", periodi],
                                   check=True, capture_output=True, text=True).stdout)
        n = int(round(DURATA / DT)) + 1
        for r in range(1, 8):
            rng = random.Random(r)
            fasi = [rng.uniform(0, 2 * math.pi) for _ in FREQUENZE]
            ampiezze = [0.02 * s for s in se]
            nome = os.path.join(cartella, f"sintetica{r}.txt")
            for _ in range(8):
                with open(nome, "w") as f:
                    for i in range(n):
                        t = i * DT
                        a = inviluppo(t) * sum(A * math.sin(2 * math.pi * fr * t + p)
                                               for A, fr, p in zip(ampiezze, FREQUENZE, fasi))
                        f.write(f"{t:.2f} {a:.7g}\n")
                psa = valori(subprocess.run([programma, "--risposta", nome, "--unita-registrazioni", "g",
                                             "--periodi", periodi],
                                            check=True, capture_output=True, text=True).stdout)
                ampiezze = [A * (s / p) ** 0.8 for A, s, p in zip(ampiezze, se, psa)]


main()
