/*
 * Backs the pages of tools tied to a series or an axis: a combo box lists the chart's choices, and
 * the picked one is written back to the tool. Showing a page runs ReadTool, which takes the tool
 * from Tag, fills the selector inside ReadSubject and then runs a derived page's own filling. List
 * entries carry the series or axis pointer as their object, which is how a choice is mapped back.
 * The getters cast the current subject at each call and give null when it is missing or of another
 * kind.
 */
#include "chart/editor/pages/tools/ToolPageBases.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesLists.h"
#include "chart/editor/AxisPage.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ToolsPage.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/rtl/StringList.h"

// ---- series tool page ----

TV_PUBLISHED(TSeriesToolEditor)
{
    Method("FormCreate", &TSeriesToolEditor::FormCreate);
    Method("FormShow", &TSeriesToolEditor::FormShow);
    Method("CBSeriesChange", &TSeriesToolEditor::CBSeriesChange);
}

// Hands on to the protected constructor; the unnamed null only tells the two overloads apart and
// its value is not used.
TSeriesToolEditor::TSeriesToolEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr) {}

TSeriesToolEditor::TSeriesToolEditor(TComponent* owner, std::nullptr_t) : TSubjectPage(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TSeriesToolEditor");
}

void TSeriesToolEditor::InitDerivedPage(const String& description) { InitEditorForm(*this, description); }

void TSeriesToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    TSeriesToolEditorControls::FindControls(*this);
}

void TSeriesToolEditor::FillSeriesCombo(TComboBox& combo, TChartSeries* selected, TCustomAxisPanel* chart)
{
    combo.Clear();
    if (chart) {
        FillSeriesNames(*combo.Items(), chart->SeriesList(), true);
        combo.SetEnabled(chart->SeriesList().Count() > 0);
    }
    // Put in after the names, so it lands at index 0 with a null object. A tool without a series
    // then finds this entry below, and without a chart it is the only one.
    combo.Items()->InsertObject(0, "(none)", nullptr);
    combo.SetItemIndex(combo.Items()->IndexOfObject(selected));
}

// With clear false, entries the caller added before stay in front, count towards enabling the
// combo and can be selected. A tool series that is not in the list gives index -1, so nothing is
// selected.
void TSeriesToolEditor::FillSeriesOfClass(TComboBox& combo, const TMetaClass& seriesClass, bool clear)
{
    if (clear) combo.Clear();
    if (TCustomAxisPanel* chart = Tool() ? Tool()->ParentChart() : nullptr)
        for (int i = 0; i < chart->SeriesList().Count(); ++i) {
            TChartSeries* series = chart->SeriesList().GetSeriesAt(i);
            if (series->InheritsFrom(seriesClass)) combo.Items()->AddObject(series->GetTitleOrName(false), series);
        }
    combo.SetEnabled(combo.Items()->Count() > 0);
    combo.SetItemIndex(combo.Items()->IndexOfObject(GetToolSeries()));
}

TZebCustomTool* TSeriesToolEditor::Tool() const { return dynamic_cast<TZebCustomTool*>(Subject()); }

TChartSeries* TSeriesToolEditor::GetToolSeries() const
{
    auto* seriesTool = dynamic_cast<TZebCustomToolSeries*>(Tool());
    return seriesTool ? seriesTool->Series() : nullptr;
}

void TSeriesToolEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TSeriesToolEditor::FormShow(TObject*) { ReadTool(); }

void TSeriesToolEditor::ReadTool(const std::function<void()>& own)
{
    auto* tool = TaggedSubject<TZebCustomTool>();
    ReadSubject(tool, [&] {
        FillSeriesCombo(*CBSeries, GetToolSeries(), tool->ParentChart());
        if (own) own();
    });
}

void TSeriesToolEditor::CBSeriesChange(TObject*)
{
    // The (none) entry carries null, so choosing it takes the tool's series away. SeriesChanged
    // follows in either case, even for a tool that is no series tool.
    if (auto* seriesTool = dynamic_cast<TZebCustomToolSeries*>(Tool()))
        seriesTool->SetSeries(static_cast<TChartSeries*>(CBSeries->GetSelectedObject()));
    SeriesChanged();
}

