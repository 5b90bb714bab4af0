// What the user was told since the layer's record was last cleared: the
// texts of the message boxes and the number of beeps.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui.h"

inline std::vector<std::string> ToldMessages() {
    std::vector<std::string> texts;
    for (const UiRecordEntry& e : UiRecord()) {
        if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
    }
    return texts;
}

inline int ToldBeeps() {
    const std::vector<UiRecordEntry> record = UiRecord();
    return static_cast<int>(std::count_if(record.begin(), record.end(), [](const UiRecordEntry& e) {
        return e.kind == UiRecordEntry::Kind::kBeep;
    }));
}
