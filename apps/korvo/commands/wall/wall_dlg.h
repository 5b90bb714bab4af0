// "壁" (324), the modeless parameter dialog of the wall commands: kind,
// thickness, side distance, three finishes, end shape and two switches.
// The wall module keeps one for the program's life; the values last entered
// are offered again at every show, and nothing is written to disk. 決定
// (also Enter) hands the module a copy of the values with the kind's rules
// applied, ｷｬﾝｾﾙ (also Esc and the close box) tells it to end.
#pragma once

#include <cstdint>
#include <functional>

#include "records/dde_buf.h"
#include "records/structural.h"
#include "shared/white_dialog.h"

constexpr UINT kWallTemplate = 324;

// What the module receives with 決定: the switches, then the wall's
// parameters after the kind's rules. Packed as the record carries it.
#pragma pack(push, 1)
struct WALL_DECIDE {
    int32_t continuous;
    int32_t auto_side;
    B_WALL params;
};
#pragma pack(pop)
static_assert(sizeof(WALL_DECIDE) == 137, "WALL_DECIDE is 137 bytes");

// The kinds the list offers, in its order.
extern const char* const kWallKinds[5];

// The copy of `params` the module gets for its kind: a partition has no
// finishes, a wooden wall no run-on, and the finishes of a wall with exposed
// posts are set into the wall. Other kinds, known or not, stay as they are.
B_WALL WallWithKindRules(const B_WALL& params);

class CWallDlg : public CWhiteDialog {
public:
    static constexpr int kKind = 266, kThickness = 106, kShift = 139, kFinish1 = 107, kFinish2 = 108,
                         kFinish3 = 109;
    static constexpr int kContinuous = 220, kAutoSide = 221;
    static constexpr int kBothEnds = 223, kStartEnd = 224, kEndEnd = 226, kNoEnds = 227;
    static constexpr int kDecide = 902, kCancel = 323;
    static constexpr int kCommand = 606;

    CWallDlg();

    // The window made hidden the first time, with the defaults; the
    // controls refilled from the stored values every later time. The main
    // window gets the foreground back. 1.
    int Setup();
    // 0 when the window was never made; 0 hides, 1 shows it in front with
    // the thickness selected. 1 otherwise.
    int ShowDialog(int show);
    // The 129 bytes of a picked wall as the values, shown in front. The
    // switches keep their state. 1.
    int SetParams(const B_WALL& params);
    // 決定: refused with a beep (the thickness selected again) while the
    // thickness is not above 0; else hidden, then the values sent. 1 when sent.
    int Decide(int code);
    // The cancel record to the module, then hidden.
    void CancelDialog();

    // Where the records go: the wall module binds it; unbound, nothing
    // receives them.
    void SetDelivery(std::function<int(DDE_BUF*)> deliver) { deliver_ = std::move(deliver); }

    // The values as entered, and the switches.
    B_WALL Params() const;
    int Continuous() const { return continuous_; }
    int AutoSide() const { return auto_side_; }
    bool Created() const { return created_ != 0; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Field {
        int id;
        double* value;
        float parsed;
    };
    void Refresh();
    void Activate();
    void EnableFinishes();
    void EnableShift(bool enable);
    void ShowEndShape();
    void OnKindChosen();
    int Send(int code, const void* payload, size_t bytes);

    int created_ = 0;
    int decimals_ = 0;
    int continuous_ = 0;
    int auto_side_ = 0;
    // The record's own doubles are packed: the fields edit these, and the
    // record is put together when it is sent.
    char kind_[52] = {};
    uint8_t end_shape_ = 0;
    double thickness_ = 0, shift_ = 0, finish1_ = 0, finish2_ = 0, finish3_ = 0;
    B_WALL rest_{};  // group, points and spare bytes of a loaded wall
    Field fields_[5];
    // True while the fields are written: reading the rounded texts back
    // would change values the user never touched.
    bool showing_ = false;
    std::function<int(DDE_BUF*)> deliver_;
};
