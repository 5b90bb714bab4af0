// "測量点の変更" (275): the point picked by the survey command 1007 with its
// name, symbol kind, coordinates and elevation, edited and handed back to
// the module, which changes the point. Modeless, made once and kept.
//
// The texts go to the module as typed; the module refuses a name longer
// than a point's field or a number that is not one with a beep, and the
// dialog then stays shown.
#pragma once

#include <string>

#include "civil/survey_point_command.h"
#include "shared/module_dialog.h"

constexpr UINT kSurveyChangeTemplate = 275;

class CSurveyPointChangeDlg : public CModuleDialogOf<CSurveyPointCommand> {
public:
    static constexpr int kName = 109;
    static constexpr int kX = 106;
    static constexpr int kY = 107;
    static constexpr int kZ = 108;
    static constexpr int kPreview = 956;
    static constexpr int kKindSpin = 277;

    static CSurveyPointChangeDlg& Instance();

    // Made hidden on the first call.
    int Prepare() { return Open(); }
    int ShowDialog(int mode) { return Show(mode); }
    // The point of the record form (one point) in the working file at
    // `path` shown; the file is removed once read. False when it cannot be
    // read (the dialog is shown as it was).
    bool LoadPickedPoint(const std::string& path);

    int PointKind() const { return kind_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSurveyPointChangeDlg();

    void OnPaint();
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    // The change form to the working file and the module: 1 when the
    // module took it (the dialog then hides).
    int SendChange();
    std::string Edit(int id) const;

    int kind_ = 1;

    DECLARE_MESSAGE_MAP()
};

// Binds the module's hooks to dialog 275.
void InstallSurveyChangeDialog();
