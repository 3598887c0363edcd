// The gallery panel: its layout of miniatures, the highlight moved by keys and clicks, disabled
// miniatures, the wheel, the smoothing option; and the gallery look of every registered type.
#include <gtest/gtest.h>

#include "platform/rtl/Random.h"
#include "tests/support/Golden.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Colors.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/GalleryUnits.h"
#include "tests/support/SourceDir.h"

namespace {

// Exercises the gallery panel without a dialog around it. Tests fill it through a page, a
// sub-gallery or the fixture's own fill, then send keys, clicks and wheel turns and look at which
// miniature is selected and which events were raised. The panel belongs to a form that is shown
// only where a test needs input or drawing. The later tests turn to the series: the previews,
// colours and 3-D settings each class gives its miniature.
class GalleryPanel : public ::testing::Test {
public:
    static void SetUpTestSuite() { StartGalleryUnits(); }
    static void TearDownTestSuite() { StopGalleryUnits(); }

protected:
    void SetUp() override
    {
        form->SetBounds(0, 0, 460, 460);
        panel->SetParent(form.get());
        // Without a border the whole 400 by 400 is available to the cells, and the expected sizes
        // rest on that.
        panel->SetBorderStyle(bsNone);
        panel->SetBounds(0, 0, 400, 400);
    }
    std::vector<TGalleryChart*> charts() const
    {
        // A copy of the list, so a test can go through it or index it while the panel changes its
        // selection.
        return {panel->Charts().begin(), panel->Charts().end()};
    }
    int selectedIndex() const { return panel->Charts().IndexOf(panel->SelectedChart()); }
    // count line miniatures, laid out and highlighted as a page fill leaves them.
    void fill(int count)
    {
        const TZebSeriesType& line = *RegisteredSeriesTypes().FindSeriesType(TLineSeries::StaticClass());
        // Starting from an empty panel lets a test fill it more than once.
        panel->ClearCharts();
        for (int i = 0; i < count; ++i) panel->AddGalleryChart(line);
        panel->ResizeCharts();
        panel->HighlightSelected();
    }

