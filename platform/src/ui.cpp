/*
 * Sends message boxes, beeps and pump calls to replaceable hooks, and answers boxes itself when no
 * hook is set. One mutex guards the shared state: the hooks, a bounded record and a queue of
 * preset answers. Each call copies its hook under the lock and runs the copy after releasing it.
 * Without a hook, a box or beep goes into the record and a pump call does nothing.
 */
#include "platform/ui.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

namespace {

constexpr size_t kRecordLimit = 4096;

struct UiState {
    std::mutex mutex;
    MessageBoxHook messageBox;
    MessageBeepHook beep;
    MessagePumpHook pump;
    std::deque<UiRecordEntry> record;
    std::deque<int> presetAnswers;
};

// Built on first use, so a static initialiser elsewhere can set a hook before this file's own
// statics would be ready.
UiState& State() {
    static UiState state;
    return state;
}

// The answer of a user who takes the first button.
int FirstButton(UINT type) {
    // The mask drops the icon and default-button bits, so MB_YESNO combined with an icon flag
    // still gives IDYES.
    switch (type & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return IDYES;
        default:
            return IDOK;
    }
}

void Remember(UiState& state, UiRecordEntry entry) {
    // At the limit the oldest entry makes room: the 4097th pushes out the first.
    if (state.record.size() == kRecordLimit) {
        state.record.pop_front();
    }
    state.record.push_back(std::move(entry));
}

// The caller must hold state.mutex and pass a non-null text; only the caption may be null here.
int HeadlessMessageBox(UiState& state, HWND owner, const char* text, const char* caption,
                       UINT type) {
    int answer = FirstButton(type);
    // A preset answer is used once and not checked against the buttons: with IDNO queued, the
    // first MB_YESNO box returns IDNO and the next IDYES.
    if (!state.presetAnswers.empty()) {
        answer = state.presetAnswers.front();
        state.presetAnswers.pop_front();
    }
    UiRecordEntry entry;
    entry.kind = UiRecordEntry::Kind::kMessageBox;
    entry.owner = owner;
    entry.text = text;
    entry.caption = caption != nullptr ? caption : "";
    entry.type = type;
    entry.answer = answer;
    Remember(state, std::move(entry));
    return answer;
}

}  // namespace

// Replaces the current box hook, so later boxes reach neither the record nor the preset answers.
// The file is opened and closed for each box; if it cannot be opened, the text is dropped and the
// box is still answered.
void WriteMessageBoxesTo(const std::string& path) {
    SetMessageBoxHook([path](HWND, const char* text, const char*, UINT type) {
        if (FILE* file = std::fopen(path.c_str(), "ab")) {
            std::fprintf(file, "%s\n", text != nullptr ? text : "");
            std::fclose(file);
        }
        const UINT buttons = type & MB_TYPEMASK;
        return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
    });
}

void SetMessageBoxHook(MessageBoxHook hook) {
    UiState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.messageBox = std::move(hook);
}

void SetMessageBeepHook(MessageBeepHook hook) {
    UiState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.beep = std::move(hook);
}

void SetMessagePumpHook(MessagePumpHook hook) {
    UiState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.pump = std::move(hook);
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    if (text == nullptr) {
        text = "";
    }
    UiState& state = State();
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.messageBox) {
            return HeadlessMessageBox(state, owner, text, caption, type);
        }
        // The copy stays alive even if the hook is replaced while it runs.
        hook = state.messageBox;
    }
    // Called unlocked: the box runs a message loop that may show more boxes.
    return hook(owner, text, caption, type);
}

int AfxMessageBox(const char* text, UINT type) { return MessageBox(kNoWindow, text, nullptr, type); }

BOOL MessageBeep(UINT type) {
    UiState& state = State();
    MessageBeepHook hook;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.beep) {
            UiRecordEntry entry;
            entry.kind = UiRecordEntry::Kind::kBeep;
            entry.type = type;
            Remember(state, std::move(entry));
            return TRUE;
        }
        hook = state.beep;
    }
    hook(type);
    return TRUE;
}

extern "C" int CheckMessage() {
    UiState& state = State();
    MessagePumpHook hook;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // Copied out because handlers run by the pump may show boxes or beep, which lock this same
        // mutex.
        hook = state.pump;
    }
    if (hook) {
        hook();
    }
    return 1;
}

std::vector<UiRecordEntry> UiRecord() {
    UiState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return std::vector<UiRecordEntry>(state.record.begin(), state.record.end());
}

// Unused preset answers go too, but the hooks stay.
void ClearUiRecord() {
    UiState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.record.clear();
    state.presetAnswers.clear();
}

void PresetMessageBoxAnswers(const std::vector<int>& answers) {
    UiState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Appended behind the answers still waiting, so successive calls are used up in order.
    state.presetAnswers.insert(state.presetAnswers.end(), answers.begin(), answers.end());
}
