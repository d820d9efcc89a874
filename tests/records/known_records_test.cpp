/*
 * Checks how a list of known records becomes the starting point of a search that begins at a later
 * number. SliceStart reads the list, works out the figures of the numbers below the slice anew and
 * returns a ResumePoint: the last number covered, the bars to beat and the recent steps records.
 * The tests write small lists to known.txt and compare that result, or expect ERecordsFileRefused
 * with a message that names the file and the cause. The last test backs the detection of gaps by
 * holding NextRecordBound against records found by plain walks.
 */
#include "records/files/known_records.h"

#include "plain_figures.h"

#include "records/files/records_file.h"
#include "records/files/records_file_refused.h"
#include "records/files/whole_list_check.h"
#include "records/values/plain_trajectory.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Binary mode keeps the \r\n and \n of each list exactly as written. The temporary stream closes
// at the end of the statement, so the bytes are on file before SliceStart opens it, and a second
// Put to the same name replaces the first list.
void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The fields stand for steps, peak and glide in that order. A default RecordKinds, written {} or
// left out in the tests below, asks for steps and peaks but not for glides.
constexpr RecordKinds kSteps{true, false, false};
constexpr RecordKinds kGlide{false, false, true};

// The steps records below 20 (1, 2, 3, 6, 7, 9, 18): 18 takes 20 steps, 7
// and 9 peak at 52, and 18 is the one steps record whose double, 36, lies
// past 19. The peak records below 20 are 1, 2, 3, 7 and 15 (peak 160).
const ResumePoint kStartAt20{19, RunningRecords{20, TrajectoryPeak(160)}, {{18, 52, 20}}};

TEST(KnownRecords, TheThreeFormsOfAListReadAlikeAndTheirFiguresAreNotTrusted) {
    ScratchDirectory scratch;
    const struct {
        const char* form;
        const char* text;
        RecordKinds kinds;
        WideValue peakBar;
    } lists[] = {
        // Figures that are wrong on purpose: the numbers are followed anew.
        {"records file",
         "steps\t1\t1\t0\r\npeak\t1\t1\t0\r\nsteps\t2\t9\t9\r\npeak\t2\t2\t1\r\n"
         "steps\t3\t16\t7\r\npeak\t3\t16\t7\r\nsteps\t6\t16\t8\r\nsteps\t7\t52\t16\r\n"
         "peak\t7\t52\t16\r\nsteps\t9\t52\t19\r\npeak\t15\t160\t17\r\nsteps\t18\t999\t999\r\n",
         {}, 160},
        {"published list",
         "kind\tn\tpeak\tsteps\nsteps\t1\t1\t0\npeak\t1\t1\t0\nsteps\t2\t2\t1\npeak\t2\t2\t1\n"
         "steps\t3\t16\t7\npeak\t3\t16\t7\nsteps\t6\t16\t8\nsteps\t7\t52\t16\npeak\t7\t52\t16\n"
         "steps\t9\t52\t19\npeak\t15\t160\t17\nsteps\t18\t52\t20\nsteps\t25\t88\t23\n"
         "steps\t13041683433700108329\t1\t1\n",
         {}, 160},
        // Of the steps records alone, so the bar's peak is theirs.
        {"b-file",
         "# A006877\n# from the published list\n\n1 1\n2 2\n3 3\n4 6\n5 7\n6 9\n7 18\n"
         "8 25\n9 27\n",
         kSteps, 52},
    };
    // Entries from 20 on, such as 25 in the second and third lists, must not touch the result. In
    // the first list 18 claims 999 steps and a peak of 999, so a reader that believed it would
    // miss the expected 20 and 52.
    for (const auto& list : lists) {
        Put("known.txt", list.text);
        const ResumePoint start = SliceStart("known.txt", 20, list.kinds);
        EXPECT_EQ(start.searchedUpTo, kStartAt20.searchedUpTo) << list.form;
        EXPECT_EQ(start.recentStepsRecords, kStartAt20.recentStepsRecords) << list.form;
        // The peak bar differs by list because 15, which peaks at 160, is a peak record but no
        // steps record. The b-file lists steps records alone, so its highest peak is the 52 of 7,
        // 9 and 18.
        EXPECT_EQ(start.records, (RunningRecords{20, list.peakBar})) << list.form;
    }
    // A b-file named as the OEIS names it needs no comment.
    Put("b006877.txt", "1 1\n2 2\n3 3\n4 6\n5 7\n6 9\n7 18\n");
    EXPECT_EQ(SliceStart("b006877.txt", 20, kSteps).records, (RunningRecords{20, 52}));
}