    IsolatedRegistry registry;
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChartGalleryPanel* panel = new TChartGalleryPanel(form.get());
};

TEST_F(GalleryPanel, TheLayoutFollowsColumnsRowsAndThePanelSize)
{
    fill(9);
    // Nine miniatures in four columns need three rows: two full ones and one holding a single
    // miniature.
    EXPECT_EQ(panel->NumRows(), 3);
    EXPECT_EQ(panel->CellWidth(), 99);
    EXPECT_EQ(panel->CellHeight(), 99);
    // Cell n sits at column n mod 4, row n div 4, one pixel narrower than its cell.
    TGalleryChart* sixth = panel->GetChart(5);
    // Index 5 is column 1 of row 1, so it starts one cell of 99 from the left and the top and is
    // 98 wide and high.
    EXPECT_EQ(sixth->BoundsRect(), Rect(99, 99, 99 + 98, 99 + 98));
    // The rows found stay for the next fill.
    fill(13);
    // Thirteen miniatures in four columns take up four rows, yet the count stays at the 3 found
    // before.
    EXPECT_EQ(panel->NumRows(), 3);

    // A column count of 0 means that the columns follow from the width and the row height; any
    // other count is taken as it is. In the last case 2 div 3 gives a row height of 0, which must
    // not be divided by.
    const struct {
        int numCols, numRows, width, height, columns;
    } cases[] = {
        {0, 3, 300, 150, 6},  // 300 div (150 div 3)
        {2, 3, 300, 400, 2},
        {0, 3, 300, 2, 0},    // rows thinner than a pixel: nothing placed
    };
    for (const auto& c : cases) {
        panel->SetBounds(0, 0, c.width, c.height);
        panel->SetNumCols(c.numCols);
        panel->SetNumRows(c.numRows);
        EXPECT_EQ(panel->Columns(), c.columns) << c.numCols << " x " << c.numRows;
    }
    // This looks at the state the last case left behind, so that case has to stay at the end.
    EXPECT_EQ(panel->CellWidth(), 0);
}

TEST_F(GalleryPanel, AChartAspectMakesLowerCellsAndRowsBeyondTheHeightLeaveRoomForAScrollBar)
{
    panel->SetChartAspect(0.5);
    fill(9);
    EXPECT_EQ(panel->CellWidth(), 99);
    // Half of the cell width of 99 is 49.5, rounded up to 50.
    EXPECT_EQ(panel->CellHeight(), 50);
    panel->SetBounds(0, 0, 400, 100);
    panel->SetChartAspect(1.0);
    // Three rows of square cells are far higher than 100, so part of the width goes to the scroll
    // bar and the cells get narrower.
    EXPECT_LT(panel->CellWidth(), 99);
}

TEST_F(GalleryPanel, ArrowKeysMoveTheHighlightAndSkipDisabledMiniatures)
{
    fill(9);  // 4 + 4 + 1
    form->Show();
    std::vector<TGalleryChart*> all = charts();
    EXPECT_EQ(panel->SelectedChart(), all[0]);
    EXPECT_TRUE(all[0]->Highlighted());
    // The second argument disables the miniature, which shows as the no-drop cursor.
    panel->SetupChart(*all[1], true);
    EXPECT_EQ(all[1]->Cursor(), crNoDrop);
    // The rows hold indexes 0 to 3, 4 to 7, and 8 alone. Right from 0 and up from 5 both lead to
    // the disabled 1, so the highlight stays. Left from 4 does not wrap round to 3, and right or
    // down from 8 finds no miniature.
    const struct {
        Word key;
        TShiftState shift;
        int from, to;
    } moves[] = {
        {VK_RIGHT, {}, 0, 0},  // the disabled neighbour is not entered
        {VK_DOWN, {}, 0, 4},   {VK_RIGHT, {}, 4, 5}, {VK_UP, {}, 5, 5},
        {VK_LEFT, {}, 5, 4},   {VK_DOWN, {}, 4, 8},  {VK_RIGHT, {}, 8, 8},  // last row holds one
        {VK_DOWN, {}, 8, 8},   {VK_UP, {}, 8, 4},    {VK_LEFT, {}, 4, 4},
    };
    for (const auto& m : moves) {
        // Each move starts where the one before ended; a wrong entry in the table stops the test
        // here instead of confusing the later moves.
        ASSERT_EQ(selectedIndex(), m.from);
        testkit::KeyPress(*panel, m.key, m.shift);
        EXPECT_EQ(selectedIndex(), m.to) << "key " << m.key << " from " << m.from;
        // The expected miniature is selected outright, so one failed move does not spoil those
        // after it.
        panel->SetSelectedChart(all[static_cast<size_t>(m.to)]);
    }
    // Only one miniature has the highlighted look.
    int highlighted = 0;
    for (TGalleryChart* c : all) highlighted += c->Highlighted();
    EXPECT_EQ(highlighted, 1);
}

TEST_F(GalleryPanel, ClicksChooseEnabledMiniaturesAndEnterOrADoubleClickReportTheChoice)
{
    int chosen = 0, changed = 0, sub = 0;
    // The three events are counted apart: a choice made for good, a moved selection and a request
    // for the sub-gallery.
    panel->SetOnSelectedChart(TNotifyEvent([&](TObject*) { ++chosen; }));
    panel->SetOnChangeChart(TNotifyEvent([&](TObject*) { ++changed; }));
    panel->SetOnShowSubGallery(TNotifyEvent([&](TObject*) { ++sub; }));
    panel->FillPage(TxtStandard);
    form->Show();
    std::vector<TGalleryChart*> all = charts();
    panel->SetupChart(*all[2], true);
    // Filling the page may itself report a change, so the count starts again before the clicks.
    changed = 0;
    testkit::Click(*all[2]);
    EXPECT_EQ(panel->SelectedChart(), all[0]) << "a disabled miniature ignores clicks";
    testkit::Click(*all[3]);
    EXPECT_EQ(panel->SelectedChart(), all[3]);
    EXPECT_EQ(changed, 1);
    // A single click only moves the selection; the double click and Enter below are what report a
    // choice.
    EXPECT_EQ(chosen, 0);
    testkit::DblClick(*all[6]);
    EXPECT_EQ(panel->SelectedChart(), all[6]);
    EXPECT_EQ(chosen, 1);
    testkit::KeyPress(*panel, VK_RETURN);
    EXPECT_EQ(chosen, 2);
    testkit::KeyPress(*panel, VK_DOWN, TShiftState{ssAlt});
    EXPECT_EQ(sub, 0) << "no sub-galleries shown";
    // The same key did nothing before sub-galleries were switched on. Now it asks for one and
    // leaves the highlight where it was.
    panel->SetDisplaySub(true);
    testkit::KeyPress(*panel, VK_DOWN, TShiftState{ssAlt});
    EXPECT_EQ(sub, 1);
    EXPECT_EQ(panel->SelectedChart(), all[6]);
    // A click on the highlighted miniature's triangle asks for the sub-gallery; elsewhere not.
    const TRect t = all[6]->SubGalleryTriangle();
    ASSERT_FALSE(IsRectEmpty(t));
    // The count runs on from 1: the click in the middle of the triangle, just below its top edge,
    // raises it to 2, and the one outside leaves it there.
    const struct {
        TPoint at;
        int asked;
    } clicks[] = {{{(t.Left + t.Right) / 2, t.Top + 2}, 2}, {{all[6]->Width() / 2, 10}, 2}};
    for (const auto& c : clicks) {
        // The screen cursor is moved to the same point as the click, so code that reads either
        // position gets the same answer.
        Screen->SetCursorPos(all[6]->ClientToScreen(c.at));
        testkit::Click(*all[6], c.at.X, c.at.Y);
        EXPECT_EQ(sub, c.asked) << c.at.X << "," << c.at.Y;
    }
}

TEST_F(GalleryPanel, ADisabledMiniatureIsGreyAndTheFirstEnabledOneIsPreselected)
{
    panel->SetChangeMode(true);
    std::vector<TGalleryChart*> all;
    TZebSeriesType line = *RegisteredSeriesTypes().FindSeriesType(TLineSeries::StaticClass());
    for (int i = 0; i < 2; ++i) all.push_back(panel->AddGalleryChart(line));
    // Disabling comes before HighlightSelected, which then has to pass over index 0 and select
    // index 1.
    panel->SetupChart(*all[0], true);
    panel->ResizeCharts();
    panel->HighlightSelected();
    EXPECT_EQ(panel->SelectedChart(), all[1]);
    form->Show();
    TBitmap picture;
    testkit::RenderToBitmap(*all[0], picture);
    int coloured = 0;
    // Every third pixel in both directions is sampled. A pixel is grey when its red, green and
    // blue are equal, and a single other one fails the test.
    for (int y = 0; y < picture.Height(); y += 3)
        for (int x = 0; x < picture.Width(); x += 3) {
            const TColor c = picture.Canvas()->Pixels(x, y);
            coloured += GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c);
        }
    EXPECT_EQ(coloured, 0);
}

