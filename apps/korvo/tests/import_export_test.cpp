// Import, export and opening by file type: which converter a file reaches
// and under which CHGFILE name, the SXF copy in TEMP, the file dialogs of
// the commands (answered through the layer's test driver), the endings of
// written files, the shell's open command, and dropped files opening on a
// main window of the Qt layer. Converters not part of the program are
// played by recording stand-ins.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "child_frame.h"
#include "compactset/compactlist.h"
#include "dispatcher_services.h"
#include "import_export.h"
#include "listcommon/test_drawing.h"
#include "main_frame.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "ui_told.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

using listcommon::testing::MakeLine;

TEST(ShellOpenCommandTest, PathLiesBetweenTheLastOpeningAndClosingBracket) {
    const std::pair<const char*, const char*> cases[] = {
        {"[open(\"/home/u/zu/plan.zem\")]", "/home/u/zu/plan.zem"},
        {"[open(\"/home/u/a b.jwc\")]", "/home/u/a b.jwc"},
        // Brackets inside the path: the last of each counts.
        {"[open(\"/home/u/plan(1).zem\")]", ").zem"},
        {"[open(\"/home/u/plan)1.zem\")]", "/home/u/plan)1.zem"},
        {"[open(\"\")]", ""},
        {"[open]", ""},
        {"[open)(", ""},
        {"[OPEN(\"/home/u/plan.zem\")]", ""},
        {"[print(\"/home/u/plan.zem\")]", ""},
        {"", ""},
    };
    for (const auto& [text, path] : cases) EXPECT_EQ(CMainFrame::ShellOpenPath(text), path) << text;
    EXPECT_EQ(CMainFrame::ShellOpenPath(nullptr), "");
}

// A converter's calls: the source as it was handed over, its bytes then,
// and the target.
struct Conversion {
    std::string source;
    std::vector<uint8_t> bytes;
    std::string target;
};

class ImportExportTest : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        folder_ = listcommon::testing::TestFolder("importexport" + std::to_string(++folders_));
        mainWindow_ = CPeerLink::Pwnd;
        CPeerLink::Pwnd = nullptr;  // no window: OpenDrawing opens nothing
        CZemInfo::b_mdi.count = 0;
        ResetConverters();
        CMainFrame::ResetHooks();
        ClearCommonDialogAnswers();
        ClearCommonDialogRecords();
        conversions_.clear();
    }
    void TearDown() override {
        ResetConverters();
        CMainFrame::ResetHooks();
        ResetDispatcherServices();
        ClearCommonDialogAnswers();
        ClearCommonDialogRecords();
        ClearUiRecord();
        CPeerLink::Pwnd = mainWindow_;
        DrawingTest::TearDown();
    }

    // A converter that records its call and answers `result`.
    DrawingConverters::Reader Recorder(int result = 1) {
        return [this, result](const char* source, const char* target) {
            conversions_.push_back({source, sectionfiles::FileBytes(source), target});
            return result;
        };
    }
    DrawingConverters::Writer WriteRecorder(int result = 1) {
        return [this, result](const char* target) {
            conversions_.push_back({"", {}, target});
            return result;
        };
    }
    std::string File(const std::string& name, const std::string& text = "bytes") {
        const std::string path = folder_ + "/" + name;
        CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write(text.data(), static_cast<UINT>(text.size()));
        return path;
    }
    static std::string Converted(const std::string& name) { return HomeDir() + "CHGFILE/" + name + ".zem"; }

    std::string folder_;
    std::vector<Conversion> conversions_;
    CWnd* mainWindow_ = nullptr;
    static inline int folders_ = 0;
};