// A glide search's bar has the longest glide among the listed numbers, from
// their trajectories (27: 96); a list of glide records reads as any other.
TEST(KnownRecords, AGlideSearchTakesTheLongestGlideListed) {
    ScratchDirectory scratch;
    Put("known.txt", "glide\t2\t2\t1\t1\r\nglide\t3\t16\t7\t6\r\nglide\t7\t52\t16\t11\r\n"
                     "glide\t27\t9232\t111\t5\r\n");
    // The line for 27 gives its glide as 5, so a bar of 96 can only come from following 27 itself.
    // Its 111 steps and peak of 9232 fill the other two bars.
    EXPECT_EQ(SliceStart("known.txt", 28, kGlide).records, (RunningRecords{111, 9232, 96}));
    EXPECT_EQ(SliceStartFromList("known", "glide\t2\t2\t1\t1\r\n", 2, kGlide).records.glide, 0u)
        << "nothing below 2 glides, and the list need hold nothing";
}

TEST(KnownRecords, FromOneNothingIsBelow) {
    ScratchDirectory scratch;
    Put("known.txt", "# A006877\n1 1\n2 2\n");
    // The listed 1 and 2 both lie inside a slice from 1, so the result equals an empty start.
    EXPECT_EQ(SliceStart("known.txt", 1), ResumePoint{});
    // Only 2 is kept as a recent steps record: its double, 4, lies past the 2 numbers covered,
    // while the double of 1 does not.
    EXPECT_EQ(SliceStart("known.txt", 3, kSteps),
              (ResumePoint{2, RunningRecords{1, TrajectoryPeak(2)}, {{2, 2, 1}}}));
}

