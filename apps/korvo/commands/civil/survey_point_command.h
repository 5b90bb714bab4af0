// CSurveyPointCommand: the survey point commands of menu "土木" > "測量点".
// One module serves them all; each command's own steps hang on the frame
// below: the step machine, the routing of clicks, moves, dialog records and
// popup items, the guide texts, the cancel and the release.
//
// - 1003 "作成": the point table dialog 267 is shown; each of its plot
//   buttons makes one new survey record from the table (survey axes with
//   902, mathematical axes with 901) and moves the current pen's group so
//   that the record lies at the group's zero point.
// - 1011 "測点化": each left click collects the snapped position; the right
//   button (or item 562 of popup 277) offers the positions as a table in
//   dialog 267 in survey axes (X north); its plot, by either button, puts
//   each point where it was clicked and leaves the group's axes and origin
//   as they are.
// - 1004 "一括変更": the record under the cursor is picked, shown selected
//   and its table offered in dialog 267; the plot replaces it.
// - 1008 "点削除": the point under the cursor is deleted from its record.
// - 1007 "単体変更": the point under the cursor is handed to dialog 275,
//   whose change (name, symbol, coordinates, elevation) replaces it.
// - 1045 "検索": dialog 435 lists a record's points; the point clicked in
//   the drawing is shown there.
// - 1009, 1010, 1012: dialog 276 takes the font and size of the texts
//   first; its "ＯＫ" moves the command to its picks.
// - 1013 "開放トラバース", 1014 "放射トラバース": new points by angle and
//   distance from a base line or a picked point, through dialog 278.
// - 1006 "文字移動": a point's name text is picked, placed by its first
//   corner and turned by a third click (survey_text_move.cpp).
// - 1009 "一覧表作成": points of one record picked, then a table of their
//   names, coordinates and elevations dragged and placed
//   (survey_list_table.cpp).
// - 1010 "引き出し線": a leader from a point through a bend to an end,
//   with the point's "X=" and "Y=" texts along its second segment
//   (survey_leader.cpp).
// - 1012 "角度/距離計測表示": the line between two points of one record,
//   then its direction and length as texts beside it
//   (survey_measure.cpp).
//
// A plot reads the survey settings and the table before it changes
// anything, refuses a table whose coordinate is no number naming its row
// and a group of scale 0 with a beep, and records the new record together
// with its group's table entry as one undo step, so that an undo puts the
// group's axes and origin back with the record.
//
// Made by a router for one call; the command, the step, the picks and the
// working record live in statics of the source unit, the hand-over to the
// dialogs in this process's working file (survey_work_file.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/civil.h"
#include "records/dde_buf.h"
#include "civil/survey_settings.h"
#include "civil/survey_work_file.h"
#include "shared/feedback.h"

// The dialogs reach the module through these hooks, so that the module runs
// without them; each default does nothing (a load that is not bound fails).
struct SurveyDialogHooks {
    // Dialog 267: made hidden and emptied at a start, shown (1) or hidden
    // (0), and filled from the working file's record form and shown.
    std::function<void()> prepare_table;
    std::function<void(int mode)> show_table;
    std::function<bool(const std::string& path)> load_table;
    // Dialog 275: made hidden at a start, filled from the working file's
    // record form of one point and shown.
    std::function<void()> prepare_change;
    std::function<bool(const std::string& path)> load_change;
    // Dialog 435: made, refilled and shown at a start; the point clicked
    // shown in its list.
    std::function<void()> prepare_search;
    std::function<void(int record, int point)> show_searched;
    // Dialog 275 hidden by a cancel.
    std::function<void()> hide_change;
    // Dialog 276 (the texts of 1009, 1010, 1012): made with the sizes kept
    // and shown at a start, shown (1) again or hidden (0).
    std::function<void()> prepare_text;
    std::function<void(int mode)> show_text;
    // Dialog 278 (the traverses): made hidden at a start, shown (1) once
    // the base is given, or hidden (0).
    std::function<void()> prepare_traverse;
    std::function<void(int mode)> show_traverse;
};
SurveyDialogHooks& SurveyHooks();
void ResetSurveyHooks();

class CSurveyPointCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    // The command ids.
    static constexpr int kCreate = 1003, kBatchChange = 1004, kTextMove = 1006, kSingleChange = 1007,
                         kDeletePoint = 1008, kListTable = 1009, kLeader = 1010, kCollect = 1011,
                         kAngleDistance = 1012, kOpenTraverse = 1013, kRadialTraverse = 1014, kSearch = 1045;
    // The dialog codes.
    static constexpr int kMathAxes = 901, kSurveyAxes = 902, kRelease = 323;
    // Popup 277.
    static constexpr unsigned kPopupReset = 560, kPopupBack = 561, kPopupFinish = 562;

    // What the command waits for. The traverses count on from their last
    // named step by one per computed point.
    enum Steps : int {
        kStepFirst = 1,   // the first pick, the dialog or the collection
        kStepSecond = 2,  // a record picked, the points collected, a second pick
        kStepThird = 3,   // a third pick or the placing
        kStepTexts = 6,   // the texts of a measure or a leader placed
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

    // The plot of the table in the working file at `path` (its table form)
    // with the axes of `code` (901, 902): 1 when a record was made.
    int PlotTable(const std::string& path, int code);
    // 1011: the click's position added to the working file; the collection
    // offered as a table in dialog 267.
    int CollectPoint(int x, int y);
    int FinishCollection();

    // 1004: the record under the cursor picked, shown selected and handed
    // to dialog 267. 1008: the point under the cursor deleted from its
    // record, one undo step.
    int PickSurvey();
    int DeletePoint();
    // 1007: the point under the cursor handed to dialog 275, and the change
    // form in the working file at `path` applied to it.
    int PickPointToChange();
    int ChangePoint(const std::string& path);
    // 1013: the back-sight (first click) and the station (second click,
    // the last record then receives the points, dialog 278 shown). 1014:
    // the survey point under the cursor as the base. Each OK of dialog 278
    // sets one point off from the station by the traverse form's angle and
    // distance, adds it to that record (or makes a record of it when there
    // is none), draws the leg when asked, one undo step, and goes on from
    // the new point.
    int PickTraverseLine(int x, int y);
    int PickRadialBase();
    int PlotTraversePoint();
    // 1009, 1010, 1012: the text settings form in the working file at
    // `path` taken for the texts to come; the picks begin (step 2).
    int TakeTextSettings(const std::string& path);

    // 1006: the point under the cursor (by its symbol) picked, its name's
    // frame dragged by its first corner, then turned about it; the third
    // click stores the text and its anchor, one undo step.
    int PickNameText();
    int TrackTextPosition(int x, int y);
    int PlaceTextBase(int x, int y);
    int TrackTextAngle(int x, int y);
    int PlaceNameText(int x, int y);
    // 1009: points of one record picked (shown in the selection colour),
    // the table built at an empty click, dragged and placed, one undo step.
    int PickListPoint();
    int BuildListTable(int x, int y);
    int DragListTable(int x, int y);
    int PlaceListTable(int x, int y);
    // 1010: the point, the bend and the end; the leader and its two texts
    // one undo step.
    int PickLeaderPoint();
    int PlaceLeaderBend(int x, int y);
    int TrackLeader(int x, int y);
    int PlaceLeaderEnd(int x, int y);
    // 1012: the start and the end point (the line committed, one step),
    // then the texts dragged along it and placed (another step).
    int PickMeasureStart();
    int PickMeasureEnd();
    int TrackMeasureTexts(int x, int y);
    int PlaceMeasureTexts(int x, int y);

    // For tests: the points picked for a table or a measure.
    static std::vector<int> Picks();

    // For tests: the command, the step, the positions collected, the
    // record and point under the cursor (-1 for none).
    static int Command();
    static int Step();
    static int Collected();
    static int Record();
    static int Point();
    // The texts' font and size (paper millimetres) taken from dialog 276.
    static SurveyTextSettings TextSettings();
    // What the module shows beside the guide's signs: the marks of the
    // point or record under the cursor, the record picked for a change.
    static CFeedback& Feedback();

private:
    int LeftButton(int x, int y);
    int MouseMove(int x, int y);
    // The clicks of 1009, 1010 and 1012 after their text settings.
    int TextStepClick(int x, int y);
    // The point (or, `whole`, the record) under the cursor found and
    // marked: 1 when the hover ran.
    int Hover(int x, int y, bool whole, bool names, const std::function<bool(int, int)>& allowed = {});
    // The marks of the point under the cursor taken off.
    void UnmarkHover();
    // The pen group's character width and height of the texts taken from
    // dialog 276, in base millimetres; false (a beep) for a group that
    // cannot scale them.
    bool TextSize(double* w, double* h);
    // The frames of two texts under way shown as bands.
    void ShowFrames(const S_WORD texts[2]);
    // New lines and texts (at most a page of each) held in block 1 of the
    // work buffer, block 2 a copy: false when the buffer cannot take them.
    bool HoldFigures(const std::vector<LINE>& lines, const std::vector<S_WORD>& texts);
    // The lines and texts moved by `by`, with `polyline` when given,
    // committed and drawn as committed, one undo step; the work buffer
    // emptied. False when nothing could be committed.
    bool CommitFigures(const std::vector<LINE>& lines, const std::vector<S_WORD>& texts, const DPT& by,
                       POLY* polyline = nullptr);
    int RightButton();
    int ApplyDialog(const DDE_BUF& record);
    // A refusal told to the user in a message box: false.
    bool Tell(const std::string& text);
    // The survey settings of the home; a file that cannot be read is told.
    bool ReadSettings(B_SURVEY* settings);
    void ResetAfterChange();
};
