// The box, violin (with its density page), error point and high-low line pages: numbers typed as
// text, the pointer and density tabs they add once, the clamp limits and the error pens.
#include <gtest/gtest.h>

#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/editor/pages/series/StatsSeriesEditors.h"
#include "chart/functions/KernelDensity.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/BoxSeries.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "chart/series_ext/stats/HighLowLineSeries.h"
#include "chart/series_ext/stats/ViolinSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Exceptions.h"
#include "tests/chart/editor/pages_ext/ErrorPointPageChecks.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"
#include "tests/chart/editor/NumberRefusals.h"

namespace {

// Adds two readers of the series form's page control to the host fixture, so that the tests can
// tell which tabs a series page put there and whether an earlier page took its own away.
class StatsPages : public ExtPageHost {
protected:
    int TabCount(const String& caption) const
    {
        // Each match adds one, since a true comparison counts as 1. A result of 0 shows that a tab
        // was freed, and 2 or more that it was added again on a later opening.
        int count = 0;
        for (int i = 0; i < host->PageSeries->PageCount(); ++i)
            count += host->PageSeries->Pages(i)->Caption() == caption;
        return count;
    }
    // The series form's tab captions after "Format", in order.
    String TabsAfterFormat() const
    {
        String captions;
        // Starts one past the format sheet, so tabs placed before it are left out. Every caption
        // is followed by a space, the last one too, which matters when comparing the whole string.
        for (int i = host->TheTabSheet->PageIndex() + 1; i < host->PageSeries->PageCount(); ++i)
            captions += host->PageSeries->Pages(i)->Caption() + " ";
        return captions;
    }
};

TEST_F(StatsPages, BoxNumbersAndItsTabs)
{
    auto& box = AddSampled<TBoxSeries>(12);
    box.SetPosition(2);
    // Taken after the position is set and before the page opens. Filling the page's controls must
    // write nothing back, so the stored form has to be equal afterwards.
    const String before = Stored(box);
    auto& page = *Open<TBoxSeriesEditor>(box);
    EXPECT_EQ(Stored(box), before);
    // The expected text is exactly 20 characters long, so the test fixes the first three tabs and
    // their order but accepts further tabs after "Box".
    EXPECT_EQ(TabsAfterFormat().substr(0, 20), "MildOut ExtrOut Box ");
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("ExtrOut"))->Pointer(), box.ExtrOut());

    // Text that is no number and not the start of one is refused and writes nothing.
    const struct {
        TEdit* edit;
        const char* text;
        double whisker, position;
        bool reported;
    } cases[] = {{page.ELength, "1.5", 1.5, 2, false},   {page.ELength, "", 1.5, 2, false},
                 {page.ELength, "-", 1.5, 2, false},     {page.ELength, "1,5", 1.5, 2, true},
                 {page.EPos, "3.25", 1.5, 3.25, false},  {page.EPos, "x", 1.5, 3.25, true},
                 {page.EPos, "-1", 1.5, -1, false}};
    // The rows work on one box in turn, so each row also expects what earlier rows left. "1,5"
    // must leave the length at the 1.5 typed first, "x" must leave the position at 3.25, and the
    // last row shows that a negative position is accepted.
    for (const auto& c : cases) {
        // An empty list means that typing caused no message at all. It is expected for valid
        // numbers and for the unfinished "" and "-", which the box tolerates without changing the
        // series.
        EXPECT_EQ(RefusedTyping(*c.edit, c.text),
                  c.reported ? NotANumber(c.text, "floating point") : std::vector<String>{})
            << c.text;
        EXPECT_DOUBLE_EQ(box.WhiskerLength(), c.whisker) << c.edit->Name() << " \"" << c.text << '"';
        EXPECT_DOUBLE_EQ(box.Position(), c.position) << c.edit->Name() << " \"" << c.text << '"';
    }
    // Pens are compared by address: the embedded dialog must edit the box's own pen object,
    // because edits to a copy would never reach the series.
    ShowTab(*page.PageControl1, page.TabMedian);
    EXPECT_EQ(PageIn<TPenDialog>(page.TabMedian)->Pen(), box.MedianPen());
    ShowTab(*page.PageControl1, page.TabWhisker);
    EXPECT_EQ(PageIn<TPenDialog>(page.TabWhisker)->Pen(), box.WhiskerPen());

    // Another box series: the tabs are the new page's, once each.
    auto& other = AddSampled<TBoxSeries>(12);
    // The same form now serves a second box series. A count of 1 for each caption shows that the
    // first page's tabs went away, and the pointer check below shows that the remaining tab edits
    // the new series and not the old one.
    Open<TBoxSeriesEditor>(other);
    for (const char* caption : {"Box", "ExtrOut", "MildOut"}) EXPECT_EQ(TabCount(caption), 1) << caption;
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("Box"))->Pointer(), other.Pointer());
}