TEST_F(GalleryPanel, TheWheelScrollsAFifthOfItsTurn)
{
    panel->SetBounds(0, 0, 400, 150);
    panel->FillPage(TxtStandard);
    form->Show();
    // The page has to be taller than the panel, or the wheel would have nothing to scroll.
    ASSERT_GT(panel->ContentSize().Y, panel->ClientHeight());
    testkit::MouseWheel(*panel, -120);
    // One notch is 120, and a fifth of that is 24 pixels; the notch back returns to 0.
    EXPECT_EQ(panel->VertPosition(), 24);
    testkit::MouseWheel(*panel, 120);
    EXPECT_EQ(panel->VertPosition(), 0);
}

TEST_F(GalleryPanel, SmoothStartsFromTheStoredOptionAndAChangeIsStoredAgain)
{
    EXPECT_FALSE(panel->Smooth()) << "a new panel starts not smooth";
    panel->SetSmooth(true);
    panel->FillPage(TxtStandard);
    for (TGalleryChart* c : charts()) EXPECT_TRUE(c->Smooth());
    // Freeing the form also frees the panel, so panel must not be used after this line. The stored
    // option is read only then.
    form.reset();
    EXPECT_TRUE(ReadEditorBool("SmoothGallery", false));
    TOwnedPtr<TChartGalleryPanel> next(new TChartGalleryPanel(nullptr));
    EXPECT_TRUE(next->Smooth());
}

