// A drawing already placed on the paper, for the output passes: the
// drawing table (an A3 sheet, three groups and layers), the single-figure
// store of this process, element lists pointed at records the test holds,
// a home of its own and the plotter's port mapped to the spool alone or to
// a pseudo-terminal the test holds as the plotter.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "homefiles/plotter_pen_file.h"
#include "platform/registry.h"
#include "plot_job.h"
#include "records/plotter_settings.h"
#include "zeminfo/zeminfo.h"

namespace pass_test {

// The store with its appends open to the tests.
class Store : public CSingleList {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofEllipse;
    using CSingleList::EofLine;
    using CSingleList::EofPoint;
    using CSingleList::EofWord;
    using CSingleList::SaveCircle;
    using CSingleList::SaveEllipse;
    using CSingleList::SaveLine;
    using CSingleList::SavePoint;
    using CSingleList::SaveWord;
};

// Fields not set here stay zero through the value initialisation.
inline LINE Line(double x1, double y1, double x2, double y2, int16_t group = 1, int16_t layer = 1) {
    LINE l{};
    l.header.group = group;
    l.header.layer = layer;
    l.header.line_width = 1;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// The corners run from the upper left by way of the upper right and lower right to the lower left,
// with (x, y) as the lower left. "AB" at (10, 20) with size 5 has length 5 * 2 = 10, so c1 is (10,
// 25), c2 (20, 25), c3 (20, 20) and c4 (10, 20). The length counts bytes, so a character of
// several bytes widens the box by each of them.
inline S_WORD Word(const char* text, double x, double y, double size, int16_t group = 1, int16_t layer = 1) {
    S_WORD w{};
    w.header.group = group;
    w.header.layer = layer;
    w.height = size;
    w.width = size;
    // Copies at most one byte less than the array holds. The record was zeroed above, so a text
    // that is cut still ends with a zero.
    std::strncpy(w.text, text, sizeof w.text - 1);
    const double length = size * static_cast<double>(std::strlen(text));
    w.c1 = {x, y + size};
    w.c2 = {x + length, y + size};
    w.c3 = {x + length, y};
    w.c4 = {x, y};
    return w;
}

// Points a list's static records at `records` for the test, and back to
// nothing at the end.
template <class List, class Record>
class Listed {
public:
    // The list points into the caller's vector and copies nothing. The vector must outlive this
    // object and must not grow meanwhile, as growing may move its records.
    explicit Listed(std::vector<Record>& records) {
        List::data = records.data();
        List::No = static_cast<int32_t>(records.size());
    }
    // Sets the list to empty and does not bring back what it held before, so two of these for the
    // same List must not overlap.
    ~Listed() {
        List::data = nullptr;
        List::No = 0;
    }
    // A copy would empty the list at its own end while the first object is still in use.
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;
};

class PlacedDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("KORVO_TEST_TMP");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/pass.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // mkdtemp writes the final name into pattern itself, so the root is taken only after the
        // call.
        root_ = pattern;
        // Both variables come before Map and CZemInfo below, so that the registry and the home are
        // looked for under this test's own root and not in the user's folders.
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        setenv("KORVO_HOME", (root_ + "/home").c_str(), 1);
        std::system(("mkdir -p '" + root_ + "/home/TEMP' '" + root_ + "/home/DATA'").c_str());
        Map("USB001", plot_channel::kSpoolOnly);

        CZemInfo zem;
        _TABLE* table = CZemInfo::_tbl;
        ASSERT_NE(table, nullptr);
        table->head.groups = 3;
        table->head.layers = 3;
        table->head.drawing.paper_width = 420;
        table->head.drawing.paper_height = 297;
        // Scale and rate 1 with origin 0 leave coordinates as they are: a record's numbers can be
        // compared with the output without first undoing a group's placement.
        for (int g = 0; g < 3; ++g) {
            table->group[g].flags = 1;
            table->group[g].scale_x = table->group[g].scale_y = 1;
            table->group[g].origin_x = table->group[g].origin_y = 0;
            CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1;
            table->layer[g].state = 1;
        }
        // Clears every line kind, then names only the first, so nothing from an earlier use of the
        // table shows through.
        for (LKIND_REC& kind : table->lkind) kind = LKIND_REC{};
        std::strcpy(table->lkind[0].name, "実線");

        settings_.driver = kDriverPlotter;
        settings_.plotter = plotter_settings::DefaultRecord();
        IO_PARA& p = settings_.plotter;
        std::strcpy(p.hpgl_type, "ＨＰ－ＧＬ");
        std::strcpy(p.origin, plotter_settings::kOriginLowerLeft);
        p.plotter_unit = 0.1;
        p.connection = plotter_settings::kUsb;
        p.width_mode = plotter_settings::kFollowLineWidth;
        // Each of the 17 entries gets a different pen, entry 0 pen 1 and entry 16 pen 17, so a
        // wrongly chosen entry shows as a wrong pen number.
        for (int i = 0; i < 17; ++i) p.line_pens[i] = i + 1;

        // The store goes by a name, and the process id in it keeps test programs running side by
        // side from meeting in one store.
        ASSERT_EQ(store_.AllocateMemory(("PassTest" + std::to_string(getpid())).c_str(), 100, 100, 100, 100, 100), 1);
        // Only the path is set here. The file comes into being when a run or OpenOutputs opens it.
        spool_ = root_ + "/spool_file.hgl";
    }
    void TearDown() override {
        store_.FreeMemory();
        std::system(("rm -rf '" + root_ + "'").c_str());
    }
    // Calling it again for the same port replaces the earlier device. A failed assertion leaves
    // only this method, not the test that called it.
    static void Map(const char* port, const std::string& device) {
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, plot_channel::kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size of a REG_SZ value counts the closing zero, hence the + 1.
        ASSERT_EQ(RegSetValueEx(key, port, 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                                static_cast<DWORD>(device.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // Replaces the stored lines, as the counters go back to 0 first. The lines go in by blocks of
    // at most kPageRecords, and the page is moved on by hand after each block; the last block
    // takes what is left. The full count is set only after the blocks and before EofLine. An empty
    // list skips the loop and still closes with count 0.
    void AddLines(std::vector<LINE> lines) {
        CSingleList::data.pos.count[kSingleLines] = 0;
        CSingleList::data.pos.page[kSingleLines] = 0;
        CSingleList::data.pos.window[kSingleLines] = 0;
        const auto m = static_cast<int32_t>(lines.size());
        for (int32_t from = 0; from < m; from += kPageRecords) {
            store_.SaveLine(std::min(kPageRecords, m - from), lines.data() + from);
            ++CSingleList::data.pos.page[kSingleLines];
        }
        CSingleList::data.pos.count[kSingleLines] = m;
        store_.EofLine();
    }
    // Hands over all words in one SaveWord call and leaves the page at 0, unlike AddLines, so it
    // suits only lists that fit in a single call.
    void AddWords(std::vector<S_WORD> words) {
        const auto m = static_cast<int32_t>(words.size());
        CSingleList::data.pos.count[kSingleTexts] = 0;
        CSingleList::data.pos.page[kSingleTexts] = 0;
        store_.SaveWord(m, words.data());
        CSingleList::data.pos.count[kSingleTexts] = m;
        store_.EofWord();
    }
    // The whole file as bytes. A file that does not exist gives an empty string and no failure.
    std::string Spooled() const {
        std::ifstream in(spool_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Opens the job's channel and spool file as the placement leaves them.
    void OpenOutputs(CPlotJob& job) {
        std::string failure;
        ASSERT_TRUE(job.Port().Open(settings_.plotter, &failure)) << failure;
        if (job.Spool().IsOpen()) job.Spool().Close();  // the run's own, where it makes one
        // modeCreate empties a file that exists already, so the output starts from nothing.
        ASSERT_TRUE(job.Spool().Open(spool_.c_str(), CFile::modeCreate | CFile::modeWrite));
    }

    std::string root_;
    std::string spool_;
    PrintSettings settings_;
    Store store_;
};

}  // namespace pass_test
