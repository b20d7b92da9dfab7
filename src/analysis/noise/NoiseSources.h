#pragma once

namespace velmora::analysis {

// Boltzmann's constant in J/K, exact since the 2019 SI.
inline constexpr double BoltzmannConstant = 1.380649e-23;

// 0 °C in kelvin; temperatures are typed in °C and held in kelvin.
inline constexpr double CelsiusZero = 273.15;
inline constexpr double DefaultNoiseTemperature = CelsiusZero + 25;

constexpr double KelvinFromCelsius(double celsius) { return celsius + CelsiusZero; }

// What sets the strength of every noise source of the circuit besides its parts: the
// op-amp's input voltage noise en (V/√Hz, in series with the + input) and input current noise
// in (A/√Hz, into the inverting input), each white above its 1/f corner fce, fci in hertz
// (0: none), en(f)² = en²·(1 + fce/f); and the temperature in kelvin for the resistors'
// thermal noise 4kT/R (A²/Hz). All finite, en, in, fce, fci ≥ 0 and temperature > 0.
struct NoiseSources {
    double en = 0;
    double in = 0;
    double fce = 0;
    double fci = 0;
    double temperature = DefaultNoiseTemperature;
};

}  // namespace velmora::analysis
