/*
 * Shows the plotter record in the settings dialog and carries each choice back into it.
 * OnInitDialog fills the controls from record_; after that the message map sends each click, list
 * choice or edit to a handler that changes record_ and, for buttons, sets the check marks to
 * match. record_ is a reference to the caller's IO_PARA, so that record must outlive the dialog.
 * OnOK alone writes it to disk; if that fails, the reason stays in failure_, to be read through
 * WriteFailure once the dialog has closed.
 */
#include "hpgl_driver_dlg.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "homefiles/plotter_pen_file.h"
#include "homefiles/print_settings_file.h"
#include "platform/controls.h"
#include "settings_text.h"

namespace {

using namespace plotter_settings;

// These constants are at once the ids of the buttons and the values the record stores: a handler
// puts the clicked id straight into the record, and OnInitDialog checks the button that a stored
// value names. Renumbering a button would therefore change what a saved record means.
const std::vector<int32_t> kPorts = {kCom1, kCom2, kCom3, kCom4};
const std::vector<int32_t> kBauds = {kBaud75,   kBaud150,   kBaud300,   kBaud600,   kBaud1200,  kBaud2400,
                                     kBaud4800, kBaud9600,  kBaud14400, kBaud19200, kBaud38400, kBaud57600};
const std::vector<int32_t> kParities = {kParityEven, kParityOdd, kParityNone};
const std::vector<int32_t> kDataBits = {kData7Bits, kData8Bits};
const std::vector<int32_t> kStopBits = {kStop1Bit, kStop2Bits};

// The groups that EnableSerialControls switches together; a new serial group has to be added here
// to follow the connection.
const std::vector<const std::vector<int32_t>*>& SerialGroups() {
    static const std::vector<const std::vector<int32_t>*> groups = {&kPorts, &kBauds, &kParities, &kDataBits,
                                                                    &kStopBits};
    return groups;
}

// Checks `chosen` among `group` and clears the others.
void CheckOne(CDialog& dialog, const std::vector<int32_t>& group, int32_t chosen) {
    // A stored value outside the group matches no id and leaves the whole group unchecked.
    for (int32_t id : group) dialog.CheckDlgButton(id, id == chosen ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

// Entry i stands for kUnits[i]: OnInitDialog and OnUnitChosen pair the two arrays by index, so
// both need the same order.
const char* const CHpglDriverDlg::kUnitTexts[4] = {"0.010 mm/step", "0.025 mm/step", "0.050 mm/step",
                                                   "0.100 mm/step"};
// The chosen text itself goes into hpgl_type, and CPlotJob::StartCommand compares against the same
// spellings, so an entry changed here must change there too and would no longer match records
// already stored.
const char* const CHpglDriverDlg::kDialectTexts[7] = {
    "ＲＰ－ＧＬⅢ", "ＥＰ－ＧＬ", "ＭＨ－ＧＬ", "ＭＨ－ＧＬ／２", "ＨＰ－ＧＬ", "ＨＰ－ＧＬ／２（ａ）", "ＨＰ－ＧＬ／２（ｂ）",
};

CHpglDriverDlg::CHpglDriverDlg(IO_PARA& record) : CDialog(kTemplate), record_(record) {}

BOOL CHpglDriverDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kXOffset, settings_text::Number(record_.x_offset).c_str());
    SetDlgItemText(kYOffset, settings_text::Number(record_.y_offset).c_str());
    CheckOne(*this, kPorts, record_.serial_port);
    CheckOne(*this, kBauds, record_.baud_rate);
    CheckOne(*this, kParities, record_.parity);
    CheckOne(*this, kDataBits, record_.data_length);
    CheckOne(*this, kStopBits, record_.stop_bits);
    // Any other stored mode leaves both buttons as they are.
    if (record_.width_mode == kFollowLineWidth) {
        CheckDlgButton(kFollowWidth, BST_CHECKED);
        CheckDlgButton(kFollowColour, BST_UNCHECKED);
    } else if (record_.width_mode == plotter_settings::kFollowColour) {
        // Inside the class the bare name kFollowColour is the button's id, 56, which hides the
        // record's constant; hence the qualified name, as with kUsb and kCentronics below.
        CheckDlgButton(kFollowWidth, BST_UNCHECKED);
        CheckDlgButton(kFollowColour, BST_CHECKED);
    }
    CheckDlgButton(kUsb, record_.connection == plotter_settings::kUsb ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kCentronics, record_.connection == plotter_settings::kCentronics ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kSerial, record_.connection == kRs232c ? BST_CHECKED : BST_UNCHECKED);
    EnableSerialControls();

    // Each list shows the stored value's entry, else its first entry with the
    // stored value kept until the user picks one.
    auto* units = static_cast<CComboBox*>(GetDlgItem(kUnitList));
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        units->AddString(kUnitTexts[i]);
        if (record_.plotter_unit == kUnits[i]) unit = i;
    }
    units->SetCurSel(unit);
    auto* dialects = static_cast<CComboBox*>(GetDlgItem(kDialectList));
    int dialect = 0;
    for (int i = 0; i < 7; ++i) {
        dialects->AddString(kDialectTexts[i]);
        if (std::strcmp(record_.hpgl_type, kDialectTexts[i]) == 0) dialect = i;
    }
    dialects->SetCurSel(dialect);
    auto* origins = static_cast<CComboBox*>(GetDlgItem(kOriginList));
    origins->AddString(kOriginLowerLeft);
    origins->AddString(kOriginCentre);
    // Any origin other than the centre text, an unknown one included, shows as lower left.
    origins->SetCurSel(std::strcmp(record_.origin, kOriginCentre) == 0 ? 1 : 0);
    return TRUE;
}

