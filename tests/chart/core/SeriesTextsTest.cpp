// Series colour and the texts of its legend items and marks.
#include <string>

#include "AxisFixtures.h"
#include "chart/core/MarksItems.h"
#include "chart/core/SeriesMarks.h"
#include "platform/rtl/Strings.h"

// The points live on a series that is attached to the chart but created with owner as its owner,
// and no test deletes it. Members are destroyed in reverse order, so the chart goes before owner
// does.
class SeriesTexts : public ChartCoreSuite {
protected:
    void SetUp() override
    {
        series = new TTestSeries(&owner);
        series->SetParentChart(&chart);
    }
    TComponent owner{nullptr};
    TTestAxisPanel chart{nullptr};
    TTestSeries* series = nullptr;
};

TEST_F(SeriesTexts, PickedColourStaysAutomatic)
{
    // Nothing has set a colour yet, but reading it must give a real one and not clAutomatic. The
    // assertion stops the test here because every later step compares with this value.
    const TColor picked = series->SeriesColor();
    ASSERT_NE(picked, clAutomatic);
    // Setting the colour that was picked automatically is no choice of an own colour, so the
    // series must go on reporting it as not stored.
    series->SetSeriesColor(picked);
    EXPECT_FALSE(series->IsSeriesColorStored());
    EXPECT_EQ(series->SeriesColor(), picked);

    const TColor own = static_cast<TColor>(0x123456);
    series->SetSeriesColor(own);
    EXPECT_TRUE(series->IsSeriesColorStored());
    EXPECT_EQ(series->PickedColor(), own);
    // Once stored, the old picked colour is stored like any other.
    series->SetSeriesColor(picked);
    // The same call as before the own colour was set now has the opposite result: what counts is
    // whether a colour is already stored, not only whether the value equals the picked one.
    EXPECT_TRUE(series->IsSeriesColorStored());

    // Resetting drops the stored colour, and the automatic colour that comes back must be the one
    // picked at first.
    series->ResetSeriesColor();
    EXPECT_FALSE(series->IsSeriesColorStored());
    EXPECT_EQ(series->SeriesColor(), picked);
}

TEST_F(SeriesTexts, LegendTextByStyle)
{
    // Percentages below are shares of the sum of absolute values: 25 / 200 is 12.5 %, 75 / 200 is
    // 37.5 % and -100 / 200 is -50 %.
    series->AddXY(3, 25);
    series->AddXY(4, 75);
    series->AddXY(5, -100);  // the absolute sum is 200
    // Point 1 gets no label on purpose, for the cases in which a style asks for a label that is
    // missing.
    series->SetLabelAt(0, "A");
    series->SetLabelAt(2, "B");
    const std::string sep(1, LegendColumnSeparator);
    struct Case {
        int index;
        TLegendTextStyle style;
        std::string text;
    };
    // In the Left styles the value or percent comes before the label, in the Right styles after
    // it. With an empty label these styles drop the separator too, but ltsXAndText keeps it, so
    // point 1 gives "4" followed by a bare separator.
    const Case cases[] = {
        {0, ltsPlain, "A"},
        {0, ltsLeftValue, "25" + sep + "A"},
        {0, ltsRightValue, "A" + sep + "25"},
        {0, ltsLeftPercent, "12.5 %" + sep + "A"},
        {0, ltsRightPercent, "A" + sep + "12.5 %"},
        {0, ltsXValue, "3"},
        {0, ltsValue, "25"},
        {0, ltsPercent, "12.5 %"},
        {0, ltsXAndValue, "3" + sep + "25"},
        {0, ltsXAndPercent, "3" + sep + "12.5 %"},
        {0, ltsXAndText, "3" + sep + "A"},
        {0, ltsXAndValueAndText, "3" + sep + "25" + sep + "A"},
        // Without a label the value or percent stands alone.
        {1, ltsPlain, ""},
        {1, ltsRightValue, "75"},
        {1, ltsLeftValue, "75"},
        {1, ltsRightPercent, "37.5 %"},
        {1, ltsXAndText, "4" + sep},
        // The legend's percentage keeps the sign.
        {2, ltsLeftPercent, "-50 %" + sep + "B"},
    };
    for (const Case& c : cases) {
        // The style's value is the index into the table of names, so that table has to follow the
        // order of the enum.
        SCOPED_TRACE(TLegendTextStyleNames[c.style]);
        EXPECT_EQ(series->FormatLegendText(c.index, c.style), c.text) << "point " << c.index;
    }
}

