// "柱" (323), the pillar commands' parameter dialog: the kind and the shape
// of the pillars, their sizes (the radius of a round one), the finish
// width (SRC and その他 only), the offsets of the base point inside the
// near faces (typed only with "寄りの自動設定" off, which makes them half
// the sizes), and "一括処理", which places a pillar at every grid crossing
// inside a window. 決定 (also Enter) hands them to the pillar module in a
// record that names 622 whatever command shows it; ｷｬﾝｾﾙ, Esc and the
// close box end the command. One object for the program's life; the values
// stay from one showing to the next.
#pragma once

#include <functional>

#include "records/structural.h"
#include "shared/module_dialog.h"
#include "shared/pillar_command.h"

constexpr UINT kPillarTemplate = 323;

class CPillarDlg : public CModuleDialogOf<CPillarCommand> {
public:
    static constexpr int kKindList = 267;
    static constexpr int kShapeList = 266;
    static constexpr int kSizeLabel = 956;
    static constexpr int kXLabel = 957;
    static constexpr int kYLabel = 958;
    static constexpr int kSizeX = 106;
    static constexpr int kSizeY = 139;
    static constexpr int kFinish = 140;
    static constexpr int kOffsetX = 108;
    static constexpr int kOffsetY = 110;
    static constexpr int kBatch = 220;
    static constexpr int kAutoOffset = 221;

    CPillarDlg();

    // The five kinds as the kind list offers them.
    static const char* const kKinds[5];
    // 1 for the kinds whose pillars have a finish outline.
    static bool HasFinish(const char* kind);

    // The window made hidden the first time; later the shape goes back to
    // square. The main window stays in front. 1.
    int Open();
    // Shown for 622 with the values it holds.
    int ShowForCreate();
    // Shown for 625 with a taken pillar's shape and record.
    int ShowPillar(int shape, const B_PILLAR& record);

    // The values as the next decide sends them.
    int Shape() const { return shape_; }
    int Batch() const { return batch_; }
    int AutoOffset() const { return auto_; }
    B_PILLAR Record() const;

    // Where the records go; unbound, to a pillar module on the stack.
    void SetDelivery(std::function<int(DDE_BUF*)> deliver) { deliver_ = std::move(deliver); }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;
    int Deliver(DDE_BUF* record) override;
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void Defaults();
    void OnKindChange();
    void OnShapeChange();
    void ShowShape();
    void EnableOffsets();
    void EnableFinish();

    char kind_[52] = {};
    int16_t group_ = 0, reserved_ = 0;
    DPT position_{};
    double angle_ = 0;
    double size_x_ = 0, size_y_ = 0, offset_x_ = 0, offset_y_ = 0, finish_ = 0;
    int batch_ = 0, shape_ = 1, auto_ = 1;
    bool initialised_ = false;
    std::function<int(DDE_BUF*)> deliver_;
};
