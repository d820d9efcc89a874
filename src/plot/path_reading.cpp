/*
 * Reads a path one value a line, keeping log2 of each for drawing and the text of the start and
 * the peak for exact printing, then checks that the last value is 1.
 */
#include "plot/path_reading.h"

#include "plot/decimal_text.h"
#include "plot/plot_errors.h"

#include <string>

PathValues ReadPath(LineReader& reader) {
    PathValues path;
    double peakLog2 = 0;
    std::string lastText;
    ReadEveryLine(reader, [&](std::string_view line) {
        if (!IsDecimal(line) || line.find_first_not_of('0') == std::string_view::npos) {
            throw ELineRefused("not a line of a path: expected one positive decimal number");
        }
        const double log2Value = DecimalLog2(line);
        if (path.log2Values.empty()) path.startText = line;
        // Strictly greater, so the first of equal values stays the peak; the empty test gives a
        // path of only 1, whose log2 is 0, a peak too.
        if (path.log2Values.empty() || log2Value > peakLog2) {
            peakLog2 = log2Value;
            path.peakText = line;
            path.peakStep = path.log2Values.size();
        }
        path.log2Values.push_back(log2Value);
        lastText = line;
    });
    // Leading zeros are allowed: 001 passes, 10 and 21 do not.
    if (lastText.find_first_not_of('0') != lastText.size() - 1 || lastText.back() != '1') {
        throw EInputRefused(reader.Path() + ": line " + std::to_string(reader.LineNumber()) +
                            ": the path ends at " + lastText + ", not at 1: is the file cut short?");
    }
    return path;
}
