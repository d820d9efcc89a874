/*
 * Writes the trajectory of one number, of any size BigValue holds, as lines into the chosen
 * output. WritePath produces the text and a callback passes it on, throwing PathCut to leave the
 * walk early. What ended the walk is then read from the output's failure and the stop request, in
 * that order.
 */
#include "cli/path_run.h"

#include "cli/line_output.h"
#include "cli/output_opening.h"
#include "command_line/messages.h"
#include "command_line/number_text.h"
#include "command_line/stop_request.h"
#include "compute/big_value.h"
#include "compute/path_walker.h"
#include "compute/runaway_guard.h"
#include "platform/files/file_services.h"

#include <optional>
#include <string>

namespace {

// Ends the walk early: a stop request came, or the output failed (its
// failure says which).
struct PathCut {};

void ShowSummary(std::FILE* messages, const std::string& start, const PathSummary& summary) {
    const std::string glide = summary.glide ? std::to_string(*summary.glide) : std::string("none");
    const std::string text = "path of " + start + ": " + std::to_string(summary.steps) +
                             " steps, peak " + DecimalText(summary.peak) + ", glide " + glide;
    Complain(messages, text, 0);
}

int ReportPathStop(std::FILE* messages, std::int64_t linesOut) {
    Complain(messages, "stopped after " + std::to_string(linesOut) + " values of the path", 0);
    return ExitStatusOfSignal(StopRequestSignal());
}

}  // namespace

int RunPath(const CliOptions& options, std::FILE* messages, bool showSummary) {
    const auto read = ReadNumberText(options.limitText, "--path");
    if (const auto* refusal = std::get_if<std::string>(&read))
        return Complain(messages, *refusal, kExitUsage);
    // Refers into the variant above, which therefore has to live until the end of the run.
    const BigValue& start = std::get<BigValue>(read);
    const files::Handle handle = OpenOutput(options.output);
    if (handle == files::kInvalidHandleValue) {
        if (StopRequested()) return ReportPathStop(messages, 0);
        return ComplainOfFile(messages, options.output, static_cast<int>(files::LastError()));
    }
    LineOutput output(handle);
    std::int64_t linesOut = 0;
    const auto out = [&](std::string_view lines) {
        if (StopRequested() ||
            !output.Write(lines.data(), static_cast<std::uint32_t>(lines.size())))
            throw PathCut{};
        // Counts values by their line ends, and only after the write succeeded: "10", "5" and
        // "16", each on its line, add 3.
        for (const char c : lines) linesOut += c == '\n';
    };
    std::optional<PathSummary> summary;
    try {
        summary = WritePath(start, out);
    } catch (const PathCut&) {
        // The stop request or the output's failure, told below.
    } catch (const ERunawayTrajectory& runaway) {
        output.Close();
        return Complain(messages, runaway.Message(), kExitFailure);
    }
    // Closing can fail too, so even a completed walk is not a success before this.
    if (const int failure = output.Close(); failure != 0)
        return ComplainOfFile(messages, options.output, failure);
    if (StopRequested()) return ReportPathStop(messages, linesOut);
    // The summary is set here: a cut walk comes from a stop request or a failed write, and both
    // have returned above.
    if (showSummary) ShowSummary(messages, DecimalText(start), *summary);
    return 0;
}
