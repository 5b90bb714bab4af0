// Dialog 271 "幾何公差": the characteristic (list 266), the character size
// (106), the font of the drawing's font table (list 267), the tolerance
// value (108) and the datum (110), with the characteristic's picture.
// Every start begins at "真直度" with the first font and the preset
// DATA\kousa1.dat; a change of characteristic loads its preset's size; the
// decide writes the characteristic's preset (580 bytes). Esc ends the
// command.
#pragma once

#include "machine/part_dialog.h"
#include "machine/part_presets.h"
#include "machine/tolerance_command.h"

class CToleranceDlg : public CPartDialogOf<CToleranceCommand> {
public:
    static constexpr int kSize = 106;
    static constexpr int kValue = 108;
    static constexpr int kDatum = 110;
    static constexpr int kFontList = 267;

    CToleranceDlg();
    std::string Stem() const override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The preset's layout, whole and as a change of kind reads it.
    static const part_presets::Layout& PresetLayout();
    static const part_presets::Layout& SizeLayout();

protected:
    void ResetFields() override;
    void KindChanged() override;
    void ShowValues() override;
    bool ValuesPass(int code) const override;
    void BeforeSend() override;

private:
    void FillFonts();
    // The preset's fields of `layout` into the record.
    void LoadPreset(const part_presets::Layout& layout);
    // A text edit read into its field; false when it is longer than the field.
    bool ReadText(int id, char* field, size_t room) const;

    bool resetting_ = false;
};

CToleranceDlg& ToleranceDialog();
