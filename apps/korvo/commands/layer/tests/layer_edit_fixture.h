// What the layer edit dialog's tests share: the dialog offscreen on korvo's
// resources, a drawing of every element kind plus lines on four layers
// "L0" ... "L3" in the store (the active window entry naming a window of
// its own), the program's guards installed, the beeps counted, the message
// boxes answered headless and recorded, and files of the drawing compared
// byte by byte.
//
// Figure ids are no part of a drawing's content: they come from the clock,
// only ever go up, and a read hands the figures of the elements new ones.
// Every read here (the fixture's and Cancel's) runs with the clock held and
// the ids started afresh, so two reads of one file number alike and the
// bytes of the drawing compare its content.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "PeerLink/PeerLink.h"
#include "UndoStack/UndoStack.h"
#include "app_dialog_fixture.h"
#include "drawing_guards.h"
#include "layer/layer_edit_dlg.h"
#include "shared/pen_group_file.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/home.h"
#include "platform/ids.h"
#include "platform/ui.h"
#include "viewset/viewset.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

class LayerEditTest : public AppDialogTest {
protected:
    static constexpr HWND kWindow = 0x7a31;
    static constexpr HWND kOtherWindow = 0x7a32;
    static constexpr int kLayers = 4;

    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBoxHook(nullptr);  // no modal box waits for an answer
        RegisterResourceModule(&korvo_bitmaps);  // the pen tree's images, as the program has them
        CZemInfo zem;  // the tables exist once an object was made
        saved_head_ = CZemInfo::_tbl->head;
        saved_entry_ = CZemInfo::b_mdi.wnd[0];
        saved_pens_ = CPenSpec::_pen;
        saved_backup_ = CZemInfo::b_mode.backup;
        saved_decimals_ = CPeerLink::prt_pos;
        listcommon::testing::UsePlainDrawing(2);
        CZemInfo::b_mode.backup = 0;
        UseLayers(kLayers);
        UsePens({});
        // A table as a drawing read from its file has it: a paper and a font.
        std::memcpy(CZemInfo::_tbl->head.drawing.paper, "A3", sizeof "A3");
        CZemInfo::_tbl->head.fonts = 1;
        ASSERT_EQ(zem.AllocLocalMemory3(), 1);
        FONT_REC& font = CZemInfo::_tbl->font[0];
        std::memset(&font, 0, sizeof font);
        std::strncpy(font.name, "ＭＳ ゴシック", sizeof font.name - 1);
        std::strncpy(font.face_name, "ＭＳ ゴシック", sizeof font.face_name - 1);
        BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
        std::memset(active.path, 0, sizeof active.path);
        std::strncpy(active.path, "/home/user/layer_edit", sizeof active.path - 1);
        active.window = kWindow;
        CZemInfo::WndRect = RECT{0, 0, 420, 297};
        temp_ = Home("TEMP");
        std::filesystem::create_directories(temp_);
        std::filesystem::create_directories(Home("DATA"));
        std::remove(CPenGroupFile::HomeFile().c_str());
        const std::string suffix = ".le" + std::to_string(getpid()) + "." + std::to_string(++sections_);
        ASSERT_EQ(file.AllocateMemory(("SingleList" + suffix).c_str(), 100, 100, 100, 100, 100), 1);
        ASSERT_EQ(display.AllocateMemory(("DisplayList" + suffix).c_str(), 200, 200, 200, 200, 200, 200, 200, 200), 1);
        WriteLayerSets();
        ClearDrawingGuards();
        InstallLayerEditDialog();
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        chmod(temp_.c_str(), 0755);
        LayerEditDialog().EndOpenEdit(0);
        LayerEditDialog().ShowDialog(0);
        SetMessageBeepHook(nullptr);
        ClearDrawingGuards();
        UnregisterResourceModule(&korvo_bitmaps);
        CUndoStack::FreeMemory(kWindow);
        display.FreeMemory();
        file.FreeMemory();
        std::remove(CPenGroupFile::HomeFile().c_str());
        CZemInfo::b_mdi.wnd[0] = saved_entry_;
        CPenSpec::_pen = saved_pens_;
        CZemInfo::b_mode.backup = saved_backup_;
        CPeerLink::prt_pos = saved_decimals_;
        _TABLE* t = CZemInfo::_tbl;
        t->head = saved_head_;
        CZemInfo zem;
        zem.AllocLocalMemory1();
        zem.AllocLocalMemory2();
        zem.AllocLocalMemory3();
        zem.AllocLocalMemory4();
        AppDialogTest::TearDown();
    }

    // An empty TEMP\LAY_PAGE.DAT, which the writer takes into the file.
    static void WriteLayerSets() {
        LAYSET_HEAD none{};
        CFile out(Home(kLayerSetFile).c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write(&none, sizeof none);
    }
    static std::string Home(const std::string& relative) {
        std::string path;
        EXPECT_TRUE(HomePath(relative.c_str(), &path));
        return path;
    }

    // `count` layers "L0" ..., all shown.
    static void UseLayers(int count) {
        CZemInfo zem;
        CZemInfo::_tbl->head.layers = static_cast<int16_t>(count);
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int i = 0; i < count; ++i) {
            LAYER_REC& layer = CZemInfo::_tbl->layer[i];
            std::memset(&layer, 0, sizeof layer);
            layer.state = kStateEditable;
            std::snprintf(layer.name, sizeof layer.name, "L%d", i);
        }
    }
    static std::string LayerName(int i) {
        const LAYER_REC& layer = CZemInfo::_tbl->layer[i];
        return std::string(layer.name, strnlen(layer.name, sizeof layer.name));
    }
    static std::vector<std::string> LayerNames() {
        std::vector<std::string> names;
        for (int i = 0; i < CZemInfo::_tbl->head.layers; ++i) names.push_back(LayerName(i));
        return names;
    }

    // A pen of layer `layer` named `name`.
    static SXFPEN_REC Pen(const char* name, const char* layer, int32_t colour = 0x0000FF, uint8_t kind = 3,
                          uint8_t width = 4) {
        SXFPEN_REC pen{};
        std::strncpy(pen.name, name, sizeof pen.name - 1);
        std::strncpy(pen.layer_name, layer, sizeof pen.layer_name - 1);
        pen.colour = colour;
        pen.line_kind = kind;
        pen.line_width = width;
        return pen;
    }
    // The pens of the pen bar and of the drawing table.
    static void UsePens(const std::vector<SXFPEN_REC>& pens) {
        CPenSpec::_pen.count = static_cast<int32_t>(pens.size());
        for (size_t p = 0; p < pens.size(); ++p) CPenSpec::_pen.pen[p] = pens[p];
        CZemInfo zem;
        CZemInfo::_tbl->head.pens = static_cast<int16_t>(pens.size());
        ASSERT_EQ(zem.AllocLocalMemory4(), 1);
        for (size_t p = 0; p < pens.size(); ++p) CZemInfo::_tbl->pen[p] = pens[p];
    }
    static std::vector<std::string> PenNames(const SXFPEN_REC* pens, int count) {
        std::vector<std::string> names;
        for (int p = 0; p < count; ++p) names.emplace_back(pens[p].name, strnlen(pens[p].name, sizeof pens[p].name));
        return names;
    }

    // Line i lies on layer layers[i], from (10 i, 0) to (10 i + 5, 20).
    void PutLines(const std::vector<int>& layers) {
        std::vector<LINE> lines;
        for (size_t i = 0; i < layers.size(); ++i) {
            LINE l = listcommon::testing::MakeLine(0, 10.0 * i, 0, 10.0 * i + 5, 20);
            l.header.layer = static_cast<int16_t>(layers[i]);
            l.header.colour = 0x336699;
            l.header.id = 500 + static_cast<int32_t>(i);
            l.length = std::hypot(5.0, 20.0);
            lines.push_back(l);
        }
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { file.SaveLine(n, r); },
                                    [&] { file.EofLine(); });
    }
    // The layer of every line of the store, in store order.
    std::vector<int> LineLayers() {
        struct Probe : CZemFile {
            using CSingleList::GetLine;
        } probe;
        std::vector<int> out;
        for (int32_t i = 0; i < CSingleList::data.pos.count[kSingleLines]; ++i) {
            LINE l{};
            EXPECT_EQ(probe.GetLine(i, &l), 1);
            out.push_back(l.header.layer);
        }
        return out;
    }
    LINE StoredLine(int32_t i) {
        struct Probe : CZemFile {
            using CSingleList::GetLine;
        } probe;
        LINE l{};
        EXPECT_EQ(probe.GetLine(i, &l), 1);
        return l;
    }
    // A drawing of every element kind and lines on the four layers.
    void PutEveryKind(const std::vector<int>& line_layers) {
        zemfile_test::BuildStructural();
        zemfile_test::BuildArchitectural();
        zemfile_test::BuildAnnotation();
        zemfile_test::BuildCivil();
        PutLines(line_layers);
    }

    // The drawing as its file gives it back: a read numbers the figures by
    // their places, as a Cancel's read-back does.
    void AsRead() {
        const ReadTicks ticks;
        const std::string path = temp_ + "/as_read.zem";
        ASSERT_EQ(CZemFile().WriteFile(path.c_str(), CLayerEditDlg::kSnapshotTag, CZemInfo::_tbl), 1);
        ASSERT_EQ(CZemFile().ReadFile(path.c_str(), CZemInfo::_tbl), 1);
        std::remove(path.c_str());
    }
    // "ｷｬﾝｾﾙ" pressed, its read-back numbering the figures as AsRead does.
    static bool PressCancel(CLayerEditDlg& dlg) {
        const ReadTicks ticks;
        return PressDialogButton(dlg, CLayerEditDlg::kCancelEdit);
    }
    // The clock held and the ids started afresh for one read.
    struct ReadTicks {
        ReadTicks() { ResetIdsForTesting(); }
        ScopedTickCount ticks{kReadTick};
    };
    static constexpr DWORD kReadTick = 40000;

    // The live drawing written whole, as bytes.
    std::vector<char> DrawingBytes(const char* name) {
        const std::string path = temp_ + "/" + name + ".zem";
        EXPECT_EQ(CZemFile().WriteFile(path.c_str(), CLayerEditDlg::kSnapshotTag, CZemInfo::_tbl), 1);
        std::vector<char> bytes = FileBytes(path);
        std::remove(path.c_str());
        return bytes;
    }
    static std::vector<char> FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    // The edit started as command 308 starts it, the dialog shown.
    CLayerEditDlg& Start() {
        CLayerEditDlg& dlg = LayerEditDialog();
        EXPECT_EQ(dlg.StartEdit(), 1);
        dlg.ShowDialog(1);
        Pump();
        return dlg;
    }
    // A click on the middle of panel k.
    static void ClickPanel(CLayerEditDlg& dlg, int k) {
        RECT r{};
        ASSERT_TRUE(dlg.PanelRect(k, &r));
        dlg.OnLeftClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static bool Enabled(const CLayerEditDlg& dlg, int id) { return DialogItemEnabled(dlg, id); }
    // The insert dialog answered with `name` at the place of box `box`.
    static void AnswerAdd(const std::string& name, int box) {
        AnswerNextDialog(kLayerAddTemplateForTest, [name, box](CDialog& d) {
            SetDialogEditText(d, 106, name.c_str());
            PressDialogButton(d, box);
            PressDialogButton(d, IDOK);
        });
    }
    static void AnswerRename(const std::string& name) {
        AnswerNextDialog(kLayerRenameTemplateForTest, [name](CDialog& d) {
            SetDialogEditText(d, 107, name.c_str());
            PressDialogButton(d, IDOK);
        });
    }
    static constexpr UINT kLayerAddTemplateForTest = 409;
    static constexpr UINT kLayerRenameTemplateForTest = 410;

    zemfile_test::DrawingFile file;
    CDisplayList display;
    std::string temp_;
    int beeps = 0;

private:
    inline static int sections_ = 0;
    TABLE_HEAD saved_head_{};
    BMDI_WND saved_entry_{};
    PEN_TABLE saved_pens_{};
    int16_t saved_backup_ = 0;
    int saved_decimals_ = 0;
};
