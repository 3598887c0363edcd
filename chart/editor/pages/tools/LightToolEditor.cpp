/*
 * Edits a light tool almost wholly through bindings; the one thing done by hand on showing is to
 * fit the two position track bars to the size of the tool's chart. That range also decides where a
 * centred light, stored as -1, appears on the bars.
 */
#include "chart/editor/pages/tools/LightToolEditor.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/GridToolPages.h"
#include "chart/tools/LightTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"

TV_PUBLISHED(TLightToolEditor)
{
    Method("FormShow", &TLightToolEditor::FormShow);
}

TLightToolEditor::TLightToolEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TLightToolEditor");
}

void TLightToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    TLightToolEditorControls::FindControls(*this);
    Bindings().Bind(CBFollowMouse, "FollowMouse");
    Bindings().Bind(TBFactor, "Factor");
    Bindings().Bind(CBStyle, "Style");
    Bindings().Bind(CBDrawStyle, "DrawStyle");
    // The light point's track bars span the chart, whose centre stands for -1.
    Bindings().Bind(TBLeft, "Left", {.ToControl = [this](double v) { return v == -1 ? TBLeft->Max() / 2 : v; }});
    Bindings().Bind(TBTop, "Top", {.ToControl = [this](double v) { return v == -1 ? TBTop->Max() / 2 : v; }});
}

void TLightToolEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TLightTool>();
    ReadSubject(tool, [&] {
        TCustomAxisPanel* chart = tool->ParentChart();
        // The conversion in Loaded reads Max whenever it runs: on a chart 800 wide, a Left of -1
        // shows at 400. A tool without a chart gets a range of 1000.
        TBLeft->SetMax(chart ? chart->Width() : 1000);
        TBTop->SetMax(chart ? chart->Height() : 1000);
    });
}

void RegisterLightToolEditor() { RegisterInControlGroup(TLightToolEditor::StaticClass()); }