TEST_F(StatsPages, ViolinSeriesInTurnLeaveOneViolinTab)
{
    auto& first = AddSampled<TViolinSeries>();
    auto& second = AddSampled<TViolinSeries>();
    // Going through the two series twice covers both a first opening and a return to a series that
    // was shown before. A tab left over from any earlier turn would raise the count above 1.
    for (TViolinSeries* series : {&first, &second, &first, &second}) {
        auto* page = Open<TViolinSeriesEditor>(*series);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TabCount("Violin"), 1);
        // The density tab goes in front of everything else, so its index is 0 on every turn.
        EXPECT_EQ(Tab("Violin")->PageIndex(), 0);
        ASSERT_NE(page->DensityPage(), nullptr);
        // The page's Tag holds the address of its series as a number. It is cast back to TObject*,
        // and the series pointer converts to that same base for the comparison, so a page still
        // bound to the previous series fails here.
        EXPECT_EQ(reinterpret_cast<TObject*>(page->DensityPage()->Tag()), series);
        // The line page without pattern and effects, and no empty "KDE" tab.
        for (TTabSheet* hidden : {page->TabPattern, page->TabOutline, page->TabEmboss, page->TabShadow})
            EXPECT_FALSE(hidden->TabVisible()) << hidden->Caption();
        for (int i = 0; i < page->PageControl1->PageCount(); ++i)
            EXPECT_NE(page->PageControl1->Pages(i)->Caption(), "KDE");
    }
    // Another kind of series frees the tab too.
    auto& box = AddSampled<TBoxSeries>();
    // The box page adds no tab of this name, so the count must fall to 0 rather than stay at 1.
    Open<TBoxSeriesEditor>(box);
    EXPECT_EQ(TabCount("Violin"), 0);
}

// The line page's click tolerance and null treatment edit every custom series: reopened, it shows
// what was chosen.
TEST_F(StatsPages, AViolinsClickToleranceAndNullsShowWhenReopened)
{
    auto& violin = AddSampled<TViolinSeries>();
    auto& swarm = AddSampled<TBeeSwarmSeries>();
    // The casts give both addresses one type, which the braced list needs in order to deduce its
    // element type. The bee swarm is edited through the violin page, as it is a violin series by
    // inheritance.
    for (TViolinSeries* series : {static_cast<TViolinSeries*>(&violin), static_cast<TViolinSeries*>(&swarm)}) {
        SCOPED_TRACE(series->ClassName());
        auto* page = Open<TViolinSeriesEditor>(*series);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ETolerance->Text(), "0");
        // Combo items stand in the order of the enum, so an item index and a null treatment
        // convert into each other by a plain cast. Reordering either one breaks the page.
        EXPECT_EQ(page->CBNulls->ItemIndex(), static_cast<int>(series->TreatNulls()));
        page->ETolerance->SetText("2");
        page->CBNulls->SetItemIndex(static_cast<int>(tnIgnore));
        // The handler is called directly to stand for the user's pick. The tolerance box needs no
        // such call, because setting its text is enough to reach the series.
        page->CBNulls->OnChange()(page->CBNulls);
        EXPECT_EQ(series->ClickTolerance(), 2);
        EXPECT_EQ(series->TreatNulls(), tnIgnore);
        // Opening the other series in between makes the form leave this one. The values seen after
        // reopening must therefore come from the series and not from controls that were never
        // refilled.
        TViolinSeries* other = series == &violin ? &swarm : &violin;
        Open<TViolinSeriesEditor>(*other);
        // The page is fetched again, as the earlier pointer belongs to an opening that has since
        // been replaced.
        page = Open<TViolinSeriesEditor>(*series);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ETolerance->Text(), "2");
        EXPECT_EQ(page->CBNulls->ItemIndex(), static_cast<int>(tnIgnore));
    }
}