void CHpglDriverDlg::EnableSerialControls() {
    const BOOL serial = record_.connection == kRs232c ? TRUE : FALSE;
    for (const std::vector<int32_t>* group : SerialGroups()) {
        for (int32_t id : *group) {
            // An id for which the dialog has no control is passed over.
            if (CWnd* button = GetDlgItem(id)) button->EnableWindow(serial);
        }
    }
}

// The message map passes the id of the clicked button, so exactly that one ends up checked in its
// group. The handlers for baud rate, parity, data bits and stop bits work the same way.
void CHpglDriverDlg::OnPort(UINT id) {
    record_.serial_port = static_cast<int32_t>(id);
    CheckOne(*this, kPorts, record_.serial_port);
}

void CHpglDriverDlg::OnBaud(UINT id) {
    record_.baud_rate = static_cast<int32_t>(id);
    CheckOne(*this, kBauds, record_.baud_rate);
}

void CHpglDriverDlg::OnParity(UINT id) {
    record_.parity = static_cast<int32_t>(id);
    CheckOne(*this, kParities, record_.parity);
}

void CHpglDriverDlg::OnDataBits(UINT id) {
    record_.data_length = static_cast<int32_t>(id);
    CheckOne(*this, kDataBits, record_.data_length);
}

void CHpglDriverDlg::OnStopBits(UINT id) {
    record_.stop_bits = static_cast<int32_t>(id);
    CheckOne(*this, kStopBits, record_.stop_bits);
}

void CHpglDriverDlg::ChooseConnection(int32_t connection) {
    // Set before EnableSerialControls runs, since that method reads the connection from record_.
    // Choosing USB, for example, disables the serial buttons but keeps their stored values.
    record_.connection = connection;
    CheckDlgButton(kSerial, connection == kRs232c ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kCentronics, connection == plotter_settings::kCentronics ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kUsb, connection == plotter_settings::kUsb ? BST_CHECKED : BST_UNCHECKED);
    EnableSerialControls();
}

void CHpglDriverDlg::OnSerial() { ChooseConnection(kRs232c); }
void CHpglDriverDlg::OnCentronics() { ChooseConnection(plotter_settings::kCentronics); }
void CHpglDriverDlg::OnUsb() { ChooseConnection(plotter_settings::kUsb); }

void CHpglDriverDlg::OnFollowWidth() {
    record_.width_mode = kFollowLineWidth;
    CheckDlgButton(kFollowWidth, BST_CHECKED);
    CheckDlgButton(kFollowColour, BST_UNCHECKED);
}

void CHpglDriverDlg::OnFollowColour() {
    record_.width_mode = plotter_settings::kFollowColour;
    CheckDlgButton(kFollowWidth, BST_UNCHECKED);
    CheckDlgButton(kFollowColour, BST_CHECKED);
}

