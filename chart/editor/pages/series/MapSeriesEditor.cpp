/*
 * Edits a map series on two levels: settings of the whole map, and the text, colour, outline and
 * points of one selected shape. The shape list is the hub: its rows carry the shapes' point
 * series, SelectedShape goes from the selected row to the shape, and loadShape fills the shape
 * controls from it. Handlers then write straight to that shape unless the page is loading. The
 * list, the small chart and the points grid are made in code, not read from the form. Anything
 * that removes a shape must first release the editors linked to it.
 */
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/MapSeriesEditor.h"

#include <cmath>
#include <utility>

#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/Legend.h"
#include "chart/core/MarkShapes.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ValueList.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/tools/DragTools.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/shapes/MapSeries.h"
#include "chart/tools/NearestTool.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

// The list's active and colour events and the drag tool's event are absent here, because
// makeChartControls connects them directly to the controls it makes.
TV_PUBLISHED(TMapSeriesEditor)
{
    Method("FormCreate", &TMapSeriesEditor::FormCreate);
    Method("FormShow", &TMapSeriesEditor::FormShow);
    Method("FormDestroy", &TMapSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TMapSeriesEditor::PageControl1Change);
    Method("PageControl2Change", &TMapSeriesEditor::PageControl2Change);
    Method("PageOptionsChange", &TMapSeriesEditor::PageOptionsChange);
    Method("ChartListBox1Click", &TMapSeriesEditor::ChartListBox1Click);
    Method("SBAddClick", &TMapSeriesEditor::SBAddClick);
    Method("SBDeleteClick", &TMapSeriesEditor::SBDeleteClick);
    Method("CBSortClick", &TMapSeriesEditor::CBSortClick);
    Method("ETextChange", &TMapSeriesEditor::ETextChange);
    Method("EditZChange", &TMapSeriesEditor::EditZChange);
    Method("ECodeChange", &TMapSeriesEditor::ECodeChange);
    Method("LParentShapeClick", &TMapSeriesEditor::LParentShapeClick);
    Method("CBGlobalPenClick", &TMapSeriesEditor::CBGlobalPenClick);
    Method("CBGlobalBrushClick", &TMapSeriesEditor::CBGlobalBrushClick);
    Method("ButtonColor1Click", &TMapSeriesEditor::ButtonColor1Click);
    Method("CBDefaultColorClick", &TMapSeriesEditor::CBDefaultColorClick);
    Method("CBClosedClick", &TMapSeriesEditor::CBClosedClick);
    Method("CBVisibleClick", &TMapSeriesEditor::CBVisibleClick);
    Method("TBShapeTranspChange", &TMapSeriesEditor::TBShapeTranspChange);
    Method("TBHorizOffsetChange", &TMapSeriesEditor::TBHorizOffsetChange);
    Method("TBVertOffsetChange", &TMapSeriesEditor::TBVertOffsetChange);
    Method("TBTranspChange", &TMapSeriesEditor::TBTranspChange);
    Method("EPointSizeChange", &TMapSeriesEditor::EPointSizeChange);
    Method("CBPointUnitsChange", &TMapSeriesEditor::CBPointUnitsChange);
    Method("CBLegendStyleChange", &TMapSeriesEditor::CBLegendStyleChange);
}

namespace {

// The point size is kept as a float: the box takes what one holds (and a file can keep), in round
// figures.
constexpr double MostPointSize = 1e38;

// Sets the state of all controls below parent at any depth, but not of parent itself. It
// overwrites states set one by one, so finer rules have to be applied after it.
void EnableAll(TWinControl& parent, bool enabled)
{
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        control->SetEnabled(enabled);
        if (auto* inner = dynamic_cast<TWinControl*>(control)) EnableAll(*inner, enabled);
    }
}

}  // namespace

// The form is read first, since makeChartControls uses its panel and tabs as parents for the
// controls it makes.
TMapSeriesEditor::TMapSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TMapSeriesEditor");
    makeChartControls();
}

