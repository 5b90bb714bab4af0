// The drawing guards before a save: the guard of the live drawing's window
// runs before the file is written, so that what it brings into step (the
// layer edit ends as OK there and writes its working table) is in the file;
// an overwrite save and a save as alike.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawing_guards.h"
#include "main_frame.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/ui.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

class DrawingGuardsTest : public zemfile_test::DrawingTest {
protected:
    static constexpr HWND kWindow = 0x5e71;

    void SetUp() override {
        DrawingTest::SetUp();
        folder = listcommon::testing::TestFolder("guards" + std::to_string(++folders_));
        saved_entry_ = CZemInfo::b_mdi.wnd[0];
        CZemInfo::b_mdi.wnd[0].window = kWindow;
        CZemInfo zem;
        CZemInfo::_tbl->head.layers = 2;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int i = 0; i < 2; ++i) {
            std::memset(&CZemInfo::_tbl->layer[i], 0, sizeof CZemInfo::_tbl->layer[i]);
            std::snprintf(CZemInfo::_tbl->layer[i].name, sizeof CZemInfo::_tbl->layer[i].name, "L%d", i);
        }
        ClearDrawingGuards();
        // What the layer edit's guard does for its drawing: the table
        // brought into step with the lists.
        AddDrawingGuard([this](HWND window) {
            windows.push_back(window);
            std::strncpy(CZemInfo::_tbl->layer[0].name, "COMMITTED", sizeof CZemInfo::_tbl->layer[0].name - 1);
        });
    }
    void TearDown() override {
        ClearDrawingGuards();
        ClearCommonDialogAnswers();
        ClearCommonDialogRecords();
        CZemInfo::b_mdi.wnd[0] = saved_entry_;
        DrawingTest::TearDown();
    }
    static void LivePath(const std::string& path) {
        std::memset(CZemInfo::b_mdi.wnd[0].path, 0, sizeof CZemInfo::b_mdi.wnd[0].path);
        std::strncpy(CZemInfo::b_mdi.wnd[0].path, path.c_str(), sizeof CZemInfo::b_mdi.wnd[0].path - 1);
    }
    // The name of layer 0 in the file at `path`, read into the drawing.
    std::string FirstLayerIn(const std::string& path) {
        zemfile_test::DrawingFile reader;
        if (reader.ReadFile(path.c_str(), CZemInfo::_tbl) != 1 || CZemInfo::_tbl->head.layers < 1) return "";
        const LAYER_REC& layer = CZemInfo::_tbl->layer[0];
        return std::string(layer.name, strnlen(layer.name, sizeof layer.name));
    }

    std::string folder;
    std::vector<HWND> windows;

private:
    BMDI_WND saved_entry_{};
    static inline int folders_ = 0;
};

TEST_F(DrawingGuardsTest, ASaveRunsTheLiveDrawingsGuardBeforeItWrites) {
    const std::string own = folder + "/plan";
    LivePath(own);
    ASSERT_EQ(CMainFrame::SaveDrawing(), 1);
    EXPECT_EQ(windows, std::vector<HWND>{kWindow});
    EXPECT_EQ(FirstLayerIn(own + ".zem"), "COMMITTED");

    windows.clear();
    std::strncpy(CZemInfo::_tbl->layer[0].name, "L0", sizeof CZemInfo::_tbl->layer[0].name - 1);
    const std::string copy = folder + "/copy";
    AnswerNextFileDialog({true, {copy + ".zem"}, nullptr});
    ASSERT_EQ(CMainFrame::SaveAs(), 1);
    EXPECT_EQ(windows, std::vector<HWND>{kWindow});
    EXPECT_EQ(FirstLayerIn(copy + ".zem"), "COMMITTED");
}

}  // namespace