// What a list must hold to be every record below the slice: refused where
// the tool can see a record missing, named by file, line and kind.
TEST(KnownRecords, RefusesAListThatCannotBeEveryRecordBelowTheSlice) {
    ScratchDirectory scratch;
    const struct {
        const char* text;
        RecordKinds kinds;
        const char* said;
    } refused[] = {
        // One record only: the slice would take the records of 1 .. 19 for its own.
        {"steps\t1\t1\t0\r\n", {}, "known.txt: its steps records below 20 end at 1, but another comes by 2"},
        {"steps\t1\t1\t0\r\n", {true, true, true}, "known.txt: its steps records below 20 end at 1"},
        {"steps\t1\t1\t0\r\nsteps\t2\t2\t1\r\nsteps\t3\t16\t7\r\nsteps\t6\t16\t8\r\n"
         "steps\t7\t52\t16\r\nsteps\t9\t52\t19\r\nsteps\t18\t52\t20\r\n",
         {}, "known.txt: lists no peak record below 20"},
        {"steps\t1\t1\t0\r\n", kGlide, "known.txt: lists no glide record below 20"},
        {"steps\t2\t2\t1\r\n", kSteps, "known.txt, line 1: its steps records begin at 2, but the first is 1"},
        {"glide\t1\t1\t0\t0\r\n", kGlide, "known.txt, line 1: 1 has no glide"},
        {"steps\t1\t1\t0\r\nsteps\t2\t2\t1\r\nsteps\t3\t16\t7\r\nsteps\t4\t4\t2\r\n", kSteps,
         "known.txt, line 4: 4 (2 steps) does not pass 3 above it (7 steps): not a list of steps records"},
        {"steps\t1\t1\t0\r\nsteps\t2\t2\t1\r\nsteps\t3\t16\t7\r\nsteps\t7\t52\t16\r\n", kSteps,
         "known.txt, line 4: steps records are missing between 3 and 7: one comes by 6"},
        {"peak\t1\t1\t0\r\npeak\t2\t2\t1\r\npeak\t3\t16\t7\r\npeak\t15\t160\t17\r\n",
         {false, true, false}, "known.txt, line 4: peak records are missing between 3 and 15: one comes by 7"},
        {"peak\t1\t1\t0\r\npeak\t2\t2\t1\r\npeak\t3\t16\t7\r\npeak\t7\t52\t16\r\npeak\t27\t9232\t111\r\n",
         {false, true, false}, "known.txt: its peak records below 20 end at 7, but another comes by 19"},
        {"1 1\n2 2\n", kSteps, "known.txt, line 1: an OEIS b-file names no kind of records"},
        {"# A006884\n1 1\n2 2\n", kSteps, "known.txt: lists no steps record below 20"},
    };
    // The bounds in these messages can be worked by hand. Doubling a number adds one step, so
    // after 3 with 7 steps a longer one comes by 6 with 8. An odd m climbs at once to 3m + 1, so
    // after 7 with peak 52 a higher one comes by 19, which reaches 58, while 17 only equals 52. In
    // the last case the b-file's A number decides the kind, so lines under A006884 do not count as
    // steps records.
    for (const auto& c : refused) {
        Put("known.txt", c.text);
        try {
            SliceStart("known.txt", 20, c.kinds);
            // Reached only when SliceStart returns normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ERecordsFileRefused& refusal) {
            EXPECT_TRUE(refusal.Message().starts_with(c.said)) << refusal.Message();
        }
    }
}

// A records file of this tool says in its checkpoint what it covered.
TEST(KnownRecords, RefusesARecordsFileWhoseSearchStopsShortOrIsASlice) {
    ScratchDirectory scratch;
    // These lines end at 7, whose double is 14, just where the slice asked for below begins.
    // Doubling therefore shows no gap, although 9 with its 19 steps is missing; what the search
    // covered has to come from the checkpoint.
    const std::string lines =
        "steps\t1\t1\t0\r\npeak\t1\t1\t0\r\nsteps\t2\t2\t1\r\npeak\t2\t2\t1\r\n"
        "steps\t3\t16\t7\r\npeak\t3\t16\t7\r\nsteps\t6\t16\t8\r\nsteps\t7\t52\t16\r\npeak\t7\t52\t16\r\n";
    const struct {
        ResumePoint start;
        WideValue searchedUpTo;
        const char* said;
    } searches[] = {
        {{}, 8, "known.txt: its search covered 1 .. 8 only"},
        {{}, 12, "known.txt: its search covered 1 .. 12 only"},
        {kStartAt20, 30, "known.txt: the records of a slice from 20 on"},
    };
    // A slice from 14 needs all of 1 .. 13, so a search to 12 is refused for one number. The third
    // search goes well past 13 but started at 20, and so says nothing about the numbers below.
    for (const auto& search : searches) {
        RecordsFile file = RecordsFile::Create("known.txt", search.start);
        file.Append(lines);
        file.Checkpoint(search.searchedUpTo, {});
        file.Close();
        try {
            SliceStart("known.txt", 14);
            ADD_FAILURE() << "accepted a search to " << DecimalText(search.searchedUpTo);
        } catch (const ERecordsFileRefused& refusal) {
            EXPECT_TRUE(refusal.Message().starts_with(search.said)) << refusal.Message();
        }
    }
}

