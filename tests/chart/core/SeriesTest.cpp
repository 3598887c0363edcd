// Series points, notifications, sources, functions, the panel's series side, hover and tools.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numeric>

#include "SeriesFixtures.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/ChartException.h"
#include "chart/core/ChartEvents.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ColorPalette.h"
#include "chart/core/AxisPens.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "chart/core/ZebFunction.h"
#include "chart/core/ZebSelected.h"
#include "platform/classes/Published.h"
#include "tests/support/ProcessorBudget.h"

namespace {
// Every series event a chart broadcasts.
class TEventRecorder : public IChartEventListener {
public:
    // Kinds in order of arrival. Events that are not TZebSeriesEvent leave no entry, so a test can
    // compare the whole vector.
    std::vector<int> Kinds;
    void HandleChartEvent(TZebEvent& event) override
    {
        if (auto* e = dynamic_cast<TZebSeriesEvent*>(&event)) Kinds.push_back(e->Kind);
    }
};
}  // namespace


class SeriesPoints : public ChartCoreSuite {};

TEST_F(SeriesPoints, OrderedInsertKeepsArrivalOrderOfEqualValues)
{
    TTestSeries series(nullptr);
    // The 2 arrives last but is placed between 1 and 3, as X is kept ascending. The next 2 then
    // lands at index 2, behind its equal and before the 3, and its Y of 99 goes there with it.
    for (const double x : {1.0, 3.0, 2.0}) series.InsertXY(x, x * 10);
    EXPECT_EQ(series.InsertXY(2, 99), 2) << "a new 2 goes after the existing 2";
    EXPECT_EQ(valuesOf(series.XValues()), (std::vector<double>{1, 2, 2, 3}));
    EXPECT_EQ(valuesOf(series.YValues()), (std::vector<double>{10, 20, 99, 30}));

    TTestSeries descending(nullptr);
    descending.XValues()->SetOrder(loDescending);
    descending.InsertXY(5, 0);
    // The rule for equal values holds in descending order as well: the second 5 goes behind the
    // first.
    EXPECT_EQ(descending.InsertXY(5, 1), 1);

    TTestSeries horizontal(nullptr);
    horizontal.MakeHorizontal();
    // Three equal sevens: X stays 0, 1, 2, so here too equal values keep the order in which they
    // arrived.
    for (int i = 0; i < 3; ++i) horizontal.AppendValue(7);
    EXPECT_EQ(valuesOf(horizontal.XValues()), (std::vector<double>{0, 1, 2}));
}

TEST_F(SeriesPoints, ColoursAndLabelsGrowAndNegativeIndexesChangeNothing)
{
    TTestSeries series(nullptr);
    series.AppendValue(1);
    EXPECT_FALSE(series.HasPointColors()) << "an automatic colour makes no list";
    series.AppendValue(2);
    // Index 5 lies beyond the two points, so the series grows to six: 2, 3 and 4 are filled with
    // null points and 5 takes the colour.
    series.SetPointColor(5, clRed);
    ASSERT_EQ(series.Count(), 6);
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(series.IsNullPoint(i)) << i;
    EXPECT_EQ(series.GetPointColor(5), clRed);
    // A negative index, or a negative count as in RemovePoints(0, -2), is ignored without an
    // exception, and the series keeps its six points.
    series.SetPointColor(-1, clBlue);
    series.RemovePoints(-1, 2);
    series.RemovePoints(0, -2);
    EXPECT_EQ(series.Count(), 6);

    TLabelsList& labels = series.Labels();
    // Emptied first, so that setting label 5 has to grow the list from nothing: six entries, five
    // of them empty and one filled.
    labels.Clear();
    labels.SetLabel(5, "x");
    EXPECT_EQ(labels.Count(), 6);
    EXPECT_EQ(labels.NonEmptyCount(), 1);
    labels.SetLabel(-1, "y");
    labels.InsertLabel(-2, "y");
    EXPECT_EQ(labels.Count(), 6);
}

TEST_F(SeriesPoints, RemovingAndClearing)
{
    TTestSeries series(nullptr);
    for (int i = 0; i < 3; ++i) series.AppendValue(i);
    // Three points have the indexes 0 to 2, so 3 is the first one outside. FAIL() returns from the
    // test if no exception comes.
    try {
        series.RemovePoint(3);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_STREQ(e.what(), "Series Delete: ValueIndex 3 out of bounds (0 to 2).");
    }
    series.SetSeriesColor(clGreen);
    // After the clear the range 0 to 2 would point at removed points, so both ends must go to -1.
    // The handler runs once for the whole clear, not once for each point, and the series colour is
    // no part of the points and stays.
    series.SetVisibleRange(0, 2);
    int clears = 0;
    series.SetOnClearValues([&](TChartSeries*) { ++clears; });
    series.RemoveAllPoints();
    EXPECT_EQ(series.FirstVisibleIndex(), -1);
    EXPECT_EQ(series.LastVisibleIndex(), -1);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(series.SeriesColor(), clGreen);
}

TEST_F(SeriesPoints, SortsMoveEveryColumnAndKeepEqualPointsInOrder)
{
    TTestSeries series(nullptr);
    const char* labels[] = {"b", "A", "a"};
    for (int i = 0; i < 3; ++i) series.AppendValue(i, labels[i]);
    // The pictures are remembered by label and compared as pointers after the sort, which shows
    // that the same picture object moved along with its label instead of being made anew.
    std::map<String, const TZebPicture*> pictureOf;
    for (int i = 0; i < 3; ++i) pictureOf[labels[i]] = series.Pictures().EnsurePicture(i);
    series.Labels().SetIgnoreCase(true);
    // Notices from filling the series are dropped here, so the count below covers the sort alone.
    series.Notices.clear();
    // Without regard to case "A" equals "a", and both come before "b". "A" was added before "a"
    // and must stay before it, which gives "Aab".
    series.SortPointsByLabel(loAscending);
    EXPECT_EQ(series.GetLabelAt(0) + series.GetLabelAt(1) + series.GetLabelAt(2), "Aab");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(series.Pictures().PictureAt(i), pictureOf[series.GetLabelAt(i)]);
    EXPECT_EQ(std::count(series.Notices.begin(), series.Notices.end(), std::pair{3, 0}), 1) << "one bulk notice";

    TTestSeries byX(nullptr);
    // With no order the points stay as they arrive, X 3, 1, 3, 1 with Y 0, 1, 2, 3. Sorting brings
    // the two ones forward with Y 1 and 3 and leaves the threes with Y 0 and 2, so an unstable
    // sort would show in Y.
    byX.XValues()->SetOrder(loNone);
    const double xs[] = {3, 1, 3, 1};
    for (int i = 0; i < 4; ++i) byX.InsertXY(xs[i], i);
    byX.XValues()->SetOrder(loAscending);
    byX.XValues()->SortPoints();
    EXPECT_EQ(valuesOf(byX.YValues()), (std::vector<double>{1, 3, 0, 2}));
}

