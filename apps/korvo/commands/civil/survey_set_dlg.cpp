/*
 * Edits the survey settings in a modal dialog. OnInitDialog reads the file into settings_ and
 * fills the controls, OnCommand copies each change back into settings_, and OnOK writes them to
 * the same path. Until then the file is untouched, so cancelling drops the edits.
 */
#include "civil/survey_set_dlg.h"

#include "PeerLink/PeerLink.h"
#include "civil/civil_colours.h"
#include "civil/civil_lists.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/number_field.h"

namespace {

// Null when the control is missing or is no combo box; OnCommand treats that as no selection.
CComboBox* Combo(CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

}  // namespace

CSurveySetDlg::CSurveySetDlg(CWnd* parent) : CDialog(kSurveySetTemplate, parent) {}

void CSurveySetDlg::Tell(const std::string& text) {
    ::MessageBox(GetSafeHwnd(), text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CSurveySetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A path set beforehand is kept; only an empty one falls back to the home file.
    if (path_.empty()) path_ = survey_settings::HomeFile();
    const SurveySettingsRead read = survey_settings::Read(path_, &settings_);
    // Each size is held twice, as a double in settings_, which is what gets written, and as a
    // float handed to ReadNumberField beside it. Both start from the same value.
    point_size_ = static_cast<float>(settings_.symbol_size);
    char_width_ = static_cast<float>(settings_.char_width);
    char_height_ = static_cast<float>(settings_.char_height);
    // Setting an edit field's text sends EN_CHANGE at once. Without this flag OnCommand would read
    // the fields back into settings_ while they are still being filled.
    filling_ = true;
    civil_colours::Fill(Combo(*this, kPointColour), settings_.figure_colour);
    civil_lists::FillLayers(Combo(*this, kPointLayer), settings_.figure_layer);
    ShowNumberField(*this, kPointSize, settings_.symbol_size);
    ShowNumberField(*this, kCharWidth, settings_.char_width);
    ShowNumberField(*this, kCharHeight, settings_.char_height);
    civil_colours::Fill(Combo(*this, kTextColour), settings_.text_colour);
    civil_lists::FillLayers(Combo(*this, kTextLayer), settings_.text_layer);
    civil_lists::FillFonts(Combo(*this, kFont), settings_.text_font);
    filling_ = false;
    // Only a damaged file is reported, and only once the controls are filled; they show whatever
    // settings_ holds after the read.
    if (read == SurveySettingsRead::kDamaged) Tell(kDamaged);
    return TRUE;
}

BOOL CSurveySetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (filling_) return CDialog::OnCommand(wParam, lParam);
    // Windows sends EN_UPDATE before EN_CHANGE for the same edit, so one keystroke can lead to two
    // reads of the field.
    if (code == EN_CHANGE || code == EN_UPDATE) {
        // The block is packed: its doubles are read through aligned copies.
        double value = 0;
        switch (id) {
            case kPointSize:
                // Starting from the present setting means that it survives if ReadNumberField
                // leaves the value alone.
                value = settings_.symbol_size;
                ReadNumberField(*this, id, &point_size_, &value);
                settings_.symbol_size = value;
                return TRUE;
            case kCharWidth:
                value = settings_.char_width;
                ReadNumberField(*this, id, &char_width_, &value);
                settings_.char_width = value;
                return TRUE;
            case kCharHeight:
                value = settings_.char_height;
                ReadNumberField(*this, id, &char_height_, &value);
                settings_.char_height = value;
                return TRUE;
            default: break;
        }
    }
    if (code == CBN_SELCHANGE) {
        CComboBox* list = Combo(*this, id);
        const int at = list != nullptr ? list->GetCurSel() : -1;
        if (at < 0) return TRUE;
        switch (id) {
            // The remainder keeps the index inside the colour table. Colours are stored as RGB
            // values, but layers and fonts as the row number itself, so the order in which their
            // boxes are filled decides what is saved.
            case kPointColour: settings_.figure_colour = civil_colours::kEntries[at % civil_colours::kCount].rgb; break;
            case kTextColour: settings_.text_colour = civil_colours::kEntries[at % civil_colours::kCount].rgb; break;
            case kPointLayer: settings_.figure_layer = at; break;
            case kTextLayer: settings_.text_layer = at; break;
            case kFont: settings_.text_font = at; break;
            default: return CDialog::OnCommand(wParam, lParam);
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSurveySetDlg::OnOK() {
    std::string error;
    if (!survey_settings::Write(path_, settings_, &error)) {
        // Closing now would lose what the user set.
        Tell(error);
        return;
    }
    EndDialog(IDOK);
}

// IDOK comes back only after a successful write, because OnOK keeps the dialog open when writing
// fails.
int RunSurveySetDialog() {
    CSurveySetDlg dialog(CPeerLink::Pwnd);
    return static_cast<int>(dialog.DoModal());
}
