#pragma once

#include "support/scratch_directory.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// Files for the readers, written into the scratch directory of the test.
inline std::string WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
    return name;
}

inline std::string WriteGzipFile(const std::string& name, const std::string& bytes) {
    gzFile file = gzopen(name.c_str(), "wb");
    if (file == nullptr || gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) <= 0 ||
        gzclose(file) != Z_OK) {
        throw std::runtime_error("cannot write " + name);
    }
    return name;
}

// The plain computation the readers' results are held against.
struct Trajectory {
    std::vector<std::uint64_t> values;  // from n down to 1
    std::uint64_t Peak() const {
        std::uint64_t peak = 0;
        for (const std::uint64_t value : values) peak = value > peak ? value : peak;
        return peak;
    }
};

inline Trajectory TrajectoryOf(std::uint64_t n) {
    Trajectory trajectory{{n}};
    while (n != 1) {
        n = n % 2 != 0 ? 3 * n + 1 : n / 2;
        trajectory.values.push_back(n);
    }
    return trajectory;
}

// A table as collatz-cli writes it, CR LF ended.
inline std::string TableText(std::uint64_t first, std::uint64_t last) {
    std::string text;
    for (std::uint64_t n = first; n <= last; ++n) {
        const Trajectory trajectory = TrajectoryOf(n);
        text += std::to_string(n) + "\t" + std::to_string(trajectory.Peak()) + "\t" +
                std::to_string(trajectory.values.size() - 1) + "\r\n";
    }
    return text;
}
