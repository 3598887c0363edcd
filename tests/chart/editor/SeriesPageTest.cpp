// The series page's General and Data Source tabs: what they show of a series, what their controls
// write, and the source editors they embed and ask before leaving.
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/SeriesLists.h"
#include "chart/core/SeriesSource.h"
#include "chart/core/TextRoutines.h"
#include "chart/core/ValueList.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/SeriesPage.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/EditorUnitsSuite.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/chart/editor/NumberRefusals.h"

// A source kind whose editor may refuse to be closed.
class TProbeSourceClass : public TZebSeriesSourceClass {
public:
    using TZebSeriesSourceClass::TZebSeriesSourceClass;
    String ListCaption() const override { return "Probe"; }
    // Only declared here, since the body needs the editor class defined further down.
    const TMetaClass* EditorFormClass() const override;
};

// Adds nothing of its own. It exists to have a class that can be registered as a source kind and
// recognised on a series.
class TProbeSource : public TZebSeriesSource {
    TV_CLASS(TProbeSource, TZebSeriesSource)
public:
    using TZebSeriesSource::TZebSeriesSource;
};

class TProbeSourceEditor : public TForm {
    TV_CLASS(TProbeSourceEditor, TForm)
public:
    explicit TProbeSourceEditor(TComponent* owner) : TForm(owner)
    {
        // The flag is read each time the form is asked to close, so a test can change the answer
        // while the editor is open.
        SetOnCloseQuery(TCloseQueryEvent([](TObject*, bool& can) { can = AllowClose; }));
    }
    // Static because the page creates the editor, and a test may need to set the answer without
    // holding the instance. It is shared by all instances, so a test that sets it to false has to
    // set it back.
    static inline bool AllowClose = true;
};

// Ties the source to TProbeSourceClass as its class object, so asking the source's class for a
// caption or an editor form reaches the overrides above. The empty body publishes no properties.
TV_PUBLISHED_AS(TProbeSource, TProbeSourceClass) {}
TV_PUBLISHED(TProbeSourceEditor) {}

const TMetaClass* TProbeSourceClass::EditorFormClass() const { return &TProbeSourceEditor::StaticClass(); }

namespace {

// A chart with one line of three labelled points, and the series page on a bare form. The tests
// drive the page through its controls and read the results from the series.
class SeriesPageTest : public EditorUnitsSuite {
protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 460, 340);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        line = new TLineSeries(form.get());
        line->SetName("Series1");
        line->SetParentChart(chart);
        // Count is read before each append, so the values are 5, 15 and 25 for "b", "C" and "a".
        // The capital letter makes sorting with and without case give different orders.
        for (const char* label : {"b", "C", "a"}) line->AppendValue(line->Count() * 10 + 5, label);
        page = new TFormZebSeries(form.get());
        page->SetParent(form.get());
        page->SetBounds(0, 0, 440, 300);
        form->Show();
        page->Show();
    }
    // Shows series on the given tab as the editor would. The names are cleared before they are
    // filled, so a test can call this repeatedly; the series is selected before the tab's handler
    // runs, because that handler works on the current series.
    void Load(TChartSeries* series, TTabSheet* tab)
    {
        page->CBSeries->Items()->Clear();
        FillSeriesNames(*page->CBSeries->Items(), chart->SeriesList(), true);
        page->SetCurrentSeries(series);
        page->SelectCurrentSeries();
        page->PageSeries->SetActivePage(tab);
        page->PageSeriesChange(page->PageSeries);
    }
    // Chooses row in combo as a user does: the selection, then the change handler.
    static void Choose(TComboBox& combo, int row)
    {
        combo.SetItemIndex(row);
        // The handler may be unset, and an empty one can't be called. It runs after the row is set
        // because it reads the new selection from the box.
        if (combo.OnChange()) combo.OnChange()(&combo);
    }
    // Labels in the points' present order, which is how the sorting tests see where each point
    // went.
    std::vector<String> Labels() const
    {
        std::vector<String> result;
        for (int i = 0; i < line->Count(); ++i) result.push_back(line->Labels().GetLabel(i));
        return result;
    }

    IsolatedRegistry registry;
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TLineSeries* line = nullptr;
    TFormZebSeries* page = nullptr;
};

