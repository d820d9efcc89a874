#include "records/known_records.h"

#include "records/records_file_refused.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The steps records below 20 (1, 2, 3, 6, 7, 9, 18): 18 takes 20 steps, 7
// and 9 peak at 52, and 18 is the one steps record whose double, 36, lies
// past 19.
const ResumePoint kStartAt20{19, RunningRecords{20, TrajectoryPeak(52)}, {{18, 52, 20}}};

TEST(KnownRecords, TheThreeFormsOfAListReadAlikeAndTheirFiguresAreNotTrusted) {
    ScratchDirectory scratch;
    const struct {
        const char* form;
        const char* text;
    } lists[] = {
        // Figures that are wrong on purpose: the numbers are followed anew.
        {"records file",
         "steps\t1\t1\t0\r\npeak\t1\t1\t0\r\nsteps\t2\t9\t9\r\nsteps\t3\t16\t7\r\n"
         "steps\t6\t16\t8\r\nsteps\t7\t52\t16\r\npeak\t7\t52\t16\r\n"
         "steps\t9\t52\t19\r\npeak\t15\t160\t17\r\nsteps\t18\t999\t999\r\n"},
        {"published list",
         "kind\tn\tpeak\tsteps\nsteps\t1\t1\t0\nsteps\t2\t2\t1\nsteps\t3\t16\t7\n"
         "steps\t6\t16\t8\nsteps\t7\t52\t16\nsteps\t9\t52\t19\nsteps\t18\t52\t20\n"
         "steps\t25\t88\t23\nsteps\t13041683433700108329\t1\t1\n"},
        {"b-file",
         "# A006877\n# from the published list\n\n1 1\n2 2\n3 3\n4 6\n5 7\n6 9\n7 18\n"
         "8 25\n9 27\n"},
    };
    for (const auto& list : lists) {
        Put("known.txt", list.text);
        const ResumePoint start = SliceStart("known.txt", 20);
        EXPECT_EQ(start.searchedUpTo, kStartAt20.searchedUpTo) << list.form;
        EXPECT_EQ(start.recentStepsRecords, kStartAt20.recentStepsRecords) << list.form;
        // 15 peaks at 160, but only the records file lists it.
        EXPECT_EQ(start.records, (RunningRecords{20, list.form[0] == 'r' ? WideValue{160} : 52}))
            << list.form;
    }
}

// A glide search's bar has the longest glide among the listed numbers, from
// their trajectories (27: 96); a list of glide records reads as any other.
TEST(KnownRecords, AGlideSearchTakesTheLongestGlideListed) {
    ScratchDirectory scratch;
    Put("known.txt", "glide\t2\t2\t1\t1\r\nglide\t3\t16\t7\t6\r\nglide\t7\t52\t16\t11\r\n"
                     "glide\t27\t9232\t111\t5\r\n");
    const RecordKinds glide{false, false, true};
    EXPECT_EQ(SliceStart("known.txt", 28, glide).records, (RunningRecords{111, 9232, 96}));
    EXPECT_EQ(SliceStart("known.txt", 28).records.glide, 0u) << "not searched, no glide bar";
    EXPECT_EQ(AskedStart(28, "known.txt", glide)->records.glide, 96u);
}

TEST(KnownRecords, FromOneNothingIsBelowAndWithoutAFirstNumberNothingIsAsked) {
    ScratchDirectory scratch;
    Put("known.txt", "1 1\n2 2\n");
    EXPECT_EQ(SliceStart("known.txt", 1), ResumePoint{});
    EXPECT_EQ(AskedStart(1, std::nullopt), ResumePoint{});
    EXPECT_EQ(AskedStart(std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(AskedStart(3, "known.txt"), (ResumePoint{2, RunningRecords{1, TrajectoryPeak(2)}, {{2, 2, 1}}}));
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
        {"1 1\n2 2\n4 6\n", "known.txt, line 3: its index or number does not follow"},
        {"1 1\n2 3\n3 2\n", "known.txt, line 3: its index or number does not follow"},
        {"# c\n1 1\nsteps\t2\t2\t1\n", "known.txt, line 3: a line of another form"},
        {"kind\tn\tpeak\tsteps\n1 1\n", "known.txt, line 2: not a line of the published list"},
        {"1 0\n", "known.txt, line 1: 0 is not"},
        {"1 340282366920938463463374607431768211456\n", "known.txt, line 1: not 'index n'"},
        {"1 -1\n", "known.txt, line 1: not 'index n'"},
        {"", "known.txt: lists no number below 20"},
        {"1 25\n2 27\n", "known.txt: lists no number below 20"},
    };
    for (const auto& c : refused) {
        Put("known.txt", c.text);
        try {
            SliceStart("known.txt", 20);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ERecordsFileRefused& refusal) {
            EXPECT_TRUE(refusal.Message().starts_with(c.said)) << refusal.Message();
        }
    }
    EXPECT_THROW(SliceStart("missing.txt", 20), ERecordsFileRefused);
}

}  // namespace