TEST_F(SeriesPoints, UpdateBlockSendsOneBulkNoticeAndOneEvent)
{
    TTestAxisPanel chart(nullptr);
    TEventRecorder events;
    chart.AddListener(&events);
    TTestSeries series(nullptr);
    series.SetParentChart(&chart);
    int added = 0;
    series.SetOnAfterAdd([&](TChartSeries*, int) { ++added; });
    // Joining the chart may already have sent something; both records start empty so that they
    // hold the block's messages alone.
    series.Notices.clear();
    events.Kinds.clear();
    {
        // The blocks are nested on purpose: the end of the inner one must send nothing, and the
        // end of the outer one sends the single notice for all 100 points. OnAfterAdd is not
        // called for points added inside a block.
        TPointUpdateBlock outer(series);
        TPointUpdateBlock inner(series);
        for (int i = 0; i < 100; ++i) series.AppendValue(i);
    }
    EXPECT_EQ(added, 0);
    EXPECT_EQ(series.Notices, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_EQ(events.Kinds, std::vector<int>{6});
    // The recorder is declared after the chart and so is destroyed before it. Removing it keeps
    // the chart from holding a listener that is gone.
    chart.RemoveListener(&events);
    series.SetParentChart(nullptr);
}

class SeriesSources : public ChartCoreSuite {};

TEST_F(SeriesSources, DependantFollowsItsSourcePerReactionSet)
{
    // In the case with modify alone the dependant may lag behind after points are added, so those
    // checks are skipped for it; a function follows additions in the cases here.
    struct Case {
        const char* name;
        TSeriesReactions reactions;
        bool withFunction;
    };
    for (const Case& c : {Case{"all, copied", AllSeriesReactions, false}, Case{"modify only", {sraModify}, false},
                          Case{"all, function", AllSeriesReactions, true}}) {
        SCOPED_TRACE(c.name);
        TTestAxisPanel chart(nullptr);
        TComponent owner(nullptr);
        auto* a = new TTestSeries(&owner);
        auto* b = new TTestSeries(&owner);
        a->SetParentChart(&chart);
        b->SetParentChart(&chart);
        b->SetSourceReactions(c.reactions);
        if (c.withFunction) b->AttachFunction(new TTestAverage(&owner));
        b->SetDataSource(a);
        // A copying dependant must match its source in X and Y. With an average and no period the
        // whole source becomes one point, the sum divided by the count, and an empty source gives
        // no point at all, which also avoids dividing by zero.
        const auto expectFollows = [&] {
            if (c.withFunction) {
                ASSERT_EQ(b->Count(), a->Count() ? 1 : 0);
                if (a->Count()) {
                    EXPECT_DOUBLE_EQ(b->GetPointY(0), a->YValues()->Sum() / a->Count());
                }
            } else {
                EXPECT_EQ(valuesOf(b->XValues()), valuesOf(a->XValues()));
                EXPECT_EQ(valuesOf(b->YValues()), valuesOf(a->YValues()));
            }
        };
        for (int i = 0; i < 5; ++i) {
            a->AppendValue(i * 2);
            a->YValues()->Highest();  // the next append marks the list modified again
        }
        if (c.reactions.Contains(sraAdd) || c.withFunction) expectFollows();
        // The source holds X 0 to 4, so 1.5 and 2.5 go into the middle. A dependant that merely
        // appended the new point at its end would differ here.
        a->InsertXY(1.5, 7);
        a->YValues()->Highest();
        a->InsertXY(2.5, 8);
        if (c.reactions.Contains(sraAdd) || c.withFunction) expectFollows();
        // Of X 0, 1, 1.5, 2, 2.5, 3, 4 the removals leave 2, 2.5, 3, 4 with Y 4, 8, 6, 8, so the
        // average is 26 / 4 = 6.5. The labels are all empty and thus equal, so the sort moves
        // nothing, and here the dependant must match in all three cases.
        a->RemovePoint(1);
        a->RemovePoints(0, 2);
        a->SortPointsByLabel(loAscending);
        expectFollows();
        a->RemoveAllPoints();
        if (c.reactions.Contains(sraClear)) expectFollows();
        // Frees both series and the function while this round's chart still exists.
        owner.DestroyComponents();
    }
}

TEST_F(SeriesSources, SelfAndCircularSourcesAreRefused)
{
    TTestAxisPanel chart(nullptr);
    TComponent owner(nullptr);
    auto* a = new TTestSeries(&owner);
    auto* b = new TTestSeries(&owner);
    auto* c = new TTestSeries(&owner);
    a->SetName("Series1");
    for (TTestSeries* s : {a, b, c}) s->SetParentChart(&chart);
    try {
        // The shortest loop is a series naming itself; the message carries the series' name, which
        // is why it was set above.
        a->SetDataSource(a);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_STREQ(e.what(), "No valid DataSource: Series1");
    }
    b->SetDataSource(a);
    // b already reads from a, so the opposite link would make each recalculate the other without
    // end.
    EXPECT_THROW(a->SetDataSource(b), ChartException);
    // Through a second source, and without a chart.
    c->DataSources().AddSource(a);
    c->DataSources().AddSource(b);
    c->SetParentChart(nullptr);
    a->SetParentChart(nullptr);
    try {
        // c reads from a directly and also through b. The check has to look at all sources of c,
        // not just its first, and must not depend on the series sharing a chart.
        a->DataSources().AddSource(c);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_STREQ(e.what(), "Circular Series dependences are not allowed");
    }
    // The three refused attempts leave nothing behind in the list of a.
    EXPECT_FALSE(a->HasDataSources());
}

TEST_F(SeriesSources, DetailAggregatesSubSeries)
{
    TTestSeries owner(nullptr);
    auto* first = new TTestSeries(&owner);
    auto* second = new TTestSeries(&owner);
    first->SetTitle("A");
    second->SetTitle("B");
    first->AppendValue(2);
    first->AppendValue(4);
    second->AppendValue(6);
    owner.Detail().AppendSeries(first);
    owner.Detail().AppendSeries(second);
    // Each sub-series becomes one point of the owner, labelled with the sub-series' title: (2 + 4)
    // / 2 = 3 for "A" and 6 / 1 = 6 for "B".
    owner.Detail().SetAggregate(daAverage);
    EXPECT_EQ(valuesOf(owner.YValues()), (std::vector<double>{3, 6}));
    EXPECT_EQ(owner.GetLabelAt(0), "A");
    EXPECT_EQ(owner.GetLabelAt(1), "B");
}

class Functions : public ChartCoreSuite {
protected:
    // Declared before the two series, since members are initialised in this order and both take
    // its address. It also frees them and the functions the tests create.
    TComponent owner{nullptr};
    TTestSeries* source = new TTestSeries(&owner);
    TTestSeries* output = new TTestSeries(&owner);

    void fill(std::initializer_list<double> xs)
    {
        // X and Y are equal, so a mean in the output tells which X values fell into that period.
        for (const double x : xs) source->InsertXY(x, x);
    }
    void fillCount(int n)
    {
        for (int i = 0; i < n; ++i) source->AppendValue(i);
    }
    void run(TZebFunction* f)
    {
        // The function is attached before the source is set, so the first calculation already goes
        // through it and no plain copy is made in between.
        output->AttachFunction(f);
        output->SetDataSource(source);
    }
};

TEST_F(Functions, PeriodsByPointsAndRange)
{
    fillCount(10);
    auto* moving = new TTestMovingAverage(&owner);
    // A window of three moves one point at a time over ten points: 10 - 3 + 1 = 8 results. The
    // first window is complete at index 2, hence X 2 for the first result.
    moving->SetPeriod(3);
    run(moving);
    ASSERT_EQ(output->Count(), 8);
    EXPECT_EQ(output->GetPointX(0), 2);

    auto* byPoints = new TTestAverage(&owner);
    // Groups of four cover the points 0 to 3 and 4 to 7. The remaining two do not fill a group and
    // give no result.
    byPoints->SetPeriod(4);
    output->AttachFunction(byPoints);
    EXPECT_EQ(output->Count(), 2);
}

TEST_F(Functions, RangePeriodsZeroPeriodAndErrors)
{
    // With a range of 10 the periods start at 0, 10 and 20. The first takes 0 and 3, the last
    // takes 25, and the empty one between them still gives a point, with the value 0.
    fill({0, 3, 25});
    auto* f = new TTestAverage(&owner);
    f->SetPeriodStyle(psRange);
    f->SetPeriod(10);
    run(f);
    ASSERT_EQ(output->Count(), 3);
    EXPECT_EQ(output->GetPointY(1), 0);
    // Period 0 means the whole source as one period. Its single result stands in the middle of the
    // X span, (0 + 25) / 2 = 12.5.
    f->SetPeriod(0);
    ASSERT_EQ(output->Count(), 1);
    EXPECT_EQ(output->GetPointX(0), 12.5);
    // With the single point switched off the same result is given at both ends of the span, X 0
    // and 25. The switch belongs to the series, so the function is asked to recalculate.
    output->SetSinglePointResult(false);
    f->RequestRecalc();
    EXPECT_EQ(valuesOf(output->XValues()), (std::vector<double>{0, 25}));
    // NaN is tried beside -1 because a test written as period < 0 is false for NaN and would let
    // it in.
    for (const double refused : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            f->SetPeriod(refused);
            ADD_FAILURE() << refused;
        } catch (const ChartException& e) {
            EXPECT_STREQ(e.what(), "Function Period should be >= 0");
        }
        EXPECT_EQ(f->Period(), 0);
    }
    // A span of 25 divided by 1e-9 makes 2.5e10 periods, far above the limit of 10,000,000. The
    // refusal has to leave both the former period and the output calculated with it.
    EXPECT_THROW(f->SetPeriod(1e-9), ChartException) << "too many range periods";
    EXPECT_EQ(f->Period(), 0) << "the refused period is not kept";
    EXPECT_EQ(valuesOf(output->XValues()), (std::vector<double>{0, 25})) << "nor its output";
}

