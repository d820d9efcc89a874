#include "records/files/records_file.h"

#include "records/files/records_file_refused.h"
#include "records/lines/text_fields.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr char kFirstLines[] =
    "steps\t1\t1\t0\r\npeak\t1\t1\t0\r\nsteps\t2\t2\t1\r\npeak\t2\t2\t1\r\n"
    "steps\t3\t16\t7\r\npeak\t3\t16\t7\r\n";
constexpr char kLaterLines[] = "steps\t6\t16\t8\r\nsteps\t7\t52\t16\r\npeak\t7\t52\t16\r\n";

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class RecordsFileTest : public ::testing::Test {
protected:
    // A search of 1 .. 5 checkpointed, with the lines of 6 .. 7 written after it.
    void WriteStoppedSearch() {
        RecordsFile file = RecordsFile::Create("records.txt");
        file.Append(kFirstLines);
        file.Checkpoint(5, {});
        file.Append(kLaterLines);
        file.Close();
    }

    ScratchDirectory scratch;
};

TEST_F(RecordsFileTest, ResumeCutsBackToTheCheckpoint) {
    WriteStoppedSearch();
    RecordsFile resumed = RecordsFile::Resume("records.txt");
    EXPECT_EQ(resumed.Start().searchedUpTo, 5u);
    EXPECT_EQ(resumed.Start().records, (RunningRecords{7, 16}));
    // 3 is a steps record whose double, 6, lies past 5.
    ASSERT_EQ(resumed.Start().recentStepsRecords.size(), 1u);
    EXPECT_EQ(resumed.Start().recentStepsRecords[0].n, 3u);
    resumed.Append(kLaterLines);
    resumed.Checkpoint(7, {});
    resumed.Close();
    EXPECT_EQ(Contents("records.txt"), std::string(kFirstLines) + kLaterLines);
    EXPECT_EQ(RecordsFile::Resume("records.txt").Start().searchedUpTo, 7u);
}

// A hard stop in the middle of writing a line leaves part of it past the
// checkpoint's length.
TEST_F(RecordsFileTest, ResumeDropsAHalfWrittenLine) {
    WriteStoppedSearch();
    Put("records.txt", std::string(kFirstLines) + "steps\t6\t1");
    RecordsFile resumed = RecordsFile::Resume("records.txt");
    EXPECT_EQ(resumed.Start().searchedUpTo, 5u);
    resumed.Close();
    EXPECT_EQ(Contents("records.txt"), kFirstLines);
}

TEST_F(RecordsFileTest, ASecondSearchOfTheFileIsRefusedAndChangesNothing) {
    RecordsFile first = RecordsFile::Create("records.txt");
    first.Append(kFirstLines);
    first.Checkpoint(5, {});
    EXPECT_THROW(RecordsFile::Create("records.txt"), EInOutError);
    EXPECT_THROW(RecordsFile::Resume("records.txt"), EInOutError);
    first.Close();
    EXPECT_EQ(RecordsFile::Resume("records.txt").Start().searchedUpTo, 5u);
    EXPECT_EQ(Contents("records.txt"), kFirstLines);
}

TEST_F(RecordsFileTest, NothingToResumeStartsAfresh) {
    EXPECT_EQ(RecordsFile::Resume("records.txt").Start().searchedUpTo, 0u);
    EXPECT_TRUE(std::filesystem::exists(CheckpointPath("records.txt")));
    std::filesystem::remove(CheckpointPath("records.txt"));
    Put("records.txt", "");
    EXPECT_EQ(RecordsFile::Resume("records.txt").Start().searchedUpTo, 0u);
    // Stopped after the first checkpoint, before the file was made.
    std::filesystem::remove("records.txt");
    EXPECT_EQ(RecordsFile::Resume("records.txt").Start().searchedUpTo, 0u);
}

