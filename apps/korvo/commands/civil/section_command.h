// CSectionCommand: the cross and longitudinal section commands of menu
// "土木" (1015-1018, 1046-1049). One module for the eight: the step machine,
// the hover over whole sections (1016, 1046, 1047) or single profiles (1018,
// 1048, 1049) with their marks, the guide texts, the cancel and the release.
//
// 1015 builds a cross section from the table of dialog 321 with the
// settings of "DATA\sec1_param.dat" in the current pen's group; it follows
// the cursor until a click places it at the snapped point, one undo step.
// 1017 builds a longitudinal section from the stations of dialog 333 with
// "DATA\sec2_param.dat" (its ground profile and, switched on, its plan
// profile) and moves the current pen's group so that the section's centre
// lies at the paper's zero point; the record and the group's entry are one
// undo step. 1047 adds a profile to the longitudinal section picked (a
// table of other stations becomes a profile of its own) and 1018 changes
// the heights of the profile picked, each handing the pick to dialog 439.
// 1048 and 1049 delete the profile picked under the cursor: the section is
// built anew without it and replaces the old one as one undo step; a
// section whose last profile goes is removed. The builds, picks and dialogs
// of the other five come with their steps.
//
// A build reads its settings and table and checks them before anything
// changes: a file that cannot be read is named, a row whose distance or
// height is no number names the row, a group of scale 0 beeps.
//
// Made by a router for one call; the command, the step and the section
// under the cursor live in statics of the source unit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/civil.h"
#include "civil/section_work_file.h"
#include "records/dde_buf.h"
#include "shared/feedback.h"

// The dialogs reach the module through these hooks, so that the module runs
// without them; each default does nothing.
struct SectionDialogHooks {
    // Dialog 321: made hidden and emptied for command `id`, shown (1) or
    // hidden (0).
    std::function<void(int id)> prepare_cross;
    std::function<void(int mode)> show_cross;
    // Dialog 321 hidden.
    std::function<void()> hide_all;
    // Dialog 333: made hidden and emptied, shown (1) or hidden (0).
    std::function<void()> prepare_long;
    std::function<void(int mode)> show_long;
    // Dialog 439 with its height bar: made hidden and emptied for command
    // `id`, shown (1) or hidden (0), and the hand-over file at `path` of
    // the section or profile picked loaded and shown (false when it cannot
    // be read).
    std::function<void(int id)> prepare_edit;
    std::function<void(int mode)> show_edit;
    std::function<bool(const std::string& path)> load_edit;
};
SectionDialogHooks& SectionHooks();
void ResetSectionHooks();

class CSectionCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCrossMake = 1015, kCrossChange = 1016, kLongMake = 1017, kLongChange = 1018,
                         kCrossAdd = 1046, kLongAdd = 1047, kLongDelete = 1048, kCrossDelete = 1049;
    static constexpr int kRelease = 323;

    enum Steps : int {
        kStepPick = 1,  // pick a section or a profile, or fill the table
        kStepEdit = 2,  // the edit dialog open, or the new section following the cursor
    };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();
    int OnPopup(unsigned id);

    // 1015: the cross section of the table file at `path` built to follow
    // the cursor (1), and placed at the click (x, y).
    int MakeCrossSection(const std::string& path);
    int PlaceCrossSection(int x, int y);
    // 1017: the longitudinal section of the longitudinal table file at
    // `path` built with "DATA\sec2_param.dat" in the current pen's group,
    // whose origin moves so that the section's centre lies at the paper's
    // zero point; one undo step with the group's entry. 1 when stored.
    int MakeLongSection(const std::string& path);
    // 1047: the longitudinal section under the cursor picked and handed
    // over with its ground heights; the table file at `path` added to it
    // as its next profile (its rows the same stations) or stored as a
    // profile of its own. 1018: the profile under the cursor picked, shown
    // selected and handed over with its heights; the table file's heights
    // replace that profile's. Each change one undo step.
    // 1016, 1046: the cross section under the cursor picked (1016 shows
    // it selected) and handed over with its last profile's heights; the
    // table file at `path` rebuilt in its place (1016) or added over it as
    // profile 1 (1046), with its reference row and at its offset.
    int PickCrossSection();
    int ChangeCrossSection(const std::string& path);
    int AddCrossSection(const std::string& path);
    int PickLongSection();
    int PickLongProfile();
    int AddLongSection(const std::string& path);
    int ChangeLongSection(const std::string& path);

    // For tests: the command, the step, the section and profile under the
    // cursor (-1 for none), the section built to be placed (null when
    // none) and its reference point in drawing units.
    static const SECTION* Built();
    static DPT Anchor();
    static int Step();
    static int Record();
    static int Profile();
    // The hover marks of the section or profile under the cursor.
    static CFeedback& Feedback();

private:
    // The hover steps: 1 when one ran.
    int MouseMove(int x, int y);
    void DragSection(int x, int y);
    bool Tell(const std::string& text);
    void HoverSection(int x, int y);
    void HoverProfile(int x, int y);
    void Mark(int record, int profile);
    int DeleteProfile();
    int HandPick(const SectionHandOver& hand_over);
    bool TableRows(const SectionTable& table, int column, std::vector<STATION_ROW>* rows,
                   const std::function<bool(bool given, double height)>& present);
    bool Replace(int old, SECTION* made);
    bool StoreNew(SECTION* made);
    void AfterChange(const std::string& path);
};