TEST_F(GalleryPanel, ASubGalleryListsTheStylesOfOneClassTaggedByIndex)
{
    panel->FillSubGallery(TPieSeries::StaticClass());
    std::vector<String> names;
    TPieSeries probe(nullptr);
    // The names are collected from the class in its own order, which the miniatures, their tags
    // and their titles must all follow.
    probe.ListGalleryStyles([&](const String& n) { names.push_back(n); });
    ASSERT_EQ(panel->Charts().Count(), static_cast<int>(names.size()));
    for (int i = 0; i < panel->Charts().Count(); ++i) {
        TGalleryChart& c = *panel->GetChart(i);
        EXPECT_EQ(c.Tag(), i);
        EXPECT_EQ(c.Title()->Lines()->Get(0), names[static_cast<size_t>(i)]);
    }
    // The panel that lists styles must not offer a further sub-gallery itself.
    EXPECT_FALSE(panel->DisplaySub());
    EXPECT_EQ(panel->SelectedChart(), panel->GetChart(0));
}

TEST_F(GalleryPanel, AFunctionPageShowsEachFunctionComputedOverSampleSeries)
{
    // Set before the page is filled, because the same page name then lists functions instead of
    // series.
    panel->SetListFunctions(true);
    panel->FillPage(TxtStandard);
    ASSERT_GT(panel->Charts().Count(), 3);
    for (TGalleryChart* chart : charts()) {
        SCOPED_TRACE(chart->SeriesType()->GetFlatDescription());
        EXPECT_NE(chart->SeriesType()->FunctionClass, nullptr);
        // The output is the last series of the miniature, with the sample series it computes from
        // before it.
        TChartSeries* output = chart->GetSeriesAt(chart->NumSeries() - 1);
        ASSERT_NE(output->FunctionObject(), nullptr);
        EXPECT_EQ(&output->FunctionObject()->ClassType(), chart->SeriesType()->FunctionClass);
        // A function without sample series has only its output, so there is no source to check.
        if (chart->NumSeries() > 1) {
            EXPECT_GT(chart->GetSeriesAt(0)->Count(), 0);
        }
    }
}

// A long one-line caption ("Down Triangle" of the point styles, "Double Horiz. Bar" of the
// gallery) keeps the type of its neighbours as far as the miniature's width allows, not half of it.
TEST_F(GalleryPanel, ALongCaptionStaysReadableWithinItsMiniature)
{
    fill(4);
    const char* const captions[] = {"Down Triangle", "Double Horiz. Bar", "Line", "Equalizer Series"};
    for (int i = 0; i < 4; ++i) panel->GetChart(i)->Title()->SetText(captions[i]);
    // The captions changed after the first layout, so the panel is laid out again before the font
    // sizes are read.
    panel->ResizeCharts();
    // The short caption "Line" gives the size to compare with.
    const int lineSize = panel->GetChart(2)->Title()->Font()->Size();
    for (int i = 0; i < 4; ++i) {
        TGalleryChart& chart = *panel->GetChart(i);
        SCOPED_TRACE(captions[i]);
        TZebFont& font = *chart.Title()->Font();
        // The canvas must hold the title's font before the text is measured, or the width would
        // belong to another font.
        chart.ApplyFont(font);
        EXPECT_LE(chart.Canvas3D()->TextWidth(captions[i]), chart.Width()) << "the caption is cut";
        // Being as large as the short caption is enough, and so is size 8 where the short caption
        // is larger still.
        EXPECT_GE(font.Size(), std::min(lineSize, 8)) << "the caption shrinks to tiny type";
    }
}

// ---- the gallery look of the series ----

TEST_F(GalleryPanel, EveryRegisteredTypeShowsItsPreviewWithoutMarks)
{
    int seen = 0;
    for (const auto& type : RegisteredSeriesTypes()) {
        // Functions and further sub-entries are skipped; only the entries with sub-index 0 are
        // previewed.
        if (type->FunctionClass || type->SubIndex != 0) continue;
        SCOPED_TRACE(type->SeriesClass->ClassName());
        TGalleryChart* chart = panel->AddGalleryChart(*type);
        ++seen;
        for (int i = 0; i < chart->SeriesList().Count(); ++i) {
            TChartSeries& s = *chart->GetSeriesAt(i);
            EXPECT_FALSE(s.Marks().Visible());
            EXPECT_GT(s.Count(), 0);
        }
    }
    // This guards against a registry so empty that the loop would check next to nothing.
    EXPECT_GT(seen, 9);
}