TEST_F(RecordsFileTest, RefusesWhatIsNoSuchSearchAndLeavesItAlone) {
    const std::string checkpoint = CheckpointPath("records.txt");
    const struct {
        const char* what;
        void (*damage)(const std::string& checkpoint);
    } cases[] = {
        {"a file without a checkpoint", [](const std::string& c) { std::filesystem::remove(c); }},
        {"a checkpoint without its file", [](const std::string&) { std::filesystem::remove("records.txt"); }},
        {"a foreign checkpoint", [](const std::string& c) { Put(c, "hello\r\n"); }},
        {"a checkpoint changed by hand",
         [](const std::string& c) {
             std::string text = Contents(c);
             text.replace(text.find("searched 5"), 10, "searched 9");
             Put(c, text);
         }},
        {"a file shorter than its checkpoint", [](const std::string&) { Put("records.txt", "steps\t1\t1\t0\r\n"); }},
        {"a file changed by hand",
         [](const std::string&) {
             std::string text = Contents("records.txt");
             text[text.find("16")] = '7';
             Put("records.txt", text);
         }},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        std::filesystem::remove("records.txt");
        std::filesystem::remove(checkpoint);
        WriteStoppedSearch();
        damaged.damage(checkpoint);
        const bool fileThere = std::filesystem::exists("records.txt");
        const std::string before = fileThere ? Contents("records.txt") : "";
        EXPECT_THROW(RecordsFile::Resume("records.txt"), ERecordsFileRefused);
        EXPECT_EQ(std::filesystem::exists("records.txt"), fileThere);
        if (fileThere) {
            EXPECT_EQ(Contents("records.txt"), before);
        }
    }
}

TEST_F(RecordsFileTest, RefusesLinesThatNoSearchWrites) {
    for (const std::string& lines : {
             std::string("hello\r\n"),
             std::string("steps\t1\t1\t0\r\nsteps\t1\t1\t0\r\n"),      // steps not rising
             std::string("steps\t1\t1\t0\r\npeak\t1\t1\t0\r\npeak\t9\t1\t0\r\n"),  // peak below n
             std::string("steps\t1\t1\t0\r\npeak\t1\t1\t0\r\nsteps\t8\t8\t3\r\n"), // past 5
             std::string("steps\t1\t1\t0\n"),
         }) {
        SCOPED_TRACE(lines);
        {
            RecordsFile file = RecordsFile::Create("records.txt");
            file.Append(lines);
            file.Checkpoint(5, {});
            file.Close();
        }
        EXPECT_THROW(RecordsFile::Resume("records.txt"), ERecordsFileRefused);
    }
}

// A slice from 20 on, started from the steps records below it: 18 (20
// steps, peak 52) is one whose double lies in the slice.
const ResumePoint kSliceFrom20{19, RunningRecords{20, TrajectoryPeak(52)}, {{18, 52, 20}}};
constexpr char kSliceLines[] =
    "steps\t25\t88\t23\r\nsteps\t27\t9232\t111\r\npeak\t27\t9232\t111\r\n";

TEST_F(RecordsFileTest, ASearchFromOneChecksPointsAsItAlwaysHas) {
    WriteStoppedSearch();
    const std::string checkpoint = Contents(CheckpointPath("records.txt"));
    EXPECT_TRUE(
        checkpoint.starts_with("collatz records search 1\r\nsearched 5\r\nchecksum 0000000000000000\r\nbytes 77\r\ncheck "))
        << checkpoint;
    EXPECT_EQ(RecordsFile::Resume("records.txt", ResumePoint{}).Start().searchedUpTo, 5u);
}

