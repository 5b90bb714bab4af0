// Both programs on a virtual X server as a user starts them: korvo with a
// drawing, the parts-library manager it starts beside itself, Ctrl+L (部品
// 呼出) in korvo's window, the nine cells chosen from the manager's menu and
// the first file of the library folder clicked. What the screen then shows:
// the manager's frame drawn, one part in each cell, and a damaged drawing
// among them leaving its own cell empty and named in the guide strip.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DxfPort/DxfPort.h"
#include "homefiles/init_param_file.h"
#include "libmanager/library_files.h"
#include "platform/file.h"
#include "real_print_screen.h"
#include "zemfiletest/drawing_fixture.h"

namespace screen_test {

namespace {

using listcommon::testing::MakeLine;

// The nine cell frames of form 112 in dialog units (x, y, cx, cy).
constexpr int kCellFrames[9][4] = {{100, 44, 102, 72},  {204, 44, 102, 72},  {308, 44, 102, 72},
                                   {100, 128, 102, 72}, {204, 128, 102, 72}, {308, 128, 102, 72},
                                   {100, 212, 102, 72}, {204, 212, 102, 72}, {308, 212, 102, 72}};
constexpr int kGuideStrip[4] = {6, 306, 466, 12};
constexpr int kFormSize[2] = {478, 324};

// The pixels of screen rectangle `box`, two pixels in from its edges, that
// differ from the colour most of them have: the foreground drawn on its
// background.
int ForegroundIn(const QImage& shot, const QRect& box) {
    std::map<QRgb, int> counts;
    for (int y = box.top() + 2; y < box.bottom() - 1; ++y) {
        for (int x = box.left() + 2; x < box.right() - 1; ++x) ++counts[shot.pixel(x, y) & 0xFFFFFF];
    }
    int most = 0;
    int all = 0;
    for (const auto& [colour, n] : counts) {
        all += n;
        most = std::max(most, n);
    }
    return all - most;
}

// The columns in which two pictures of one size differ in some pixel
// (-1 for pictures of other sizes): a text that changed moves many, a
// blinking caret one or two.
int ColumnsApart(const QImage& a, const QImage& b) {
    if (a.isNull() || a.size() != b.size()) return -1;
    int columns = 0;
    for (int x = 0; x < a.width(); ++x) {
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

// The same of `r`, dialog units of the manager's 9-point form at `at`.
int Foreground(const QImage& shot, const QRect& at, const int (&r)[4]) {
    const RECT box = DialogRectToPixels(r[0], r[1], r[2], r[3], 9);
    return ForegroundIn(shot, QRect(at.x() + box.left, at.y() + box.top, box.right - box.left, box.bottom - box.top));
}

class LibraryOnARealScreen : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        home_ = std::string(std::getenv("KORVO_HOME")) + "/";
        library_ = home_ + "parts/";
        std::filesystem::create_directories(library_);
    }
    // The shared sections both programs made under this process's tag
    // (RealPrintScreen gives them "printscreen<pid>") go with the test.
    void TearDown() override {
        const std::string tag = ".printscreen" + std::to_string(QCoreApplication::applicationPid()) + ".";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("korvo", 0) == 0 && name.find(tag) != std::string::npos) {
                std::filesystem::remove(entry.path(), error);
            }
        }
        DrawingTest::TearDown();
    }

    // A part of `size` millimetres: a square with a diagonal.
    void SavePart(const std::string& name, double size) {
        file.EmptyDrawing();
        AddLines({MakeLine(0, 0, 0, size, 0), MakeLine(0, size, 0, size, size), MakeLine(0, size, size, 0, size),
                  MakeLine(0, 0, size, 0, 0), MakeLine(0, 0, 0, size, size)});
        ASSERT_EQ(libmanager::SaveLibraryDrawing(library_, name, kNoWindow), libmanager::SaveResult::kSaved) << name;
    }

