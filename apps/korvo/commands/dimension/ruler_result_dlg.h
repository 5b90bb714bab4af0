// "スケール": the result of the measuring tools as up to ten rows of a label
// and a value. Modeless, without buttons or input: the measuring command
// fills it after every pick that has a result and hides it after every pick
// that has none. One object per process; its window is made the first time
// the command starts and is then only shown and hidden.
#pragma once

#include "dimension/ruler_compute.h"
#include "shared/white_dialog.h"
#include "zeminfo/zeminfo.h"

constexpr UINT kRulerResultTemplate = 281;

class CRulerResultDlg : public CWhiteDialog {
public:
    // Layout codes of ShowResult.
    static constexpr int kTwoPoints = 956;
    static constexpr int kPerimeter = 957;
    static constexpr int kArea = 958;
    static constexpr int kLineInfo = 1;
    static constexpr int kCircleInfo = 2;
    static constexpr int kEllipseInfo = 3;
    static constexpr int kPointInfo = 4;

    // The label and value texts, row by row.
    static constexpr int kLabels[10] = {956, 957, 958, 959, 960, 961, 962, 963, 964, 975};
    static constexpr int kValues[10] = {965, 966, 967, 968, 969, 970, 971, 972, 973, 976};

    CRulerResultDlg();

    // Makes the hidden window the first time and gives the foreground back
    // to the main window. 1 once the window exists.
    int Open();
    // 0 before the window exists; mode 0 hides it, 1 shows it in front.
    int Show(int mode);
    // Takes the result (keeping the code of the record held), shows the
    // window and writes the layout's rows; other rows stay empty, and an
    // unknown layout leaves every row empty.
    void ShowResult(int layout, const RULER_RESULT* r);
    void ClearTexts();

    BOOL OnInitDialog() override;
    // Enter only exchanges the data; the window stays.
    void OnOK() override;
    // White with transparent texts while the interface colour is white
    // (0); any other setting keeps the framework's colours.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

    // Set by the measuring command: its release, run when the window's close
    // box is pressed.
    static void (*release_command)();

    CZemInfo info;
    RULER_RESULT result{};
    int created = 0;
    int decimals = 0;
    char text[1000] = {};

protected:
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void Append(const char* s);
    void AppendNumber(double value);
    void AppendPoint(double x, double y);
    void AppendDegrees(double radians, bool with_dms);
    void AppendGroup(int group);
    void AppendLayer(int layer);
    void AppendWidth(int width_code);
    void Row(int row, const char* label);
    void BeginValue() { text[0] = '\0'; }

    void FillTwoPoints();
    void FillPoint();
    void FillLine();
    void FillCircle();
    void FillEllipse();
};
