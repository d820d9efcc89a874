/*
 * Runs one plot from input file to picture file and turns failures into a message and an exit
 * status. RunPlot opens the reader and the output, Draw reads the input in the form the chosen
 * picture needs and composes the scene, and the result is written last. Reading and drawing errors
 * travel as exceptions up to RunPlot, and on the way the destructor of PictureFile removes the
 * temporary.
 */
#include "plot/plot_run.h"

#include "command_line/exit_status.h"
#include "command_line/messages.h"
#include "command_line/progress_line.h"
#include "plot/line_reader.h"
#include "plot/path_chart.h"
#include "plot/picture_file.h"
#include "plot/plot_errors.h"
#include "plot/records_chart.h"
#include "plot/steps_chart.h"
#include "plot/table_reading.h"

#include <memory>
#include <new>

namespace {

// Cells of the cloud and bins of the histogram: about a few pixels each on
// the picture, and 2.5 MB of memory whatever the table's length.
constexpr int kNBins = 384;
constexpr int kStepsBins = 384;
constexpr int kHistogramBins = 4096;

std::string TitleOr(const std::string& chosen, const std::string& made) {
    return chosen.empty() ? made : chosen;
}

// A table may take minutes; a person at a terminal sees how far it got, in
// bytes of the file.
std::unique_ptr<ProgressLine> ProgressOf(const LineReader& reader, std::FILE* messages, bool showProgress) {
    // The progress line calls back into the reader through a reference, so it must not outlive it.
    // An empty pointer means no progress is shown.
    if (!showProgress || reader.FileSize() == 0) return nullptr;
    return std::make_unique<ProgressLine>(messages, reader.FileSize(), [&reader] { return reader.BytesRead(); });
}

// Records and paths are read without a progress line; only a table gets one. The title is made
// after reading, since it depends on what was read.
Picture Draw(const PlotOptions& options, LineReader& reader, std::FILE* messages, bool showProgress) {
    if (options.picture == "records") {
        const std::vector<RecordSeries> records = ReadRecords(reader);
        return RecordsPicture(records, TitleOr(options.title, RecordsTitle(records)));
    }
    if (options.picture == "path") {
        const PathValues path = ReadPath(reader);
        return PathPicture(path, TitleOr(options.title, PathTitle(path)));
    }
    const auto density = std::make_unique<StepsDensity>(kNBins, kStepsBins, kHistogramBins);
    {
        // The block destroys the progress line as soon as the table is read, before the picture is
        // composed, and also when reading throws.
        const std::unique_ptr<ProgressLine> progress = ProgressOf(reader, messages, showProgress);
        ReadTable(reader, *density);
    }
    return StepsPicture(*density, TitleOr(options.title, StepsTitle(*density)));
}

}  // namespace

int RunPlot(const PlotOptions& options, std::FILE* messages, bool showProgress) {
    // The handlers go from special to general: EInputRefused is an Exception but needs kExitUsage,
    // and bad_alloc is a std::exception but gets a message of its own. Swapping either pair would
    // hide the special case.
    try {
        const std::string output = options.output.empty() ? PictureBeside(options.input) : options.output;
        LineReader reader(options.input);
        // Created before Draw, so an output that cannot be created fails before a long read
        // begins.
        PictureFile file(output);
        Picture picture = Draw(options, reader, messages, showProgress);
        file.Write(*picture.scene, picture.size);
        return 0;
    } catch (const EInputRefused& refusal) {
        return Complain(messages, refusal.Message(), kExitUsage);
    } catch (const Exception& failure) {
        return Complain(messages, failure.Message(), kExitFailure);
    } catch (const std::bad_alloc&) {
        return Complain(messages, "Out of memory.", kExitFailure);
    } catch (const std::exception& failure) {
        return Complain(messages, failure.what(), kExitFailure);
    }
}