    // The user's drawing "plan.zem" in the home: one line, filed as korvo
    // files a drawing, with its table of `layers` named layers (a library
    // part is filed without layers, so opened as a drawing it has one).
    void SavePlan(int layers) {
        file.EmptyDrawing();
        CZemInfo zem;
        CZemInfo::_tbl->head.layers = static_cast<int16_t>(layers);
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int i = 0; i < layers; ++i) {
            LAYER_REC& layer = CZemInfo::_tbl->layer[i];
            std::memset(&layer, 0, sizeof layer);
            layer.state = kStateEditable;
            std::snprintf(layer.name, sizeof layer.name, "floor %d", i);
        }
        AddLines({MakeLine(0, 0, 0, 10, 0)});
        ASSERT_EQ(file.WriteFile((home_ + "plan.zem").c_str(), CZemInfo::_tbl), 1);
    }

    // The library folder made the current one of the home's settings, which
    // korvo reads at its start (and writes back).
    void NameTheLibrary() {
        const std::string settings = init_param::HomePath();
        init_param::Image image;
        ASSERT_EQ(init_param::Read(settings, &image), init_param::ReadResult::kRead) << settings;
        image.lpath = LPATH{};
        image.lpath.count = 1;
        std::strcpy(image.lpath.folder[0], library_.c_str());
        std::strcpy(image.lpath.name[0], "parts");
        std::strcpy(image.lpath.current, library_.c_str());
        ASSERT_TRUE(init_param::Write(settings, image));
    }

    // korvo started with the home's plan.zem and the library folder named:
    // its main window, "" (and a failure) when it did not show.
    std::string StartOnThePlan(RealPrintScreen& user) {
        NameTheLibrary();
        if (HasFatalFailure()) return "";
        std::string why;
        if (!user.Start(home_, home_ + "plan.zem", &why)) {
            ADD_FAILURE() << why;
            return "";
        }
        return user.WaitFor({"search", "--onlyvisible", "--class", "korvo"});
    }

    // The manager's window once it shows and its frame is drawn (a loaded
    // machine maps it well before it paints it); "" when it did not.
    std::string ShownManager(RealPrintScreen& user) {
        const std::string manager = user.WaitFor({"search", "--onlyvisible", "--classname", "libmanager"});
        if (manager.empty()) {
            ADD_FAILURE() << "no manager's window";
            return "";
        }
        const bool drawn = user.Until([&] {
            const QRect at = user.Geometry(manager);
            const QImage shot = user.Shot();
            return !shot.isNull() && at.width() > 0 && shot.rect().contains(at) && ForegroundIn(shot, at) > 1000;
        });
        if (!drawn) ADD_FAILURE() << "the manager's window shows but its frame is not drawn";
        return drawn ? manager : "";
    }

    // Until control rectangle (x, y, cx, cy) of the manager's form shows
    // something (a list's or a tree's first row filled); false when not.
    bool ShowsIn(RealPrintScreen& user, const std::string& manager, int x, int y, int cx, int cy) {
        const int area[4] = {x, y, cx, cy};
        return user.Until([&] {
            const QImage shot = user.Shot();
            return !shot.isNull() && Foreground(shot, user.Geometry(manager), area) > 20;
        });
    }

    // `keys` pressed in korvo's window `main`: the manager's window, shown
    // and drawn, "" when it did not show.
    std::string ManagerAfter(RealPrintScreen& user, const std::string& main, const QStringList& keys) {
        user.Tool({"windowfocus", "--sync", QString::fromStdString(main)});
        user.Tool(QStringList{"key", "--delay", "300"} + keys);
        return ShownManager(user);
    }

    // `text` typed into the edit control (x, y, cx, cy) of `window` as a
    // user does: a click there, the keys once the window holds the X
    // focus, the old text selected and replaced. The screen has no window
    // manager to give the clicked window the focus, and the manager, shown
    // in front at korvo's request, does not always take it on a click
    // (korvo kept it for 30 s on a loaded machine): the focus is given as a
    // desktop gives it on a click. False
    // when the window did not take the focus or the selected text did not
    // give way: more columns of the field's pixels changed than the
    // blinking caret's.
    bool TypeInto(RealPrintScreen& user, const std::string& window, int x, int y, int cx, int cy, const QString& text) {
        user.Click(window, x, y, cx, cy);
        // Given again while it does not hold: korvo's own late request to
        // be active (its window shown before the manager's) can take the
        // focus back after the first.
        if (!user.Until([&] {
                user.Tool({"windowfocus", "--sync", QString::fromStdString(window)});
                return user.Tool({"getwindowfocus", "-f"}) == window;
            })) {
            ADD_FAILURE() << "the X focus stays at " << user.Tool({"getwindowfocus", "-f"}) << ", not at " << window;
            return false;
        }
        const QRect at = user.Geometry(window);
        const RECT r = DialogRectToPixels(x, y, cx, cy, 9);
        const QRect field(at.x() + r.left, at.y() + r.top, r.right - r.left, r.bottom - r.top);
        user.Tool({"key", "ctrl+a"});
        user.Wait(300);
        const QImage before = user.Shot().copy(field);
        user.Tool({"type", "--", text});
        if (user.Until([&] { return ColumnsApart(user.Shot().copy(field), before) > 4; })) return true;
        user.Shot().save(QString::fromStdString(home_ + "typed.png"));
        ADD_FAILURE() << "the field shows no typed text: " << home_ << "typed.png";
        return false;
    }


    // Dialog 111 (placing a part) by its size among the manager's windows;
    // "" when it did not show.
    std::string PlacementDialog(RealPrintScreen& user) {
        std::string dialog;
        user.Until([&] {
            const std::string found = user.Tool({"search", "--onlyvisible", "--classname", "libmanager"});
            for (size_t from = 0; from < found.size();) {
                const size_t end = std::min(found.find('\n', from), found.size());
                const std::string window = found.substr(from, end - from);
                if (user.Geometry(window).width() == DialogUnitsToPixels(306, 9)) dialog = window;
                from = end + 1;
            }
            return !dialog.empty();
        });
        return dialog;
    }

    // OK in placement dialog `dialog`, the part placed by a click in the
    // middle of korvo's window `main`, and the drawing saved.
    void PlaceInTheMiddleAndSave(RealPrintScreen& user, const std::string& dialog, const std::string& main) {
        user.Click(dialog, 196, 196, 48, 16);  // OK
        user.Wait(1500);
        const QRect window = user.Geometry(main);
        const int x = window.x() + window.width() / 2, y = window.y() + window.height() / 2;
        user.Tool({"mousemove", QString::number(x - 20), QString::number(y)});
        user.Wait(300);
        user.Tool({"mousemove", QString::number(x), QString::number(y), "click", "1"});
        user.Wait(800);
        SaveThePlan(user, main);
    }

    // Ctrl+S in korvo's window `main`; a failure when plan.zem is not
    // written again.
    void SaveThePlan(RealPrintScreen& user, const std::string& main) {
        const std::string plan = home_ + "plan.zem";
        std::error_code error;
        const auto before = std::filesystem::last_write_time(plan, error);
        user.Tool({"windowfocus", "--sync", QString::fromStdString(main)});
        user.Tool({"key", "ctrl+s"});
        EXPECT_TRUE(user.Until([&] {
            std::error_code now;
            return std::filesystem::last_write_time(plan, now) != before;
        })) << "korvo did not save " << plan;
    }

    // Ctrl+L in korvo's window `main`, the nine cells from the manager's
    // menu and the library's first file clicked; the manager's window, ""
    // when it did not show.
    std::string CallIntoNineCells(RealPrintScreen& user, const std::string& main) {
        const std::string manager = ManagerAfter(user, main, {"ctrl+l"});
        if (manager.empty()) return "";
        // MENU ▼, then マルチウインド, the popup's second item.
        user.Click(manager, 416, 138, 56, 14);
        user.Wait(500);
        user.Tool({"key", "--delay", "200", "Down", "Down", "Return"});
        user.Wait(500);
        // The first file of list 1022 (6, 42, 88 × 256): its top row.
        user.Click(manager, 6, 42, 88, 10);
        user.Wait(2000);
        return manager;
    }

    // The lines of drawing file `path`; none when it does not read.
    std::vector<LINE> LinesOf(const std::string& path) {
        struct Probe : CZemFile {
            using CSingleList::GetLine;
        } probe;
        file.EmptyDrawing();
        std::vector<LINE> read;
        if (file.ReadFile(path.c_str(), CZemInfo::_tbl) != 1) return read;
        for (int32_t i = 0; i < CSingleList::data.pos.count[kSingleLines]; ++i) {
            LINE l{};
            if (probe.GetLine(i, &l) == 1) read.push_back(l);
        }
        return read;
    }

    std::string home_;
    std::string library_;
};