TEST_F(ImportExportTest, OpenByTypeReachesTheConverterOfTheExtension) {
    DrawingConverters& c = Converters();
    c.read_dxf = c.read_jwc = c.read_p21 = c.read_sfc = Recorder();
    struct Case {
        const char* name;
        const char* converted;  // null: no conversion
    };
    const Case cases[] = {
        {"plan.DXF", "plan"}, {"sym.jwc", "sym"},  {"a.b.Jwc", "a.b"}, {"sheet.p21", "sheet"},
        {"sheet2.SFC", "sheet2"}, {"sym.jwk", nullptr}, {"note.txt", nullptr}, {"plain", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        conversions_.clear();
        const std::string source = File(k.name);
        EXPECT_EQ(CMainFrame::OpenFileByType(source.c_str()), 1);
        if (k.converted == nullptr) {
            EXPECT_TRUE(conversions_.empty());
            continue;
        }
        ASSERT_EQ(conversions_.size(), 1u);
        EXPECT_EQ(conversions_[0].target, Converted(k.converted));
        EXPECT_EQ(conversions_[0].bytes, sectionfiles::FileBytes(source));
    }
    EXPECT_EQ(CMainFrame::OpenFileByType(""), 1);
    EXPECT_EQ(ToldBeeps(), 0);
}

TEST_F(ImportExportTest, ForeignFilesWithoutTheirConverterBeep) {
    Converters().read_p21 = Converters().read_sfc = nullptr;
    for (const char* name : {"sheet.p21", "sheet.sfc"}) {
        SCOPED_TRACE(name);
        ClearUiRecord();
        const std::string source = File(name);
        EXPECT_EQ(CMainFrame::OpenFileByType(source.c_str()), 1);
        EXPECT_EQ(ToldBeeps(), 1);
        EXPECT_FALSE(FileExists((HomeDir() + "TEMP/" + name).c_str()));
    }
}

TEST_F(ImportExportTest, SxfIsConvertedFromACopyInTempUnlessItLiesThereUnderItsOwnName) {
    Converters().read_p21 = Recorder(1);
    Converters().read_sfc = Recorder(0);  // a failed conversion still takes its copy away
    const std::string elsewhere = File("road.p21", "p21 bytes");
    const std::string failing = File("river.sfc", "sfc bytes");
    const std::string inTemp = HomeDir() + "TEMP/bridge.p21";
    {
        CFile out(inTemp.c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write("in temp", 7);
    }
    for (const std::string& source : {elsewhere, failing, inTemp}) CMainFrame::OpenFileByType(source.c_str());

    ASSERT_EQ(conversions_.size(), 3u);
    EXPECT_EQ(conversions_[0].source, HomeDir() + "TEMP/road.p21");
    EXPECT_EQ(conversions_[0].bytes, sectionfiles::FileBytes(elsewhere));
    EXPECT_EQ(conversions_[1].source, HomeDir() + "TEMP/river.sfc");
    EXPECT_EQ(conversions_[2].source, inTemp);
    EXPECT_EQ(conversions_[2].target, Converted("bridge"));
    EXPECT_FALSE(FileExists((HomeDir() + "TEMP/road.p21").c_str()));
    EXPECT_FALSE(FileExists((HomeDir() + "TEMP/river.sfc").c_str()));
    EXPECT_TRUE(FileExists(inTemp.c_str())) << "a file read in place is kept";
    EXPECT_TRUE(FileExists(elsewhere.c_str()));
    DeleteFile(inTemp.c_str());
}

TEST_F(ImportExportTest, ImportConvertsEveryChosenFileThatExistsInTheDialogsOrder) {
    Converters().read_jwc = Recorder();
    const std::string b = File("b.jwc");
    const std::string a = File("a.jwc");
    AnswerNextFileDialog({true, {b, folder_ + "/gone.jwc", a}, nullptr});
    EXPECT_EQ(CMainFrame::ImportJwc(), 1);
    ASSERT_EQ(conversions_.size(), 2u);
    EXPECT_EQ(conversions_[0].source, b);
    EXPECT_EQ(conversions_[0].target, Converted("b"));
    EXPECT_EQ(conversions_[1].source, a);
    const std::vector<CommonDialogRecord> dialogs = CommonDialogRecords();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].open);
    EXPECT_EQ(dialogs[0].flags & OFN_ALLOWMULTISELECT, OFN_ALLOWMULTISELECT);
    EXPECT_EQ(dialogs[0].defExt, "jwc");
    EXPECT_EQ(dialogs[0].fileName, "*.jwc");
    ASSERT_EQ(dialogs[0].filters.size(), 1u);
    EXPECT_EQ(dialogs[0].filters[0].patterns, std::vector<std::string>{"*.jwc"});

    // Cancelled: nothing; at the window limit: the message and no conversion.
    conversions_.clear();
    AnswerNextFileDialog({false, {a}, nullptr});
    EXPECT_EQ(CMainFrame::ImportJwk(), 0);
    CZemInfo::b_mdi.count = CMainFrame::kMostWindows;
    AnswerNextFileDialog({true, {a, b}, nullptr});
    EXPECT_EQ(CMainFrame::ImportJwc(), 1);
    CZemInfo::b_mdi.count = 0;
    EXPECT_TRUE(conversions_.empty());
    EXPECT_EQ(ToldMessages(), std::vector<std::string>{CMainFrame::kWindowLimit});
}