// ---- axis tool page ----

TV_PUBLISHED(TAxisToolEditor)
{
    Method("FormCreate", &TAxisToolEditor::FormCreate);
    Method("FormShow", &TAxisToolEditor::FormShow);
    Method("CBAxisChange", &TAxisToolEditor::CBAxisChange);
}

TAxisToolEditor::TAxisToolEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr) {}

TAxisToolEditor::TAxisToolEditor(TComponent* owner, std::nullptr_t) : TSubjectPage(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TAxisToolEditor");
}

void TAxisToolEditor::InitDerivedPage(const String& description) { InitEditorForm(*this, description); }

void TAxisToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    TAxisToolEditorControls::FindControls(*this);
}

TZebCustomTool* TAxisToolEditor::Tool() const { return dynamic_cast<TZebCustomTool*>(Subject()); }

// Virtual, as is SetToolAxis: ReadTool and CBAxisChange go through the pair, so a derived page can
// serve a tool that keeps its axis elsewhere by overriding both.
TChartAxis* TAxisToolEditor::GetToolAxis() const
{
    auto* axisTool = dynamic_cast<TZebCustomToolAxis*>(Tool());
    return axisTool ? axisTool->Axis() : nullptr;
}

void TAxisToolEditor::SetToolAxis(TChartAxis* axis)
{
    if (auto* axisTool = dynamic_cast<TZebCustomToolAxis*>(Tool())) axisTool->SetAxis(axis);
}

void TAxisToolEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TAxisToolEditor::FormShow(TObject*) { ReadTool(); }

void TAxisToolEditor::ReadTool(const std::function<void()>& own)
{
    auto* tool = TaggedSubject<TZebCustomTool>();
    if (!tool) {
        ReadSubject(nullptr);
        BPen->SetEnabled(false);
        CBAxis->SetEnabled(false);
        return;
    }
    ReadSubject(tool, [&] {
        TCustomAxisPanel* chart = tool->ParentChart();
        CBAxis->Clear();
        if (chart) FillAxisNames(*chart, *CBAxis->Items(), false, true);
        BPen->SetEnabled(true);
        BPen->LinkPen(tool->Pen());
        CBAxis->SetEnabled(chart != nullptr);
        TChartAxis* axis = chart ? GetToolAxis() : nullptr;
        // No axis starts at 0, an unlisted one at -1. For a depth axis after four listed entries,
        // 0 to 3, AddObject returns 4, so the fallback for index 0 or below is passed over and the
        // tool keeps its axis.
        int entry = axis ? CBAxis->Items()->IndexOfObject(axis) : 0;
        // A depth axis has no entry of its own in the list: it gets one, so opening keeps the tool's axis.
        if (axis && entry < 0 && (axis == chart->DepthAxis() || axis == chart->DepthTopAxis()))
            entry = CBAxis->Items()->AddObject(axis == chart->DepthAxis() ? "Depth Axis" : "Depth Top Axis", axis);
        CBAxis->SetItemIndex(entry);
        // A tool without an axis takes the first listed, as if chosen.
        if (CBAxis->ItemIndex() <= 0 && CBAxis->Items()->Count() > 0) {
            CBAxis->SetItemIndex(0);
            // The handler is called directly so that the choice reaches the tool. It can write
            // during this read because it asks only for a tool with a chart. If the tool already
            // has the first axis, the same one is set again.
            CBAxisChange(CBAxis);
        }
        // A tool class that publishes no Pen property has no border to offer here, so the button
        // is hidden even though it was linked above.
        BPen->SetVisible(tool->ClassType().FindProperty("Pen") != nullptr);
        if (own) own();
    });
}

void TAxisToolEditor::CBAxisChange(TObject*)
{
    if (!Tool() || !Tool()->ParentChart()) return;
    SetToolAxis(static_cast<TChartAxis*>(CBAxis->GetSelectedObject()));
}

void RegisterToolPageBases()
{
    RegisterInControlGroup(TSeriesToolEditor::StaticClass());
    RegisterInControlGroup(TAxisToolEditor::StaticClass());
}