TMapSeries* TMapSeriesEditor::edited() const { return dynamic_cast<TMapSeries*>(Subject()); }

// A name with a dot reaches a property of an inner object, as in "MapLegend.Sort.By". Settings
// that need more than a plain write, such as the legend style and point size, have their own
// handlers instead.
void TMapSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TMapSeriesEditorControls::FindControls(*this);
    Bindings().Bind(CBTransp, "Transparent");
    Bindings().Bind(CBRenderMode, "RenderMode");
    Bindings().Bind(CBMarksStyle, "MapMarks.TextStyle");
    Bindings().Bind(CBMarksAutoSize, "MapMarks.AutoSize");
    Bindings().Bind(CBMarksUpper, "MapMarks.Uppercase");
    Bindings().Bind(CBMarksCentroid, "MapMarks.Centroid");
    Bindings().Bind(CBAutoTextColor, "MapMarks.AutoTextColor");
    Bindings().Bind(CBMarksVisible, "Marks.Visible");
    Bindings().Bind(CBIncludeZero, "MapLegend.IncludeZero");
    Bindings().Bind(CBIncludeUnnamed, "MapLegend.IncludeUnNamed");
    Bindings().Bind(CBLegendSort, "MapLegend.Sort.Inverted");
    Bindings().Bind(RGLegendSort, "MapLegend.Sort.By");
    // The marks' case and centre do not repaint by themselves.
    Bindings().OnWritten = [this] {
        if (edited()) edited()->InvalidateChart();
    };
}

// The shape list, the "Polygon" chart with its tools, and the points grid with its navigator.
void TMapSeriesEditor::makeChartControls()
{
    // The page is the owner of this and of the other components made below, so they are freed with
    // it and need no delete.
    ChartListBox1 = new TChartListBox(this);
    ChartListBox1->SetName("ChartListBox1");
    ChartListBox1->SetParent(PanelShapeList);
    // Leaves a margin of 4 at the left, right and bottom. In a panel of 200 by 300 the list is 192
    // wide and 240 high, ending at 196 and 296; the anchors keep those margins when the panel is
    // resized.
    ChartListBox1->SetBounds(4, 56, PanelShapeList->Width() - 8, PanelShapeList->Height() - 60);
    ChartListBox1->SetAnchors({akLeft, akTop, akRight, akBottom});
    // The rows are shapes of one map, not series of a chart, so the list's own series commands are
    // switched off. Adding and deleting go through SBAddClick and SBDeleteClick, which work on the
    // map's shapes.
    ChartListBox1->SetShowSeriesIcon(false);
    ChartListBox1->SetEnableChangeType(false);
    ChartListBox1->SetEnableDragSeries(false);
    ChartListBox1->SetAllowDeleteSeries(false);
    ChartListBox1->SetAllowAddSeries(false);
    ChartListBox1->SetOnClick([this](TObject* sender) { ChartListBox1Click(sender); });
    ChartListBox1->SetOnChangeActive(TNotifySeriesEvent(this, &TMapSeriesEditor::ChartListBox1ChangeActive));
    ChartListBox1->SetOnChangeColor(TNotifySeriesEvent(this, &TMapSeriesEditor::ChartListBox1ChangeColor));

    Chart1 = new TChart(this);
    Chart1->SetName("Chart1");
    Chart1->SetParent(TabChartPoints);
    Chart1->SetAlign(alClient);
    Chart1->SetView3D(false);
    Chart1->Legend()->SetVisible(false);
    Chart1->Title()->SetVisible(false);
    Series1 = new TLineSeries(this);
    Series1->SetName("Series1");
    Series1->SetParentChart(Chart1);
    Series1->Pointer()->SetVisible(true);
    Series1->Pointer()->SetStyle(psCircle);
    Series1->Pointer()->SetHorizSize(2);
    Series1->Pointer()->SetVertSize(2);
    Series1->Pointer()->Pen()->SetWidth(2);
    // Both lists stay unsorted so that points keep the order of the outline. Sorting would reorder
    // the points and break the match of indexes that ChartTool2DragPoint relies on.
    Series1->XValues()->SetOrder(loNone);
    Series1->YValues()->SetOrder(loNone);
    ChartTool1 = new TMarksTipTool(this);
    ChartTool1->SetName("ChartTool1");
    ChartTool1->SetStyle(smsPointIndex);
    ChartTool1->SetParentChart(Chart1);
    ChartTool2 = new TDragPointTool(this);
    ChartTool2->SetName("ChartTool2");
    // Ties dragging to Series1, the only series whose points are copied back to the shape.
    ChartTool2->SetSeries(Series1);
    ChartTool2->OnDragPoint = TDragPointToolEvent(this, &TMapSeriesEditor::ChartTool2DragPoint);
    ChartTool2->SetParentChart(Chart1);

    ChartGridNavigator1 = new TChartGridNavigator(this);
    ChartGridNavigator1->SetName("ChartGridNavigator1");
    ChartGridNavigator1->SetParent(TabPoints);
    ChartGridNavigator1->SetAlign(alTop);
    ChartGrid1 = new TChartGrid(this);
    ChartGrid1->SetName("ChartGrid1");
    ChartGrid1->SetParent(TabPoints);
    ChartGrid1->SetAlign(alClient);
    ChartGrid1->SetShowXValues(cgsYes);
    ChartGrid1->SetShowLabels(false);
    ChartGrid1->SetReadOnly(false);
    ChartGrid1->SetShowSeriesTitles(false);
    // The grid edits the selected shape's own points, so the map is asked to repaint when a cell
    // is typed in.
    ChartGrid1->SetOnSetEditText([this](TObject*, int, int, String&) {
        if (edited()) edited()->InvalidateChart();
    });
    ChartGridNavigator1->SetGrid(ChartGrid1);
}

