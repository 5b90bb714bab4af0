// "トラバース" (278): the angle (degrees, minutes, seconds) and distance of
// the next traverse point of 1013 and 1014, with its name, symbol, size,
// name texts and elevation, and whether the leg is drawn. Modeless, made
// once at the first start and kept; the values stay from one use to the
// next. "OK" (Enter) writes the traverse form and hands it to the module,
// which places one point per press; the dialog stays open for the next.
// A size or distance not above 0 beeps and nothing is sent.
#pragma once

#include <string>

#include "civil/survey_point_command.h"
#include "shared/module_dialog.h"

constexpr UINT kTraverseTemplate = 278;

class CTraverseDlg : public CModuleDialogOf<CSurveyPointCommand> {
public:
    static constexpr int kDegrees = 106;
    static constexpr int kMinutes = 107;
    static constexpr int kSeconds = 108;
    static constexpr int kDistance = 109;
    static constexpr int kPointSize = 114;
    static constexpr int kName = 110;
    static constexpr int kWidth = 112;
    static constexpr int kHeight = 113;
    static constexpr int kElevation = 111;
    static constexpr int kKindSpin = 277;
    static constexpr int kPreview = 956;
    static constexpr int kFont = 266;
    static constexpr int kDrawLine = 220;
    static constexpr int kShowName = 221;
    static constexpr int kHideName = 222;

    static CTraverseDlg& Instance();

    int CreateOnce() { return Open(); }
    int ShowDialog(int mode) { return Show(mode); }

    // The form "OK" sends.
    SurveyTraverse Values() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CTraverseDlg();

    void OnPaint();
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    bool ValuesPass(int code) const override;
    void ShowValues() override;
    int SendTraverse();
    void ShowChecks();

    double degrees_ = 0, minutes_ = 0, seconds_ = 0, distance_ = 0;
    double point_size_ = 1.5, width_ = 2.0, height_ = 2.0, elevation_ = 0;
    std::string name_;
    int kind_ = 1;
    int font_ = 0;
    int draw_line_ = 1;
    int show_name_ = 0;

    DECLARE_MESSAGE_MAP()
};

// Binds the survey module's hooks to dialog 278.
void InstallTraverseDialog();
