// The series gallery as the editor opens it: adding and retyping series, cancelling, the list
// mode with sub-styles, the search, the functions page, the templates and the stored options.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/rtl/Random.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/Golden.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ValueList.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/Gallery.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/functions/StandardFunctions.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/GalleryUnits.h"
#include "tests/support/SourceDir.h"

namespace {

// Opens the series gallery by the routes a user takes: the chart list's add and change commands,
// the chart editor's button and the function chooser. The modal form lands in the handler
// installed by SetUp, which shows it, runs the test's action on it and returns the action's result
// as the dialog's result. A test therefore sets action first, makes the call, and then examines
// the chart. Checks on the open gallery belong in action, checks on the outcome after the call.
class GalleryDialog : public ::testing::Test {
public:
    static void SetUpTestSuite() { StartGalleryUnits(); }
    static void TearDownTestSuite() { StopGalleryUnits(); }

protected:
    void SetUp() override
    {
        form->SetBounds(0, 0, 500, 400);
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(false);
        chart->Title()->SetText("Sales");
        for (int s = 0; s < 2; ++s) {
            auto* line = new TLineSeries(form.get());
            line->SetName("Series" + IntToStr(s + 1));
            line->SetParentChart(chart);
            // Series1 gets 0, 2, 4, 6, 8 and Series2 gets 0, 3, 6, 9, 12; a later test relies on
            // the last value of the first series.
            for (int i = 0; i < 5; ++i) line->AppendValue(i * (s + 2));
        }
        list->SetParent(form.get());
        list->SetBounds(0, 300, 300, 90);
        list->SetChart(chart);
        form->Show();
        // The handler captures this, so it must not outlive the fixture. A form that is not a
        // gallery is cancelled at once and not counted in opened.
        previous = SetModalHandler([this](TCustomForm& f) {
            auto* gallery = dynamic_cast<TZebGallery*>(&f);
            if (!gallery) return static_cast<int>(mrCancel);
            ++opened;
            f.Show();
            // Without an action the gallery is simply cancelled.
            const int result = action ? action(*gallery) : mrCancel;
            f.Hide();
            return result;
        });
    }
    void TearDown() override
    {
        // The former handler goes back before the form is freed, so nothing can call into a
        // fixture that is being taken down.
        SetModalHandler(previous);
        form.reset();
    }
    TChartSeries* SeriesAt(int index) const { return chart->GetSeriesAt(index); }
    // Selects the miniature of cls on the shown page.
    static bool Pick(TChartGalleryPanel& panel, const TMetaClass& cls)
    {
        // Classes are compared by the address of their metaclass, so a miniature of a derived
        // class does not match. When none fits, the selection stays as it was and the result is
        // false.
        for (TGalleryChart* c : panel.Charts())
            if (c->NumSeries() > 0 && &c->GetSeriesAt(0)->ClassType() == &cls) {
                panel.SetSelectedChart(c);
                return true;
            }
        return false;
    }

    IsolatedRegistry registry;
    // Must be declared before chart and list, whose initializers take it as owner; members are
    // initialized in the order of declaration.
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart* chart = new TChart(form.get());
    TChartListBox* list = new TChartListBox(form.get());
    std::function<int(TZebGallery&)> action;
    TModalHandler previous;
    int opened = 0;
};

TEST_F(GalleryDialog, AddPicksABarSeriesFromTheStandardPage)
{
    action = [](TZebGallery& g) {
        EXPECT_EQ(g.TabPages->Tabs()->Get(0), TxtStandard);
        EXPECT_TRUE(Pick(*g.ChartGalleryPanel1, TBarSeries::StaticClass()));
        return static_cast<int>(mrOk);
    };
    // The call returns only after action has run and the gallery has closed, so the chart can be
    // examined straight away.
    TChartSeries* added = list->AddSeries();
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->Is<TBarSeries>());
    EXPECT_EQ(chart->NumSeries(), 3);
    // The new series joins the owner of the existing ones and takes the next name after Series1
    // and Series2.
    EXPECT_EQ(added->Owner(), SeriesAt(0)->Owner());
    EXPECT_EQ(added->Name(), "Series3");
    EXPECT_FALSE(chart->View3D()) << "the 3-D box follows the chart";
}