// These three pages can be freed elsewhere. Their pointers are cleared here, as loadShape,
// PageControl1Change and FormDestroy take a non-null pointer for a live page.
void TMapSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == penEditor_) penEditor_ = nullptr;
    if (component == brushEditor_) brushEditor_ = nullptr;
    if (component == grid3DPage_) grid3DPage_ = nullptr;
}

void TMapSeriesEditor::FormCreate(TObject*)
{
    PageControl2->SetActivePage(TabGlobal);
    PageOptions->SetActivePage(TabOptions);
    LParentShape->SetCaption("");
}

// Loads the map-wide controls first, with writes held, and then the shape tabs from the first row.
// Later shows reuse the "Grid 3D" tab and the shadow editors made by the first.
void TMapSeriesEditor::FormShow(TObject*)
{
    if (Parent()) SetAlign(alClient);
    auto* series = TaggedSubject<TMapSeries>();
    if (!series) return;
    {
        // The hold covers only this block, because the setters in it can fire the handlers that
        // write to the map. loadShape takes a hold of its own later.
        const auto hold = HoldWrites();
        TBTransp->SetPosition(series->Transparency());
        EPointSize->SetText(FormatFloat("0.##", series->PointSize()));
        // A series without its pointer yet has it in pixels; reading it would make it.
        CBPointUnits->SetItemIndex(series->HasPointer() ? static_cast<int>(series->Pointer()->SizeUnits()) : 0);
        if (!grid3DPage_ && Parent()) {
            grid3DPage_ = AddGrid3DEditorTab(Parent(), series);
            if (grid3DPage_) grid3DPage_->FreeNotification(this);
        }
        if (TabShadow->ControlCount() == 0) EmbedShadowEditor(series->Shadow(), *TabShadow);
        if (TabEmboss->ControlCount() == 0) EmbedShadowEditor(series->Emboss(), *TabEmboss);
        LShapeCount->SetCaption(IntToStr(series->ShapeCount()));
        // From here on edited() returns this series; the code after the block relies on that.
        ReadSubject(series);
        const TMapLegend& legend = *series->MapLegend();
        CBLegendStyle->SetItemIndex(static_cast<int>(legend.Style()));
        // The sort choice is switched off for a palette legend. CBLegendStyleChange applies the
        // same rule when the style changes.
        RGLegendSort->SetEnabled(legend.Style() != lsPalette);
    }
    PageControl2->SetActivePage(TabGlobal);
    ChartGrid1->SetShowSeriesTitles(false);
    enableShapeTabs();
    PageControl1->SetActivePage(TabFormat);
    // With no shapes there is no row to select, and enableShapeTabs has just disabled the shape
    // tabs.
    if (edited()->ShapeCount() > 0) {
        fillList();
        selectRow(0);
    }
    // The page opens on these three tabs whichever ones were active before.
    PageControl2->SetActivePage(TabGlobal);
    PageControl1->SetActivePage(TabValues);
    PageOptions->SetActivePage(TabOptions);
    LocalizeControl(*this);
}