// Each row: which of the nine files is damaged (-1: none).
class NineCells : public LibraryOnARealScreen, public ::testing::WithParamInterface<int> {};

TEST_P(NineCells, EachCellShowsItsPartAndADamagedOneStaysEmptyNamedInTheGuideStrip) {
    const int damaged = GetParam();
    for (int k = 0; k < 9; ++k) SavePart("part" + std::to_string(k), 10 + 5 * k);
    if (damaged >= 0) {
        std::ofstream(library_ + "part" + std::to_string(damaged) + ".zem", std::ios::trunc) << "not a drawing";
    }
    SavePart("plan", 100);
    std::filesystem::rename(library_ + "plan.zem", home_ + "plan.zem");

    RealPrintScreen user;
    const std::string main = StartOnThePlan(user);
    ASSERT_FALSE(main.empty());
    const std::string manager = CallIntoNineCells(user, main);
    ASSERT_FALSE(manager.empty()) << "no manager's window; korvo said: " << std::ifstream(user.messages).rdbuf();
    const QRect at = user.Geometry(manager);
    const QImage shot = user.Shot();
    ASSERT_FALSE(shot.isNull());
    ASSERT_GE(at.x(), 0);
    ASSERT_LE(at.x() + DialogUnitsToPixels(kFormSize[0], 9), shot.width());
    const int whole[4] = {0, 0, kFormSize[0], kFormSize[1]};
    EXPECT_GT(Foreground(shot, at, whole), 1000) << "the manager's frame is drawn";
    for (int k = 0; k < 9; ++k) {
        const int shown = Foreground(shot, at, kCellFrames[k]);
        if (k == damaged) {
            EXPECT_EQ(shown, 0) << "the damaged drawing's cell " << k << " stays empty";
        } else {
            EXPECT_GT(shown, 20) << "cell " << k << " shows its part";
        }
    }
    if (damaged >= 0) {
        EXPECT_GT(Foreground(shot, at, kGuideStrip), 20) << "the guide strip names the damaged drawing";
    } else {
        EXPECT_EQ(Foreground(shot, at, kGuideStrip), 0) << "nothing to tell";
    }
    if (HasFailure()) shot.save(QString::fromStdString(home_ + "library_screen.png"));
}