// The walk by range goes from the first X to the highest, whatever the order of the X values: a
// span too wide for the period is refused before anything is added, whether the source comes
// so or one of its X values changes, and X values that are not numbers or infinite go with the
// last period.
TEST_F(Functions, RangePeriodsOverXValuesInAnyOrder)
{
    const char* const tooMany = "Function Period 1 makes more than 10000000 periods over the source";
    // Without an order the source keeps X exactly as given, so the highest value can stand in the
    // middle and a NaN between numbers.
    source->XValues()->SetOrder(loNone);
    // Starts afresh for each list: the old points are removed, the new ones added, and a new
    // function with a range of 1 replaces the attached one.
    const auto byRange = [&](std::initializer_list<double> xs) {
        source->RemoveAllPoints();
        fill(xs);
        auto* f = new TTestAverage(&owner);
        f->SetPeriodStyle(psRange);
        f->SetPeriod(1);
        run(f);
    };
    // The lists that could keep a walk by range going for very long are run under a processor
    // budget first. The refusal is swallowed here, as the blocks below check the messages and
    // values.
    ASSERT_NO_FATAL_FAILURE(testsupport::EndsWithinBudget([&] {
        try {
            byRange({0, 1e15, 1});
        } catch (const ChartException&) {
        }
        byRange({0, std::numeric_limits<double>::quiet_NaN(), 2});
        byRange({0, std::numeric_limits<double>::infinity(), 2});
    }));
    try {
        byRange({0, 1e15, 1});
        ADD_FAILURE() << "refused";
    } catch (const ChartException& e) {
        EXPECT_STREQ(e.what(), tooMany);
    }
    // The refusal comes before a first result is added, so the output is empty and not cut off
    // somewhere in the walk.
    EXPECT_EQ(output->Count(), 0);
    EXPECT_EQ(source->Count(), 3) << "the source keeps its points";

    byRange({0, std::numeric_limits<double>::quiet_NaN(), 2});
    ASSERT_EQ(output->Count(), 3) << "periods from 0, 1 and 2";
    EXPECT_EQ(output->GetPointY(0), 0);
    EXPECT_EQ(output->GetPointY(1), 0) << "an empty period";
    EXPECT_TRUE(std::isnan(output->GetPointY(2))) << "the NaN with the last X";
    byRange({0, std::numeric_limits<double>::infinity(), 2});
    ASSERT_EQ(output->Count(), 3);
    // The last period holds infinity and 2, and their mean is infinity.
    EXPECT_EQ(output->GetPointY(2), std::numeric_limits<double>::infinity());
    // A first X that is not finite: the walk starts at the first finite one, and with none the
    // whole source is one period.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Points are taken in their stored order. A leading NaN or infinity is not below the end of
    // the first period, which therefore stays empty and gives 0, and the last period takes all the
    // points. Minus infinity is below that end and goes with the 1, leaving 2 for the last period.
    // With 1 as the one finite X there is a single period.
    const struct {
        std::initializer_list<double> xs;
        std::vector<double> ys;
    } firstNotFinite[] = {{{nan, 1, 2}, {0, nan}},   {{inf, 1, 2}, {0, inf}}, {{-inf, 1, 2}, {-inf, 2}},
                          {{nan, 1, nan}, {nan}}, {{nan, nan}, {nan}}};
    for (const auto& row : firstNotFinite) {
        SCOPED_TRACE(testing::PrintToString(std::vector<double>(row.xs)));
        byRange(row.xs);
        ASSERT_EQ(output->Count(), static_cast<int>(row.ys.size()));
        for (int i = 0; i < output->Count(); ++i) {
            const double y = output->GetPointY(i), expected = row.ys[static_cast<size_t>(i)];
            // NaN is not equal to itself and needs isnan. The infinities compare equal with ==,
            // whereas a test on their difference would get NaN.
            EXPECT_TRUE(std::isnan(expected) ? std::isnan(y) : y == expected) << i << ": " << y;
        }
    }

    // One X of a source in order moved far off: the same refusal, the source's change kept.
    source->XValues()->SetOrder(loAscending);
    byRange({0, 1, 2});
    ASSERT_EQ(output->Count(), 3);
    try {
        // Setting one X in the source makes the dependent output recalculate, and the exception
        // passes back out through this setter. The source already holds 1e15 by then and keeps it,
        // while the output ends empty. A refused SetPeriod differs: it leaves the earlier output
        // in place.
        source->XValues()->SetValueAt(1, 1e15);
        ADD_FAILURE() << "refused";
    } catch (const ChartException& e) {
        EXPECT_STREQ(e.what(), tooMany);
    }
    EXPECT_EQ(source->XValues()->ValueAt(1), 1e15);
    EXPECT_EQ(output->Count(), 0);
}

TEST_F(Functions, MendedPeriodsEnd)
{
    fillCount(10);
    auto* f = new TTestAverage(&owner);
    // A period of 0.3 points would never get past the first point; counted as one, it gives a
    // result for each of the ten.
    f->SetPeriod(0.3);
    run(f);
    EXPECT_EQ(output->Count(), 10) << "a period below one point counts as one";
    // 1e300 does not fit into an integer, so it must be limited before it is converted. Cut to ten
    // points it makes one group.
    f->SetPeriod(1e300);
    EXPECT_EQ(output->Count(), 1) << "a huge period is cut to the point count";
    auto* moving = new TTestMovingAverage(&owner);
    // The moving function has the same lower limit: a window of one point gives ten results.
    moving->SetPeriod(0.2);
    output->AttachFunction(moving);
    EXPECT_EQ(output->Count(), 10);
}

TEST_F(Functions, SeveralSourcesByIndex)
{
    auto* other = new TTestSeries(&owner);
    for (int i = 0; i < 3; ++i) source->AppendValue(i);
    // The sources have three and five points. Results go by index, and the longer source sets
    // their number, so the indexes 3 and 4 are calculated from this one alone.
    for (int i = 0; i < 5; ++i) other->AppendValue(i);
    output->AttachFunction(new TTestAverage(&owner));
    output->DataSources().AddSource(source);
    output->DataSources().AddSource(other);
    EXPECT_EQ(output->Count(), 5);
}