// The "Grid 3D" tab sits on the series form and not on this page, so it is freed here by hand. The
// field is emptied before Free runs.
void TMapSeriesEditor::FormDestroy(TObject*)
{
    if (grid3DPage_) std::exchange(grid3DPage_, nullptr)->Free();
}

// Goes through the row's point series to its polygon and not through the row number, so it still
// finds the right shape when the list is sorted. Null when no row is selected.
TZebPolygon* TMapSeriesEditor::SelectedShape() const
{
    auto* points = dynamic_cast<TPolygonSeries*>(ChartListBox1->SelectedSeries());
    return points ? points->OwnerPolygon() : nullptr;
}

// Rebuilds the rows in shape order, each with the shape's points as its object. A shape without a
// label is listed by its index, so an unnamed shape 3 appears as "3". Without a series the list
// ends up empty.
void TMapSeriesEditor::fillList()
{
    ChartListBox1->Items()->Clear();
    for (int i = 0; edited() && i < edited()->ShapeCount(); ++i) {
        TZebPolygon& shape = *edited()->Shape(i);
        const String text = edited()->GetLabelAt(i);
        ChartListBox1->Items()->AddObject(text.empty() ? IntToStr(i) : text, shape.Points());
    }
    LShapeCount->SetCaption(IntToStr(ChartListBox1->Count()));
    // The list is up to date again, so PageControl2Change need not rebuild it until the flag is
    // set or the counts differ.
    refreshList_ = false;
}

// The shape tabs, and every control on them, follow whether there is a shape to edit; the
// border and pattern tabs as well, so their editors never edit a freed shape.
void TMapSeriesEditor::enableShapeTabs()
{
    // A map with shapes is not enough: a row must be selected too, or the controls would have
    // nothing to write to.
    const bool any = edited() && edited()->ShapeCount() > 0 && SelectedShape();
    for (TTabSheet* tab : {TabValues, TabFormat, TabData, TabShapeBorder, TabShapePattern}) {
        tab->SetEnabled(any);
        EnableAll(*tab, any);
    }
    SBDelete->SetEnabled(any);
}

// Calls the click handler by hand so that the tabs and controls follow a row chosen in code. Row
// -1 selects nothing and leads loadShape into its empty branch.
void TMapSeriesEditor::selectRow(int row)
{
    ChartListBox1->SetItemIndex(row);
    ChartListBox1Click(ChartListBox1);
}

// Shows whether the shape's colour is automatic. An automatic colour gives a checked, disabled
// box; a stored colour gives an unchecked, enabled one. The box can therefore only go back to
// automatic, and the way out of it is to choose a colour.
void TMapSeriesEditor::refreshDefaultColor()
{
    TZebPolygon* shape = SelectedShape();
    // SetChecked can fire CBDefaultColorClick, which would write the colour. The flag stops that
    // and returns to its old value when the method ends.
    const TScopedValue setting(settingDefault_, true);
    const bool automatic = shape && !shape->IsColorStored();
    CBDefaultColor->SetChecked(automatic);
    CBDefaultColor->SetEnabled(shape && !automatic);
}