TEST_F(RecordsFileTest, AResumedSearchKeepsItsKindsAndItsChecksum) {
    const RecordKinds peakAndGlide{false, true, true};
    {
        RecordsFile file = RecordsFile::Create("glide.txt", {}, peakAndGlide);
        file.Append("peak\t1\t1\t0\r\npeak\t2\t2\t1\r\nglide\t2\t2\t1\t1\r\n"
                    "peak\t3\t16\t7\r\nglide\t3\t16\t7\t6\r\n");
        file.Checkpoint(6, {0x1234, std::nullopt});
        file.Close();
    }
    EXPECT_NE(Contents(CheckpointPath("glide.txt")).find("\r\nkinds peak,glide\r\n"), std::string::npos);
    for (const std::optional<RecordKinds>& asked : {std::optional<RecordKinds>{}, std::optional(peakAndGlide)}) {
        RecordsFile resumed = RecordsFile::Resume("glide.txt", std::nullopt, asked);
        EXPECT_EQ(resumed.Kinds(), peakAndGlide);
        EXPECT_EQ(resumed.Start().records, (RunningRecords{0, 16, 6}));
        EXPECT_EQ(resumed.Start().checked, (WorkChecksum{0x1234, std::nullopt}));
        resumed.Close();
    }
    EXPECT_EQ(SavedSearch("glide.txt")->kinds, peakAndGlide);
    const std::string before = Contents("glide.txt");
    EXPECT_THROW(RecordsFile::Resume("glide.txt", std::nullopt, RecordKinds{}), ERecordsFileRefused);
    EXPECT_EQ(Contents("glide.txt"), before);

    // Written before checksums were kept: the sum begins where the search goes on.
    Put("old.txt", kFirstLines);
    std::string old = "collatz records search 1\r\nsearched 5\r\nbytes " +
                      std::to_string(std::string(kFirstLines).size()) + "\r\ncheck " +
                      HexText(TextCheck(kFirstLines)) + "\r\n";
    Put(CheckpointPath("old.txt"), old + "end " + HexText(TextCheck(old)) + "\r\n");
    RecordsFile resumed = RecordsFile::Resume("old.txt");
    EXPECT_EQ(resumed.Kinds(), RecordKinds{});
    EXPECT_EQ(resumed.Start().checked, (WorkChecksum{0, 6}));
    resumed.Close();
}

// A slice's bar holds the glide only when that is searched, so the start is
// asked for the kinds searched: those asked, or those of the file's search,
// or for nothing to resume the steps and the peak.
TEST_F(RecordsFileTest, AResumeAsksItsStartForTheKindsItSearches) {
    const RecordKinds peakAndGlide{false, true, true};
    const RecordKinds steps{true, false, false};
    {
        RecordsFile file = RecordsFile::Create("glide.txt", {}, peakAndGlide);
        file.Append("peak\t1\t1\t0\r\npeak\t2\t2\t1\r\nglide\t2\t2\t1\t1\r\n");
        file.Checkpoint(2, {});
        file.Close();
    }
    const struct {
        const char* path;
        std::optional<RecordKinds> asked;
        RecordKinds searched;
    } resumes[] = {{"glide.txt", std::nullopt, peakAndGlide},
                   {"glide.txt", peakAndGlide, peakAndGlide},
                   {"new.txt", std::nullopt, RecordKinds{}},
                   {"new-steps.txt", steps, steps}};
    for (const auto& [path, asked, searched] : resumes) {
        SCOPED_TRACE(path + (asked ? " of " + KindsText(*asked) : std::string()));
        std::vector<RecordKinds> startsAskedFor;
        const auto startFor = [&startsAskedFor](const RecordKinds& kinds) {
            startsAskedFor.push_back(kinds);
            return std::optional<ResumePoint>();
        };
        RecordsFile resumed = RecordsFile::Resume(path, startFor, asked);
        EXPECT_EQ(startsAskedFor, std::vector{searched});
        EXPECT_EQ(resumed.Kinds(), searched);
        resumed.Close();
    }
}

