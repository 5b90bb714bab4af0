/*
 * Applies nest like a stack: the constructor makes the new object current and the destructor puts
 * back the one before, so they must end in reverse order. Pages reach the innermost through
 * Current(). What they report gathers here until Finish turns it into one message.
 */
#include "settings/options_apply.h"

#include "PeerLink/PeerLink.h"
#include "platform/ui.h"

namespace {
COptionsApply* current = nullptr;
}

COptionsApply::COptionsApply() : outer_(current) {
    read_ = init_param::Read(init_param::HomePath(), &image_);
    current = this;
}

COptionsApply::~COptionsApply() {
    if (!finished_) Finish();
    current = outer_;
}

COptionsApply* COptionsApply::Current() { return current; }

init_param::Image* COptionsApply::InitParam() {
    if (read_ != init_param::ReadResult::kRead) return nullptr;
    // Handing out the image already counts as a change, so even a caller that only reads it causes
    // the write.
    touched_ = true;
    return &image_;
}

void COptionsApply::Failed(const std::string& fileName) {
    for (const std::string& name : failed_) {
        if (name == fileName) return;
    }
    failed_.push_back(fileName);
}

void COptionsApply::Said(const std::string& text) { said_.push_back(text); }

std::string COptionsApply::FailureText() const {
    std::string text;
    if (!failed_.empty()) {
        text = kNotWritten;
        for (const std::string& name : failed_) text += "\n" + name;
    }
    for (const std::string& line : said_) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

bool COptionsApply::Finish() {
    if (finished_) return failed_.empty() && said_.empty();
    // Set before the write and the message, so the destructor does not repeat them.
    finished_ = true;
    // Must precede FailureText, which would otherwise miss this file's name.
    if (touched_ && !init_param::Write(init_param::HomePath(), image_)) Failed(init_param::kFileName);
    const std::string text = FailureText();
    if (text.empty()) return true;
    const HWND owner = CPeerLink::Pwnd != nullptr ? CPeerLink::Pwnd->GetSafeHwnd() : 0;
    ::MessageBox(owner, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