// Fills every shape control from the selected shape, or empties them and drops all links when
// there is none.
void TMapSeriesEditor::loadShape()
{
    TZebPolygon* shape = SelectedShape();
    if (!shape) {
        Series1->RemoveAllPoints();
        ShapeIndex->SetCaption("");
        LParentShape->SetCaption("");
        // Keeps ETextChange, EditZChange and ECodeChange from taking the emptied boxes for typed
        // input.
        const auto hold = HoldWrites();
        EText->SetText("");
        EditZ->SetText("0");
        ECode->SetText("");
        // The button and the grid must not go on pointing at a shape that may already be gone.
        ButtonColor1->LinkProperty(nullptr, "");
        ChartGrid1->SetSeries(nullptr);
        // The shape's pen and brush went with it.
        if (penEditor_) penEditor_->BindPen(nullptr);
        if (brushEditor_) brushEditor_->BindBrush(nullptr);
        return;
    }
    ShapeIndex->SetCaption(IntToStr(shape->Index()));
    LParentShape->SetCaption(shape->ParentPolygon() ? IntToStr(shape->ParentPolygon()->Index()) : String());
    ButtonColor1->LinkProperty(shape, "Color");
    ButtonColor1->Repaint();
    // From here to the end the setters only show the shape; their handlers see Reading() and write
    // nothing.
    const auto hold = HoldWrites();
    CBGlobalPen->SetChecked(shape->ParentPen());
    refreshDefaultColor();
    CBGlobalBrush->SetChecked(shape->ParentBrush());
    EText->SetText(shape->Text());
    ECode->SetText(shape->Code());
    EditZ->SetText(FloatToStr(shape->Z()));
    CBClosed->SetChecked(shape->Closed());
    CBVisible->SetChecked(shape->Points()->Active());
    TBShapeTransp->SetPosition(shape->Transparency());
    // The grid works on the shape's own points, while Series1 below gets a copy. A drag in the
    // small chart therefore needs ChartTool2DragPoint to carry it back.
    ChartGrid1->SetSeries(shape->Points());
    Series1->CopyValuesFrom(shape->Points());
    // The slider takes whole numbers and halves round to the even one: an offset of 2.5 shows as 2
    // and 3.5 as 4. As writes are held, the shape keeps its 2.5 until the slider is moved.
    TBHorizOffset->SetPosition(RoundHalfEven(shape->Offset()->X()));
    TBVertOffset->SetPosition(RoundHalfEven(shape->Offset()->Y()));
    // The pen and brush editors are made only when their tabs are opened. Once made, they have to
    // move on to each newly selected shape.
    if (penEditor_) penEditor_->BindPen(shape->Pen());
    if (brushEditor_) brushEditor_->BindBrush(shape->Brush());
}

// The order matters: enableShapeTabs switches all controls of the shape tabs alike, and loadShape
// then gives the default colour box its own state.
void TMapSeriesEditor::ChartListBox1Click(TObject*)
{
    enableShapeTabs();
    loadShape();
}

// The list has already changed the series itself. The check box is updated only if that row is the
// selected shape, and the hold keeps CBVisibleClick from writing the value again.
void TMapSeriesEditor::ChartListBox1ChangeActive(TChartListBox*, TCustomChartSeries* series)
{
    if (auto* points = dynamic_cast<TPolygonSeries*>(series); points && points->OwnerPolygon() == SelectedShape()) {
        const auto hold = HoldWrites();
        CBVisible->SetChecked(points->Active());
    }
}

// Choosing a colour in the list may have replaced an automatic one, so the default colour box is
// worked out again.
void TMapSeriesEditor::ChartListBox1ChangeColor(TChartListBox*, TCustomChartSeries*)
{
    ButtonColor1->Repaint();
    ChartListBox1->Repaint();
    refreshDefaultColor();
}