TEST_F(SeriesPageTest, GeneralTabListsCustomAxesAndWritesTheChosenAxis)
{
    // The chart numbers its custom axes together, so the horizontal one is 0 and the vertical one
    // is 1.
    TChartAxis* horizontal = chart->CustomAxes()->AddAxis();
    horizontal->SetHorizontal(true);
    TChartAxis* vertical = chart->CustomAxes()->AddAxis();
    vertical->SetHorizontal(false);
    Load(line, page->TabGeneral);
    // Three fixed rows and the one custom axis of the matching direction. The other custom axis
    // must not be offered.
    ASSERT_EQ(page->CBHorizAxis->Items()->Count(), 4);
    ASSERT_EQ(page->CBVertAxis->Items()->Count(), 4);
    EXPECT_EQ(page->CBHorizAxis->Items()->Get(3), "Custom  0");
    // The number in the name is the axis' index in the chart's list, not its place in this box, so
    // the vertical box starts with 1.
    EXPECT_EQ(page->CBVertAxis->Items()->Get(3), "Custom  1");
    EXPECT_EQ(page->CBHorizAxis->ItemIndex(), 1);
    EXPECT_EQ(page->CBVertAxis->ItemIndex(), 0);
    EXPECT_FALSE(page->CBZDateTime->Visible());  // a line has no depth values

    Choose(*page->CBVertAxis, 3);
    // The choice takes two values on the series: the kind "custom" and the axis it refers to.
    // Either alone would not say where the series is drawn.
    EXPECT_EQ(line->VertAxis(), aCustomVertAxis);
    EXPECT_EQ(line->CustomVertAxis(), vertical);
    Choose(*page->CBHorizAxis, 2);
    EXPECT_EQ(line->HorizAxis(), aBothHorizAxis);
    // Shown again, the custom axis' row is selected and no rows are added twice.
    Load(line, page->TabGeneral);
    EXPECT_EQ(page->CBVertAxis->Items()->Count(), 4);
    EXPECT_EQ(page->CBVertAxis->ItemIndex(), 3);
    ASSERT_TRUE(testkit::RenderToPng(*page, "series_page_general.png"));
}

TEST_F(SeriesPageTest, SortRowsOrderThePoints)
{
    Load(line, page->TabGeneral);
    // "None", "Text", then the named value lists; the line's X values come ordered.
    ASSERT_GE(page->CBSortBy->Items()->Count(), 4);
    EXPECT_EQ(page->CBSortBy->Items()->Get(2), line->XValues()->Name());
    EXPECT_EQ(page->CBSortBy->ItemIndex(), 2);
    // An order can be chosen as soon as the points are sorted by something; case matters for the
    // text row alone.
    EXPECT_TRUE(page->CBSortOrder->Enabled());
    EXPECT_FALSE(page->CBCaseSensitive->Enabled());

    // The order is chosen first, so the sort by text already runs descending.
    Choose(*page->CBSortOrder, 1);
    Choose(*page->CBSortBy, 1);  // "Text", descending
    // Sorting by label gives up the order of the X values, since points can't in general follow
    // both.
    EXPECT_EQ(line->XValues()->Order(), loNone);
    EXPECT_TRUE(page->CBCaseSensitive->Enabled());
    // With case, capitals come before small letters, so descending gives b, a, C.
    EXPECT_EQ(Labels(), (std::vector<String>{"b", "a", "C"}));
    page->CBCaseSensitive->SetChecked(false);  // ignoring case: c before b before a
    EXPECT_TRUE(line->Labels().IgnoreCase());
    EXPECT_EQ(Labels(), (std::vector<String>{"C", "b", "a"}));

    // Found by its object, because the row depends on how many value lists the series names before
    // it.
    const int yRow = page->CBSortBy->Items()->IndexOfObject(line->YValues());
    ASSERT_GT(yRow, 2);
    Choose(*page->CBSortOrder, 0);
    Choose(*page->CBSortBy, yRow);  // by Y ascending: the points as added
    EXPECT_EQ(line->YValues()->Order(), loAscending);
    // Ascending Y is 5, 15, 25, which belong to "b", "C" and "a".
    EXPECT_EQ(Labels(), (std::vector<String>{"b", "C", "a"}));
    // "None" clears the sort on the list that had it and leaves nothing for the order box to act
    // on.
    Choose(*page->CBSortBy, 0);
    EXPECT_FALSE(page->CBSortOrder->Enabled());
    EXPECT_EQ(line->YValues()->Order(), loNone);
}

