// The dialog of labels and balloons (208): arrowhead kind and size, the
// balloon's circle radius, writing direction, character size and spacing,
// font and text. Made once and kept with its values for the program's run;
// its caption names the command it is shown for ("ラベル", "バルーン"), and
// the fields that command does not use are disabled. "決定" (also Enter)
// hands the values to the command when the character width and height are
// above 0 and the text is not empty, else beeps and stays; "ｷｬﾝｾﾙ", Esc and
// the close box end the command.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "shape/label_balloon_command.h"
#include "shared/module_dialog.h"

constexpr UINT kLabelBalloonTemplate = 208;
constexpr UINT kLabelBalloonMenu = 182;

// The arrowhead kinds by name, kind k at entry k - 1.
extern const char* const kLabelArrowNames[11];

// The drawing's font list in combo box `id` of `dialog`, up to its count
// or its first empty name, with `selected` chosen when it is one of them.
void FillFontList(CDialog& dialog, int id, const char* selected);
// `text` cut to at most `bytes` bytes, never inside a two-byte character.
std::string CutText(const std::string& text, size_t bytes);
// The chosen entry of combo box `id` of `dialog`; empty without a choice.
std::string ChosenText(CDialog& dialog, int id);
// The drawing's first font name; empty without fonts.
std::string FirstFontName();

// `text` into a fixed record field, cut to fit with its zero.
template <size_t N>
void CopyText(char (&field)[N], const std::string& text) {
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), n);
    field[n] = 0;
}

class CLabelBalloonDlg : public CModuleDialogOf<CLabelBalloonCommand> {
public:
    static constexpr int kArrowKind = 267;
    static constexpr int kArrowSize = 141;
    static constexpr int kRadius = 142;
    static constexpr int kHorizontal = 220;
    static constexpr int kVertical = 221;
    static constexpr int kWidth = 106;
    static constexpr int kHeight = 139;
    static constexpr int kSpacing = 110;
    static constexpr int kText = 108;
    static constexpr int kFont = 268;

    CLabelBalloonDlg();
    static CLabelBalloonDlg& Instance();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The record the dialog sends.
    LABEL_PARAM Values() const;

    uint8_t arrow_kind = 6;
    uint8_t direction = 0;
    double width = 3.0;
    double height = 3.0;
    double spacing = 0.0;
    double arrow_size = 1.0;
    double radius = 2.5;
    std::string font;
    std::string text;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;
};

// The command's hooks bound to the dialog, its right-button menu and the
// pen and layer commands the menu starts.
void InstallLabelBalloonDialog();
