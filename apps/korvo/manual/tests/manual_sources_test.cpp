// The guide texts and dialogs the manual reads from the modules' sources.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "manual_sources.h"

namespace {

// The source files below are written as the tree holds them, in UTF-8,
// whatever this unit's own narrow literals are.
const std::string kPick = reinterpret_cast<const char*>(u8"基準線を選択して下さい。");
const std::string kPlace = reinterpret_cast<const char*>(u8"位置を指定して下さい。");
const std::string kDecide = reinterpret_cast<const char*>(u8"「決定」を押してください。");

TEST(ManualSourcesTest, ABodyEndsAtItsOwnBracePastLiteralsAndComments) {
    const std::string unit =
        "int CA::Other() { return 0; }\n"
        "void Use() { CA::GetGuide(nullptr); }\n"  // a call, not the definition
        "int CA::GetGuide(char* text) const {\n"
        "    // a } in a comment\n"
        "    const char c = '}';\n"
        "    /* { */ std::snprintf(text, 200, \"%s\", \"}\" \"" + kPick + "\");\n"
        "    return c != 0;\n"
        "}\n"
        "int CA::After() { return \"" + kPlace + "\" != nullptr; }\n";
    const std::string body = DefinitionBody(unit, "CA::GetGuide");
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.front(), '{');
    EXPECT_EQ(body.back(), '}');
    EXPECT_NE(body.find("return c != 0;"), std::string::npos);
    EXPECT_EQ(body.find("After"), std::string::npos);
    // Literals side by side are one text; a format is no guide.
    EXPECT_EQ(GuideLiterals(body), std::vector<std::string>{"}" + kPick});
    EXPECT_TRUE(DefinitionBody(unit, "CA::Missing").empty());
}

TEST(ManualSourcesTest, TextsComeInTheSourcesOrderOnceEachAndNotFromComments) {
    const std::string code = "{ // \"" + kPlace + "\"\n a = \"" + kPick + "\"; b = \"" + kDecide + "\"; c = \"" +
                             kPick + "\"; /* \"" + kPlace + "\" */ }";
    EXPECT_EQ(GuideLiterals(code), (std::vector<std::string>{kPick, kDecide}));
}

class ManualSourcesTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = std::string(std::getenv("KORVO_TEST_TMP")) + "/manual.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/apps/korvo/commands/shape");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root_ + "/apps/korvo/commands/" + path, std::ios::binary) << text;
    }
    std::string root_;
};

TEST_F(ManualSourcesTreeTest, AModulesGuidesTakeTheTablesConstantsAndBaseItNamesAndItsDialogComesFromItsRegistration) {
    Write("shape/kite_command.cpp",
          "const char* const kSteps[] = {\"" + kPick + "\", \"" + kPlace + "\"};\n"
          "int CKiteCommand::Start(int) { return 1; }\n"
          "int CKiteCommand::GetGuide(char* text) {\n"
          "    if (g.step == 0) return Copy(text, \"" + kDecide + "\");\n"
          "    return Copy(text, kSteps[g.step - 1]);\n"
          "}\n");
    Write("shape/kite_command_register.h", "#include \"module_registry.h\"\n#include \"shape/kite_dlg.h\"\n");
    Write("shape/kite_dlg.h", "constexpr int kOtherId = 7;\nconstexpr UINT kKiteTemplate = 321;\n");
    // A unit that only calls the module is not its unit.
    Write("shape/kite_dlg.cpp", "void CKiteDlg::OnOK() { CKiteCommand::Start(1); }\n");
    // A module of a shared base class takes the base's guide, whose texts
    // are constants of the base's unit.
    Write("shape/kite_part.h", "namespace kite {\nclass CPart {\npublic:\n    int GetGuide(char* text);\n};\n}\n");
    Write("shape/box_command.h", "class CBoxCommand : public kite::CPart {\n};\n");
    Write("shape/kite_part.cpp", "const char kFirst[] = \"" + kPlace + "\";\n"
                                 "constexpr const char* kSecond = \"" + kDecide + "\";\n"
                                 "int CPart::GetGuide(char* text) { return Copy(text, g ? kFirst : kSecond); }\n");
    const ManualSources sources(root_);
    EXPECT_EQ(sources.Guides("CKiteCommand"), (std::vector<std::string>{kDecide, kPick, kPlace}));
    EXPECT_EQ(sources.Guides("CBoxCommand"), (std::vector<std::string>{kPlace, kDecide}));
    EXPECT_EQ(sources.DialogTemplate("CKiteCommand"), 321u);
    EXPECT_TRUE(sources.Guides("CNoSuchCommand").empty());
    EXPECT_EQ(sources.DialogTemplate("CNoSuchCommand"), 0u);
}

}  // namespace
