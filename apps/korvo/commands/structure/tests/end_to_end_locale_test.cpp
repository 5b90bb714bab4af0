// The program started on a desktop whose locale writes numbers with a
// decimal comma (de_DE.UTF-8): a value typed into a dialog is read as the
// user typed it, and the numbers of a DXF export are written with a point.
// Each case runs in a process of its own, so the locale is the desktop's
// from the moment the application object is made.
#include "structure_end_to_end.h"

#include <clocale>
#include <cmath>
#include <charconv>
#include <fstream>
#include <sstream>

#include "converter_steps.h"

namespace {

using converter_steps::ChooseInFileDialog;
using converter_steps::PumpFor;

constexpr const char* kCommaLocale = "de_DE.UTF-8";

bool LocaleInstalled(const char* name) {
    locale_t probe = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (probe == static_cast<locale_t>(nullptr)) return false;
    freelocale(probe);
    return true;
}

// The values of a DXF file's real-number groups (codes 10 to 59) that do
// not read whole as C numbers, and how many were read.
struct RealGroups {
    std::vector<std::string> unreadable;
    int read = 0;
};

RealGroups ReadRealGroups(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    RealGroups groups;
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!code.empty() && code.back() == '\r') code.pop_back();
        if (!value.empty() && value.back() == '\r') value.pop_back();
        const size_t start = value.find_first_not_of(' ');
        const std::string_view text = start == std::string::npos ? std::string_view() : std::string_view(value).substr(start);
        int n = -1;
        const size_t first = code.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        std::from_chars(code.data() + first, code.data() + code.size(), n);
        if (n < 10 || n > 59) continue;
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size()) {
            groups.unreadable.push_back(code + ": " + value);
        } else {
            ++groups.read;
        }
    }
    return groups;
}

class LocaleEndToEnd : public structure_e2e::StructureProgram {
protected:
    void SetUp() override {
        if (!LocaleInstalled(kCommaLocale)) {
            GTEST_SKIP() << kCommaLocale << " is not installed (Debian's locales-all): the desktop locale cannot be set";
        }
        // As a user's session sets it, before the program makes its
        // application object.
        setenv("LC_ALL", kCommaLocale, 1);
        StructureProgram::SetUp();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        StructureProgram::TearDown();
    }
};

TEST_F(LocaleEndToEnd, ATypedValueAndADxfExportKeepTheirDecimalPoint) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    // The desktop's locale did reach the program, but for its numbers.
    EXPECT_NE(std::string(std::setlocale(LC_CTYPE, nullptr)).find("de_DE"), std::string::npos);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

    // A grid of one X pitch with a fraction, typed as the user types it.
    const double pitch = std::round(150 * u_) + 0.5;
    char typed[32];
    const auto written = std::to_chars(typed, typed + sizeof typed - 1, pitch, std::chars_format::fixed, 1);
    *written.ptr = '\0';
    Choose(CGridLineCommand::kCreate);
    CGridLineDlg& dialog = GridLineDialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    Type(dialog, CGridLineDlg::kXPitch, typed);
    ClickButton(dialog, CGridLineDlg::kXAdd);
    Type(dialog, CGridLineDlg::kYPitch, typed);
    ClickButton(dialog, CGridLineDlg::kYAdd);
    ClickButton(dialog, CModuleDialog::kDecide);
    MoveTo(drawing, -320, -100);
    Click(drawing, -300, -100);
    ASSERT_EQ(+CStreetList::No, 1);
    Esc(drawing);
    const B_STREET grid = CStreetList::data[0].param;
    ASSERT_EQ(grid.x_pitch_count, 1);
    EXPECT_EQ(grid.x_pitches[0], pitch) << "typed " << typed;
    EXPECT_EQ(grid.y_pitches[0], pitch) << "typed " << typed;

    // Exported through the program's own dialog: every real number of the
    // file reads whole in the C form.
    const std::string dxf = folder + "grid.dxf";
    ChooseInFileDialog(frame_, 366, dxf);
    ASSERT_TRUE(PumpFor(60, [&] { return FileExists(dxf.c_str()) != FALSE; }));
    Pump();
    const RealGroups groups = ReadRealGroups(dxf);
    EXPECT_GT(groups.read, 0);
    EXPECT_TRUE(groups.unreadable.empty()) << groups.unreadable.front();
}

}  // namespace