TEST_F(SeriesTexts, LegendPercentOfZeroSumAndDateTimeValue)
{
    // Both values are 0, so the share would be 0 / 0; the text must then say 100 %, not fail or
    // show 0.
    series->AddXY(0, 0);
    series->AddXY(1, 0);
    EXPECT_EQ(series->FormatLegendText(1, ltsPercent), "100 %");
    // The format decides both the decimals and the blank before the percent sign, so "0.0%" turns
    // "100 %" into "100.0%".
    series->SetPercentFormat("0.0%");
    EXPECT_EQ(series->FormatLegendText(1, ltsPercent), "100.0%");

    // The same number reads as a date or as a plain value depending on the flag of the Y list. As
    // a date the half day is left out of the text; as a number it shows with a thousands separator
    // and its decimal.
    series->SetPointY(1, 45000.5);  // 15 March 2023, noon
    series->YValues()->SetDateTime(true);
    EXPECT_EQ(series->FormatLegendText(1, ltsValue), "3/15/2023");
    series->YValues()->SetDateTime(false);
    EXPECT_EQ(series->FormatLegendText(1, ltsValue), "45,000.5");
}

namespace {
// A chart whose legend text of a point has two columns.
class TTwoColumnLegendChart : public TTestAxisPanel {
public:
    using TTestAxisPanel::TTestAxisPanel;
    // Ignores the series and joins "L", character 6 and the index. The smsLegend marks read this
    // text: for point 2 a single-line mark expects "L 2", with a blank in place of the character,
    // while a multi-line mark keeps the character.
    String LegendTextOfPoint(TChartSeries*, int index) override { return "L" + std::string(1, '\x06') + IntToStr(index); }
};
}  // namespace

class MarkTexts : public ChartCoreSuite {
protected:
    void SetUp() override
    {
        series = new TTestSeries(&owner);
        series->SetParentChart(&chart);
        series->SetTitle("Temps");
        series->AddXY(3, 25);
        series->AddXY(4, 75);
        series->AddXY(5, -100);  // the absolute sum is 200
        series->SetLabelAt(0, "A");
        series->SetLabelAt(2, "B");
    }
    TComponent owner{nullptr};
    TTwoColumnLegendChart chart{nullptr};
    TTestSeries* series = nullptr;
};

TEST_F(MarkTexts, TextByStyle)
{
    struct Case {
        TSeriesMarksStyle style;
        bool multiLine;
        int index;
        std::string text;
    };
    // Parts are joined by a blank, or by "\r" when the mark is multi-line. smsPercent takes the
    // absolute value, so -100 of 200 is 50 %, but smsPercentRelative divides by the first point
    // and keeps the sign: 75 / 25 is 300 % and -100 / 25 is -400 %. Where point 1 has no label,
    // smsLabelPercent puts the value in its place, smsLabelValue shows the value just once and
    // smsLabel stays empty.
    const Case cases[] = {
        {smsValue, false, 0, "25"},
        {smsPercent, false, 2, "50 %"},  // of the absolute value
        {smsLabel, false, 1, ""},
        {smsLabelPercent, false, 1, "75 37.5 %"},
        {smsLabelValue, false, 0, "A 25"},
        {smsLabelValue, true, 0, "A\r25"},
        {smsLabelValue, true, 1, "75"},
        {smsLegend, false, 2, "L 2"},
        {smsLegend, true, 2, "L\x06" "2"},
        {smsPercentTotal, false, 0, "12.5 % of 200"},
        {smsPercentTotal, true, 0, "12.5 %\rof 200"},
        {smsLabelPercentTotal, false, 0, "A 12.5 % of 200"},
        {smsXValue, false, 0, "3"},
        {smsXY, true, 1, "4\r75"},
        {smsSeriesTitle, false, 1, "Temps"},
        {smsPointIndex, false, 2, "2"},
        {smsPercentRelative, false, 0, "100 %"},
        {smsPercentRelative, false, 1, "300 %"},
        {smsPercentRelative, false, 2, "-400 %"},
        {smsLabelPercentValue, false, 0, "A 12.5 % 25"},
        {smsLabelOrValue, false, 0, "A"},
        {smsLabelOrValue, false, 1, "75"},
    };
    TSeriesMarks& marks = series->Marks();
    for (const Case& c : cases) {
        SCOPED_TRACE(TSeriesMarksStyleNames[c.style]);
        // One marks object serves all cases, so each case sets both the style and the line mode
        // and inherits nothing from the case before.
        marks.SetStyle(c.style);
        marks.SetMultiLine(c.multiLine);
        EXPECT_EQ(series->ComposeMarkText(c.index), c.text) << "point " << c.index;
    }
}

