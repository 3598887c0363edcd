/*
 * Registers the pages of five tools and implements three of them: nearest surface cell, grid
 * transpose and series transpose. The first keeps a colour button and two check boxes in step for
 * each of three colours, where the boxes stand for the special values clAutomatic and clNone. A
 * row number from 0 to 2 ties the controls to the tool's properties: rowOf turns a clicked control
 * into a row, and colorOf and setColor turn the row into a property. The transpose pages hand the
 * work to their tool, and the grid one first lets the user choose a series.
 */
#include "chart/editor/pages/tools/GridToolPages.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/pages/tools/LegendPaletteEditor.h"
#include "chart/editor/pages/tools/LightToolEditor.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "chart/series_ext/tools/SurfaceTools.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/rtl/StringList.h"

void RegisterGridToolPages()
{
    RegisterInControlGroup(TLightToolEditor::StaticClass());
    RegisterInControlGroup(TSurfaceNearest::StaticClass());
    RegisterInControlGroup(TGridTransposeToolEdit::StaticClass());
    RegisterInControlGroup(TTransposeSeriesToolEdit::StaticClass());
    RegisterInControlGroup(TLegendPaletteEditor::StaticClass());
}

// ---- surface nearest ----

TV_PUBLISHED(TSurfaceNearest)
{
    Method("FormShow", &TSurfaceNearest::FormShow);
    Method("CheckDefaultClick", &TSurfaceNearest::CheckDefaultClick);
    Method("CheckNoneClick", &TSurfaceNearest::CheckNoneClick);
}

TSurfaceNearest::TSurfaceNearest(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TSurfaceNearest");
}

void TSurfaceNearest::Loaded()
{
    TSeriesToolEditor::Loaded();
    TSurfaceNearestControls::FindControls(*this);
    // A chosen colour is neither the default one nor none.
    Bindings().Bind(ButtonColor1, "CellColor", {.AfterWrite = [this] { showColorKind(0); }});
    // The numbers given to showColorKind are rowOf's rows, so button 2 must go with 1 and button 3
    // with 2.
    Bindings().Bind(ButtonColor2, "RowColor", {.AfterWrite = [this] { showColorKind(1); }});
    Bindings().Bind(ButtonColor3, "ColumnColor", {.AfterWrite = [this] { showColorKind(2); }});
}

// Compares by identity against a table whose order has to match colorOf and setColor. CheckBox5,
// for example, stands in the second line and gives row 1, the row colour.
int TSurfaceNearest::rowOf(TObject* control) const
{
    const TObject* rows[3][3] = {{ButtonColor1, CheckBox1, CheckBox4},
                                 {ButtonColor2, CheckBox2, CheckBox5},
                                 {ButtonColor3, CheckBox3, CheckBox6}};
    for (int r = 0; r < 3; ++r)
        for (const TObject* c : rows[r])
            if (c == control) return r;
    return -1;
}

TSurfaceNearestTool* TSurfaceNearest::nearest() const { return dynamic_cast<TSurfaceNearestTool*>(Tool()); }

// Needs a tool, since nearest() is dereferenced unchecked; showColorKind tests it first. Any row
// other than 0 or 1 reads the column colour.
TColor TSurfaceNearest::colorOf(int row) const
{
    const TSurfaceNearestTool& tool = *nearest();
    return row == 0 ? tool.CellColor() : row == 1 ? tool.RowColor() : tool.ColumnColor();
}

// The same precondition as colorOf: the click handlers come here after Writable has given a tool
// and rowOf a row that is not negative.
void TSurfaceNearest::setColor(int row, TColor color)
{
    TSurfaceNearestTool& tool = *nearest();
    if (row == 0)
        tool.SetCellColor(color);
    else if (row == 1)
        tool.SetRowColor(color);
    else
        tool.SetColumnColor(color);
}

void TSurfaceNearest::FormShow(TObject*)
{
    ReadTool([this] {
        if (!nearest()) return;
        FillSeriesOfClass(*CBSeries, TSurfaceSeries::StaticClass(), true);
        Label1->SetCaption("Surface");
    });
}

// Both boxes are derived from one colour, so at most one is ticked and an ordinary colour clears
// both. With a row colour of clNone, row 1 has CheckBox2 clear and CheckBox5 ticked.
void TSurfaceNearest::showColorKind(int row)
{
    if (!nearest()) return;
    const auto hold = HoldWrites();
    TCheckBox* defaults[] = {CheckBox1, CheckBox2, CheckBox3};
    TCheckBox* nones[] = {CheckBox4, CheckBox5, CheckBox6};
    defaults[row]->SetChecked(colorOf(row) == clAutomatic);
    nones[row]->SetChecked(colorOf(row) == clNone);
}

