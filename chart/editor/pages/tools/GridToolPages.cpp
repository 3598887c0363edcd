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
#include "platform/rtl/ScopedValue.h"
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
    Method("ButtonColorClick", &TSurfaceNearest::ButtonColorClick);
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
}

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

TColor TSurfaceNearest::colorOf(int row) const
{
    return row == 0 ? nearest_->CellColor() : row == 1 ? nearest_->RowColor() : nearest_->ColumnColor();
}

void TSurfaceNearest::setColor(int row, TColor color)
{
    if (row == 0)
        nearest_->SetCellColor(color);
    else if (row == 1)
        nearest_->SetRowColor(color);
    else
        nearest_->SetColumnColor(color);
}

void TSurfaceNearest::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    nearest_ = dynamic_cast<TSurfaceNearestTool*>(tool_);
    if (!nearest_) return;
    const TScopedValue loading(loading_, true);
    FillSeriesOfClass(*CBSeries, TSurfaceSeries::StaticClass(), true);
    Label1->SetCaption("Surface");
    TButtonColor* buttons[] = {ButtonColor1, ButtonColor2, ButtonColor3};
    const char* names[] = {"CellColor", "RowColor", "ColumnColor"};
    TCheckBox* defaults[] = {CheckBox1, CheckBox2, CheckBox3};
    TCheckBox* nones[] = {CheckBox4, CheckBox5, CheckBox6};
    for (int r = 0; r < 3; ++r) {
        buttons[r]->LinkProperty(nearest_, names[r]);
        defaults[r]->SetChecked(colorOf(r) == clAutomatic);
        nones[r]->SetChecked(colorOf(r) == clNone);
    }
}

void TSurfaceNearest::ButtonColorClick(TObject* Sender)
{
    const int row = rowOf(Sender);
    if (!nearest_ || row < 0) return;
    // The chosen colour stays; the row is no longer the default one, nor none.
    const TScopedValue loading(loading_, true);
    TCheckBox* defaults[] = {CheckBox1, CheckBox2, CheckBox3};
    TCheckBox* nones[] = {CheckBox4, CheckBox5, CheckBox6};
    defaults[row]->SetChecked(false);
    nones[row]->SetChecked(false);
}

void TSurfaceNearest::CheckDefaultClick(TObject* Sender)
{
    const int row = rowOf(Sender);
    auto* box = dynamic_cast<TCheckBox*>(Sender);
    if (!nearest_ || loading_ || row < 0 || !box || !box->Checked()) return;
    setColor(row, clAutomatic);
    TButtonColor* buttons[] = {ButtonColor1, ButtonColor2, ButtonColor3};
    buttons[row]->Invalidate();
    const TScopedValue loading(loading_, true);
    TCheckBox* nones[] = {CheckBox4, CheckBox5, CheckBox6};
    nones[row]->SetChecked(false);
}

void TSurfaceNearest::CheckNoneClick(TObject* Sender)
{
    const int row = rowOf(Sender);
    auto* box = dynamic_cast<TCheckBox*>(Sender);
    if (!nearest_ || loading_ || row < 0 || !box || !box->Checked()) return;
    setColor(row, clNone);
    TButtonColor* buttons[] = {ButtonColor1, ButtonColor2, ButtonColor3};
    buttons[row]->Invalidate();
    const TScopedValue loading(loading_, true);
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

TGridTransposeToolEdit::TGridTransposeToolEdit(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TGridTransposeToolEdit");
}

void TGridTransposeToolEdit::Loaded()
{
    TForm::Loaded();
    TGridTransposeToolEditControls::FindControls(*this);
}

void TGridTransposeToolEdit::FormShow(TObject*)
{
    tool_ = dynamic_cast<TGridTransposeTool*>(reinterpret_cast<TObject*>(Tag()));
    if (!tool_) return;
    CBSeries->Clear();
    if (TCustomAxisPanel* chart = tool_->ParentChart())
        for (int i = 0; i < chart->SeriesList().Count(); ++i) {
            TChartSeries* series = chart->SeriesList().GetSeriesAt(i);
            if (series->InheritsFrom(TCustom3DGridSeries::StaticClass()))
                CBSeries->Items()->AddObject(series->GetTitleOrName(false), series);
        }
    CBSeries->SetItemIndex(CBSeries->Items()->IndexOfObject(tool_->Series()));
    BTranspose->SetEnabled(CBSeries->ItemIndex() >= 0);
}

void TGridTransposeToolEdit::CBSeriesChange(TObject*)
{
    if (tool_) tool_->SetSeries(static_cast<TChartSeries*>(CBSeries->GetSelectedObject()));
    BTranspose->SetEnabled(CBSeries->ItemIndex() >= 0);
}

void TGridTransposeToolEdit::BTransposeClick(TObject*)
{
    if (tool_) tool_->SwapXZ();
}

// ---- series transpose ----

TV_PUBLISHED(TTransposeSeriesToolEdit) { Method("BTransposeClick", &TTransposeSeriesToolEdit::BTransposeClick); }

TTransposeSeriesToolEdit::TTransposeSeriesToolEdit(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TTransposeSeriesToolEdit");
}

void TTransposeSeriesToolEdit::Loaded()
{
    TForm::Loaded();
    TTransposeSeriesToolEditControls::FindControls(*this);
}

void TTransposeSeriesToolEdit::BTransposeClick(TObject*)
{
    if (auto* tool = dynamic_cast<TTransposeSeriesTool*>(reinterpret_cast<TObject*>(Tag())))
        tool->SwapSeriesAndPoints();
}
