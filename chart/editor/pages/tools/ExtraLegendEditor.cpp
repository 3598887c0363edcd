/*
 * Puts the chart editor's legend page below the tool's own options and points it at the legend the
 * tool owns. The page is made at the first showing and kept for later ones.
 */
#include "chart/editor/pages/tools/ExtraLegendEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/core/Legend.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/LegendPage.h"
#include "chart/tools/LegendTools.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"

TV_PUBLISHED(TExtraLegendEditor)
{
    Method("FormShow", &TExtraLegendEditor::FormShow);
}

TExtraLegendEditor::TExtraLegendEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TExtraLegendEditor");
}

void TExtraLegendEditor::FormShow(TObject*)
{
    ReadTool();
    auto* tool = dynamic_cast<TExtraLegendTool*>(Tool());
    if (!legendPage_) {
        legendPage_ = new TFormZebLegend(this);
        // The legend is set before embedding, so the page already has its subject when it appears.
        if (tool) legendPage_->SetLegend(tool->Legend());
        legendPage_->SetAlign(alClient);
        EmbedForm(*legendPage_, *this);
        return;
    }
    // The tool may differ from the one last shown, so the kept page is bound again.
    if (tool) legendPage_->SetLegend(tool->Legend());
}

void RegisterExtraLegendEditor() { RegisterInControlGroup(TExtraLegendEditor::StaticClass()); }
