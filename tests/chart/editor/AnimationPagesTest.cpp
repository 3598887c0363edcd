// The option pages of the animation classes: the transform page with its gallery of samples, the
// series-values and expand pages, and the property page with its tree of the chart's objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "chart/animation/AnimationUnits.h"
#include "chart/animation/ChartAnimations.h"
#include "chart/animation/AnimationPlayer.h"
#include "chart/animation/SeriesAnimations.h"
#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/core/ChartTitles.h"
#include "chart/editor/pages/tools/AnimationEditors.h"
#include "chart/editor/pages/tools/AnimationObjectTree.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TreeView.h"
#include "chart/editor/pages/tools/SeriesAnimationPages.h"
#include "chart/editor/pages/tools/TransformEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "tests/chart/editor/BindingsCheck.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Tick.h"
#include "platform/classes/ClassRegistry.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesMarks.h"
#include "chart/editor/AnimationEditor.h"
#include "chart/editor/AnimationsPage.h"
#include "chart/animation/AnimationTools.h"
#include "chart/editor/EditorRoutines.h"
#include "platform/classes/ObjectText.h"
#include "platform/forms/ExtCtrls.h"

using namespace testkit;

namespace {

// Gives each test a shown form with a 300 x 300 chart at its left and two line series of sample
// values. The form owns the chart, the series and the option pages opened beside it, so freeing
// the form in TearDown frees them together. The units are started once for the suite.
class AnimationPagesTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartAnimationUnits();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        // Stopped in the reverse order of their start, so the editor unit goes before the
        // animation and series units that were up when it started.
        StopChartEditorUnit();
        StopAnimationUnits();
        StopStandardSeriesUnits();
    }

protected:
    void SetUp() override
    {
        // Ticks come from the member now, so time stands still at 100000 unless a test changes it
        // or installs another clock.
        SetTickClock([this] { return now; });
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 800, 400);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 300, 300);
        for (const char* name : {"Series1", "Series2"}) {
            auto* line = new TLineSeries(form.get());
            line->SetName(name);
            line->SetParentChart(chart);
            line->FillWithSamples(6);
        }
        form->Show();
    }
    void TearDown() override
    {
        // The form goes while the clock still answers. The clock is then reset because its lambda
        // holds a pointer to this fixture, which is about to be destroyed.
        form.reset();
        SetTickClock({});
    }
    // Opens an option page of class P to the right of the chart, the way the editor does: the
    // object to edit travels as an address in the page's Tag. A null target gives a Tag of 0,
    // which the expand test uses for a page without an animation. The page belongs to the form, so
    // callers needn't free it.
    template <class P>
    P& Open(TObject* target)
    {
        auto* page = new P(form.get());
        page->SetParent(form.get());
        page->SetBounds(300, 0, 450, 300);
        // Set before Show, so that the page already has its target when it appears.
        page->SetTag(reinterpret_cast<std::int64_t>(target));
        page->Show();
        return *page;
    }
    TChartSeries* Series(int index) const { return chart->SeriesList().GetSeriesAt(index); }

    std::uint64_t now = 100000;
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
};

// ---- transform ----

// The controls bound to the animation's properties show them and write them, each one.
TEST_F(AnimationPagesTest, BoundControlsOfTheAnimationPagesShowAndWriteTheirProperties)
{
    // The chart owns the animations made in these tests, so they outlive the pages that a test
    // frees and go when the form does.
    auto* transform = new TTransformAnimation(chart);
    transform->SetChart(chart);
    auto* series = new TSeriesAnimation(chart);
    series->SetChart(chart);
    auto* expand = new TCustomExpandAnimation(chart);
    // Each page is opened by a function rather than in the table itself, so that just one of them
    // exists while its bindings are checked. The last number is how many bound controls the page
    // must have, which also catches a binding that got lost.
    const struct {
        const char* page;
        std::function<TForm&()> open;
        int bound;
    } pages[] = {
        {"transform", [&]() -> TForm& { return Open<TTransformEditor>(transform); }, 7},
        {"series", [&]() -> TForm& { return Open<TSeriesAnimationEditor>(series); }, 4},
        {"expand", [&]() -> TForm& { return Open<TExpandAnimationEdit>(expand); }, 3},
    };
    for (const auto& p : pages) {
        TForm& page = p.open();
        EXPECT_EQ(bindingscheck::CheckBindings(page), p.bound) << p.page;
        // Freed before the next page opens in the same place.
        page.Free();
    }
}


