// The contour page: levels edited one at a time turn the automatic levels off, the level count and
// the selected level, marks and the plane's height; its "Grid 3D" tab.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "chart/canvas/ZebPen.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/ContourSeriesEditor.h"
#include "chart/io/ChartFile.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

// Drives the contour series' editor page and its "Grid 3D" tab, reading each edit back from the
// series. The fixture builds ten automatic levels before it stores the series' text and opens the
// page, so the tests start from a known level count. Level edits act on the level that the up-down
// selects, and a real change turns the automatic levels off. The last test uses the plain host: it
// takes a gapped contour through the grid tab, writes the chart to a stream, reads it into a
// second chart and compares the two drawings pixel by pixel.
class ContourPage : public Grid3DHost {
protected:
    void SetUp() override
    {
        Grid3DHost::SetUp();
        contour = &AddSampled<TContourSeries>();
        contour->SetNumLevels(10);
        // The levels exist before the text is stored, so building them cannot be taken for a write
        // made by the page.
        contour->CreateAutoLevels();
        before = Stored(*contour);
        page = Open<TContourSeriesEditor>(*contour);
        ASSERT_NE(page, nullptr);
    }
    void ShowLevels() { ShowTab(*page->PageControl1, page->PageControl1->Pages(1)); }

    TContourSeries* contour = nullptr;
    TContourSeriesEditor* page = nullptr;
    String before;
};

TEST_F(ContourPage, OpensWithoutWritingAndAddsGrid3DOnce)
{
    EXPECT_EQ(Stored(*contour), before);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    EXPECT_EQ(page->GridPage()->Series(), contour);
    EXPECT_TRUE(page->CBAutoLevels->Checked());
    EXPECT_EQ(page->UDNum->Position(), 10);
    // Levels are numbered from 0, so ten of them give a highest index of 9.
    EXPECT_EQ(page->UDLevel->Max(), 9);
    EXPECT_NE(PageIn<TSeriesPointerEditor>(page->TabPointer), nullptr);
    // Opening a second contour on the same host must not leave the first one's tab behind: there
    // is still one "Grid 3D" tab, and its page belongs to the new series.
    auto& other = AddSampled<TContourSeries>();
    auto* again = Open<TContourSeriesEditor>(other);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    EXPECT_EQ(again->GridPage()->Series(), &other);
}

// Each edit of a level, made on a fresh automatic series, turns the automatic levels off.
TEST_F(ContourPage, EditingALevelMakesTheLevelsManual)
{
    // One row per way of editing a level: edit works through the page, written reads the result
    // from the series' own level.
    struct Row {
        const char* what;
        std::function<void(TContourSeriesEditor&)> edit;
        std::function<bool(TContourLevel&)> written;
    };
    const std::vector<Row> rows = {
        {"colour", [](TContourSeriesEditor& p) { p.ChooseLevelColor(clFuchsia); },
         [](TContourLevel& l) { return l.Color() == clFuchsia; }},
        {"value", [](TContourSeriesEditor& p) { p.EValue->SetText("12.5"); },
         [](TContourLevel& l) { return l.UpToValue() == 12.5; }},
        {"text", [](TContourSeriesEditor& p) { p.EText->SetText("high"); },
         [](TContourLevel& l) { return l.Text() == "high"; }},
        {"pen", [](TContourSeriesEditor& p) { p.cbDefaultPen->SetChecked(false); },
         [](TContourLevel& l) { return l.HasPen(); }},
    };
    ShowLevels();
    for (const Row& row : rows) {
        // Back to automatic before each row; otherwise the levels would still be manual from the
        // row before, and the check after the edit would prove nothing.
        page->CBAutoLevels->SetChecked(true);
        ASSERT_TRUE(contour->AutomaticLevels()) << row.what;
        page->UDLevel->SetPosition(3);
        row.edit(*page);
        EXPECT_TRUE(row.written(*contour->Levels()->GetLevel(3))) << row.what;
        EXPECT_FALSE(contour->AutomaticLevels()) << row.what;
        EXPECT_FALSE(page->CBAutoLevels->Checked()) << row.what;
    }
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "contour-levels.png"));
}

TEST_F(ContourPage, TheSameColourBackLeavesTheLevelsAutomatic)
{
    ShowLevels();
    page->CBAutoLevels->SetChecked(true);
    page->UDLevel->SetPosition(3);
    const String stored = Stored(*contour);
    // Choosing the colour the level already has is no edit, so neither the automatic flag nor the
    // stored text may change.
    page->ChooseLevelColor(contour->Levels()->GetLevel(3)->Color());
    EXPECT_TRUE(contour->AutomaticLevels());
    EXPECT_TRUE(page->CBAutoLevels->Checked());
    EXPECT_EQ(Stored(*contour), stored);
}