TEST_F(ImportExportTest, SxfExportsGetTheirEndingOnce) {
    Converters().write_p21 = Converters().write_sfc = WriteRecorder();
    struct Case {
        int (*command)();
        const char* chosen;
        const char* written;
    };
    const Case cases[] = {
        {CMainFrame::ExportP21, "plan", "plan.p21"},
        {CMainFrame::ExportP21, "plan.P21", "plan.P21"},
        {CMainFrame::ExportP21, "plan.p21.bak", "plan.p21.bak.p21"},
        {CMainFrame::ExportSfc, "plan", "plan.sfc"},
        {CMainFrame::ExportSfc, "plan.sFc", "plan.sFc"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.chosen);
        conversions_.clear();
        AnswerNextFileDialog({true, {folder_ + "/" + k.chosen}, nullptr});
        EXPECT_EQ(k.command(), 1);
        ASSERT_EQ(conversions_.size(), 1u);
        EXPECT_EQ(conversions_[0].target, folder_ + "/" + k.written);
    }
    AnswerNextFileDialog({false, {folder_ + "/plan"}, nullptr});
    EXPECT_EQ(CMainFrame::ExportSfc(), 0);
}

TEST_F(ImportExportTest, DxfExportReadsTheLiveDrawingFromATempFileThatIsGoneAfterwards) {
    AddLines({MakeLine(0, 0, 0, 10, 10), MakeLine(0, 5, 5, 10, 5)});
    std::string native;
    std::vector<uint8_t> nativeBytes;
    Converters().dxf_from_native = [&](const char* source, const char* target) {
        native = source;
        nativeBytes = sectionfiles::FileBytes(source);
        conversions_.push_back({source, {}, target});
        return 1;
    };
    CZemInfo::b_mode.backup = 1;
    AnswerNextFileDialog({true, {folder_ + "/plan.dxf"}, nullptr});
    EXPECT_EQ(CMainFrame::ExportDxf(), 1);
    EXPECT_EQ(CZemInfo::b_mode.backup, 1);
    ASSERT_EQ(conversions_.size(), 1u);
    EXPECT_EQ(conversions_[0].target, folder_ + "/plan.dxf");
    EXPECT_EQ(native.rfind(HomeDir() + "TEMP/", 0), 0u);
    EXPECT_FALSE(FileExists(native.c_str()));
    EXPECT_FALSE(FileExists((native.substr(0, native.size() - 3) + "bak").c_str())) << "no backup of a work file";
    const std::string tag = "Korvo-3D-Vr5.0";
    EXPECT_NE(std::search(nativeBytes.begin(), nativeBytes.end(), tag.begin(), tag.end()), nativeBytes.end());
    CZemInfo::b_mode.backup = 0;
}

