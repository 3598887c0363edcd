// The editor on a line series like the main window's X line (its own colour beside a red pen): a
// colour the user picks shows wherever the series' colour shows, a new title reaches the series
// page's header, and the editor's boxes open over the editor.
#include <gtest/gtest.h>

#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/CustomSeriesEditor.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/EditorUnitsSuite.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// The main window's X line: its colour 0x8000FF, its pen red and 2 wide.
constexpr TColor OwnColor = 0x8000FF;
// The own colour, the pen's red and the picked blue are three different values, so a count of one
// colour's pixels can't be raised by either of the others.
constexpr TColor PenColor = clRed;
constexpr TColor Picked = clBlue;

// Counts exact matches; a pixel blended with its surroundings doesn't count. The mask drops the
// high byte of the pixel but not of color, so color must be a plain RGB value: one with a high
// byte set would give 0.
int PixelsOf(TBitmap& bitmap, TColor color)
{
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) n += (bitmap.Canvas()->Pixels(x, y) & 0xFFFFFF) == color;
    return n;
}

// A form with the chart, the line, a data grid and the editor component, all owned by the form.
// Dialogs are answered by a handler instead of a user, and each request is kept for the tests to
// inspect.
class SeriesColorShown : public EditorUnitsSuite {
protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 700, 500);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(false);
        line = new TLineSeries(form.get());
        line->SetName("Series1");
        line->SetTitle("X-Value");
        // The series colour goes first and the pen's colour after it, so the pen ends up red
        // whatever setting the series colour does to it.
        line->SetSeriesColor(OwnColor);
        line->LinePen()->SetColor(PenColor);
        line->LinePen()->SetWidth(2);
        line->SetParentChart(chart);
        // The values are 0, 1, 2, 0, 1, so the line rises and falls instead of running flat along
        // an axis.
        for (int i = 0; i < 5; ++i) line->AppendValue(i % 3);
        grid = new TChartGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(400, 0, 300, 200);
        grid->SetChart(chart);
        editor = new TChartEditor(form.get());
        editor->SetChart(chart);
        form->Show();
        // The call returns the handler it replaces, which TearDown puts back. A colour dialog is
        // answered with the picked colour, an input box with "Tilt X", and a question with No.
        previousDialogs = SetDialogHandler([this](const TDialogRequest& r) {
            asked.push_back(r);
            // The answer travels as text, so the colour is written as a decimal integer.
            if (r.Kind == dkColorDialog) *r.Value = IntToStr(static_cast<int>(Picked));
            if (r.Kind == dkInputQuery) *r.Value = "Tilt X";
            return r.Kind == dkMessageDlg ? mrNo : IDOK;
        });
    }
    // The handler captures this fixture, so it must be gone before the fixture is. It is replaced
    // before the form is destroyed, and chart, line, grid and editor dangle after the reset.
    void TearDown() override
    {
        SetDialogHandler(previousDialogs);
        form.reset();
    }

    // Opens the editor on the line's series page; inside, action drives it.
    void OpenOnTheLine(const std::function<void(TChartEditForm&, TFormZebSeries&)>& action)
    {
        // Set up before OpenEditorDialog, because that call runs the dialog modally: the action
        // has to run from inside it, while the editor's form and series page still exist.
        OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
            d.LBSeries->ClearSelection();
            d.LBSeries->SetItemIndex(0);
            // The list's edit handler is called directly for row 0, the chart's one series, and
            // that brings up its series page.
            d.LBSeriesEditSeries(d.LBSeries, 0);
            // An EXPECT with a guard, since a fatal assertion returns without a value and this
            // callback has to return a modal result.
            EXPECT_NE(d.SeriesPage(), nullptr);
            if (d.SeriesPage()) action(d, *d.SeriesPage());
            // Cancel closes the editor once the action is done. The actions check the series
            // inside the dialog, before this result is returned.
            return mrCancel;
        });
        editor->OpenEditorDialog();
    }

    // Declared before the form, so it is constructed earlier and destroyed later than the form.
    IsolatedRegistry registry;
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TLineSeries* line = nullptr;
    TChartGrid* grid = nullptr;
    TChartEditor* editor = nullptr;
    TDialogHandler previousDialogs;
    std::vector<TDialogRequest> asked;
};