INSTANTIATE_TEST_SUITE_P(Library, NineCells, ::testing::Values(-1, 4));

// 部品 登録 from korvo's menu, the drawing's figures picked by a rectangle
// around them, "sink1" typed into the manager and 決定: the library holds
// sink1.zem with the same figures, moved as a whole by the fit.
TEST_F(LibraryOnARealScreen, ARegisteredPartReadsBackWithTheSameFigures) {
    file.EmptyDrawing();
    const std::vector<LINE> lines = {MakeLine(0, 0, 0, 40, 0), MakeLine(0, 40, 0, 40, 25), MakeLine(0, 0, 0, 40, 25)};
    AddLines(lines);
    ASSERT_EQ(libmanager::SaveLibraryDrawing(home_, "plan", kNoWindow), libmanager::SaveResult::kSaved);
    RealPrintScreen user;
    const std::string main = StartOnThePlan(user);
    ASSERT_FALSE(main.empty());
    user.Tool({"windowfocus", "--sync", QString::fromStdString(main)});
    // 部品 ▸ 部品 ▸ 登録.
    user.Tool({"key", "--delay", "300", "alt+p", "Right", "Down", "Return"});
    user.Wait(1000);
    // A rectangle round the whole drawing area, corner by corner.
    const QRect window = user.Geometry(main);
    user.Tool({"mousemove", QString::number(window.x() + 130), QString::number(window.y() + 130), "click", "1"});
    user.Wait(300);
    user.Tool({"mousemove", QString::number(window.x() + window.width() - 40),
               QString::number(window.y() + window.height() - 120), "click", "1"});
    const std::string manager = ShownManager(user);
    ASSERT_FALSE(manager.empty()) << "the manager shows the figures; korvo said: "
                                  << std::ifstream(user.messages).rdbuf();
    ASSERT_TRUE(TypeInto(user, manager, 40, 24, 140, 12, "sink1")) << "the name field did not take the typed name";
    user.Click(manager, 416, 6, 56, 14);
    const std::string saved = library_ + "sink1.zem";
    ASSERT_TRUE(user.Until([&] { return FileExists(saved.c_str()); })) << "no " << saved;
    user.Wait(500);

    file.EmptyDrawing();
    ASSERT_EQ(file.ReadFile(saved.c_str(), CZemInfo::_tbl), 1) << saved;
    ASSERT_EQ(CSingleList::data.pos.count[kSingleLines], static_cast<int32_t>(lines.size()));
    struct Probe : CZemFile {
        using CSingleList::GetLine;
    } probe;
    LINE first{};
    ASSERT_EQ(probe.GetLine(0, &first), 1);
    const double dx = first.x1 - lines[0].x1, dy = first.y1 - lines[0].y1;
    for (size_t i = 0; i < lines.size(); ++i) {
        LINE read{};
        ASSERT_EQ(probe.GetLine(static_cast<int32_t>(i), &read), 1);
        EXPECT_NEAR(read.x1 - dx, lines[i].x1, 1e-6) << i;
        EXPECT_NEAR(read.y1 - dy, lines[i].y1, 1e-6) << i;
        EXPECT_NEAR(read.x2 - dx, lines[i].x2, 1e-6) << i;
        EXPECT_NEAR(read.y2 - dy, lines[i].y2, 1e-6) << i;
    }
}