TEST_F(ImportExportTest, FailedWritesAreToldAndNotPassedOn) {
    // The live drawing's work file cannot be written: the DXF writer is
    // not handed a stale file.
    Converters().dxf_from_native = Recorder();
    EXPECT_EQ(CMainFrame::WriteTempDrawing((folder_ + "/missing/plan.zem").c_str()), 1);
    EXPECT_EQ(CMainFrame::TempDrawingWritten(), 0);
    EXPECT_EQ(CMainFrame::WriteTempDrawing((folder_ + "/plan.zem").c_str()), 1);
    EXPECT_EQ(CMainFrame::TempDrawingWritten(), 1);

    // A converter that wrote nothing is told with the path.
    ClearUiRecord();
    Converters().write_jwc = WriteRecorder(0);
    AnswerNextFileDialog({true, {folder_ + "/plan.jwc"}, nullptr});
    EXPECT_EQ(CMainFrame::ExportJwc(), 1);
    ASSERT_EQ(ToldMessages().size(), 1u);
    EXPECT_NE(ToldMessages()[0].find(folder_ + "/plan.jwc"), std::string::npos);
}

// What the DXF export tells after its write, by the writer's result and
// notes: a failure with the file and the writer's reason, nothing after a
// cancel (the writer beeped), the figures left out of a written file.
TEST_F(ImportExportTest, DxfExportTellsAFailureWithItsFileAndWhatAWrittenFileLeftOut) {
    const std::string failed = std::string(CZemFile::kSaveFailedMessage) + "\n" + folder_ + "/plan.dxf";
    struct Case {
        const char* name;
        int result;
        DrawingConverters::DxfWriteNotes notes;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"written", 1, {}, {}},
        {"written without ellipses and images", 1, {false, "", 3, 2},
         {"楕円・楕円弧 3 個と画像 2 個はDXFに書き出せないため省きました。"}},
        {"written without ellipses", 1, {false, "", 1, 0}, {"楕円・楕円弧 1 個はDXFに書き出せないため省きました。"}},
        {"written without images", 1, {false, "", 0, 4}, {"画像 4 個はDXFに書き出せないため省きました。"}},
        {"refused with a reason", 0, {false, "書き込めません。", 0, 0}, {failed + "\n書き込めません。"}},
        {"refused without a reason", 0, {}, {failed}},
        {"cancelled", 0, {true, "", 0, 0}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClearUiRecord();
        // Notes left by an earlier write are not this write's.
        Converters().dxf_notes = {true, "stale", 9, 9};
        Converters().dxf_from_native = [&k](const char*, const char*) {
            Converters().dxf_notes = k.notes;
            return k.result;
        };
        AnswerNextFileDialog({true, {folder_ + "/plan.dxf"}, nullptr});
        EXPECT_EQ(CMainFrame::ExportDxf(), 1);
        EXPECT_EQ(ToldMessages(), k.told);
    }
    // Nothing left out, nothing to tell.
    EXPECT_EQ(DxfLeftOutMessage(0, 0), "");
    EXPECT_EQ(DxfLeftOutMessage(-1, 0), "");
}