TEST_F(SeriesPageTest, LoadingWritesNothingAndTheLegendAndFormatControlsWrite)
{
    // A format set on the series itself, so that a page writing its own text back while it fills
    // the boxes would be noticed.
    line->SetValueFormat("0.00");
    Load(line, page->TabGeneral);
    EXPECT_FALSE(line->HasLegend());  // filling created no legend settings
    EXPECT_EQ(line->ValueFormat(), "0.00");
    // The box shows the format in the user's number notation, while the series keeps the neutral
    // "0.00".
    EXPECT_EQ(page->CBFormat->Text(), LocalizeNumberText("0.00"));
    page->PageControl1->SetActivePage(page->TabLegend);
    // From here on the same kind of control changes come from the user's side, and each must reach
    // the series at once, without an Apply button.
    page->CBShowInLegend->SetChecked(false);
    EXPECT_FALSE(line->ShowInLegend());
    page->ELegendText->SetText("Tilt");
    EXPECT_EQ(line->LegendTitle(), "Tilt");
    page->EPercentFormat->SetText("0 %");
    EXPECT_EQ(line->PercentFormat(), "0 %");
    ASSERT_TRUE(testkit::RenderToPng(*page, "series_page_legend.png"));
}

TEST_F(SeriesPageTest, CursorRowAndTheLegendItemsPicture)
{
    line->SetCursor(crCross);
    Load(line, page->TabGeneral);
    EXPECT_EQ(page->L27->Caption(), "&Cursor:");
    EXPECT_EQ(page->CBCursor->Text(), "Cross");
    // The row is looked up by name, so the test doesn't depend on the order in which the cursors
    // are listed.
    Choose(*page->CBCursor, page->CBCursor->Items()->IndexOf("HandPoint"));
    EXPECT_EQ(line->Cursor(), crHandPoint);
    // Copied out of the dialog, which is gone by the time the value is checked.
    TCursor shown = crNone;
    {
        // Must exist before the click, which doesn't return until the dialog has closed. The
        // dialog has to open on the series' present cursor, and its OK has to write the new one.
        OnNextModal<TMouseCursorEdit> dialog([&](TMouseCursorEdit& d) {
            shown = d.Cursor();
            d.CBCursor->SetItemIndex(d.CBCursor->Items()->IndexOf("ZebHand"));
            d.CBCursorChange(d.CBCursor);
            return mrOk;
        });
        testkit::Click(*page->SpeedButton1);
    }
    EXPECT_EQ(shown, crHandPoint);
    EXPECT_EQ(line->Cursor(), crZebHand);
    EXPECT_EQ(page->CBCursor->Text(), "ZebHand");

    page->PageControl1->SetActivePage(page->TabLegend);
    // The picture editor is looked for after this handler has run for the legend tab.
    page->PageControl1Change(page->PageControl1);
    TBackImageEditor* picture = nullptr;
    // The embedded editor is found by its type among the tab's children; the loop stops at the
    // first one.
    for (int i = 0; i < page->TabLegend->ControlCount() && !picture; ++i)
        picture = dynamic_cast<TBackImageEditor*>(page->TabLegend->Controls(i));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture(), line->Legend()->Picture());
    // The legend item's picture has no use for the bounds tab, so it is hidden, and the editor
    // starts below the text box and doesn't cover it.
    EXPECT_FALSE(picture->TabBounds->TabVisible());
    EXPECT_GE(picture->Top(), page->ELegendText->Top() + page->ELegendText->Height());
    // Another series brings its own legend item's picture.
    auto* other = new TLineSeries(form.get());
    other->SetName("Series2");
    other->SetParentChart(chart);
    // The picture editor found above is still used after this: loading another series must point
    // it at that series' picture, or edits would go to the first one.
    Load(other, page->TabGeneral);
    EXPECT_EQ(picture->Picture(), other->Legend()->Picture());
    EXPECT_EQ(page->CBCursor->Text(), "Default");
}

