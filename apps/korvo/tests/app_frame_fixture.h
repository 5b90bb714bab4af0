// korvo's main frame as the program's start makes it, in this process on
// the Qt window layer: the file commands' hook records its ids (361, the
// save of every drawing, answers as the case says) and the open hook its
// paths, message boxes and beeps are recorded (boxes answered as the case
// says), and the live drawing is filled through the store.
// The cases hold the instance's lock, sections and task table: each runs
// in a process of its own.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "korvo_app.h"
#include "korvo_resources.h"
#include "main_frame.h"
#include "platform/clock.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/qt_window_layer.h"
#include "platform/resource.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

// The bytes of the file at a path of the system's (CP932, as the program
// names its files).
inline std::string FileBytesOf(const std::string& path) {
    std::ifstream in(OsPath(path).c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AppFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        RegisterResourceModule(&korvo_resources);
        RegisterResourceModule(&korvo_bitmaps);
        SetSleepLimitForTesting(0);
        CMainFrame::ResetHooks();
        // The file commands answer as the case says; 361 is the save of
        // every drawing.
        CMainFrame::Hooks().command = [this](int id, int) {
            commands.push_back(id);
            autoSaveDuring.push_back(CZemInfo::b_mode.auto_save);
            return saveAllAnswer;
        };
        CMainFrame::Hooks().open = [this](const char* path) {
            opened.push_back(path);
            return 1;
        };
        layer = std::make_unique<CQtWindowLayer>();
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            boxes.push_back(text != nullptr ? text : "");
            return answer;
        });
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBoxHook({});
        SetMessageBeepHook({});
        if (app.m_pMainWnd != nullptr) app.m_pMainWnd->DestroyWindow();
        app.ExitInstance();
        layer.reset();
        CMainFrame::ResetHooks();
        SetSleepLimitForTesting(std::nullopt);
        UnregisterResourceModule(&korvo_bitmaps);
        UnregisterResourceModule(&korvo_resources);
    }
    CMainFrame* Start(std::vector<const char*> argv = {"korvo"}) {
        app.SetCommandLine(static_cast<int>(argv.size()), argv.data());
        if (!app.InitInstance()) return nullptr;
        CheckMessage();
        return dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    }
    // Pumps messages until `done` holds, at most ten seconds: what is waited
    // for is often another process starting (a companion woken), which on a
    // loaded two-core machine under the sanitizers takes seconds.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            CheckMessage();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    static void Pump() {
        for (int i = 0; i < 10; ++i) CheckMessage();
    }
    // The live drawing holds `n` lines starting at `x`.
    void Lines(int n, double x = 0) {
        std::vector<LINE> lines(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            lines[i].header.id = 500 + i;
            lines[i].header.line_kind = 1;
            lines[i].x1 = lines[i].x2 = x + i;
            lines[i].y2 = 40;
        }
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
    }
    // A new drawing window whose drawing holds `lines` lines, and the file
    // of another drawing (written from it) to lend the store to: its path.
    std::string NewDrawingBesideAnother(int lines) {
        EXPECT_EQ(CMainFrame::NewDrawing(), 1);
        Lines(lines);
        const std::string other = HomeDir() + "other.zem";
        EXPECT_EQ(store.WriteFile(other.c_str(), "Korvo-3D-Vr5.0", CZemInfo::_tbl), 1);
        return other;
    }
    // The lines of a drawing file, read into the live store.
    int32_t LinesIn(const std::string& path) {
        if (store.ReadFile(path.c_str(), CZemInfo::_tbl) != 1) return -1;
        return CSingleList::data.pos.count[kSingleLines];
    }
    static std::string LivePath() { return CZemInfo::b_mdi.wnd[0].path; }
    // Runs the program `executable` with `args` to its end, its message
    // boxes written to the file `messages`: its exit code, -1 when it did
    // not end.
    // `variables` are set for the program alone, over this process's own.
    static int RunProgram(const char* executable, const QStringList& args, const std::string& messages,
                          const QProcessEnvironment& variables = {}) {
        const std::string suppressions = HomeDir() + "program.lsan";
        // Libraries of the window system keep a little memory to the end.
        std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11\n";
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVO_MESSAGES", QString::fromStdString(messages));
        env.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + suppressions));
        env.insert(variables);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(executable, args);
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << executable << " did not end: " << program.readAll().toStdString();
            return -1;
        }
        if (program.exitCode() != 0) ADD_FAILURE() << program.readAll().toStdString();
        return program.exitCode();
    }
    bool Closed() const { return app.m_pMainWnd == nullptr; }

    CKorvoApp app;
    std::unique_ptr<CQtWindowLayer> layer;
    zemfile_test::DrawingFile store;
    std::vector<int> commands;
    std::vector<int> autoSaveDuring;  // the auto-save switch as each command ran
    std::vector<std::string> opened;
    std::vector<std::string> boxes;
    int answer = IDYES;
    int saveAllAnswer = 1;
    int beeps = 0;
};
