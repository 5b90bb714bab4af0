// "検索" (387) and "文字列変換" (388): the modeless dialogs of the text
// search and replace command. One object each for the program's life, made
// on the command's first start and then only shown and hidden; each string
// is read whole at every change of its edit. They hand their buttons to the
// command as DDE_BUF records: the search string (and the replacement) with
// code 902, kind 6 to search on, kind 7 to replace; "ｷｬﾝｾﾙ", Esc and the
// close box send 323 and hide the dialog.
#pragma once

#include "shared/white_dialog.h"
#include "text/text_search_command.h"
#include "textsearch/textsearch.h"

constexpr UINT kTextSearchTemplate = 387;
constexpr UINT kTextReplaceTemplate = 388;

// What the two dialogs do alike: made once, shown with the whole search
// string selected and the focus on it, hidden.
class CTextFindDialog : public CWhiteDialog {
public:
    static constexpr int kFindField = 106;
    static constexpr int kCancel = 323;

    void MakeIfNeeded();
    void ShowForInput();
    void HideIfMade();

    char find[kSearchTextBytes] = {};

protected:
    explicit CTextFindDialog(UINT templateId) : CWhiteDialog(templateId), template_(templateId) {}

private:
    const UINT template_;
    bool created_ = false;
};

class CTextSearchDlg : public CTextFindDialog {
public:
    static constexpr int kNext = 902;

    CTextSearchDlg();
    static CTextSearchDlg& Instance();

    BOOL OnInitDialog() override;
    void OnOK() override;      // Enter, "次を検索"
    void OnCancel() override;  // Esc, the close box, "ｷｬﾝｾﾙ"

    int command = CTextSearchCommand::kSearch;

protected:
    void OnFindChange();
    void OnNext();
    void OnCancelButton();
    DECLARE_MESSAGE_MAP()
};

class CTextReplaceDlg : public CTextFindDialog {
public:
    static constexpr int kReplaceField = 107;
    static constexpr int kNext = 212;
    static constexpr int kReplace = 213;

    CTextReplaceDlg();
    static CTextReplaceDlg& Instance();

    BOOL OnInitDialog() override;
    void OnOK() override;      // Enter: search on when there is a search string
    void OnCancel() override;  // Esc, the close box, "ｷｬﾝｾﾙ"

    char replacement[kSearchTextBytes] = {};

protected:
    void OnFindChange();
    void OnReplacementChange();
    void OnNext();
    void OnReplace();
    void OnCancelButton();
    DECLARE_MESSAGE_MAP()

private:
    void EnableButtons();
    void Send(int kind);
};

// The command's hooks bound to the two dialogs.
void InstallTextSearchDialogs();