// The new shape gets a number as its text at once, so its row has a name. The list is then
// rebuilt, as rows are never added singly here.
void TMapSeriesEditor::SBAddClick(TObject*)
{
    if (!edited()) return;
    TZebPolygon* shape = edited()->Shapes()->AddPolygon();
    shape->SetText(IntToStr(edited()->Count()));
    fillList();
    LShapeCount->SetCaption(IntToStr(edited()->ShapeCount()));
    selectRow(ChartListBox1->Count() - 1);
    if (ChartListBox1->CanFocus()) ChartListBox1->SetFocus();
}

void TMapSeriesEditor::SBDeleteClick(TObject*)
{
    // The row is noted now, because fillList clears the list and its selection with it.
    const int row = ChartListBox1->ItemIndex();
    TZebPolygon* shape = SelectedShape();
    if (!edited() || !shape) return;
    // The colour button, both editors and the grid let go before RemovePoint, since they hold on
    // to the shape or its parts. The shape pointer must not be used after that call.
    ButtonColor1->LinkProperty(nullptr, "");
    // Neither editor may keep the pen or brush of the shape about to go.
    if (penEditor_) penEditor_->BindPen(nullptr);
    if (brushEditor_) brushEditor_->BindBrush(nullptr);
    ChartGrid1->SetSeries(nullptr);
    edited()->RemovePoint(shape->Index());
    fillList();
    LShapeCount->SetCaption(IntToStr(edited()->ShapeCount()));
    const int count = ChartListBox1->Count();
    // Keeps the selection in place. Deleting row 1 of 5 selects row 1 again, now the next shape;
    // deleting row 4 of 5 leaves 4 rows and selects row 3; deleting the only shape gives -1.
    selectRow(count == 0 ? -1 : row < count ? row : count - 1);
}

// Unsorting alone does not restore the shape order, so the list is refilled. The selection is kept
// by series and not by row, because the rows move.
void TMapSeriesEditor::CBSortClick(TObject*)
{
    TChartSeries* selected = ChartListBox1->SelectedSeries();
    ChartListBox1->SetSorted(CBSort->Checked());
    if (!CBSort->Checked()) fillList();
    if (selected) ChartListBox1->SelectSeries(selected);
}

void TMapSeriesEditor::ETextChange(TObject*)
{
    TZebPolygon* shape = SelectedShape();
    // Text equal to the shape's own is not written again.
    if (Reading() || !shape || EText->Text() == shape->Text()) return;
    shape->SetText(EText->Text());
    const int row = ChartListBox1->ItemIndex();
    // The row follows the typing without a rebuild and uses fillList's rule: an emptied text shows
    // the shape's index.
    if (row >= 0) ChartListBox1->Items()->Put(row, EText->Text().empty() ? IntToStr(shape->Index()) : EText->Text());
}

// Writes only a number that differs from the present one: with Z at 5, typing "5.0" changes
// nothing and causes no repaint.
void TMapSeriesEditor::EditZChange(TObject*)
{
    double value = 0;
    TZebPolygon* shape = SelectedShape();
    if (Reading() || !shape || !TypedNumber(*EditZ, FloatToStr(shape->Z()), value) || value == shape->Z()) return;
    shape->SetZ(value);
    edited()->InvalidateChart();
}

void TMapSeriesEditor::ECodeChange(TObject*)
{
    if (TZebPolygon* shape = SelectedShape(); shape && !Reading()) shape->SetCode(ECode->Text());
}

// Jumps to the parent shape. Its row is found by comparing point series, because a sorted list
// does not follow shape indexes. The local shape stays the child throughout, so the comparison
// does not shift after selectRow.
void TMapSeriesEditor::LParentShapeClick(TObject*)
{
    TZebPolygon* shape = SelectedShape();
    if (!shape || !shape->ParentPolygon()) return;
    for (int i = 0; i < ChartListBox1->Count(); ++i)
        if (ChartListBox1->SeriesAt(i) == shape->ParentPolygon()->Points()) selectRow(i);
}