TEST_F(GalleryDialog, ChangeRetypesASeriesKeepingItsPointsAndCancelChangesNothing)
{
    // The first row is made both the current and the selected one, so there is a series to retype.
    list->SetItemIndex(0);
    list->SetSelected(0, true);
    action = [](TZebGallery& g) {
        // In change mode neither functions nor templates are offered.
        EXPECT_FALSE(g.TabFunctions->TabVisible());
        EXPECT_FALSE(g.TabTemplates->TabVisible());
        // The gallery opens with the miniature of the series' present type already selected.
        EXPECT_EQ(g.ChartGalleryPanel1->SelectedChart()->GetSeriesAt(0)->ClassName(), "TLineSeries");
        return static_cast<int>(mrCancel);
    };
    list->ChangeTypeOfSelected();
    // The count proves that the gallery did open, so the unchanged type below is the effect of
    // Cancel and not of a command that did nothing.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(SeriesAt(0)->Is<TLineSeries>());
    EXPECT_EQ(chart->NumSeries(), 2);

    action = [](TZebGallery& g) {
        EXPECT_TRUE(Pick(*g.ChartGalleryPanel1, TBarSeries::StaticClass()));
        return static_cast<int>(mrOk);
    };
    list->ChangeTypeOfSelected();
    ASSERT_TRUE(SeriesAt(0)->Is<TBarSeries>());
    EXPECT_EQ(SeriesAt(0)->Name(), "Series1");
    EXPECT_EQ(SeriesAt(0)->Count(), 5);
    // The last point was 4 * 2 = 8 in the line series and must still be there in the bar series.
    EXPECT_DOUBLE_EQ((*SeriesAt(0)->YValues())[4], 8);
    EXPECT_EQ(chart->NumSeries(), 2);
}

TEST_F(GalleryDialog, TheEditorsAddButtonOpensTheGallery)
{
    TChartEditor* editor = new TChartEditor(form.get());
    editor->SetChart(chart);
    // Two modal forms are nested here: the editor opens first, and the click on its button brings
    // the gallery into this same handler. The fixture's handler cannot serve, because it cancels
    // any form that is not a gallery.
    TModalHandler inner = SetModalHandler([&](TCustomForm& f) {
        f.Show();
        if (auto* g = dynamic_cast<TZebGallery*>(&f)) {
            Pick(*g->ChartGalleryPanel1, TAreaSeries::StaticClass());
            f.Hide();
            return static_cast<int>(mrOk);
        }
        // Casting to a reference throws if the form is neither a gallery nor the editor, so an
        // unexpected dialog cannot pass unnoticed.
        auto& d = dynamic_cast<TChartEditForm&>(f);
        EXPECT_TRUE(d.BAddSeries->Enabled());
        testkit::Click(*d.BAddSeries);
        f.Hide();
        return static_cast<int>(mrCancel);
    });
    editor->OpenEditorDialog();
    // The fixture's handler is put back here, and TearDown later restores the one before it.
    SetModalHandler(inner);
    // The editor itself was closed with Cancel, yet the series chosen in the gallery stays.
    ASSERT_EQ(chart->NumSeries(), 3);
    EXPECT_TRUE(SeriesAt(2)->Is<TAreaSeries>());
}

