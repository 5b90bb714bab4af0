// The converters loaded at their first conversion (platform/loaded_library.h):
// one whose library cannot be loaded converts nothing and tells the user
// why, naming the file; the program goes on. Each case runs in a process of
// its own, where no conversion has loaded the library yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "import_export.h"
#include "listcommon/test_drawing.h"
#include "main_frame.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/loaded_library.h"
#include "platform/ui.h"
#include "zemfiletest/drawing_fixture.h"

namespace loaded_converters_test {
namespace {

class ConverterNotLoaded : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        folder_ = listcommon::testing::TestFolder("notloaded");
        mainWindow_ = CPeerLink::Pwnd;
        CPeerLink::Pwnd = nullptr;  // no window: OpenDrawing opens nothing
        CZemInfo::b_mdi.count = 0;
        ResetConverters();
        CMainFrame::ResetHooks();
        // A folder without the tree's libraries is where the loader looks.
        korvo_loaded::SetLibraryFolderForTesting(folder_ + "/");
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            told_.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHook({});
        korvo_loaded::SetLibraryFolderForTesting("");
        ResetConverters();
        CMainFrame::ResetHooks();
        CPeerLink::Pwnd = mainWindow_;
        DrawingTest::TearDown();
    }
    std::string File(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write("bytes", 5);
        return path;
    }

    std::string folder_;
    std::vector<std::string> told_;
    CWnd* mainWindow_ = nullptr;
};

struct ForeignCase {
    const char* file;
    const char* told;     // the program's own words
    const char* library;  // named in the system's reason
};

TEST_F(ConverterNotLoaded, AnImportTellsWhyAndOpensNothing) {
    const ForeignCase cases[] = {
        {"plan.p21", "SXF変換プログラムを読み込めません。", "libP21Port.so"},
        {"plan.sfc", "SXF変換プログラムを読み込めません。", "libSfcPort.so"},
        {"plan.jwc", "JWC変換プログラムを読み込めません。", "libJwcPort.so"},
    };
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(c.file);
        told_.clear();
        const std::string source = File(c.file);
        CMainFrame::OpenFileByType(source.c_str());
        ASSERT_EQ(told_.size(), 1u);
        EXPECT_NE(told_[0].find(c.told), std::string::npos) << told_[0];
        EXPECT_NE(told_[0].find(c.library), std::string::npos) << told_[0];
        EXPECT_NE(told_[0].find(source), std::string::npos) << told_[0];
        EXPECT_EQ(CZemInfo::b_mdi.count, 0);
        EXPECT_FALSE(FileExists((HomeDir() + "TEMP/" + c.file).c_str())) << "the SXF copy is taken away";
    }
}

TEST_F(ConverterNotLoaded, AnExportWritesNothingAndSaysSo) {
    const DrawingConverters& c = Converters();
    for (const DrawingConverters::Writer* write : {&c.write_p21, &c.write_sfc, &c.write_jwc}) {
        const std::string target = folder_ + "/out.any";
        EXPECT_EQ((*write)(target.c_str()), 0);
        EXPECT_FALSE(FileExists(target.c_str()));
    }
    EXPECT_NE(SxfNotesMessage(c.sxf_notes, "out.sfc", 0, true).find("SXF変換プログラムを読み込めません。"),
              std::string::npos);
}

}  // namespace
}  // namespace loaded_converters_test