void TMapSeriesEditor::CBGlobalPenClick(TObject*)
{
    if (TZebPolygon* shape = SelectedShape(); shape && !Reading()) shape->SetParentPen(CBGlobalPen->Checked());
}

void TMapSeriesEditor::CBGlobalBrushClick(TObject*)
{
    if (TZebPolygon* shape = SelectedShape(); shape && !Reading()) shape->SetParentBrush(CBGlobalBrush->Checked());
}

// The button is linked to the shape's "Color" property, so only the displays that depend on the
// colour are brought up to date here.
void TMapSeriesEditor::ButtonColor1Click(TObject*)
{
    refreshDefaultColor();
    ChartListBox1->Repaint();
}

// Only checking the box has an effect. settingDefault_ covers changes made by refreshDefaultColor
// outside a hold, as from ButtonColor1Click, and Reading() covers loading.
void TMapSeriesEditor::CBDefaultColorClick(TObject*)
{
    TZebPolygon* shape = SelectedShape();
    if (settingDefault_ || Reading() || !shape || !CBDefaultColor->Checked()) return;
    shape->SetColor(clAutomatic);
    ButtonColor1->Repaint();
    refreshDefaultColor();
}

void TMapSeriesEditor::CBClosedClick(TObject*)
{
    if (TZebPolygon* shape = SelectedShape(); shape && !Reading()) shape->SetClosed(CBClosed->Checked());
}

// Visibility is the Active state of the shape's point series, which the list shows as well, hence
// its repaint.
void TMapSeriesEditor::CBVisibleClick(TObject*)
{
    TZebPolygon* shape = SelectedShape();
    if (!shape || Reading()) return;
    shape->Points()->SetActive(CBVisible->Checked());
    ChartListBox1->Repaint();
}

void TMapSeriesEditor::TBShapeTranspChange(TObject*)
{
    if (TZebPolygon* shape = SelectedShape(); shape && Writing()) shape->SetTransparency(TBShapeTransp->Position());
}

// Point Index of the small chart is point Index of the shape.
void TMapSeriesEditor::ChartTool2DragPoint(TDragPointTool*, int Index)
{
    TZebPolygon* shape = SelectedShape();
    // Series1 is a copy made when the shape was loaded, and the grid can change the shape's points
    // afterwards, so the index is checked against the shape and not against the copy.
    if (!shape || Index < 0 || Index >= shape->Points()->Count()) return;
    TPolygonSeries& points = *shape->Points();
    {
        // X and Y are written inside one update block, which closes before the cache is reset and
        // the map repainted.
        const TPointUpdateBlock update(points);
        points.XValues()->SetValueAt(Index, Series1->XValues()->ValueAt(Index));
        points.YValues()->SetValueAt(Index, Series1->YValues()->ValueAt(Index));
    }
    // What the shape has cached from its points no longer fits after the move, so it is dropped
    // before the repaint.
    shape->ResetCache();
    edited()->InvalidateChart();
}

// Moving the slider replaces a fractional offset with a whole one: 2.5, shown as 2, becomes 3
// after one step up.
void TMapSeriesEditor::TBHorizOffsetChange(TObject*)
{
    if (TZebPolygon* shape = SelectedShape(); shape && !Reading()) shape->Offset()->SetX(TBHorizOffset->Position());
}

void TMapSeriesEditor::TBVertOffsetChange(TObject*)
{
    if (TZebPolygon* shape = SelectedShape(); shape && !Reading()) shape->Offset()->SetY(TBVertOffset->Position());
}

// edited() is used without a null test, so this relies on Writing() being true only when there is
// a series.
void TMapSeriesEditor::TBTranspChange(TObject*)
{
    if (Writing()) edited()->SetTransparency(TBTransp->Position());
}