TEST_F(ContourPage, ValueTypingFollowsTheKeystrokeRule)
{
    ShowLevels();
    page->CBAutoLevels->SetChecked(false);
    page->UDLevel->SetPosition(2);
    page->EValue->SetText("7");
    // What a user passes through while typing a number, such as nothing, a lone sign or an open
    // exponent, is not a value yet. The level keeps the 7 typed before.
    for (const char* text : {"", "-", "7e"}) {
        page->EValue->SetText(text);
        EXPECT_DOUBLE_EQ(contour->Levels()->GetLevel(2)->UpToValue(), 7) << text;
    }
    page->CBEmpty->SetChecked(true);
    EXPECT_EQ(contour->Levels()->GetLevel(2)->Color(), static_cast<TColor>(0x1FFFFFFF));
    page->CBEmpty->SetChecked(false);
    EXPECT_EQ(contour->Levels()->GetLevel(2)->Color(), static_cast<TColor>(0x20000000));
}

TEST_F(ContourPage, AddingAndLoweringTheLevelCount)
{
    ShowLevels();
    page->SBAdd->Click();
    EXPECT_EQ(contour->NumLevels(), 11);
    // Eleven levels run from 0 to 10, so the new one can be selected at once.
    EXPECT_EQ(page->UDLevel->Max(), 10);
    page->UDLevel->SetPosition(10);
    EXPECT_EQ(page->UDLevel->Position(), 10);
    EXPECT_TRUE(page->EValue->Enabled());
    // The scroll bar and the up-down show the same selection; moving one moves the other.
    page->SBLevel->SetPosition(8);
    EXPECT_EQ(page->UDLevel->Position(), 8);
    EXPECT_TRUE(page->EValue->Enabled());
    // Level 8 was selected, but five levels end at index 4. With no such level to edit, the value,
    // text and colour controls are disabled.
    page->UDNum->SetPosition(5);
    EXPECT_EQ(contour->NumLevels(), 5);
    EXPECT_FALSE(page->EValue->Enabled());
    EXPECT_FALSE(page->EText->Enabled());
    EXPECT_FALSE(page->SHColor->Enabled());
}

TEST_F(ContourPage, AtBottomMovesThePlaneAndDisablesItself)
{
    ShowTab(*page->PageControl1, page->PageControl1->Pages(4));
    page->SEYPos->SetText("100");
    EXPECT_DOUBLE_EQ(contour->YPosition(), 100);
    EXPECT_TRUE(page->CBBottom->Enabled());
    // A lone minus sign is not a number yet, so the plane stays at 100.
    page->SEYPos->SetText("-");
    EXPECT_DOUBLE_EQ(contour->YPosition(), 100);
    page->CBBottom->SetChecked(true);
    EXPECT_DOUBLE_EQ(contour->YPosition(), contour->LowestY());
    // With the plane at the lowest position the box has nothing left to do, so it is disabled
    // until another position is typed.
    EXPECT_FALSE(page->CBBottom->Enabled());
    page->SEYPos->SetText("50");
    EXPECT_FALSE(page->CBBottom->Checked());
    EXPECT_TRUE(page->CBBottom->Enabled());
    page->CBYPosLevel->SetChecked(true);
    EXPECT_TRUE(contour->YPositionLevel());
    // When the plane's height comes from the level, the typed position no longer applies and its
    // edit is disabled.
    EXPECT_FALSE(page->SEYPos->Enabled());
}

TEST_F(ContourPage, MarksAndPens)
{
    ShowTab(*page->PageControl1, page->PageControl1->Pages(2));
    page->CBMarks->SetChecked(true);
    EXPECT_TRUE(contour->ContourMarks()->Visible());
    page->CBMarksColor->SetChecked(true);
    EXPECT_TRUE(contour->ContourMarks()->ColorLevel());
    // Marks coloured by their level have no colour of their own to choose, so the button is
    // disabled.
    EXPECT_FALSE(page->BMarksColor->Enabled());
    page->UDDensity->SetPosition(9);
    EXPECT_EQ(contour->ContourMarks()->Density(), 9);
    // A negative margin is valid and must reach the series without being cut to 0.
    page->UDMargin->SetPosition(-20);
    EXPECT_EQ(contour->ContourMarks()->Margin(), -20);
    page->CBOverlap->SetChecked(true);
    EXPECT_TRUE(contour->ContourMarks()->AntiOverlap());
    for (TTabSheet* tab : {page->TabBorder, page->TabFrame, page->TabCellsPen}) {
        ShowTab(*page->PageControl1, tab);
        EXPECT_NE(PageIn<TPenDialog>(tab), nullptr) << tab->Caption();
    }
    page->CBSmooth->SetChecked(true);
    EXPECT_TRUE(contour->Smoothing()->Active());
    EXPECT_TRUE(page->CBInterpolate->Enabled());
}