TEST_F(StatsPages, DensityClampAndOptions)
{
    auto& violin = AddSampled<TViolinSeries>();
    // The position box takes whole numbers only, so a fractional position exposes a page that
    // writes its own rounded text back while it is being filled.
    violin.SetPosition(1.5);
    const String before = Stored(violin);
    Open<TViolinSeriesEditor>(violin);
    auto* density = PageIn<TKDEEditor>(Tab("Violin"));
    ASSERT_NE(density, nullptr);
    EXPECT_EQ(Stored(violin), before) << "a fractional position was written back on show";
    EXPECT_DOUBLE_EQ(violin.Position(), 1.5);
    EXPECT_TRUE(density->IntRes->Visible());
    EXPECT_FALSE(density->EdiClampMin->Enabled());
    ShowTab(*host->PageSeries, Tab("Violin"));

    TKDEFunction& kde = *violin.DensityFunction();
    // Switching to manual starts both limits at the lowest and highest value of the data, so the
    // user edits from the range that is in force, and only then are the two limit boxes enabled.
    Choose(*density->cbClamp, "Manual");
    EXPECT_EQ(kde.Options()->ClampMode, 1);
    EXPECT_DOUBLE_EQ(kde.ClampMin(), violin.YValues()->Lowest());
    EXPECT_DOUBLE_EQ(kde.ClampMax(), violin.YValues()->Highest());
    EXPECT_TRUE(density->EdiClampMin->Enabled());
    EXPECT_TRUE(density->EdiClampMax->Enabled());
    Choose(*density->cbClamp, "MinMax");
    EXPECT_EQ(kde.Options()->ClampMode, 0);
    EXPECT_FALSE(density->EdiClampMax->Enabled());

    // Valid numbers go in first. The refused and unfinished texts in the loop below must leave 60,
    // 8 and 3 standing, which is checked after the loop.
    density->IntRes->SetText("60");
    density->IntBandW->SetText("8");
    density->IntPos->SetText("3");
    // The start of a number waits; other text, "1.5" in a whole-number box too, is refused.
    for (TEdit* edit : {density->IntRes, density->IntBandW, density->IntPos}) {
        for (const char* text : {"", "-"})
            EXPECT_TRUE(RefusedTyping(*edit, text).empty()) << edit->Name() << " " << text;
        for (const char* text : {"1.5", "a"})
            EXPECT_EQ(RefusedTyping(*edit, text), NotANumber(text, "integer")) << edit->Name() << " " << text;
    }
    EXPECT_EQ(kde.Options()->Resolution, 60);
    EXPECT_EQ(kde.Options()->Bandwidth, 8);
    EXPECT_DOUBLE_EQ(violin.Position(), 3);
    density->EdiClampMin->SetText("2.5");
    // The clamp mode is back at "MinMax" by now, yet the limit box still writes to the function:
    // 2.5 is stored, and neither the lone minus nor "2.5x" may replace it.
    density->EdiClampMin->SetText("-");
    EXPECT_EQ(RefusedTyping(*density->EdiClampMin, "2.5x"), NotANumber("2.5x", "floating point"));
    EXPECT_EQ(RefusedTyping(*density->EdiClampMax, "max"), NotANumber("max", "floating point"));
    EXPECT_DOUBLE_EQ(kde.ClampMin(), 2.5);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "violin-density-page.png"));
}

TEST_F(StatsPages, HistogramModeHidesResolutionAndBandwidth)
{
    auto& swarm = AddSampled<TBeeSwarmSeries>();
    Open<TViolinSeriesEditor>(swarm);
    auto* density = PageIn<TKDEEditor>(Tab("Violin"));
    ASSERT_NE(density, nullptr);
    // This is the precondition of the test: a bee swarm has the histogram option on without anyone
    // setting it, and the hidden controls below follow from that.
    ASSERT_TRUE(swarm.DensityFunction()->Options()->Histogram);
    // Edits and labels have different types, so each address is cast to their common base to fit
    // in one list. A label must disappear together with its box.
    for (TControl* control : {static_cast<TControl*>(density->IntRes), static_cast<TControl*>(density->IntBandW),
                              static_cast<TControl*>(density->LRes), static_cast<TControl*>(density->LBandW)})
        EXPECT_FALSE(control->Visible()) << control->Name();
}

TEST_F(StatsPages, ErrorPointBordersListEditsItsPens)
{
    auto& series = AddSampled<TErrorPointSeries>();
    const String before = Stored(series);
    auto& page = *Open<TErrorPointSeriesEditor>(series);
    EXPECT_EQ(Stored(series), before);
    ASSERT_NE(Tab("Point"), nullptr);
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("Point"))->Pointer(), series.Pointer());

    const TErrorsFormat& format = *series.Errors()->Format();
    // The shared helper does the editing. It gets the series' own border pens, in the order left,
    // top, right, bottom.
    ExpectErrorPointPageEdits(page, series, *series.Errors(),
                              {format.Left(), format.Top(), format.Right(), format.Bottom()});
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "error-point-borders.png"));
}

TEST_F(StatsPages, HighLowLinePointersAndPen)
{
    auto& series = AddSampled<THighLowLineSeries>();
    const String before = Stored(series);
    auto& page = *Open<THighLowLineEditor>(series);
    EXPECT_EQ(Stored(series), before);
    EXPECT_EQ(page.BPen->Pen(), series.Pen());
    ASSERT_NE(Tab("High"), nullptr);
    ASSERT_NE(Tab("Low"), nullptr);
    // Two pointer editors are open at once, so each tab is matched with its own pointer; swapping
    // the two would otherwise go unnoticed.
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("High"))->Pointer(), series.HighPointer());
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("Low"))->Pointer(), series.LowPointer());
    page.CBColorEach->SetChecked(true);
    // The click handler is called by hand after the box is checked, and it carries the new state
    // to the series.
    page.CBColorEach->OnClick()(page.CBColorEach);
    EXPECT_TRUE(series.ColorEachPoint());
}

}  // namespace
