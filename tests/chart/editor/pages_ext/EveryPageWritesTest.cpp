// Every registered series, function and tool class opened on its page: opening a series page leaves
// the series as it was, a change of the page's first editable control (in tab order, on the tab
// shown) changes what the instance stores, and every bound control writes its property.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "chart/animation/AnimationUnits.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/pages/functions/ZebFuncEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/polar/PolarUnits.h"
#include "chart/series_ext/tools/GridToolsUnit.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/BindingsCheck.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

// Pages whose first control writes nothing here, for a reason of their own.
const std::set<String> Exempt = {
    "TActivityGaugeSeriesEditor",  // a colour button only
    "TTreeMapSeriesEditor",        // the value box edits the selected item, and none is selected
    "TSubChartEditor",             // charts are added and removed by buttons
    "TTransposeSeriesToolEdit",    // a button only
    "TGridTransposeToolEdit",      // lists the grid series, and the chart holds none
    "TLinkToolEditor",             // edits the selected link, and the tool has none
    "TCustomLegendToolEditor",     // the grid's size is the grid's, which the tool does not store
};

class EveryPageWrites : public ExtPageHost {
public:
    static void SetUpTestSuite()
    {
        ExtPageHost::SetUpTestSuite();
        StartGrid3DUnits();
        StartPolarUnits();
        StartAnimationUnits();
        StartToolsUnit();
        StartPageNumUnit();
        StartAxisBreaksUnit();
        StartDataTableUnit();
        StartGridToolsUnit();
    }
    static void TearDownTestSuite()
    {
        StopGridToolsUnit();
        StopDataTableUnit();
        StopAxisBreaksUnit();
        StopPageNumUnit();
        StopToolsUnit();
        StopAnimationUnits();
        StopPolarUnits();
        StopGrid3DUnits();
        ExtPageHost::TearDownTestSuite();
    }

protected:
    // The controls of parent that show, in tab order, containers before what they hold.
    static void showingInTabOrder(TWinControl& parent, std::vector<TControl*>& out)
    {
        std::vector<TControl*> children;
        for (int i = 0; i < parent.ControlCount(); ++i) children.push_back(parent.Controls(i));
        std::stable_sort(children.begin(), children.end(), [](TControl* a, TControl* b) {
            auto* wa = dynamic_cast<TWinControl*>(a);
            auto* wb = dynamic_cast<TWinControl*>(b);
            return (wa ? wa->TabOrder() : -1) < (wb ? wb->TabOrder() : -1);
        });
        for (TControl* child : children) {
            if (!child->Showing() && !child->Visible()) continue;
            if (auto* pages = dynamic_cast<TPageControl*>(child)) {
                if (pages->ActivePage()) showingInTabOrder(*pages->ActivePage(), out);
                continue;
            }
            out.push_back(child);
            if (auto* box = dynamic_cast<TWinControl*>(child)) showingInTabOrder(*box, out);
        }
    }
    static TUpDown* upDownOf(const std::vector<TControl*>& controls, const TControl* edit)
    {
        for (TControl* c : controls)
            if (auto* ud = dynamic_cast<TUpDown*>(c); ud && ud->Associate() == edit) return ud;
        return nullptr;
    }
    static int otherPosition(int position, int max) { return position < max ? position + 1 : position - 1; }
    static void fire(const TNotifyEvent& event, TObject* sender)
    {
        if (event) event(sender);
    }

    // Changes the first control of page a user can change and names it; empty when there is none.
    static String changeFirstEditable(TWinControl& page)
    {
        std::vector<TControl*> controls;
        showingInTabOrder(page, controls);
        for (TControl* c : controls) {
            if (!c->Enabled() || !c->Visible()) continue;
            if (auto* check = dynamic_cast<TCheckBox*>(c)) {
                check->SetChecked(!check->Checked());
            } else if (auto* memo = dynamic_cast<TMemo*>(c)) {
                if (memo->ReadOnly()) continue;
                memo->SetText(memo->Text() + "1");
            } else if (auto* edit = dynamic_cast<TEdit*>(c)) {
                if (edit->ReadOnly()) continue;
                if (TUpDown* ud = upDownOf(controls, edit)) {
                    if (ud->Min() == ud->Max()) continue;
                    ud->SetPosition(otherPosition(ud->Position(), ud->Max()));
                } else {
                    // A fraction stays a fraction (weights and factors between 0 and 1).
                    double value = 0;
                    const String text = edit->Text();
                    if (!TryStrToFloat(text, value))
                        edit->SetText(text + "1");
                    else
                        edit->SetText(FloatToStr(value > 0 && value < 1 ? value / 2 : value + 1));
                }
            } else if (auto* combo = dynamic_cast<TComboBox*>(c)) {
                const int count = combo->Items()->Count();
                if (count < 2) continue;
                combo->SetItemIndex(combo->ItemIndex() == count - 1 ? 0 : count - 1);
                fire(combo->OnChange(), combo);
                fire(combo->OnSelect(), combo);
            } else if (auto* group = dynamic_cast<TRadioGroup*>(c)) {
                const int count = group->Items()->Count();
                if (count < 2) continue;
                group->SetItemIndex((group->ItemIndex() + 1) % count);
            } else if (auto* bar = dynamic_cast<TTrackBar*>(c)) {
                if (bar->Min() == bar->Max()) continue;
                bar->SetPosition(otherPosition(bar->Position(), bar->Max()));
            } else if (auto* scroll = dynamic_cast<TScrollBar*>(c)) {
                if (scroll->Min() == scroll->Max()) continue;
                scroll->SetPosition(otherPosition(scroll->Position(), scroll->Max()));
            } else {
                continue;
            }
            return c->Name().empty() ? String(c->ClassName()) : c->Name();
        }
        return String();
    }
};

