#pragma once

#include "compute/run_host.h"

#include <string>
#include <vector>

// A window stand-in that answers with a fixed limit text and remembers what
// the run showed.
class RecordingHost : public RunHost {
public:
    explicit RecordingHost(std::string limitText) : limitText_(std::move(limitText)) {}

    std::string LimitText() override { return limitText_; }
    void SetCaption(std::string_view caption) override { captions.emplace_back(caption); }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }

    std::vector<std::string> captions;
    std::vector<std::string> messages;

private:
    std::string limitText_;
};