TEST_F(SeriesPageTest, DepthControlsShowOnlyForTwoValueLists)
{
    auto* bubble = new TBubbleSeries(form.get());
    bubble->SetName("Bubble1");
    bubble->SetParentChart(chart);
    // The element type is spelled out because the two pointers have different types, from which
    // none could be deduced.
    for (TChartSeries* s : std::initializer_list<TChartSeries*>{line, bubble}) {
        Load(s, page->TabGeneral);
        // With X and Y values alone 2 < 3 holds and the controls show; a series with a third list
        // gives 3 < 3 and they hide.
        EXPECT_EQ(page->EDepth->Visible(), s->ValueLists().Count() < 3) << s->Name();
        EXPECT_EQ(page->CBDepth->Visible(), s->ValueLists().Count() < 3) << s->Name();
    }
}

TEST_F(SeriesPageTest, RandomStyleShowsTheDefaultCount)
{
    Load(line, page->TabDataSource);
    Choose(*page->CBDataSourcestyle, 1);
    EXPECT_TRUE(page->PanelRandomSource->Visible());
    // The line has three points, yet the box offers the series' default count and not the present
    // one.
    EXPECT_EQ(page->ESamples->Text(), IntToStr(line->DefaultSampleCount()));
    EXPECT_TRUE(page->CBSamplesDefault->Checked());
    // Checked and disabled together: the count is already the default, so there is nothing to
    // return to.
    EXPECT_FALSE(page->CBSamplesDefault->Enabled());
    page->ESamples->SetText("7");
    EXPECT_FALSE(page->CBSamplesDefault->Checked());
    EXPECT_TRUE(page->CBSamplesDefault->Enabled());
    // Typing the default number counts as choosing the default; the box compares values and
    // doesn't remember that something was typed.
    page->ESamples->SetText(IntToStr(line->DefaultSampleCount()));
    EXPECT_TRUE(page->CBSamplesDefault->Checked());
    page->ESamples->SetText("7");
    page->BApplyRandom->Click();
    // Applying replaces the points instead of adding to them: 7, not 3 + 7.
    EXPECT_EQ(line->Count(), 7);
}

// Choosing "Random" can be applied at once; a series already random opens with nothing to apply;
// a count that is not a number stays as typed.
TEST_F(SeriesPageTest, RandomApplyFollowsTheChoiceAndKeepsWhatIsTyped)
{
    Load(line, page->TabDataSource);
    // The fixture never marks the line's data as manual, so the page takes it as random without a
    // choice being made.
    ASSERT_EQ(page->CBDataSourcestyle->ItemIndex(), 1);
    EXPECT_FALSE(page->BApplyRandom->Enabled());
    // Each text must survive as typed, so that a user can pass through an invalid state while
    // editing; even so, it counts as a change that can be applied.
    for (const char* text : {"abc", "a", "12x"}) {
        page->ESamples->SetText(text);
        EXPECT_EQ(page->ESamples->Text(), text);
        EXPECT_TRUE(page->BApplyRandom->Enabled()) << text;
    }

    // Leaving the style and coming back makes it a fresh choice, which can be applied even though
    // no count has been typed since.
    Choose(*page->CBDataSourcestyle, 0);
    Choose(*page->CBDataSourcestyle, 1);
    EXPECT_TRUE(page->BApplyRandom->Enabled());
    page->BApplyRandom->Click();
    // The default count is used, not the 12 at the start of the "12x" typed before the style was
    // chosen again.
    EXPECT_EQ(line->Count(), line->DefaultSampleCount());
    EXPECT_FALSE(page->BApplyRandom->Enabled());
}

// A grid series fills count x count cells: before, "Random" took up to 1,000,000 for it (4097
// took 8 s and 2.1 GB). Its box takes no more than the grid's cells hold, and says why.
TEST_F(SeriesPageTest, RandomCountOfAGridIsBoundByItsCells)
{
    auto* surface = new TSurfaceSeries(form.get());
    surface->SetName("Series2");
    surface->SetParentChart(chart);
    // The argument is the side of the grid, so 3 gives 3 x 3 = 9 points.
    surface->FillWithSamples(3);
    ASSERT_EQ(surface->Count(), 9);
    Load(surface, page->TabDataSource);
    Choose(*page->CBDataSourcestyle, 1);
    // The box shows the side, 3, and not the 9 points, so the limit below is one for the side as
    // well.
    ASSERT_EQ(page->ESamples->Text(), "3");
    // One above the limit, the smallest count that has to be refused.
    page->ESamples->SetText(IntToStr(MaxGridSide + 1));
    // The refusal comes on Apply and not while typing. RefusedWhile collects the messages given
    // during the call, so the list also shows that there was exactly one.
    EXPECT_EQ(RefusedWhile([&] { page->BApplyRandom->Click(); }),
              std::vector<String>{"Number of sample values must be between 0 and " + IntToStr(MaxGridSide)});
    // A refused count puts the last good one back and leaves the series' points as they were.
    EXPECT_EQ(page->ESamples->Text(), "3");
    EXPECT_EQ(surface->Count(), 9);
    page->ESamples->SetText("4");
    EXPECT_TRUE(RefusedWhile([&] { page->BApplyRandom->Click(); }).empty());
    // The box works again after a refusal: 4 x 4 = 16 points.
    EXPECT_EQ(surface->Count(), 16);
}

