// The pointer page: its style combo and gallery, sizes, 3-D boxes, colours and the boxes it loads;
// the bubble page; and the line page's "Point" tab in the series form.
#include <gtest/gtest.h>

#include <functional>

#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartEvents.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/pages/CustomSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/editor/GalleryUnits.h"

namespace {

// Opens pointer pages on a form that also holds a chart with one point series. Open makes a page,
// passes it the edited series or pointer through its Tag and shows it, which is when the page
// loads. Choose and ShowTab then act for the user by setting a control and raising its change
// event by hand. A test that deletes the series must also clear the fixture's pointer to it.
class PointerPage : public ::testing::Test {
public:
    static void SetUpTestSuite() { StartGalleryUnits(); }
    static void TearDownTestSuite() { StopGalleryUnits(); }

protected:
    void SetUp() override
    {
        form->SetBounds(0, 0, 460, 340);
        chart->SetParent(form.get());
        // Placed below the area the pages use, which ends at y 210, so that chart and page can be
        // seen together.
        chart->SetBounds(0, 220, 300, 100);
        // The tests of the 3-D boxes start from this flat chart and switch the third dimension on
        // themselves.
        chart->SetView3D(false);
        point->SetName("Series1");
        point->SetParentChart(chart);
        for (int i = 0; i < 4; ++i) point->AppendValue(i);
        form->Show();
    }
    // A page for object (a series or a pointer) on the form, shown.
    TSeriesPointerEditor& Open(TObject* object, const TMetaClass& cls = TSeriesPointerEditor::StaticClass())
    {
        // Made through the class record, so one helper also opens descendant pages such as the
        // bubble page. The form owns the page.
        auto* page = static_cast<TSeriesPointerEditor*>(cls.CreateInstance(form.get()));
        page->SetAlign(alNone);
        page->SetBounds(0, 0, 380, 210);
        page->SetParent(form.get());
        // Set before Show, because the page reads its object from the Tag when it is shown. To
        // edit another object, a page is hidden, given a new Tag and shown again.
        page->SetTag(reinterpret_cast<std::int64_t>(object));
        page->Show();
        return *page;
    }
    static void Choose(TComboBox& combo, int row)
    {
        combo.SetItemIndex(row);
        // Setting the row is not relied on to raise the event, so the combo's handler is called
        // directly.
        combo.OnChange()(&combo);
    }
    static void ShowTab(TSeriesPointerEditor& page, TTabSheet* tab)
    {
        page.PageControl1->SetActivePage(tab);
        page.PageControl1Change(page.PageControl1);
    }

    // The form embedded into the tab when it was first shown, if any.
    template <class E>
    static E* Embedded(TTabSheet* tab)
    {
        // Looks at the tab's direct children only and returns the first one of the wanted type.
        for (int i = 0; i < tab->ControlCount(); ++i)
            if (auto* e = dynamic_cast<E*>(tab->Controls(i))) return e;
        return nullptr;
    }