TEST_F(AnimationPagesTest, TransformGalleryOpensWithoutChangingTheAnimationAndCopiesAClickedSample)
{
    // The animation keeps its default styles here and gets a target other than the default look of
    // a sample, so that a sample copied too early would show up in the checks below.
    auto* transform = new TTransformAnimation(chart);
    transform->SetChart(chart);
    transform->SetTarget(cpLegend);
    auto& page = Open<TTransformEditor>(transform);
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabSheet1);
    EXPECT_EQ(page.CBTarget->Text(), "Legend");
    page.PageControl1->SetActivePage(page.TabGallery);
    // The change handler is called by hand after each switch of page, so the test doesn't depend
    // on SetActivePage raising the event.
    page.PageControl1Change(page.PageControl1);
    ASSERT_EQ(page.Gallery->Charts().Count(), 13);
    EXPECT_TRUE(page.PreviewPlayer()->IsPlaying());
    // Filling the gallery and starting its player must leave the edited animation alone: these are
    // still the values from before the gallery was shown.
    EXPECT_EQ(transform->TranslateStyle(), ttFromLeft);
    EXPECT_EQ(transform->ZoomStyle(), tzNone);
    EXPECT_EQ(transform->MaxZoom(), 300);
    EXPECT_EQ(transform->Target(), cpLegend);
    // "Zoom Out" is the tenth sample.
    EXPECT_EQ(page.Gallery->GetChart(9)->Hint(), "Zoom Out");
    // Selecting a sample is what copies it. The zoom style goes from tzNone to tzOut, MaxZoom from
    // 300 to 600, and the translation the animation had before is switched off.
    page.Gallery->SetSelectedChart(page.Gallery->GetChart(9));
    EXPECT_EQ(transform->ZoomStyle(), tzOut);
    EXPECT_EQ(transform->MaxZoom(), 600);
    EXPECT_EQ(transform->TranslateStyle(), ttNone);
    // The page's own controls must follow the copied values too, or the scroll bar would still
    // stand for the old zoom.
    EXPECT_TRUE(page.SBMaxZoom->Visible());
    EXPECT_EQ(page.SBMaxZoom->Position(), 600);
    // Leaving the gallery pauses the samples; coming back resumes them.
    page.PageControl1->SetActivePage(page.TabSheet2);
    page.PageControl1Change(page.PageControl1);
    EXPECT_TRUE(page.PreviewPlayer()->IsPaused());
    page.PageControl1->SetActivePage(page.TabGallery);
    page.PageControl1Change(page.PageControl1);
    EXPECT_TRUE(page.PreviewPlayer()->IsPlaying());
    // Still 13: coming back resumes the samples made on the first visit and doesn't add a second
    // set.
    EXPECT_EQ(page.Gallery->Charts().Count(), 13);
}

