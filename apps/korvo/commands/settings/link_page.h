// "リンク" (212), the Options page of the file associations: for which of
// the five kinds (native drawings, P21, SFC, JWC, DXF) the desktop opens a
// file with korvo. The flags are kept in "DATA\file_link.dat" (five bytes,
// 1 associated, in that order) and made the user's desktop defaults on
// every apply (xdg_associations.h).
//
// The file comes from outside: one that is not exactly five bytes of 0 or
// 1 is damaged; the page then shows the defaults (native drawings only)
// and says so when it is opened. Without korvo's desktop entry the apply
// stores the flags and says that the associations wait for the
// installation.
#pragma once

#include <cstdint>
#include <string>

#include "settings/options_page.h"
#include "platform/xdg_associations.h"

constexpr UINT kLinkPageTemplate = 212;

namespace file_link {

constexpr const char* kFile = "DATA\\file_link.dat";
constexpr int kKinds = xdg_associations::kKinds;
enum class ReadResult { kRead, kMissing, kDamaged };

// The flags of the file at `path` into `flags` when it is sound; otherwise
// `flags` is untouched.
ReadResult Read(const std::string& path, uint8_t (&flags)[kKinds]);
// Written whole, atomically; false when it cannot be (the file is as it was).
bool Write(const std::string& path, const uint8_t (&flags)[kKinds]);

}  // namespace file_link

class CZemLink : public COptionsPage {
public:
    // The check boxes in file order: native drawings, P21, SFC, JWC, DXF.
    static constexpr int kBoxes[file_link::kKinds] = {224, 220, 221, 223, 222};
    static constexpr const char* kDamagedMessage =
        "ファイルの関連付けの設定ファイル (DATA\\file_link.dat) が壊れているため、初期値を表示します。";
    static constexpr const char* kAwaitingInstallation =
        "ファイルの関連付けを保存しました。関連付けはＫＯＲＶＯのインストール後に有効になります。";

    CZemLink();

    BOOL OnInitDialog() override;
    int Apply(int answer) override;

    const uint8_t (&Flags() const)[file_link::kKinds] { return flags_; }

protected:
    void OnBox(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    uint8_t flags_[file_link::kKinds] = {};
    uint8_t started_[file_link::kKinds] = {};  // the flags the page was made with
    bool damaged_ = false;
};