TEST_F(GalleryDialog, ListModeShowsSortedTypesAndTheSubStylesOfTheCurrentOne)
{
    // The display mode comes from the stored editor options, so it has to be written before the
    // gallery opens.
    WriteEditorInteger("GalleryMode", 1);
    list->SetItemIndex(0);
    action = [](TZebGallery& g) {
        EXPECT_TRUE(g.ChartListBox1->Visible());
        EXPECT_FALSE(g.TabTypes->Visible());
        EXPECT_EQ(g.CBPage->Text(), TxtStandard);
        std::vector<String> rows;
        // Titles are compared in upper case because std::is_sorted would otherwise put every
        // capital before the small letters.
        for (int i = 0; i < g.ChartListBox1->Count(); ++i) rows.push_back(UpperCase(g.ChartListBox1->SeriesAt(i)->Title()));
        EXPECT_GT(rows.size(), 8u);
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << ::testing::PrintToString(rows);
        // The current series' type is chosen, its sub-styles beside it.
        const int current = g.ChartListBox1->CurrentRow();
        EXPECT_TRUE(current >= 0 && g.ChartListBox1->SeriesAt(current)->Is<TLineSeries>());
        TLineSeries line(nullptr);
        int lineStyles = 0;
        // The expected number comes from the series class itself, so a style added there does not
        // break the test.
        line.ListGalleryStyles([&](const String&) { ++lineStyles; });
        EXPECT_EQ(g.ChartSubGallery->Charts().Count(), lineStyles);
        // The pie's sub-styles.
        for (int i = 0; i < g.ChartListBox1->Count(); ++i)
            if (g.ChartListBox1->SeriesAt(i)->Is<TPieSeries>()) {
                // The row is set from code and the click handler called by hand, which refills the
                // sub-styles for the pie.
                g.ChartListBox1->SetItemIndex(i);
                g.ChartListBox1Click(g.ChartListBox1);
            }
        TPieSeries probe(nullptr);
        int styles = 0;
        probe.ListGalleryStyles([&](const String&) { ++styles; });
        EXPECT_EQ(g.ChartSubGallery->Charts().Count(), styles);
        g.ChartSubGallery->SetSelectedChart(g.ChartSubGallery->GetChart(2));  // "Exploded"
        return static_cast<int>(mrOk);
    };
    TChartSeries* added = list->AddSeries();
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->Is<TPieSeries>());
    // The chosen sub-style must be applied to the new series and not only shown in the miniature:
    // the exploded pie arrives with its biggest slice moved out by 30.
    EXPECT_EQ(static_cast<TPieSeries*>(added)->ExplodeBiggest(), 30);
}

TEST_F(GalleryDialog, TheSearchListsEveryTypeWhoseDescriptionHoldsTheText)
{
    action = [](TZebGallery& g) {
        // The click must leave the box empty, so that the text set next is the whole search.
        testkit::Click(*g.ESearch);
        EXPECT_EQ(g.ESearch->Text(), "");
        g.ESearch->SetText("bAr");
        EXPECT_EQ(g.TabSeries->Caption(), TxtSearch);
        // Results can come from several pages, so the page tabs disappear while a search is
        // active.
        EXPECT_EQ(g.TabPages->Tabs()->Count(), 0);
        int expected = 0;
        // The expected count is taken from the registry by the same terms: functions and types
        // without gallery series are left out, and letter case is ignored.
        for (const auto& t : RegisteredSeriesTypes())
            expected += !t->FunctionClass && t->NumGallerySeries > 0 &&
                        UpperCase(t->DescriptionText()).find("BAR") != String::npos;
        EXPECT_GT(expected, 1);
        EXPECT_EQ(g.ChartGalleryPanel1->Charts().Count(), expected) << "every match, the rows grown";
        for (TGalleryChart* c : g.ChartGalleryPanel1->Charts())
            EXPECT_NE(UpperCase(c->SeriesType()->DescriptionText()).find("BAR"), String::npos);
        // A search selects nothing by itself; the user has to pick one of the matches.
        EXPECT_EQ(g.ChartGalleryPanel1->SelectedChart(), nullptr);
        // Emptying the text brings the page tabs back.
        g.ESearch->SetText("");
        EXPECT_GT(g.TabPages->Tabs()->Count(), 1);
        EXPECT_EQ(g.TabPages->Tabs()->Get(0), TxtStandard);
        return static_cast<int>(mrCancel);
    };
    EXPECT_EQ(list->AddSeries(), nullptr);
    EXPECT_EQ(opened, 1);
}

