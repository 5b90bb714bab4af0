// "文字設定" (276): the font, character width and character height of the
// texts the survey commands 1009, 1010 and 1012 write, taken before their
// first pick. Modeless, made once and kept; the values stay from one use to
// the next for the program's life (3 x 3 mm and the first font at first).
//
// "ＯＫ" writes the text settings form to the survey working file and hands
// it to the module; a size that is not above 0 beeps and the dialog stays.
#pragma once

#include <string>

#include "civil/survey_point_command.h"
#include "shared/module_dialog.h"

constexpr UINT kSurveyTextTemplate = 276;

class CSurveyTextSetDlg : public CModuleDialogOf<CSurveyPointCommand> {
public:
    static constexpr int kWidth = 111;
    static constexpr int kHeight = 112;
    static constexpr int kFont = 266;

    static CSurveyTextSetDlg& Instance();

    // Made on the first call and shown with the values kept, for the
    // command running.
    int Prepare() { return ShowFor(CSurveyPointCommand::Command()); }
    int ShowDialog(int mode) { return Show(mode); }

    SurveyTextSettings Values() const { return {font_, width_, height_}; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSurveyTextSetDlg();

    void ShowValues() override;
    // The form to the working file and the module: 1 when it went.
    int SendSettings();
    // The first font of the drawing's list named as the entry chosen; the
    // index stays when none is.
    void TakeFont();

    int font_ = 0;
    double width_ = 3.0;
    double height_ = 3.0;
};

// Binds the module's hooks to dialog 276.
void InstallSurveyTextDialog();
