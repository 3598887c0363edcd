// The series page's Marks tab on a live chart: style, child boxes, tail and the ready-made looks.
#include <gtest/gtest.h>

#include <vector>

#include "chart/core/Callout.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/MarkShapes.h"
#include "chart/core/MarksTail.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZebSelected.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/MarksPage.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/SeriesPage.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ChartRoundTrip.h"
#include "tests/chart/editor/EditorUnitsSuite.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// Runs the real editor dialog on a chart with a two-point bar series and an empty line series, and
// drives its marks page as a user would. Open goes to the Marks tab of one series and hands the
// page to the test's action while the dialog is up; ShowTab then moves between the inner tabs. The
// tests compare the controls with the live series' marks, during the dialog or after it has
// closed. Message boxes are answered by the fixture and their texts kept in asked.
class MarksPageTest : public EditorUnitsSuite {
protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 500, 400);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(false);
        bars = new TBarSeries(form.get());
        bars->SetName("Series1");
        bars->SetParentChart(chart);
        for (double y : {5.0, 7.0}) bars->AppendValue(y, "Lbl");
        empty = new TLineSeries(form.get());
        empty->SetName("Series2");
        empty->SetParentChart(chart);
        editor = new TChartEditor(form.get());
        editor->SetChart(chart);
        // Answers every dialog without waiting for a user: Yes to message boxes, so deletions go
        // ahead, and OK to other kinds. The texts are kept in the order they were asked.
        previousDialogs = SetDialogHandler([this](const TDialogRequest& r) {
            asked.push_back(r.Text);
            return r.Kind == dkMessageDlg ? mrYes : IDOK;
        });
    }
    void TearDown() override
    {
        // The installed handler captures this fixture, so the earlier one goes back before the
        // fixture ends. Resetting the form then frees the chart, series and editor it owns.
        SetDialogHandler(previousDialogs);
        form.reset();
    }
    // Opens the editor on the Marks tab of series; action drives the marks page.
    void Open(TChartSeries* series, const std::function<void(TFormZebSeries&, TSeriesMarksPage&)>& action)
    {
        // Only installs the handler; its body runs inside OpenEditorDialog below, which is why it
        // has to exist first. By the time Open returns the action has finished, so actions may
        // capture a test's locals by reference. Leaving the scope restores the earlier modal
        // handler.
        OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
            d.LBSeries->SelectSeries(series);
            d.MainPage->SetActivePage(d.TabSeries);
            d.MainPageChange(d.MainPage);
            TFormZebSeries* page = d.SeriesPage();
            EXPECT_NE(page, nullptr);
            // A fatal assertion cannot be used here, since it returns no value and this lambda
            // must return a dialog result. Hence the non-fatal check followed by a plain test for
            // null.
            if (!page) return mrCancel;
            EXPECT_TRUE(page->TabMarks->TabVisible());
            page->PageSeries->SetActivePage(page->TabMarks);
            page->PageSeriesChange(page->PageSeries);
            EXPECT_NE(page->MarksPage(), nullptr);
            if (page->MarksPage()) action(*page, *page->MarksPage());
            return mrCancel;
        });
        editor->OpenEditorDialog();
    }
    static void ShowTab(TSeriesMarksPage& marks, TTabSheet* tab)
    {
        marks.PageControlMarks->SetActivePage(tab);
        marks.PageControlMarksChange(marks.PageControlMarks);
    }

    // Declared before the form, so it is destroyed after it and outlives the chart and series.
    IsolatedRegistry registry;
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TBarSeries* bars = nullptr;
    TLineSeries* empty = nullptr;
    TChartEditor* editor = nullptr;
    TDialogHandler previousDialogs;
    std::vector<String> asked;
};