std::string CHpglDriverDlg::SelectedText(int list) const {
    const auto* combo = static_cast<const CComboBox*>(GetDlgItem(list));
    std::string text;
    // -1 covers both a missing list and a list with no selection; either yields an empty text.
    const int selected = combo != nullptr ? combo->GetCurSel() : -1;
    if (selected >= 0) combo->GetLBText(selected, text);
    return text;
}

void CHpglDriverDlg::OnUnitChosen() {
    const std::string text = SelectedText(kUnitList);
    for (int i = 0; i < 4; ++i) {
        // An empty text matches no entry, so plotter_unit then keeps its value.
        if (text == kUnitTexts[i]) record_.plotter_unit = kUnits[i];
    }
}

void CHpglDriverDlg::OnDialectChosen() {
    settings_text::Store(SelectedText(kDialectList), record_.hpgl_type, sizeof record_.hpgl_type);
}

void CHpglDriverDlg::OnOriginChosen() {
    settings_text::Store(SelectedText(kOriginList), record_.origin, sizeof record_.origin);
}

int32_t CHpglDriverDlg::ReadOffset(int edit, int32_t offset) const {
    std::string text;
    GetDlgItemText(edit, text);
    // This runs on every change of the edit, so a field emptied while typing keeps the last
    // number: offset is a copy that comes back as it was when no number is found. At most 100
    // bytes are parsed.
    settings_text::LeadingNumber(text.substr(0, 100), &offset);
    return offset;
}

void CHpglDriverDlg::OnXOffsetChanged() { record_.x_offset = ReadOffset(kXOffset, record_.x_offset); }
void CHpglDriverDlg::OnYOffsetChanged() { record_.y_offset = ReadOffset(kYOffset, record_.y_offset); }

void CHpglDriverDlg::OnOK() {
    failure_.clear();
    // Library calls set errno on failure but do not reset it on success, so an old value is
    // cleared before the write.
    errno = 0;
    if (Write(HomeFile(), record_, true) != PlotterFileWrite::kWritten) {
        print_settings::Written written;
        written.cause = settings_text::LastFailure();
        failure_ = print_settings::WriteFailureText("IOPARA.DAT", written);
    }
    // The dialog closes even when the write failed; the choices still hold in memory.
    EndDialog(IDOK);
}

// Each range has to hold only the ids of its own group, because the handlers store the id they get
// without a check. The baud buttons take two ranges, up to 9600 and from 14400, both leading to
// OnBaud.
BEGIN_MESSAGE_MAP(CHpglDriverDlg, CDialog)
    ON_COMMAND_RANGE(kCom1, kCom4, OnPort)
    ON_COMMAND_RANGE(kBaud75, kBaud9600, OnBaud)
    ON_COMMAND_RANGE(kBaud14400, kBaud57600, OnBaud)
    ON_COMMAND_RANGE(kParityEven, kParityNone, OnParity)
    ON_COMMAND_RANGE(kData7Bits, kData8Bits, OnDataBits)
    ON_COMMAND_RANGE(kStop1Bit, kStop2Bits, OnStopBits)
    ON_COMMAND(CHpglDriverDlg::kSerial, OnSerial)
    ON_COMMAND(CHpglDriverDlg::kCentronics, OnCentronics)
    ON_COMMAND(CHpglDriverDlg::kUsb, OnUsb)
    ON_COMMAND(CHpglDriverDlg::kFollowWidth, OnFollowWidth)
    ON_COMMAND(CHpglDriverDlg::kFollowColour, OnFollowColour)
    ON_CONTROL(CBN_SELCHANGE, CHpglDriverDlg::kUnitList, OnUnitChosen)
    ON_CONTROL(CBN_SELCHANGE, CHpglDriverDlg::kDialectList, OnDialectChosen)
    ON_CONTROL(CBN_SELCHANGE, CHpglDriverDlg::kOriginList, OnOriginChosen)
    ON_CONTROL(EN_CHANGE, CHpglDriverDlg::kXOffset, OnXOffsetChanged)
    ON_CONTROL(EN_CHANGE, CHpglDriverDlg::kYOffset, OnYOffsetChanged)
END_MESSAGE_MAP()
