/*
 * Edits a palette legend tool and the small chart inside it. Simple properties go through bindings
 * set up in Loaded, while the position units have a handler of their own because changing them can
 * also limit the position. The series list is filled on showing, from two unrelated class
 * families. The tabs for the inner chart's parts stay empty until PageControl1Change first sees
 * them active and embeds the matching editor.
 */
#include "chart/editor/pages/tools/LegendPaletteEditor.h"

#include <algorithm>

#include "chart/core/ChartAxis.h"
#include "chart/editor/AxisPage.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PanelPage.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/TitlesPage.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/editor/pages/tools/GridToolPages.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/series_ext/grid3d/PaletteSeries.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "chart/series_ext/tools/LegendPaletteTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"

TV_PUBLISHED(TLegendPaletteEditor)
{
    Method("FormShow", &TLegendPaletteEditor::FormShow);
    Method("CBUnitsChange", &TLegendPaletteEditor::CBUnitsChange);
    Method("PageControl1Change", &TLegendPaletteEditor::PageControl1Change);
}

TLegendPaletteEditor::TLegendPaletteEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TLegendPaletteEditor");
}

void TLegendPaletteEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TLegendPaletteEditorControls::FindControls(*this);
    Bindings().Bind(RGAxis, "Axis");
    Bindings().Bind(CBSmooth, "Smooth");
    Bindings().Bind(CBInverted, "Inverted");
    // Transparency shows as the chart's colour none.
    Bindings().Bind(CBTransp, "Transparent");
    // The strip's direction turns its size.
    Bindings().Bind(CBVertical, "Vertical", {.AfterWrite = [this] {
                        // The tool's width and height may have changed with the direction, so both
                        // are read back into their controls, with writes held to keep them from
                        // returning as edits.
                        const auto hold = HoldWrites();
                        UDWidth->SetPosition(palette()->Width());
                        UDHeight->SetPosition(palette()->Height());
                    }});
    Bindings().Bind(UDLeft, "Left", {.OnlyWhileShowing = true});
    Bindings().Bind(UDTop, "Top", {.OnlyWhileShowing = true});
    Bindings().Bind(UDWidth, "Width", {.OnlyWhileShowing = true});
    Bindings().Bind(UDHeight, "Height", {.OnlyWhileShowing = true});
}

TLegendPaletteTool* TLegendPaletteEditor::palette() const { return dynamic_cast<TLegendPaletteTool*>(Tool()); }

void TLegendPaletteEditor::FormShow(TObject*)
{
    ReadTool([this] {
        FillSeriesOfClass(*CBSeries, TCustom3DPaletteSeries::StaticClass(), true);
        // The first call passes true and this one false, so the polar grids join the palette
        // series in the list instead of replacing them.
        FillSeriesOfClass(*CBSeries, TPolarGridSeries::StaticClass(), false);
        // Index 1 stands for pixels and 0 for percent; CBUnitsChange relies on the same order.
        if (TLegendPaletteTool* tool = palette()) CBUnits->SetItemIndex(tool->PositionUnits() == muPixels ? 1 : 0);
    });
}

// Numbers are not converted when the units change. Going from pixels to percent, a left of 250
// becomes 100, while a left of 40 stays 40 and now means 40 percent. Going to pixels leaves both
// numbers alone.
void TLegendPaletteEditor::CBUnitsChange(TObject*)
{
    TLegendPaletteTool* tool = Writable<TLegendPaletteTool>();
    if (!tool) return;
    if (CBUnits->ItemIndex() == 1) {
        tool->SetPositionUnits(muPixels);
        return;
    }
    // Set before the limits below, so that the 100 written there is taken as a percentage.
    tool->SetPositionUnits(muPercent);
    // A percentage beyond the whole would put the strip outside the chart.
    if (UDLeft->Position() > 100) {
        UDLeft->SetPosition(100);
        // Written to the tool directly too, so the limit does not depend on the control's binding
        // passing it on.
        tool->SetLeft(100);
    }
    if (UDTop->Position() > 100) {
        UDTop->SetPosition(100);
        tool->SetTop(100);
    }
}

void TLegendPaletteEditor::PageControl1Change(TObject*)
{
    TLegendPaletteTool* tool = palette();
    if (!tool) return;
    TTabSheet* tab = PageControl1->ActivePage();
    // A tab that already has controls is left alone, which keeps a second visit from embedding
    // another editor on top of the first.
    if (!tab || tab->ControlCount() > 0) return;
    // The axis, panel and title editors work on this inner chart, not on the chart the tool
    // belongs to.
    TPaletteChart& chart = tool->Chart();
    if (tab == TabAxes) {
        axisPage_ = TFormZebAxis::CreateForAxis(this, chart.LeftAxis());
        axisPage_->SetAlign(alClient);
        EmbedForm(*axisPage_, *tab);
    } else if (tab == TabPanel) {
        panelPage_ = EmbedPanelEditor(this, *tab, &chart);
    } else if (tab == TabLines) {
        EmbedPenTabOnce(*tab, tool->Pen());
    } else if (tab == TabBorder) {
        EmbedPenTabOnce(*tab, tool->Border());
    } else if (tab == TabPointer) {
        EmbedPointerEditor(tool->Pointer(), *tab);
    } else if (tab == TabTitles) {
        auto* titles = new TFormZebTitle(this, tool->Title(), &chart);
        titles->SetAlign(alClient);
        EmbedForm(*titles, *tab);
    }
}
