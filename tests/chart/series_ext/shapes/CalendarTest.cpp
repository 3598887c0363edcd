// Calendar month grid, paging and day picking through the chart's mouse events, at a pinned
// first day of the week and an injected date.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartEvents.h"
#include "chart/series_ext/shapes/CalendarSeries.h"
#include "platform/forms/Menus.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/chart/series_ext/shapes/ShapesFixtures.h"

namespace {

class Calendar : public ShapesSuite {};

struct TCalendarChart {
    explicit TCalendarChart(TDateTime date, int firstDay = 0) : series(c.Add<TCalendarSeries>())
    {
        series.SetFirstDayOfWeek(firstDay);
        series.SetDate(date);
        c.Frame();
    }
    // Clicks through the chart's mouse handling at the centre of a cell (column and row from 1).
    void ClickCell(int column, int row)
    {
        const TChartAxis* h = series.GetHorizAxis();
        const TChartAxis* v = series.GetVertAxis();
        const int x = h->StartPixel() + static_cast<int>(h->AxisSize() * (column - 0.5) / 7);
        const int y = v->StartPixel() + static_cast<int>(v->AxisSize() * (row - 0.5) / series.RowCount());
        testkit::MouseDown(c.chart, mbLeft, x, y);
        testkit::MouseUp(c.chart, mbLeft, x, y);
    }
    TShapesChart c;
    TCalendarSeries& series;
};

// The grid stands at the series' depth in a turned chart; the cells and their texts with it, or
// the grid would cross them.
TEST_F(Calendar, CellsAndTextsStandAtTheSeriesDepthIn3D)
{
    TShapesChart c(true);
    c.chart.View3DOptions()->SetOrthogonal(false);
    c.chart.View3DOptions()->SetRotation(340);
    c.chart.View3DOptions()->SetElevation(345);
    auto& s = c.Add<TCalendarSeries>();
    s.SetDate(EncodeDate(2026, 3, 10));
    c.Frame();
    const std::string z = "," + std::to_string(s.DepthRange().start) + ",";
    const std::vector<std::string> texts = c.Calls("TextOutXYZ");
    int days = 0;
    for (const std::string& line : texts) {
        EXPECT_NE(line.find(z), std::string::npos) << line;
        days += line.find(",\"15\",") != std::string::npos;
    }
    EXPECT_EQ(days, 1);
    int cells = 0;
    for (const std::string& line : c.Calls("RectangleAtZ")) cells += line.ends_with(z.substr(0, z.size() - 1) + ")");
    EXPECT_GT(cells, 0);
}

TEST_F(Calendar, MonthStartingOnSundayInAMondayFirstWeek)
{
    TCalendarChart k(EncodeDate(2026, 3, 10));  // 1 March 2026 is a Sunday
    TDateTime date;
    const TChartAxis* h = k.series.GetHorizAxis();
    const TChartAxis* v = k.series.GetVertAxis();
    const auto at = [&](int column, int row) {
        const int x = h->StartPixel() + static_cast<int>(h->AxisSize() * (column - 0.5) / 7);
        const int y = v->StartPixel() + static_cast<int>(v->AxisSize() * (row - 0.5) / 8);
        return k.series.DateAtPoint(x, y, date) ? date : -1.0;
    };
    EXPECT_EQ(at(7, 3), EncodeDate(2026, 3, 1));
    EXPECT_EQ(at(1, 3), EncodeDate(2026, 2, 23));
    EXPECT_EQ(at(1, 4), EncodeDate(2026, 3, 2));
    EXPECT_EQ(at(3, 2), -1.0);  // the weekday row
    // A Sunday-first week puts the 1st in column 1.
    TCalendarChart sunday(EncodeDate(2026, 3, 10), 6);
    EXPECT_EQ(sunday.series.RowCount(), 8);
}

TEST_F(Calendar, ClicksPickDaysAndTrailingCellsPage)
{
    TCalendarChart k(EncodeDate(2026, 3, 10));
    std::vector<TDateTime> changes;
    struct Recorder : TObject {
        std::vector<TDateTime>* out = nullptr;
        void Changed(TObject*, TDateTime d) { out->push_back(d); }
    } recorder;
    recorder.out = &changes;
    k.series.SetOnChange(TCalendarChangeEvent(&recorder, &Recorder::Changed));
    k.ClickCell(3, 4);  // Wednesday 4 March
    EXPECT_EQ(k.series.Date(), EncodeDate(2026, 3, 4));
    k.ClickCell(3, 4);  // the same date: no change event
    EXPECT_EQ(changes.size(), 1u);
    k.ClickCell(3, 8);  // a trailing day of April: 1 March in column 7 row 3, 31 March in row 8 column 2
    EXPECT_EQ(k.series.Date(), EncodeDate(2026, 4, 1));
    k.c.Frame();
    k.series.Trailing()->SetVisible(false);
    const TDateTime before = k.series.Date();
    k.ClickCell(1, 3);  // a leading trailing cell of April 2026 (1 April is a Wednesday)
    EXPECT_EQ(k.series.Date(), before);
}

TEST_F(Calendar, NextFromTheEndOfJanuaryClampsTheDay)
{
    for (const Word year : {2026, 2028}) {
        TCalendarChart k(EncodeDate(year, 1, 31));
        ASSERT_NE(k.series.NextButton(), nullptr);
        k.series.NextButton()->Click();
        EXPECT_EQ(k.series.Date(), EncodeDate(year, 2, year == 2028 ? 29 : 28));
        k.series.PreviousButton()->Click();
        EXPECT_EQ(k.series.Date(), EncodeDate(year, 1, year == 2028 ? 29 : 28));
    }
}

TEST_F(Calendar, HiddenHeadersLeaveSixDayRows)
{
    TCalendarChart k(EncodeDate(2026, 3, 10));
    k.series.WeekDays()->SetVisible(false);
    k.series.Months()->SetVisible(false);
    k.c.Frame();
    EXPECT_EQ(k.series.RowCount(), 6);
    EXPECT_EQ(k.series.FirstDayRow(), 1);
    const TChartAxis* v = k.series.GetVertAxis();
    EXPECT_EQ(k.series.HitTest(k.series.GetHorizAxis()->StartPixel() + 1, v->StartPixel() + 1), 0);
}

TEST_F(Calendar, MonthMenuListsTheLocaleNamesAndDatesOutsideTheCalendarAreRefused)
{
    TCalendarChart k(EncodeDate(2026, 1, 31));
    TPopupMenu* menu = k.series.MonthMenu();
    ASSERT_EQ(menu->Items()->Count(), 12);
    for (int m = 0; m < 12; ++m) EXPECT_EQ(menu->Items()->Items(m)->Caption(), FormatSettings.LongMonthNames[m]);
    menu->Items()->Items(1)->Click();
    EXPECT_EQ(k.series.Date(), EncodeDate(2026, 2, 28));
    k.series.SetDate(1e9);
    EXPECT_EQ(k.series.Date(), EncodeDate(2026, 2, 28));
}

// The patches of one colour in a picture (4-connected, specks left out), as their centres.
std::vector<TPoint> PatchCentres(TBitmap& picture, TColor color)
{
    const int w = picture.Width(), h = picture.Height();
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    const auto is = [&](int x, int y) {
        const Byte* p = picture.ScanLine(y) + 3 * x;
        return static_cast<TColor>(p[2] | p[1] << 8 | p[0] << 16) == color;
    };
    std::vector<TPoint> centres;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[static_cast<size_t>(y0) * w + x0] || !is(x0, y0)) continue;
            std::vector<TPoint> stack{{x0, y0}};
            seen[static_cast<size_t>(y0) * w + x0] = 1;
            long long sx = 0, sy = 0, n = 0;
            while (!stack.empty()) {
                const TPoint p = stack.back();
                stack.pop_back();
                sx += p.X, sy += p.Y, ++n;
                for (const TPoint q : {TPoint{p.X + 1, p.Y}, TPoint{p.X - 1, p.Y}, TPoint{p.X, p.Y + 1}, TPoint{p.X, p.Y - 1}}) {
                    if (q.X < 0 || q.Y < 0 || q.X >= w || q.Y >= h) continue;
                    char& mark = seen[static_cast<size_t>(q.Y) * w + q.X];
                    if (mark || !is(q.X, q.Y)) continue;
                    mark = 1;
                    stack.push_back(q);
                }
            }
            if (n >= 30) centres.push_back({static_cast<int>(sx / n), static_cast<int>(sy / n)});
        }
    return centres;
}

}  // namespace