// 部品 登録 of a circle on layer 1 of a drawing of three layers: the
// manager's window shows the circle it is handed, and the part filed as
// sink1.zem shows it again when it loads into a cell.
TEST_F(LibraryOnARealScreen, ARegisteredCircleOnLayerOneShowsInTheManagerAndInItsCell) {
    SavePlan(3);
    file.EmptyDrawing();
    ASSERT_EQ(file.ReadFile((home_ + "plan.zem").c_str(), CZemInfo::_tbl), 1);
    CIRL circle = listcommon::testing::MakeCircle(0, 30, 20, 15);
    circle.header.layer = 1;
    file.EmptyDrawing();
    AddCircles({circle});
    ASSERT_EQ(file.WriteFile((home_ + "plan.zem").c_str(), CZemInfo::_tbl), 1);
    RealPrintScreen user;
    const std::string main = StartOnThePlan(user);
    ASSERT_FALSE(main.empty());
    user.Tool({"windowfocus", "--sync", QString::fromStdString(main)});
    user.Tool({"key", "--delay", "300", "alt+p", "Right", "Down", "Return"});
    user.Wait(1000);
    const QRect window = user.Geometry(main);
    user.Tool({"mousemove", QString::number(window.x() + 130), QString::number(window.y() + 130), "click", "1"});
    user.Wait(300);
    user.Tool({"mousemove", QString::number(window.x() + window.width() - 40),
               QString::number(window.y() + window.height() - 120), "click", "1"});
    const std::string manager = ShownManager(user);
    ASSERT_FALSE(manager.empty()) << "korvo said: " << std::ifstream(user.messages).rdbuf();
    // Inside the one large window of group box 956, clear of its frame and
    // scroll bars.
    EXPECT_TRUE(ShowsIn(user, manager, 110, 50, 280, 200))
        << "the manager's window does not show the circle on layer 1";
    ASSERT_TRUE(TypeInto(user, manager, 40, 24, 140, 12, "sink1"));
    user.Click(manager, 416, 6, 56, 14);
    const std::string saved = library_ + "sink1.zem";
    ASSERT_TRUE(user.Until([&] { return FileExists(saved.c_str()); })) << "no " << saved;
    user.Wait(500);
    // Loaded as a cell loads it, the circle's layer is there and shown.
    file.EmptyDrawing();
    const libmanager::LoadResult cell = libmanager::LoadLibraryDrawing(saved);
    ASSERT_TRUE(cell.loaded) << cell.reason;
    EXPECT_EQ(CSingleList::data.pos.count[kSingleCircles], 1);
    const _TABLE& table = *CZemInfo::_tbl;
    ASSERT_GT(table.head.layers, 1) << "no record of layer 1";
    EXPECT_EQ(table.layer[1].state, 1) << "layer 1 is not shown";
    if (HasFailure()) user.Shot().save(QString::fromStdString(home_ + "registered.png"));
}