// What an SXF import or export tells after its conversion, by the result
// and the notes its converter left: the end message of a success; nothing
// after a cancel or a failure the converter told itself; a failure it did
// not tell (a second conversion refused) with the file and why.
TEST_F(ImportExportTest, SxfConversionsTellTheEndMessageAndOnlyFailuresTheConverterLeftUntold) {
    const std::string p21 = File("plan.p21", "p21 bytes");
    const std::string written = folder_ + "/plan.sfc";
    const std::string lost = "SFCの変換で、次のものを省きました。\n未対応の要素 2 個";
    struct Case {
        const char* name;
        int result;
        DrawingConverters::SxfNotes notes;
        std::vector<std::string> importTold;
        std::vector<std::string> exportTold;
    };
    const Case cases[] = {
        {"converted", 1, {}, {}, {}},
        {"converted with losses", 1, {false, false, "", lost}, {lost}, {lost}},
        {"cancelled", 0, {true, false, "", ""}, {}, {}},
        {"failure told by the converter", 0, {false, true, "読めません。", ""}, {}, {}},
        {"refused untold", 0, {false, false, "別の変換を実行中です。", ""},
         {p21 + "\n別の変換を実行中です。"},
         {std::string(CZemFile::kSaveFailedMessage) + "\n" + written + "\n別の変換を実行中です。"}},
        {"failed without notes", 0, {}, {}, {std::string(CZemFile::kSaveFailedMessage) + "\n" + written}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Notes left by an earlier conversion are not this one's.
        Converters().sxf_notes = {false, false, "stale", "stale"};
        Converters().read_p21 = [&k](const char*, const char*) {
            Converters().sxf_notes = k.notes;
            return k.result;
        };
        ClearUiRecord();
        CMainFrame::OpenFileByType(p21.c_str());
        EXPECT_EQ(ToldMessages(), k.importTold);

        Converters().sxf_notes = {false, false, "stale", "stale"};
        Converters().write_sfc = [&k](const char*) {
            Converters().sxf_notes = k.notes;
            return k.result;
        };
        ClearUiRecord();
        AnswerNextFileDialog({true, {written}, nullptr});
        EXPECT_EQ(CMainFrame::ExportSfc(), 1);
        EXPECT_EQ(ToldMessages(), k.exportTold);
    }
}

// The SXF readers convert a copy in TEMP but are told the folder of the
// user's file, where the raster images it names lie; the folder is not
// left for a later conversion.
TEST_F(ImportExportTest, SxfReadersAreToldTheFolderOfTheUsersFile) {
    std::vector<std::string> folders;
    Converters().read_sfc = [&folders](const char*, const char*) {
        folders.push_back(Converters().sxf_source_folder);
        return 0;
    };
    const std::string sfc = File("site.sfc", "sfc bytes");
    CMainFrame::OpenFileByType(sfc.c_str());
    EXPECT_EQ(folders, std::vector<std::string>{folder_ + "/"});
    EXPECT_EQ(Converters().sxf_source_folder, "");
}

// The program's own DXF converters are there: the import, the export and
// opening by type reach the library, and a file the reader refuses opens
// nothing, leaving no drawing in CHGFILE.
TEST_F(ImportExportTest, DefaultDxfConvertersAreTheLibrarysAndARefusedFileOpensNothing) {
    const DrawingConverters& c = Converters();
    EXPECT_TRUE(c.read_dxf && c.write_dxf && c.dxf_from_native);
    SetMessageBoxHook([](HWND, const char*, const char*, UINT) { return IDOK; });
    const std::string damaged = File("broken.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n");
    EXPECT_EQ(CMainFrame::OpenFileByType(damaged.c_str()), 1);
    SetMessageBoxHook({});
    EXPECT_FALSE(FileExists(Converted("broken").c_str()));
    EXPECT_EQ(CZemInfo::b_mdi.count, 0);
}

// Every reader that the open by type, the import and the open dialog
// reach refuses a missing, unreadable, damaged or wrong-form file naming
// the user's own file and the cause in its own form's words; none tells a
// save's cause, nor names a drawing the user did not choose.
TEST_F(ImportExportTest, EveryReaderRefusesAFileNamingItAndItsCause) {
    const std::string sfcText =
        "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\nENDSEC;\r\n"
        "DATA;\r\n\r\n/*SXF\r\n#10 = width_feature('0.250000')\r\nSXF*/\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
    const std::string p21Text =
        "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\r\nENDSEC;\r\n"
        "DATA;\r\n#10=DIRECTION('',(1.,0.));\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
    const std::string dxfText = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
                                "  0\nENDSEC\n  0\nEOF\n";
    enum class Input { kMissing, kUnreadable, kDamaged, kWrongForm };
    struct Case {
        const char* name;
        Input input;
        std::string text;  // what the file holds
        const char* cause;  // what the message says of it
    };
    const Case cases[] = {
        {"gone.dxf", Input::kMissing, "", "見つかりません"},
        {"locked.dxf", Input::kUnreadable, dxfText, "アクセスが拒否されました"},
        {"garbage.dxf", Input::kDamaged, "garbage\x01\x02", "DXF"},
        {"sheet.dxf", Input::kWrongForm, sfcText, "DXF"},
        {"gone.p21", Input::kMissing, "", "見つかりません"},
        {"locked.p21", Input::kUnreadable, p21Text, "アクセスが拒否されました"},
        {"garbage.p21", Input::kDamaged, "garbage", "P21 のファイルではありません"},
        {"sheet.p21", Input::kWrongForm, sfcText, "SFC のファイルです"},
        {"gone.sfc", Input::kMissing, "", "見つかりません"},
        {"locked.sfc", Input::kUnreadable, sfcText, "アクセスが拒否されました"},
        {"garbage.sfc", Input::kDamaged, "garbage", "SFC のファイルではありません"},
        {"sheet.sfc", Input::kWrongForm, p21Text, "P21 のファイルです"},
        {"gone.jwc", Input::kMissing, "", "見つかりません"},
        {"locked.jwc", Input::kUnreadable, "JwwData.", "アクセスが拒否されました"},
        {"garbage.jwc", Input::kDamaged, "garbage", "JWC・JWKのファイルではありません"},
        {"sheet.jwc", Input::kWrongForm, dxfText, "JWC・JWKのファイルではありません"},
    };
    std::vector<std::string> told;
    SetMessageBoxHook([&told](HWND, const char* text, const char*, UINT) {
        told.push_back(text);
        return IDOK;
    });
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Root reads what no permission lets it: that row cannot be made.
        if (k.input == Input::kUnreadable && geteuid() == 0) continue;
        const std::string source = folder_ + "/" + k.name;
        if (k.input != Input::kMissing) File(k.name, k.text);
        if (k.input == Input::kUnreadable) {
            ASSERT_EQ(chmod(source.c_str(), 0), 0);
        }
        told.clear();
        EXPECT_EQ(CMainFrame::OpenFileByType(source.c_str()), 1);
        std::string all;
        for (const std::string& m : told) all += m + "\n";
        EXPECT_NE(all.find(source), std::string::npos) << all;
        EXPECT_NE(all.find(k.cause), std::string::npos) << all;
        EXPECT_EQ(all.find("保存先"), std::string::npos) << all;
        EXPECT_EQ(all.find(".zem"), std::string::npos) << all;
        EXPECT_FALSE(FileExists(Converted(PathFileTitle(source)).c_str()));
    }
    // Through the open dialog a DXF file is read as the import reads it:
    // a damaged one is refused naming it, not the drawing of its name.
    const std::string garbage = folder_ + "/garbage.dxf";
    File("garbage.zem", "not read");
    told.clear();
    AnswerNextFileDialog({true, {garbage}, nullptr});
    EXPECT_EQ(CMainFrame::OpenDrawingDialog(), 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(garbage), std::string::npos) << told[0];
    EXPECT_EQ(told[0].find(".zem"), std::string::npos) << told[0];
    // A sound one is converted into its own drawing, and a file of no form
    // a reader knows is refused naming it.
    Converters().read_dxf = Recorder();
    const std::string sound = File("test2010.dxf", dxfText);
    const std::string note = File("note.txt", "text");
    told.clear();
    AnswerNextFileDialog({true, {sound, note}, nullptr});
    EXPECT_EQ(CMainFrame::OpenDrawingDialog(), 1);
    ASSERT_EQ(conversions_.size(), 1u);
    EXPECT_EQ(conversions_[0].source, sound);
    EXPECT_EQ(conversions_[0].target, Converted("test2010"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(note), std::string::npos) << told[0];
    SetMessageBoxHook({});
}

// A drawing handed over while a DXF converts waits until the conversion
// is done: the converter pumps messages, and a second conversion asked for
// meanwhile would be refused.
TEST_F(ImportExportTest, HandOverDuringAConversionWaitsItsTurn) {
    const std::string first = File("first.dxf");
    const std::string second = File("second.dxf");
    std::vector<std::string> waiting;
    std::vector<std::string> opened;
    Converters().read_dxf = [&](const char* source, const char*) {
        opened.push_back(source);
        if (opened.size() == 1) {
            OpenHandedOver(second, [](const char* path) { return CMainFrame::OpenFileByType(path); });
            waiting = HandOversWaiting();
        }
        return 0;
    };
    EXPECT_EQ(CMainFrame::OpenFileByType(first.c_str()), 1);
    EXPECT_EQ(waiting, std::vector<std::string>{second});
    EXPECT_EQ(opened, (std::vector<std::string>{first, second}));
    EXPECT_TRUE(HandOversWaiting().empty());
}

TEST_F(ImportExportTest, ShellCommandTooLongForItsBufferOpensNothing) {
    std::vector<std::string> opened;
    CMainFrame::Hooks().open = [&opened](const char* path) {
        opened.push_back(path);
        return 1;
    };
    const std::string fits = "[open(\"/" + std::string(348, 'a') + "\")]";  // 359 bytes
    const std::string longer = "[open(\"/" + std::string(349, 'a') + "\")]";
    EXPECT_EQ(CMainFrame::RunShellCommand(fits.c_str(), fits.size() + 1), 1);
    EXPECT_EQ(CMainFrame::RunShellCommand(longer.c_str(), longer.size() + 1), 1);
    EXPECT_EQ(opened, std::vector<std::string>{"/" + std::string(348, 'a')});
    EXPECT_EQ(ToldMessages().size(), 1u);
}

TEST_F(ImportExportTest, CommandHookCarriesTheImportsAndHandsOtherIdsOn) {
    std::vector<int> passed;
    CMainFrame::Hooks().command = [&passed](int id, int) {
        passed.push_back(id);
        return 1;
    };
    CMainFrame::InstallImportExport();
    Converters().read_jwc = Recorder();
    const std::string a = File("a.jwc");
    AnswerNextFileDialog({true, {a}, nullptr});
    CMainFrame::Hooks().command(368, 0);
    CMainFrame::Hooks().command(360, 0);
    CMainFrame::Hooks().command(370, 0);
    EXPECT_EQ(passed, (std::vector<int>{360, 370}));
    ASSERT_EQ(conversions_.size(), 1u);
    EXPECT_EQ(CMainFrame::Hooks().open(a.c_str()), 1);
    EXPECT_EQ(conversions_.size(), 2u);
}

// ---------------------------------------------------------------------------
// On a main window of the Qt layer.

// A main window that hands drops to the main frame's handler.
class CDropMain : public CMDIFrameWnd {
public:
    void OnDropFiles(HDROP drop) { CMainFrame().OnDropFiles(drop); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDropMain, CMDIFrameWnd)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

class ImportExportWindowTest : public ImportExportTest {
protected:
    void SetUp() override {
        ImportExportTest::SetUp();
        TestApplication();
        layer_ = std::make_unique<CQtWindowLayer>();
        ResetChildFrameServices();
        CDrawWnd::SetHost(&host_);
        CChildFrame::frame_created = 0;
        CChildFrame::swap_pending = 0;
        CZemInfo::_tbl->head.drawing.window = 0;
        ASSERT_TRUE(main_.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
        main_.DragAcceptFiles();
        CPeerLink::Pwnd = &main_;
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            boxes_.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHook({});
        CPeerLink::Pwnd = nullptr;
        DestroyAllWindows();
        CCompactList store;
        for (int i = CZemInfo::b_mdi.count; i >= 1; --i)
            store.FreeMemory(static_cast<char*>(CZemInfo::b_mdi.wnd[i].compact));
        CZemInfo::b_mdi.count = 0;
        std::memset(CZemInfo::b_mdi.wnd[0].path, 0, sizeof CZemInfo::b_mdi.wnd[0].path);
        ResetChildFrameServices();
        CDrawWnd::SetHost(nullptr);
        layer_.reset();
        file.EmptyDrawing();
        CChildFrame::swap_pending = 0;
        CChildFrame::frame_created = 0;
        ImportExportTest::TearDown();
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    static int Lines() { return CSingleList::data.pos.count[kSingleLines]; }

    CDropMain main_;
    CDispatcherHost host_;
    std::unique_ptr<CQtWindowLayer> layer_;
    std::vector<std::string> boxes_;
};

// A JWC file written from a drawing of three lines, dropped with two more
// files: only the first opens, converted into CHGFILE; importing it again
// finds its window open and opens no second one.
TEST_F(ImportExportWindowTest, DroppedJwcOpensConvertedAndOnlyTheFirstFileCounts) {
    AddLines({MakeLine(0, 0, 0, 100, 0), MakeLine(0, 0, 10, 100, 10), MakeLine(0, 0, 20, 100, 20)});
    AnswerNextFileDialog({true, {folder_ + "/site.jwc"}, nullptr});
    ASSERT_EQ(CMainFrame::ExportJwc(), 1);
    ASSERT_TRUE(FileExists((folder_ + "/site.jwc").c_str()));
    file.EmptyDrawing();
    const std::string other = File("other.jwc");

    // The window system's drop of three file URLs on the main window.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder_ + "/site.jwc")),
                  QUrl::fromLocalFile(QString::fromStdString(other)),
                  QUrl::fromLocalFile(QString::fromStdString(folder_ + "/third.zem"))});
    QWidget* widget = CQtWindowLayer::Widget(main_.m_hWnd);
    ASSERT_NE(widget, nullptr);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    Pump();
    EXPECT_EQ(PendingDrops(), 0u);
    ASSERT_EQ(+CZemInfo::b_mdi.count, 1);
    EXPECT_EQ(std::string(CZemInfo::b_mdi.wnd[1].path), HomeDir() + "CHGFILE/site");
    EXPECT_EQ(Lines(), 3);
    EXPECT_FALSE(FileExists(Converted("other").c_str()));

    AnswerNextFileDialog({true, {folder_ + "/site.jwc"}, nullptr});
    EXPECT_EQ(CMainFrame::ImportJwc(), 1);
    Pump();
    EXPECT_EQ(+CZemInfo::b_mdi.count, 1);
    EXPECT_TRUE(boxes_.empty());
    DeleteFile(Converted("site").c_str());
}

TEST_F(ImportExportWindowTest, DroppedPathLongerThanItsFieldIsRefused) {
    Converters().read_jwc = Recorder();
    const std::string deep = folder_ + "/" + std::string(200, 'd') + "/" + std::string(150, 'e');
    ASSERT_TRUE(CreateDirectories(deep.c_str()));
    CFile((deep + "/x.jwc").c_str(), CFile::modeCreate | CFile::modeWrite).Close();
    ASSERT_EQ(DropFiles(main_.m_hWnd, {deep + "/x.jwc"}, POINT{20, 20}), main_.m_hWnd);
    Pump();
    EXPECT_EQ(PendingDrops(), 0u);
    EXPECT_TRUE(conversions_.empty());
    EXPECT_EQ(boxes_, std::vector<std::string>{"指定したパス名は無効です。再度入力してください"});
}

}  // namespace