TEST_F(AnimationPagesTest, TransformTargetListsAndRotation)
{
    auto* transform = new TTransformAnimation(chart);
    transform->SetChart(chart);
    // The second series is chosen before the page opens, and both rotation limits are non-zero, so
    // that the page has to load a state that differs from "(all)" and from no rotation.
    transform->SetSeries(Series(1));
    transform->SetRotateMax(180);
    transform->SetRotateMin(90);
    auto& page = Open<TTransformEditor>(transform);
    // Three entries: "(all)" and the two series. The extra entry shifts the series by one, so
    // Series(1) is found at ItemIndex 2.
    ASSERT_EQ(page.CBSeries->Items()->Count(), 3);
    EXPECT_EQ(page.CBSeries->Items()->Get(0), "(all)");
    EXPECT_EQ(page.CBSeries->ItemIndex(), 2);
    EXPECT_TRUE(page.CBSeries->Enabled());
    EXPECT_FALSE(page.CBAxes->Enabled());
    EXPECT_EQ(page.CBAxes->Items()->Get(0), "(all)");
    EXPECT_EQ(page.CBAxes->Items()->Get(1), "Left Axis");
    // Entry 0, "(all)", is stored as a null series.
    page.CBSeries->SetItemIndex(0);
    page.CBSeriesChange(page.CBSeries);
    EXPECT_EQ(transform->Series(), nullptr);
    EXPECT_TRUE(page.CBRotate->Checked());
    // Clearing the box writes 0 to both limits, 90 and 180 before; resetting one alone would leave
    // a rotation behind.
    page.CBRotate->SetChecked(false);
    page.CBRotateClick(page.CBRotate);
    EXPECT_EQ(transform->RotateMin(), 0);
    EXPECT_EQ(transform->RotateMax(), 0);
    // The entry is looked up by its text, so the test holds if the list is reordered. OnChange()
    // returns the handler assigned to the control, which is then called with the control as
    // sender.
    page.CBTarget->SetItemIndex(page.CBTarget->Items()->IndexOf("Axis Title"));
    page.CBTarget->OnChange()(page.CBTarget);
    EXPECT_EQ(transform->Target(), cpAxisTitle);
    // The target decides which list can be used: an axis part enables the axes and disables the
    // series, the reverse of the state in which the page opened.
    EXPECT_TRUE(page.CBAxes->Enabled());
    EXPECT_FALSE(page.CBSeries->Enabled());
    page.CBAxes->SetItemIndex(page.CBAxes->Items()->IndexOf("Bottom Axis"));
    page.CBAxesChange(page.CBAxes);
    EXPECT_EQ(transform->Axis(), chart->BottomAxis());
}

// ---- series values and expand ----

TEST_F(AnimationPagesTest, SeriesAnimationPageWritesAtOnce)
{
    auto* animation = new TSeriesAnimation(chart);
    animation->SetChart(chart);
    animation->SetSeries(Series(0));
    auto& page = Open<TSeriesAnimationEditor>(animation);
    // While the animation starts at the minimum, a start value has no use, so its edit is disabled
    // until the box is cleared.
    EXPECT_TRUE(page.CBStartMin->Checked());
    EXPECT_FALSE(page.EStart->Enabled());
    page.CBStartMin->SetChecked(false);
    page.CBStartMin->OnClick()(page.CBStartMin);
    EXPECT_TRUE(page.EStart->Enabled());
    EXPECT_FALSE(animation->StartAtMin());
    page.EStart->SetText("12.5");
    EXPECT_DOUBLE_EQ(animation->StartValue(), 12.5);
    // Text that is no number leaves the last good value, 12.5, in the animation; it is not taken
    // as 0.
    page.EStart->SetText("no");
    EXPECT_DOUBLE_EQ(animation->StartValue(), 12.5);
    // The first series stands at 1, behind the entry for no particular series, which is stored as
    // null.
    EXPECT_EQ(page.CBSeries->ItemIndex(), 1);
    page.CBSeries->SetItemIndex(0);
    page.CBSeriesChange(page.CBSeries);
    EXPECT_EQ(animation->Series(), nullptr);
    page.CBLoop->SetItemIndex(2);
    page.CBLoop->OnChange()(page.CBLoop);
    EXPECT_EQ(animation->SeriesLoop(), salCircular);
    // Setting the position is enough here: the up-down writes the animation without a handler
    // being called by the test.
    page.UDEvery->SetPosition(7);
    EXPECT_EQ(animation->DrawEvery(), 7);
}