// 部品 呼出, "sink1" clicked, 決定, 45° and layer 3 of the drawing's five
// in the placement dialog, OK and a click in korvo's window: the saved
// drawing holds the part turned 45° on layer 3; one Ctrl+Z takes the whole
// part back.
TEST_F(LibraryOnARealScreen, ACalledPartIsPlacedTurnedOnTheChosenLayerInOneUndoStep) {
    SavePart("sink1", 20);
    SavePlan(5);
    RealPrintScreen user;
    const std::string main = StartOnThePlan(user);
    ASSERT_FALSE(main.empty());
    const std::string manager = ManagerAfter(user, main, {"ctrl+l"});
    ASSERT_FALSE(manager.empty());
    ASSERT_TRUE(ShowsIn(user, manager, 6, 42, 88, 10)) << "the folder's files are not listed";
    user.Click(manager, 6, 42, 88, 10);  // sink1.zem, the folder's one file
    user.Wait(1000);
    user.Click(manager, 416, 6, 56, 14);  // 決定
    const std::string dialog = PlacementDialog(user);
    ASSERT_FALSE(dialog.empty()) << "no placement dialog; the programs said: " << std::ifstream(user.messages).rdbuf();
    user.Wait(500);
    ASSERT_TRUE(TypeInto(user, dialog, 54, 8, 50, 12, "45")) << "the angle field did not take the typed angle";
    // The layer list (1002) offers the drawing's five layers: the fourth.
    user.Click(dialog, 64, 44, 120, 12);
    user.Wait(500);
    user.Tool({"key", "--delay", "200", "Down", "Down", "Down", "Return"});
    user.Wait(300);
    PlaceInTheMiddleAndSave(user, dialog, main);

    const std::vector<LINE> placed = LinesOf(home_ + "plan.zem");
    ASSERT_EQ(placed.size(), 6u) << "the drawing's line and the part's five";
    EXPECT_EQ(static_cast<int>(placed[0].header.layer), 0) << "the drawing's own line stays";
    for (size_t i = 1; i < placed.size(); ++i) {
        const LINE& l = placed[i];
        EXPECT_EQ(static_cast<int>(l.header.layer), 3) << i;
        // The part's square turned by 45°: its sides lie at 45° to the
        // axes, its diagonal along one.
        const double angle = std::atan2(l.y2 - l.y1, l.x2 - l.x1) * 180 / M_PI;
        const double toAxis = std::fmod(std::fabs(angle) + 1e-6, 90.0);
        const double length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        if (std::fabs(length - 20) < 1e-6) {
            EXPECT_NEAR(toAxis, 45, 1e-3) << i << ": a side at " << angle;
        } else {
            EXPECT_NEAR(length, 20 * std::sqrt(2.0), 1e-6) << i;
            EXPECT_LT(std::min(toAxis, 90 - toAxis), 1e-3) << i << ": the diagonal at " << angle;
        }
    }
    // One step takes the whole part back.
    user.Tool({"windowfocus", "--sync", QString::fromStdString(main)});
    user.Tool({"key", "ctrl+z"});
    user.Wait(500);
    SaveThePlan(user, main);
    EXPECT_EQ(LinesOf(home_ + "plan.zem").size(), 1u) << "one undo step";
}


// 部品 編集 from korvo's menu, "frame" clicked in the manager's list, the
// single delete (Shift+Delete) and a click on the line across the middle of
// the large cell, 決定 and Yes to the overwrite question: the library file
// holds the four sides of the frame and no longer the line.
TEST_F(LibraryOnARealScreen, AnEditedPartIsSavedBackWithoutTheDeletedLine) {
    file.EmptyDrawing();
    AddLines({MakeLine(0, 0, 0, 200, 0), MakeLine(0, 200, 0, 200, 200), MakeLine(0, 200, 200, 0, 200),
              MakeLine(0, 0, 200, 0, 0), MakeLine(0, 0, 100, 200, 100)});
    ASSERT_EQ(libmanager::SaveLibraryDrawing(library_, "frame", kNoWindow), libmanager::SaveResult::kSaved);
    SavePlan(1);
    RealPrintScreen user;
    const std::string main = StartOnThePlan(user);
    ASSERT_FALSE(main.empty());
    // 部品 ▸ 部品 ▸ 編集.
    const std::string manager = ManagerAfter(user, main, {"alt+p", "Right", "Down", "Down", "Return"});
    ASSERT_FALSE(manager.empty()) << "korvo said: " << std::ifstream(user.messages).rdbuf();
    ASSERT_TRUE(ShowsIn(user, manager, 6, 42, 88, 10)) << "the folder's files are not listed";
    user.Click(manager, 6, 42, 88, 10);  // frame.zem, the folder's one file
    user.Wait(1000);
    user.Tool({"windowfocus", "--sync", QString::fromStdString(manager)});
    user.Tool({"key", "shift+Delete"});
    user.Wait(300);
    // The large cell lies over frame 956 with its scroll bars: its middle
    // is a few pixels above and left of the frame's. Clicks down across
    // the middle meet the line once; the sides lie far from them.
    const QRect at = user.Geometry(manager);
    const RECT cell = DialogRectToPixels(98, 40, 314, 258, 9);
    const int x = at.x() + (cell.left + cell.right) / 2 - 8;
    for (const int dy : {-16, -12, -8, -4, 0, 4}) {
        user.Tool({"mousemove", QString::number(x), QString::number(at.y() + (cell.top + cell.bottom) / 2 + dy),
                   "click", "1"});
        user.Wait(200);
    }
    const QDateTime before = QFileInfo(QString::fromStdString(library_ + "frame.zem")).lastModified();
    user.Click(manager, 416, 6, 56, 14);  // 決定
    user.Wait(1000);
    user.Tool({"key", "Return"});  // Yes: the library file is replaced
    ASSERT_TRUE(user.Until([&] {
        return QFileInfo(QString::fromStdString(library_ + "frame.zem")).lastModified() != before;
    })) << "frame.zem was not saved again";
    user.Wait(500);

    const std::vector<LINE> saved = LinesOf(library_ + "frame.zem");
    ASSERT_EQ(saved.size(), 4u) << "one line deleted";
    for (const LINE& l : saved) {
        EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 200, 1e-6) << "a side of the frame";
    }
}