    // Declared first, because the chart and the series below are created with this form as their
    // owner, and members are initialised in order of declaration.
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart* chart = new TChart(form.get());
    TPointSeries* point = new TPointSeries(form.get());
};

TEST_F(PointerPage, TheStyleRowsAreAlphabeticalAndWriteTheirOwnStyle)
{
    TSeriesPointerEditor& page = Open(point);
    TStrings& rows = *page.CBStyle->Items();
    ASSERT_EQ(rows.Count(), 16);
    // Strictly increasing, so two equal names would fail as well. The comparison ignores case.
    for (int i = 1; i < rows.Count(); ++i) EXPECT_LT(CompareText(rows.Get(i - 1), rows.Get(i)), 0);
    const struct {
        const char* row;
        TSeriesPointerStyle style;
    } cases[] = {{"Arrow", psArrow}, {"Square", psRectangle}, {"Diagonal Cross", psDiagCross}, {"Nothing", psNothing}};
    for (const auto& c : cases) {
        // Rows are found by their text, because alphabetical order means that a row's number is
        // not the style's value. The page has to translate between the two.
        Choose(*page.CBStyle, rows.IndexOf(c.row));
        EXPECT_EQ(point->Pointer()->Style(), c.style) << c.row;
    }
    // The combo's rows draw the style beside the text.
    Choose(*page.CBStyle, rows.IndexOf("Square"));
    ShowTab(page, page.TabStyle);
    EXPECT_TRUE(testkit::RenderToPng(page, ::testing::TempDir() + "pointer-style.png"));
}

TEST_F(PointerPage, TheStyleGalleryShowsEveryStyleAndFollowsTheCombo)
{
    // Set before the page opens, so that the gallery has a known style to select.
    point->Pointer()->SetStyle(psDiamond);
    TSeriesPointerEditor& page = Open(point);
    ShowTab(page, page.TabStyle);
    TChartGalleryPanel& gallery = *page.StyleGallery;
    ASSERT_EQ(gallery.Charts().Count(), 16);
    // The gallery lists its miniatures in the order of the combo's rows, so one index serves both.
    const int diamond = page.CBStyle->Items()->IndexOf("Diamond");
    EXPECT_EQ(gallery.Charts().IndexOf(gallery.SelectedChart()), diamond) << "the current style is selected";
    EXPECT_EQ(point->Pointer()->Style(), psDiamond) << "showing the gallery writes nothing";
    // A click on a miniature writes its style and moves the combo.
    const int star = page.CBStyle->Items()->IndexOf("Star");
    testkit::Click(*gallery.GetChart(star));
    EXPECT_EQ(point->Pointer()->Style(), psStar);
    EXPECT_EQ(page.CBStyle->ItemIndex(), star);
    auto* symbol = static_cast<TPointSeries*>(gallery.GetChart(star)->GetSeriesAt(0));
    EXPECT_EQ(symbol->Pointer()->Style(), psStar);
    // The symbol is a quarter of a quarter of the gallery's width, rounded to the nearest whole
    // number. A width of 360 would give 90, then 22.5, then 23.
    EXPECT_EQ(symbol->Pointer()->HorizSize(), static_cast<int>(std::lround(gallery.Width() / 4.0 * 0.25)));
}

TEST_F(PointerPage, APointerAloneHidesTheSeriesBoxesAndA2DChartDisablesThe3DBoxes)
{
    // The page's object may be a bare pointer instead of a series. The boxes that write to the
    // series are then hidden, as there is no series to write to.
    TSeriesPointerEditor& alone = Open(point->Pointer());
    EXPECT_FALSE(alone.CBColorEach->Visible());
    EXPECT_FALSE(alone.CBIgnoreNulls->Visible());
    EXPECT_EQ(alone.Pointer(), point->Pointer());
    TSeriesPointerEditor& page = Open(point);
    EXPECT_TRUE(page.CBColorEach->Visible());
    // On a flat chart the style makes no difference: both boxes stay disabled for each of these.
    for (const char* row : {"Square", "Circle", "Triangle", "Star"}) {
        Choose(*page.CBStyle, page.CBStyle->Items()->IndexOf(row));
        EXPECT_FALSE(page.CB3dPoint->Enabled()) << row;
        EXPECT_FALSE(page.CBPoDark->Enabled()) << row;
    }
    chart->SetView3D(true);
    // A style is chosen again after the switch to 3-D, which gives the page an occasion to work
    // out the enabling anew.
    Choose(*page.CBStyle, page.CBStyle->Items()->IndexOf("Triangle"));
    EXPECT_TRUE(page.CB3dPoint->Enabled());
    // The nulls box writes the series' treatment.
    page.CBIgnoreNulls->SetChecked(true);
    EXPECT_EQ(point->TreatNulls(), tnIgnore);
    page.CBIgnoreNulls->SetChecked(false);
    EXPECT_EQ(point->TreatNulls(), tnDontPaint);
}

// A pointer edited alone goes with its series: the page lets go of it, and its controls, changed
// afterwards, write to nothing (under AddressSanitizer a write would be to freed memory).
TEST_F(PointerPage, APointerAloneIsLetGoWhenItsSeriesIsFreed)
{
    TSeriesPointerEditor& page = Open(point->Pointer());
    ASSERT_EQ(page.Pointer(), point->Pointer());
    delete point;
    // Cleared so that nothing in the fixture keeps the address of the deleted series.
    point = nullptr;
    EXPECT_EQ(page.Pointer(), nullptr);
    EXPECT_FALSE(page.PageControl1->Enabled());
    page.CBDrawPoint->Toggle();
    page.CBInflate->Toggle();
    // Moving by one from the current position makes sure the value really changes, so that the
    // control's change code has something to act on.
    page.UDPointDepth->SetPosition(page.UDPointDepth->Position() + 1);
    page.TBTransp->SetPosition(page.TBTransp->Position() + 1);
}

TEST_F(PointerPage, SizesWriteOnlyChangesAndEqualSidesShowInTheSizeBox)
{
    point->Pointer()->SetHorizSize(5);
    point->Pointer()->SetVertSize(7);
    TSeriesPointerEditor& page = Open(point);
    // With unequal sides the common size box shows the larger one, here 7 of 5 and 7.
    EXPECT_EQ(page.UDSize->Position(), 7);
    page.ESize->SetText("7");  // the larger size already: nothing written
    EXPECT_EQ(point->Pointer()->HorizSize(), 5);
    // Now both sides are 7, and the common box keeps showing 7. The 9 typed there next goes to
    // both sides and into their own boxes.
    page.SEPointHorizSize->SetText("7");
    EXPECT_EQ(point->Pointer()->HorizSize(), 7);
    EXPECT_EQ(page.ESize->Text(), "7");
    page.ESize->SetText("9");
    EXPECT_EQ(point->Pointer()->HorizSize(), 9);
    EXPECT_EQ(point->Pointer()->VertSize(), 9);
    EXPECT_EQ(page.SEPointVertSize->Text(), "9");
}

TEST_F(PointerPage, ColoursLoadedBoxesAndTransparency)
{
    point->Pointer()->Brush()->SetColor(clAutomatic);
    point->Pointer()->Pen()->SetColor(clAutomatic);
    point->Pointer()->SetFullGradient(true);
    // Opened after the colours and the gradient flag are set, because the checks below are about
    // what the page loads.
    TSeriesPointerEditor& page = Open(point);
    EXPECT_TRUE(page.CBDefBrushColor->Checked());
    EXPECT_TRUE(page.CBFullGradient->Checked()) << "loaded with the other boxes";
    page.CBDefBrushColor->SetChecked(false);
    EXPECT_EQ(point->Pointer()->Pen()->Color(), clBlack);
    EXPECT_EQ(point->Pointer()->Brush()->Color(), clAutomatic);
    page.CBFullGradient->SetChecked(false);
    EXPECT_FALSE(point->Pointer()->FullGradient());
    // Moving the bar writes the pointer's transparency and refreshes the label beside it, so 35
    // shows as "35 %".
    page.TBTransp->SetPosition(35);
    EXPECT_EQ(point->Pointer()->Transparency(), 35);
    EXPECT_EQ(page.LColorTransp->Caption(), "35 %");
    // A hidden pointer has no use for a style, so the combo is disabled along with it.
    page.CBDrawPoint->SetChecked(false);
    EXPECT_FALSE(point->Pointer()->Visible());
    EXPECT_FALSE(page.CBStyle->Enabled());
}

TEST_F(PointerPage, TheBubblePageHidesVisibilityAndSizes)
{
    auto* bubble = new TBubbleSeries(form.get());
    bubble->SetParentChart(chart);
    // The bubble page is a descendant of the pointer page and is handled here through the base
    // type. It keeps only the common size box visible out of the size controls checked.
    TSeriesPointerEditor& page = Open(bubble, TBubbleSeriesEditor::StaticClass());
    EXPECT_FALSE(page.CBDrawPoint->Visible());
    EXPECT_FALSE(page.SEPointHorizSize->Visible());
    EXPECT_FALSE(page.Label2->Visible());
    EXPECT_TRUE(page.ESize->Visible());
}

TEST_F(PointerPage, TheLinePageHasAPointTabThatEditsTheLinesPointers)
{
    auto* line = new TLineSeries(form.get());
    line->SetName("Series2");
    line->SetParentChart(chart);
    auto* series = new TFormZebSeries(form.get());
    series->SetParent(form.get());
    series->SetBounds(0, 0, 440, 300);
    series->Show();
    // The names are filled in before a series is made current, so that the series form has both
    // series in its combo.
    FillSeriesNames(*series->CBSeries->Items(), chart->SeriesList(), true);
    for (int pass = 0; pass < 2; ++pass) {  // shown twice: still one "Point" tab
        series->SetCurrentSeries(line);
        series->SelectCurrentSeries();
        // Hiding and showing the class editor repeats the moment at which it adds the tab, which
        // must not add a second one.
        series->ClassEditor()->Hide();
        series->ClassEditor()->Show();
    }
    int points = 0;
    TTabSheet* tab = nullptr;
    for (int i = 0; i < series->PageSeries->PageCount(); ++i)
        if (series->PageSeries->Pages(i)->Caption() == "Point") {
            // The loop keeps the last match. The count asserted below guarantees that it is also
            // the only one.
            ++points;
            tab = series->PageSeries->Pages(i);
        }
    ASSERT_EQ(points, 1);
    EXPECT_EQ(tab->PageIndex(), 1);
    TSeriesPointerEditor* page = nullptr;
    // The pointer is assigned anew at each child, so it ends up null when no child is a pointer
    // page.
    for (int i = 0; i < tab->ControlCount(); ++i)
        if ((page = dynamic_cast<TSeriesPointerEditor*>(tab->Controls(i)))) break;
    ASSERT_NE(page, nullptr);
    page->CBDrawPoint->SetChecked(true);
    Choose(*page->CBStyle, page->CBStyle->Items()->IndexOf("Triangle"));
    EXPECT_TRUE(line->Pointer()->Visible());
    // The edits went to the line's own pointer, although the page sits in a tab of the series
    // form.
    EXPECT_EQ(line->Pointer()->Style(), psTriangle);
    series->PageSeries->SetActivePage(tab);
    EXPECT_TRUE(testkit::RenderToPng(*form, ::testing::TempDir() + "line-point-tab.png"));
    // Another series' page takes the tab away with it.
    series->SetCurrentSeries(point);
    // The point series has a page of its own, so the tab that belonged to the line's page must go
    // when the selection moves.
    series->SelectCurrentSeries();
    for (int i = 0; i < series->PageSeries->PageCount(); ++i)
        EXPECT_NE(series->PageSeries->Pages(i)->Caption(), "Point");
}

TEST_F(PointerPage, TheAttributeTabsEmbedEditorsOfThePointersAttributes)
{
    auto* line = new TLineSeries(form.get());
    line->SetParentChart(chart);
    TSeriesPointer& pointer = *line->Pointer();
    TBitmap bitmap(8, 8, pf24bit);
    // The Picture case reads the graphic's transparent flag, so the pointer needs a graphic before
    // the page is opened.
    pointer.Picture()->SetGraphic(&bitmap);
    TSeriesPointerEditor& page = Open(line);
    // One row per attribute tab: edit finds the embedded editor and changes a single setting, and
    // edited reads that setting back from the line's pointer. An assertion failing inside edit
    // leaves only the lambda, so edited is still evaluated afterwards.
    const struct {
        const char* name;
        TTabSheet* tab;
        std::function<void(TTabSheet*)> edit;
        std::function<bool()> edited;
    } cases[] = {
        {"Pattern", page.TabPattern,
         [&](TTabSheet* tab) {
             auto* e = Embedded<TBrushDialog>(tab);
             ASSERT_NE(e, nullptr);
             // The editor must hold the pointer's own brush and not a copy, so that the edit shows
             // up in the chart.
             EXPECT_EQ(e->Brush(), pointer.Brush());
             e->CBClear->SetChecked(true);
         },
         [&] { return pointer.Brush()->Style() == bsClear; }},
        {"Border", page.TabBorder,
         [&](TTabSheet* tab) {
             auto* e = Embedded<TPenDialog>(tab);
             ASSERT_NE(e, nullptr);
             e->CBVisible->SetChecked(false);
         },
         [&] { return !pointer.Pen()->Visible(); }},
        {"Shadow", page.TabShadow,
         [](TTabSheet* tab) {
             auto* e = Embedded<TZebShadowEditor>(tab);
             ASSERT_NE(e, nullptr);
             e->Edit1->SetText("7");
         },
         [&] { return pointer.Shadow()->HorizSize() == 7; }},
        {"Emboss", page.TabEmboss,
         [](TTabSheet* tab) {
             auto* e = Embedded<TZebShadowEditor>(tab);
             ASSERT_NE(e, nullptr);
             // Shadow and Emboss use the same editor class. The check for this row also wants the
             // shadow to be still 7, so it depends on the Shadow row having run before it.
             e->Edit1->SetText("9");
         },
         [&] { return pointer.Emboss()->HorizSize() == 9 && pointer.Shadow()->HorizSize() == 7; }},
        {"Picture", page.TabPicture,
         [](TTabSheet* tab) {
             auto* e = Embedded<TBackImageEditor>(tab);
             ASSERT_NE(e, nullptr);
             e->CBTransp->SetChecked(true);
         },
         [&] { return pointer.Picture()->Graphic()->Transparent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowTab(page, c.tab);
        ShowTab(page, c.tab);  // shown again: still one editor
        int forms = 0;
        // The embedded editors are forms, so counting the forms among the tab's children shows
        // whether a second one was added.
        for (int i = 0; i < c.tab->ControlCount(); ++i) forms += dynamic_cast<TForm*>(c.tab->Controls(i)) != nullptr;
        ASSERT_EQ(forms, 1);
        c.edit(c.tab);
        EXPECT_TRUE(c.edited());
        EXPECT_TRUE(testkit::RenderToPng(page, ::testing::TempDir() + "pointer-" + c.name + ".png"));
    }
    // Shown for another series, the editors follow; once that series is gone they hold nothing.
    page.Hide();
    // The same page is reused with its editors already made. Showing it again has to rebind them
    // from the line's pointer to this one's.
    page.SetTag(reinterpret_cast<std::int64_t>(point));
    page.Show();
    EXPECT_EQ(Embedded<TBrushDialog>(page.TabPattern)->Brush(), point->Pointer()->Brush());
    EXPECT_EQ(Embedded<TZebShadowEditor>(page.TabEmboss)->Shadow(), point->Pointer()->Emboss());
    // The embedded editors hold addresses of the pointer's brush, pen and picture, which go with
    // the series. Each of the three must therefore report null afterwards.
    delete point;
    point = nullptr;
    EXPECT_EQ(Embedded<TBrushDialog>(page.TabPattern)->Brush(), nullptr);
    EXPECT_EQ(Embedded<TPenDialog>(page.TabBorder)->Pen(), nullptr);
    EXPECT_EQ(Embedded<TBackImageEditor>(page.TabPicture)->Picture(), nullptr);
    // Its bound controls, changed then, write to nothing.
    page.CBInflate->Toggle();
    page.UDPointDepth->SetPosition(page.UDPointDepth->Position() + 1);
}

}  // namespace