TEST_F(AnimationPagesTest, ExpandPageWritesItsAnimationAndNothingWithoutOne)
{
    // With no animation behind the page, its handlers must do nothing rather than follow a null
    // pointer. Both are called directly, as a user's change would call them.
    auto& idle = Open<TExpandAnimationEdit>(nullptr);
    idle.CBTarget->SetItemIndex(1);
    EXPECT_NO_THROW(idle.CBTarget->OnChange()(idle.CBTarget));
    EXPECT_NO_THROW(idle.ESizeBy->OnChange()(idle.ESizeBy));
    auto* expand = new TCustomExpandAnimation(chart);
    auto& page = Open<TExpandAnimationEdit>(expand);
    // The target's enum value serves directly as the list index when the page loads, so the order
    // of the list's entries has to match that of the enum.
    EXPECT_EQ(page.CBTarget->ItemIndex(), expand->Target());
    EXPECT_EQ(page.UDSizeBy->Position(), expand->SizeBy());
    page.CBTarget->SetItemIndex(page.CBTarget->Items()->IndexOf("Series Marks"));
    page.CBTarget->OnChange()(page.CBTarget);
    EXPECT_EQ(expand->Target(), cpSeriesMarks);
    // The first entry of the trigger list stands for atMouseClick.
    page.CBTrigger->SetItemIndex(0);
    page.CBTrigger->OnChange()(page.CBTrigger);
    EXPECT_EQ(expand->Trigger(), atMouseClick);
    page.UDSizeBy->SetPosition(40);
    EXPECT_EQ(expand->SizeBy(), 40);
}

// ---- the property tree ----

class ObjectTreeTest : public AnimationPagesTest {
protected:
    // The children's captions of node.
    std::vector<String> Children(const TAnimationObjectTree& tree, int node) const
    {
        // Just the direct children are taken, in the order in which the tree holds them; the
        // sorting test relies on that order being kept.
        std::vector<String> captions;
        for (int i = 0; i < tree.Count(); ++i)
            if (tree.Node(i).Parent == node) captions.push_back(tree.Node(i).Caption);
        return captions;
    }
    // Looks among the direct children of parent and answers the first match, or -1 when no caption
    // fits. The comparison is exact, including case.
    int Find(const TAnimationObjectTree& tree, int parent, const String& caption) const
    {
        for (int i = 0; i < tree.Count(); ++i)
            if (tree.Node(i).Parent == parent && tree.Node(i).Caption == caption) return i;
        return -1;
    }
};

TEST_F(ObjectTreeTest, ChartListsItsPartsAndSeriesByName)
{
    auto* number = new TNumberAnimation(chart);
    number->SetOwnerChart(chart);
    TAnimationObjectTree tree;
    // Fill starts from the animation's chart, which is why SetOwnerChart comes first; the chart
    // becomes node 0.
    tree.Fill(*number);
    ASSERT_GT(tree.Count(), 1);
    EXPECT_EQ(tree.Node(0).Caption, "Chart1");
    const std::vector<String> top = Children(tree, 0);
    for (const char* part : {"Title", "Legend", "SeriesList", "Tools", "Animations"})
        EXPECT_NE(std::find(top.begin(), top.end(), part), top.end()) << part;
    // The order ignores case, as CompareText does. The comparison is strict, since is_sorted needs
    // an ordering that is false for equal items.
    EXPECT_TRUE(std::is_sorted(top.begin(), top.end(), [](const String& a, const String& b) { return CompareText(a, b) < 0; }));
    const int list = Find(tree, 0, "SeriesList");
    EXPECT_TRUE(tree.Node(list).IsList);
    EXPECT_EQ(Children(tree, list), (std::vector<String>{"Series1", "Series2"}));
    const int marks = Find(tree, Find(tree, list, "Series1"), "Marks");
    ASSERT_GE(marks, 0);
    // A path names list items by position, not by caption: "Series1" is Item0 and "Series2" is
    // Item1. It ends in a dot so that a property name can be appended directly, giving for example
    // "SeriesList.Item0.Marks.Visible".
    EXPECT_EQ(tree.PathOf(marks), "SeriesList.Item0.Marks.");
    EXPECT_EQ(tree.PathOf(Find(tree, Find(tree, list, "Series2"), "Marks")), "SeriesList.Item1.Marks.");
    EXPECT_EQ(tree.PathOf(Find(tree, Find(tree, 0, "Title"), "Font")), "Title.Font.");
    // Paths are relative to the chart, so the chart itself contributes nothing.
    EXPECT_EQ(tree.PathOf(0), "");
}

