// A library drawing in the manager's own store, shown in a cell window of
// 800 x 600 pixels on a recording surface, each test in its own home.
#pragma once

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/window_surface.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

namespace libmanager_test {

constexpr HWND kCellWindow = 0x6c01;

// A field of a packed record, by value.
template <typename T>
T Val(T value) {
    return value;
}

// The store's records by index.
class StoreRecords : public CZemFile {
public:
    using CSingleList::GetLine;
};

class LibraryDrawingTest : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        CZemInfo::WndRect = RECT{0, 0, 800, 600};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp = F_DSP{};
        listcommon::testing::BindDrawingWindow(kCellWindow, &surface);
    }
    void TearDown() override {
        listcommon::testing::BindDrawingWindow(kCellWindow, nullptr);
        std::error_code ignored;
        for (const std::string& folder : outside_) std::filesystem::remove_all(folder, ignored);
        outside_.clear();
        DrawingTest::TearDown();
    }

    // A fresh, empty library folder of the test's own, with its "/". A
    // library folder must fit the 100-byte field the placement block and
    // the settings carry it in, with room for the folders a test makes in
    // it; a test home deeper than that (a tree at a long path) gives way
    // to a folder under /tmp, removed at the end.
    std::string LibraryFolder(const std::string& name) {
        std::string folder = listcommon::testing::TestFolder(name) + "/";
        if (folder.size() > 60) {
            char made[] = "/tmp/korvo-library.XXXXXX";
            if (mkdtemp(made) == nullptr) return std::string();
            outside_.emplace_back(made);
            folder = std::string(made) + "/";
        }
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    // The middle of the drawing's extent, in window pixels.
    static DPT ExtentMiddleOnWindow() {
        DPT lo{}, hi{};
        CZemFile().GetOutsideRect(&lo, &hi);
        PTDT middle{};
        middle.x = (lo.x + hi.x) / 2.0;
        middle.y = (lo.y + hi.y) / 2.0;
        PTDT shown = middle;
        CZemInfo().BasToDspPoint(&middle, &shown);
        return DPT{shown.x, shown.y};
    }
    static void ExpectUnderTheWindowMiddle() {
        const DPT middle = ExtentMiddleOnWindow();
        EXPECT_NEAR(middle.x, 400.0, 1e-6);
        EXPECT_NEAR(middle.y, 300.0, 1e-6);
    }
    static DPT ExtentSize() {
        DPT lo{}, hi{};
        CZemFile().GetOutsideRect(&lo, &hi);
        return DPT{hi.x - lo.x, hi.y - lo.y};
    }

    static int LineAt(int32_t i, LINE* out) { return StoreRecords().GetLine(i, out); }

    CRecordingSurface surface{800, 600};

private:
    std::vector<std::string> outside_;
};

}  // namespace libmanager_test