// A DXF part among the library's files: "DXFﾌｧｲﾙ (*.dxf)" chosen as the
// type, the file clicked, its figures drawn in the large cell; 決定, OK and
// a click in korvo's window place them like a native part's.
TEST_F(LibraryOnARealScreen, ADxfPartIsDrawnInItsCellAndPlacedLikeANativeOne) {
    // A right triangle of sides 30, 40 and 50.
    file.EmptyDrawing();
    AddLines({MakeLine(0, 0, 0, 40, 0), MakeLine(0, 40, 0, 40, 30), MakeLine(0, 40, 30, 0, 0)});
    ASSERT_EQ(CDxfPort().WriteFile((library_ + "triangle.dxf").c_str()), 1);
    SavePlan(1);
    RealPrintScreen user;
    const std::string main = StartOnThePlan(user);
    ASSERT_FALSE(main.empty());
    const std::string manager = ManagerAfter(user, main, {"ctrl+l"});
    ASSERT_FALSE(manager.empty());
    const int largeCell[4] = {98, 40, 314, 258};
    const QRect at = user.Geometry(manager);
    EXPECT_EQ(Foreground(user.Shot(), at, largeCell), 0) << "nothing drawn before the file is chosen";
    // The type list (1002): its second item.
    user.Click(manager, 238, 24, 96, 12);
    user.Wait(500);
    user.Tool({"key", "--delay", "200", "Down", "Return"});
    user.Wait(500);
    user.Click(manager, 6, 42, 88, 10);  // triangle.dxf, the folder's one file of that type
    user.Wait(1500);
    const QImage shot = user.Shot();
    EXPECT_GT(Foreground(shot, at, largeCell), 20) << "the DXF's figures drawn in the cell";
    if (HasFailure()) shot.save(QString::fromStdString(home_ + "dxf_cell.png"));
    user.Click(manager, 416, 6, 56, 14);  // 決定
    const std::string dialog = PlacementDialog(user);
    ASSERT_FALSE(dialog.empty()) << "no placement dialog; the programs said: " << std::ifstream(user.messages).rdbuf();
    user.Wait(500);
    PlaceInTheMiddleAndSave(user, dialog, main);

    const std::vector<LINE> placed = LinesOf(home_ + "plan.zem");
    ASSERT_EQ(placed.size(), 4u) << "the drawing's line and the triangle's three";
    std::vector<double> sides;
    for (size_t i = 1; i < placed.size(); ++i) {
        sides.push_back(std::hypot(placed[i].x2 - placed[i].x1, placed[i].y2 - placed[i].y1));
    }
    std::sort(sides.begin(), sides.end());
    EXPECT_NEAR(sides[0], 30, 1e-6);
    EXPECT_NEAR(sides[1], 40, 1e-6);
    EXPECT_NEAR(sides[2], 50, 1e-6);
}


