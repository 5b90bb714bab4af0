// The layer edit's sequences over every list: the paste, the move, the
// exchange, and the delete and attribute change runs the dialog's buttons
// start.
#include "layer/layer_list_edit.h"

#include "platform/ui.h"

// Both flags are tested in turn, but the dialog arms only one of them at a time. With neither
// armed nothing happens.
void CLayerListEdit::OnExecute() {
    if (cut_armed) PasteLayer();
    if (exchange_armed) ExchangeLayer();
}

// The cut ends here even if MoveLayer only beeped because A and B are equal. a and b keep their
// values, so AfterPaste can still read both layers.
int CLayerListEdit::PasteLayer() {
    MoveLayer();
    selected = 0;
    cut_armed = 0;
    AfterPaste();
    return 1;
}

// The steps take no arguments and work on the a and b of the shared state, which must not change
// during the run. The four runs in this file name the same kinds of list, so a new kind has to be
// added to each, or its records would be passed over. The result is 1 even when nothing moved.
int CLayerListEdit::MoveLayer() {
    if (a == b) {
        MessageBeep(0xFFFFFFFF);
        return 1;
    }
    MoveLayerSingle();
    MoveLayerStreet();
    MoveLayerPillar();
    MoveLayerWall();
    MoveLayerOpenwall();
    MoveLayerSteel();
    MoveLayerArcObj();
    MoveLayerSign();
    MoveLayerHatching();
    MoveLayerObject();
    MoveLayerStair();
    MoveLayerKutai();
    MoveLayerMtext();
    MoveLayerMeasure();
    MoveLayerBitmap();
    MoveLayerSpline();
    MoveLayerPoly();
    MoveLayerLabel();
    MoveLayerBalloon();
    MoveLayerIsoLine();
    MoveLayerSurveyPt();
    MoveLayerCross();
    MoveLayerSheetFrame();
    MoveLayerRebar();
    MoveLayerRebarDim();
    MoveLayerRebarMark();
    MoveLayerClosoid();
    MoveLayerRoute();
    return 1;
}

int CLayerListEdit::ExchangeLayer() {
    // A refused exchange returns 0 and leaves the box armed and the picks in place, so another
    // layer can still be chosen.
    if (!exchange_armed || a == b) return 0;
    ExchangeLayerStreet();
    ExchangeLayerPillar();
    ExchangeLayerWall();
    ExchangeLayerOpenwall();
    ExchangeLayerSteel();
    ExchangeLayerArcObj();
    ExchangeLayerSign();
    ExchangeLayerHatching();
    ExchangeLayerObject();
    ExchangeLayerStair();
    ExchangeLayerKutai();
    ExchangeLayerMtext();
    ExchangeLayerMeasure();
    ExchangeLayerBitmap();
    ExchangeLayerSpline();
    ExchangeLayerPoly();
    ExchangeLayerLabel();
    ExchangeLayerBalloon();
    ExchangeLayerIsoLine();
    ExchangeLayerSurveyPt();
    ExchangeLayerCross();
    ExchangeLayerSheetFrame();
    ExchangeLayerRebar();
    ExchangeLayerRebarDim();
    ExchangeLayerRebarMark();
    ExchangeLayerClosoid();
    ExchangeLayerRoute();
    ExchangeLayerSingle();
    // Cleared only after the last list, since each step needs a and b. Unlike after a paste, both
    // are already 0 when AfterExchange runs.
    ClearSelection();
    AfterExchange();
    return 1;
}

// Does not check a; OnDelete does that first. The working list is left as it is, and closing the
// gap in it and in the numbering is the caller's part.
int CLayerListEdit::DeleteLayerData() {
    DeleteLayerStreet();
    DeleteLayerPillar();
    DeleteLayerWall();
    DeleteLayerOpenwall();
    DeleteLayerSteel();
    DeleteLayerArcObj();
    DeleteLayerSign();
    DeleteLayerHatching();
    DeleteLayerObject();
    DeleteLayerStair();
    DeleteLayerKutai();
    DeleteLayerMtext();
    DeleteLayerMeasure();
    DeleteLayerBitmap();
    DeleteLayerSpline();
    DeleteLayerPoly();
    DeleteLayerLabel();
    DeleteLayerBalloon();
    DeleteLayerIsoLine();
    DeleteLayerSurveyPt();
    DeleteLayerCross();
    DeleteLayerSheetFrame();
    DeleteLayerRebar();
    DeleteLayerRebarDim();
    DeleteLayerRebarMark();
    DeleteLayerClosoid();
    DeleteLayerRoute();
    DeleteLayerSingle();
    return 1;
}

// Expects a to be checked and the apply flags to be final. OnAttrChange may have switched
// apply_layer off for just this run, and it restores the flag afterwards.
int CLayerListEdit::ChangeLayerAttrs() {
    ChangeLayerAttrStreet();
    ChangeLayerAttrPillar();
    ChangeLayerAttrWall();
    ChangeLayerAttrOpenwall();
    ChangeLayerAttrSteel();
    ChangeLayerAttrArcObj();
    ChangeLayerAttrSign();
    ChangeLayerAttrHatching();
    ChangeLayerAttrObject();
    ChangeLayerAttrStair();
    ChangeLayerAttrKutai();
    ChangeLayerAttrMtext();
    ChangeLayerAttrMeasure();
    ChangeLayerAttrBitmap();
    ChangeLayerAttrSpline();
    ChangeLayerAttrPoly();
    ChangeLayerAttrLabel();
    ChangeLayerAttrBalloon();
    ChangeLayerAttrIsoLine();
    ChangeLayerAttrSurveyPt();
    ChangeLayerAttrCross();
    ChangeLayerAttrSheetFrame();
    ChangeLayerAttrRebar();
    ChangeLayerAttrRebarDim();
    ChangeLayerAttrRebarMark();
    ChangeLayerAttrClosoid();
    ChangeLayerAttrRoute();
    ChangeLayerAttrSingle();
    return 1;
}
