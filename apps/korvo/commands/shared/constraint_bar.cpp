/*
 * Turns what is typed or clicked in a small modeless bar into DDE_BUF events for the command that
 * owns it. A change of the edit reaches OnValueUpdate, which either parses the text into value1_
 * and value2_ or, when it ends in a command letter, sends what was parsed before and puts the text
 * back without the letter. The angle, length and offset buttons send the same stored values. Send
 * builds the record and the virtual Deliver passes it on. Setup has to come first: it makes the
 * window and sets owner_, the mode the events are addressed to.
 */
#include "shared/constraint_bar.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "shared/number_field.h"
#include "shared/white_dialog.h"
#include "mode_dispatcher.h"
#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "platform/sjis.h"
#include "math/pi.h"

namespace {

using korvo_math::kPi;
constexpr size_t kValueBytes = 100;  // the edit's text, its end included
constexpr size_t kPartBytes = 49;
constexpr int kMaxDegreePieces = 3;

double Radians(double degrees) { return degrees / 180 * kPi; }

// Byte offsets where the characters of `text` begin.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    // Two bytes are stepped over after a lead byte, so a trail byte is never taken for the start
    // of a character.
    for (size_t i = 0; i < text.size(); i += IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1) {
        starts.push_back(i);
    }
    return starts;
}

// `text` cut to `bytes` bytes without splitting a character.
std::string CutOnCharacter(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // The cut falls on the last character start within the limit: with a limit of 49 and a
    // double-byte character at offset 48, the text ends at 48.
    size_t end = 0;
    for (size_t start : CharacterStarts(text)) {
        if (start > bytes) break;
        end = start;
    }
    // The character starting at `end` may still run past the limit.
    const bool lead = end < text.size() && IsSjisLeadByte(static_cast<unsigned char>(text[end]));
    if (end + (lead ? 2 : 1) <= bytes) end += lead ? 2 : 1;
    return text.substr(0, end);
}

bool OwnsConstraintBar(int mode) {
    switch (mode) {
        case 108: case 109: case 111: case 112: case 113: case 134: case 606: case 649: case 1030: case 1032:
            return true;
        default: return false;
    }
}

// The straight commands use the horizontal/vertical setting.
bool UsesAlignment(int mode) { return mode == 108 || mode == 134 || mode == 606 || mode == 649; }

// Arcs and circles take a start and an end angle; the others one direction.
bool TakesTwoAngles(int mode) { return mode == 109 || mode == 111 || mode == 112 || mode == 113; }

}  // namespace

// ---- The value text ----

char TrailingCommandLetter(const std::string& text, const char* letters) {
    if (text.size() <= 1) return 0;
    const std::vector<size_t> starts = CharacterStarts(text);
    // A trail byte can equal an ASCII letter. The last character then starts one byte earlier, and
    // the text counts as a value.
    if (starts.back() != text.size() - 1) return 0;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text.back())));
    // strchr also finds the terminator of `letters`, so a zero byte is ruled out separately.
    return std::strchr(letters, c) != nullptr && c != '\0' ? c : 0;
}

void SplitValueText(const std::string& text, std::string* part1, std::string* part2) {
    const size_t comma = text.find(',');
    *part1 = CutOnCharacter(text.substr(0, comma), kPartBytes);
    *part2 = comma == std::string::npos ? std::string() : CutOnCharacter(text.substr(comma + 1), kPartBytes);
}

