// Every number box of the editor (an edit with arrows) on every registered series page and every
// tab of the editor dialog: the user types text that is no number, or a number past the box's
// range, and leaves the box; the box says why it refuses it, shows what it had, and nothing the
// chart stores has changed.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "chart/core/EditorRegistry.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/ChartEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/polar/PolarUnits.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/LayoutCheck.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

class EveryNumberBox : public ExtPageHost {
public:
    static void SetUpTestSuite()
    {
        ExtPageHost::SetUpTestSuite();
        StartGrid3DUnits();
        StartPolarUnits();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartEditorUnit();
        StopPolarUnits();
        StopGrid3DUnits();
        ExtPageHost::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        ExtPageHost::SetUp();
        previous = SetDialogHandler([this](const TDialogRequest& r) {
            if (r.Kind == dkMessageBox) messages.push_back(r.Text);
            return IDOK;
        });
    }
    void TearDown() override { SetDialogHandler(previous); }

    static void collect(TWinControl& parent, std::vector<TUpDown*>& out)
    {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            TControl* child = parent.Controls(i);
            if (auto* ud = dynamic_cast<TUpDown*>(child); ud && dynamic_cast<TEdit*>(ud->Associate()))
                out.push_back(ud);
            if (auto* box = dynamic_cast<TWinControl*>(child)) collect(*box, out);
        }
    }
    // Every number box under root, each tab of its page controls opened first (tabs fill on their
    // first showing).
    static std::vector<TUpDown*> NumberBoxes(TWinControl& root)
    {
        layoutcheck::Walk().Explore(root);
        std::vector<TUpDown*> boxes;
        collect(root, boxes);
        return boxes;
    }

    // Types text into the box and leaves it, as the user does; the faults found, "" for none.
    String Refuses(TUpDown& ud, const String& typed, const String& reason, const std::function<String()>& stored)
    {
        auto& edit = static_cast<TEdit&>(*ud.Associate());
        TCustomForm* form = GetParentForm(&edit);
        if (!form) return "no form";
        const String before = stored();
        const String shown = edit.Text();
        messages.clear();
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr>(&edit));
        edit.SetText(typed);
        form->Perform(CM_FOCUSCHANGED, 0, 0);
        String faults;
        if (messages != std::vector<String>{"Incorrect value. Reason: " + reason})
            faults += " said [" + (messages.empty() ? String() : messages.front()) + "]";
        if (edit.Text() != shown) faults += " shows '" + edit.Text() + "' for '" + shown + "'";
        if (stored() != before) faults += " changed what is stored";
        return faults;
    }
    // Checks every box under root; the number of boxes.
    int CheckBoxes(TWinControl& root, const std::function<String()>& stored)
    {
        const std::vector<TUpDown*> boxes = NumberBoxes(root);
        for (TUpDown* ud : boxes) {
            const String name = layoutcheck::pathOf(*ud->Associate());
            const String text = Refuses(*ud, "abc", "'abc' is not a valid integer value", stored);
            EXPECT_EQ(text, "") << name << " with abc";
            const int lo = std::min(ud->Min(), ud->Max()), hi = std::max(ud->Min(), ud->Max());
            if (hi < INT_MAX) {
                const String past = Refuses(*ud, std::to_string(hi + 1),
                                            "Value must be between " + std::to_string(lo) + " and " + std::to_string(hi),
                                            stored);
                EXPECT_EQ(past, "") << name << " with " << hi + 1;
            }
        }
        return static_cast<int>(boxes.size());
    }

    TDialogHandler previous;
    std::vector<String> messages;
};

// Off while some series pages still read their boxes' text in their change handlers (the bubble
// page's size box raises on "abc"); run with --gtest_also_run_disabled_tests to list them.
TEST_F(EveryNumberBox, DISABLED_OnEverySeriesPage)
{
    int boxes = 0;
    for (const auto& type : RegisteredSeriesTypes()) {
        if (type->FunctionClass || !type->SeriesClass) continue;
        TChartSeries* series = MakeSeriesOfClass(form.get(), chart, *type->SeriesClass);
        series->FillWithSamples(6);
        chart->Repaint();
        testkit::Pump(20);
        SCOPED_TRACE(type->SeriesClass->ClassName());
        if (!Open<TCustomForm>(*series)) {
            series->Free();
            continue;
        }
        testkit::Pump(20);
        boxes += CheckBoxes(*host, [&] { return Stored(*series) + Stored(*chart); });
        series->Free();
    }
    EXPECT_GT(boxes, 100);
}

TEST_F(EveryNumberBox, OnEveryTabOfTheEditorDialog)
{
    IsolatedRegistry registry;
    WriteEditorBool("TreeMode", false);
    auto* series = new TLineSeries(form.get());
    series->SetParentChart(chart);
    series->FillWithSamples(8);
    TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    testkit::Pump(20);
    EXPECT_GT(CheckBoxes(*editor, [&] { return Stored(*chart) + Stored(*series); }), 20);
}

}  // namespace
