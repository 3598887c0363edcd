/*
 * Tests TChartValueList alone and as part of a series in a chart. Alone, it is checked for ordered
 * inserts, growth of its storage, and statistics that stay right while values are added, changed,
 * moved and removed; many of these tests compare cached results with a list computed afresh.
 * Within a series, the tests follow how lists join it, how changes are announced, and how settings
 * are stored and loaded. The last tests cover series joining and leaving a chart, and what happens
 * when either is destroyed first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "AxisFixtures.h"
#include "chart/core/ValueList.h"
#include "platform/classes/ObjectText.h"
#include "platform/forms/Dialogs.h"

namespace {

std::vector<double> ValuesOf(const TChartValueList& list) { return {list.Values(), list.Values() + list.Count()}; }

// One run of inserts. The indexes are the positions returned at the moment of each insert, so
// later inserts may have moved those values on.
struct OrderCase {
    const char* name;
    TChartListOrder order;
    std::vector<double> added;
    std::vector<int> indexes;
    std::vector<double> values;
};

class OrderedInsert : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderedInsert, PlacesEachValueAndEqualOnesBehind)
{
    const OrderCase& c = GetParam();
    TChartValueList list;
    list.SetOrder(c.order);
    std::vector<int> indexes;
    // In the Ascending case 1 goes to 0 and 3 to 1; the first 2 takes position 1 ahead of the 3,
    // and the second 2 goes behind its equal at 2.
    for (const double v : c.added) indexes.push_back(list.AddInOrder(v));
    EXPECT_EQ(indexes, c.indexes);
    EXPECT_EQ(ValuesOf(list), c.values);
}

// The last argument names each run after its case, so the names have to be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    ValueList, OrderedInsert,
    ::testing::Values(OrderCase{"Ascending", loAscending, {1, 3, 2, 2}, {0, 1, 1, 2}, {1, 2, 2, 3}},
                      OrderCase{"AscendingBeforeFirst", loAscending, {5, 6, 4, 4}, {0, 1, 0, 1}, {4, 4, 5, 6}},
                      OrderCase{"DescendingEqualAppends", loDescending, {5, 3, 3, 4}, {0, 1, 2, 1}, {5, 4, 3, 3}},
                      OrderCase{"NoneAppends", loNone, {5, 1, 9, 0}, {0, 1, 2, 3}, {5, 1, 9, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(ValueList, EmptyListStatisticsAreZero)
{
    TChartValueList list;
    // With nothing to read, the extremes fall back to zero instead of an infinity or a value that
    // is not a number.
    EXPECT_EQ(list.Lowest(), 0);
    EXPECT_EQ(list.Highest(), 0);
    EXPECT_EQ(list.Sum(), 0);
    EXPECT_EQ(list.AbsSum(), 0);
    EXPECT_EQ(list.Spread(), 0);
}

TEST(ValueList, CapacityGrowsByTheStep)
{
    TChartValueList list;
    EXPECT_EQ(list.Capacity(), 0);
    for (int i = 0; i < 1000; ++i) list.AddInOrder(i);
    // A thousand values fill the first step exactly; the next one adds another whole step.
    EXPECT_EQ(list.Capacity(), 1000);
    list.AddInOrder(1000);
    EXPECT_EQ(list.Capacity(), 2000);

    // The step is global to all lists, so the old value is kept and put back further down.
    const int saved = ValueListGrowthStep;
    ValueListGrowthStep = 5000;
    for (int i = 0; i < 1000; ++i) list.AddInOrder(i);
    // The list already held 1001 values, so the 1000th of these needs room for 2001 and the
    // capacity goes from 2000 to 2000 + 5000.
    EXPECT_EQ(list.Capacity(), 7000);
    ValueListGrowthStep = 0;  // a step that makes no room still grows
    list.RemoveAll();
    list.AddInOrder(1);
    EXPECT_EQ(list.Capacity(), 1);
    ValueListGrowthStep = saved;

    list.RemoveAt(0);
    EXPECT_EQ(list.Capacity(), 1) << "removal does not shrink";
    list.RemoveAll();
    // RemoveAll gives the storage back, unlike RemoveAt, which leaves the capacity alone.
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_EQ(list.Count(), 0);
}

// Appends run through the block's pages as they are made ready ahead of them, and on through its
// growths into pages of its own and their remapping; inserts at the front and removals of the
// oldest values move them meanwhile. Every value stays where it belongs.
TEST(ValueList, ValuesKeptAsTheBlockGrowsThroughItsPages)
{
    TChartValueList list;
    std::vector<double> expected;
    for (int i = 0; i < 300000; ++i) {
        const double v = i * 0.5 - 7;
        // Seven rounds insert at the front. Round 279999 meets this condition and the next one,
        // and this branch wins, so only three rounds remove a block, and 239997 values are left.
        if (i % 40000 == 39999) {
            list.InsertAt(0, -v);
            expected.insert(expected.begin(), -v);
        } else if (i % 70000 == 69999) {
            list.RemoveRange(0, 20000);
            expected.erase(expected.begin(), expected.begin() + 20000);
        } else {
            // Inserting at Count appends without looking at the order setting.
            list.InsertAt(list.Count(), v);
            expected.push_back(v);
        }
    }
    EXPECT_EQ(ValuesOf(list), expected);
}

TEST(ValueList, RemoveRangeStopsAtTheEnd)
{
    TChartValueList list;
    for (const double v : {1, 2, 3, 4, 5}) list.AddInOrder(v);
    // Only two values follow position 3, so the count of 10 is cut to 2.
    list.RemoveRange(3, 10);
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{1, 2, 3}));
    list.RemoveRange(0, 1);
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{2, 3}));
    EXPECT_EQ(list.Highest(), 3);
    EXPECT_EQ(list.Lowest(), 2);
}

// A live line drops its oldest values: the extremes stay without a pass over the rest while the
// values dropped lie strictly between them, and are found again once one of them goes (a value
// equal to an extreme, another like it left or not).
TEST(ValueList, RemovedValuesBetweenTheExtremesKeepThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TChartValueList list;
    // No order is set, so the values stay as added, and the positions in the steps rely on that.
    for (const double v : {5.0, 3.0, 1.0, nan, 9.0, 4.0, 9.0, 7.0}) list.AddInOrder(v);
    // Reading both extremes first puts them in the cache, so the removals below have something to
    // keep or drop.
    EXPECT_EQ(list.Lowest(), 1);
    EXPECT_EQ(list.Highest(), 9);
    // Each step works on what the one before left. The first drops 5 and 3, the second the entry
    // that is not a number, the third the lowest, 1; then one 9 goes while another holds the
    // maximum, and only the loss of that second 9 brings it down to 7.
    const struct {
        int start, count;
        double lowest, highest;
    } steps[] = {{0, 2, 1, 9}, {1, 1, 1, 9}, {0, 1, 4, 9}, {0, 1, 4, 9}, {1, 1, 4, 7}, {0, 1, 7, 7}};
    for (const auto& step : steps) {
        list.RemoveRange(step.start, step.count);
        EXPECT_EQ(list.Lowest(), step.lowest) << list.Count();
        EXPECT_EQ(list.Highest(), step.highest) << list.Count();
    }
    // Only the 7 is left, and the entry that was not a number has left no trace in the sum.
    EXPECT_EQ(list.Sum(), 7);
}

// Values that never fall have their extremes at the ends, until a change breaks the order: a
// value stored out of order, appended lower, swapped, rotated, or one that is not a number.
TEST(ValueList, ExtremesOfValuesInOrderAndOutOfIt)
{
    // Static constants can be used by lambdas without a capture, and only such lambdas convert to
    // the plain function pointer below.
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    static constexpr double inf = std::numeric_limits<double>::infinity();
    // The expected extremes are those after the change and the removal of the first value. Storing
    // 20 at position 1 gives 1, 20, 4, 5, 8, 9; without the 1, the lowest is 4 and the highest 20.
    const struct {
        const char* name;
        void (*change)(TChartValueList&);
        double lowest, highest;
    } cases[] = {
        {"in order", [](TChartValueList&) {}, 2, 9},
        {"a value stored above the next", [](TChartValueList& l) { l.SetValueAt(1, 20); }, 4, 20},
        {"a value stored in its place", [](TChartValueList& l) { l.SetValueAt(2, 4.5); }, 2, 9},
        {"appended lower", [](TChartValueList& l) { l.AddInOrder(-3); }, -3, 9},
        {"inserted out of order", [](TChartValueList& l) { l.InsertAt(3, 30); }, 2, 30},
        {"swapped", [](TChartValueList& l) { l.SwapValues(0, 4); }, 1, 9},
        {"rotated", [](TChartValueList& l) { l.RotateFirstToEnd(); }, 1, 9},
        {"not a number appended", [](TChartValueList& l) { l.AddInOrder(nan); }, 2, 9},
        {"infinite ends", [](TChartValueList& l) { l.InsertAt(0, -inf), l.AddInOrder(inf); }, 1, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TChartValueList list;
        for (const double v : {1.0, 2.0, 4.0, 5.0, 8.0, 9.0}) list.AddInOrder(v);
        // Reads the statistic before the change, so the change meets a filled cache and not an
        // unread list.
        EXPECT_EQ(list.Lowest(), 1);
        c.change(list);
        // The lowest goes first, as a live line drops its oldest values; then the highest.
        list.RemoveRange(0, 1);
        EXPECT_EQ(list.Lowest(), c.lowest);
        EXPECT_EQ(list.Highest(), c.highest);
        // This drops whatever stands last: the 9 while the values are in order, but the 1 after a
        // rotation.
        list.RemoveRange(list.Count() - 1, 1);
        list.RecomputeAllStats();
        const double low = list.Lowest(), high = list.Highest();
        TChartValueList fresh;
        // InsertAt copies position by position, so the new list holds the same sequence whatever
        // order setting the tested one has.
        for (int i = 0; i < list.Count(); ++i) fresh.InsertAt(i, list.ValueAt(i));
        fresh.RotateFirstToEnd();  // the same extremes, every value read for them
        EXPECT_EQ(low, fresh.Lowest());
        EXPECT_EQ(high, fresh.Highest());
    }
}

TEST(ValueList, ChangesShowInTheNextStatistic)
{
    TChartValueList list;
    for (const double v : {1, -4, 3}) list.AddInOrder(v);
    EXPECT_EQ(list.Highest(), 3);
    list.SetValueAt(0, 10);
    EXPECT_EQ(list.Highest(), 10);
    // The list is now -4, 10, 3, and removing position 1 takes out the highest value. That leaves
    // -4 and 3: sum -1, absolute sum 7, spread 7.
    list.SwapValues(0, 1);
    list.RemoveAt(1);
    EXPECT_EQ(list.Highest(), 3);
    EXPECT_EQ(list.Lowest(), -4);
    EXPECT_EQ(list.Sum(), -1);
    EXPECT_EQ(list.AbsSum(), 7);
    EXPECT_EQ(list.Spread(), 7);
    // The two remaining values become 0 and 1.
    list.FillWithIndexes();
    EXPECT_EQ(list.Highest(), 1);
    EXPECT_EQ(list.IndexOfValue(1), 1);
    EXPECT_EQ(list.IndexOfValue(7), -1);
    // The search is limited to position 1, so the 0 at position 0 is not found.
    EXPECT_EQ(list.IndexOfValue(0, 1, 1), -1);
}

TEST(ValueList, NonFiniteValuesStayOutOfLowestAndHighest)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TChartValueList appended;
    for (const double v : {nan, 2.0, -inf, 5.0, inf}) appended.AddInOrder(v);
    TChartValueList onlyNan;
    onlyNan.AddInOrder(nan);
    // Read in lanes of several values: values that are not finite in every lane and in the tail.
    TChartValueList lanes;
    double lowest = inf, highest = -inf;
    // A length of 29 is prime, so lanes of several values leave a tail unless one lane takes them
    // all.
    for (int i = 0; i < 29; ++i) {
        // Every third entry is not a number. Of the others, 1 is positive infinity, 8 and 22 are
        // negative infinity, and the rest are finite: entry 2 gives 74 % 23 - 11.5 = -6.5.
        const double v = i % 3 == 0 ? nan : i % 7 == 1 ? (i % 2 ? inf : -inf) : (i * 37 % 23) - 11.5;
        lanes.AddInOrder(v);
        if (std::isfinite(v)) lowest = std::min(lowest, v), highest = std::max(highest, v);
    }
    for (TChartValueList* list : {&appended, &onlyNan, &lanes}) {
        // These come from the state kept during the appends; the recompute then reads every value,
        // and both ways have to agree.
        const double low = list->Lowest(), high = list->Highest();
        list->RecomputeAllStats();
        EXPECT_EQ(list->Lowest(), low);
        EXPECT_EQ(list->Highest(), high);
    }
    EXPECT_EQ(appended.Lowest(), 2);
    EXPECT_EQ(appended.Highest(), 5);
    // A list without a single finite value answers like an empty one.
    EXPECT_EQ(onlyNan.Lowest(), 0);
    EXPECT_EQ(onlyNan.Highest(), 0);
    EXPECT_EQ(lanes.Lowest(), lowest);
    EXPECT_EQ(lanes.Highest(), highest);
}

// The cached statistics, kept up to date on appends, equal a full recompute after any mix of
// changes.
TEST(ValueList, CachedStatisticsEqualAFullRecompute)
{
    std::mt19937 random(19);
    std::uniform_real_distribution<double> value(-1000, 1000);
    TChartValueList list;
    TChartValueList fresh;
    for (int round = 0; round < 2000; ++round) {
        const int count = list.Count();
        // Half of the eight outcomes append, so the list tends to grow while the other cases
        // disturb it.
        switch (random() % 8) {
        case 0:
            // The list may well be unsorted at this point, so the value can land anywhere. That
            // does no harm, as the comparison copies whatever order results.
            list.SetOrder(loAscending);
            list.AddInOrder(value(random));
            break;
        case 1:
            // The check for an empty list also keeps the remainder from dividing by zero.
            if (count) list.SetValueAt(static_cast<int>(random() % count), value(random));
            break;
        case 2:
            if (count) list.RemoveAt(static_cast<int>(random() % count));
            break;
        case 3: list.RotateFirstToEnd(); break;
        default:
            list.SetOrder(loNone);
            // Half of the appends step on from the last value and so wander, which makes new
            // extremes frequent; the others start afresh.
            list.AddInOrder(count && random() % 2 ? list.LastEntry() + value(random) : value(random));
        }
        // Two rounds in three go on without reading, so several kinds of change pile up before the
        // cache is asked.
        if (random() % 3) continue;  // statistics read only now and then
        fresh.RemoveAll();
        fresh.SetOrder(loNone);
        for (int i = 0; i < list.Count(); ++i) fresh.InsertAt(i, list.ValueAt(i));
        fresh.RecomputeAllStats();
        ASSERT_EQ(list.Lowest(), fresh.Lowest()) << round;
        ASSERT_EQ(list.Highest(), fresh.Highest()) << round;
        // The comparison is exact. A sum kept by subtracting removed values could differ in its
        // last bits, so after such changes the list has to arrive at the very result of adding
        // everything again.
        ASSERT_EQ(list.Sum(), fresh.Sum()) << round;
        ASSERT_EQ(list.AbsSum(), fresh.AbsSum()) << round;
        // Reading the statistics has to leave the list marked as up to date.
        ASSERT_FALSE(list.Modified());
    }
}

TEST(ValueList, AssignCopiesSettingsNotValues)
{
    TChartValueList source, target;
    source.SetOrder(loDescending);
    source.SetDateTime(true);
    source.SetValueSource("Field1");
    source.SetName("Source");
    source.AddInOrder(7);
    target.SetName("Target");
    target.AddInOrder(1);
    target.AddInOrder(2);
    target.Assign(&source);
    EXPECT_EQ(target.Order(), loDescending);
    EXPECT_TRUE(target.DateTime());
    EXPECT_EQ(target.ValueSource(), "Field1");
    EXPECT_EQ(target.Name(), "Target");
    // The values stay in the order they were added, although the list is now set to descending:
    // taking over the order setting sorts nothing.
    EXPECT_EQ(ValuesOf(target), (std::vector<double>{1, 2}));
}

class SeriesLists : public ChartCoreSuite {};

TEST_F(SeriesLists, ListsJoinTheirSeriesInOrder)
{
    TTestSeries series(nullptr);
    // The constructor itself enters the list in the series, behind the X and Y lists the series
    // already made.
    auto* extra = new TChartValueList(&series, "Z");
    ASSERT_EQ(series.ValueLists().Count(), 3);
    EXPECT_EQ(series.ValueLists().ValueListAt(0), series.XValues());
    EXPECT_EQ(series.ValueLists().ValueListAt(1), series.YValues());
    EXPECT_EQ(series.ValueLists().ValueListAt(2), extra);
    EXPECT_EQ(series.XValues()->Name(), "X");
    EXPECT_EQ(series.XValues()->Order(), loAscending);
    EXPECT_EQ(series.YValues()->Name(), "Y");
    EXPECT_EQ(series.YValues()->Order(), loNone);

    // AddXY has no argument for a third list; the pending value stands in for it, and the list
    // grows along with X and Y.
    extra->SetPendingValue(9);
    EXPECT_EQ(series.AddXY(2, 20), 0);
    // X is ascending, so 1 goes ahead of 2 and the index is 0 again. Y has no order of its own but
    // follows the same position, so 10 stands before 20.
    EXPECT_EQ(series.AddXY(1, 10), 0);
    EXPECT_EQ(series.XValues()->ValueAt(1), 2);
    EXPECT_EQ(series.YValues()->ValueAt(0), 10);
    EXPECT_EQ(extra->Count(), 2);
}

// Changes reach the series' dependants: a run of inserts or removals once until a statistic is
// read, direct stores every time.
TEST_F(SeriesLists, ChangesNotifyTheSeries)
{
    TTestSeries series(nullptr);
    TChartValueList& x = *series.XValues();
    using Notices = std::vector<std::pair<int, int>>;
    x.AddInOrder(1);
    x.AddInOrder(2);
    EXPECT_EQ(series.Notices, Notices{}) << "a new list is already modified";
    // Reading a statistic ends the modified state, so the next insert is announced; the one after
    // it stays silent.
    x.Highest();
    x.AddInOrder(3);
    x.AddInOrder(4);
    EXPECT_EQ(series.Notices, (Notices{{4, -1}}));
    series.Notices.clear();
    x.SetValueAt(1, 5);
    x.SwapValues(2, 0);
    x.FillWithIndexes();
    x.RotateFirstToEnd();
    // The store reports its position 1 and the swap both of its positions, 2 and then 0. The fill
    // and the rotation add nothing here, since no statistic was read in between.
    EXPECT_EQ(series.Notices, (Notices{{4, 1}, {4, 2}, {4, 0}}));
}

TEST_F(SeriesLists, DateTimeIsStoredAgainstItsDefault)
{
    TTestSeries series(nullptr);
    TChartValueList& x = *series.XValues();
    EXPECT_FALSE(x.IsDateTimeStored());
    x.SetDateTime(true);
    EXPECT_TRUE(x.IsDateTimeStored());
    // This makes true the default, so the same setting no longer needs storing, and false does
    // from then on.
    x.InitDateTime(true);
    EXPECT_FALSE(x.IsDateTimeStored());
    x.SetDateTime(false);
    EXPECT_TRUE(x.IsDateTimeStored());
}

// The obsolete "Multiplier" loads silently at 1 and shows its message once for any other value;
// loading goes on either way.
TEST_F(SeriesLists, ObsoleteMultiplier)
{
    struct Case {
        const char* value;
        int boxes;
    };
    for (const Case c : {Case{"1.0", 0}, Case{"2.0", 1}}) {
        std::vector<TDialogRequest> shown;
        // The handler answers in place of a dialog, so the test needs no user. It refers to the
        // local list of requests and must not outlive it.
        const TDialogHandler saved = SetDialogHandler([&](const TDialogRequest& request) {
            shown.push_back(request);
            return 1;
        });
        TTestSeries series(nullptr);
        // The obsolete property comes first, so the name and order behind it show that loading
        // went on after the message.
        TextToComponent(String("object S: TTestSeries\r\n  XValues.Multiplier = ") + c.value +
                            "\r\n  XValues.Name = 'Time'\r\n  YValues.Order = loAscending\r\nend\r\n",
                        &series);
        // Put back before the assertions, because a failing ASSERT_EQ leaves the test at once and
        // the handler would stay behind with a reference to a destroyed list.
        SetDialogHandler(saved);
        ASSERT_EQ(static_cast<int>(shown.size()), c.boxes) << c.value;
        EXPECT_EQ(series.XValues()->Name(), "Time");
        EXPECT_EQ(series.YValues()->Order(), loAscending);
        if (c.boxes) {
            EXPECT_EQ(shown[0].Text,
                      "Error: Multiplier property is obsolete.\rModify ZebDefs (enable Multiplier) and recompile.");
            EXPECT_EQ(shown[0].Caption, "");
        }
    }
}

TEST_F(SeriesLists, StoredFormKeepsTheSettings)
{
    TTestSeries series(nullptr);
    series.SetName("S");
    series.XValues()->SetDateTime(true);
    series.YValues()->SetValueSource("Field1");
    const String text = ComponentToText(&series);
    // The obsolete property can be read but is not written back.
    EXPECT_EQ(text.find("Multiplier"), String::npos);
    TTestSeries back(nullptr);
    TextToComponent(text, &back);
    EXPECT_TRUE(back.XValues()->DateTime());
    EXPECT_EQ(back.XValues()->Order(), loAscending);
    EXPECT_EQ(back.YValues()->ValueSource(), "Field1");
}

}  // namespace

namespace {

class SeriesInChart : public ChartCoreSuite {};

TEST_F(SeriesInChart, JoinAndLeave)
{
    TTestAxisPanel chart(nullptr);
    TTestSeries a(nullptr), b(nullptr);
    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    // The series already joined through SetParentChart, so adding it again must not enter it
    // twice.
    chart.AddSeries(&a);
    ASSERT_EQ(chart.NumSeries(), 2);
    EXPECT_EQ(chart.GetSeriesAt(0), &a);
    EXPECT_EQ(chart.GetSeriesAt(1), &b);
    EXPECT_EQ(b.ParentChart(), &chart);
    // An inactive series still belongs to the chart and keeps its place; only the active total
    // drops.
    b.SetActive(false);
    EXPECT_EQ(chart.ActiveSeriesTotal(), 1);
    a.SetParentChart(nullptr);
    EXPECT_EQ(chart.NumSeries(), 1);
    EXPECT_EQ(chart.GetSeriesAt(0), &b);
    EXPECT_EQ(a.ParentChart(), nullptr);
    // An index out of range is ignored, and the remaining series stays.
    chart.RemoveSeriesAt(-1);
    EXPECT_EQ(chart.NumSeries(), 1);
}

TEST_F(SeriesInChart, EitherMayGoFirst)
{
    TComponent owner(nullptr);
    {
        // The inner scope ends the chart while the owner still lives. The series belongs to both,
        // so freeing it has to take it out of the owner's list too.
        TTestAxisPanel chart(nullptr);
        (new TTestSeries(&owner))->SetParentChart(&chart);
    }
    EXPECT_EQ(owner.ComponentCount(), 0) << "a chart frees its series";
    TTestAxisPanel chart(nullptr);
    auto* series = new TTestSeries(nullptr);
    series->SetParentChart(&chart);
    // Freed while the chart lives, the series has to sign off from it, or the chart would keep a
    // pointer to a destroyed object.
    series->Free();
    EXPECT_EQ(chart.NumSeries(), 0);
}

}  // namespace