TEST_F(ObjectTreeTest, PropertiesOfferedByAnimationKind)
{
    TOwnedPtr<TNumberAnimation> number(new TNumberAnimation(nullptr));
    TOwnedPtr<TColorsAnimation> colors(new TColorsAnimation(nullptr));
    TOwnedPtr<TToggleAnimation> toggle(new TToggleAnimation(nullptr));
    // Runs through the properties of an object and keeps the names that Offers lets through for
    // the given animation, which is the choice the property page presents.
    auto offered = [&](const TPropertyAnimation* animation, TObject* object) {
        std::vector<String> names;
        for (const TPropInfo* info : TProperties(object))
            if (TAnimationObjectTree::Offers(animation, *info)) names.push_back(info->Name);
        return names;
    };
    TObject* font = chart->Title()->Font();
    // The font shows the difference between the kinds: the colour animation gets exactly one
    // property, while the number animation gets Size but not Style, which is a set of switches and
    // no number.
    EXPECT_EQ(offered(colors.get(), font), std::vector<String>{"Color"});
    const std::vector<String> numbers = offered(number.get(), font);
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), "Size"), numbers.end());
    EXPECT_EQ(std::find(numbers.begin(), numbers.end(), "Style"), numbers.end());
    const std::vector<String> all = offered(toggle.get(), &Series(0)->Marks());
    EXPECT_NE(std::find(all.begin(), all.end(), "Visible"), all.end());
}

// A series fed by another, and marks naming their series, must not make the tree endless: an
// object shown before gets a node without children.
TEST_F(ObjectTreeTest, BackReferencesGiveAFiniteTree)
{
    // Series2 now refers to Series1, which also lies in the series list, so the same object can be
    // reached by two routes.
    Series(1)->SetDataSource(Series(0));
    auto* number = new TNumberAnimation(chart);
    number->SetOwnerChart(chart);
    TAnimationObjectTree tree;
    tree.Fill(*number);
    ASSERT_GT(tree.Count(), 1);
    // Objects whose node has children. An object may appear in several nodes, but a second one
    // with children fails the insert, and that is how an endless expansion would begin.
    std::set<const TObject*> expanded;
    for (int i = 0; i < tree.Count(); ++i) {
        const TObjectTreeNode& node = tree.Node(i);
        // Leaves are allowed to repeat an object. List nodes are passed over because they may
        // carry no object, and two of them would then clash on the same null pointer.
        if (node.ChildCount == 0 || node.IsList) continue;
        EXPECT_TRUE(expanded.insert(node.Object).second) << node.Caption;
    }
}

TEST_F(ObjectTreeTest, TheResolvedInstanceIsSelected)
{
    auto* toggle = new TToggleAnimation(chart);
    toggle->SetOwnerChart(chart);
    toggle->SetInstance(chart);
    // The last part of the path is the property; what comes before it, "SeriesList.Item1.Marks.",
    // leads to the object whose node Fill has to select.
    toggle->SetPropertyName("SeriesList.Item1.Marks.Visible");
    TAnimationObjectTree tree;
    tree.Fill(*toggle);
    ASSERT_GE(tree.Selected(), 0);
    EXPECT_EQ(tree.Node(tree.Selected()).Object, &Series(1)->Marks());
    EXPECT_EQ(tree.PathOf(tree.Selected()), "SeriesList.Item1.Marks.");
}

// ---- the property page ----