TEST_F(SeriesColorShown, APickedColourShowsWhereverTheSeriesColourShows)
{
    // Three routes to the same colour dialog. Each gets the open editor and its series page and
    // ends with the handler's answer, so one set of checks serves them all.
    const struct {
        const char* how;
        std::function<void(TChartEditForm&, TFormZebSeries&)> pick;
    } ways[] = {
        {"the line page's Color...",
         [](TChartEditForm&, TFormZebSeries& page) {
             // The cast also proves that the page embeds the line's own editor; a page for another
             // kind of series would give null here.
             auto* linePage = dynamic_cast<TCustomSeriesEditor*>(page.ClassEditor());
             ASSERT_NE(linePage, nullptr);
             linePage->BLineColor->Click();
         }},
        {"the series list's swatch",
         [](TChartEditForm& d, TFormZebSeries&) {
             // The swatch reacts to a double click as a colour change when this is on, so it is
             // set before the click.
             d.LBSeries->SetEnableChangeColor(true);
             // The click lands 10 pixels inside the colour section and near the top of the list,
             // where the first series' row is.
             testkit::DblClick(*d.LBSeries, d.LBSeries->SectionLeft(clsColor) + 10, 12);
         }},
        {"the series page's swatch", [](TChartEditForm&, TFormZebSeries& page) { testkit::Click(*page.PaintBox1); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The way before left the picked colour on both the series and the pen. Starting again
        // from the own colour and a red pen keeps a later way from passing on an earlier one's
        // result.
        line->SetSeriesColor(OwnColor);
        line->LinePen()->SetColor(PenColor);
        chart->SetView3D(false);
        OpenOnTheLine([&](TChartEditForm& d, TFormZebSeries& page) {
            way.pick(d, page);
            // A fatal assertion inside pick leaves pick alone, not this function, so this check is
            // what stops the rendering when no colour was picked.
            ASSERT_EQ(line->SeriesColor(), Picked);
            // Pending messages are handled first, so updates that were queued by the pick are in
            // place before anything is rendered.
            testkit::Pump();
            // The chart appears twice because the flat line and the 3-D ribbon are drawn
            // differently; view3D selects which one is rendered.
            const struct {
                const char* place;
                TControl* control;
                bool view3D;
            } places[] = {
                {"chart line and legend", chart, false},
                {"3-D ribbon", chart, true},
                {"series list", d.LBSeries, false},
                {"series page header", page.PaintBox1, false},
                {"data grid", grid, false},
            };
            for (const auto& place : places) {
                SCOPED_TRACE(place.place);
                chart->SetView3D(place.view3D);
                TBitmap shown;
                testkit::RenderToBitmap(*place.control, shown);
                // Both counts are needed: no red shows that the old pen colour is gone, and some
                // blue shows that the series is drawn at all. An empty picture would pass the
                // first check by itself.
                EXPECT_EQ(PixelsOf(shown, PenColor), 0);
                EXPECT_GT(PixelsOf(shown, Picked), 0);
            }
            chart->SetView3D(false);
            // The Border page edits the pen, which has the picked colour now.
            EXPECT_EQ(line->LinePen()->Color(), Picked);
        });
    }
}

// The default colour back: the pen takes the colour the chart gives the series.
TEST_F(SeriesColorShown, TheDefaultColourReachesThePenToo)
{
    OpenOnTheLine([&](TChartEditForm&, TFormZebSeries& page) {
        auto* linePage = dynamic_cast<TCustomSeriesEditor*>(page.ClassEditor());
        ASSERT_NE(linePage, nullptr);
        linePage->CBDefColor->SetChecked(true);
        // Not stored means the series has no colour of its own any more. The pen is then compared
        // with SeriesColor and not with a constant, because the chart chooses that colour.
        EXPECT_FALSE(line->IsSeriesColorStored());
        EXPECT_EQ(line->LinePen()->Color(), line->SeriesColor());
    });
}

// "Title..." on the series list renames the series while its page stays built.
TEST_F(SeriesColorShown, ANewTitleReachesTheSeriesPagesHeader)
{
    OpenOnTheLine([&](TChartEditForm& d, TFormZebSeries& page) {
        // The old title is checked first, so finding the new one later proves that the header was
        // updated.
        EXPECT_NE(page.LabelSeriesClass->Caption().find(": X-Value"), String::npos);
        // The rename button is clicked with the chart tab in front, so the series page has to be
        // updated while it is not the active one.
        d.MainPage->SetActivePage(d.TabChart);
        d.BRenameSeries->Click();
        ASSERT_EQ(line->Title(), "Tilt X");
        EXPECT_NE(page.LabelSeriesClass->Caption().find(": Tilt X"), String::npos) << page.LabelSeriesClass->Caption();
        // The page's series box is a second copy of the title, and its current row has to follow
        // as well.
        EXPECT_EQ(page.CBSeries->Items()->Get(page.CBSeries->ItemIndex()), "Tilt X");
    });
}

// The editor's boxes (a question, an input box) open over the editor, not in the screen's middle.
TEST_F(SeriesColorShown, TheEditorsBoxesOpenOverTheEditor)
{
    OpenOnTheLine([&](TChartEditForm& d, TFormZebSeries&) {
        d.MainPage->SetActivePage(d.TabChart);
        // Drops what was recorded while the editor opened, so the count below covers the two
        // clicks alone: one input box and one question.
        asked.clear();
        d.BRenameSeries->Click();
        d.BDeleteSeries->Click();  // answered No
        ASSERT_EQ(asked.size(), 2u);
        for (const TDialogRequest& r : asked) EXPECT_EQ(r.Over, &d) << r.Text;
    });
    // The handler answered No to the deletion, so the one series is still in the chart after the
    // editor has closed.
    EXPECT_EQ(chart->SeriesList().Count(), 1);
}

}  // namespace
