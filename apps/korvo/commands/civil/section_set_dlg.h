// The section settings dialogs, modal: "横断図の設定" (336, 1023) over
// "DATA\sec1_param.dat" and "縦断図の設定" (334, 1024) over
// "DATA\sec2_param.dat". Both choose one of the first four pens in 268 and
// show its colour (266), layer (267) and line kind (269); their other boxes
// and edits each hold one field of the file. OK writes the file whole and
// closes, and when it cannot be written says so and stays open; cancel
// writes nothing. Pens 4-9, the shown bytes and the group fields have no
// control and go back as they were read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "civil/section_settings.h"
#include "platform/dialog.h"

constexpr UINT kCrossSectionSetTemplate = 336;
constexpr UINT kLongSectionSetTemplate = 334;

// What the two dialogs share: the pen choice and the fields of the file,
// held as the file's bytes.
class CSectionSetDlg : public CDialog {
public:
    static constexpr int kPen = 268;
    static constexpr int kPenColour = 266;
    static constexpr int kPenLayer = 267;
    static constexpr int kLineKind = 269;
    static constexpr int kShownPens = 4;
    static constexpr const char* kDamaged = "設定ファイルが壊れています。設定を０から始めます。";

    void SetFile(const std::string& path) { path_ = path; }
    int Pen() const { return pen_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    enum class ListKind { kColour, kLayer, kFont };
    struct ListField {
        int id;
        ListKind kind;
        size_t offset;  // of an int32 in the file's bytes
    };
    struct NumberField {
        int id;
        size_t offset;       // of a double
        size_t also = 0;     // a second double that takes the same value; 0 for none
    };
    struct OptionField {
        int id;
        size_t offset;  // of a byte
    };

    CSectionSetDlg(UINT templ, CWnd* parent, void* block, size_t size, const char* const pen_names[kShownPens]);

    // The derived dialog's file, its reader and writer over the bytes.
    virtual std::string HomeFile() const = 0;
    virtual SectionSettingsRead Read(const std::string& path) = 0;
    virtual bool Write(const std::string& path, std::string* error) const = 0;

    std::vector<ListField> lists_;
    std::vector<NumberField> numbers_;
    std::vector<OptionField> options_;

private:
    int32_t Int(size_t offset) const;
    void SetInt(size_t offset, int32_t value);
    double Double(size_t offset) const;
    void SetDouble(size_t offset, double value);
    size_t PenOffset(size_t field) const;
    void ShowPen();
    void Fill(const ListField& field);
    bool TakeList(int id, int at);
    void Tell(const std::string& text);

    unsigned char* block_;
    size_t size_;
    const char* const* pen_names_;
    std::string path_;
    int pen_ = 0;
    std::vector<float> parsed_;  // the last number of each edit
    bool filling_ = false;
};

class CCrossSectionSetDlg : public CSectionSetDlg {
public:
    explicit CCrossSectionSetDlg(CWnd* parent = nullptr);
    const B_CROSS_SECTION& Settings() const { return settings_; }

private:
    std::string HomeFile() const override;
    SectionSettingsRead Read(const std::string& path) override;
    bool Write(const std::string& path, std::string* error) const override;

    B_CROSS_SECTION settings_{};
};

class CLongSectionSetDlg : public CSectionSetDlg {
public:
    explicit CLongSectionSetDlg(CWnd* parent = nullptr);
    const B_SECTION& Settings() const { return settings_; }

private:
    std::string HomeFile() const override;
    SectionSettingsRead Read(const std::string& path) override;
    bool Write(const std::string& path, std::string* error) const override;

    B_SECTION settings_{};
};

// Run dialogs 336 and 334 modally over the main frame; IDOK when written.
int RunCrossSectionSetDialog();
int RunLongSectionSetDialog();