TEST_F(MarksPageTest, MultiLineOnlyForTwoPartStyles)
{
    Open(bars, [&](TFormZebSeries&, TSeriesMarksPage& marks) {
        const struct {
            const char* style;
            bool multiLine;
        } cases[] = {{"Label and Value", true}, {"Value", false}, {"X and Y values", true}, {"Legend", false}};
        for (const auto& c : cases) {
            // The row is looked up by its caption, so the cases hold even if the styles are listed
            // in another order.
            marks.RGMarkStyle->UserSelected(marks.RGMarkStyle->Items()->IndexOf(c.style));
            EXPECT_EQ(marks.CBMultiLine->Enabled(), c.multiLine) << c.style;
        }
        EXPECT_EQ(bars->Marks().Style(), smsLegend);
        // The starting state is read instead of assumed, so the click is checked as a toggle
        // either way.
        const bool shown = bars->Marks().Visible();
        EXPECT_EQ(marks.CBMarksVisible->Checked(), shown);
        testkit::Click(*marks.CBMarksVisible);
        EXPECT_EQ(bars->Marks().Visible(), !shown);
        EXPECT_FALSE(marks.CBAllVisible->Checked());
        // One click shows the marks of both series, whatever each had before, and must also
        // refresh the check box of the current series.
        testkit::Click(*marks.CBAllVisible);
        EXPECT_TRUE(empty->Marks().Visible());
        EXPECT_TRUE(bars->Marks().Visible());
        EXPECT_TRUE(marks.CBMarksVisible->Checked());
        marks.TBAngle->SetPosition(90);
        EXPECT_EQ(bars->Marks().Angle(), 90);
        EXPECT_EQ(marks.LAngle->Caption(), "90");
    });
}

TEST_F(MarksPageTest, ChildBoxesAddDeleteAndFollowTheSeries)
{
    Open(bars, [&](TFormZebSeries& page, TSeriesMarksPage& marks) {
        ShowTab(marks, marks.TabMarksText);
        // Row 0 stands for the marks themselves and cannot be deleted. Child n is on row n + 1, so
        // after two additions the second child, index 1, is selected on row 2.
        EXPECT_EQ(marks.LBChildren->Items()->Count(), 1);
        EXPECT_FALSE(marks.BDelete->Enabled());
        testkit::Click(*marks.BAdd);
        testkit::Click(*marks.BAdd);
        TZebShapes& children = *bars->Marks().Children();
        ASSERT_EQ(children.Count(), 2);
        // Kept by pointer, because the indexes shift when the first child is deleted; it shows
        // later that the right one survived.
        TZebCustomShape* second = children.Items(1)->Shape();
        EXPECT_EQ(marks.LBChildren->ItemIndex(), 2);
        EXPECT_TRUE(marks.BDelete->Enabled());
        // The child row's style goes to the child, not the marks.
        marks.RGMarkStyle->UserSelected(0);
        EXPECT_EQ(static_cast<TSeriesMarkShape*>(second)->Style(), smsValue);
        EXPECT_EQ(bars->Marks().Style(), smsLabelOrValue);
        // Row 1 is child 0. Setting the index is followed by the click handler, so the page takes
        // up the new selection before the delete button is used.
        marks.LBChildren->SetItemIndex(1);
        marks.LBChildrenClick(marks.LBChildren);
        // The question is answered with Yes by the fixture. The second child then moves from index
        // 1 to 0, and the selection stays on row 1, which now stands for it.
        testkit::Click(*marks.BDelete);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("Item 0"), String::npos) << asked[0];
        ASSERT_EQ(children.Count(), 1);
        EXPECT_EQ(children.Items(0)->Shape(), second);
        EXPECT_EQ(marks.LBChildren->ItemIndex(), 1);
        // Another series without children lists only "Default".
        page.SetCurrentSeries(empty);
        page.SelectCurrentSeries();
        page.PageSeries->SetActivePage(page.TabMarks);
        page.PageSeriesChange(page.PageSeries);
        ShowTab(marks, marks.TabMarksText);
        EXPECT_EQ(marks.LBChildren->Items()->Count(), 1);
        // The same page object is used after the switch, so it has to take over the new series
        // instead of being replaced.
        EXPECT_EQ(marks.Series(), empty);
    });
}

