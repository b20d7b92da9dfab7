#pragma once

#include <complex>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::analysis {

struct AcPoint {
    double f;
    std::complex<double> out;
};

// The AC plot of a binary raw file written by ngspice -r: each point is the frequency and
// then every variable, all as complex doubles. Returns the values of `variable`; empty when
// the file holds no such plot.
inline std::vector<AcPoint> ReadRawFile(const std::filesystem::path& path, const std::string& variable = "v(out)") {
    std::ifstream in(path, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t binary = raw.find("Binary:\n");
    if (binary == std::string::npos) return {};
    std::istringstream header(raw.substr(0, binary));
    int variables = 0, points = 0, outIndex = -1;
    for (std::string line; std::getline(header, line);) {
        if (line.rfind("No. Variables:", 0) == 0) variables = std::stoi(line.substr(14));
        if (line.rfind("No. Points:", 0) == 0) points = std::stoi(line.substr(11));
        std::istringstream fields(line);
        int index;
        std::string name;
        if (line.size() > 0 && line[0] == '\t' && fields >> index >> name && name == variable) outIndex = index;
    }
    std::vector<AcPoint> result;
    const char* data = raw.data() + binary + 8;
    const std::size_t stride = static_cast<std::size_t>(variables) * 2 * sizeof(double);
    if (outIndex < 0 || raw.size() < binary + 8 + stride * static_cast<std::size_t>(points)) return {};
    for (int p = 0; p < points; ++p) {
        double values[2];
        std::memcpy(values, data + stride * p, sizeof values);
        const double f = values[0];
        std::memcpy(values, data + stride * p + static_cast<std::size_t>(outIndex) * 2 * sizeof(double), sizeof values);
        result.push_back({f, {values[0], values[1]}});
    }
    return result;
}

}  // namespace velmora::analysis