class PropertyPageTest : public ObjectTreeTest {
protected:
    // Opens the page and turns to its Property tab, calling the change handler so that the tree is
    // there for Choose to search.
    TAnimationEditors& OpenProperty(TPropertyAnimation& animation)
    {
        auto& page = Open<TAnimationEditors>(&animation);
        page.PageControl1->SetActivePage(page.TabProperty);
        page.PageControl1Change(page.PageControl1);
        return page;
    }
    // Follows the captions down from the chart, node 0, and then picks a property as a click
    // would. A caption that isn't found ends in -1 and fails the assertion, but that returns from
    // Choose alone: the calling test carries on with its own checks.
    void Choose(TAnimationEditors& page, std::initializer_list<const char*> path, const String& property)
    {
        int node = 0;
        for (const char* caption : path) node = Find(page.ObjectTree(), node, caption);
        ASSERT_GE(node, 0);
        // NodeOf turns the index in the object tree into the matching node of the tree view. The
        // node is selected before the property is looked up, because the property list shows what
        // the selected node offers.
        page.TreeView1->SetSelected(page.NodeOf(node));
        page.LProps->SetItemIndex(page.LProps->Items()->IndexOf(property));
        page.LPropsClick(page.LProps);
    }
    std::vector<String> Props(TAnimationEditors& page) const
    {
        // Copies the list as the user sees it, so it is meaningful after a node has been selected.
        std::vector<String> names;
        for (int i = 0; i < page.LProps->Count(); ++i) names.push_back(page.LProps->Items()->Get(i));
        return names;
    }
};

TEST_F(PropertyPageTest, TabsFollowTheAnimationKind)
{
    auto* number = new TNumberAnimation(chart);
    auto* colors = new TColorsAnimation(chart);
    auto* toggle = new TToggleAnimation(chart);
    // One row for each kind of animation: which of the three special tabs may be visible, and the
    // caption of the tab the page must open on. The Property tab is expected in every row.
    const struct {
        TPropertyAnimation* animation;
        bool number, color, toggle;
        const char* active;
    } cases[] = {{number, true, false, false, "Number"}, {colors, false, true, false, "Color"},
                 {toggle, false, false, true, "Property"}};
    for (const auto& c : cases) {
        auto& page = Open<TAnimationEditors>(c.animation);
        EXPECT_EQ(page.TabNumber->TabVisible(), c.number) << c.active;
        EXPECT_EQ(page.TabColor->TabVisible(), c.color) << c.active;
        EXPECT_EQ(page.TabToggle->TabVisible(), c.toggle) << c.active;
        EXPECT_TRUE(page.TabProperty->TabVisible());
        EXPECT_EQ(page.PageControl1->ActivePage()->Caption(), c.active);
    }
}