// Turned in 3-D, a click picks the day whose cell the window shows under it: the centre of every
// drawn cell, found in the picture, at several views. The selected day's cell is the only one in its
// colour; the trailing cells are patches of theirs.
TEST_F(Calendar, EveryDrawnCellOfATurnedChartPicksItsDay)
{
    constexpr TColor todayFill = static_cast<TColor>(0x2090E0), trailingFill = static_cast<TColor>(0xB040A0);
    struct View {
        const char* name;
        bool orthogonal;
        int rotation, elevation, perspective;
    };
    for (const View& view : {View{"orthogonal", true, 0, 0, 0}, View{"330", false, 330, 345, 0},
                             View{"20 in perspective", false, 20, 340, 40}}) {
        SCOPED_TRACE(view.name);
        TOwnedPtr<TComponent> root(new TComponent(nullptr));
        auto* chart = new TChart(root.get());
        chart->SetBounds(0, 0, 480, 360);
        chart->SetView3D(true);
        chart->View3DOptions()->SetOrthogonal(view.orthogonal);
        if (!view.orthogonal) {
            chart->View3DOptions()->SetRotation(view.rotation);
            chart->View3DOptions()->SetElevation(view.elevation);
            chart->View3DOptions()->SetPerspective(view.perspective);
        }
        auto* s = new TCalendarSeries(root.get());
        s->SetParentChart(chart);
        s->SetFirstDayOfWeek(0);
        s->Today()->SetColor(todayFill);
        s->Trailing()->SetTransparent(false);
        s->Trailing()->SetColor(trailingFill);
        TBitmap picture;
        const auto shown = [&](Word day) {
            s->SetDate(EncodeDate(2026, 3, day));  // 1 March 2026 is a Sunday
            testkit::RenderToBitmap(*chart, picture);
        };
        std::map<int, TPoint> days;
        for (Word d = 1; d <= 31; ++d) {
            shown(d);
            const std::vector<TPoint> today = PatchCentres(picture, todayFill);
            ASSERT_EQ(today.size(), 1u) << "day " << d;
            days[d] = today[0];
        }
        shown(10);
        for (const auto& [d, centre] : days) {
            s->SetDate(EncodeDate(2026, 3, d == 1 ? 2 : 1));
            testkit::MouseDown(*chart, mbLeft, centre.X, centre.Y);
            testkit::MouseUp(*chart, mbLeft, centre.X, centre.Y);
            EXPECT_EQ(s->Date(), EncodeDate(2026, 3, static_cast<Word>(d))) << "day " << d << " at " << centre.X << "," << centre.Y;
        }
        // Six days of February lead, five of April follow.
        std::set<TDateTime> trailing;
        for (const TPoint centre : PatchCentres(picture, trailingFill)) {
            s->SetDate(EncodeDate(2026, 3, 10));
            testkit::MouseDown(*chart, mbLeft, centre.X, centre.Y);
            testkit::MouseUp(*chart, mbLeft, centre.X, centre.Y);
            trailing.insert(s->Date());
        }
        std::set<TDateTime> expected;
        for (Word d = 23; d <= 28; ++d) expected.insert(EncodeDate(2026, 2, d));
        for (Word d = 1; d <= 5; ++d) expected.insert(EncodeDate(2026, 4, d));
        EXPECT_EQ(trailing, expected);
    }
}
