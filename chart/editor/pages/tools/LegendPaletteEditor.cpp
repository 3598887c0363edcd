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
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TLegendPaletteEditor)
{
    Method("FormShow", &TLegendPaletteEditor::FormShow);
    Method("CBTranspClick", &TLegendPaletteEditor::CBTranspClick);
    Method("CBVerticalClick", &TLegendPaletteEditor::CBVerticalClick);
    Method("ECustLeftChange", &TLegendPaletteEditor::ECustLeftChange);
    Method("ECustTopChange", &TLegendPaletteEditor::ECustTopChange);
    Method("ECustWidthChange", &TLegendPaletteEditor::ECustWidthChange);
    Method("ECustHeightChange", &TLegendPaletteEditor::ECustHeightChange);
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(RGAxis, "Axis");
    bindings_->Bind(CBSmooth, "Smooth");
    bindings_->Bind(CBInverted, "Inverted");
}

void TLegendPaletteEditor::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    palette_ = dynamic_cast<TLegendPaletteTool*>(tool_);
    updating_ = true;
    bindings_->Read(palette_, [this] {
        FillSeriesOfClass(*CBSeries, TCustom3DPaletteSeries::StaticClass(), true);
        FillSeriesOfClass(*CBSeries, TPolarGridSeries::StaticClass(), false);
    });
    if (palette_) {
        // The strip's direction turns its size; transparency shows as the chart's colour none.
        CBVertical->SetChecked(palette_->Vertical());
        CBTransp->SetChecked(palette_->Chart().Color() == clNone);
        CBUnits->SetItemIndex(palette_->PositionUnits() == muPixels ? 1 : 0);
        UDLeft->SetPosition(palette_->Left());
        UDTop->SetPosition(palette_->Top());
        UDWidth->SetPosition(palette_->Width());
        UDHeight->SetPosition(palette_->Height());
    }
    updating_ = false;
}

void TLegendPaletteEditor::CBTranspClick(TObject*)
{
    if (ready()) palette_->SetTransparent(CBTransp->Checked());
}

void TLegendPaletteEditor::CBVerticalClick(TObject*)
{
    if (!ready()) return;
    palette_->SetVertical(CBVertical->Checked());
    // The size turned with the strip.
    const TScopedValue updating(updating_, true);
    UDWidth->SetPosition(palette_->Width());
    UDHeight->SetPosition(palette_->Height());
}

void TLegendPaletteEditor::ECustLeftChange(TObject*)
{
    if (ready() && Showing()) palette_->SetLeft(UDLeft->Position());
}

void TLegendPaletteEditor::ECustTopChange(TObject*)
{
    if (ready() && Showing()) palette_->SetTop(UDTop->Position());
}

void TLegendPaletteEditor::ECustWidthChange(TObject*)
{
    if (ready() && Showing()) palette_->SetWidth(UDWidth->Position());
}

void TLegendPaletteEditor::ECustHeightChange(TObject*)
{
    if (ready() && Showing()) palette_->SetHeight(UDHeight->Position());
}

void TLegendPaletteEditor::CBUnitsChange(TObject*)
{
    if (!ready()) return;
    if (CBUnits->ItemIndex() == 1) {
        palette_->SetPositionUnits(muPixels);
        return;
    }
    palette_->SetPositionUnits(muPercent);
    // A percentage beyond the whole would put the strip outside the chart.
    if (UDLeft->Position() > 100) {
        UDLeft->SetPosition(100);
        palette_->SetLeft(100);
    }
    if (UDTop->Position() > 100) {
        UDTop->SetPosition(100);
        palette_->SetTop(100);
    }
}

void TLegendPaletteEditor::PageControl1Change(TObject*)
{
    if (!palette_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (!tab || tab->ControlCount() > 0) return;
    TPaletteChart& chart = palette_->Chart();
    if (tab == TabAxes) {
        axisPage_ = TFormZebAxis::CreateForAxis(this, chart.LeftAxis());
        axisPage_->SetAlign(alClient);
        EmbedForm(*axisPage_, *tab);
    } else if (tab == TabPanel) {
        panelPage_ = EmbedPanelEditor(this, *tab, &chart);
    } else if (tab == TabLines) {
        EmbedPenTabOnce(*tab, palette_->Pen());
    } else if (tab == TabBorder) {
        EmbedPenTabOnce(*tab, palette_->Border());
    } else if (tab == TabPointer) {
        EmbedPointerEditor(palette_->Pointer(), *tab);
    } else if (tab == TabTitles) {
        auto* titles = new TFormZebTitle(this, palette_->Title(), &chart);
        titles->SetAlign(alClient);
        EmbedForm(*titles, *tab);
    }
}
