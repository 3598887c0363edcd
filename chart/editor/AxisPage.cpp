/*
 * Edits the axes of a chart live: most control changes go straight to the axis held in axis_,
 * while the limit and increment dialogs work on copies until OK. Choosing a row in either axis
 * list runs SetAxis and then PageAxisChange, which fills the active tab from the axis. Filling
 * controls can set off their own change handlers, so the flags filling_, setting_, rangeFilling_
 * and itemsFilling_ mark changes made by code, and each handler tests the flag that its fill
 * routine raises. Pen, shape and margin editors are embedded on first need and then rebound; they
 * must let go of an axis before it is freed. Where the axis refuses a value with AxisException,
 * the message is shown and the control goes back to what the axis holds.
 */
#include "chart/editor/AxisPage.h"

#include <cmath>

#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/ErrorBox.h"
#include "chart/core/TextRoutines.h"
#include "chart/core/ZebConst.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/EditorHelpers_p.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/EmbeddedShapeForms.h"
#include "chart/editor/FormatEditor.h"
#include "chart/editor/MarginsEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// The first six rows of the list are the fixed axes. Custom axes follow at the row equal to their
// index in Axes(), so row 6 is the first custom axis.
constexpr int StandardAxisRows = 6;

String showAxisValue(bool dateTime, double value)
{
    if (!dateTime) return FloatToStr(value);
    // A value outside the shown dates appears as a time alone; 0.5, for example, reads as noon.
    return value > FirstShownDate && value < LastShownDate ? DateTimeToStr(value) : TimeToStr(value);
}

// The number the box holds, else fallback.
double numberOr(const TEdit& box, double fallback)
{
    double value = 0;
    return TryStrToFloat(box.Text(), value) ? value : fallback;
}

// The tolerance lets a base typed or written with 15 digits count as e: 2.71828182845905 differs
// from the double by about 5e-15, far below 1e-12.
bool isE(double value) { return std::fabs(value - std::exp(1.0)) < 1e-12; }

}  // namespace

TV_PUBLISHED(TFormZebAxis)
{
    Method("AxisItemTextChange", &TFormZebAxis::AxisItemTextChange);
    Method("BAddClick", &TFormZebAxis::BAddClick);
    Method("BAddSubClick", &TFormZebAxis::BAddSubClick);
    Method("BAxisMaxClick", &TFormZebAxis::BAxisMaxClick);
    Method("BAxisMinClick", &TFormZebAxis::BAxisMinClick);
    Method("BDeleteClick", &TFormZebAxis::BDeleteClick);
    Method("BDeleteSubClick", &TFormZebAxis::BDeleteSubClick);
    Method("BIncreClick", &TFormZebAxis::BIncreClick);
    Method("Button1Click", &TFormZebAxis::Button1Click);
    Method("CBAutoIncClick", &TFormZebAxis::CBAutoIncClick);
    Method("CBAutoMaxClick", &TFormZebAxis::CBAutoMaxClick);
    Method("CBAutoMinClick", &TFormZebAxis::CBAutoMinClick);
    Method("CBAutomaticClick", &TFormZebAxis::CBAutomaticClick);
    Method("CBAxisBehClick", &TFormZebAxis::CBAxisBehClick);
    Method("CBFormatChange", &TFormZebAxis::CBFormatChange);
    Method("CBGridAlwaysClick", &TFormZebAxis::CBGridAlwaysClick);
    Method("CBGridCenteredClick", &TFormZebAxis::CBGridCenteredClick);
    Method("CBHorizAxisClick", &TFormZebAxis::CBHorizAxisClick);
    Method("CBImagesClick", &TFormZebAxis::CBImagesClick);
    Method("CBItemsAutoClick", &TFormZebAxis::CBItemsAutoClick);
    Method("CBLabelAlignClick", &TFormZebAxis::CBLabelAlignClick);
    Method("CBLabelsPosChange", &TFormZebAxis::CBLabelsPosChange);
    Method("CBLogarithmicClick", &TFormZebAxis::CBLogarithmicClick);
    Method("CBOtherSideClick", &TFormZebAxis::CBOtherSideClick);
    Method("CBPosUnitsChange", &TFormZebAxis::CBPosUnitsChange);
    Method("CBShowAllClick", &TFormZebAxis::CBShowAllClick);
    Method("CBShowClick", &TFormZebAxis::CBShowClick);
    Method("CBTitleFormatChange", &TFormZebAxis::CBTitleFormatChange);
    Method("CBVisibleClick", &TFormZebAxis::CBVisibleClick);
    Method("EAxisMaxChange", &TFormZebAxis::EAxisMaxChange);
    Method("EAxisMinChange", &TFormZebAxis::EAxisMinChange);
    Method("EEndChange", &TFormZebAxis::EEndChange);
    Method("EIncrementChange", &TFormZebAxis::EIncrementChange);
    Method("EItemValueChange", &TFormZebAxis::EItemValueChange);
    Method("ELogBaseChange", &TFormZebAxis::ELogBaseChange);
    Method("EMarginChange", &TFormZebAxis::EMarginChange);
    Method("EMarksEveryChange", &TFormZebAxis::EMarksEveryChange);
    Method("EPosChange", &TFormZebAxis::EPosChange);
    Method("EStartChange", &TFormZebAxis::EStartChange);
    Method("ETitleChange", &TFormZebAxis::ETitleChange);
    Method("Edit1Change", &TFormZebAxis::Edit1Change);
    Method("Edit2Change", &TFormZebAxis::Edit2Change);
    Method("FormCreate", &TFormZebAxis::FormCreate);
    Method("FormDestroy", &TFormZebAxis::FormDestroy);
    Method("FormShow", &TFormZebAxis::FormShow);
    Method("LBAxesClick", &TFormZebAxis::LBAxesClick);
    Method("LBSubAxisClick", &TFormZebAxis::LBSubAxisClick);
    Method("ListItemsClick", &TFormZebAxis::ListItemsClick);
    Method("LogEClick", &TFormZebAxis::LogEClick);
    Method("PageAxisChange", &TFormZebAxis::PageAxisChange);
    Method("PageAxisChanging", &TFormZebAxis::PageAxisChanging);
    Method("PageGridChange", &TFormZebAxis::PageGridChange);
    Method("PageLabelsChange", &TFormZebAxis::PageLabelsChange);
    Method("PageTicksChange", &TFormZebAxis::PageTicksChange);
    Method("PageTitleChange", &TFormZebAxis::PageTitleChange);
    Method("SBAddItemClick", &TFormZebAxis::SBAddItemClick);
    Method("SBDeleteItemClick", &TFormZebAxis::SBDeleteItemClick);
    Method("SEMinorCountChange", &TFormZebAxis::SEMinorCountChange);
    Method("SESeparChange", &TFormZebAxis::SESeparChange);
}