class PanelSeries : public ChartCoreSuite {};

TEST_F(PanelSeries, SettingsColoursAndAxesInUse)
{
    TTestAxisPanel chart(nullptr);
    // Values outside are moved to the nearest limit and not refused: 0 becomes 1 and 250 becomes
    // 100.
    chart.SetChart3DPercent(0);
    EXPECT_EQ(chart.Chart3DPercent(), 1);
    chart.SetChart3DPercent(250);
    EXPECT_EQ(chart.Chart3DPercent(), 100);

    TComponent owner(nullptr);
    for (int i = 0; i < 3; ++i) chart.NewSeries(TTestSeries::StaticClass());
    // The series has no name of its own, so the fallback counts from one: index 2 gives "Series3".
    EXPECT_EQ(chart.GetSeriesAt(2)->GetFallbackName(), "Series3");
    // The colours 0 to 18 are all marked as taken. With no free one among them the pick still
    // returns a palette colour, number 3, although it is in use.
    for (int i = 0; i < 19; ++i) chart.Taken.insert(chart.PaletteColor(i));
    EXPECT_EQ(chart.PickFreeColor(true, nullptr), chart.PaletteColor(3));
    chart.DisposeAllSeries(nullptr);

    TTestAxisPanel pie(nullptr);
    auto* axisFree = new TTestSeries(&owner);
    auto* bound = new TTestSeries(&owner);
    // The first series of the chart decides whether the axes are in use. The series free of axes
    // stands first, so the left axis counts as unused even though the second series is bound to
    // it; after the exchange the answer turns.
    axisFree->AxisFree = true;
    axisFree->SetParentChart(&pie);
    bound->SetParentChart(&pie);
    EXPECT_FALSE(pie.IsAxisInUse(pie.LeftAxis(), true));
    pie.ExchangeSeries(0, 1);
    EXPECT_EQ(pie.GetSeriesAt(0), bound);
    EXPECT_EQ(bound->ComponentIndex(), 0) << "component order follows";
    EXPECT_TRUE(pie.IsAxisInUse(pie.LeftAxis(), true));
}

TEST_F(PanelSeries, CleanLegendText)
{
    // The first input is split into two literals because b is a hexadecimal digit: written as one,
    // "\x06b" would be read as a single escape and not as the control character followed by the
    // letter.
    const std::pair<const char*, const char*> cases[] = {
        {"a\x06" "b", "a b"}, {"a\n\rb", "a\rb"}, {"a\r\nb", "a\nb"}, {"a\rb\nc", "a b c"}};
    for (const auto& [in, out] : cases) {
        String expected = out;
        // Line breaks left in the expected texts become spaces here. So "\n\r" and "\r\n" both
        // have to come out as one space, and a lone "\r" or "\n" as one space each.
        std::replace(expected.begin(), expected.end(), '\r', ' ');
        std::replace(expected.begin(), expected.end(), '\n', ' ');
        EXPECT_EQ(CleanLegendText(in), expected) << in;
    }
}

class SeriesHover : public ChartCoreSuite {};

TEST_F(SeriesHover, EnterLeaveAndClicks)
{
    TTestSeries series(nullptr);
    series.AppendValue(0);
    series.AppendValue(0);
    // Without handlers, cursor or highlight nobody would learn the result, so the series answers
    // before it tests its points.
    EXPECT_FALSE(series.TrackHover(0, 0));
    EXPECT_EQ(series.HitTests, 0) << "no interest, no hit test";
    int enters = 0, leaves = 0;
    series.SetOnMouseEnter([&](TObject*) { ++enters; });
    series.SetOnMouseLeave([&](TObject*) { ++leaves; });
    EXPECT_TRUE(series.TrackHover(0, 0));
    // The points lie at (0, 0) and (1, 0). Going from one to the other stays inside the series and
    // is no new enter. At (5, 5) the mouse leaves, and (5, 6) is still outside, so no second leave
    // follows.
    series.TrackHover(1, 0);
    series.TrackHover(5, 5);
    series.TrackHover(5, 6);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);

    int clicks = 0, doubles = 0;
    series.SetOnClick([&](TChartSeries*, int, TMouseButton, TShiftState, int, int) { ++clicks; });
    series.SetOnDblClick([&](TChartSeries*, int, TMouseButton, TShiftState, int, int) { ++doubles; });
    // With ssDouble in the shift state the click goes to the double-click handler alone; OnClick
    // must not fire as well.
    series.FirePointClick(0, mbLeft, TShiftState{ssDouble}, 0, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(doubles, 1);
}

TEST_F(SeriesHover, HoveredSegments)
{
    TTestSeries series(nullptr);
    for (int i = 0; i < 4; ++i) series.AppendValue(0);
    series.Selected()->Hover()->SetVisible(true);
    series.SetHoverElement({hePrevious, heNext, heJoin});
    // The points are one unit apart, so this small radius makes (1, 0) hit point 1 and none of its
    // neighbours.
    series.HitRadius = 0.1;
    series.TrackHover(1, 0);
    // An index stands for the segment that ends at that point. With point 1 hovered, the previous
    // segment is 1 (from 0 to 1) and the next is 2 (from 1 to 2).
    for (int i = 0; i < 4; ++i) EXPECT_EQ(series.IsPointHovered(i), i == 1 || i == 2) << i;
    // The current element alone selects no segment, so no index is accepted.
    series.SetHoverElement({heCurrent});
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(series.IsPointHovered(i)) << i;
}

class ChartToolsTest : public ChartCoreSuite {};

TEST_F(ChartToolsTest, ToolsMoveBetweenChartsAndForgetFreedSeries)
{
    TTestAxisPanel a(nullptr), b(nullptr);
    TComponent owner(nullptr);
    auto* tool = new TTestSeriesTool(&owner);
    tool->SetParentChart(&a);
    EXPECT_EQ(a.Tools().Count(), 1);
    // Joining the second chart takes the tool out of the first one's list, so a tool is not listed
    // by two charts at once.
    tool->SetParentChart(&b);
    EXPECT_EQ(a.Tools().Count(), 0);
    EXPECT_EQ(b.Tools().Count(), 1);
    auto* series = new TTestSeries(&owner);
    tool->SetSeries(series);
    // The tool holds a plain pointer to the series. It has to be cleared when the series is freed,
    // or the next use of the tool would reach freed memory.
    series->Free();
    EXPECT_EQ(tool->Series(), nullptr);
    EXPECT_EQ(EditorFormClassNameOf(TTestSeriesTool::StaticClass()), "TSeriesToolEditor");
    TChartTools free;
    free.AddTool(new TTestSeriesTool(nullptr));
    free.Clear();
    EXPECT_EQ(free.Count(), 0);
}

// ---- axes binding, depth and copying between orientations ----

class SeriesAxes : public ChartCoreSuite {};

