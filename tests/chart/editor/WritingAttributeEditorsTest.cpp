// The attribute editors' bound controls: each writes its property of the part shown, filling writes
// nothing, and a control whose part is gone or lacks the property writes nowhere.
#include <gtest/gtest.h>

#include <functional>

#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/animation/AnimationPlayer.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/Legend.h"
#include "chart/core/LegendSymbol.h"
#include "chart/core/SeriesMarks.h"
#include "chart/editor/AnimationEditor.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/MarksPage.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/SymbolEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/series/BarSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/GraphicsObjects.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/BindingsCheck.h"
#include "tests/chart/editor/EditorUnitsSuite.h"

namespace {

// The chart and its bar series belong to the host form, as do the editors opened on it, so the
// tests create them with plain new and do not delete them.
class AttributeEditorBindings : public EditorUnitsSuite {
protected:
    void SetUp() override
    {
        host->SetBounds(0, 0, 500, 400);
        host->Show();
        chart = new TChart(host.get());
        chart->SetParent(host.get());
        chart->SetBounds(0, 0, 200, 150);
        bars = new TBarSeries(host.get());
        bars->SetParentChart(chart);
        for (double y : {3.0, 5.0}) bars->AppendValue(y, "Lbl");
    }
    // An editor's combo changed as the user changes it.
    static void Choose(TComboBox& combo, int index)
    {
        combo.SetItemIndex(index);
        if (combo.OnChange()) combo.OnChange()(&combo);
    }

    // Members are destroyed in reverse order, so the host and the parts it owns go before the
    // registry.
    IsolatedRegistry registry;
    TOwnedPtr<TForm> host{new TForm(nullptr)};
    TChart* chart = nullptr;
    TBarSeries* bars = nullptr;
};

TEST_F(AttributeEditorBindings, EveryBoundControlWritesItsPartsProperty)
{
    TZebShadow shadow;
    TZebFont font;
    TZebPen pen;
    TZebAnimation animation(nullptr);
    // The last field is the number of bound controls expected in that editor, so binding one more
    // control, or removing one, means changing the number here.
    const struct {
        const char* editor;
        // Each editor is created only when its turn comes. The lambdas name a reference as their
        // return type, because without it they would try to return the component by value.
        std::function<TComponent&()> open;
        int bound;
    } cases[] = {
        {"shadow", [&]() -> TComponent& { return *EmbedShadowEditor(&shadow, *host); }, 4},
        {"legend symbol", [&]() -> TComponent& { return *EmbedSymbolEditor(chart->Legend()->Symbol(), *host); }, 10},
        {"font",
         [&]() -> TComponent& {
             TZebFontEditor* e = EmbedFontEditor(*host);
             e->BindFont(&font);
             return *e;
         },
         1},
        {"text shape", [&]() -> TComponent& { return *EmbedTextShapeEditor(chart->Title(), *host); }, 2},
        {"pen", [&]() -> TComponent& { return *EmbedPenEditor(&pen, *host); }, 2},
        {"animation",
         [&]() -> TComponent& {
             auto* e = new TAnimationEditor(host.get());
             e->LoadAnimation(&animation);
             return *e;
         },
         4},
        {"series marks",
         [&]() -> TComponent& {
             // The page is given its series first and then filled; the filling is what ties its
             // controls to that series' marks.
             auto* page = new TSeriesMarksPage(host.get());
             page->SetSeries(bars);
             page->FillMarks();
             return *page;
         },
         15},
    };
    for (const auto& c : cases) {
        // The editor's name goes into the failure messages, since the same check runs for all the
        // cases.
        SCOPED_TRACE(c.editor);
        TComponent& editor = c.open();
        EXPECT_EQ(bindingscheck::CheckBindings(editor), c.bound);
    }
}

// A plain pen has no end or join style: its combos write nowhere, and a chart pen bound next gets them.
TEST_F(AttributeEditorBindings, PenStylesWriteOnlyAChartPen)
{
    TPen plain;
    TZebPen zebPen;
    TPenDialog* dialog = EmbedPenEditor(&zebPen, *host);
    // The dialog moves from the chart pen to a plain one, so a choice made now must not reach the
    // pen bound before it; the end style still being round shows that.
    dialog->BindPen(&plain);
    EXPECT_NO_THROW(Choose(*dialog->CBEndStyle, esFlat));
    EXPECT_NO_THROW(Choose(*dialog->CBJoinStyle, jsBevel));
    EXPECT_EQ(zebPen.EndStyle(), esRound);
    // Binding the chart pen again makes the same two combos write to it, so the plain pen has not
    // switched them off for good.
    dialog->BindPen(&zebPen);
    Choose(*dialog->CBEndStyle, esFlat);
    Choose(*dialog->CBJoinStyle, jsBevel);
    EXPECT_EQ(zebPen.EndStyle(), esFlat);
    EXPECT_EQ(zebPen.JoinStyle(), jsBevel);
}

// The marks shown belong to the series: once it is freed, or another is set, nothing writes the old.
TEST_F(AttributeEditorBindings, MarksControlsLetGoOfTheirSeries)
{
    auto* page = new TSeriesMarksPage(host.get());
    page->SetSeries(bars);
    page->FillMarks();
    auto* other = new TBarSeries(host.get());
    other->SetParentChart(chart);
    page->SetSeries(other);
    // The page has the other series but has not been filled again, and even so the toggle must not
    // write to the old one.
    page->CBMarkClip->Toggle();
    EXPECT_FALSE(bars->Marks().Clip());
    page->FillMarks();
    page->CBMarkClip->Toggle();
    // The box is compared with the series and not with a fixed value, because the toggles made so
    // far decide its state.
    EXPECT_EQ(other->Marks().Clip(), page->CBMarkClip->Checked());
    // After this the page has no series, and its controls must not fall back to the first one
    // either: its DrawEvery stays 1 although 3 is set.
    other->Free();
    page->CBMarkClip->Toggle();
    page->UDEvery->SetPosition(3);
    EXPECT_EQ(bars->Marks().DrawEvery(), 1);
}

}  // namespace
