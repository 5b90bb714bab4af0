// The names of the sixteen line kinds as the pen dialogs list them, item i
// being line kind i.
#pragma once

constexpr int kLineKindNameCount = 16;

inline const char* const kLineKindNames[kLineKindNameCount] = {
    "実線",          "点線（１）",     "点線（２）",     "点線（３）",     "破線（１）",     "破線（２）",
    "破線（３）",     "一点鎖線（１）", "一点鎖線（２）", "一点鎖線（３）", "二点鎖線（１）", "二点鎖線（２）",
    "二点鎖線（３）", "三点鎖線（１）", "三点鎖線（２）", "三点鎖線（３）",
};