void TSurfaceNearest::CheckDefaultClick(TObject* Sender)
{
    const int row = rowOf(Sender);
    auto* box = dynamic_cast<TCheckBox*>(Sender);
    // Acts on a tick alone; clearing the box leaves the colour as it is. A sender outside the
    // table gives row -1 and must stop here, before it is used as an index.
    if (!Writable<TSurfaceNearestTool>() || row < 0 || !box || !box->Checked()) return;
    setColor(row, clAutomatic);
    TButtonColor* buttons[] = {ButtonColor1, ButtonColor2, ButtonColor3};
    // setColor went past the button's binding, so the button has to be told to repaint.
    buttons[row]->Invalidate();
    // The two boxes of a row exclude each other. The other one is cleared with writes held, as the
    // colour is already set.
    const auto hold = HoldWrites();
    TCheckBox* nones[] = {CheckBox4, CheckBox5, CheckBox6};
    nones[row]->SetChecked(false);
}

// The mirror of CheckDefaultClick: ticking CheckBox6 sets the column colour, row 2, to clNone and
// clears CheckBox3.
void TSurfaceNearest::CheckNoneClick(TObject* Sender)
{
    const int row = rowOf(Sender);
    auto* box = dynamic_cast<TCheckBox*>(Sender);
    if (!Writable<TSurfaceNearestTool>() || row < 0 || !box || !box->Checked()) return;
    setColor(row, clNone);
    TButtonColor* buttons[] = {ButtonColor1, ButtonColor2, ButtonColor3};
    buttons[row]->Invalidate();
    const auto hold = HoldWrites();
    TCheckBox* defaults[] = {CheckBox1, CheckBox2, CheckBox3};
    defaults[row]->SetChecked(false);
}

// ---- grid transpose ----

TV_PUBLISHED(TGridTransposeToolEdit)
{
    Method("FormShow", &TGridTransposeToolEdit::FormShow);
    Method("CBSeriesChange", &TGridTransposeToolEdit::CBSeriesChange);
    Method("BTransposeClick", &TGridTransposeToolEdit::BTransposeClick);
}

TGridTransposeToolEdit::TGridTransposeToolEdit(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TGridTransposeToolEdit");
}

void TGridTransposeToolEdit::Loaded()
{
    TSubjectPage::Loaded();
    TGridTransposeToolEditControls::FindControls(*this);
}

TGridTransposeTool* TGridTransposeToolEdit::tool() const { return dynamic_cast<TGridTransposeTool*>(Subject()); }

void TGridTransposeToolEdit::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TGridTransposeTool>();
    ReadSubject(tool, [&] {
        // The page can be shown more than once, and without this each showing would list the
        // series again.
        CBSeries->Clear();
        if (TCustomAxisPanel* chart = tool->ParentChart())
            for (int i = 0; i < chart->SeriesList().Count(); ++i) {
                TChartSeries* series = chart->SeriesList().GetSeriesAt(i);
                // Just the grid series are offered. Each entry carries its series as its object,
                // which the selection below and CBSeriesChange rely on.
                if (series->InheritsFrom(TCustom3DGridSeries::StaticClass()))
                    CBSeries->Items()->AddObject(series->GetTitleOrName(false), series);
            }
        // A tool without a series, or with one that is not in the list, gives index -1: nothing is
        // selected and the button stays disabled.
        CBSeries->SetItemIndex(CBSeries->Items()->IndexOfObject(tool->Series()));
        BTranspose->SetEnabled(CBSeries->ItemIndex() >= 0);
    });
}

void TGridTransposeToolEdit::CBSeriesChange(TObject*)
{
    // The cast holds because FormShow puts nothing but series into the list as objects.
    if (TGridTransposeTool* tool = this->tool()) tool->SetSeries(static_cast<TChartSeries*>(CBSeries->GetSelectedObject()));
    BTranspose->SetEnabled(CBSeries->ItemIndex() >= 0);
}

void TGridTransposeToolEdit::BTransposeClick(TObject*)
{
    // No check for a series here; the button is enabled only while one is selected.
    if (TGridTransposeTool* tool = this->tool()) tool->SwapXZ();
}

// ---- series transpose ----

TV_PUBLISHED(TTransposeSeriesToolEdit) { Method("BTransposeClick", &TTransposeSeriesToolEdit::BTransposeClick); }

TTransposeSeriesToolEdit::TTransposeSeriesToolEdit(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TTransposeSeriesToolEdit");
}

void TTransposeSeriesToolEdit::Loaded()
{
    TSubjectPage::Loaded();
    TTransposeSeriesToolEditControls::FindControls(*this);
}

void TTransposeSeriesToolEdit::BTransposeClick(TObject*)
{
    // This page keeps no state and reads nothing when shown, so the tool is looked up at the
    // moment of the click.
    if (auto* tool = TaggedSubject<TTransposeSeriesTool>()) tool->SwapSeriesAndPoints();
}
