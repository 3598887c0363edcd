/*
 * Switches smoothing for one of two kinds of subject, an anti-alias tool or a chart's anti-alias
 * canvas, and opens the filter dialog for the tool. FormShow finds out which kind the tag holds
 * and loads the check box; the click handler makes the same distinction when writing.
 */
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

TV_PUBLISHED(TAntiAliasEditor)
{
    Method("FormShow", &TAntiAliasEditor::FormShow);
    Method("CBAntiClick", &TAntiAliasEditor::CBAntiClick);
    Method("BFiltersClick", &TAntiAliasEditor::BFiltersClick);
}

TAntiAliasEditor::TAntiAliasEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TAntiAliasEditor");
}

void TAntiAliasEditor::Loaded()
{
    TSubjectPage::Loaded();
    TAntiAliasEditorControls::FindControls(*this);
}

TAntiAliasTool* TAntiAliasEditor::tool() const { return dynamic_cast<TAntiAliasTool*>(Subject()); }

// The subject is the tool, or a chart's anti-alias canvas (which has no filters).
void TAntiAliasEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TAntiAliasTool>();
    auto* canvas = tool ? nullptr : TaggedSubject<TAntiAliasCanvas>();
    // The cast gives both branches the common type TObject; with neither kind present the subject
    // is null.
    ReadSubject(tool ? static_cast<TObject*>(tool) : canvas, [&] {
        if (tool) {
            CBAnti->SetChecked(tool->AntiAlias());
        } else {
            // The canvas stores the opposite flag, so it is negated here and again in CBAntiClick.
            CBAnti->SetChecked(!canvas->AntiAliasOff());
            BFilters->SetVisible(false);
        }
    });
}

void TAntiAliasEditor::CBAntiClick(TObject*)
{
    if (auto* tool = Writable<TAntiAliasTool>())
        tool->SetAntiAlias(CBAnti->Checked());
    else if (auto* canvas = Writable<TAntiAliasCanvas>())
        canvas->SetAntiAliasOff(!CBAnti->Checked());
}

// Needs a tool placed on a chart; with a canvas as subject tool() is null and nothing happens.
void TAntiAliasEditor::BFiltersClick(TObject*)
{
    TAntiAliasTool* tool = this->tool();
    TCustomAxisPanel* chart = tool ? tool->ParentChart() : nullptr;
    if (!chart) return;
    const bool autoRepaint = chart->AutoRepaint();
    // Keeps the chart from redrawing itself at each switch of the tool below.
    chart->SetAutoRepaint(false);
    // The preview is the chart without the filters. Switching the tool off and on again would
    // turn smoothing on (activation follows into AntiAlias): the user's choice is put back.
    const bool active = tool->Active(), antiAlias = tool->AntiAlias();
    tool->SetActive(false);
    const std::unique_ptr<TBitmap> preview(chart->MakePanelBitmap());
    tool->SetActive(active);
    tool->SetAntiAlias(antiAlias);
    // Draws the chart with the tool active again before the dialog opens over it.
    if (active) chart->Repaint();
    // The dialog borrows the preview, which lives until this function returns.
    const bool ok = EditFilters(this, preview.get(), tool->Filters());
    chart->SetAutoRepaint(autoRepaint);
    if (ok) chart->Invalidate();
}