// A block master `name` of one line from its base point to (dx, dy),
// placed once at (x, y) in the drawing the lists hold.
void StoreBlock(const char* name, double dx, double dy, double x, double y) {
    LINE line{};
    line.header.line_kind = 1;
    line.x2 = dx;
    line.y2 = dy;
    OBJECT master{};
    std::strncpy(master.head.name, name, sizeof master.head.name - 1);
    master.head.group = master.head.layer = master.head.line_kind = master.head.line_width = -1;
    master.head.colour = -1;
    master.head.x_scale = master.head.y_scale = 1;
    master.counts.line_count = 1;
    master.lines = &line;
    ASSERT_EQ(CObjectList().AddMaster(&master), 1) << name;
    LINK link{};
    link.head = master.head;
    link.head.point = DPT{x, y};
    ASSERT_EQ(CObjectList().AddObject(&link), 1) << name;
}

// シンボル 呼出 (Ctrl+G) on a drawing with the blocks "DESK" (a line 30 mm
// along x) and "POST" (15 mm along y): the manager's tree lists both; the
// first chosen and 決定, then a click in korvo's window places it and a
// click to its right keeps it unturned; then the same for the second item
// of the tree further right. Each placed block is the one chosen, where
// its clicks put it.
TEST_F(LibraryOnARealScreen, EachOfTwoBlocksChosenInTheSymbolTreeIsPlacedWhereClicked) {
    SavePlan(1);
    StoreBlock("DESK", 30, 0, 0, 50);
    StoreBlock("POST", 0, 15, 50, 50);
    ASSERT_EQ(CObjectList::No, 2);
    ASSERT_EQ(file.WriteFile((home_ + "plan.zem").c_str(), CZemInfo::_tbl), 1);
    RealPrintScreen user;
    const std::string main = StartOnThePlan(user);
    ASSERT_FALSE(main.empty());
    const QRect window = user.Geometry(main);
    const int y = window.y() + window.height() / 2;
    // Item `downs` rows below the tree's first, decided, placed at x.
    auto callAndPlace = [&](int downs, int x) {
        const std::string manager = ManagerAfter(user, main, {"ctrl+g"});
        ASSERT_FALSE(manager.empty()) << "korvo said: " << std::ifstream(user.messages).rdbuf();
        ASSERT_TRUE(ShowsIn(user, manager, 12, 72, 100, 8)) << "the symbol tree is empty";
        user.Click(manager, 12, 72, 100, 8);  // the tree's first item
        for (int i = 0; i < downs; ++i) user.Tool({"key", "Down"});
        user.Wait(500);
        user.Click(manager, 304, 10, 59, 14);  // 決定
        user.Wait(1000);
        user.Tool({"mousemove", QString::number(x - 10), QString::number(y)});
        user.Wait(300);
        user.Tool({"mousemove", QString::number(x), QString::number(y), "click", "1"});
        user.Wait(500);
        user.Tool({"mousemove", QString::number(x + 80), QString::number(y), "click", "1"});
        user.Wait(800);
    };
    callAndPlace(0, window.x() + window.width() / 2 - 150);
    if (HasFatalFailure()) return;
    callAndPlace(1, window.x() + window.width() / 2 + 50);
    if (HasFatalFailure()) return;
    SaveThePlan(user, main);

    file.EmptyDrawing();
    ASSERT_EQ(file.ReadFile((home_ + "plan.zem").c_str(), CZemInfo::_tbl), 1);
    ASSERT_EQ(CObjectList::No, 4) << "the two blocks and the two placed";
    struct Expected {
        const char* name;
        double dx, dy;
    };
    const Expected placed[] = {{"DESK", 30, 0}, {"POST", 0, 15}};
    double lastX = -1e9;
    for (int k = 0; k < 2; ++k) {
        const LINK& link = CObjectList::insert[2 + k];
        EXPECT_STREQ(link.head.name, placed[k].name) << k;
        const OBJECT& object = CObjectList::data[2 + k];
        ASSERT_EQ(+object.counts.line_count, 1) << k;
        const LINE l = object.lines[0];
        EXPECT_NEAR(l.x2 - l.x1, placed[k].dx, 1e-6) << placed[k].name << " unturned";
        EXPECT_NEAR(l.y2 - l.y1, placed[k].dy, 1e-6) << placed[k].name << " unturned";
        EXPECT_GT(+l.x1, lastX) << placed[k].name << " right of the one before";
        EXPECT_NEAR(l.y1, CObjectList::data[2].lines[0].y1, 1) << "both at the clicks' height";
        lastX = l.x1;
    }
}

}  // namespace

}  // namespace screen_test
