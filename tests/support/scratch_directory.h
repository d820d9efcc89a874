#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

// A fresh temporary directory made the working directory for the lifetime of
// this object, so runs write their "results.txt" there; removed afterwards.
class ScratchDirectory {
public:
    ScratchDirectory() : previous_(std::filesystem::current_path()), path_(MakeFreshDirectory()) {
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        MakeEverythingWritable(ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const noexcept { return path_; }

private:
    // create_directory() is false for a name that is taken, so no two tests,
    // nor two test programs at once, share a directory.
    static std::filesystem::path MakeFreshDirectory() {
        std::random_device entropy;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto candidate = std::filesystem::temp_directory_path() /
                                   ("collatz-test-" + std::to_string(entropy()));
            if (std::filesystem::create_directory(candidate)) return candidate;
        }
        throw std::runtime_error("no unused name for a scratch directory");
    }

    // Windows deletes no read-only file, and tests leave some behind. A link's
    // target lies outside and is left alone.
    void MakeEverythingWritable(std::error_code& error) const {
        using std::filesystem::recursive_directory_iterator;
        for (recursive_directory_iterator entry(path_, error);
             !error && entry != recursive_directory_iterator(); entry.increment(error)) {
            if (entry->is_symlink()) continue;
            std::error_code ignored;
            std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
        }
    }

    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The whole contents of a file, or "" when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