TFormZebAxis::TFormZebAxis(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TFormZebAxis"); }

TFormZebAxis* TFormZebAxis::CreateForAxis(TComponent* owner, TChartAxis* axis)
{
    auto* page = new TFormZebAxis(owner);
    // Stays raised until PageAxisChange has filled the active tab, so handlers that test it write
    // nothing to the axis from controls that are not filled yet.
    page->filling_ = true;
    page->rangeFilling_ = false;
    page->SetAxis(axis);
    return page;
}

void TFormZebAxis::Loaded()
{
    TForm::Loaded();
    TFormZebAxisControls::FindControls(*this);
    // Each table links controls to axis properties by name and serves one tab, which reads it when
    // filled. The tables take the control pointers, so they are built after FindControls. A
    // property path must match a published name of the axis, such as "Title.Angle" for a property
    // of a sub-object.
    scales_ = new TPropertyBindings(this);
    scales_->Bind(UDMaxOff, "MaximumOffset");
    scales_->Bind(UDMinOff, "MinimumOffset");
    scales_->Bind(CBMaxRound, "MaximumRound");
    scales_->Bind(CBMinRound, "MinimumRound");
    scales_->Bind(CBInverted, "Inverted");
    title_ = new TPropertyBindings(this);
    title_->Bind(UDTitleAngle, "Title.Angle");
    title_->Bind(UDTitleSize, "TitleSize");
    title_->Bind(CBTitleVisible, "Title.Visible");
    title_->Bind(RGTitlePos, "Title.Position");
    labels_ = new TPropertyBindings(this);
    labels_->Bind(CBLabels, "Labels");
    labels_->Bind(CBLabelStyle, "LabelStyle");
    labels_->Bind(CBOnAxis, "LabelsOnAxis");
    labels_->Bind(CBRoundFirst, "RoundFirstLabel");
    labels_->Bind(UDLabelsAngle, "LabelsAngle");
    labels_->Bind(UDLabelsSize, "LabelsSize");
    labels_->Bind(CBMultiline, "LabelsMultiLine");
    labels_->Bind(CBExpo, "LabelsExponent");
    labels_->Bind(CBAlternate, "LabelsAlternate");
    labels_->Bind(CBLabelsBehind, "LabelsBehind");
    ticks_ = new TPropertyBindings(this);
    ticks_->Bind(UDAxisTickLength, "TickLength");
    ticks_->Bind(UDInnerTicksLength, "TickInnerLength");
    ticks_->Bind(UDAxisMinorTickLen, "MinorTickLength");
    ticks_->Bind(UDMinorC, "MinorTickCount");
    ticks_->Bind(CBTickOnLabels, "TickOnLabelsOnly");
}

// Changes the edited axis without filling any tab; axisChosen does both. A different axis first
// detaches all four tables, so that a control on a tab not yet refilled cannot write to the former
// axis. Setting the same axis again leaves the tables attached.
void TFormZebAxis::SetAxis(TChartAxis* axis)
{
    if (axis != axis_)  // the tables take the axis as its tabs are filled
        for (TPropertyBindings* table : {scales_, title_, labels_, ticks_}) table->Read(nullptr);
    axis_ = axis;
    // A null axis leaves chart_ in place, so that BDeleteClick can still reach the chart after it
    // has let go of the axis.
    if (axis) chart_ = axis->ParentChart();
}

TCustomAxisPanel* TFormZebAxis::chart() const
{
    if (chart_) return chart_;
    // Until an axis has supplied the chart, the form's Tag is taken as the panel's address. It may
    // be zero, which is why callers test the result.
    return reinterpret_cast<TCustomAxisPanel*>(Tag());
}

bool TFormZebAxis::dateTime() const { return axis_ && axis_->ShowsDateTime(); }

void TFormZebAxis::FormCreate(TObject*)
{
    PageAxis->SetActivePage(PageAxis->Pages(0));
    PageScales->SetActivePage(PageScales->Pages(0));
    filling_ = true;
}

void TFormZebAxis::FormShow(TObject*)
{
    if (!axis_) {
        // With no axis given, the page starts on the chart's left axis.
        if (auto* panel = chart()) SetAxis(panel->LeftAxis());
    }
    if (!axis_) return;
    fillAxes();
    // The row must be selected before the sub-axes are filled, because fillSubAxes reads the axis
    // of the selected row.
    selectCurrentAxis();
    fillSubAxes();
    {
        const TScopedValue setting(setting_, true);
        check(*CBShow, chart_->AxisVisible());
        check(*CBAxisBeh, chart_->AxisBehind());
    }
    filling_ = true;
    PageAxis->SetActivePage(TabScales);
    PageLabels->SetActivePage(TabLabelsStyle);
    PageTitle->SetActivePage(TabTitleStyle);
    // Called directly, so the first tab is filled whether or not the page switches above raise a
    // change event. It also lowers filling_ at its end.
    PageAxisChange(this);
}

void TFormZebAxis::FormDestroy(TObject*)
{
    // The tree mode of the editor may have moved the tabs elsewhere.
    if (PageAxis && PageAxis->Parent() != this) PageAxis->SetParent(this);
}

// ---- the lists of axes ----

void FillAxisNames(TCustomAxisPanel& chart, TStrings& list, bool withDepth, bool withAll)
{
    // The row order has to match AxisAtListIndex, which decodes rows by number. That holds for the
    // list fillAxes asks for, with the depth axes and without the "all" row; an "all" row would
    // move each axis down by one. Each axis row also carries its axis as the row's object.
    list.BeginUpdate();
    list.Clear();
    if (withAll) list.Add(TxtAll);
    list.AddObject(TxtLeftAxis, chart.LeftAxis());
    list.AddObject(TxtRightAxis, chart.RightAxis());
    list.AddObject(TxtTopAxis, chart.TopAxis());
    list.AddObject(TxtBottomAxis, chart.BottomAxis());
    if (withDepth) {
        list.AddObject(TxtDepthRight, chart.DepthAxis());
        list.AddObject(TxtDepthTop, chart.DepthTopAxis());
    }
    for (int i = StandardAxisRows; i < chart.Axes().Count(); ++i)
        list.AddObject(TxtCustom + IntToStr(i - StandardAxisRows), chart.Axes().Items(i));
    list.EndUpdate();
}

TChartAxis* TFormZebAxis::AxisAtListIndex(int row) const
{
    TCustomAxisPanel* panel = chart();
    if (!panel || row < 0) return nullptr;
    switch (row) {
    case 0: return panel->LeftAxis();
    case 1: return panel->RightAxis();
    case 2: return panel->TopAxis();
    case 3: return panel->BottomAxis();
    case 4: return panel->DepthAxis();
    case 5: return panel->DepthTopAxis();
    // Rows from 6 on are direct indexes into Axes(). A row past the end gives null, as a negative
    // row does above.
    default: return row < panel->Axes().Count() ? panel->Axes().Items(row) : nullptr;
    }
}

void TFormZebAxis::fillAxes()
{
    if (auto* panel = chart()) FillAxisNames(*panel, *LBAxes->Items(), true, false);
}

// Finds the row by comparing axis pointers, and selects none if no row holds the axis.
void TFormZebAxis::selectCurrentAxis()
{
    // A sub-axis shows its top-level axis' row.
    TChartAxis* axis = axis_;
    while (axis && axis->ParentAxis()) axis = axis->ParentAxis();
    for (int row = 0; row < LBAxes->Items()->Count(); ++row) {
        if (AxisAtListIndex(row) == axis) {
            LBAxes->SetItemIndex(row);
            return;
        }
    }
    LBAxes->SetItemIndex(-1);
}

TChartAxis* TFormZebAxis::listedAxis() const { return AxisAtListIndex(LBAxes->ItemIndex()); }

// Lists the sub-axes of the selected top-level axis and selects the one being edited, if it is
// among them. Callers therefore set axis_ first; when axis_ is the top-level axis itself, no row
// is selected and the delete button goes off.
void TFormZebAxis::fillSubAxes()
{
    LBSubAxis->Items()->Clear();
    TChartAxis* listed = listedAxis();
    if (listed && listed->HasSubAxes()) {
        TChartCustomAxes* subs = listed->SubAxes();
        for (int i = 0; i < subs->Count(); ++i) {
            LBSubAxis->Items()->AddObject(IntToStr(i), subs->GetAxisAt(i));
            if (subs->GetAxisAt(i) == axis_) LBSubAxis->SetItemIndex(i);
        }
    }
    BDeleteSub->SetEnabled(LBSubAxis->ItemIndex() >= 0);
}

void TFormZebAxis::axisChosen(TChartAxis* axis)
{
    SetAxis(axis);
    // Raised before the fill and lowered at the end of PageAxisChange, so the fill does not write
    // back to the axis. With a null axis PageAxisChange returns early and the flag stays up until
    // an axis is chosen.
    filling_ = true;
    PageAxisChange(this);
}

void TFormZebAxis::LBAxesClick(TObject*)
{
    // Set before the sub-axes are listed: a click on a top-level row leaves any sub-axis, and
    // fillSubAxes then finds none to select.
    SetAxis(listedAxis());
    fillSubAxes();
    axisChosen(axis_);
}

void TFormZebAxis::LBSubAxisClick(TObject*)
{
    const int row = LBSubAxis->ItemIndex();
    BDeleteSub->SetEnabled(row >= 0);
    // With no sub-axis selected, editing falls back to the top-level axis of the list.
    axisChosen(row >= 0 ? static_cast<TChartAxis*>(LBSubAxis->Items()->Objects(row)) : listedAxis());
}

void TFormZebAxis::BAddClick(TObject*)
{
    TCustomAxisPanel* panel = chart();
    if (!panel) return;
    TChartAxis* added = panel->CustomAxes()->AddAxis();
    // The new axis has no row until the list is filled again, so the refill comes before the
    // selection.
    fillAxes();
    SetAxis(added);
    selectCurrentAxis();
    fillSubAxes();
    axisChosen(added);
}

// The custom axis of the selected row goes with its sub-axes, whichever axis (maybe one of those
// sub-axes) the page edits.
void TFormZebAxis::BDeleteClick(TObject*)
{
    const int row = LBAxes->ItemIndex();
    // The six fixed axes cannot be deleted here.
    if (row < StandardAxisRows) return;
    TChartAxis* listed = listedAxis();
    if (!listed) return;
    // Everything that points at the axis or its sub-axes is detached before Free: first the tables
    // and axis_, then the sub-axis rows with their object pointers, then the embedded editors.
    // Freeing earlier would leave these with pointers to destroyed objects.
    SetAxis(nullptr);
    LBSubAxis->Items()->Clear();
    releaseEditors();
    listed->Free();
    fillAxes();
    // Selects the row above the deleted one. Deleting row 6 selects row 5, the last fixed axis, so
    // there is an axis to edit next.
    LBAxes->SetItemIndex(std::min(row - 1, LBAxes->Items()->Count() - 1));
    SetAxis(listedAxis());
    fillSubAxes();
    axisChosen(axis_);
}

void TFormZebAxis::BAddSubClick(TObject*)
{
    TChartAxis* listed = listedAxis();
    if (!listed) return;
    // The new sub-axis goes under the top-level axis of the list, even while the page edits
    // another sub-axis.
    TChartAxis* added = listed->SubAxes()->AddAxis();
    SetAxis(added);
    fillSubAxes();
    axisChosen(added);
}

void TFormZebAxis::BDeleteSubClick(TObject*)
{
    const int row = LBSubAxis->ItemIndex();
    if (row < 0) return;
    auto* sub = static_cast<TChartAxis*>(LBSubAxis->Items()->Objects(row));
    // The page moves to the parent before the sub-axis is freed, so neither axis_ nor the tables
    // point at it afterwards.
    SetAxis(listedAxis());
    releaseEditors();
    sub->Free();
    fillSubAxes();
    // fillSubAxes has selected nothing, since axis_ is now the parent. Deleting row 2 goes on to
    // row 1; deleting row 0 stays on the parent, even if other sub-axes remain.
    if (row > 0) {
        LBSubAxis->SetItemIndex(row - 1);
        SetAxis(static_cast<TChartAxis*>(LBSubAxis->Items()->Objects(row - 1)));
    }
    BDeleteSub->SetEnabled(LBSubAxis->ItemIndex() >= 0);
    axisChosen(axis_);
}

// The embedded editors let go of an axis about to be freed; showing their tabs binds them again.
void TFormZebAxis::releaseEditors()
{
    for (TPenDialog* pen : {axisPen_, ticksPen_, innerTicksPen_, minorTicksPen_, gridPen_, minorGridPen_})
        if (pen) pen->BindPen(nullptr);
    bindShape(titleShape_, nullptr, *TabTitleFormat);
    bindShape(labelsShape_, nullptr, *TabLabelsFormat);
    bindShape(backShape_, nullptr, *TabLabelsBack);
    bindShape(itemShape_, nullptr, *PanelItemFormat);
    if (labelsMargins_) labelsMargins_->BindMargins(nullptr);
}

void TFormZebAxis::CBShowClick(TObject*)
{
    // This switch and the one for drawing behind belong to the whole chart; CBVisible is the one
    // for the edited axis alone.
    if (!setting_ && chart()) chart()->SetAxisVisible(CBShow->Checked());
}

void TFormZebAxis::CBAxisBehClick(TObject*)
{
    if (!setting_ && chart()) chart()->SetAxisBehind(CBAxisBeh->Checked());
}

// ---- tabs ----

void TFormZebAxis::PageAxisChanging(TObject*, bool& AllowChange)
{
    AllowChange = true;
    // Raised before the new tab appears and lowered once PageAxisChange has filled it, so events
    // in between do not reach the axis.
    filling_ = true;
}

// Fills the active tab from the axis, then sets the few controls handled outside the fill
// routines. Tabs are filled when shown rather than all at once, so values changed on one tab
// appear on another the next time it is opened.
void TFormZebAxis::PageAxisChange(TObject*)
{
    if (!axis_) return;
    TTabSheet* tab = PageAxis->ActivePage();
    if (tab == TabLabels)
        fillLabelsPage();
    else if (tab == TabScales)
        refreshScales();
    else if (tab == TabTitle)
        fillTitlePage();
    else if (tab == TabTicks)
        fillTicksPage();
    else if (tab == TabGrid)
        fillGridPage();
    else if (tab == TabPosition)
        fillPositionPage();
    else if (tab == TabItems)
        fillItemsPage();
    else if (tab == TabAxisPen)
        bindPen(axisPen_, axis_->Axis(), *TabAxisPen);
    const TScopedValue setting(setting_, true);
    BDelete->SetEnabled(LBAxes->ItemIndex() >= StandardAxisRows);
    check(*CBVisible, axis_->Visible());
    check(*CBLabelAlign, axis_->LabelsAlign() == alDefault);
    CBLabelAlign->SetEnabled(!axis_->Horizontal() && !axis_->IsDepthAxis());
    check(*CBImages, axis_->LabelSettings()->UseImages());
    // Lowered last: the fill routines raise the flag in scopes of their own and hand it back as
    // they found it, still raised, so it covers the whole fill.
    filling_ = false;
}

// The editor is passed by reference so that the first call can store the new one in its member.
// Later calls give the same editor another pen.
void TFormZebAxis::bindPen(TPenDialog*& editor, TPen* pen, TWinControl& parent)
{
    if (editor)
        editor->BindPen(pen);
    else
        editor = EmbedPenEditor(pen, parent);
}

void TFormZebAxis::bindShape(TCustomForm*& editor, TPersistent* shape, TWinControl& parent)
{
    // The back shape draws no text: its editor has no font page.
    if (&parent == TabLabelsBack)
        BindShapeForm(editor, this, "TFormZebShape", shape, parent, {"TabText"});
    else
        BindShapeForm(editor, this, "TFormZebShape", shape, parent);
}

// Binds the editor of the sub-tab in front and creates it if it is not there yet. The fill
// routines call this after rebinding the editors that already exist, and the sub-tab change
// handlers call it when another sub-tab comes to the front.
void TFormZebAxis::embedSubPageEditors()
{
    if (!axis_) return;
    // The ticks tab also counts while it is showing without being the active page.
    if (TabTicks->Showing() || PageAxis->ActivePage() == TabTicks) {
        TTabSheet* t = PageTicks->ActivePage();
        if (t == TabTicksOuter) bindPen(ticksPen_, axis_->Ticks(), *PenTabTicksOuter);
        if (t == TabTicksInner) bindPen(innerTicksPen_, axis_->TicksInner(), *PenTabTicksInner);
        if (t == TabTicksMinor) bindPen(minorTicksPen_, axis_->MinorTicks(), *PenTabTicksMinor);
    }
    if (PageAxis->ActivePage() == TabGrid) {
        TTabSheet* t = PageGrid->ActivePage();
        if (t == TabGridBorder) bindPen(gridPen_, axis_->Grid(), *PenTabGridBorder);
        if (t == TabGridMinor) bindPen(minorGridPen_, axis_->MinorGrid(), *PenTabGridMinor);
    }
    if (PageAxis->ActivePage() == TabLabels) {
        TTabSheet* t = PageLabels->ActivePage();
        if (t == TabLabelsFormat) bindShape(labelsShape_, axis_->LabelsFormat(), *TabLabelsFormat);
        if (t == TabLabelsBack) bindShape(backShape_, axis_->Shape(), *TabLabelsBack);
        if (t == TabLabelsMargins) {
            if (!labelsMargins_) {
                labelsMargins_ = new TMarginsEditor(this);
                labelsMargins_->SetAlign(alClient);
                EmbedForm(*labelsMargins_, *TabLabelsMargins);
            }
            labelsMargins_->BindMargins(axis_->LabelsFormat()->Margins());
        }
    }
    if (PageAxis->ActivePage() == TabTitle && PageTitle->ActivePage() == TabTitleFormat)
        bindShape(titleShape_, axis_->Title(), *TabTitleFormat);
}

void TFormZebAxis::PageTitleChange(TObject*) { embedSubPageEditors(); }
void TFormZebAxis::PageLabelsChange(TObject*) { embedSubPageEditors(); }
void TFormZebAxis::PageTicksChange(TObject*) { embedSubPageEditors(); }
void TFormZebAxis::PageGridChange(TObject*) { embedSubPageEditors(); }

void TFormZebAxis::refused(const Exception& e) { ShowErrorBox(e.Message()); }

// ---- scales ----

void TFormZebAxis::refreshScales()
{
    // Copies range, increment and logarithmic settings from the axis to the controls. Handlers
    // that change one of these call it again, because one setting can alter others: turning
    // automatic off, for instance, also changes both limit flags. The caller must make sure that
    // axis_ is set.
    const bool dt = dateTime();
    {
        const TScopedValue setting(setting_, true);
        // Limit and increment boxes test rangeFilling_ while most check boxes test setting_, so
        // both are raised.
        const TScopedValue ranging(rangeFilling_, true);
        EIncrement->SetText(AxisIncrementText(dt, axis_->ExactDateTime(), axis_->AxisValuesFormat(), axis_->Increment()));
        // On a date-time axis the increment and limit boxes just show text; their values are
        // changed through the dialogs.
        EIncrement->SetEnabled(!dt);
        check(*CBAutoInc, axis_->Increment() == 0);
        // An increment of 0 means automatic. The box can be ticked but not cleared by hand: it
        // clears when another increment is entered, as there would be no value to put in place of
        // 0.
        CBAutoInc->SetEnabled(!CBAutoInc->Checked());
        EAxisMin->SetText(showAxisValue(dt, axis_->Minimum()));
        EAxisMax->SetText(showAxisValue(dt, axis_->Maximum()));
        EAxisMin->SetEnabled(!dt);
        EAxisMax->SetEnabled(!dt);
        check(*CBAutomatic, axis_->Automatic());
        check(*CBAutoMax, axis_->AutomaticMaximum());
        check(*CBAutoMin, axis_->AutomaticMinimum());
        scales_->Read(axis_);
        // Rounding is offered for a limit that is computed, not for one set by hand.
        CBMaxRound->SetEnabled(axis_->AutomaticMaximum());
        CBMinRound->SetEnabled(axis_->AutomaticMinimum());
        check(*CBLogarithmic, axis_->Logarithmic());
        CBLogarithmic->SetEnabled(!axis_->IsDepthAxis());
        check(*LogE, isE(axis_->LogarithmicBase()));
        {
            // ELogBaseChange tests filling_, which the two guards above do not raise.
            const TScopedValue fill(filling_, true);
            ELogBase->SetText(FloatToStr(axis_->LogarithmicBase()));
        }
        check(*CBVisible, axis_->Visible());
        check(*CBShowAll, axis_->LabelsSeparation() == 0);
    }
    updateLogBaseControls();
}

// The base can be edited while the logarithmic box is both ticked and enabled, and the e box can
// be ticked while the base is not e already. It reads the check boxes, so they must be up to date
// before the call.
void TFormZebAxis::updateLogBaseControls()
{
    const bool on = CBLogarithmic->Checked() && CBLogarithmic->Enabled();
    ELogBase->SetEnabled(on);
    LogE->SetEnabled(on && !LogE->Checked());
}

void TFormZebAxis::CBAutomaticClick(TObject*)
{
    if (rangeFilling_ || setting_ || !axis_) return;
    axis_->SetAutomatic(CBAutomatic->Checked());
    if (CBAutomatic->Checked()) {
        // The range is computed now, so that the refresh shows the new automatic limits instead of
        // the former fixed ones.
        axis_->ComputeRange();
    } else {
        axis_->SetAutomaticMaximum(false);
        axis_->SetAutomaticMinimum(false);
    }
    refreshScales();
}

void TFormZebAxis::CBVisibleClick(TObject*)
{
    if (!filling_ && !setting_ && axis_) axis_->SetVisible(CBVisible->Checked());
}

void TFormZebAxis::CBLogarithmicClick(TObject*)
{
    if (setting_ || !axis_) return;
    try {
        axis_->SetLogarithmic(CBLogarithmic->Checked());
    } catch (const AxisException& e) {
        // After a refusal the flag is cleared on the axis and then in the box, the latter under a
        // guard so that the change does not call this handler again.
        axis_->StoreLogarithmic(false);
        {
            const TScopedValue setting(setting_, true);
            check(*CBLogarithmic, false);
        }
        updateLogBaseControls();
        refused(e);
        return;
    }
    updateLogBaseControls();
}

void TFormZebAxis::ELogBaseChange(TObject*)
{
    if (filling_ || !axis_) return;
    double base = 0;
    // Bases 0 and 1 are passed over without a message: 0 has no logarithm and the logarithm of 1
    // is 0, which cannot divide. Typing "10" passes through "1" on the way, and that must not
    // raise an error box.
    if (!TypedNumber(*ELogBase, FloatToStr(axis_->LogarithmicBase()), base) || base == 1 || base == 0) return;
    try {
        axis_->SetLogarithmicBase(base);
    } catch (const AxisException& e) {
        refused(e);
        const TScopedValue fill(filling_, true);
        ELogBase->SetText(FloatToStr(axis_->LogarithmicBase()));
    }
    const TScopedValue setting(setting_, true);
    check(*LogE, isE(axis_->LogarithmicBase()));
    LogE->SetEnabled(!LogE->Checked());
}

void TFormZebAxis::LogEClick(TObject*)
{
    if (setting_ || !LogE->Checked()) return;
    // The base reaches the axis through the change event of the box. The 15 digits are not exactly
    // e, but isE allows for the difference.
    ELogBase->SetText(FloatToStrF(std::exp(1.0), ffGeneral, 15, 0));
    LogE->SetEnabled(false);
}

void TFormZebAxis::CBAutoMinClick(TObject*)
{
    if (rangeFilling_ || setting_ || !axis_) return;
    axis_->SetAutomaticMinimum(CBAutoMin->Checked());
    CBMinRound->SetEnabled(CBAutoMin->Checked());
    // Computed at once, so that the refresh shows the limit that now applies.
    axis_->ComputeRange();
    refreshScales();
}

void TFormZebAxis::CBAutoMaxClick(TObject*)
{
    if (rangeFilling_ || setting_ || !axis_) return;
    axis_->SetAutomaticMaximum(CBAutoMax->Checked());
    CBMaxRound->SetEnabled(CBAutoMax->Checked());
    axis_->ComputeRange();
    refreshScales();
}

// Handles each keystroke in a limit box. An accepted value fixes the limit and turns its automatic
// flag off.
void TFormZebAxis::typedLimit(TEdit& box, bool maximum)
{
    if (rangeFilling_ || !axis_) return;
    const double current = maximum ? axis_->Maximum() : axis_->Minimum();
    // A date-time axis shows dates: what does not read as a number waits.
    double value = current;
    if (dateTime())
        value = numberOr(box, current);
    else if (!TypedNumber(box, showAxisValue(false, current), value))
        return;
    // An unchanged number must not turn the automatic flag off. A current limit that is not finite
    // does not count as unchanged, so it can be replaced.
    if (value == current && std::isfinite(current)) return;
    // Keeps the check box and the restored text below from calling the range handlers again.
    const TScopedValue ranging(rangeFilling_, true);
    try {
        if (maximum) {
            check(*CBAutoMax, false);
            axis_->SetAutomaticMaximum(false);
            axis_->SetMaximum(value);
        } else {
            check(*CBAutoMin, false);
            axis_->SetAutomaticMinimum(false);
            axis_->SetMinimum(value);
        }
    } catch (const AxisException& e) {
        refused(e);
        box.SetText(showAxisValue(dateTime(), maximum ? axis_->Maximum() : axis_->Minimum()));
    }
}

void TFormZebAxis::EAxisMinChange(TObject*) { typedLimit(*EAxisMin, false); }
void TFormZebAxis::EAxisMaxChange(TObject*) { typedLimit(*EAxisMax, true); }

// Runs the limit dialog on a copy of the value and stores it after OK. Callers test axis_ first,
// since it is used here without a check.
void TFormZebAxis::editRangeLimit(const String& caption, TCheckBox& autoBox, bool maximum)
{
    TOwnedPtr<TAxisMaxMin> dialog(new TAxisMaxMin(this));
    auto* c = dynamic_cast<TCustomChart*>(chart());
    dialog->SetCaption(caption + " " + (c ? c->AxisDisplayName(axis_) : String()));
    dialog->IsDateTime = dateTime();
    dialog->MaxMin = maximum ? axis_->Maximum() : axis_->Minimum();
    CenterEditorForm(*dialog);  // beside the page, as its sibling the increment box
    LocalizeControl(*dialog);
    if (dialog->ShowModal() != mrOk) return;
    try {
        // The limit is set before the automatic flag is cleared, so a refusal returns with the
        // flag and its check box as they were.
        if (maximum)
            axis_->SetMaximum(dialog->MaxMin);
        else
            axis_->SetMinimum(dialog->MaxMin);
    } catch (const AxisException& e) {
        refused(e);
        return;
    }
    {
        const TScopedValue setting(setting_, true);
        check(autoBox, false);
    }
    if (maximum)
        axis_->SetAutomaticMaximum(false);
    else
        axis_->SetAutomaticMinimum(false);
    refreshScales();
}

void TFormZebAxis::BAxisMinClick(TObject*)
{
    if (axis_) editRangeLimit(TxtMinimum, *CBAutoMin, false);
}

void TFormZebAxis::BAxisMaxClick(TObject*)
{
    if (axis_) editRangeLimit(TxtMaximum, *CBAutoMax, true);
}

void TFormZebAxis::EIncrementChange(TObject*)
{
    if (rangeFilling_ || filling_ || !axis_) return;
    // The current increment is the starting value, so date-time text that is no number, such as a
    // step's name, sets the same increment again.
    double value = axis_->Increment();
    if (dateTime())
        value = numberOr(*EIncrement, value);
    else if (!TypedNumber(*EIncrement, AxisIncrementText(false, axis_->ExactDateTime(), axis_->AxisValuesFormat(), value),
                          value))
        return;
    try {
        axis_->SetIncrement(value);
    } catch (const AxisException& e) {
        refused(e);
        const TScopedValue ranging(rangeFilling_, true);
        EIncrement->SetText(AxisIncrementText(dateTime(), axis_->ExactDateTime(), axis_->AxisValuesFormat(),
                                              axis_->Increment()));
    }
    const TScopedValue setting(setting_, true);
    // Typing 0 ticks and disables the automatic box; another number clears and enables it.
    check(*CBAutoInc, axis_->Increment() == 0);
    CBAutoInc->SetEnabled(!CBAutoInc->Checked());
}

void TFormZebAxis::BIncreClick(TObject*)
{
    if (!axis_) return;
    try {
        // The axis may refuse the increment after OK, for example a negative one, and that
        // exception arrives here.
        if (EditAxisIncrement(this, *axis_)) refreshScales();
    } catch (const AxisException& e) {
        refused(e);
    }
}

void TFormZebAxis::CBAutoIncClick(TObject*)
{
    if (setting_ || !axis_) return;
    // Ticking the box stores 0, the automatic increment. The refresh then shows it in the
    // increment box.
    if (CBAutoInc->Checked() && axis_->Increment() != 0) {
        axis_->SetIncrement(0);
        refreshScales();
    }
    CBAutoInc->SetEnabled(!CBAutoInc->Checked());
}

void TFormZebAxis::CBShowAllClick(TObject*)
{
    if (setting_ || !axis_) return;
    // A separation of 0 stands for showing all labels. Clearing the box sets 10, not the
    // separation in use before it was ticked.
    axis_->SetLabelsSeparation(CBShowAll->Checked() ? 0 : 10);
    // The guard keeps SESeparChange from storing the same separation again.
    const TScopedValue fill(filling_, true);
    UDSepar->SetPosition(axis_->LabelsSeparation());
}

// ---- title ----

void TFormZebAxis::fillTitlePage()
{
    TChartAxisTitle* title = axis_->Title();
    const TScopedValue fill(filling_, true);
    const TScopedValue setting(setting_, true);
    title_->Read(axis_, [&] { ETitle->SetText(title->Caption()); });
    // The combo box row is the text format's number; CBTitleFormatChange reads row 1 as HTML and
    // any other as normal text.
    CBTitleFormat->SetItemIndex(title->TextFormat());
    // An editor that already exists is rebound even if its sub-tab is hidden, since it may still
    // hold the title of the axis edited before.
    if (titleShape_) bindShape(titleShape_, title, *TabTitleFormat);
    embedSubPageEditors();
}

void TFormZebAxis::ETitleChange(TObject*)
{
    if (!filling_ && axis_) axis_->Title()->SetCaption(ETitle->Text());
}

void TFormZebAxis::CBTitleFormatChange(TObject*)
{
    if (axis_) axis_->Title()->SetTextFormat(CBTitleFormat->ItemIndex() == 1 ? ttfHtml : ttfNormal);
}

// ---- labels ----

void TFormZebAxis::fillLabelsPage()
{
    TAxisLabels* labels = axis_->LabelSettings();
    {
        const TScopedValue fill(filling_, true);
        const TScopedValue setting(setting_, true);
        labels_->Read(axis_);
        UDMargin->SetPosition(labels->MarginToAxis());
        UDSepar->SetPosition(axis_->LabelsSeparation());
        CBLabelsPos->SetItemIndex(labels->Position());
    }
    // Existing editors move to the new axis whichever sub-tab is in front; embedSubPageEditors
    // below creates a missing one when its sub-tab is shown.
    if (labelsShape_) bindShape(labelsShape_, axis_->LabelsFormat(), *TabLabelsFormat);
    if (labelsMargins_) labelsMargins_->BindMargins(axis_->LabelsFormat()->Margins());
    if (backShape_) bindShape(backShape_, axis_->Shape(), *TabLabelsBack);
    fillLabelFormats();
    embedSubPageEditors();
}

// Offers formats that suit the axis and selects the one in use. An axis without a format of its
// own shows the one that applies by default.
void TFormZebAxis::fillLabelFormats()
{
    TStrings& items = *CBFormat->Items();
    items.Clear();
    String current;
    if (dateTime()) {
        const TFormatSettings& fs = FormatSettings;
        // Date-time values count days, so a range over 1 spans more than a day and gets date
        // formats. A range of 0.5, twelve hours, gets time formats.
        if (axis_->Maximum() - axis_->Minimum() > 1) {
            for (const String& f : {fs.ShortDateFormat, fs.LongDateFormat, String("yyyy-mm-dd"), String("mm-dd-yyyy"),
                                    String("dd-mm-yyyy"), String("ddd"), String("dddd"), String("mmm"), String("mmmm")})
                items.Add(f);
        } else {
            for (const String& f : {fs.ShortTimeFormat, fs.LongTimeFormat, String("hh:nn"), String("hh:nn:ss"),
                                    String("hh:nn:ss.zzz")})
                items.Add(f);
        }
        LFormat->SetCaption(TxtDateTimeFormat);
        current = axis_->DateTimeFormat();
        if (current.empty()) current = PickDateTimeFormat(axis_->Maximum() - axis_->Minimum());
    } else {
        AddCustomFormats(items);
        LFormat->SetCaption(TxtValuesFormat);
        current = axis_->AxisValuesFormat();
        if (current.empty()) current = TxtValueFormat;
        // Number formats are shown in localized form; CBFormatChange turns them back before
        // storing, so the two conversions must stay paired.
        current = LocalizeNumberText(current);
    }
    // A format that is not among the offered ones is added, so that there is a row to select for
    // it.
    if (items.IndexOf(current) < 0) items.Add(current);
    CBFormat->SetItemIndex(items.IndexOf(current));
}

void TFormZebAxis::CBFormatChange(TObject*)
{
    if (!axis_) return;
    if (dateTime())
        axis_->SetDateTimeFormat(CBFormat->Text());
    else
        axis_->SetAxisValuesFormat(DelocalizeNumberText(CBFormat->Text()));
}

void TFormZebAxis::Button1Click(TObject*)
{
    if (!axis_) return;
    CBFormat->SetText(EditValueFormat(this, CBFormat->Text(), dateTime()));
    // Called directly, so the chosen format reaches the axis even if setting the text raises no
    // change event.
    CBFormatChange(CBFormat);
}

void TFormZebAxis::SESeparChange(TObject*)
{
    if (filling_ || !axis_) return;
    axis_->SetLabelsSeparation(UDSepar->Position());
    const TScopedValue setting(setting_, true);
    // Keeps the box in step the other way round: moving the separation to 0 ticks it, and any
    // other value clears it.
    check(*CBShowAll, axis_->LabelsSeparation() == 0);
}

void TFormZebAxis::EMarginChange(TObject*)
{
    if (!filling_ && axis_) axis_->LabelSettings()->SetMarginToAxis(UDMargin->Position());
}

void TFormZebAxis::CBLabelAlignClick(TObject*)
{
    // Unticked stands for the opposite alignment, not for a third state.
    if (!setting_ && axis_) axis_->SetLabelsAlign(CBLabelAlign->Checked() ? alDefault : alOpposite);
}

void TFormZebAxis::CBImagesClick(TObject*)
{
    if (!setting_ && axis_) axis_->LabelSettings()->SetUseImages(CBImages->Checked());
}

void TFormZebAxis::CBLabelsPosChange(TObject*)
{
    // With no row selected nothing is written. The rows must stay in the order of
    // TAxisLabelsPosition, because the row number is converted directly.
    if (axis_ && CBLabelsPos->ItemIndex() >= 0)
        axis_->LabelSettings()->SetPosition(static_cast<TAxisLabelsPosition>(CBLabelsPos->ItemIndex()));
}

// ---- ticks and grid ----

void TFormZebAxis::fillTicksPage()
{
    {
        const TScopedValue fill(filling_, true);
        const TScopedValue setting(setting_, true);
        ticks_->Read(axis_);
    }
    // Pen editors that exist are given the new axis' pens even while their sub-tabs are hidden.
    if (ticksPen_) ticksPen_->BindPen(axis_->Ticks());
    if (innerTicksPen_) innerTicksPen_->BindPen(axis_->TicksInner());
    if (minorTicksPen_) minorTicksPen_->BindPen(axis_->MinorTicks());
    embedSubPageEditors();
}

void TFormZebAxis::fillGridPage()
{
    {
        const TScopedValue fill(filling_, true);
        const TScopedValue setting(setting_, true);
        check(*CBGridCentered, axis_->Grid()->Centered());
        // The control holds whole numbers, so the position is rounded for display: 12.5 shows as
        // 12 and 13.5 as 14. The fill runs under filling_, so the axis keeps its exact value until
        // the user changes the box.
        UDGridZ->SetPosition(RoundHalfEven(axis_->Grid()->ZPosition()));
        UDEvery->SetPosition(axis_->Grid()->DrawEvery());
        check(*CBGridAlways, axis_->Grid()->DrawAlways());
        // The same axis property is bound on the ticks tab. Each tab reads it again when opened,
        // so the two controls agree.
        UDMinorCount->SetPosition(axis_->MinorTickCount());
    }
    if (gridPen_) gridPen_->BindPen(axis_->Grid());
    if (minorGridPen_) minorGridPen_->BindPen(axis_->MinorGrid());
    embedSubPageEditors();
}

void TFormZebAxis::CBGridCenteredClick(TObject*)
{
    if (!setting_ && axis_) axis_->Grid()->SetCentered(CBGridCentered->Checked());
}

void TFormZebAxis::Edit2Change(TObject*)
{
    if (!filling_ && axis_) axis_->Grid()->SetZPosition(UDGridZ->Position());
}

void TFormZebAxis::EMarksEveryChange(TObject*)
{
    if (!filling_ && axis_) axis_->Grid()->SetDrawEvery(UDEvery->Position());
}

void TFormZebAxis::CBGridAlwaysClick(TObject*)
{
    if (!setting_ && axis_) axis_->Grid()->SetDrawAlways(CBGridAlways->Checked());
}

void TFormZebAxis::SEMinorCountChange(TObject*)
{
    if (!filling_ && axis_) axis_->SetMinorTickCount(UDMinorCount->Position());
}

// ---- position ----

void TFormZebAxis::fillPositionPage()
{
    const TScopedValue fill(filling_, true);
    const TScopedValue setting(setting_, true);
    // Positions are rounded to whole numbers for display alone; filling_ keeps the rounded values
    // from being stored in the axis.
    UDPos->SetPosition(RoundHalfEven(axis_->PositionPercent()));
    UDStart->SetPosition(RoundHalfEven(axis_->StartPosition()));
    UDEnd->SetPosition(RoundHalfEven(axis_->EndPosition()));
    UDZ->SetPosition(RoundHalfEven(axis_->ZPosition()));
    Edit1->SetEnabled(!axis_->IsDepthAxis());
    UDZ->SetEnabled(!axis_->IsDepthAxis());
    CBPosUnits->SetItemIndex(axis_->PositionUnits() == muPixels ? 1 : 0);
    // Decided by the selected row, so a sub-axis follows the top-level axis it belongs to.
    const bool custom = LBAxes->ItemIndex() >= StandardAxisRows;
    check(*CBOtherSide, axis_->OtherSide());
    CBOtherSide->SetEnabled(custom);
    check(*CBHorizAxis, axis_->Horizontal());
    CBHorizAxis->SetEnabled(custom);
}

void TFormZebAxis::EPosChange(TObject*)
{
    if (!filling_ && axis_) axis_->SetPositionPercent(UDPos->Position());
}

void TFormZebAxis::EStartChange(TObject*)
{
    if (filling_ || !axis_) return;
    // The start must stay below the end. With the end at 50, a start of 49 is stored, while 50 is
    // refused and the box goes back to the axis' start, under a guard so that the reset is not
    // taken as input.
    if (UDStart->Position() < axis_->EndPosition()) {
        axis_->SetStartPosition(UDStart->Position());
    } else {
        const TScopedValue fill(filling_, true);
        UDStart->SetPosition(RoundHalfEven(axis_->StartPosition()));
    }
}

void TFormZebAxis::EEndChange(TObject*)
{
    if (filling_ || !axis_) return;
    // The mirror of the start: with the start at 20, an end of 21 is stored and 20 is put back.
    if (UDEnd->Position() > axis_->StartPosition()) {
        axis_->SetEndPosition(UDEnd->Position());
    } else {
        const TScopedValue fill(filling_, true);
        UDEnd->SetPosition(RoundHalfEven(axis_->EndPosition()));
    }
}

void TFormZebAxis::Edit1Change(TObject*)
{
    if (!filling_ && axis_) axis_->SetZPosition(UDZ->Position());
}

void TFormZebAxis::CBPosUnitsChange(TObject*)
{
    if (!filling_ && axis_) axis_->SetPositionUnits(CBPosUnits->ItemIndex() == 1 ? muPixels : muPercent);
}

void TFormZebAxis::CBOtherSideClick(TObject*)
{
    if (!setting_ && axis_) axis_->SetOtherSide(CBOtherSide->Checked());
}

void TFormZebAxis::CBHorizAxisClick(TObject*)
{
    // A standard axis keeps its direction even if the box is enabled, as it can be for a sub-axis
    // listed under a custom axis.
    if (setting_ || !axis_ || axis_->IsStandard()) return;
    axis_->SetHorizontal(CBHorizAxis->Checked());
    // The listener, if there is one, is told after the axis has its new direction.
    if (OnChangeHorizAxis) OnChangeHorizAxis(axis_);
}

// ---- custom labels ----

void TFormZebAxis::fillItemsPage()
{
    ListItems->Items()->Clear();
    {
        const TScopedValue setting(setting_, true);
        // Set first, because enableItems reads the mode from this box and not from the axis.
        check(*CBItemsAuto, axis_->Items().Automatic());
    }
    placeItemFormat();
    enableItems();
    if (!axis_->Items().Automatic()) fillItemList();
}

// Puts the format panel 8 below the list, with equal side margins and 4 left at the bottom. A list
// at top 10 with height 100 puts it at 118; in a client height of 300 it gets 300 - 118 - 4 = 178.
// Sizes that would go below zero become zero.
void TFormZebAxis::placeItemFormat()
{
    const int top = ListItems->Top() + ListItems->Height() + 8;
    const int left = ListItems->Left();
    PanelItemFormat->SetBounds(left, top, std::max(0, PanelItems->ClientWidth() - 2 * left),
                               std::max(0, PanelItems->ClientHeight() - top - 4));
}

void TFormZebAxis::enableItems()
{
    const bool manual = !CBItemsAuto->Checked();
    PanelItems->SetEnabled(manual);
    ListItems->SetEnabled(manual);
    SBAddItem->SetEnabled(manual);
    // Deleting also needs a current row, so this has to be worked out again when the selection
    // changes; loadItem does that.
    SBDeleteItem->SetEnabled(manual && ListItems->ItemIndex() >= 0);
}

namespace {

// A row shows the item's label, or its value while it has no text.
String itemLine(const TAxisItem& item)
{
    // Text made of blanks alone counts as none, so the row shows the value and does not look
    // empty.
    const String text = Trim(item.Text());
    return text.empty() ? FloatToStr(item.Value()) : text;
}

}  // namespace

void TFormZebAxis::fillItemList()
{
    ListItems->Items()->Clear();
    TAxisItems& items = axis_->Items();
    // Rows are added in item order, one for each item. Selecting, editing and deleting rely on row
    // i being item i, so the list must not be sorted or filtered.
    for (int i = 0; i < items.Count(); ++i) ListItems->Items()->Add(itemLine(*items.GetItem(i)));
    selectItemRow(items.Count() > 0 ? 0 : -1);
    loadItem();
}

void TFormZebAxis::selectItemRow(int row)
{
    // The current row and the selected rows are separate in this list. Rows selected earlier are
    // cleared first, or SBDeleteItemClick would delete their items too.
    ListItems->ClearSelection();
    ListItems->SetItemIndex(row);
    if (row >= 0) ListItems->SetSelected(row, true);
}

void TFormZebAxis::showItemLine()
{
    const TAxisItem* item = selectedItem();
    const int row = ListItems->ItemIndex();
    // The row is rewritten when its line differs. An item with text shows the same line after its
    // value changes, so nothing is put then.
    if (item && ListItems->Items()->Strings(row) != itemLine(*item)) ListItems->Items()->Put(row, itemLine(*item));
}

TAxisItem* TFormZebAxis::selectedItem() const
{
    const int row = ListItems->ItemIndex();
    // The row is checked against the item count as well, because the list and the items may differ
    // for a moment. Null means there is nothing to edit, and callers test for it.
    return axis_ && row >= 0 && row < axis_->Items().Count() ? axis_->Items().GetItem(row) : nullptr;
}

void TFormZebAxis::loadItem()
{
    // The two text boxes are about to be set, and their change handlers must not write into the
    // item being loaded.
    const TScopedValue loading(itemsFilling_, true);
    TAxisItem* item = selectedItem();
    if (!item) {
        bindShape(itemShape_, nullptr, *PanelItemFormat);
        EItemValue->SetText("");
        AxisItemText->SetText("");
    } else {
        EItemValue->SetText(FloatToStr(item->Value()));
        AxisItemText->SetText(item->Text());
        bindShape(itemShape_, item->Format(), *PanelItemFormat);
    }
    LInvalidValue->Hide();
    EItemValue->SetEnabled(item != nullptr);
    AxisItemText->SetEnabled(item != nullptr);
    // The add button is enabled in manual mode alone, so it stands for that mode here. enableItems
    // must have run before this.
    SBDeleteItem->SetEnabled(item != nullptr && SBAddItem->Enabled());
}

void TFormZebAxis::CBItemsAutoClick(TObject*)
{
    if (setting_ || !axis_) return;
    axis_->Items().SetAutomatic(CBItemsAuto->Checked());
    enableItems();
    if (CBItemsAuto->Checked()) {
        // The automatic labels come from a drawing.
        if (auto* panel = chart()) panel->DrawWhole();
        ListItems->Items()->Clear();
        // With the list empty no item is selected, so this clears the boxes and makes the format
        // editor let go of its item.
        loadItem();
    } else {
        fillItemList();
    }
}

void TFormZebAxis::ListItemsClick(TObject*) { loadItem(); }

void TFormZebAxis::EItemValueChange(TObject*)
{
    if (itemsFilling_) return;
    TAxisItem* item = selectedItem();
    double value = 0;
    const bool valid = TryStrToFloat(EItemValue->Text(), value);
    // Text that is no number shows the notice and leaves the item's value alone, so half-typed
    // input such as "-" does no harm.
    LInvalidValue->SetVisible(!valid);
    if (!valid || !item) return;
    item->SetValue(value);
    showItemLine();
}

void TFormZebAxis::AxisItemTextChange(TObject*)
{
    if (itemsFilling_) return;
    TAxisItem* item = selectedItem();
    if (!item) return;
    item->SetText(AxisItemText->Text());
    showItemLine();
}

void TFormZebAxis::SBAddItemClick(TObject*)
{
    if (!axis_) return;
    // Adding an item by hand implies manual labels. The box is cleared under the guard, so that
    // CBItemsAutoClick does not fill the list before the item exists.
    if (CBItemsAuto->Checked()) {
        const TScopedValue setting(setting_, true);
        check(*CBItemsAuto, false);
    }
    axis_->Items().AddItem("", 0);
    axis_->Items().SetAutomatic(false);
    enableItems();
    fillItemList();
    // fillItemList selects the first row, so the last one, where the new item is expected, is
    // selected afterwards. Having no text yet, the item shows its value, "0".
    selectItemRow(axis_->Items().Count() - 1);
    loadItem();
}

void TFormZebAxis::SBDeleteItemClick(TObject*)
{
    if (!axis_) return;
    const int row = ListItems->ItemIndex();
    // Goes from the end to the start, so that a deletion does not shift items still to be visited:
    // with rows 1 and 3 selected, item 3 goes first and item 1 keeps its index. The list itself is
    // left unchanged until the loop is done, so its selection can still be read.
    for (int i = ListItems->Items()->Count() - 1; i >= 0; --i)
        if (ListItems->Selected(i) || i == row) axis_->Items().DeleteItem(i);
    fillItemList();
    const int count = ListItems->Items()->Count();
    // The selection stays at the same place or moves to the new last row: deleting row 4 of five
    // selects row 3. An empty list gets no selection, and loadItem then disables the boxes.
    selectItemRow(count == 0 ? -1 : std::min(row, count - 1));
    loadItem();
}

// ---- registration ----

void RegisterAxisPage() { RegisterInControlGroup(TFormZebAxis::StaticClass()); }
