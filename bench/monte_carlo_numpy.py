#!/usr/bin/env python3
"""The Monte Carlo run of the second-order forms written in numpy, as the reference rate for
monte_carlo_bench: the same formulas, draws, spreads (mean, sample deviation, minimum,
percentiles 0.135 2.5 50 97.5 99.865, maximum) and 40-bin histograms of fo and Q, on the same
parts and tolerances (R 1 %, C 5 %). numpy's own generator draws the parts, so the numbers
differ from velmora's; only the rate is compared.
Usage: monte_carlo_numpy.py [samples, default 1000000] [repeats, default 7]
Prints one line per case: lpf normal samples median-ms samples-per-second, in CPU time as
monte_carlo_bench counts it."""
import statistics
import sys
import time

import numpy as np

LOW_PASS = dict(R1=13e3, R2=13e3, R3=18e3, C1=33e-9, C2=3.3e-9)
HIGH_PASS = dict(R1=5.1e3, R2=51e3, C1=10e-9, C2=10e-9, C3=10e-9)
TOL = dict(R=0.01, C=0.05)
TWO_PI = 6.283185307179586
PERCENTILES = [0.135, 2.5, 50, 97.5, 99.865]


def draw(rng, nominal, tol, normal, n):
    if not normal:
        return nominal * (1 + tol * (rng.random(n) * 2 - 1))
    values = nominal * (1 + tol / 3 * rng.standard_normal(n))
    bad = ~(values > 0)
    while bad.any():  # a non-positive part is drawn again
        values[bad] = nominal * (1 + tol / 3 * rng.standard_normal(int(bad.sum())))
        bad = ~(values > 0)
    return values


def summarise(values):
    return (values.mean(), values.std(ddof=1), values.min(), np.percentile(values, PERCENTILES), values.max())


def run(lpf, normal, n, rng):
    nominal = LOW_PASS if lpf else HIGH_PASS
    p = {name: draw(rng, value, TOL[name[0]], normal, n) for name, value in nominal.items()}
    if lpf:
        root = np.sqrt(p["C1"] * p["C2"] * p["R2"] * p["R3"])
        fo = 1 / (root * TWO_PI)
        q = root / (p["C2"] * (p["R2"] * p["R3"] / p["R1"] + p["R2"] + p["R3"]))
        h = p["R2"] / p["R1"]
    else:
        root = np.sqrt(p["C2"] * p["C3"] * p["R1"] * p["R2"])
        fo = 1 / (root * TWO_PI)
        q = root / (p["R1"] * (p["C1"] + p["C2"] + p["C3"]))
        h = p["C1"] / p["C2"]
    return summarise(fo), summarise(q), summarise(h), np.histogram(fo, 40), np.histogram(q, 40)


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    rng = np.random.default_rng(1)
    for lpf in (1, 0):
        for normal in (0, 1):
            run(lpf, normal, n, rng)  # warm up
            times = []
            for _ in range(repeats):
                start = time.process_time()
                run(lpf, normal, n, rng)
                times.append(time.process_time() - start)
            t = statistics.median(times)
            print(f"{lpf} {normal} {n} {t * 1e3:.1f} {n / t:.0f}")


if __name__ == "__main__":
    main()
