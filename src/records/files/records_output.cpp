#include "records/files/records_output.h"

#include "records/files/records_file.h"
#include "records/files/standard_output_lines.h"

std::unique_ptr<RecordsOutput> RecordsOutput::Open(const std::string& path, bool resume,
                                                   const std::optional<ResumePoint>& asked,
                                                   const std::optional<RecordKinds>& kinds) {
    if (path == "-") {
        return std::make_unique<StandardOutputLines>(asked.value_or(ResumePoint{}),
                                                     kinds.value_or(RecordKinds{}));
    }
    return std::make_unique<RecordsFile>(
        resume ? RecordsFile::Resume(path, asked, kinds)
               : RecordsFile::Create(path, asked.value_or(ResumePoint{}), kinds.value_or(RecordKinds{})));
}