// The range check boxes write the animation shown: the number's three, or the colours' own "keep".
TEST_F(PropertyPageTest, RangeCheckBoxesWriteTheAnimationShown)
{
    // The same page class serves both kinds, so the number of bound boxes tells whether it bound
    // those of the animation it was given.
    const struct {
        const char* kind;
        TPropertyAnimation* animation;
        int bound;
    } cases[] = {{"number", new TNumberAnimation(chart), 3}, {"colours", new TColorsAnimation(chart), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto& page = Open<TAnimationEditors>(c.animation);
        EXPECT_EQ(bindingscheck::CheckBindings(page), c.bound);
    }
}

TEST_F(PropertyPageTest, NumberEditsKeepTheValueOnTextThatIsNoNumber)
{
    auto* number = new TNumberAnimation(chart);
    number->SetStartValue(8);
    auto& page = Open<TAnimationEditors>(number);
    EXPECT_EQ(page.EStart->Text(), "8");
    page.EStart->SetText("big");
    // A rejected text leaves 8 in place, and the next valid text is still accepted, so a bad entry
    // doesn't block the edit.
    EXPECT_DOUBLE_EQ(number->StartValue(), 8);
    page.EStart->SetText("12");
    EXPECT_DOUBLE_EQ(number->StartValue(), 12);
    // The bound box writes the property on being checked; no handler is called here.
    page.CBKeepEnd->SetChecked(true);
    EXPECT_TRUE(number->KeepEndValue());
}

TEST_F(PropertyPageTest, PickingAPropertyInTheTreeSetsTheDottedPath)
{
    auto* toggle = new TToggleAnimation(chart);
    toggle->SetOwnerChart(chart);
    auto& page = OpenProperty(*toggle);
    ASSERT_GT(page.TreeView1->Items()->Count(), 1);
    EXPECT_EQ(page.TreeView1->Items()->GetFirstNode()->Text(), "Chart1");
    // Showing the tree must not choose a property by itself; the path stays empty until something
    // is picked.
    EXPECT_EQ(toggle->PropertyName(), "");
    Choose(page, {"SeriesList", "Series1", "Marks"}, "Visible");
    // Picking stores both halves of the reference: the path, and the chart from which it is
    // resolved.
    EXPECT_EQ(toggle->PropertyName(), "SeriesList.Item0.Marks.Visible");
    EXPECT_EQ(toggle->Instance(), chart);
}

TEST_F(PropertyPageTest, ColourAnimationOffersColoursOnly)
{
    auto* colors = new TColorsAnimation(chart);
    colors->SetOwnerChart(chart);
    auto& page = OpenProperty(*colors);
    // The list is read after a pick, so it holds what the font offers to this kind of animation.
    Choose(page, {"Title", "Font"}, "Color");
    EXPECT_EQ(Props(page), std::vector<String>{"Color"});
    EXPECT_EQ(colors->PropertyName(), "Title.Font.Color");
    // A number animation shows numbers there, no switches or styles.
    auto* number = new TNumberAnimation(chart);
    number->SetOwnerChart(chart);
    auto& numbers = OpenProperty(*number);
    Choose(numbers, {"Title", "Font"}, "Size");
    EXPECT_EQ(number->PropertyName(), "Title.Font.Size");
    const std::vector<String> offered = Props(numbers);
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "Style"), offered.end());
}

// ---- every registered class ----

// Every registered animation class opened as the Animations tab opens it, on the shared settings
// page and on its own page, and every animation tool type on its page: opening stores nothing and
// every bound control writes its property.
class EveryAnimationPage : public AnimationPagesTest {
protected:
    // Pages that fill from a timer need the clock to run.
    void SetUp() override
    {
        // The order matters: the base class installs the standing clock, and clearing it
        // afterwards brings back the running one. The other way round, time would stand still.
        AnimationPagesTest::SetUp();
        SetTickClock({});
    }
    // Embeds the page of class pageClass for instance in a panel of its own; nullptr when the class
    // names no page.
    TCustomForm* Embed(const String& pageClass, TComponent& instance)
    {
        // Finds the page class by name, as the tests know it only from EditorFormClassName.
        const TMetaClass* cls = FindControlGroupClass(pageClass);
        if (!cls) return nullptr;
        auto* panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(300, 0, 480, 380);
        // The panel owns the page and the form owns the panel, so both last until TearDown. A
        // class that is no form gives a null pointer, which is answered like a missing page.
        auto* page = dynamic_cast<TCustomForm*>(cls->CreateInstance(panel));
        if (!page) return nullptr;
        page->SetAlign(alClient);
        LocalizeControl(*page);
        EmbedEditorForm(*page, *panel, reinterpret_cast<std::int64_t>(&instance));
        // Lets pending messages and timers run, so that whatever the page does shortly after
        // opening has happened before the caller compares the animation's state.
        testkit::Pump(20);
        return page;
    }
};