// A search of several words finds the types whose description holds every one of them, in any
// order and letter case, across the lines the description is shown in.
TEST_F(GalleryDialog, ASearchOfSeveralWordsFindsTheTypesHoldingThemAll)
{
    // Two blanks between words and reversed words must make no difference. "horizontal pie" finds
    // nothing although each word occurs in some description, which shows that one matching word is
    // not enough.
    const struct {
        const char* query;
        std::set<String> found;  // descriptions, their line breaks as blanks
    } cases[] = {
        {"horizontal bar", {"Horizontal Bar"}},
        {"BAR  horizontal", {"Horizontal Bar"}},
        {"fast line", {"Fast Line"}},
        {"line fast", {"Fast Line"}},
        {"horizontal line", {"Horizontal Line"}},
        {"horizontal", {"Horizontal Bar", "Horizontal Line", "Horizontal Area", "Horizontal Histogram"}},
        {"histogram horizontal", {"Horizontal Histogram"}},
        {"horizontal pie", {}},
    };
    action = [&](TZebGallery& g) {
        testkit::Click(*g.ESearch);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.query);
            g.ESearch->SetText(c.query);
            // A set leaves the order of the miniatures out of the comparison.
            std::set<String> found;
            for (TGalleryChart* chart : g.ChartGalleryPanel1->Charts()) {
                String text = chart->SeriesType()->DescriptionText();
                // Descriptions mark a line break with a carriage return, so it becomes a blank
                // before the comparison with the expected texts.
                std::replace(text.begin(), text.end(), '\r', ' ');
                found.insert(text);
            }
            EXPECT_EQ(found, c.found);
        }
        return static_cast<int>(mrCancel);
    };
    EXPECT_EQ(list->AddSeries(), nullptr);
}

TEST_F(GalleryDialog, TheFunctionsPageOpensOnAverageWithALivePreview)
{
    action = [](TZebGallery& g) {
        g.TabTypes->SetActivePage(g.TabFunctions);
        // The tab handler is called directly after the page is set, as the other page switches
        // here do, so the page is filled before it is examined.
        g.TabTypesChange(g.TabTypes);
        EXPECT_EQ(g.CBFuncPage->Items()->Get(0), TxtAll);
        EXPECT_EQ(g.LBFuncs->Items()->Get(g.LBFuncs->ItemIndex()), TxtAverage);
        EXPECT_FALSE(g.CB3D->Checked());
        EXPECT_FALSE(g.CBSmooth->Visible());
        TChart& preview = *g.ChartFunctions;
        // At least two series are needed: one with sample data and one that shows the computed
        // result.
        EXPECT_GE(preview.NumSeries(), 2);
        EXPECT_EQ(preview.GetSeriesAt(0)->Count(), 50);
        TChartSeries* output = g.PreviewFunction()->OutputSeries();
        EXPECT_NE(output, nullptr);
        EXPECT_GT(output->Count(), 0) << "the function computed its sample";
        // Moving the data bar must resize the sample at once, from 50 points to 20.
        g.TBData->SetPosition(20);
        EXPECT_EQ(preview.GetSeriesAt(0)->Count(), 20);
        return static_cast<int>(mrOk);
    };
    TChartSeries* added = list->AddSeries();
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added->FunctionObject(), nullptr);
    EXPECT_EQ(added->FunctionObject()->ClassName(), "TAverageZebFunction");
}

TEST_F(GalleryDialog, ChooseFunctionClassOffersOnlyFunctions)
{
    action = [](TZebGallery& g) {
        EXPECT_FALSE(g.TabSeries->TabVisible());
        EXPECT_EQ(g.TabTypes->ActivePage(), g.TabFunctions);
        // Nothing is picked here, so OK returns the function that was preselected.
        return static_cast<int>(mrOk);
    };
    const TMetaClass* chosen = ChooseFunctionClass(form.get());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->ClassName(), "TAverageZebFunction");
    // Cancel is reported as a null class, which a caller has to check before using the result.
    action = [](TZebGallery&) { return static_cast<int>(mrCancel); };
    EXPECT_EQ(ChooseFunctionClass(form.get()), nullptr);
}

