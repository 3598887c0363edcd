/*
 * Shows the size of a legend's string grid in six up-downs and carries each edit back to that
 * grid, on top of what the annotation page offers. Loaded finds the controls and binds the two
 * check boxes to tool properties; the grid has no such binding, so FormShow reads it and the
 * change handlers write it through writeGrid. Reading happens under a write hold, which keeps the
 * filling from coming back as edits.
 */
#include "chart/editor/pages/tools/CustomLegendToolEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/tools/LegendTools.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Grids.h"
#include "platform/forms/PageControl.h"

TV_PUBLISHED(TCustomLegendToolEditor)
{
    Method("FormShow", &TCustomLegendToolEditor::FormShow);
    Method("EColCountChange", &TCustomLegendToolEditor::EColCountChange);
    Method("ERowCountChange", &TCustomLegendToolEditor::ERowCountChange);
    Method("EFixedColsChange", &TCustomLegendToolEditor::EFixedColsChange);
    Method("EFixedRowsChange", &TCustomLegendToolEditor::EFixedRowsChange);
    Method("EGridWidthChange", &TCustomLegendToolEditor::EGridWidthChange);
    Method("EGridHeightChange", &TCustomLegendToolEditor::EGridHeightChange);
}

TCustomLegendToolEditor::TCustomLegendToolEditor(TComponent* owner)
    : TAnnotationToolEdit(owner, TCustomLegendTool::StaticClass())
{
    InitDerivedPage("TCustomLegendToolEditor");
    PageControl1->SetActivePage(TabGrid);
}

void TCustomLegendToolEditor::Loaded()
{
    // The order matters: the controls must be found before their pointers are handed to the
    // bindings.
    TAnnotationToolEdit::Loaded();
    TCustomLegendToolEditorControls::FindControls(*this);
    Bindings().Bind(CBDrag1, "AllowDrag");
    Bindings().Bind(CBResize1, "AllowResize");
}

void TCustomLegendToolEditor::FormShow(TObject* Sender)
{
    TAnnotationToolEdit::FormShow(Sender);
    TCustomLegendTool* legend = this->legend();
    // The grid tab shows for a live legend, and is hidden without a tool or while the tool is
    // being designed.
    TabGrid->SetTabVisible(legend && !legend->ComponentState().Contains(csDesigning));
    // The grid by hand: it is no property of the tool's.
    TStringGrid* grid = legend ? legend->Grid() : nullptr;
    if (!grid) return;
    // Setting a position can fire the matching edit's change handler. The hold, kept to the end of
    // the method, makes Writable refuse those writes, so a half-filled page cannot alter the grid.
    const auto hold = HoldWrites();
    UDColCount->SetPosition(grid->ColCount());
    UDRowCount->SetPosition(grid->RowCount());
    UDFixedCols->SetPosition(grid->FixedCols());
    UDFixedRows->SetPosition(grid->FixedRows());
    UDGridWidth->SetPosition(grid->Width());
    UDGridHeight->SetPosition(grid->Height());
}

TCustomLegendTool* TCustomLegendToolEditor::legend() const { return dynamic_cast<TCustomLegendTool*>(Tool()); }

template <class Setter>
void TCustomLegendToolEditor::writeGrid(TUpDown& upDown, Setter setter)
{
    // Gives null while writes are held or when no custom legend is edited.
    auto* legend = Writable<TCustomLegendTool>();
    if (!legend || !legend->Grid()) return;
    setter(*legend->Grid(), upDown.Position());
    // The setter acts on the grid alone, so the chart has to be told to repaint.
    legend->InvalidateChart();
}

void TCustomLegendToolEditor::EColCountChange(TObject*)
{
    // The value comes from the up-down, not from the edit's text: at position 4 the grid gets four
    // columns.
    writeGrid(*UDColCount, [](TStringGrid& g, int v) { g.SetColCount(v); });
}

void TCustomLegendToolEditor::ERowCountChange(TObject*)
{
    writeGrid(*UDRowCount, [](TStringGrid& g, int v) { g.SetRowCount(v); });
}

void TCustomLegendToolEditor::EFixedColsChange(TObject*)
{
    writeGrid(*UDFixedCols, [](TStringGrid& g, int v) { g.SetFixedCols(v); });
}

void TCustomLegendToolEditor::EFixedRowsChange(TObject*)
{
    writeGrid(*UDFixedRows, [](TStringGrid& g, int v) { g.SetFixedRows(v); });
}

void TCustomLegendToolEditor::EGridWidthChange(TObject*)
{
    writeGrid(*UDGridWidth, [](TStringGrid& g, int v) { g.SetWidth(v); });
}

void TCustomLegendToolEditor::EGridHeightChange(TObject*)
{
    writeGrid(*UDGridHeight, [](TStringGrid& g, int v) { g.SetHeight(v); });
}

void RegisterCustomLegendToolEditor() { RegisterInControlGroup(TCustomLegendToolEditor::StaticClass()); }
