// The modeless parameter dialog of a command module: one object per dialog
// for the program's life, its window made on the first ShowFor (and made
// again when the window system took it away), reporting to its module by
// DDE_BUF records:
// - the decide button (902, also Enter) and a dialog's own value buttons:
//   the dialog's values as the payload, sent only when they pass the
//   dialog's check (else a beep and the dialog stays open), then hidden;
// - the cancel button (323, also Esc and the close box): a kind-6 record
//   of code 323 without payload, which releases the command, then hidden.
// Number fields are bound to doubles: a text that reads as a finite number
// replaces the value (as a single-precision number), any other keeps it.
// A dialog derives from CModuleDialogOf<Module> and gives its check, its
// payload and, where it is not 6, the kind of its records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "records/dde_buf.h"
#include "shared/white_dialog.h"

class CModuleDialog : public CWhiteDialog {
public:
    static constexpr int kDecide = 902;
    static constexpr int kCancel = 323;
    static constexpr int kFirstField = 106;

    explicit CModuleDialog(UINT templateId);

    // Makes the window when it is not there, brings the main window
    // forward, keeps `id` as the command the records name, shows the bound
    // number fields, shows the dialog in front and gives the focus field
    // (edit 106 unless the dialog chose another) the keyboard with its
    // whole text selected. 0 when the window cannot be made.
    int ShowFor(int id);
    // Makes the window hidden when it is not there (the dialogs that are
    // made at a command's start and shown only later) and brings the main
    // window forward. 0 when the window cannot be made.
    int Open();
    // 0 when the window was never made; mode 0 hides it, 1 shows it as
    // ShowFor does, for the command it already names. 1 otherwise.
    int Show(int mode);
    // The record of `code` with the dialog's values to the module when they
    // pass its check, the dialog hidden: 1. Otherwise a beep, the dialog
    // stays: 0.
    int SendParameters(int code);
    // The cancel record to the module, the dialog hidden.
    void SendCancel();

    int Command() const { return command_; }
    bool Made() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A command's function key pressed in the dialog goes to the main
    // frame's keys; every other key stays with the dialog's controls.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // Binds edit `id` to *value: written at every ShowFor, read at every
    // change of its text. Called in the dialog's constructor.
    void NumberField(int id, double* value);
    void SetFocusField(int id) { focus_ = id; }

    // What a dialog gives for the record of `code`: whether its values
    // pass (most want a value above 0), the record's kind, and its payload.
    virtual bool ValuesPass(int code) const;
    virtual int RecordKind(int code) const;
    virtual std::vector<uint8_t> Payload(int code) const;
    // Texts and lists other than the number fields, before the dialog shows.
    virtual void ShowValues() {}
    // Hands the record to the module (CModuleDialogOf: a module object on
    // this call's stack; a dialog may go through the dispatcher instead).
    virtual int Deliver(DDE_BUF* record) = 0;

    // The payload of one value (a double, a record).
    template <typename T>
    static std::vector<uint8_t> PayloadOf(const T& value) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        return std::vector<uint8_t>(bytes, bytes + sizeof(T));
    }
    // `n` bytes from `from` put after the payload's end. Grown and copied
    // in two steps: the optimiser of GCC 12 warns falsely of an overflow
    // where a vector's insert follows its making.
    static void AppendBytes(std::vector<uint8_t>* payload, const void* from, size_t n) {
        const size_t at = payload->size();
        payload->resize(at + n);
        if (n > 0) std::memcpy(payload->data() + at, from, n);
    }

private:
    struct Field {
        int id;
        double* value;
        float parsed;
    };
    int Send(int code, int kind, const std::vector<uint8_t>& payload);
    void ShowFields();

    UINT template_;
    std::vector<Field> fields_;
    bool created_ = false;
    int command_ = 0;
    int focus_ = kFirstField;
    // True while the fields are being written: the texts shown are rounded
    // to the dialogs' decimals, and reading them back would change values
    // the user never touched.
    bool showing_ = false;
};

template <typename Module>
class CModuleDialogOf : public CModuleDialog {
public:
    using CModuleDialog::CModuleDialog;

protected:
    int Deliver(DDE_BUF* record) override {
        Module module;
        return module.OnCommand(record);
    }
};
