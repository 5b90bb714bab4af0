// "データ数情報": how much the open drawing holds, for the whole drawing or
// one kind of element: the number of elements and of the points, lines,
// circles and arcs, ellipses, curves and texts they consist of. Modal, no
// buttons (closed with the close box or Esc); it only reads the stores and
// counts afresh at opening and at every change of the choice.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

constexpr UINT kDataCountTemplate = 172;

// What one choice shows: the element count beside "ブロック" and six rows
// of a label and a value. A pair whose label is null is shown empty.
struct DataCountPair {
    const char* label = nullptr;  // CP932
    int64_t value = 0;
};
struct DataCountView {
    DataCountPair block;
    DataCountPair rows[6];
};

constexpr int kDataCountChoices = 27;
// The choices of the list, in order ("合計" first).
extern const char* const kDataCountChoiceNames[kDataCountChoices];

// Counts the live drawing for choice `index` (0 .. 26; another index shows
// every pair empty).
DataCountView CountDrawingData(int index);

class CDataCountDlg : public CDialog {
public:
    static constexpr int kChoiceList = 266;
    static constexpr int kBlockLabel = 971;
    static constexpr int kBlockValue = 962;
    static constexpr int kRowLabels[6] = {965, 966, 967, 968, 969, 970};
    static constexpr int kRowValues[6] = {956, 957, 958, 959, 960, 961};

    explicit CDataCountDlg(CWnd* parent = nullptr) : CDialog(kDataCountTemplate, parent) {}

    BOOL OnInitDialog() override;
    // Shows the counts of choice `index`. 1.
    int CountAllData(int index);

protected:
    void OnSelectChoice();

    DECLARE_MESSAGE_MAP()

private:
    int selected_ = 0;
};
