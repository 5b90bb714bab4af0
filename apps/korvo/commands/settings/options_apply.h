// What one OK of the Options sheet writes. The pages apply in their order;
// each one that owns an area of DATA\init_param.dat changes that area in
// the image read when the apply began, and the file is written once at
// the end. A settings file that cannot be written (that one, or a page's
// own file) is named in one message after the apply, which then does not
// pass as done.
//
// A page applied outside an Options OK (its tests, a single dialog) makes
// its own COptionsApply around the call.
#pragma once

#include <string>
#include <vector>

#include "homefiles/init_param_file.h"

class COptionsApply {
public:
    // Reads the home's DATA\init_param.dat; becomes the current apply.
    COptionsApply();
    // Finishes when Finish was not called.
    ~COptionsApply();
    COptionsApply(const COptionsApply&) = delete;
    COptionsApply& operator=(const COptionsApply&) = delete;

    // The apply in progress, null outside one.
    static COptionsApply* Current();

    // The file's image to change; null when the file is missing or damaged:
    // a page then skips its area (the live state is changed all the same),
    // as a writer skips a file it cannot open. Changing it marks it for
    // writing.
    init_param::Image* InitParam();
    // Whether the file was found damaged (it is then left as it is).
    bool InitParamDamaged() const { return read_ == init_param::ReadResult::kDamaged; }

    // A settings file of a page that could not be written, by its name
    // under the home folder ("DATA\IOPARA.DAT").
    void Failed(const std::string& fileName);
    // A page's refusal or other fault to be said in the same message.
    void Said(const std::string& text);

    // Writes DATA\init_param.dat when it was changed, then shows one
    // message naming every file that could not be written and every text
    // said; true when nothing failed. Called once.
    bool Finish();

    // The text of that message; empty when nothing failed.
    std::string FailureText() const;
    static constexpr const char* kCaption = "注意";
    static constexpr const char* kNotWritten = "次の設定ファイルに書き込めませんでした。";

private:
    init_param::Image image_;
    init_param::ReadResult read_ = init_param::ReadResult::kMissing;
    bool touched_ = false;
    bool finished_ = false;
    std::vector<std::string> failed_;
    std::vector<std::string> said_;
    COptionsApply* outer_ = nullptr;
};
