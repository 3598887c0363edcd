#include "chart/editor/pages/tools/AntiAliasEditor.h"

#include <memory>

#include "chart/core/AxisPanel.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/pages/tools/PictureToolPages.h"
#include "chart/tools/AntiAliasTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TAntiAliasEditor)
{
    Method("FormShow", &TAntiAliasEditor::FormShow);
    Method("CBAntiClick", &TAntiAliasEditor::CBAntiClick);
    Method("BFiltersClick", &TAntiAliasEditor::BFiltersClick);
}

TAntiAliasEditor::TAntiAliasEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TAntiAliasEditor");
}

void TAntiAliasEditor::Loaded()
{
    TForm::Loaded();
    TAntiAliasEditorControls::FindControls(*this);
}

void TAntiAliasEditor::FormShow(TObject*)
{
    auto* tagged = reinterpret_cast<TObject*>(Tag());
    tool_ = dynamic_cast<TAntiAliasTool*>(tagged);
    canvas_ = tool_ ? nullptr : dynamic_cast<TAntiAliasCanvas*>(tagged);
    const TScopedValue loading(loading_, true);
    if (tool_) {
        CBAnti->SetChecked(tool_->AntiAlias());
    } else if (canvas_) {
        CBAnti->SetChecked(!canvas_->AntiAliasOff());
        BFilters->SetVisible(false);
    }
}

void TAntiAliasEditor::CBAntiClick(TObject*)
{
    if (loading_) return;
    if (tool_)
        tool_->SetAntiAlias(CBAnti->Checked());
    else if (canvas_)
        canvas_->SetAntiAliasOff(!CBAnti->Checked());
}

void TAntiAliasEditor::BFiltersClick(TObject*)
{
    TCustomAxisPanel* chart = tool_ ? tool_->ParentChart() : nullptr;
    if (!chart) return;
    const bool autoRepaint = chart->AutoRepaint();
    chart->SetAutoRepaint(false);
    // The preview is the chart without the filters. Switching the tool off and on again would
    // turn smoothing on (activation follows into AntiAlias): the user's choice is put back.
    const bool active = tool_->Active(), antiAlias = tool_->AntiAlias();
    tool_->SetActive(false);
    const std::unique_ptr<TBitmap> preview(chart->MakePanelBitmap());
    tool_->SetActive(active);
    tool_->SetAntiAlias(antiAlias);
    if (active) chart->Repaint();
    const bool ok = EditFilters(this, preview.get(), tool_->Filters());
    chart->SetAutoRepaint(autoRepaint);
    if (ok) chart->Invalidate();
}
