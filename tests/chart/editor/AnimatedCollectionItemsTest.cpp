// A property animation whose path, as the animation page's tree offers it, runs through an item of
// a collection: every kind of collection the tree offers on a chart holding each series and tool
// type, its item removed, the collection cleared or renewed. The path goes with the item, and
// playing afterwards touches nothing of what went.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "chart/animation/PropertyAnimations.h"
#include "chart/canvas/FilterColor.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/pages/tools/AnimationObjectTree.h"
#include "chart/series_ext/gauges/GaugesUnits.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/polar/PolarUnits.h"
#include "chart/series_ext/shapes/ShapesUnits.h"
#include "chart/series_ext/stats/StatsUnits.h"
#include "chart/series_ext/tools/GridToolsUnit.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/classes/Collection.h"
#include "tests/chart/animation/AnimationFixture.h"

namespace {

class AnimatedCollectionItemsTest : public AnimationSuite {
public:
    static void SetUpTestSuite()
    {
        AnimationSuite::SetUpTestSuite();
        StartToolsUnit();
        StartAxisBreaksUnit();
        StartDataTableUnit();
        StartPageNumUnit();
        StartGaugesUnits();
        StartGrid3DUnits();
        StartPolarUnits();
        StartShapesUnits();
        StartStatsUnits();
        StartGridToolsUnit();
    }
    static void TearDownTestSuite()
    {
        StopGridToolsUnit();
        StopStatsUnits();
        StopShapesUnits();
        StopPolarUnits();
        StopGrid3DUnits();
        StopGaugesUnits();
        StopPageNumUnit();
        StopDataTableUnit();
        StopAxisBreaksUnit();
        StopToolsUnit();
        AnimationSuite::TearDownTestSuite();
    }
};

// A chart element of a class (a series or a tool) in the chart; none for the chart itself.
void addElement(TChart& chart, const TMetaClass* cls)
{
    if (!cls) return;
    auto* element = dynamic_cast<TCustomChartElement*>(cls->CreateComponent(&chart));
    ASSERT_NE(element, nullptr) << cls->ClassName();
    element->SetParentChart(&chart);
}

// The series or tool a node lies in (the entry of the chart's SeriesList or Tools it descends
// from); none when it lies in the chart itself.
const TMetaClass* elementOf(const TAnimationObjectTree& tree, int node)
{
    for (int child = node, parent = tree.Node(node).Parent; parent > 0;
         child = parent, parent = tree.Node(parent).Parent) {
        const TObjectTreeNode& p = tree.Node(parent);
        if (p.IsList && !p.Object && tree.Node(p.Parent).Parent < 0 && p.Caption != "Animations")
            return &tree.Node(child).Object->ClassType();
    }
    return nullptr;
}

// An item as the user adds one: a picture's filter list takes a filter of a class of its own.
void addItem(TCollection& list)
{
    if (auto* filters = dynamic_cast<TFilterItems*>(&list))
        filters->Add(TInvertFilter::StaticClass());
    else
        list.Add();
}

// Fills the tree of the chart, each collection it shows given two items first (so that what lies
// in items is offered too); answers the tree.
void fillWithItems(TAnimationObjectTree& tree, TChart& chart, TPropertyAnimation& animation)
{
    for (int round = 0; round < 2; ++round) {
        tree.FillFrom(&chart, &animation);
        bool added = false;
        for (int i = 0; i < tree.Count(); ++i)
            if (auto* list = dynamic_cast<TCollection*>(tree.Node(i).Object))
                for (int tries = 0; list->Count() < 2 && tries < 2; ++tries, added = true) addItem(*list);
        if (!added) return;
    }
    tree.FillFrom(&chart, &animation);
}

// The path to the first property at or below node that the page offers for the animation; empty
// when none.
String numberPathBelow(const TAnimationObjectTree& tree, const TPropertyAnimation& animation, int node)
{
    std::vector<int> queue{node};
    for (size_t at = 0; at < queue.size(); ++at) {
        const int n = queue[at];
        if (TObject* object = tree.Node(n).Object)
            for (const TPropInfo* info : TProperties(object))
                if (TAnimationObjectTree::Offers(&animation, *info)) return tree.PathOf(n) + info->Name;
        for (int i = n + 1; i < tree.Count(); ++i)
            if (tree.Node(i).Parent == n) queue.push_back(i);
    }
    return String();
}

// The kinds of collection in parts, so that the test's shards share them.
constexpr int CollectionParts = 4;
class AnimatedCollectionItemsPart : public AnimatedCollectionItemsTest, public ::testing::WithParamInterface<int> {};

TEST_P(AnimatedCollectionItemsPart, AnItemFreedOnThePathTakesThePathWithIt)
{
    // What the tree offers on a chart with each series and tool type: the kinds of collection, and
    // the series or tool each one is first found in.
    std::map<String, const TMetaClass*> offered;
    {
        TChart chart(nullptr);
        for (const auto& type : RegisteredSeriesTypes())
            if (type->SeriesClass && !type->FunctionClass && type->SubIndex == 0) addElement(chart, type->SeriesClass);
        for (int i = 0; i < RegisteredToolTypes().Count(); ++i) addElement(chart, RegisteredToolTypes().GetItem(i));
        TOwnedPtr<TNumberAnimation> probe(new TNumberAnimation(nullptr));
        TAnimationObjectTree tree;
        fillWithItems(tree, chart, *probe);
        for (int i = 0; i < tree.Count(); ++i)
            if (auto* list = dynamic_cast<TCollection*>(tree.Node(i).Object))
                offered.try_emplace(list->ClassName(), elementOf(tree, i));
    }
    // Those the tree must not miss.
    for (const char* known : {"TAxisBreaks", "TFibonacciLevels", "TContourLevels", "TGaugeRanges", "TGaugeHands",
                              "TChartCustomAxes"})
        EXPECT_TRUE(offered.count(known)) << known;

    struct Change {
        const char* name;
        std::function<void(TCollection& list, TChart& chart)> apply;
        const char* only = nullptr;  // the kind of collection it applies to; any when none
    };
    const std::vector<Change> changes = {
        {"item removed", [](TCollection& list, TChart&) { list.Delete(0); }},
        {"cleared", [](TCollection& list, TChart&) { list.Clear(); }},
        {"renewed",
         [](TCollection& list, TChart&) {
             list.BeginUpdate();
             list.Clear();
             addItem(list);
             addItem(list);
             list.EndUpdate();
         }},
        {"renewed by its series (a new number of levels)",
         [](TCollection&, TChart& chart) {
             auto& contour = dynamic_cast<TContourSeries&>(*chart.GetSeriesAt(0));
             contour.SetAutomaticLevels(true);
             contour.SetNumLevels(contour.NumLevels() + 1);
         },
         "TContourLevels"},
    };
    int kind = 0;
    for (const auto& [collectionClass, element] : offered) {
        if (kind++ % CollectionParts != GetParam()) continue;
        for (const Change& change : changes) {
            if (change.only && collectionClass != change.only) continue;
            // A link's path is let go as the animation's is: once is enough.
            for (const bool onLink : {false, true}) {
                if (onLink && (change.name != String("item removed") || collectionClass != offered.begin()->first))
                    continue;
                SCOPED_TRACE(collectionClass + " in " + (element ? element->ClassName() : String("the chart")) + ", " +
                             change.name + (onLink ? ", on the start link" : ""));
                TChart chart(nullptr);
                chart.Title()->Font()->SetSize(8);
                addElement(chart, element);
                TOwnedPtr<TZebAnimate> player(new TZebAnimate(nullptr));
                auto* a = new TNumberAnimation(player.get());
                player->Animations().AddAnimation(a);
                // Items without a number below them (series groups) are toggled.
                auto* toggle = new TToggleAnimation(player.get());
                player->Animations().AddAnimation(toggle);
                TAnimationObjectTree tree;
                fillWithItems(tree, chart, *a);
                int listNode = -1;
                for (int i = 0; i < tree.Count() && listNode < 0; ++i)
                    if (tree.Node(i).Object && tree.Node(i).Object->ClassName() == collectionClass) listNode = i;
                ASSERT_GE(listNode, 0);
                auto& list = *static_cast<TCollection*>(tree.Node(listNode).Object);
                ASSERT_GE(list.Count(), 2);
                int firstItem = -1;
                for (int i = listNode + 1; i < tree.Count() && firstItem < 0; ++i)
                    if (tree.Node(i).Parent == listNode) firstItem = i;
                String path = numberPathBelow(tree, *a, firstItem);
                if (path.empty()) {
                    if (onLink) continue;
                    path = numberPathBelow(tree, *toggle, firstItem);
                    ASSERT_FALSE(path.empty());
                    toggle->SetInstance(&chart);
                    toggle->SetPropertyName(path);
                    ASSERT_TRUE(toggle->IsResolved()) << path;
                    change.apply(list, chart);
                    EXPECT_EQ(toggle->PropertyName(), "") << path;
                    player->StartPlaying();
                    Run(400, 50);
                    EXPECT_FALSE(player->IsPlaying());
                    continue;
                }
                a->SetInstance(&chart);
                a->SetInitStart(true);
                a->SetStartValue(20);
                a->SetEndValue(30);
                a->SetDuration(200);
                if (onLink) {
                    a->SetPropertyName("Title.Font.Size");
                    a->StartLink()->SetInstance(&chart);
                    a->StartLink()->SetPropertyName(path);
                } else {
                    a->SetPropertyName(path);
                }
                ASSERT_TRUE(a->IsResolved()) << path;

                change.apply(list, chart);
                if (onLink) {
                    EXPECT_EQ(a->StartLink()->PropertyName(), "");
                    EXPECT_EQ(a->PropertyName(), "Title.Font.Size");
                } else {
                    EXPECT_EQ(a->PropertyName(), "") << path;
                    EXPECT_FALSE(a->CanPlay());
                }
                player->StartPlaying();
                Run(400, 50);
                EXPECT_FALSE(player->IsPlaying());
                EXPECT_EQ(chart.Title()->Font()->Size(), 8);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Part, AnimatedCollectionItemsPart, ::testing::Range(0, CollectionParts));

}  // namespace