std::string DegreesFromSlashes(const std::string& part) {
    if (part.find('/') == std::string::npos) return part;
    // Pieces not typed or not readable stay 0: "12/30/36" gives 12 + 0.5 + 0.01, written
    // "12.510000", and "12/" gives "12.000000".
    int pieces[kMaxDegreePieces] = {};
    size_t from = 0;
    for (int k = 0; k < kMaxDegreePieces && from <= part.size(); ++k) {
        const size_t slash = part.find('/', from);
        const std::string piece = part.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (std::sscanf(piece.c_str(), "%d", &pieces[k]) != 1) pieces[k] = 0;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    char text[kValueBytes] = {};
    std::snprintf(text, sizeof text, "%f", pieces[0] + pieces[1] / 60.0 + pieces[2] / 60.0 / 60.0);
    return text;
}

void ReadSinglePrecision(const std::string& part, float* scratch) { ParseNumberText(part.c_str(), scratch); }

// ---- What both bars share ----

CValueBar::CValueBar(UINT templateId) : CWhiteDialog(templateId) {}

// The flag alone is not enough: it stays true after the window has been destroyed, so the handle
// is asked as well.
bool CValueBar::Created() const { return created_ && IsWindow(GetSafeHwnd()); }

void CValueBar::MakeOnce() {
    if (Created()) return;
    created_ = Create(m_nIDTemplate, nullptr) != FALSE;
    if (created_) ShowWindow(SW_HIDE);
}

int CValueBar::ShowBar(int n) {
    if (!Created()) return 0;
    if (n == 0) {
        ShowWindow(SW_HIDE);
    } else if (n == 1) {
        ShowAndFocus();
    }
    // Any other `n` leaves the window as it is and still answers 1.
    return 1;
}

void CValueBar::ShowAndFocus() {
    if (!Created()) return;
    ShowWindow(SW_SHOW);
    SetForegroundWindow(GetSafeHwnd());
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(kValue));
    if (edit == nullptr) return;
    // With everything selected, the next number typed replaces the old one.
    edit->SetSel(0, -1);
    edit->SendMessage(EM_SCROLLCARET);
    edit->SetFocus();
}

void CValueBar::OnOK() { UpdateData(TRUE); }

void CValueBar::OnCancel() {
    // As the accelerator of the key sends it from the drawing window.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, MAKEWPARAM(kEscapeCommand, 1), 0);
}

void CValueBar::Send(int code, int kind, int doubles, double v1, double v2) {
    DDE_BUF record{};
    // The length counts only the doubles in use: the head alone for none, 8 bytes more for one, 16
    // more for two. The record lives on the stack, so its address is good only until Deliver
    // returns.
    record.length = kDdeHeadSize + doubles * static_cast<int>(sizeof(double));
    record.command = owner_;
    record.code = code;
    record.kind = kind;
    if (doubles > 0) std::memcpy(record.payload, &v1, sizeof v1);
    if (doubles > 1) std::memcpy(record.payload + sizeof v1, &v2, sizeof v2);
    Deliver(&record);
}

char CValueBar::TakeLetter(const char* letters, std::string* text) {
    char buffer[kValueBytes] = {};
    GetDlgItemText(kValue, buffer, static_cast<int>(sizeof buffer));
    *text = buffer;
    return TrailingCommandLetter(*text, letters);
}

void CValueBar::PutBackWithoutLetter(const std::string& text) {
    // Setting the text raises the edit's update again, and OnValueUpdate parses the shortened
    // value. The letter is a single byte, as TrailingCommandLetter has checked, so exactly one
    // byte comes off. `text` must not be empty.
    SetDlgItemText(kValue, text.substr(0, text.size() - 1).c_str());
    ShowAndFocus();
}

// ---- The constraint bar ----

BEGIN_MESSAGE_MAP(CConstraintBar, CDialog)
ON_CONTROL(EN_UPDATE, CValueBar::kValue, OnValueUpdate)
ON_COMMAND(CConstraintBar::kOffsetButton, OnOffset)
ON_COMMAND(CConstraintBar::kMidStartButton, OnMidStart)
ON_COMMAND(CConstraintBar::kMidEndButton, OnMidEnd)
ON_COMMAND(CConstraintBar::kAngleButton, OnAngle)
ON_COMMAND(CConstraintBar::kLengthButton, OnLength)
ON_COMMAND(CConstraintBar::kAlignCheck, OnAlign)
ON_COMMAND(CConstraintBar::kReleaseButton, OnRelease)
END_MESSAGE_MAP()

CConstraintBar::CConstraintBar() : CValueBar(kTemplate) {}