TEST_F(SeriesPageTest, ASourceKindsEditorIsEmbeddedAndAskedBeforeLeaving)
{
    // The list is shared by the whole program. The kind is added before Load, which fills the
    // style box, and taken out again at the end of the test.
    SeriesSourceClassList().push_back(&TProbeSource::StaticClass());
    auto* source = new TProbeSource(line);  // owned by the series, as the editor makes them
    source->SetName("Probe1");
    line->SetDataSource(source);
    Load(line, page->TabDataSource);
    const int row = page->CBDataSourcestyle->Items()->IndexOf("Probe");
    ASSERT_EQ(row, 4);  // after "Manual", "Random", "Series", "Function"
    EXPECT_EQ(page->CBDataSourcestyle->ItemIndex(), row);
    // The page built this form from the class that EditorFormClass names; the test never creates
    // one itself.
    auto* editor = dynamic_cast<TProbeSourceEditor*>(page->DataSourceEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Parent(), page->Panel2);

    // While the editor refuses, the page neither closes nor changes tab nor drops the editor.
    TProbeSourceEditor::AllowClose = false;
    // Starts as true, so a false afterwards can only have been set by the handler. The same goes
    // for allow below.
    bool canClose = true;
    page->FormCloseQuery(page, canClose);
    EXPECT_FALSE(canClose);
    bool allow = true;
    page->PageSeriesChanging(page->PageSeries, allow);
    EXPECT_FALSE(allow);
    page->PageSeriesChange(page->PageSeries);
    // Closing is allowed again before the next choice, which has to get rid of the editor.
    TProbeSourceEditor::AllowClose = true;

    // "Manual" frees the editor and the series' own source.
    Choose(*page->CBDataSourcestyle, 0);
    EXPECT_EQ(page->DataSourceEditor(), nullptr);
    EXPECT_EQ(line->DataSource(), nullptr);
    // Asked by name through the owner, because source points to a freed object by now and must not
    // be used.
    EXPECT_EQ(line->FindComponent("Probe1"), nullptr);
    auto& list = SeriesSourceClassList();
    // Takes the kind out again, so that later tests don't find a fifth style in their boxes.
    list.erase(std::remove(list.begin(), list.end(), &TProbeSource::StaticClass()), list.end());
}

TEST_F(SeriesPageTest, MarkStyleNamesFollowTheStyleValues)
{
    TStringList names;
    GetMarkStyleNames(names);
    // Fifteen names for the style values 0 to 14. A name's position is its style's value, so the
    // first, an early and the last one are checked to catch a shift.
    ASSERT_EQ(names.Count(), 15);
    EXPECT_EQ(names.Get(0), "Value");
    EXPECT_EQ(names.Get(2), "Label Only");
    EXPECT_EQ(names.Get(14), "Label Or Value");
}

// The page listens to the chart of the series it shows; a chart freed first is forgotten, so the next
// series' chart is listened to (and the freed one is never touched).
TEST_F(SeriesPageTest, AChartFreedFirstIsForgottenAndTheNextOneListenedTo)
{
    Load(line, page->TabGeneral);
    // IndexOf gives -1 for a listener that isn't there, so 0 or more means the page is registered.
    EXPECT_GE(chart->Listeners().IndexOf(page), 0);
    // The page still shows a series of this chart when it goes, so it has to drop its reference
    // during the destruction; the next Load would otherwise work with a dead chart.
    chart->Free();
    chart = new TChart(form.get());
    auto* other = new TLineSeries(form.get());
    other->SetParentChart(chart);
    // Load takes the series names from the fixture's chart, so the member had to be set to the new
    // chart first.
    Load(other, page->TabGeneral);
    EXPECT_GE(chart->Listeners().IndexOf(page), 0);
}

}  // namespace