// The route a user takes on a contour over gapped data with levels of its own: the grid tab's
// palette steps set to 7, "Irregular" checked and cleared again. The chart then looks as the same
// chart read from its file.
using ContourRoute = Grid3DHost;

TEST_F(ContourRoute, AContourTurnedIrregularAndBackOnItsPageLooksAsBuiltFresh)
{
    // Leaves 17 of 20 columns and 9 of 10 rows, so 17 x 9 = 153 points with a gap in both
    // directions.
    const auto fill = [](TContourSeries& s) {
        // Columns 10 .. 12 and row 4 missing.
        for (int z = 0; z < 10; ++z)
            for (int x = 0; x < 20; ++x)
                if ((x < 10 || x > 12) && z != 4) s.InsertPoint3D(x, std::sin(x * 0.4) * std::cos(z * 0.5) * 10, z);
    };
    auto& contour = Add<TContourSeries>(0);
    fill(contour);
    TBitmap before;
    testkit::RenderToBitmap(*chart, before);
    auto* page = Open<TContourSeriesEditor>(contour);
    ASSERT_NE(page, nullptr);
    // The levels kept as they are (as a chart file with levels of its own has them).
    ShowTab(*page->PageControl1, page->PageControl1->Pages(1));
    // Clearing the box keeps the levels but makes them the series' own, so they are not worked out
    // again on the way.
    page->CBAutoLevels->SetChecked(false);
    ASSERT_FALSE(contour.AutomaticLevels());
    TGrid3DSeriesEditor* grid = page->GridPage();
    // The grid tab lies on the series form, not on the contour page, so it is brought up there
    // before its inner tabs are shown.
    host->PageSeries->SetActivePage(Tab("Grid 3D"));
    ShowTab(*grid->PageControl1, grid->TabPalette);
    grid->UDPalette->SetPosition(7);
    ASSERT_EQ(contour.PaletteSteps(), 7);
    ShowTab(*grid->PageControl2, grid->TabGrid);
    TBitmap shown;
    // The loop value is the state expected after the click, not one that is set. Drawing after
    // both clicks takes the irregular state through a real paint, and shown ends up holding the
    // regular one.
    for (const bool irregular : {true, false}) {
        testkit::Click(*grid->CBIrreg);
        ASSERT_EQ(contour.IrregularGrid(), irregular);
        testkit::RenderToBitmap(*chart, shown);
    }

    // The same chart built fresh from its file, in the same place.
    TMemoryStream file;
    WriteChartStream(chart, file, true);
    // Writing leaves the stream at its end; reading has to start at 0.
    file.SetPosition(0);
    // The form owns the new chart and frees it, so there is no delete here.
    auto& fresh = *new TChart(form.get());
    fresh.SetParent(form.get());
    // The same size and place, or the pixels could not be compared one to one.
    fresh.SetBounds(chart->Left(), chart->Top(), chart->Width(), chart->Height());
    ReadChartStream(&fresh, file, true);
    ASSERT_EQ(fresh.SeriesList().Count(), 1);
    auto* again = dynamic_cast<TContourSeries*>(fresh.GetSeriesAt(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Count(), contour.Count());
    EXPECT_FALSE(again->IrregularGrid());
    TBitmap built;
    testkit::RenderToBitmap(fresh, built);
    // The sizes must agree before the loops below, which use one picture's width and height to
    // address the rows of both.
    ASSERT_EQ(shown.Width(), built.Width());
    ASSERT_EQ(shown.Height(), built.Height());
    // Bytes per pixel. The whole division drops the padding of a row: 401 pixels of 24 bits take
    // 1203 bytes, padded to 1204, and 1204 / 401 is still 3.
    const int bytes = shown.BytesPerScanLine() / shown.Width();
    // Counts the pixels that differ, so a failure tells how far apart the drawings are.
    int apart = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            apart += std::memcmp(shown.ScanLine(y) + x * bytes, built.ScanLine(y) + x * bytes, bytes) != 0;
    EXPECT_EQ(apart, 0);
    EXPECT_TRUE(testkit::RenderToPng(*chart, ::testing::TempDir() + "contour-route.png"));
    EXPECT_TRUE(testkit::RenderToPng(fresh, ::testing::TempDir() + "contour-fresh.png"));
}

}  // namespace