TEST_F(MarksPageTest, TailAlignControlsFollowAutomatic)
{
    Open(bars, [&](TFormZebSeries&, TSeriesMarksPage& marks) {
        ShowTab(marks, marks.TabTail);
        EXPECT_TRUE(marks.CBAlign->Checked());
        EXPECT_FALSE(marks.CBTailEdge->Enabled());
        // Automatic alignment starts switched on and locks the edge choice; switching it off
        // unlocks the manual controls.
        testkit::Click(*marks.CBAlign);
        EXPECT_FALSE(bars->Marks().Tail()->AutoAlign());
        EXPECT_TRUE(marks.CBTailEdge->Enabled());
        EXPECT_TRUE(marks.LVertAlign->Enabled());
        marks.UDTailWidth->SetPosition(30);
        EXPECT_EQ(bars->Marks().Tail()->Width(), 30);
        ShowTab(marks, marks.TabSheet2);
        marks.UDArrowsLength->SetPosition(25);
        EXPECT_EQ(bars->Marks().Callout()->Length(), 25);
        marks.CBHead->UserSelected(2);
        EXPECT_EQ(bars->Marks().Callout()->ArrowHead(), ahSolid);
    });
}

TEST_F(MarksPageTest, GalleryLooks)
{
    Open(empty, [&](TFormZebSeries&, TSeriesMarksPage& marks) {
        ShowTab(marks, marks.TabMarksGallery);
        TChartGalleryPanel& gallery = *marks.MarksGallery;
        // The order is part of the test, since the looks are picked by index further on: 1 is
        // "Business", 4 is "Dark" and 5 is "Hot".
        const std::vector<String> titles = {"Default", "Business", "Cream", "Ocean", "Dark", "Hot", "Wine"};
        // A fatal failure in this lambda leaves only the lambda, so the dialog still closes and
        // the second Open below still runs.
        ASSERT_EQ(gallery.Charts().Count(), static_cast<int>(titles.size()));
        for (std::size_t i = 0; i < titles.size(); ++i) {
            TGalleryChart* look = gallery.GetChart(static_cast<int>(i));
            EXPECT_EQ(look->Title()->Text(), titles[i]);
            ASSERT_EQ(look->NumSeries(), 1);
            TChartSeries* point = look->GetSeriesAt(0);
            // Without points the looks show a made-up one.
            ASSERT_EQ(point->Count(), 1);
            EXPECT_EQ(point->MandatoryValueList()->ValueAt(0), 123);
            EXPECT_EQ(point->GetPointLabel(0), "Text");
            EXPECT_TRUE(point->Marks().Visible());
        }
        EXPECT_EQ(gallery.SelectedChart(), gallery.GetChart(0));
        EXPECT_EQ(marks.ChartMarks()->NumSeries(), 9);
        // "Dark" keeps hidden marks hidden.
        ASSERT_FALSE(empty->Marks().Visible());
        // The look is applied by the click itself: colour and symbol change on the series, while
        // the visibility of its marks stays as it was.
        testkit::Click(*gallery.GetChart(4));
        EXPECT_FALSE(empty->Marks().Visible());
        EXPECT_EQ(empty->Marks().Color(), clBlack);
        EXPECT_TRUE(empty->Marks().Symbol()->Visible());
    });
    // A series with points shows its first one.
    Open(bars, [&](TFormZebSeries&, TSeriesMarksPage& marks) {
        ShowTab(marks, marks.TabMarksGallery);
        // The bar series starts with the value 5 and the label "Lbl", which replace the made-up
        // 123 and "Text".
        TChartSeries* point = marks.MarksGallery->GetChart(1)->GetSeriesAt(0);
        EXPECT_EQ(point->MandatoryValueList()->ValueAt(0), 5);
        EXPECT_EQ(point->GetPointLabel(0), "Lbl");
    });
}

