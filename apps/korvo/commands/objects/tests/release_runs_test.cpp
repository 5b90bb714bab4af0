// The run files of the releases: private to the process, read back as
// written, a damaged file found before anything is deleted, and no file
// left behind on any path.
#include "objects/release_runs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

using release_runs::FigureRuns;
using release_runs::InjectedFaults;

const char* const kStems[release_runs::kRunCount] = {"t_ptdt", "t_line", "t_cirl", "t_daen", "t_word"};

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

element_figures::Figures Sample(int n) {
    element_figures::Figures f;
    for (int i = 0; i < n; ++i) {
        PTDT p{};
        p.x = i;
        f.points.push_back(p);
        LINE l{};
        l.x1 = i;
        l.y2 = -i;
        f.lines.push_back(l);
        f.lines.push_back(l);
        CIRL c{};
        c.radius = i + 1;
        f.circles.push_back(c);
        S_WORD w{};
        std::snprintf(w.text, sizeof w.text, "t%d", i);
        f.texts.push_back(w);
    }
    return f;
}

class ReleaseRunsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { InjectedFaults() = release_runs::Faults{}; }
    void TearDown() override { InjectedFaults() = release_runs::Faults{}; }
    std::unique_ptr<FigureRuns> Open() {
        return GetParam() ? FigureRuns::OpenTogether("t_globj") : FigureRuns::OpenApart(kStems);
    }
};

// Appended twice, read back run by run in the order written, each record
// whole; the files carry the process id and are gone with the runs.
TEST_P(ReleaseRunsTest, RunsReadBackAsWrittenAndLeaveNoFile) {
    std::vector<std::string> paths;
    {
        auto runs = Open();
        ASSERT_NE(runs, nullptr);
        paths = runs->Paths();
        for (const std::string& p : paths) {
            EXPECT_NE(p.find("." + std::to_string(static_cast<long>(getpid())) + ".dat"), std::string::npos) << p;
            EXPECT_TRUE(Exists(p));
            struct stat st {};
            ASSERT_EQ(stat(p.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 077, 0u) << "readable by others: " << p;
        }
        ASSERT_TRUE(runs->Append(Sample(2)));
        ASSERT_TRUE(runs->Append(Sample(3)));
        ASSERT_TRUE(runs->Seal());
        EXPECT_EQ(runs->Total(release_runs::kPoints), 5);
        EXPECT_EQ(runs->Total(release_runs::kLines), 10);
        EXPECT_EQ(runs->Total(release_runs::kEllipses), 0);
        ASSERT_TRUE(runs->Rewind(release_runs::kTexts));
        std::string texts;
        for (int i = 0; i < runs->Total(release_runs::kTexts); ++i) {
            S_WORD w{};
            ASSERT_TRUE(runs->Next(release_runs::kTexts, &w));
            texts += std::string(w.text) + " ";
        }
        EXPECT_EQ(texts, "t0 t1 t0 t1 t2 ");
        S_WORD past{};
        EXPECT_FALSE(runs->Next(release_runs::kTexts, &past)) << "read past the run's total";
    }
    for (const std::string& p : paths) EXPECT_FALSE(Exists(p)) << p;
}

// A file changed behind the runs' back (cut short or overwritten) is found
// by the seal, which reads every run back whole.
TEST_P(ReleaseRunsTest, SealFindsARunCutShortOrChanged) {
    for (bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut short" : "overwritten");
        auto runs = Open();
        ASSERT_NE(runs, nullptr);
        // Enough lines that the first of them are on disk before the seal.
        ASSERT_TRUE(runs->Append(Sample(600)));
        if (GetParam()) {
            // The together file is written by the seal itself: damage it
            // through the seam instead.
            InjectedFaults().check = 1;
        } else {
            const std::string lines = runs->Paths()[release_runs::kLines];
            if (cut) {
                ASSERT_EQ(truncate(lines.c_str(), 63), 0);
            } else {
                FILE* f = std::fopen(lines.c_str(), "r+b");
                ASSERT_NE(f, nullptr);
                std::fseek(f, 70, SEEK_SET);
                std::fputc(0x5a, f);
                std::fclose(f);
            }
        }
        EXPECT_FALSE(runs->Seal());
        LINE l{};
        EXPECT_FALSE(runs->Rewind(release_runs::kLines) && runs->Next(release_runs::kLines, &l))
            << "a failed seal leaves nothing to read";
        InjectedFaults() = release_runs::Faults{};
    }
}

// A file that cannot be made, and a write that fails, leave no file.
TEST_P(ReleaseRunsTest, FailedOpenAndWriteLeaveNoFile) {
    const std::string together = release_runs::PrivatePath("t_globj");
    for (long nth : {0L, 2L}) {
        if (GetParam() && nth > 0) continue;
        InjectedFaults().open = nth;
        EXPECT_EQ(Open(), nullptr);
        for (const char* stem : kStems) EXPECT_FALSE(Exists(release_runs::PrivatePath(stem))) << stem;
        EXPECT_FALSE(Exists(together));
    }
    std::vector<std::string> paths;
    {
        auto runs = Open();
        ASSERT_NE(runs, nullptr);
        paths = runs->Paths();
        InjectedFaults().write = 0;
        const bool written = runs->Append(Sample(1)) && runs->Seal();
        EXPECT_FALSE(written);
        EXPECT_FALSE(runs->Append(Sample(1))) << "runs that failed stay failed";
    }
    for (const std::string& p : paths) EXPECT_FALSE(Exists(p)) << p;
}

INSTANTIATE_TEST_SUITE_P(OneFileOrFive, ReleaseRunsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Together" : "Apart"; });

}  // namespace
