// The Options sheet (761), "オプション": its twelve pages made when the
// command starts (each taking its working copy then), shown modally in tab
// order with the first tab open, and, after OK and the frame's question,
// applied in their fixed order inside one COptionsApply. The pages live from
// the sheet's start until the apply, or until Cancel.
//
// The main frame does what lies around the sheet (dialogs hidden, display
// rates kept and re-applied, the question, the auto-save timer, the
// repaint); the two hooks it calls are RunOptionsSheet and ApplyOptions.
#pragma once

#include <memory>
#include <vector>

#include "settings/options_page.h"

constexpr const char* kOptionsCaption = "オプション";

// A page's place on the sheet: its dialog template, its tab (1 the first)
// and its turn in the apply (1 the first).
struct OptionsPagePlace {
    UINT page;
    int tab;
    int apply;
};

// The twelve pages' places, in the order they are made.
const std::vector<OptionsPagePlace>& OptionsPagePlaces();

// Makes the twelve pages (in their making order), runs the sheet
// and answers IDOK or IDCANCEL. After Cancel, or a sheet that could not be
// shown, the pages are gone; after OK they wait for ApplyOptions.
int RunOptionsSheet();

// Applies the pages kept by the last OK, in the apply order, `answer` 1
// also storing the paper and the groups as start values; then says in one
// message what could not be written, and ends the pages (in the reverse of
// their making order). Nothing without kept pages.
void ApplyOptions(int answer);

// The pages kept between RunOptionsSheet and ApplyOptions, in making order
// (empty outside); for the tests' look at the working copies.
const std::vector<std::unique_ptr<COptionsPage>>& KeptOptionsPages();
