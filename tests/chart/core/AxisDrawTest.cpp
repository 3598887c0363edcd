// Axis layout, label generation and drawing: on the recording canvas (which calls, which pixels)
// and as pictures of the main window's chart frame on both canvases.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AxisFixtures.h"
#include "CoreGolden.h"
#include "MainWindowLook.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "platform/classes/Filer.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/support/RecordingCanvas.h"
#include "tests/support/Golden.h"

namespace {

// A panel that draws its left and bottom axes the way the chart's pipeline lays them out.
class TAxesPanel : public TTestAxisPanel {
public:
    using TTestAxisPanel::TTestAxisPanel;
    std::function<void(TAxesPanel&)> Prepare;

    // Lays out in two passes. The first hands one rectangle from the left axis to the bottom axis,
    // and CalcRect narrows it by reference, so the bottom axis sees what the left one has left
    // over. Only when both have taken their room does the rectangle go back to the panel. Prepare
    // runs before ChartRect is read, so its changes take part in the layout.
    void DrawChart(const TRect& rect) override
    {
        PaintPanelBackground(rect);
        if (Prepare) Prepare(*this);
        TChartAxis* axes[] = {LeftAxis(), BottomAxis()};
        TRect r = ChartRect();
        for (TChartAxis* axis : axes) {
            axis->ComputeRange();
            axis->CalcRect(r, true);
        }
        SetChartRect(r);
        NormalizeChartRect();
        // The first pass worked with a rectangle that was still shrinking. Here the pixel bounds
        // are found for the final one, and again after ComputeRange so that they belong to the
        // range just computed.
        for (TChartAxis* axis : axes) {
            axis->ComputePixelBounds();
            axis->ComputeRange();
            axis->ComputePixelBounds();
        }
        for (TChartAxis* axis : axes) axis->Draw(true);
    }
};

// The main window's chart: 697 x 377, 2-D, navy gradient, white labels, silver axis lines, the left
// axis fixed at -90 .. 90 and the bottom sliding over the newest 100 samples.
void MainWindowAxes(TAxesPanel& panel, TTestSeries& x, TTestSeries& y, int samples)
{
    MainWindowLook(panel);
    for (TChartAxis* axis : {panel.LeftAxis(), panel.BottomAxis()}) {
        axis->LabelsFont()->SetColor(clWhite);
        axis->Axis()->SetColor(clSilver);
        axis->Axis()->SetWidth(1);
    }
    // The samples stay within -60 .. 60, so a range taken from the data would be narrower than the
    // fixed one.
    panel.LeftAxis()->SetAutomaticMaximum(false);
    panel.LeftAxis()->SetAutomaticMinimum(false);
    panel.LeftAxis()->SetMaximum(90);
    panel.LeftAxis()->SetMinimum(-90);
    x.SetParentChart(&panel);
    y.SetParentChart(&panel);
    // The sine repeats about every 57 samples (2 pi * 9) and the cosine about every 82 (2 pi *
    // 13), so a window of 100 holds at least one full wave of each.
    for (int i = 0; i < samples; ++i) {
        x.AddY(60 * std::sin(i / 9.0));
        y.AddY(40 * std::cos(i / 13.0));
    }
    TChartAxis& bottom = *panel.BottomAxis();
    // Only the minimum stops being automatic. The maximum goes on following the data, and
    // ComputeRange has to run before it is read so that it covers the samples just added.
    bottom.SetAutomaticMinimum(false);
    bottom.ComputeRange();
    if (100 < bottom.Maximum()) bottom.SetMinimum(bottom.Maximum() - 100);
}

// Runs single axes without the panel's own drawing: SetUp fixes a flat 400 x 300 chart with a
// known rectangle, DrawAxis lays out and draws one axis, and the tests then read the canvas' call
// log, its pixels or the axis' own state.
class AxisDrawTest : public ChartCoreSuite {
protected:
    void SetUp() override
    {
        chart.SetBounds(0, 0, 400, 300);
        chart.SetView3D(false);
        // The fixture never deletes the canvas after handing it to the chart; the plain pointer
        // stays for reading the log and the pixels.
        canvas = new TRecordingCanvas(400, 300);
        chart.ReplaceCanvas(canvas);
        // Leaves 40 pixels at the left and bottom and 20 at the top and right of the 400 x 300
        // panel, with x = 200 well inside the plot.
        chart.SetChartRect({40, 20, 380, 260});
        chart.NormalizeChartRect();
    }
    // Lays the axis out over the chart rectangle with a fixed range and draws it.
    // Value labels, as an axis with bound series gets.
    void DrawAxis(TChartAxis& axis, double low, double high)
    {
        // The style stays on the axis after the call. A test that wants point labels must set
        // talText itself beforehand.
        if (axis.LabelStyle() == talAuto) axis.SetLabelStyle(talValue);
        axis.ApplyRange(low, high);
        axis.ComputePixelBounds();
        axis.ComputeRange();
        // The layout shrinks a copy, so the chart keeps its rectangle and repeated calls in one
        // test start from the same place.
        TRect r = chart.ChartRect();
        axis.CalcRect(r, false);
        // Cleared after the layout, so that the log holds nothing but the calls made by Draw.
        canvas->ClearLog();
        axis.Draw(true);
    }
    // Vertical lines down to the chart's bottom edge: the bottom axis' grid.
    size_t GridLines() const
    {
        // With a bottom edge of 260 the suffix is ",260)". The comma keeps a number such as 1260
        // from matching, and the length test below keeps the start position of the compare from
        // wrapping below zero.
        const std::string end = "," + std::to_string(chart.ChartRect().Bottom) + ")";
        size_t n = 0;
        for (const std::string& line : canvas->Calls("LineTo"))
            if (line.size() > end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0) ++n;
        return n;
    }
    // Must be declared before chart: members are initialised in declaration order, and the
    // reference binds to the panel this pointer owns.
    TOwnedPtr<TAxesPanel> owned{new TAxesPanel(nullptr)};
    TAxesPanel& chart = *owned;
    TRecordingCanvas* canvas = nullptr;
};

TEST_F(AxisDrawTest, ValueLabelsAndTicksStepDownFromTheMaximum)
{
    TChartAxis& bottom = *chart.BottomAxis();
    DrawAxis(bottom, 0, 100);
    const auto& ticks = bottom.TickPositions();
    ASSERT_GE(ticks.size(), 3u);
    // The first tick sits at the maximum, not the minimum, and the first label belongs to it.
    // Other tests rely on this order when they pick a tick or a text by index.
    EXPECT_EQ(ticks.front(), bottom.ValueToPixel(100));
    EXPECT_EQ(bottom.Items().AutomaticCount(), static_cast<int>(ticks.size()));
    EXPECT_EQ(bottom.Items().AutomaticItem(0)->Text(), "100");
}

TEST_F(AxisDrawTest, LabelLoopsEndWhereAStepNoLongerMovesTheValue)
{
    TChartAxis& left = *chart.LeftAxis();
    // Near 1e17 neighbouring doubles are 16 apart, so taking 1 from 1e17 + 64 gives the same value
    // back. A loop that only waited to pass the minimum would never end.
    left.SetIncrement(1);
    DrawAxis(left, 1e17, 1e17 + 64);
    EXPECT_LE(left.Items().AutomaticCount(), MaxAxisLabels);
    left.SetIncrement(0);
    // The span 2e308 is beyond the largest double, about 1.8e308, so maximum minus minimum
    // overflows to infinity. The label count must stay bounded here too.
    DrawAxis(left, -1e308, 1e308);
    EXPECT_LE(left.Items().AutomaticCount(), MaxAxisLabels);
}

TEST_F(AxisDrawTest, OnGetNextAxisLabelThatNeverClearsStopLeavesValueLabels)
{
    // This handler touches neither the value nor the stop flag. It is asked once, and the axis
    // then makes its own labels instead of ending up with none.
    int calls = 0;
    chart.SetOnGetNextAxisLabel(TAxisOnGetNextLabel([&](TChartAxis*, int, double&, bool&) { ++calls; }));
    TChartAxis& left = *chart.LeftAxis();
    DrawAxis(left, 0, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(left.Items().AutomaticCount(), 1);

    // Values from the handler: 0, 2.5, 5 then stop.
    chart.SetOnGetNextAxisLabel(TAxisOnGetNextLabel([](TChartAxis*, int index, double& value, bool& stop) {
        // Assigning false for the early indexes matters as much as the final true, since leaving
        // the flag alone ends the questions, as above. Index 3 sets stop, so its 7.5 gives no
        // label and three remain.
        stop = index > 2;
        value = index * 2.5;
    }));
    DrawAxis(left, 0, 10);
    EXPECT_EQ(left.Items().AutomaticCount(), 3);
}

TEST_F(AxisDrawTest, GridLines)
{
    // The expected count is a function of the number of ticks. For ten ticks the cases give 8, 9
    // and (10 + 2) / 3 - 2 = 2: every third tick is 90, 60, 30 and 0, and the two at the ends of
    // the axis draw no line.
    struct Case {
        const char* name;
        std::function<void(TAxisGridPen&)> setup;
        std::function<size_t(size_t ticks)> expected;
    };
    const Case cases[] = {
        {"every tick but the ends", [](TAxisGridPen&) {}, [](size_t n) { return n - 2; }},
        {"centred between labels", [](TAxisGridPen& g) { g.SetCentered(true); }, [](size_t n) { return n - 1; }},
        {"every third", [](TAxisGridPen& g) { g.SetDrawEvery(3); }, [](size_t n) { return (n + 2) / 3 - 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChartAxis& bottom = *chart.BottomAxis();
        TAxisGridPen fresh;
        bottom.SetGrid(&fresh);
        // The axis is shared by the cases, and the second one turns centring on. Without this
        // reset it could reach the third case and change its count.
        bottom.Grid()->SetCentered(false);
        c.setup(*bottom.Grid());
        // A separation of 0 lets labels overlap instead of dropping out, and a step of 10 over 0
        // .. 90 gives the ten ticks the expectations are worked out for.
        bottom.SetLabelsSeparation(0);
        bottom.SetIncrement(10);
        DrawAxis(bottom, 0, 90);
        // Ticks at 90, 80 .. 0: the ends are the axis' start and end.
        ASSERT_EQ(bottom.TickPositions().size(), 10u);
        EXPECT_EQ(GridLines(), c.expected(10));
    }
}

TEST_F(AxisDrawTest, TheAutomaticGridColourDrawsGray)
{
    TChartAxis& left = *chart.LeftAxis();
    left.Grid()->SetColor(GridAutomaticColor);
    DrawAxis(left, 0, 10);
    canvas->Bitmap().Canvas();
    // The second tick is used because the first lies on the end of the axis, where no grid line is
    // drawn. The pixel at x = 200 is inside the chart rectangle, away from the axis line and the
    // labels.
    const int y = left.TickPositions()[1];
    EXPECT_EQ(canvas->GetPixelColor(200, y), static_cast<TColor>(0x808080));
}

TEST_F(AxisDrawTest, OnDrawLabelHidesOneLabel)
{
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.SetIncrement(50);
    DrawAxis(bottom, 0, 100);
    // The count without a handler is the baseline. A step of 50 gives the labels 100, 50 and 0,
    // and the handler then refuses just the middle one.
    const size_t all = canvas->Calls("TextOut").size();
    bottom.SetOnDrawLabel(TAxisDrawLabelEvent([](TChartAxis*, int, int, int, String& text, bool& draw) {
        draw = text != "50";
    }));
    DrawAxis(bottom, 0, 100);
    EXPECT_EQ(canvas->Calls("TextOut").size(), all - 1);
}

TEST_F(AxisDrawTest, ExponentLabelsRaiseTheSmallerPower)
{
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.SetAxisValuesFormat("0.0E-0");
    bottom.SetLabelsExponent(true);
    // The ticks are 1500 and 0. The first reads 1.5E3 in this format and is drawn as two texts,
    // the mantissa "1.5" and then the power "3", which is why the log is checked in that order.
    bottom.SetIncrement(1500);
    DrawAxis(bottom, 0, 1500);
    const auto texts = canvas->Calls("TextOut");
    ASSERT_GE(texts.size(), 2u);
    EXPECT_NE(texts[0].find("\"1.5\""), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("\"3\""), std::string::npos) << texts[1];
}

TEST_F(AxisDrawTest, LabelsOutsideAnOpaqueBackShapeAreNotDrawn)
{
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.Shape()->SetVisible(true);
    bottom.SetIncrement(50);
    DrawAxis(bottom, 0, 100);
    const size_t inside = canvas->Calls("TextOut").size();
    // The labels 100, 50 and 0 all lie within the shape while the margin is the default one.
    EXPECT_EQ(inside, 3u);
    // A margin of ten font heights lays the labels out far past the band the shape covers.
    bottom.LabelSettings()->SetMarginToAxis(1000);
    // The layout has to run again for the labels to take the new margin. It works on a copy, so
    // the chart's rectangle does not move.
    TRect r = chart.ChartRect();
    bottom.CalcRect(r, true);
    canvas->ClearLog();
    bottom.Draw(true);
    EXPECT_EQ(canvas->Calls("TextOut").size(), 0u) << "outside the opaque shape";
    // Only the transparency changes between the two draws. The labels stay at the same far
    // positions, so their return is due to the shape alone.
    bottom.Shape()->SetTransparent(true);
    canvas->ClearLog();
    bottom.Draw(true);
    EXPECT_EQ(canvas->Calls("TextOut").size(), inside) << "a transparent shape hides nothing";
}

TEST_F(AxisDrawTest, LogarithmicAxisFromZeroLabelsFromATenth)
{
    TChartAxis& left = *chart.LeftAxis();
    left.SetLabelStyle(talValue);
    left.ApplyRange(0, 100);
    left.SetLogarithmic(true);
    DrawAxis(left, 0, 100);
    std::vector<double> values;
    for (int i = 0; i < left.Items().AutomaticCount(); ++i) values.push_back(left.Items().AutomaticItem(i)->Value());
    // Four decades, 0.1, 1, 10 and 100. Zero has no logarithm, so the labels cannot start at the
    // minimum itself. They are listed upwards here, while value labels on a linear axis run down
    // from the maximum.
    ASSERT_EQ(values.size(), 4u);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_DOUBLE_EQ(values[i], 0.1 * std::pow(10, i));
}

// Series labels (talText): overlapping ones are dropped or shortened to fit; a label whose point
// lies inside its neighbour's half is dropped even when empty.
TEST_F(AxisDrawTest, SeriesLabelsAvoidEachOther)
{
    TTestSeries series(nullptr);
    series.SetParentChart(&chart);
    // The plot is 340 pixels wide, so one unit takes about 85 pixels and the last two points are
    // less than 2 pixels apart. That puts the sixth label inside the half of the fifth.
    const double xs[] = {0, 1, 2, 3, 4, 4.02};
    for (size_t i = 0; i < std::size(xs); ++i) {
        series.AddXY(xs[i], 0);
        // The labels differ only in their first letter, and the sixth gets Z, so the log shows
        // which label was drawn even when its tail has been cut.
        series.SetLabelAt(static_cast<int>(i), String(1, static_cast<char>(i == 5 ? 'Z' : 'A' + i)) + "WWWWWWWWW");
    }
    series.SetVisibleRange(0, static_cast<int>(std::size(xs)) - 1);
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.SetLabelStyle(talText);
    struct Case {
        const char* name;
        int separation;
        bool trim;
        size_t drawn;
        bool shortened;
    };
    // Trimming saves the labels that merely overlap, so five remain instead of three. It cannot
    // save Z, whose point is covered by its neighbour.
    for (const Case c : {Case{"no separation draws all, overlapping", 0, false, 6, false},
                         Case{"overlapping labels are dropped", 10, false, 3, false},
                         Case{"trimmed to fit, the one inside its neighbour dropped", 10, true, 5, true}}) {
        SCOPED_TRACE(c.name);
        bottom.SetLabelsSeparation(c.separation);
        bottom.LabelSettings()->SetTrim(c.trim);
        DrawAxis(bottom, 0, 4.02);
        const auto texts = canvas->Calls("TextOut");
        EXPECT_EQ(texts.size(), c.drawn);
        bool shortened = false;
        for (const std::string& t : texts) {
            // With a separation of 0 the Z label is drawn like the others, so its absence is
            // expected only in the other two cases.
            if (c.separation != 0) {
                EXPECT_EQ(t.find("\"Z"), std::string::npos) << t;
            }
            // The log puts the text in quotes, so a whole label ends in nine W and a closing
            // quote. One that lacks this ending was shortened.
            shortened |= t.find("WWWWWWWWW\"") == std::string::npos;
        }
        EXPECT_EQ(shortened, c.shortened);
    }
    series.SetParentChart(nullptr);
}

// Point labels label the axis that orders the points, on the first frame too: the series' visible
// range is found for the labels, not left from a previous frame.
TEST_F(AxisDrawTest, SeriesLabelsOnTheAxisThatOrdersThePoints)
{
    for (const bool horizontalSeries : {false, true}) {
        SCOPED_TRACE(horizontalSeries ? "ordered along Y: left axis" : "ordered along X: bottom axis");
        TTestSeries series(nullptr);
        if (horizontalSeries) series.MakeHorizontal();
        series.SetParentChart(&chart);
        for (int i = 0; i < 4; ++i) {
            // The ordering coordinate runs 0 .. 3 and the other one 0 .. 30. They trade places for
            // the horizontal series, so the same labels belong on the left axis.
            series.AddXY(horizontalSeries ? 10 * i : i, horizontalSeries ? i : 10 * i);
            series.SetLabelAt(i, String(1, static_cast<char>('A' + i)));
        }
        TChartAxis& labelled = horizontalSeries ? *chart.LeftAxis() : *chart.BottomAxis();
        TChartAxis& values = horizontalSeries ? *chart.BottomAxis() : *chart.LeftAxis();
        // Both axes are still on talAuto here, so this checks the style the axis works out from
        // its series, before the explicit one is set for drawing.
        EXPECT_EQ(labelled.LabelStyleInUse(), talText);
        EXPECT_EQ(values.LabelStyleInUse(), talValue);
        labelled.SetLabelStyle(talText);  // DrawAxis would take talAuto as talValue
        DrawAxis(labelled, 0, 3);
        std::vector<std::string> texts;
        for (const std::string& call : canvas->Calls("TextOut")) {
            // Keeps the quotes, which is why the expected texts carry them too. The sort below
            // makes the comparison independent of the drawing order.
            const size_t open = call.find('"');
            texts.push_back(call.substr(open, call.rfind('"') - open + 1));
        }
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, (std::vector<std::string>{"\"A\"", "\"B\"", "\"C\"", "\"D\""}));
        // The chart serves both passes. In the second one the bottom axis is the value axis, and a
        // talText left over from the first would fail the check of its style.
        labelled.SetLabelStyle(talAuto);
        series.SetParentChart(nullptr);
    }
}

// A turned label on the bottom axis turns about its box' centre: its turned extent starts at
// the labels position and stays within one row of the band; the rows of alternate labels are a
// band row apart.
TEST_F(AxisDrawTest, TurnedLabelsStayInTheirBand)
{
    TChartAxis& bottom = *chart.BottomAxis();
    for (const int angle : {30, 45, 90, 315}) {
        for (const bool alternate : {false, true}) {
            SCOPED_TRACE(testing::Message() << angle << (alternate ? " alternate" : ""));
            bottom.SetLabelsAngle(angle);
            bottom.SetLabelsAlternate(alternate);
            bottom.SetIncrement(20);
            DrawAxis(bottom, 0, 100);
            // Alternate labels split the band into two rows, so each label may use only half of
            // it.
            const int row = bottom.LabelBandSize() / (alternate ? 2 : 1);
            ASSERT_GT(bottom.Items().AutomaticCount(), 1);
            for (int i = 0; i < bottom.Items().AutomaticCount(); ++i) {
                const auto& corners = bottom.Items().AutomaticItem(i)->Corners;
                // Y grows downwards, so the smallest Y among the corners is the top of the turned
                // box and the largest is its lower edge.
                int top = corners[0].Y, low = corners[0].Y;
                for (const TPoint& p : corners) {
                    top = std::min(top, p.Y);
                    low = std::max(low, p.Y);
                }
                // With alternate labels the odd ones start one row further down. The checks below
                // allow one pixel either way.
                const int rowTop = bottom.LabelsPosition() + (alternate && i % 2 == 1 ? row : 0);
                EXPECT_GE(top, rowTop - 1) << i;
                EXPECT_LE(low, rowTop + row + 1) << i;
            }
        }
    }
}

// The main window's feed: each sample appended at the next X, then the bottom axis slides to
// show the newest 100 (Minimum := Maximum - 100 once Maximum passes 100; before that the
// minimum stays where the first sample put it).
TEST_F(AxisDrawTest, TheMainWindowsBottomAxisSlides)
{
    TTestSeries series(nullptr);
    series.SetParentChart(&chart);
    TChartAxis& bottom = *chart.BottomAxis();
    struct Case {
        int samples;
        double minimum, maximum;
    };
    // Kept outside the loop over the cases, so one series grows from 50 to 100 to 250 samples, as
    // a running feed does, and is not refilled.
    int appended = 0;
    for (const Case c : {Case{50, 1, 50}, Case{100, 1, 100}, Case{250, 150, 250}}) {
        for (; appended < c.samples; ++appended) {
            series.AddXY(appended + 1, 0);
            // The range is computed before the minimum is fixed. On the first sample this puts the
            // minimum at 1, where it stays until the window slides.
            bottom.ComputeRange();
            const double newest = bottom.Maximum();
            bottom.SetAutomaticMinimum(false);
            // At 100 samples the test is still false and the minimum remains 1. Sample 101 sets it
            // to 101 - 100 = 1, so the slide begins without a jump, and at 250 it has reached 150.
            if (100 < newest) bottom.SetMinimum(newest - 100);
        }
        bottom.ComputeRange();
        EXPECT_EQ(bottom.Minimum(), c.minimum) << c.samples;
        EXPECT_EQ(bottom.Maximum(), c.maximum) << c.samples;
        // Fixing the minimum must leave the maximum automatic, or later samples would no longer
        // move the window.
        EXPECT_TRUE(bottom.AutomaticMaximum());
    }
    bottom.ComputePixelBounds();
    EXPECT_EQ(bottom.ValueToPixel(150), bottom.StartPixel());
    EXPECT_EQ(bottom.ValueToPixel(250), bottom.EndPixel());
    series.SetParentChart(nullptr);
}

TEST_F(AxisDrawTest, ShrinkingKeepsOnePixelOfTheChart)
{
    TChartAxis& left = *chart.LeftAxis();
    left.Title()->SetCaption("A very long title that takes all the room");
    left.Title()->SetAngle(0);
    left.ApplyRange(0, 10);
    // Only 20 pixels wide, far less than the unturned title needs. The layout must stop at a width
    // of 1 and not leave an empty or inverted rectangle.
    TRect r{40, 20, 60, 260};
    left.CalcRect(r, true);
    EXPECT_EQ(r.Right - r.Left, 1);
}

TEST_F(AxisDrawTest, LabelsAreaAndHitTest)
{
    TChartAxis& bottom = *chart.BottomAxis();
    DrawAxis(bottom, 0, 100);
    const TRect area = bottom.GetLabelsArea();
    EXPECT_EQ(area.Left, bottom.StartPixel());
    EXPECT_EQ(area.Top, bottom.AxisLinePosition() - 3);
    EXPECT_EQ(area.Bottom, bottom.LabelsPosition());
    // The lower edge counts as inside: a point on area.Bottom is a hit, and the one just below is
    // not.
    EXPECT_TRUE(bottom.ContainsPoint({200, area.Bottom}));
    EXPECT_FALSE(bottom.ContainsPoint({200, area.Bottom + 1}));
}

TEST_F(AxisDrawTest, TwoSubAxesTakeTheParentsOrientation)
{
    TChartAxis& bottom = *chart.BottomAxis();
    TChartAxis* a = bottom.SubAxes()->AddAxis();
    TChartAxis* b = bottom.SubAxes()->AddAxis();
    // Set against the parent on purpose. The parent's CalcRect below has to overwrite both
    // settings.
    b->SetHorizontal(false);
    b->SetOtherSide(true);
    TRect r = chart.ChartRect();
    bottom.CalcRect(r, true);
    for (TChartAxis* sub : {a, b}) {
        EXPECT_TRUE(sub->Horizontal());
        EXPECT_FALSE(sub->OtherSide());
    }
    DrawAxis(bottom, 0, 10);
    for (TChartAxis* sub : {a, b}) {
        EXPECT_EQ(sub->StartPixel(), bottom.StartPixel());
        EXPECT_EQ(sub->EndPixel(), bottom.EndPixel());
    }
}

TEST_F(AxisDrawTest, TopGridAtZeroDepthStoresZZeroBottomNothing)
{
    TMemoryStream stream;
    auto write = [&](TAxisGridPen& pen) {
        // The stream is used for both pens. Without emptying it, the bytes of the top grid could
        // remain behind the bottom grid's shorter data, and the search for ZZero would find them.
        stream.SetSize(0);
        TWriter writer(stream);
        writer.WriteProperties(&pen);
        writer.WriteListEnd();
    };
    TAxisGridPen& top = *chart.TopAxis()->Grid();
    top.SetZPosition(0);
    write(top);
    const std::string topData(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
    EXPECT_NE(topData.find("ZZero"), std::string::npos);
    TAxisGridPen reloaded;
    // Starts away from 0, so the 0 expected after reading can only come from the stream. Had
    // nothing been stored, the pen would still be at 100.
    reloaded.InitZPosition(100);
    stream.SetPosition(0);
    TReader reader(stream);
    reader.ReadProperties(&reloaded);
    EXPECT_EQ(reloaded.ZPosition(), 0);

    TAxisGridPen& bottom = *chart.BottomAxis()->Grid();
    bottom.SetZPosition(0);
    write(bottom);
    const std::string bottomData(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
    EXPECT_EQ(bottomData.find("ZZero"), std::string::npos);
}

TEST_F(AxisDrawTest, StoredCustomLabels)
{
    TAxisItems& items = chart.LeftAxis()->Items();
    items.AddItem("low", 1);
    items.AddItem("high", 9);
    TMemoryStream stream;
    items.WriteItems(stream);
    const auto size = stream.Size();

    TAxisItems copy(chart.BottomAxis());
    stream.SetPosition(0);
    copy.ReadItems(stream);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetItem(1)->Text(), "high");
    EXPECT_EQ(copy.GetItem(1)->Value(), 9);

    // A count of 0 keeps the labels; a truncated block is a read error and keeps them too.
    TMemoryStream empty;
    // The block begins with a 32-bit count, so these four bytes alone are a complete block with no
    // labels.
    const std::int32_t zero = 0;
    empty.WriteBuffer(&zero, sizeof zero);
    empty.SetPosition(0);
    copy.ReadItems(empty);
    EXPECT_EQ(copy.Count(), 2);
    // The cuts fall inside the count itself, in the middle of the data and one byte before its
    // end. Labels already held may be replaced only once the whole block has been read, so the
    // count stays 2 each time.
    for (const std::int64_t cut : {std::int64_t{2}, size / 2, size - 1}) {
        TMemoryStream truncated;
        truncated.WriteBuffer(stream.Memory(), cut);
        truncated.SetPosition(0);
        EXPECT_ANY_THROW(copy.ReadItems(truncated)) << cut;
        EXPECT_EQ(copy.Count(), 2);
    }
    // A huge count allocates nothing ahead: the data runs out first.
    TMemoryStream huge;
    // Promises 2147483647 labels with no data behind the count. Reserving room for them first
    // would exhaust memory before the missing data was noticed.
    const std::int32_t many = 0x7FFFFFFF;
    huge.WriteBuffer(&many, sizeof many);
    huge.SetPosition(0);
    EXPECT_ANY_THROW(copy.ReadItems(huge));
}

TEST_F(AxisDrawTest, DepthAxisWithSeriesTitlesSpansTheSlots)
{
    // The slots are 0, 1 and 2. The axis adds half a slot at each end, which gives -0.5 .. 2.5.
    chart.SeriesZSlotMax = 2;
    TChartAxis& depth = *chart.DepthAxis();
    depth.ComputeRange();
    EXPECT_EQ(depth.WorkingMinimum(), -0.5);
    EXPECT_EQ(depth.WorkingMaximum(), 2.5);
}

// The name serves both as the golden picture's name and as the test's name, so it must be unique
// and hold only letters, digits and underscores, as GoogleTest requires of parameter names.
struct GoldenCase {
    const char* name;
    const char* canvasClass;
    std::function<void(TAxesPanel&)> setup;
};

class AxisGolden : public ChartCoreSuite, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(AxisGolden, Frame)
{
    const GoldenCase& c = GetParam();
    TOwnedPtr<TAxesPanel> panel(new TAxesPanel(nullptr));
    panel->SetCanvasClassName(c.canvasClass);
    TTestSeries x(nullptr), y(nullptr);
    MainWindowAxes(*panel, x, y, 250);
    // An empty setup means the plain main window. Calling an empty std::function would throw. The
    // setup runs after MainWindowAxes, so it finds the series attached and can override the axis
    // settings.
    if (c.setup) c.setup(*panel);
    TBitmap window;
    testkit::RenderToBitmap(*panel, window);
    testsupport::ExpectMatchesGolden(window, CoreGoldenDir, c.name);
    // The series are declared after the panel and so are destroyed before it. They are detached
    // while both still exist.
    x.SetParentChart(nullptr);
    y.SetParentChart(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Axis, AxisGolden,
    ::testing::Values(
        GoldenCase{"axes_main_window", "TZebCanvas3D", {}},
        GoldenCase{"axes_main_window_gdiplus", "TGDIPlusCanvas", {}},
        GoldenCase{"axes_label_variants", "TZebCanvas3D",
                   [](TAxesPanel& p) {
                       p.BottomAxis()->SetLabelsAngle(45);
                       p.BottomAxis()->SetLabelsAlternate(true);
                       p.BottomAxis()->Title()->SetCaption("Samples");
                       p.BottomAxis()->Title()->Font()->SetColor(clYellow);
                       p.LeftAxis()->Title()->SetCaption("Degrees");
                       p.LeftAxis()->Title()->SetPosition(tpEnd);
                       p.LeftAxis()->Title()->Font()->SetColor(clYellow);
                       p.LeftAxis()->SetAxisValuesFormat("0.0E-0");
                       p.LeftAxis()->SetLabelsExponent(true);
                       p.LeftAxis()->SetMinorTickCount(4);
                       p.LeftAxis()->MinorTicks()->SetColor(clWhite);
                   }},
        GoldenCase{"axes_label_variants_gdiplus", "TGDIPlusCanvas",
                   [](TAxesPanel& p) {
                       p.BottomAxis()->SetLabelsAngle(90);
                       // All three custom labels lie among the newest 100 of the 250 samples, the
                       // part the bottom axis shows.
                       p.BottomAxis()->Items().AddItem("start", 160);
                       p.BottomAxis()->Items().AddItem("middle", 200);
                       p.BottomAxis()->Items().AddItem("end", 240);
                       p.LeftAxis()->SetLabelsAlternate(true);
                       p.LeftAxis()->Title()->SetCaption("Degrees");
                       p.LeftAxis()->Title()->SetPosition(tpStart);
                       p.LeftAxis()->Title()->Font()->SetColor(clYellow);
                   }}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

// A logarithmic left axis with its minor ticks and grid, and a bottom axis of dates.
void LogarithmicAxis(TAxesPanel& p)
{
    TChartAxis& left = *p.LeftAxis();
    // MainWindowAxes left this axis at -90 .. 90, and a negative limit has no logarithm, so the
    // positive range goes in before the scale is switched.
    left.ApplyRange(0.5, 2000);
    left.SetLogarithmic(true);
    // Eight minor ticks fit a decade: between 1 and 10 they stand for 2 to 9.
    left.SetMinorTickCount(8);
    left.MinorTicks()->SetColor(clWhite);
    left.MinorGrid()->SetVisible(true);
    left.MinorGrid()->SetColor(clGray);
    left.MinorGrid()->SetStyle(psDot);
}

void DateTimeAxis(TAxesPanel& p)
{
    // Needs a series already attached to the panel. Series 0 is the first one that MainWindowAxes
    // attached, and its X values are then read as dates by the bottom axis.
    p.GetSeriesAt(0)->XValues()->SetDateTime(true);
    p.BottomAxis()->SetDateTimeFormat("d mmm");
}

// A second set of cases for the same Frame test. Its prefix must differ from Axis above, because
// GoogleTest needs a unique prefix for each instantiation of a suite.
INSTANTIATE_TEST_SUITE_P(
    AxisScales, AxisGolden,
    ::testing::Values(GoldenCase{"axes_logarithmic", "TZebCanvas3D", LogarithmicAxis},
                      GoldenCase{"axes_logarithmic_gdiplus", "TGDIPlusCanvas", LogarithmicAxis},
                      GoldenCase{"axes_date_time", "TZebCanvas3D", DateTimeAxis},
                      GoldenCase{"axes_date_time_gdiplus", "TGDIPlusCanvas", DateTimeAxis}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
