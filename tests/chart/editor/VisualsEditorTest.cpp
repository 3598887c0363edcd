// The visual template dialog: choosing through a factory when one is installed, and clearing a
// template a chart brings.
#include <gtest/gtest.h>

#include "chart/core/Chart.h"
#include "chart/core/SeriesColumns.h"
#include "chart/editor/VisualsEditor.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

struct VisualTemplate : ::testing::Test {
    // The owner is declared first because the chart and the series are created with it, and
    // members are initialised in the order of declaration.
    TOwnedPtr<TComponent> owner{new TComponent(nullptr)};
    TChart* chart = new TChart(owner.get());
    TLineSeries* series = new TLineSeries(owner.get());
    void SetUp() override { series->SetParentChart(chart); }
    // The hook is shared by all tests, and a factory set by one refers to that test's locals, so
    // it has to be cleared before the next test runs.
    void TearDown() override { VisualFactoryHook() = nullptr; }
    // Opens the dialog on the series; action works it.
    bool Edit(const std::function<void(TVisualsEditor&)>& action)
    {
        // The modal handler has to be in place before the dialog opens, because the call below
        // returns only when the dialog is closed. Its mrOk is what makes the edit return true.
        OnNextModal<TVisualsEditor> modal([&](TVisualsEditor& d) {
            action(d);
            return mrOk;
        });
        return EditVisualTemplate(nullptr, *series);
    }
};

TEST_F(VisualTemplate, ChooseWithoutAFactoryChangesNothing)
{
    EXPECT_TRUE(Edit([&](TVisualsEditor& d) {
        EXPECT_FALSE(d.BClearVisual->Enabled());
        // No factory is installed, so this click has nothing to ask for a template, and the series
        // stays without one.
        testkit::Click(*d.Button3);
        EXPECT_EQ(series->Visuals().Template(), nullptr);
        EXPECT_FALSE(d.BClearVisual->Enabled());
    }));
}

TEST_F(VisualTemplate, ClearDropsALoadedTemplate)
{
    auto* loaded = new TSeriesVisual(owner.get());
    series->Visuals().SetTemplate(loaded);
    int changes = 0;
    Edit([&](TVisualsEditor& d) {
        // One click on Clear must give exactly one change notice, so the count ends at 1.
        d.OnChange = [&](TVisualsEditor&) { ++changes; };
        EXPECT_TRUE(d.BClearVisual->Enabled());
        testkit::Click(*d.BClearVisual);
        EXPECT_FALSE(d.BClearVisual->Enabled());
    });
    EXPECT_EQ(series->Visuals().Template(), nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(series->Visuals().VisualAt(0), nullptr);
}

TEST_F(VisualTemplate, AFactoryReplacesAndFreesTheOldTemplate)
{
    series->Visuals().SetTemplate(new TSeriesVisual(owner.get()));
    TSeriesVisual* offered = nullptr;
    VisualFactoryHook() = [&](TComponent*, TChartSeries* s, TSeriesVisual* current) {
        // The factory is called while the old template is still installed in the series, so it can
        // start from that one.
        EXPECT_EQ(s, series);
        EXPECT_EQ(current, series->Visuals().Template());
        // The new template is remembered here, so that the check below can tell that the series
        // took this very object.
        return offered = new TSeriesVisual(owner.get());
    };
    Edit([&](TVisualsEditor& d) {
        testkit::Click(*d.Button3);
        EXPECT_TRUE(d.BClearVisual->Enabled());
    });
    EXPECT_EQ(series->Visuals().Template(), offered);
    // The old template had the same owner, so a count of four would mean that it was replaced but
    // not freed.
    EXPECT_EQ(owner->ComponentCount(), 3);  // chart, series, the new template
}

}  // namespace