TEST_F(MarkTexts, ZeroSumsAndDateTimeValues)
{
    TSeriesMarks& marks = series->Marks();
    // The relative percentage divides by the first value; with 0 there the text must be "0 %".
    series->SetPointY(0, 0);
    marks.SetStyle(smsPercentRelative);
    EXPECT_EQ(series->ComposeMarkText(1), "0 %");  // the first value is 0
    // Now all three values are 0 and the sum is 0 as well, which gives 100 % as in the legend.
    series->SetPointY(1, 0);
    series->SetPointY(2, 0);
    marks.SetStyle(smsPercent);
    EXPECT_EQ(series->ComposeMarkText(1), "100 %");

    series->SetPointY(1, 45000.5);
    // The date flag affects the legend only: for the same point the mark goes on showing the plain
    // number while the legend shows the date.
    series->YValues()->SetDateTime(true);
    marks.SetStyle(smsValue);
    EXPECT_EQ(series->ComposeMarkText(1), "45,000.5");
    EXPECT_EQ(series->FormatLegendText(1, ltsValue), "3/15/2023");
}

TEST_F(MarkTexts, ItemTextAndEvent)
{
    TSeriesMarks& marks = series->Marks();
    // A text set on the mark item replaces the text made by style. Just one trailing "\r\n" is
    // cut, so of two line ends one remains.
    marks.Items().EnsureItem(1).SetText("Own\r\n\r\n");
    EXPECT_EQ(series->ComposeMarkText(1), "Own\r\n");  // one line end goes
    marks.Items().EnsureItem(1).SetText("Own\r\n");
    EXPECT_EQ(series->ComposeMarkText(1), "Own");
    EXPECT_EQ(series->ComposeMarkText(0), "A");  // no own text: by style
    // The handler gets the finished text by reference and may change it, so "A" from the style
    // becomes "A/0".
    series->SetOnGetMarkText([](TChartSeries*, int index, String& text) { text += "/" + IntToStr(index); });
    EXPECT_EQ(series->ComposeMarkText(0), "A/0");
}

TEST_F(MarkTexts, NullOrClippedPointHasNoMark)
{
    // Nothing is drawn in this test, so the plot rectangle and both axes are prepared by hand.
    // With 0 to 50 on each axis, point 0 at (3, 25) lies inside, point 1 at (4, 75) above and
    // point 2 at (5, -100) below.
    chart.SetChartRect({0, 0, 100, 100});
    chart.NormalizeChartRect();
    for (TChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) {
        axis->ApplyRange(0, 50);
        axis->ComputePixelBounds();
        axis->ComputeRange();
    }
    EXPECT_TRUE(series->IsMarkShown(0));
    series->SetPointNull(0, true);
    EXPECT_FALSE(series->IsMarkShown(0));
    EXPECT_TRUE(series->IsMarkShown(1));  // Y 75 is above the plot
    // Only with soft clipping on does a point outside the plot lose its mark; before this call the
    // mark of point 1 was shown.
    series->Marks().SetSoftClip(true);
    EXPECT_FALSE(series->IsMarkShown(1));
    // With clipping on and no null value, the mark has to follow the plot test for the point
    // exactly.
    EXPECT_TRUE(series->IsMarkShown(2) == series->IsPointInPlot(2));
}