TEST_F(RecordsFileTest, ASliceResumesFromItsStartAndOnlyAsTheSameSlice) {
    {
        RecordsFile file = RecordsFile::Create("slice.txt", kSliceFrom20);
        EXPECT_EQ(file.First(), 20u);
        file.Append(kSliceLines);
        file.Checkpoint(30, {});
        file.Close();
    }
    const std::string checkpoint = Contents(CheckpointPath("slice.txt"));
    EXPECT_NE(
        checkpoint.find("\r\nfrom 20\r\nbar 20 52\r\nknown 18 52 20\r\nsearched 30\r\n"),
        std::string::npos)
        << checkpoint;
    for (const std::optional<ResumePoint>& asked :
         {std::optional<ResumePoint>(), std::optional(kSliceFrom20)}) {
        RecordsFile resumed = RecordsFile::Resume("slice.txt", asked);
        EXPECT_EQ(resumed.First(), 20u);
        // 18's double, 36, is still to come.
        EXPECT_EQ(resumed.Start(),
                  (ResumePoint{30, RunningRecords{111, TrajectoryPeak(9232)}, {{18, 52, 20}, {25, 88, 23}, {27, 9232, 111}}}));
        resumed.Close();
    }
    ResumePoint otherBar = kSliceFrom20;
    otherBar.records.peak = 160;
    ResumePoint otherFirst = kSliceFrom20;
    otherFirst.searchedUpTo = 20;
    for (const ResumePoint& asked : {ResumePoint{}, otherBar, otherFirst}) {
        try {
            RecordsFile::Resume("slice.txt", asked);
            ADD_FAILURE() << "resumed as another search";
        } catch (const ERecordsFileRefused& refusal) {
            EXPECT_NE(refusal.Message().find(
                          "its search started at 20 with the bar of 20 steps and peak 52"),
                      std::string::npos)
                << refusal.Message();
        }
        EXPECT_EQ(Contents("slice.txt"), kSliceLines);
    }
}

TEST_F(RecordsFileTest, ASliceRefusesLinesBelowItsStartOrNotBeatingItsBar) {
    for (const std::string& lines : {
             std::string("steps\t18\t52\t20\r\n"),  // below 20
             std::string("steps\t25\t88\t20\r\n"),  // no more steps than the bar
             std::string("peak\t25\t52\t23\r\n"),   // no higher than the bar
         }) {
        SCOPED_TRACE(lines);
        {
            RecordsFile file = RecordsFile::Create("slice.txt", kSliceFrom20);
            file.Append(lines);
            file.Checkpoint(30, {});
            file.Close();
        }
        EXPECT_THROW(RecordsFile::Resume("slice.txt"), ERecordsFileRefused);
    }
}

}  // namespace

namespace {

// Slices past 2^64, where bars and records climb past 2^128: every figure of
// the checkpoint and the lines read back exactly.
TEST_F(RecordsFileTest, ASlicePast2To64WithPeaksPast128BitsResumes) {
    const std::optional<TrajectoryPeak> bar = [] {
        std::string_view digits = "64024667322193133530165877294264738020";
        return TakeDecimalPeak(digits);
    }();
    std::string_view bigDigits = "1030755041464022662072922259531242545404215044000";
    const std::optional<TrajectoryPeak> big = TakeDecimalPeak(bigDigits);
    ASSERT_TRUE(bar && big && big->big && !bar->big);
    const WideValue from = (WideValue{1} << 100) - 1;
    const ResumePoint start{from - 1, {2456, *bar}, {}};
    const std::string lines =
        "peak\t1267650600228229401496703205375\t1030755041464022662072922259531242545404215044000"
        "\t1465\r\n";
    {
        RecordsFile file = RecordsFile::Create("slice.txt", start);
        file.Append(lines);
        file.Checkpoint(from + 10, {});
        file.Close();
    }
    RecordsFile resumed = RecordsFile::Resume("slice.txt", start);
    EXPECT_TRUE(resumed.First() == from);
    EXPECT_EQ(resumed.Start(), (ResumePoint{from + 10, {2456, *big}, {}}));
    resumed.Close();
    EXPECT_EQ(Contents("slice.txt"), lines);
}

}  // namespace
