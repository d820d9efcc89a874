// One run in the current directory, exactly as the Compute button performs it
// with the given text in the limit box, with a before-step action that only
// counts. Prints the run's messages, its error if it ends by one, the number
// of before-step calls and the wall time of the run.

#include "compute/computation_run.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

namespace {

TrajectoryTable Trajectories;
TextFile ResultsFile;

class ConsoleHost : public RunHost {
public:
    explicit ConsoleHost(std::string limitText) : limitText_(std::move(limitText)) {}

    std::string LimitText() override { return limitText_; }
    void SetCaption(std::string_view) override {}
    void ShowMessage(std::string_view text) override {
        std::printf("message: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    void RunStarted(const RunProgress&) override {}
    void RunEnded() noexcept override {}

private:
    std::string limitText_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: run_limit TEXT\n");
        return 2;
    }
    ConsoleHost host(argv[1]);
    long long calls = 0;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    try {
        RunComputation(host, Trajectories, ResultsFile, [&calls] { ++calls; });
    } catch (const std::exception& e) {
        std::printf("error: %s\n", e.what());
        status = 1;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("calls: %lld\nseconds: %.3f\n", calls, elapsed.count());
    return status;
}
