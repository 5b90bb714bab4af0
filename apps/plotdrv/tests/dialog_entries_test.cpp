// The plotter driver's lists as the user sees them closed, in the faces
// korvo's font aliases choose: every plotter language, unit and origin
// shows whole.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "combo_text_checks.h"
#include "homefiles/plotter_pen_file.h"
#include "hpgl_driver_dlg.h"
#include "plotdrv_resources.h"
#include "qt_test_app.h"

namespace {

TEST(PlotterDialogEntries, EveryEntryOfTheDriversListsShowsWhole) {
    // Before the application's first font: the faces of korvo's aliases.
    setenv("FONTCONFIG_FILE", PLOTDRV_FONTCONFIG_FILE, 0);
    TestApplication();
    auto layer = std::make_unique<CQtWindowLayer>();
    RegisterResourceModule(&plotdrv_resources);
    IO_PARA record = plotter_settings::DefaultRecord();
    CHpglDriverDlg dialog(record);
    ASSERT_TRUE(dialog.Create(CHpglDriverDlg::kTemplate, nullptr));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(CutComboEntries(dialog), "");
    dialog.DestroyWindow();
    UnregisterResourceModule(&plotdrv_resources);
}

}  // namespace