TEST_F(EveryAnimationPage, OpeningStoresNothingAndBoundControlsWrite)
{
    TStringList* names = AnimationClassNames();
    ASSERT_NE(names, nullptr);
    int opened = 0;
    for (int i = 0; i < names->Count(); ++i) {
        const String name = names->Get(i);
        SCOPED_TRACE(name);
        // The cast is unchecked: it relies on the list of animation class names holding
        // descendants of TZebAnimation.
        auto* animation = static_cast<TZebAnimation*>(FindClass(name).CreateComponent(form.get()));
        // Numbered from 1 so that no two of them share a name under the same owner.
        animation->SetName("Animation" + std::to_string(i + 1));
        // Chart animations take their chart through SetChart, the others through SetOwnerChart.
        // Either way it is set before the state is recorded, so that it doesn't count as a change
        // made by a page.
        if (auto* onChart = dynamic_cast<TCustomAnimationChart*>(animation))
            onChart->SetChart(chart);
        else
            animation->SetOwnerChart(chart);
        // The stored text covers the streamed properties at once, so a change made by opening a
        // page is found without naming the property.
        const String atRest = ComponentToText(animation);
        TCustomForm* shared = Embed("TAnimationEditor", *animation);
        ASSERT_NE(shared, nullptr);
        const String own = animation->EditorFormClassName();
        // A class whose own page is the shared one isn't opened a second time.
        TCustomForm* page = own == "TAnimationEditor" ? nullptr : Embed(own, *animation);
        // Compared before CheckBindings runs, because that check writes through the bound controls
        // and alters the animation.
        EXPECT_EQ(ComponentToText(animation), atRest) << "opening its pages changed it";
        bindingscheck::CheckBindings(*shared);
        if (page) {
            bindingscheck::CheckBindings(*page);
            // Counts pages of an animation's own, to prove that the loop really reached them: a
            // name that finds no page is passed over silently.
            ++opened;
        }
    }
    // The property, transform, series-values and expand pages at least.
    EXPECT_GE(opened, 4);
}

// The Animations tab, the animation tool's page: each animation of the tool shown in turn, as a
// click on its row shows it, leaves the tool and its animations as stored.
TEST_F(EveryAnimationPage, TheAnimationsTabShowsEachAnimationWithoutChangingIt)
{
    auto* tool = new TZebAnimationTool(chart);
    tool->SetName("Tool1");
    tool->SetParentChart(chart);
    TStringList* names = AnimationClassNames();
    ASSERT_NE(names, nullptr);
    for (int i = 0; i < names->Count(); ++i) {
        // The tool owns the animations and also gets them in its player's list, so they go when
        // the tool does.
        auto* animation = static_cast<TZebAnimation*>(FindClass(names->Get(i)).CreateComponent(tool));
        animation->SetName("Animation" + std::to_string(i + 1));
        tool->GetAnimate()->Animations().AddAnimation(animation);
        if (auto* onChart = dynamic_cast<TCustomAnimationChart*>(animation))
            onChart->SetChart(chart);
        else
            animation->SetOwnerChart(chart);
    }
    // The tool's text is recorded after the last animation was added; taken earlier, the additions
    // themselves would look like changes.
    String atRest = ComponentToText(tool);
    auto* page = new TFormZebAnimations(form.get());
    page->SetParent(form.get());
    page->SetBounds(300, 0, 480, 400);
    // This page is given the chart's Animations as its target, not the tool.
    page->SetTag(reinterpret_cast<std::int64_t>(&chart->Animations()));
    page->Show();
    // One row for each class created above, so a row number can also serve as an index into names.
    ASSERT_EQ(page->LBItems->Count(), names->Count());
    for (int row = 0; row < names->Count(); ++row) {
        SCOPED_TRACE(names->Get(row));
        page->LBItems->SetItemIndex(row);
        // Changing the index is followed by the click handler, which is what shows the row's
        // animation.
        page->LBItemsClick(page->LBItems);
        testkit::Pump(20);
        EXPECT_EQ(ComponentToText(tool), atRest) << "showing it changed the tool";
        // The check changes each bound value: what it leaves is the next row's rest.
        bindingscheck::CheckBindings(*page);
        atRest = ComponentToText(tool);
    }
}

}  // namespace
