// The parameter dialog of a placed part whose kind keeps its ten values in
// a preset DATA\<stem>.dat (80 bytes, the record's values 0-9): choosing a
// kind (or a start, where every start begins at the first kind) reads the
// kind's preset over the values and shows them, the fields the kind does
// not read greyed; a decide that passed writes the preset whole before the
// record goes. A preset that is missing leaves the values as they were.
#pragma once

#include <string>
#include <vector>

#include "machine/part_dialog.h"

class CPresetPartDialog : public CPartDialog {
public:
    struct Kinds {
        std::string (*stem)(const char* kind);
        // Whether the kind of the record reads value `k`; null: every one.
        bool (*uses)(const B_PART& record, int k);
    };

    // `fields`: the edits of values 0, 1, ... in order.
    CPresetPartDialog(Setup setup, std::vector<int> fields, Kinds kinds);

    std::string Stem() const override;

protected:
    void ResetFields() override {}
    void KindChanged() override;
    void BeforeSend() override;
    // Value `k` shown in its edit (the dialog's number of decimals).
    virtual void ShowField(int k);

    const std::vector<int>& Fields() const { return fields_; }

private:
    std::vector<int> fields_;
    Kinds kinds_;
};

template <typename Module>
class CPresetPartDialogOf : public CPresetPartDialog {
public:
    using CPresetPartDialog::CPresetPartDialog;

protected:
    int Deliver(DDE_BUF* record) override {
        Module module;
        return module.OnCommand(record);
    }
};

// The picture of dialog `dialog` in its cell 956, white, figures in white
// drawn black.
library_preview::Caller PartPreview(int dialog);
