#pragma once

#include "windows/run/run_host.h"

#include <string>
#include <vector>

// A window stand-in that answers with a fixed limit text and remembers what
// the run showed, and how it reported its progress.
class RecordingHost : public RunHost {
public:
    explicit RecordingHost(std::string limitText) : limitText_(std::move(limitText)) {}

    std::string LimitText() override { return limitText_; }
    void SetCaption(std::string_view caption) override { captions.emplace_back(caption); }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void RunStarted(const RunProgress& progress) override {
        progress_ = &progress;
        progressReports.emplace_back("started");
    }
    void RunEnded() noexcept override {
        progressAtEnd = *progress_;
        progress_ = nullptr;
        progressReports.emplace_back("ended");
    }

    // The progress of the run in progress; null between runs.
    const RunProgress* Progress() const noexcept { return progress_; }

    std::vector<std::string> captions;
    std::vector<std::string> messages;
    std::vector<std::string> progressReports;
    RunProgress progressAtEnd;

private:
    std::string limitText_;
    const RunProgress* progress_ = nullptr;
};