TEST_F(GalleryPanel, PointPreviewsSizeTheirPointersByTheChartWidthAndTheSecondDrawsTriangles)
{
    // The widths 50 and 49 lie on the two sides of the limit, where the pointer size changes from
    // 6 to 4.
    const struct {
        int width, size;
    } cases[] = {{50, 6}, {49, 4}};
    for (const auto& c : cases) {
        TChart chart(nullptr);
        chart.SetBounds(0, 0, c.width, 50);
        std::vector<TPointSeries*> points;
        for (int i = 0; i < 2; ++i) {
            // Both series go into the same chart, as the second one's triangle depends on being
            // set up after the first.
            points.push_back(static_cast<TPointSeries*>(MakeSeriesOfClass(&chart, &chart, TPointSeries::StaticClass())));
            points.back()->SetupGalleryPreview();
        }
        EXPECT_EQ(points[0]->Pointer()->HorizSize(), c.size) << c.width;
        EXPECT_EQ(points[0]->Pointer()->VertSize(), c.size) << c.width;
        EXPECT_EQ(points[0]->Pointer()->Style(), psRectangle);
        EXPECT_EQ(points[1]->Pointer()->Style(), psTriangle);
    }
}

TEST_F(GalleryPanel, TheGallery3DStepSwitchesTheChartThenAppliesTheTypesOwnLook)
{
    TChart chart(nullptr);
    chart.SetColorPaletteIndex(3);
    auto* candle = static_cast<TCandleSeries*>(MakeSeriesOfClass(&chart, &chart, TCandleSeries::StaticClass()));
    candle->ApplyGallery3D(false);
    EXPECT_FALSE(chart.View3D());
    // The expected colours are read from the chart's palette, so the candle has to take entries 2
    // and 5 from there rather than colours of its own.
    EXPECT_EQ(candle->DownCloseColor(), chart.PaletteColor(2));
    EXPECT_EQ(candle->UpCloseColor(), chart.PaletteColor(5));
    // The candle is removed so that the pie is set up alone on the chart.
    candle->Free();

    auto* pie = static_cast<TPieSeries*>(MakeSeriesOfClass(&chart, &chart, TPieSeries::StaticClass()));
    // Starting from 340 shows that the pie sets the elevation to 305 itself.
    chart.View3DOptions()->SetElevation(340);
    pie->ApplyGallery3D(true);
    EXPECT_TRUE(chart.View3D());
    EXPECT_EQ(chart.View3DOptions()->Elevation(), 305);
    EXPECT_FALSE(chart.View3DOptions()->Orthogonal());
}

// A gauge keeps its miniature flat when the gallery is in 3-D: setting the miniature up must not
// turn 3-D on again, or the gauge is drawn tilted and choosing it turns the user's chart to 3-D.
TEST_F(GalleryPanel, AGaugeMiniatureStaysFlatInThe3DGallery)
{
    panel->SetView3D(true);
    TZebSeriesType gauge, line;  // the miniatures keep them
    gauge.SeriesClass = &TLinearGauge::StaticClass();
    line.SeriesClass = &TLineSeries::StaticClass();
    EXPECT_FALSE(panel->AddGalleryChart(gauge)->View3D());
    EXPECT_TRUE(panel->AddGalleryChart(line)->View3D());
    // The miniatures refer to the two local types, so they must be gone before those go out of
    // scope at the end of the test.
    panel->ClearCharts();
}

TEST_F(GalleryPanel, AHorizontalAreaFillsTenSamplePoints)
{
    TChart chart(nullptr);
    auto* area = MakeSeriesOfClass(&chart, &chart, THorizAreaSeries::StaticClass());
    area->FillWithSamples();
    EXPECT_EQ(area->Count(), 10);
}

TEST_F(GalleryPanel, TheStandardPagePlainAndSmoothAsUsersSeeIt)
{
    // The miniatures' sample values are random: the same ones each run.
    RandSeed = 1;
    // Set explicitly, because a new panel takes its first value from the stored option.
    panel->SetSmooth(false);
    panel->FillPage(TxtStandard);
    form->Show();
    TBitmap picture;
    testkit::RenderToBitmap(*panel, picture);
    testsupport::ExpectMatchesGolden(picture, TV_SOURCE_DIR + "/tests/chart/editor/golden", "gallery_standard");
    // Smoothing and the sub-gallery marks are switched on without filling the page again, so the
    // second picture shows the same miniatures as the first.
    panel->SetSmooth(true);
    panel->SetDisplaySub(true);
    testkit::RenderToBitmap(*panel, picture);
    testsupport::ExpectMatchesGolden(picture, TV_SOURCE_DIR + "/tests/chart/editor/golden", "gallery_standard_smooth");
}

}  // namespace