TEST_F(GalleryDialog, TheParetoTemplateReplacesTheSeriesAndKeepsTitleAnd3D)
{
    // The view is given settings that can be recognized afterwards; the template must replace the
    // series without touching them.
    chart->SetView3D(true);
    chart->View3DOptions()->SetRotation(300);
    action = [](TZebGallery& g) {
        g.TabTypes->SetActivePage(g.TabTemplates);
        g.TabTypesChange(g.TabTypes);
        EXPECT_EQ(g.Templates->Charts().Count(), 4);
        // The template is found by the title of its miniature. The chart's own title stays
        // "Sales", so that title must not be copied along.
        for (TGalleryChart* c : g.Templates->Charts())
            if (c->Title()->Text() == TxtPareto) g.Templates->SetSelectedChart(c);
        return static_cast<int>(mrOk);
    };
    // A list without a current series: templates are offered.
    TOwnedPtr<TForm> host(new TForm(nullptr));
    auto* bare = new TChartListBox(host.get());
    bare->SetParent(host.get());
    bare->SetChart(chart);
    bare->SetItemIndex(-1);
    EXPECT_EQ(bare->AddSeries(), nullptr) << "a template makes no new series";
    ASSERT_EQ(chart->NumSeries(), 2);
    EXPECT_TRUE(SeriesAt(0)->Is<TBarSeries>());
    EXPECT_TRUE(SeriesAt(1)->Is<TLineSeries>());
    ASSERT_NE(SeriesAt(1)->FunctionObject(), nullptr);
    EXPECT_TRUE(SeriesAt(1)->FunctionObject()->Is<TParetoZebFunction>());
    // The Pareto line computes from exactly one source series.
    EXPECT_EQ(SeriesAt(1)->DataSources().Count(), 1);
    EXPECT_EQ(chart->Title()->Text(), "Sales");
    EXPECT_TRUE(chart->View3D());
    EXPECT_EQ(chart->View3DOptions()->Rotation(), 300);
}

TEST_F(GalleryDialog, TheGallerySizeIsRememberedAndNeverBelow100)
{
    // Only the width lies under the limit: 60 is raised to 100, while the height of 500 is used as
    // stored.
    WriteEditorInteger("GalleryWidth", 60);
    WriteEditorInteger("GalleryHeight", 500);
    int width = 0, height = 0;
    action = [&](TZebGallery& g) {
        width = g.Width();
        height = g.Height();
        // The new size is set inside the open gallery and must be stored even though the gallery
        // is then cancelled.
        g.SetBounds(0, 0, 640, 480);
        return static_cast<int>(mrCancel);
    };
    list->AddSeries();
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 500);
    EXPECT_EQ(ReadEditorInteger("GalleryWidth", 0), 640);
}

TEST_F(GalleryDialog, TheSeriesAndFunctionTabsAsUsersSeeThem)
{
    action = [](TZebGallery& g) {
        TBitmap picture;
        testkit::RenderToBitmap(g, picture);
        testsupport::ExpectMatchesGolden(picture, TV_SOURCE_DIR + "/tests/chart/editor/golden", "gallery_dialog_series");
        g.TabTypes->SetActivePage(g.TabFunctions);
        g.TabTypesChange(g.TabTypes);
        // The same bitmap is drawn again after the switch to the functions page, so the first
        // comparison has to come before it.
        testkit::RenderToBitmap(g, picture);
        testsupport::ExpectMatchesGolden(picture, TV_SOURCE_DIR + "/tests/chart/editor/golden", "gallery_dialog_functions");
        return static_cast<int>(mrCancel);
    };
    // The miniatures' sample values are random: the same ones each run.
    RandSeed = 1;
    list->AddSeries();
}

}  // namespace