TEST(KnownRecords, RefusesWhatIsNoListNamingTheFileAndTheLine) {
    ScratchDirectory scratch;
    const struct {
        const char* text;
        const char* said;
    } refused[] = {
        {"steps\t1\t1\t0\r\nmy notes\r\n", "known.txt, line 2: a line of another form"},
        {"my notes\r\n", "known.txt, line 1: not 'index n'"},
        {"steps\t1\t1\r\n", "known.txt, line 1: not 'steps|peak|glide TAB n"},
        {"glide\t3\t16\t7\r\n", "known.txt, line 1: not 'steps|peak|glide TAB n"},
        {"steps\t3\t16\t7\nsteps\t2\t2\t1\n", "known.txt, line 2: its number is smaller"},
        {"# A006877\n1 1\n2 2\n4 6\n", "known.txt, line 4: its index or number does not follow"},
        {"# A006877\n1 1\n2 3\n3 2\n", "known.txt, line 4: its index or number does not follow"},
        {"# A006877\n1 1\nsteps\t2\t2\t1\n", "known.txt, line 3: a line of another form"},
        {"kind\tn\tpeak\tsteps\n1 1\n", "known.txt, line 2: not a line of the published list"},
        {"# A006877\n1 0\n", "known.txt, line 2: 0 is not"},
        {"1 340282366920938463463374607431768211456\n", "known.txt, line 1: not 'index n'"},
        {"1 -1\n", "known.txt, line 1: not 'index n'"},
        {"", "known.txt: lists no steps record below 20"},
        {"# A006877\n1 25\n2 27\n", "known.txt: lists no steps record below 20"},
    };
    // The first line settles which form the rest must keep, and comment and heading lines count in
    // the line numbers reported. The 39-digit number is 2^128, one more than a WideValue holds,
    // and -1 must be refused rather than wrapped to a large value. The last two lists break no
    // rule of form; they just hold nothing below 20.
    for (const auto& c : refused) {
        Put("known.txt", c.text);
        try {
            SliceStart("known.txt", 20);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ERecordsFileRefused& refusal) {
            EXPECT_TRUE(refusal.Message().starts_with(c.said)) << refusal.Message();
        }
    }
    // A file that cannot be found is refused with the same exception type as a bad list, so a
    // caller needs one handler for both.
    EXPECT_THROW(SliceStart("missing.txt", 20), ERecordsFileRefused);
}

// The bounds that let a list be seen to lack a record, against the records
// a plain search finds: no record comes later than its predecessor's bound.
TEST(KnownRecords, NoRecordComesPastTheBoundOfTheOneBefore) {
    std::uint64_t mostSteps = 0;
    TrajectoryPeak highest;
    std::optional<ListedHolder> lastSteps, lastPeak;
    for (WideValue n = 1; n <= 200000; ++n) {
        const TrajectoryFigures figures = PlainFigures(n);
        const ListedHolder steps{RecordKind::kSteps, 0, {n, figures.peak, figures.steps, 0}};
        // The test for n == 1 is needed because 1 takes 0 steps and so would not pass the starting
        // bar of 0.
        if (n == 1 || figures.steps > mostSteps) {
            if (lastSteps) {
                // The bound is read from the previous holder before that is replaced. It can be
                // met exactly: 9 takes 19 steps, and the next steps record is its double, 18, with
                // 20.
                EXPECT_LE(n, *NextRecordBound(*lastSteps)) << "steps record " << DecimalText(n);
            }
            lastSteps = steps;
            mostSteps = figures.steps;
        }
        if (figures.peak > highest) {
            // The holder is copied with only its kind changed, since the bound for a peak record
            // follows another rule than that for a steps record.
            ListedHolder peak = steps;
            peak.kind = RecordKind::kPeak;
            if (lastPeak) {
                EXPECT_LE(n, *NextRecordBound(*lastPeak)) << "peak record " << DecimalText(n);
            }
            lastPeak = peak;
            highest = figures.peak;
        }
    }
}

}  // namespace
