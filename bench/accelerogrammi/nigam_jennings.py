"""The same recurrence in numpy, vectorised over the periods, looping over
the samples: the comparison for bench_accelerogrammi. Coefficients in the
classical closed form of Nigam and Jennings (1969), written out here
independently of the program's.

Usage: nigam_jennings.py RECORD PERIODS OUT XI
RECORD: "t a" lines (m/s^2); PERIODS: one per line (s); OUT gets the
pseudo-accelerations, one per line. Prints the seconds of the computation
alone (the loop), not of reading or writing."""
import sys
import time

import numpy as np


def coefficienti(T, xi, dt):
    w = 2 * np.pi / T
    s1 = np.sqrt(1 - xi * xi)
    wd = w * s1
    E = np.exp(-xi * w * dt)
    S = np.sin(wd * dt)
    C = np.cos(wd * dt)
    a11 = E * (xi / s1 * S + C)
    a12 = E * S / wd
    a21 = -w / s1 * E * S
    a22 = E * (C - xi / s1 * S)
    t1 = (2 * xi * xi - 1) / (w * w * dt)
    t2 = 2 * xi / (w ** 3 * dt)
    b11 = E * ((t1 + xi / w) * S / wd + (t2 + 1 / w ** 2) * C) - t2
    b12 = -E * (t1 * S / wd + t2 * C) - 1 / w ** 2 + t2
    b21 = E * ((t1 + xi / w) * (C - xi / s1 * S) - (t2 + 1 / w ** 2) * (wd * S + xi * w * C)) + 1 / (w * w * dt)
    b22 = -E * (t1 * (C - xi / s1 * S) - t2 * (wd * S + xi * w * C)) - 1 / (w * w * dt)
    return w, a11, a12, a21, a22, b11, b12, b21, b22


def main():
    dati = np.loadtxt(sys.argv[1])
    periodi = np.loadtxt(sys.argv[2])
    xi = float(sys.argv[4])
    t, a = dati[:, 0], dati[:, 1]
    dt = (t[-1] - t[0]) / (len(t) - 1)
    inizio = time.perf_counter()
    w, a11, a12, a21, a22, b11, b12, b21, b22 = coefficienti(periodi, xi, dt)
    u = np.zeros_like(periodi)
    v = np.zeros_like(periodi)
    umax = np.zeros_like(periodi)
    for i in range(len(a) - 1):
        u, v = (a11 * u + a12 * v + b11 * a[i] + b12 * a[i + 1],
                a21 * u + a22 * v + b21 * a[i] + b22 * a[i + 1])
        np.maximum(umax, np.abs(u), out=umax)
    psa = w * w * umax
    durata = time.perf_counter() - inizio
    np.savetxt(sys.argv[3], psa, fmt="%.17g")
    print(f"{durata:.6f}")


main()
