// The layer edit's operations on the data of one layer over every list of
// the drawing: delete, attribute change, exchange and move, one member per
// list and family. The members change the records where they lie, in the
// lists' process-wide stores, and write no undo step: the layer edit keeps a
// snapshot of the whole drawing for its Cancel.
//
// Every run visits the lists in the order of the native file's sections
// (grid, pillar, wall, opening, steel, architectural object, sign, hatching,
// placed block, stair, body, multi-line text, dimension, bitmap, spline,
// polyline, label, balloon, contour line, survey point, cross-section, paper
// frame, rebar, rebar dimension, rebar mark, clothoid, road) with the single
// figures last, except the move, which takes the single figures first.
//
// What a member reads from the state: A (`a`), B (`b`), the picked and
// armed flags, the apply flags and the attribute record `attr` (its layer
// is the target T, a working index). Nothing here checks A, B or T against
// the working table: the dialog checks them before it calls.
#pragma once

#include "layer/layer_edit_state.h"

class CLayerListEdit : public virtual LayerEditState {
public:
    // Button 216: the paste when cut is armed, then the exchange when
    // exchange is armed.
    void OnExecute();

    // The move of A onto B, then the selection's picked and cut flags
    // cleared (A and B kept) and AfterPaste. Returns 1.
    int PasteLayer();

    // Moves the data of layer A onto B over every list, single figures
    // first. With A equal to B it beeps and changes nothing. Returns 1.
    int MoveLayer();

    // Swaps layers A and B over every list, then clears the whole selection
    // and calls AfterExchange. Returns 0 and changes nothing unless
    // exchange is armed and A differs from B; else 1.
    int ExchangeLayer();

    // The 28 deletes of layer A's data in list order (button 213). Returns 1.
    int DeleteLayerData();

    // The 28 attribute changes of layer A's data in list order (button
    // 212). Returns 1.
    int ChangeLayerAttrs();

    // Removes every record with a deciding figure on layer A.
    int DeleteLayerStreet();
    int DeleteLayerPillar();
    int DeleteLayerWall();
    int DeleteLayerOpenwall();
    int DeleteLayerSteel();
    int DeleteLayerArcObj();
    int DeleteLayerSign();
    int DeleteLayerHatching();
    int DeleteLayerObject();
    int DeleteLayerStair();
    int DeleteLayerKutai();
    int DeleteLayerMtext();
    int DeleteLayerMeasure();
    int DeleteLayerBitmap();
    int DeleteLayerSpline();
    int DeleteLayerPoly();
    int DeleteLayerLabel();
    int DeleteLayerBalloon();
    int DeleteLayerIsoLine();
    int DeleteLayerSurveyPt();
    int DeleteLayerCross();
    int DeleteLayerSheetFrame();
    int DeleteLayerRebar();
    int DeleteLayerRebarDim();
    int DeleteLayerRebarMark();
    int DeleteLayerClosoid();
    int DeleteLayerRoute();
    int DeleteLayerSingle();

    // Applies the chosen attributes to the walked figures on layer A.
    int ChangeLayerAttrStreet();
    int ChangeLayerAttrPillar();
    int ChangeLayerAttrWall();
    int ChangeLayerAttrOpenwall();
    int ChangeLayerAttrSteel();
    int ChangeLayerAttrArcObj();
    int ChangeLayerAttrSign();
    int ChangeLayerAttrHatching();
    int ChangeLayerAttrObject();
    int ChangeLayerAttrStair();
    int ChangeLayerAttrKutai();
    int ChangeLayerAttrMtext();
    int ChangeLayerAttrMeasure();
    int ChangeLayerAttrBitmap();
    int ChangeLayerAttrSpline();
    int ChangeLayerAttrPoly();
    int ChangeLayerAttrLabel();
    int ChangeLayerAttrBalloon();
    int ChangeLayerAttrIsoLine();
    int ChangeLayerAttrSurveyPt();
    int ChangeLayerAttrCross();
    int ChangeLayerAttrSheetFrame();
    int ChangeLayerAttrRebar();
    int ChangeLayerAttrRebarDim();
    int ChangeLayerAttrRebarMark();
    int ChangeLayerAttrClosoid();
    int ChangeLayerAttrRoute();
    int ChangeLayerAttrSingle();

    // Swaps layers A and B of the walked figures.
    int ExchangeLayerStreet();
    int ExchangeLayerPillar();
    int ExchangeLayerWall();
    int ExchangeLayerOpenwall();
    int ExchangeLayerSteel();
    int ExchangeLayerArcObj();
    int ExchangeLayerSign();
    int ExchangeLayerHatching();
    int ExchangeLayerObject();
    int ExchangeLayerStair();
    int ExchangeLayerKutai();
    int ExchangeLayerMtext();
    int ExchangeLayerMeasure();
    int ExchangeLayerBitmap();
    int ExchangeLayerSpline();
    int ExchangeLayerPoly();
    int ExchangeLayerLabel();
    int ExchangeLayerBalloon();
    int ExchangeLayerIsoLine();
    int ExchangeLayerSurveyPt();
    int ExchangeLayerCross();
    int ExchangeLayerSheetFrame();
    int ExchangeLayerRebar();
    int ExchangeLayerRebarDim();
    int ExchangeLayerRebarMark();
    int ExchangeLayerClosoid();
    int ExchangeLayerRoute();
    int ExchangeLayerSingle();

    // Moves the walked figures (and the move's own settings) of layer A
    // onto B.
    int MoveLayerStreet();
    int MoveLayerPillar();
    int MoveLayerWall();
    int MoveLayerOpenwall();
    int MoveLayerSteel();
    int MoveLayerArcObj();
    int MoveLayerSign();
    int MoveLayerHatching();
    int MoveLayerObject();
    int MoveLayerStair();
    int MoveLayerKutai();
    int MoveLayerMtext();
    int MoveLayerMeasure();
    int MoveLayerBitmap();
    int MoveLayerSpline();
    int MoveLayerPoly();
    int MoveLayerLabel();
    int MoveLayerBalloon();
    int MoveLayerIsoLine();
    int MoveLayerSurveyPt();
    int MoveLayerCross();
    int MoveLayerSheetFrame();
    int MoveLayerRebar();
    int MoveLayerRebarDim();
    int MoveLayerRebarMark();
    int MoveLayerClosoid();
    int MoveLayerRoute();
    int MoveLayerSingle();

protected:
    // Called by PasteLayer after the move and after the picked and cut
    // flags are cleared. The dialog must refresh the enabled state of its
    // buttons, uncheck check box 220 "切り取り" (BM_SETCHECK 0) and
    // invalidate the rectangle of group box 955 in its client coordinates
    // with erasing, so that the six layer previews repaint.
    virtual void AfterPaste() {}

    // Called by ExchangeLayer after the swap and after the whole selection
    // is cleared. The dialog must refresh the enabled state of its buttons,
    // uncheck check box 225 "交換" (BM_SETCHECK 0) and invalidate group box
    // 955 as AfterPaste does.
    virtual void AfterExchange() {}
};