void TMapSeriesEditor::EPointSizeChange(TObject*)
{
    // The accepted range of plus or minus 1e38 lies within that of a float, about 3.4e38, so the
    // cast below cannot overflow.
    double value = 0;
    if (Writing() &&
        TypedNumber(*EPointSize, -MostPointSize, MostPointSize, FormatFloat("0.##", edited()->PointSize()), value))
        edited()->SetPointSize(static_cast<float>(value));
}

// An index of -1 means no choice. The items must stand in the order of TPointerSizeUnits, because
// the index is cast to it. Choosing a unit also creates the pointer if the series had none.
void TMapSeriesEditor::CBPointUnitsChange(TObject*)
{
    if (Writing() && CBPointUnits->ItemIndex() >= 0)
        edited()->Pointer()->SetSizeUnits(static_cast<TPointerSizeUnits>(CBPointUnits->ItemIndex()));
}

// The index is cast to TMapLegendStyle, so the items must keep the order of that type.
void TMapSeriesEditor::CBLegendStyleChange(TObject*)
{
    if (!Writing() || CBLegendStyle->ItemIndex() < 0) return;
    edited()->MapLegend()->SetStyle(static_cast<TMapLegendStyle>(CBLegendStyle->ItemIndex()));
    RGLegendSort->SetEnabled(edited()->MapLegend()->Style() != lsPalette);
}

// Each editor is embedded on the first visit to its tab; a tab that already has controls is left
// as it is. The pointer is asked for only when its tab is opened, so merely showing the page does
// not create one.
void TMapSeriesEditor::PageOptionsChange(TObject*)
{
    if (!edited()) return;
    TTabSheet* shown = PageOptions->ActivePage();
    if (shown->ControlCount() > 0) return;
    if (shown == TabBorder)
        EmbedPenEditor(edited()->Pen(), *TabBorder);
    else if (shown == TabPattern)
        EmbedBrushEditor(edited()->Brush(), *TabPattern);
    else if (shown == TabPointer)
        EmbedPointerEditor(edited()->Pointer(), *TabPointer);
}

// The first visit with a shape selected makes the editor, and later visits bind it to the shape
// selected by then. With no shape an existing editor is bound to null, and a tab without one stays
// empty.
void TMapSeriesEditor::PageControl1Change(TObject*)
{
    TZebPolygon* shape = SelectedShape();
    TTabSheet* shown = PageControl1->ActivePage();
    if (shown == TabShapeBorder) {
        if (!penEditor_ && shape) {
            penEditor_ = EmbedPenEditor(shape->Pen(), *TabShapeBorder);
            if (penEditor_) penEditor_->FreeNotification(this);
        } else if (penEditor_) {
            penEditor_->BindPen(shape ? shape->Pen() : nullptr);
        }
    } else if (shown == TabShapePattern) {
        if (!brushEditor_ && shape) {
            brushEditor_ = EmbedBrushEditor(shape->Brush(), *TabShapePattern);
            if (brushEditor_) brushEditor_->FreeNotification(this);
        } else if (brushEditor_) {
            brushEditor_->BindBrush(shape ? shape->Brush() : nullptr);
        }
    }
}

// Rebuilds the list only when the number of shapes no longer matches or a refresh was asked for.
// The selected series is noted before fillList clears the rows, and the click handler then links
// the colour button again.
void TMapSeriesEditor::PageControl2Change(TObject*)
{
    if (!edited() || (ChartListBox1->Count() == edited()->ShapeCount() && !refreshList_)) return;
    ButtonColor1->LinkProperty(nullptr, "");
    TChartSeries* selected = ChartListBox1->SelectedSeries();
    fillList();
    ChartListBox1->SelectSeries(selected);
    ChartListBox1Click(ChartListBox1);
}

void StartMapSeriesEditorUnit() { RegisterClass(TMapSeriesEditor::StaticClass()); }