TEST_F(MarksPageTest, TheStoredChartKeepsALookAndChildBoxes)
{
    Open(bars, [&](TFormZebSeries&, TSeriesMarksPage& marks) {
        ShowTab(marks, marks.TabMarksGallery);
        testkit::Click(*marks.MarksGallery->GetChart(5));  // "Hot"
        ShowTab(marks, marks.TabMarksText);
        testkit::Click(*marks.BAdd);
        marks.CBTextAlign->UserSelected(1);
        ShowTab(marks, marks.TabTail);
        testkit::Click(*marks.CBTailVisible);
    });
    // The dialog has already closed with Cancel, yet the edits remain: they went straight to the
    // series. The corner size of 14 comes from the "Hot" look.
    EXPECT_EQ(bars->Marks().RoundSize(), 14);
    EXPECT_EQ(bars->Marks().Children()->Count(), 1);
    EXPECT_TRUE(bars->Marks().Tail()->Visible());
    ExpectSameAfterReload(*chart);
}

TEST_F(MarksPageTest, ShapePagesOfTheMarksTheirChildrenSymbolAndHover)
{
    Open(bars, [&](TFormZebSeries& page, TSeriesMarksPage& marks) {
        // The marks' own format editor leaves the children to the Text tab.
        ShowTab(marks, marks.TabMarksText);
        marks.PageMarksItems->SetActivePage(marks.TabMarksFormat);
        marks.PageMarksItemsChange(marks.PageMarksItems);
        // The count is tested before the first control is taken, so an empty tab gives null and
        // fails the assertion below.
        auto* format = dynamic_cast<TFormZebShape*>(marks.TabMarksFormat->ControlCount() ? marks.TabMarksFormat->Controls(0) : nullptr);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->Shape(), &bars->Marks());
        EXPECT_FALSE(format->TabChildren->TabVisible());
        // A child box's text editor, without the format page it lends.
        testkit::Click(*marks.BAdd);
        // The tab is already active, so calling its handler is enough to make it look at the list
        // again. The new child is now the selected row, so the tab must hold that child's text
        // editor instead of the marks' format editor.
        marks.PageMarksItemsChange(marks.PageMarksItems);
        auto* childEditor =
            dynamic_cast<TTextShapeEditor*>(marks.TabMarksFormat->ControlCount() ? marks.TabMarksFormat->Controls(0) : nullptr);
        ASSERT_NE(childEditor, nullptr);
        EXPECT_EQ(childEditor->Shape(), bars->Marks().Children()->Items(0)->Shape());
        EXPECT_FALSE(childEditor->TabFormat->TabVisible());
        // The symbol: no font, no back colour; edits reach it.
        ShowTab(marks, marks.TabSymbol);
        auto* symbol = dynamic_cast<TFormZebShape*>(marks.TabSymbol->ControlCount() ? marks.TabSymbol->Controls(0) : nullptr);
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->Shape(), bars->Marks().Symbol());
        EXPECT_FALSE(symbol->TabText->TabVisible());
        EXPECT_FALSE(symbol->BBackColor->Visible());
        symbol->CBVisible->SetChecked(true);
        EXPECT_TRUE(bars->Marks().Symbol()->Visible());
        // Another series: the symbol editor follows its marks.
        page.SetCurrentSeries(empty);
        page.SelectCurrentSeries();
        page.PageSeries->SetActivePage(page.TabMarks);
        page.PageSeriesChange(page.PageSeries);
        ShowTab(marks, marks.TabSymbol);
        // Looked up again instead of reusing the old pointer, so the check holds whether the page
        // relinks its editor or makes a new one.
        symbol = dynamic_cast<TFormZebShape*>(marks.TabSymbol->Controls(0));
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->Shape(), empty->Marks().Symbol());
        // The hover highlight on the General tab.
        page.PageSeries->SetActivePage(page.TabGeneral);
        page.PageSeriesChange(page.PageSeries);
        page.PageControl1->SetActivePage(page.TabHover);
        page.PageControl1Change(page.PageControl1);
        auto* hover = dynamic_cast<TFormZebShape*>(page.TabHover->ControlCount() ? page.TabHover->Controls(0) : nullptr);
        ASSERT_NE(hover, nullptr);
        // The cast brings the highlight to the shape type that Shape() returns, so both sides
        // compare as the same kind of pointer.
        EXPECT_EQ(hover->Shape(), static_cast<TZebCustomShape*>(empty->Selected()));
    });
}

}  // namespace
