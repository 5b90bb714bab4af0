// The batch export (379 DXF, 380 JWC, 381 P21, 382 SFC): a classic file
// dialog of native drawings (template 193) in which the user collects
// drawings from any folders into a list, chooses a target folder and runs
// the conversion. Every listed drawing is read into the live store in turn
// and written by the converter of the format into the target folder under
// its own name; the live drawing waits in a TEMP copy (CLiveStoreKeeper)
// and comes back at the end. A drawing that cannot be read is skipped, so
// nothing is ever written with another drawing's contents under its name.
#pragma once

#include <string>
#include <vector>

#include "platform/commdlg.h"

class CExchangeFiles : public CFileDialog {
public:
    CExchangeFiles(BOOL openFileDialog, const char* defExt, const char* fileName, DWORD flags, const char* filter,
                   CWnd* parent);

    static constexpr UINT kTemplate = 193;
    static constexpr size_t kWorkPathBytes = 356;     // a listed drawing's path
    static constexpr size_t kTargetFolderBytes = 100;  // the target folder with its final '/'
    static constexpr int kListId = 270;
    static constexpr int kLabelId = 956;
    static constexpr int kTargetId = 106;
    static constexpr int kProgressId = 1006;
    static constexpr int kAddId = 212;
    static constexpr int kRemoveId = 213;
    static constexpr int kChangeTargetId = 214;
    static constexpr int kAddAllId = 215;

    static const char* const kNoTargetMessage;
    static const char* const kNoFilesMessage;
    static const char* const kNotConvertedMessage;

    // The command id: 379 DXF, 380 JWC, 381 P21, 382 SFC.
    int format = 0;

    const std::string& TargetFolder() const { return target_; }

    // The dispatcher's batch export hook: the dialog for command `id`, run
    // modally. A format whose converter is not part of the program beeps.
    // 1.
    static int Run(int id);

    void OnPaint();
    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnChangeTarget();
    void OnOK() override;

    DECLARE_MESSAGE_MAP()

private:
    // The text of the folder shown (1088) joined with `name`.
    std::string InFolder(const std::string& name) const;
    // Adds `path` to the list unless an entry begins with it (ignoring
    // case); a path longer than its field is refused with a message.
    void AddEntry(const std::string& path);
    // What a run did beside the files it wrote.
    struct Outcome {
        std::vector<std::string> failed;  // the drawings not converted
        int ellipses = 0;                 // figures the DXF files could not hold
        int images = 0;
        bool stopped = false;  // the user stopped a DXF or SXF write: the rest not written
        std::string sxfLeftOut;  // each SXF file that lost something, with its end message
    };
    // Converts every listed drawing into `outcome`. False when refused: the
    // live drawing's copy could not be written.
    bool Convert(Outcome* outcome);

    std::string target_;
};
