// Writes the bytes that "results.txt" must hold after a run with the given
// limit, computed the slow way, for the tests that drive the real program.
// usage: write_reference_results LIMIT FILE

#include "support/reference_results.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_reference_results LIMIT FILE\n");
        return 2;
    }
    std::ofstream file(argv[2], std::ios::binary);
    file << ExpectedResultsFile(std::atoll(argv[1]));
    file.close();
    if (!file) {
        std::fprintf(stderr, "write_reference_results: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