// The series pages in parts (every fourth kind), so that the test's shards share them.
constexpr int PageWriteParts = 4;
class EveryPageWritesPart : public EveryPageWrites, public ::testing::WithParamInterface<int> {};

TEST_P(EveryPageWritesPart, EverySeriesPage)
{
    int checked = 0;
    int bindings = 0;
    int kind = 0;
    for (const auto& type : RegisteredSeriesTypes()) {
        if (type->FunctionClass || !type->SeriesClass) continue;
        if (kind++ % PageWriteParts != GetParam()) continue;
        TChartSeries* series = MakeSeriesOfClass(form.get(), chart, *type->SeriesClass);
        series->FillWithSamples(6);
        HoldClock(*series);
        // What the series makes on its first drawing and first read is settled before: the page
        // shows a drawn chart. The chart's stored axis ranges follow its drawing, so the series is
        // what a page must leave.
        chart->Repaint();
        testkit::Pump(20);
        Stored(*series);
        const String atRest = Stored(*series);
        TCustomForm* page = Open<TCustomForm>(*series);
        ASSERT_NE(page, nullptr) << type->SeriesClass->ClassName();
        testkit::Pump(20);
        EXPECT_EQ(Stored(*series), atRest) << "opening its page changed a " << type->SeriesClass->ClassName();
        bindings += bindingscheck::CheckBindings(*page);
        if (Exempt.count(page->ClassName())) {
            series->Free();
            continue;
        }
        // The chart's text holds its series (and their functions) and its tools.
        const String before = Stored(*chart);
        const String control = changeFirstEditable(*page);
        EXPECT_FALSE(control.empty()) << page->ClassName() << " shows nothing to change";
        EXPECT_TRUE(Stored(*chart) != before)
            << page->ClassName() << ": " << control << " changed nothing of " << type->SeriesClass->ClassName();
        ++checked;
        series->Free();
    }
    EXPECT_GT(checked * PageWriteParts, 60);
    RecordProperty("bindings", bindings);
}

INSTANTIATE_TEST_SUITE_P(Part, EveryPageWritesPart, ::testing::Range(0, PageWriteParts));

TEST_F(EveryPageWrites, EveryFunctionOptionPage)
{
    Add<TLineSeries>(20);
    TLineSeries& output = Add<TLineSeries>(0);
    TZebFuncEditor* page = OpenFunctionPage(output);
    ASSERT_NE(page, nullptr);
    int checked = 0;
    for (int row = 1; row < page->CBSources->Items()->Count(); ++row) {
        Choose(*page->CBSources, row);
        TCustomForm* options = page->OptionPage();
        if (!options) continue;
        // The chosen function is attached by "&Apply"; the option's change then needs another.
        page->BApply->Click();
        ASSERT_NE(output.FunctionObject(), nullptr) << options->ClassName();
        page->PageControl1->SetActivePage(page->TabOptions);
        fire(page->PageControl1->OnChange(), page->PageControl1);
        const String before = Stored(output);
        const String control = changeFirstEditable(*options);
        EXPECT_FALSE(control.empty()) << options->ClassName() << " shows nothing to change";
        if (page->BApply->Enabled()) page->BApply->Click();
        EXPECT_TRUE(Stored(output) != before)
            << options->ClassName() << ": " << control << " changed nothing";
        bindingscheck::CheckBindings(*options);
        page->PageControl1->SetActivePage(page->TabSource);
        ++checked;
    }
    EXPECT_GT(checked, 15);
}

TEST_F(EveryPageWrites, EveryToolPage)
{
    Add<TLineSeries>(10);
    Add<TLineSeries>(10);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 470, 320);
    panel->BringToFront();
    int checked = 0;
    const TZebToolTypes& types = RegisteredToolTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TMetaClass& cls = *types.GetItem(i);
        auto* tool = static_cast<TZebCustomTool*>(cls.CreateComponent(form.get()));
        tool->SetName("Tool" + std::to_string(i + 1));
        tool->SetParentChart(chart);
        const TMetaClass* pageClass = FindControlGroupClass(EditorFormClassNameOf(tool->ClassType()));
        if (!pageClass) {
            tool->Free();
            continue;
        }
        auto* page = dynamic_cast<TCustomForm*>(pageClass->CreateInstance(panel));
        ASSERT_NE(page, nullptr) << cls.ClassName();
        LocalizeControl(*page);
        page->SetAlign(alClient);
        EmbedEditorForm(*page, *panel, reinterpret_cast<std::int64_t>(tool));
        // Some pages fill their first tab from a timer.
        testkit::Pump(50);
        bindingscheck::CheckBindings(*page);
        if (Exempt.count(page->ClassName())) {
            page->Free();
            tool->Free();
            continue;
        }
        const String before = Stored(*chart);
        const String control = changeFirstEditable(*page);
        EXPECT_FALSE(control.empty()) << page->ClassName() << " shows nothing to change";
        EXPECT_TRUE(Stored(*chart) != before)
            << page->ClassName() << ": " << control << " changed nothing of " << cls.ClassName();
        page->Free();
        tool->Free();
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
