#include "records/files/records_output.h"

#include "records/files/records_file.h"
#include "records/files/standard_output_lines.h"

std::unique_ptr<RecordsOutput> RecordsOutput::Open(const std::string& path, bool resume,
                                                   const StartForKinds& asked,
                                                   const std::optional<RecordKinds>& kinds) {
    if (resume && path != "-") {
        return std::make_unique<RecordsFile>(RecordsFile::Resume(path, asked, kinds));
    }
    const RecordKinds searched = KindsSearched(kinds);
    const ResumePoint start = StartAsked(asked, searched).value_or(ResumePoint{});
    if (path == "-") return std::make_unique<StandardOutputLines>(start, searched);
    return std::make_unique<RecordsFile>(RecordsFile::Create(path, start, searched));
}

RecordKinds KindsSearched(const std::optional<RecordKinds>& asked,
                          const std::optional<RecordKinds>& resumed) {
    return asked.value_or(resumed.value_or(RecordKinds{}));
}

std::optional<ResumePoint> StartAsked(const StartForKinds& asked, const RecordKinds& kinds) {
    return asked ? asked(kinds) : std::nullopt;
}