int CConstraintBar::Setup(int mode) {
    MakeOnce();
    BringMainWindowToFront();
    // Set anew for each command, so that events do not go to the command that used the bar before.
    owner_ = OwnsConstraintBar(mode) ? mode : 0;
    if (CWnd* check = GetDlgItem(kAlignCheck)) check->EnableWindow(UsesAlignment(mode) ? TRUE : FALSE);
    return 1;
}

BOOL CConstraintBar::OnInitDialog() {
    CDialog::OnInitDialog();
    decimals_ = CPeerLink::prt_pos;
    ShowNumberField(*this, kValue, 0.0);
    // A window made again starts with the alignment on, whatever the earlier one was set to; the
    // member and the check box must agree.
    align_ = 1;
    CheckDlgButton(kAlignCheck, BST_CHECKED);
    return TRUE;
}

void CConstraintBar::Deliver(DDE_BUF* record) {
    CModeDispatcher dispatcher;
    dispatcher.DispatchEvent(record->command, record);
}

void CConstraintBar::Parse(const std::string& text) {
    std::string part1, part2;
    SplitValueText(text, &part1, &part2);
    // scratch_ carries over on purpose of the order here: a part without a number leaves it alone.
    // So "45" gives 45 for both values, since the second read finds scratch_ still holding the
    // first, while "30,60" gives 30 and 60. An empty first part keeps the number read last.
    ReadSinglePrecision(DegreesFromSlashes(part1), &scratch_);
    value1_ = scratch_;
    ReadSinglePrecision(part2, &scratch_);
    value2_ = scratch_;
}

void CConstraintBar::OnValueUpdate() {
    std::string text;
    // The letter branch does not parse: typing 1200 has already set value1_ to 1200 by the update
    // of its last digit, and the "d" that follows sends that.
    const char letter = TakeLetter("adfo", &text);
    if (letter == 0) {
        Parse(text);
        return;
    }
    switch (letter) {
        case 'a': SendAngle(); break;
        case 'd': Send(kLengthCode, kEventKind, 1, value1_); break;
        case 'f': Send(kReleaseCode, kReleaseKind, 0); break;
        default: Send(kOffsetCode, kEventKind, 1, value1_); break;
    }
    PutBackWithoutLetter(text);
}

void CConstraintBar::SendAngle() {
    // With "90,180" typed, mode 109 is sent pi/2 and pi, while mode 108 is sent pi/2 twice. Both
    // get two doubles, so the record has the same length.
    const double second = TakesTwoAngles(owner_) ? value2_ : value1_;
    Send(kAngleCode, kEventKind, 2, Radians(value1_), Radians(second));
}

void CConstraintBar::OnOffset() {
    ShowAndFocus();
    // Button ids and event codes overlap without matching: this is button 958 sending code 957,
    // while button 957 is the length and sends 915.
    Send(kOffsetCode, kEventKind, 1, value1_);
}

void CConstraintBar::OnMidStart() {
    ShowAndFocus();
    Send(kMidStartCode, kEventKind, 0);
}

void CConstraintBar::OnMidEnd() {
    ShowAndFocus();
    Send(kMidEndCode, kEventKind, 0);
}

void CConstraintBar::OnAngle() {
    ShowAndFocus();
    SendAngle();
}

void CConstraintBar::OnLength() {
    ShowAndFocus();
    Send(kLengthCode, kEventKind, 1, value1_);
}

void CConstraintBar::OnAlign() {
    // No event goes out for this setting; it is read through Aligning().
    align_ = IsDlgButtonChecked(kAlignCheck) == BST_CHECKED ? 1 : 0;
    ShowAndFocus();
}

void CConstraintBar::OnRelease() {
    ShowAndFocus();
    Send(kReleaseCode, kReleaseKind, 0);
}

// ---- The wall commands' bar ----

CConstraintBar& WallConstraintBar() {
    // Built on the first call and kept until the program ends; its window waits for Setup.
    static CConstraintBar bar;
    return bar;
}
