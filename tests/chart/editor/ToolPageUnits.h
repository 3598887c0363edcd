#pragma once
// What the tests of the Tools tab and the tool pages share: the standard series, the tools and the
// editor started once per suite, and a host form with a chart on its left and a page beside it.
#include <gtest/gtest.h>

#include <cstdint>

#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/Forms.h"

class ToolUnitsSuite : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartToolsUnit();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartEditorUnit();
        StopToolsUnit();
        StopStandardSeriesUnits();
    }
};

// A 700 x 400 form with a 300 x 300 chart at its left that counts its drawings.
class ToolPageHost : public ToolUnitsSuite {
protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 700, 400);
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 300, 300);
        chart->SetOnAfterDraw(TNotifyEvent([this](TObject*) { ++draws; }));
        form->Show();
    }
    // A tool of T owned by the form, in the chart.
    template <class T>
    T* NewTool()
    {
        auto* tool = new T(form.get());
        tool->SetParentChart(chart);
        return tool;
    }
    // The page P for target, placed beside the chart as the tools page places it.
    template <class P>
    P& Open(TObject* target, const TRect& bounds = Bounds(300, 0, 400, 300))
    {
        auto* page = new P(form.get());
        page->SetAlign(alNone);
        page->SetParent(form.get());
        page->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        page->SetTag(reinterpret_cast<std::int64_t>(target));
        page->Show();
        return *page;
    }

    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    int draws = 0;
};
