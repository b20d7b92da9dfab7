#!/usr/bin/python3
"""The approximations as scipy.signal computes them, for the cascade tests.

Reads one JSON object from standard input:
  {"sections": [case, ...], "responses": [case with "form", "fc" and "f_hz", ...]}
where a case is {"type": "butterworth"|"bessel"|"chebyshev"|"linkwitz-riley", "order": n,
"ripple": dB, "norm": "mag"|"delay"|"phase", "cutoff": "ripple"|"3db"}, and writes
  {"sections": [[[f0, Q or null], ...], ...], "responses": [[gain_db, ...], ...]}:
per case the normalised sections (f0 relative to the cut-off; first-order ones first, then by
ascending Q), and the gain in dB at each f_hz relative to the pass-band's far end (DC for the
low-pass, infinite frequency for the high-pass). Exits 2 with a message when scipy is missing.
"""
import json
import sys

try:
    import numpy as np
    from scipy import optimize, signal
except ImportError as error:
    print(f"python3-scipy is not installed (Debian package python3-scipy, scripts/install-deps): {error}",
          file=sys.stderr)
    sys.exit(2)


def half_power_over_ripple_edge(order, ripple):
    """The -3.0103 dB frequency of scipy's Chebyshev with its ripple edge at 1 rad/s, found on its own response."""
    z, p, k = signal.cheby1(order, ripple, 1, analog=True, output="zpk")  # its pass-band peak is 1
    def excess(w):
        return abs(signal.freqs_zpk(z, p, k, [w])[1][0]) - 1 / np.sqrt(2)
    return optimize.brentq(excess, 1.0, 1e4, xtol=1e-16, rtol=8.9e-16)


def lowpass_zpk(case, wn, btype):
    kind, order = case["type"], case["order"]
    if kind == "butterworth":
        return signal.butter(order, wn, btype=btype, analog=True, output="zpk")
    if kind == "bessel":
        return signal.bessel(order, wn, btype=btype, analog=True, output="zpk", norm=case["norm"])
    if kind == "chebyshev":
        scale = half_power_over_ripple_edge(order, case["ripple"]) if case["cutoff"] == "3db" else 1.0
        edge = wn / scale if btype == "lowpass" else wn * scale
        return signal.cheby1(order, case["ripple"], edge, btype=btype, analog=True, output="zpk")
    if kind == "linkwitz-riley":
        z, p, k = signal.butter(order // 2, wn, btype=btype, analog=True, output="zpk")
        return np.concatenate([z, z]), np.concatenate([p, p]), k * k
    raise ValueError(kind)


def sections(case):
    _, poles, _ = lowpass_zpk(case, 1.0, "lowpass")
    result = []
    real = sorted(-p.real for p in poles if abs(p.imag) <= 1e-9 * abs(p))
    if case["type"] == "linkwitz-riley":
        # the double real pole (s + 1)^2 is one second-order section with Q = 1/2
        result += [(1, r, 0.5) for r in real[::2]]
    else:
        result += [(0, r, None) for r in real]
    for p in poles:
        if p.imag > 1e-9 * abs(p):
            result.append((1, abs(p), abs(p) / (-2 * p.real)))
    result.sort(key=lambda s: (s[0], s[2] or 0, s[1]))
    return [[f0, q] for _, f0, q in result]


def response(case):
    btype = "lowpass" if case["form"] == "lowpass" else "highpass"
    wc = 2 * np.pi * case["fc"]
    z, p, k = lowpass_zpk(case, wc, btype)
    w = 2 * np.pi * np.asarray(case["f_hz"], dtype=float)
    _, h = signal.freqs_zpk(z, p, k, w)
    # far end: |k| at infinite frequency for the high-pass (as many zeros as poles), |H(0)| for the low-pass
    far = abs(k) if btype == "highpass" else abs(k / np.prod(-p)) * (np.prod(-z) if len(z) else 1)
    return list(20 * np.log10(np.abs(h) / abs(far)))


request = json.load(sys.stdin)
json.dump({"sections": [sections(c) for c in request.get("sections", [])],
           "responses": [response(c) for c in request.get("responses", [])]}, sys.stdout)
