// "測点の設定" (346, the survey menu's 1005 and the point table's
// "プロパティ"): the survey settings of "DATA\srv_param.dat", the colour,
// layer and size of the point symbols and the colour, layer, font and
// size of the name texts. Modal; OK writes the file whole and closes, and
// when it cannot be written says so and stays open; cancel writes nothing.
// The two group fields have no control and go back as they were read.
#pragma once

#include <string>

#include "civil/survey_settings.h"
#include "platform/dialog.h"

constexpr UINT kSurveySetTemplate = 346;

class CSurveySetDlg : public CDialog {
public:
    static constexpr int kPointColour = 266;
    static constexpr int kPointLayer = 267;
    static constexpr int kPointSize = 108;
    static constexpr int kCharWidth = 106;
    static constexpr int kCharHeight = 107;
    static constexpr int kTextColour = 275;
    static constexpr int kTextLayer = 270;
    static constexpr int kFont = 271;

    static constexpr const char* kCaption = "測点の設定";
    static constexpr const char* kDamaged = "測点の設定ファイルが壊れています。設定を０から始めます。";

    explicit CSurveySetDlg(CWnd* parent = nullptr);

    // The settings file; the home's "DATA\srv_param.dat" unless a test
    // gives its own.
    void SetFile(const std::string& path) { path_ = path; }
    const B_SURVEY& Settings() const { return settings_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Tell(const std::string& text);

    std::string path_;
    B_SURVEY settings_{};
    // The last number each size edit gave.
    float point_size_ = 0;
    float char_width_ = 0;
    float char_height_ = 0;
    bool filling_ = false;
};

// Runs dialog 346 modally over the main frame; IDOK when the settings
// were written.
int RunSurveySetDialog();
