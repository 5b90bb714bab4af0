// "メモリ調整" (263), the Options page of the two stores' capacities: the
// display list's eight (edits 106-113, "DATA\dspmem.dat") and the
// single-figure store's six (edits 114-119, "DATA\sngmem.dat"; the store
// takes all but the curves, 118, which stays the page's own value). They
// take effect at the next start.
//
// The page shows what the stores would use: a missing file, or one the
// stores would not take (short, or a value they cannot page), shows their
// defaults. A group is written only when every value of it is a multiple
// of 100 from 100 up to what the store can page; a refused group keeps its
// file and is said in the apply's message. A text that is no whole number
// leaves its field without a value, so its group is refused.
#pragma once

#include <cstdint>

#include "settings/options_page.h"

constexpr UINT kMemoryPageTemplate = 263;

class CMemory : public COptionsPage {
public:
    static constexpr int kDisplayValues = 8;
    static constexpr int kSingleValues = 6;
    static constexpr int kFirstDisplayEdit = 106;
    static constexpr int kFirstSingleEdit = 114;
    static constexpr const char* kSingleFile = "DATA\\sngmem.dat";
    static constexpr const char* kDisplayFile = "DATA\\dspmem.dat";
    static constexpr const char* kSingleRefused =
        "シングルリストの値は１００単位で、100から3276700までの値を入力して下さい。シングルリストは保存されませんでした。";
    static constexpr const char* kDisplayRefused =
        "ディスプレイリストの値は１００単位で、100から3276700までの値を入力して下さい。ディスプレイリストは保存されませんでした。";

    CMemory();

    BOOL OnInitDialog() override;
    int Apply(int answer) override;

    // Reads both files (the stores' defaults for one they would not take).
    int LoadCapacities();
    // 1 written (or the file could not be: told to the apply), -1 refused.
    int SaveSingleCapacities();
    int SaveDisplayCapacities();

    const int32_t (&Single() const)[kSingleValues] { return single_; }
    const int32_t (&Display() const)[kDisplayValues] { return display_; }

protected:
    void OnEditUpdate(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    int32_t single_[kSingleValues] = {};
    int32_t display_[kDisplayValues] = {};
};