TEST_F(SeriesAxes, ChoicesResolveToTheChartsAxes)
{
    TTestAxisPanel chart(nullptr);
    TChartAxis* customH = chart.CustomAxes()->AddAxis();
    // A new custom axis is vertical until told otherwise, so just this one is changed.
    customH->SetHorizontal(true);
    TChartAxis* customV = chart.CustomAxes()->AddAxis();
    TChartAxis* bottom = chart.BottomAxis();
    TChartAxis* top = chart.TopAxis();
    TChartAxis* left = chart.LeftAxis();
    TChartAxis* right = chart.RightAxis();
    // One choice of axes and what it must resolve to. The wanted axes are the main ones for
    // drawing; bound lists all axes the series counts for, and the other axes of the chart must
    // report it as not bound.
    struct Case {
        THorizAxis horiz;
        TVertAxis vert;
        bool customs;  // custom axes given before the choice
        TChartAxis* wantH;
        TChartAxis* wantV;
        std::vector<TChartAxis*> bound;
    };
    const Case cases[] = {
        {aBottomAxis, aLeftAxis, false, bottom, left, {bottom, left}},
        {aTopAxis, aRightAxis, false, top, right, {top, right}},
        {aBothHorizAxis, aBothVertAxis, false, bottom, left, {bottom, top, left, right, customH, customV}},
        {aCustomHorizAxis, aCustomVertAxis, false, bottom, left, {bottom, left}},
        {aCustomHorizAxis, aCustomVertAxis, true, customH, customV, {customH, customV}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(THorizAxisNames[c.horiz] + String(" ") + TVertAxisNames[c.vert] + (c.customs ? " customs" : ""));
        TTestSeries series(nullptr);
        series.XValues()->SetName("X");
        series.SetParentChart(&chart);
        // Giving a custom axis makes the custom choice by itself, so the setters for the choice
        // are not called. The row before this one makes the choice without an axis, and it must
        // fall back to bottom and left.
        if (c.customs) {
            series.SetCustomHorizAxis(customH);
            series.SetCustomVertAxis(customV);
        } else {
            series.SetHorizAxis(c.horiz);
            series.SetVertAxis(c.vert);
        }
        EXPECT_EQ(series.GetHorizAxis(), c.wantH);
        EXPECT_EQ(series.GetVertAxis(), c.wantV);
        for (TChartAxis* axis : {bottom, top, left, right, customH, customV}) {
            const bool bound = std::find(c.bound.begin(), c.bound.end(), axis) != c.bound.end();
            EXPECT_EQ(series.IsBoundToAxis(axis), bound) << axis->Index();
            // An axis gets the list that matches its direction, X for a horizontal and Y for a
            // vertical one, and null if the series is not bound to it.
            EXPECT_EQ(series.GetAxisValueList(axis),
                      !bound ? nullptr : axis->Horizontal() ? series.XValues() : series.YValues());
        }
        EXPECT_TRUE(series.IsBoundToAxis(chart.DepthAxis()));
        series.AxisFree = true;
        for (TChartAxis* axis : {bottom, left, static_cast<TChartAxis*>(chart.DepthAxis())})
            EXPECT_FALSE(series.IsBoundToAxis(axis)) << "a series free of axes is bound to none";
        series.AxisFree = false;
        // The series leaves before it is destroyed at the end of the round. Its choices stay set,
        // but without a chart there is no axis to resolve them to.
        series.SetParentChart(nullptr);
        EXPECT_EQ(series.GetHorizAxis(), nullptr);
        EXPECT_EQ(series.GetVertAxis(), nullptr);
    }

    TTestSeries series(nullptr);
    series.SetParentChart(&chart);
    series.SetCustomHorizAxis(customH);
    series.SetHorizAxis(aTopAxis);
    EXPECT_EQ(series.CustomHorizAxis(), nullptr) << "leaving the custom choice forgets the axis";
    series.SetCustomHorizAxis(customH);
    // While loading, properties arrive one after another, and a choice read after the custom axis
    // must not throw that axis away. Outside loading the same call forgets it.
    series.SetLoading();
    series.SetHorizAxis(aTopAxis);
    EXPECT_EQ(series.CustomHorizAxis(), customH) << "but not while loading";
    series.Loaded();
    series.SetParentChart(nullptr);
}

TEST_F(SeriesAxes, DepthRangeBySlotAndDepth)
{
    struct Case {
        int perSeries, slot, depth;
        int start, middle, end;
    };
    // Start is slot times depth per series. A depth of -1 takes the chart's depth per series, any
    // other is used as given. The middle adds half the depth, rounded down: 7, slot 1 gives 7 to
    // 14 with the middle at 7 + 3 = 10, and depth 5 in slot 1 gives 10 to 15 with 12.
    const Case cases[] = {
        {10, 0, -1, 0, 5, 10}, {10, 2, -1, 20, 25, 30}, {10, 1, 5, 10, 12, 15},
        {7, 1, -1, 7, 10, 14}, {0, 3, -1, 0, 0, 0},     {10, 0, 0, 0, 0, 0},
    };
    TTestAxisPanel chart(nullptr);
    TTestSeries series(nullptr);
    series.SetParentChart(&chart);
    for (const Case& c : cases) {
        chart.SetSeriesDepth3D(c.perSeries);
        series.SetZSlot(c.slot);
        series.SetDepth(c.depth);
        const TChartSeries::TDepthRange r = series.ComputeDepthRange();
        EXPECT_EQ(r.start, c.start) << c.perSeries << " " << c.slot << " " << c.depth;
        EXPECT_EQ(r.middle, c.middle) << c.perSeries << " " << c.slot << " " << c.depth;
        EXPECT_EQ(r.end, c.end) << c.perSeries << " " << c.slot << " " << c.depth;
    }
    chart.SetView3D(true);
    // Starts the numbering again. In 3-D each reservation hands out the next slot, even to the
    // same series, hence 0 and then 1.
    chart.ResetZSlots();
    series.ReserveZSlot();
    EXPECT_EQ(series.GetZSlot(), 0);
    series.ReserveZSlot();
    EXPECT_EQ(series.GetZSlot(), 1);
    chart.SetView3D(false);
    series.ReserveZSlot();
    EXPECT_EQ(series.GetZSlot(), 0) << "2-D: one slot";
    series.SetParentChart(nullptr);
}

TEST_F(SeriesAxes, SeriesSharingAZSlot)
{
    TTestAxisPanel chart(nullptr);
    TComponent owner(nullptr);
    TTestSeries* s[3];
    for (auto*& one : s) {
        one = new TTestSeries(&owner);
        one->SetParentChart(&chart);
    }
    chart.SetView3D(true);
    // The second and third series stand in slot 1, and the one earlier in the chart's list is its
    // first.
    s[0]->SetZSlot(0);
    s[1]->SetZSlot(1);
    s[2]->SetZSlot(1);
    EXPECT_FALSE(s[0]->SharesZSlot());
    EXPECT_TRUE(s[1]->SharesZSlot());
    EXPECT_TRUE(s[1]->IsFirstInZSlot());
    EXPECT_FALSE(s[2]->IsFirstInZSlot());
    // With the second series inactive the third is alone in slot 1 and becomes its first, so
    // whoever draws for the whole slot is still found.
    s[1]->SetActive(false);
    EXPECT_FALSE(s[2]->SharesZSlot()) << "an inactive series shares nothing";
    EXPECT_TRUE(s[2]->IsFirstInZSlot());
    chart.SetView3D(false);
    s[1]->SetActive(true);
    EXPECT_FALSE(s[1]->SharesZSlot()) << "2-D charts do not group by slot";
    owner.DestroyComponents();
}

TEST_F(SeriesAxes, AssignAcrossOrientationsCrossesXAndY)
{
    TTestSeries vertical(nullptr), horizontal(nullptr);
    horizontal.MakeHorizontal();
    vertical.XValues()->SetDateTime(true);
    vertical.XValues()->SetOrder(loDescending);
    vertical.YValues()->SetValueSource("Reading");
    // Gives X 10, 9, 8 with Y 0, 1, 4. X already falls, so the descending order leaves the points
    // as they were added.
    for (int i = 0; i < 3; ++i) vertical.InsertXY(10 - i, i * i);
    // In a horizontal series Y takes the part X has in a vertical one. Settings and points
    // therefore have to cross together; crossing one without the other would leave the descending
    // order on the wrong list.
    horizontal.Assign(&vertical);
    EXPECT_TRUE(horizontal.YValues()->DateTime()) << "X settings go to the horizontal series' Y";
    EXPECT_EQ(horizontal.YValues()->Order(), loDescending);
    EXPECT_EQ(horizontal.XValues()->ValueSource(), "Reading");
    EXPECT_FALSE(horizontal.XValues()->DateTime());
    ASSERT_EQ(horizontal.Count(), 3);
    EXPECT_EQ(valuesOf(horizontal.YValues()), (std::vector<double>{10, 9, 8})) << "points cross too";
    EXPECT_EQ(valuesOf(horizontal.XValues()), (std::vector<double>{0, 1, 4}));

    // Between two series of the same orientation nothing crosses.
    TTestSeries same(nullptr);
    same.Assign(&vertical);
    EXPECT_TRUE(same.XValues()->DateTime());
    EXPECT_EQ(same.YValues()->ValueSource(), "Reading");
}

// ---- what the writer of the points asks ----

TEST_F(SeriesPoints, StoredDataTestsScanEveryPoint)
{
    TTestSeries series(nullptr);
    EXPECT_FALSE(XValuesNeedStoring(series));
    for (int i = 0; i < 3; ++i) series.AppendValue(i);
    EXPECT_FALSE(XValuesNeedStoring(series)) << "X 0, 1, 2";
    series.SetStoreXValues(false);
    // X is now 1, 1, 2 and no longer equals the indexes, yet the switch set before it wins.
    series.SetPointX(0, 1);
    EXPECT_FALSE(XValuesNeedStoring(series)) << "storing X switched off";

    TTestSeries shifted(nullptr);
    // X runs 1, 2, 3 where the indexes run 0, 1, 2. Evenly spaced values are not enough: they must
    // start at 0 to be restored without being stored.
    for (int i = 1; i <= 3; ++i) shifted.InsertXY(i, 0);
    EXPECT_TRUE(XValuesNeedStoring(shifted));

    TTestSeries big(nullptr);
    for (int i = 0; i < 20'000; ++i) big.AppendValue(i);
    big.SetSeriesColor(clGreen);
    // One X among 20,000 is off, and it still lies between its neighbours, so the order is kept. A
    // test that looked at the first points alone would miss it and the value would be lost in
    // storing.
    big.SetPointX(15'000, 15'000.5);
    EXPECT_TRUE(XValuesNeedStoring(big)) << "an X deep in the series";
    EXPECT_FALSE(HasOwnColors(big));
    // The list of colours exists from here on, but it holds nothing that differs from the series
    // colour. The answer depends on the values and not on whether there is a list.
    big.SetPointColor(15'000, clGreen);
    EXPECT_FALSE(HasOwnColors(big)) << "the series colour is not an own colour";
    big.SetPointColor(15'000, clRed);
    EXPECT_TRUE(HasOwnColors(big)) << "a colour at point 15,000";
    EXPECT_FALSE(HasAnyLabel(big));
    big.SetLabelAt(150, "late");
    EXPECT_TRUE(HasAnyLabel(big)) << "a label after point 100";
    // Setting an empty text leaves the label list in place, but an empty label counts as none.
    big.SetLabelAt(150, "");
    EXPECT_FALSE(HasAnyLabel(big));
}

// ---- data-source components ----


TEST_F(SeriesSources, SourceComponentActivation)
{
    TTestAxisPanel chart(nullptr);
    TComponent owner(nullptr);
    auto* series = new TTestSeries(&owner);
    series->SetParentChart(&chart);
    auto* source = new TTestSource(&owner);
    // Switched on before it has a series, the source has nothing to fill. The order needed is
    // series first and then Active, since giving it the series switches it off again.
    source->SetActive(true);
    EXPECT_TRUE(source->Active()) << "without a series Active is only stored";
    EXPECT_EQ(source->Loads, 0);
    source->SetSeries(series);
    EXPECT_FALSE(source->Active()) << "a new series closes the source first";
    EXPECT_EQ(source->Loads, 0);
    EXPECT_EQ(series->DataSource(), source);
    EXPECT_TRUE(source->IsSourceKindOf(series));
    source->SetActive(true);
    EXPECT_EQ(source->Loads, 1);
    EXPECT_EQ(series->Count(), 3);
    series->RefreshData();
    EXPECT_EQ(source->Loads, 2) << "a refresh loads an active source";
    // Switching off clears the points that came from the source. Compare the freeing below, where
    // the points are kept.
    source->SetActive(false);
    EXPECT_EQ(series->Count(), 0) << "switching off empties the series";

    // Another series takes the active source over; the old one lets it go.
    auto* other = new TTestSeries(&owner);
    other->SetParentChart(&chart);
    source->SetActive(true);
    // The move closes the source, changes its series and opens it again, so the new series is
    // filled without another call to SetActive.
    other->SetDataSource(source);
    EXPECT_EQ(source->Series(), other);
    EXPECT_TRUE(source->Active()) << "reopened after the move";
    // Points the series holds as its own survive their source: freeing it does not switch it off.
    other->SetManualData(true);
    source->Free();
    EXPECT_EQ(other->DataSource(), nullptr);
    EXPECT_EQ(other->Count(), 3) << "freeing the source keeps the points";
    owner.DestroyComponents();
}

// ---- visuals ----

TEST_F(SeriesPoints, VisualsCopyTheTemplateAndFollowThePoints)
{
    TTestSeries series(nullptr);
    for (int i = 0; i < 4; ++i) series.AppendValue(i);
    TVisualsList& visuals = series.Visuals();
    // Asking for a visual makes one by copying the template on the first request. Without a
    // template the answer is null and the list must not grow.
    EXPECT_EQ(visuals.VisualAt(2), nullptr);
    EXPECT_EQ(visuals.Count(), 0) << "no template: nothing stored";
    auto* model = new TSeriesVisual(nullptr);
    visuals.SetTemplate(model);
    model->SetEnabled(false);
    EXPECT_EQ(visuals.VisualAt(2), nullptr) << "the template's switch is off";
    model->SetEnabled(true);
    // The copy is owned by the series, not by the template, so it does not depend on the
    // template's life.
    TSeriesVisual* second = visuals.VisualAt(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Owner(), &series);
    EXPECT_EQ(visuals.VisualAt(2), second) << "made once";
    TSeriesVisual* first = visuals.VisualAt(0);
    // After the swap the visual of point 2 is at 0 and that of point 0 at 2. Removing point 0 then
    // drops the former and moves the latter down to index 1.
    series.SwapPoints(0, 2);
    EXPECT_EQ(visuals.VisualAt(0), second);
    EXPECT_EQ(visuals.VisualAt(2), first);
    series.RemovePoint(0);
    EXPECT_EQ(visuals.VisualAt(1), first) << "removing a point removes its visual";
    model->Free();
    EXPECT_EQ(visuals.Template(), nullptr) << "the freed template is forgotten";
    series.RemoveAllPoints();
    EXPECT_EQ(visuals.Count(), 0);
}

// ---- marks in the series' life ----

class SeriesMarksLife : public ChartCoreSuite {
protected:
    void SetUp() override
    {
        series->SetParentChart(&chart);
        for (int i = 0; i < 5; ++i) series->AddXY(i, i);
    }
    // A stored box and an item with its own text at each index, "t" and the index.
    void MarkEveryPoint()
    {
        // Boxes are 8 by 8 and start at 10 times the index, so they do not overlap: the box of
        // point 2 covers X 20 to 28 and Y 0 to 8.
        TSeriesMarks& marks = series->Marks();
        for (int i = 0; i < series->Count(); ++i) {
            TSeriesMarkPosition p;
            p.LeftTop = {10 * i, 0};
            p.Width = p.Height = 8;
            marks.Positions().StoreAt(i, p);
            marks.Items().EnsureItem(i).SetText("t" + IntToStr(i));
        }
    }
    // The item text and box left of each slot; "-" for an empty one.
    std::vector<std::string> Slots() const
    {
        std::vector<std::string> out;
        // Reads the marks without making them. They have to exist already, so MarkEveryPoint or
        // another use of Marks() must come first.
        const TSeriesMarks& marks = *series->MarksOrNull();
        for (int i = 0; i < marks.Positions().Count(); ++i) {
            const TMarksItem* item = marks.Items().ItemAt(i);
            const TSeriesMarkPosition* p = marks.Positions().PositionAt(i);
            // Text and box stand in two separate lists. Printing both for one slot, as in "t2@20",
            // shows at once if an operation moved one list and not the other.
            out.push_back((item ? item->Text() : "-") + "@" + (p ? std::to_string(p->LeftTop.X) : "-"));
        }
        return out;
    }
    // Declared before the series and therefore destroyed after it, so the series still has a
    // living chart when it goes.
    TTestAxisPanel chart{nullptr};
    TOwnedPtr<TTestSeries> series{new TTestSeries(nullptr)};
};

TEST_F(SeriesMarksLife, PointOperationsCarryTheirMarks)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(TTestSeries&)> change;
        V slots;
    };
    // The numbers behind the @ are the stored left edges and move unchanged with their points:
    // after the swap slot 0 shows "t4@40" although a box made for index 0 would start at 0.
    const Case cases[] = {
        {"swap", [](TTestSeries& s) { s.SwapPoints(0, 4); }, V{"t4@40", "t1@10", "t2@20", "t3@30", "t0@0"}},
        {"remove one", [](TTestSeries& s) { s.RemovePoint(1); }, V{"t0@0", "t2@20", "t3@30", "t4@40"}},
        {"remove a run", [](TTestSeries& s) { s.RemovePoints(1, 2); }, V{"t0@0", "t3@30", "t4@40"}},
        {"clear", [](TTestSeries& s) { s.RemoveAllPoints(); }, V{}},
    };
    for (const Case& c : cases) {
        // Each case starts from five new points and new marks, so a change made by one case does
        // not reach the next.
        series->RemoveAllPoints();
        for (int i = 0; i < 5; ++i) series->AddXY(i, i);
        MarkEveryPoint();
        c.change(*series);
        EXPECT_EQ(Slots(), c.slots) << c.name;
    }
    EXPECT_EQ(series->Marks().Items().Count(), 0) << "items not loaded go with a clear";
}

TEST_F(SeriesMarksLife, AMarkUnderTheMouseIsHoveredWithoutEnteringTheSeries)
{
    series->Marks().SetVisible(true);  // the items made next take the marks' visibility
    MarkEveryPoint();
    series->Selected()->Hover()->SetVisible(true);
    // The points lie at (i, i). With this radius (24, 4) is far from all of them, and only the
    // mark box can be hit.
    series->HitRadius = 0.1;
    int enters = 0;
    series->SetOnMouseEnter([&](TObject*) { ++enters; });
    EXPECT_FALSE(series->TrackHover(24, 4));  // inside the box of point 2, on no point
    // The result of TrackHover speaks for the points and is false, while the hover state is set
    // all the same: part 3 is a mark, and the index is that of its point.
    EXPECT_EQ(series->HoverPart(), 3);
    EXPECT_EQ(series->Selected()->HoverIndex(), 2);
    EXPECT_EQ(series->HoveredMarkIndex(), 2);
    EXPECT_EQ(enters, 0);
    series->Marks().SetVisible(false);
    series->TrackHover(24, 4);
    EXPECT_EQ(series->Selected()->HoverIndex(), -1) << "hidden marks are not hit";
}

TEST_F(SeriesMarksLife, MarksAreStoredCopiedAndAssignedWithTheirVisibility)
{
    EXPECT_FALSE(series->HasMarks());
    // Registered for writing and reading the text in this test and taken out of the registry again
    // afterwards.
    RegisterClass(TTestSeries::StaticClass());
    series->SetName("S");
    EXPECT_EQ(ComponentToText(series.get()).find("Marks."), String::npos) << "no marks made, none stored";
    series->Marks().SetVisible(true);
    series->Marks().SetDrawEvery(3);
    const String text = ComponentToText(series.get());
    EXPECT_NE(text.find("Marks.DrawEvery = 3"), String::npos) << text;
    TOwnedPtr<TTestSeries> loaded(new TTestSeries(nullptr));
    TextToComponent(text, loaded.get());
    EXPECT_TRUE(loaded->Marks().Visible());
    EXPECT_EQ(loaded->Marks().DrawEvery(), 3);
    UnRegisterClass(TTestSeries::StaticClass());

    TOwnedPtr<TTestSeries> copy(new TTestSeries(nullptr));
    // DrawEvery belongs to the appearance and is copied, while Visible is left alone. Assign below
    // takes both.
    copy->CopyAppearance(series.get());
    EXPECT_EQ(copy->Marks().DrawEvery(), 3);
    EXPECT_FALSE(copy->Marks().Visible()) << "the appearance keeps the marks' own visibility";
    copy->Assign(series.get());
    EXPECT_TRUE(copy->Marks().Visible()) << "assigning copies it";
}

// ---- hover over points and marks ----

TEST_F(SeriesHover, HoveredIndexesPerHoverElementSet)
{
    // (hover part, elements) -> the indexes IsPointHovered accepts, with the point or mark 2 hovered.
    struct Case {
        int part;
        THoverElements elements;
        std::vector<int> hovered;
    };
    // Part 1 is a point, 3 a mark and 0 nothing. For a point the previous segment is index 2 and
    // the next is 3, and both need heJoin. For a mark heCurrent accepts the index itself, and the
    // segments play no part.
    const Case cases[] = {
        {1, {heCurrent}, {}},
        {1, {hePrevious, heJoin}, {2}},
        {1, {heNext, heJoin}, {3}},
        {1, {hePrevious, heNext, heJoin}, {2, 3}},
        {1, {hePrevious, heNext}, {}},
        {3, {heCurrent}, {2}},
        {3, {hePrevious, heNext, heJoin}, {}},
        {0, {heCurrent, hePrevious, heNext, heJoin}, {}},
    };
    TTestSeries series(nullptr);
    for (int i = 0; i < 5; ++i) series.AppendValue(0);
    series.Selected()->Hover()->SetVisible(true);
    // The index is set directly, without the mouse, so the table tests the rule alone and not the
    // hit test.
    series.Selected()->SetHoverIndex(2);
    for (const Case& c : cases) {
        series.SetHoverPart(c.part);
        series.SetHoverElement(c.elements);
        for (int i = 0; i < 5; ++i) {
            const bool want = std::find(c.hovered.begin(), c.hovered.end(), i) != c.hovered.end();
            EXPECT_EQ(series.IsPointHovered(i), want) << "part " << c.part << " point " << i;
        }
    }
    series.SetHoverPart(1);
    series.SetHoverElement({hePrevious, heJoin});
    series.Selected()->Hover()->SetVisible(false);
    EXPECT_FALSE(series.IsPointHovered(2)) << "nothing is hovered while the highlight is hidden";
}

TEST_F(SeriesHover, CursorHoverPenAndTheChartsOwnCursor)
{
    TTestAxisPanel chart(nullptr);
    TComponent owner(nullptr);
    auto* series = new TTestSeries(&owner);
    series->SetParentChart(&chart);
    series->AppendValue(0);
    // The null point has index 1, so the mouse at (1, 0) is on the series but on no real value.
    series->AppendNull();
    series->SetCursor(crCross);
    EXPECT_TRUE(series->TrackHover(1, 0)) << "a cursor of its own makes the series claim the mouse";
    EXPECT_EQ(chart.Cursor(), crDefault) << "a null point keeps the chart's cursor";
    series->TrackHover(0, 0);
    EXPECT_EQ(chart.Cursor(), crCross);

    chart.Hover()->SetVisible(true);
    series->Selected()->Hover()->SetVisible(true);
    // Tracked again after the highlights were switched on, so that the hovered index is set for
    // the pen. The pen then applies to point 0 and not to its neighbour, and it needs the switches
    // of both the chart and the series.
    series->TrackHover(0, 0);
    EXPECT_TRUE(series->ApplyHoverPen(0));
    EXPECT_FALSE(series->ApplyHoverPen(1));
    chart.Hover()->SetVisible(false);
    EXPECT_FALSE(series->ApplyHoverPen(0)) << "the chart's hover switch is off";

    series->SetParentChart(nullptr);
    EXPECT_EQ(chart.Cursor(), chart.OwnCursor()) << "the chart shows its own cursor again";
    EXPECT_EQ(chart.Cursor(), crDefault);
}

TEST_F(PanelSeries, PositionsPastTheListRaiseTheIndexError)
{
    TTestAxisPanel chart(nullptr);
    TComponent owner(nullptr);
    auto* first = new TTestSeries(&owner);
    auto* second = new TTestSeries(&owner);
    first->SetParentChart(&chart);
    second->SetParentChart(&chart);
    EXPECT_EQ(chart.GetSeriesAt(1), second);
    // The destructor has to take the series out of the chart's list; otherwise the chart would
    // keep a pointer to a deleted object at position 1.
    delete second;  // as the editor's series list deletes it
    ASSERT_EQ(chart.NumSeries(), 1);
    EXPECT_EQ(chart.GetSeriesAt(0), first);
    // Position 1 was valid until the deletion and is now the first one past the end; 2 and -1 are
    // outside as well. The message has to name the position asked for.
    for (const int index : {1, 2, -1}) {
        try {
            chart.GetSeriesAt(index);
            ADD_FAILURE() << "position " << index << " was read";
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
    owner.DestroyComponents();
}

// ---- legend settings, gallery hooks, samples, templates ----

TEST_F(PanelSeries, LegendSettingsMadeOnFirstUse)
{
    TTestAxisPanel chart(nullptr);
    TTestSeries series(nullptr);
    EXPECT_TRUE(series.ShowInLegend());
    EXPECT_FALSE(series.HasLegend());
    series.SetLegendTitle("");
    EXPECT_FALSE(series.HasLegend()) << "an empty title needs no settings";
    // Differs from the default of being shown, so there is now something to keep and the settings
    // are made.
    series.SetShowInLegend(false);
    ASSERT_TRUE(series.HasLegend());
    EXPECT_FALSE(series.Legend()->Visible());
    series.SetParentChart(&chart);
    EXPECT_EQ(series.Legend()->ParentPanel(), &chart);
    series.SetLegendTitle("Tilt X");
    // A series hidden from the legend has no title there, although its own title is already set.
    // Once shown, it takes legend position 0.
    EXPECT_EQ(chart.LegendSeriesTitle(0, false), "");
    series.SetShowInLegend(true);
    EXPECT_EQ(chart.LegendSeriesTitle(0, false), "Tilt X");

    TTestSeries copy(nullptr);
    copy.Assign(&series);
    EXPECT_EQ(copy.LegendTitle(), "Tilt X");
    // Dropping the settings brings back the defaults, so the series is shown in the legend again.
    series.SetLegend(nullptr);
    EXPECT_FALSE(series.HasLegend());
    EXPECT_TRUE(series.ShowInLegend());
    copy.Assign(&series);
    EXPECT_FALSE(copy.HasLegend()) << "assigning a series without legend settings frees them";
    series.SetParentChart(nullptr);
}

TEST_F(PanelSeries, GalleryHooksAndRememberedSampleCount)
{
    TTestAxisPanel chart(nullptr);
    TComponent owner(nullptr);
    auto* first = new TTestSeries(&owner);
    auto* second = new TTestSeries(&owner);
    first->SetParentChart(&chart);
    second->SetParentChart(&chart);
    std::vector<String> styles;
    first->ListGalleryStyles([&](const String& name) { styles.push_back(name); });
    EXPECT_EQ(styles, std::vector<String>{"Normal"});
    // The preview fills in four sample points and gives the two series different palette colours,
    // 0 and 3.
    first->SetupGalleryPreview();
    second->SetupGalleryPreview();
    EXPECT_EQ(first->Count(), 4);
    EXPECT_TRUE(first->ColorEachPoint());
    EXPECT_EQ(first->SeriesColor(), chart.PaletteColor(0));
    EXPECT_EQ(second->SeriesColor(), chart.PaletteColor(3));
    EXPECT_FALSE(first->ManualData()) << "samples are never stored";

    first->FillWithSamples();
    EXPECT_EQ(first->Count(), first->DefaultSampleCount());
    // The count is remembered and used by calls without an argument. An explicit count, as in the
    // call with 3, takes precedence over it.
    first->SetSampleCount(7);
    first->FillWithSamples();
    EXPECT_EQ(first->Count(), 7);
    first->FillWithSamples(3);
    EXPECT_EQ(first->Count(), 3);
    owner.DestroyComponents();
}

TEST_F(PanelSeries, NewCustomAxesCopyTheTemplateChart)
{
    TTestAxisPanel model(nullptr), chart(nullptr);
    // With the left axis hidden, the right one is the first visible vertical axis, and its pen
    // width of 5 is what a new custom axis must take over.
    model.LeftAxis()->SetVisible(false);
    model.RightAxis()->Axis()->SetWidth(5);
    chart.SetTemplateChart(&model);
    TChartAxis* axis = chart.CustomAxes()->AddAxis();
    EXPECT_EQ(axis->Axis()->Width(), 5) << "the first visible vertical axis of the template";
    EXPECT_EQ(model.CustomAxes()->Count(), 0);

    TTestAxisPanel hidden(nullptr);
    // With both vertical axes hidden there is nothing to copy from, so the template chart itself
    // is changed: it gets a custom axis. In the case above it was left as it was.
    for (TChartAxis* a : {hidden.LeftAxis(), hidden.RightAxis()}) a->SetVisible(false);
    chart.SetTemplateChart(&hidden);
    chart.CustomAxes()->AddAxis();
    EXPECT_EQ(hidden.CustomAxes()->Count(), 1) << "none visible: the template gets a custom axis";
    // The chart outlives the template, which was declared after it, so the link is cut before the
    // template is destroyed.
    chart.SetTemplateChart(nullptr);
}

TEST_F(ChartToolsTest, AxisToolFollowsItsAxisChart)
{
    TTestAxisPanel a(nullptr), b(nullptr);
    TComponent owner(nullptr);
    auto* tool = new TTestAxisTool(&owner);
    // Setting an axis also moves the tool into the chart of that axis, and out of its former
    // chart. With a null axis it leaves the chart altogether.
    tool->SetAxis(a.LeftAxis());
    EXPECT_EQ(tool->ParentChart(), &a);
    tool->SetAxis(b.BottomAxis());
    EXPECT_EQ(a.Tools().Count(), 0);
    EXPECT_EQ(b.Tools().IndexOf(tool), 0);
    tool->SetAxis(nullptr);
    EXPECT_EQ(tool->ParentChart(), nullptr);
    EXPECT_EQ(b.Tools().Count(), 0);
    tool->SetParentChart(&a);
    tool->Free();
    EXPECT_EQ(a.Tools().Count(), 0) << "a freed tool leaves its chart";
}
