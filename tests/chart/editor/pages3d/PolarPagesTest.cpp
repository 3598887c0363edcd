// The polar page and the pages derived from it: increments and the keystroke rule, label
// enabling, the tabs each page adds to the series form once, and the additions of the polar grid,
// wind rose and rose pages.
#include <gtest/gtest.h>

#include <functional>

#include "chart/editor/pages/series/CircledSeriesEditor.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/editor/pages/series/PolarSeriesEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/series_ext/grid3d/SeriesColorPalette.h"
#include "chart/editor/pages/series/ContourSeriesEditor.h"
#include "chart/series_ext/polar/PolarContourSeries.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "chart/series_ext/polar/RoseSeries.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

using PolarPages = Grid3DHost;

// Returns the tab captions in page order, so that the first test can check the position of tabs as
// well as their number. The tests below drive the polar page and the pages for polar grid, wind
// rose, rose and polar contour, checking both what reaches the series and which controls stay
// enabled or visible. Show handlers are called again by hand, since a page can be shown repeatedly
// and must not add its tabs or inner pages twice. Where a page embeds another editor, the test
// also checks which inner series that editor works on.
std::vector<String> Captions(TPageControl& pages)
{
    std::vector<String> captions;
    for (int i = 0; i < pages.PageCount(); ++i) captions.push_back(pages.Pages(i)->Caption());
    return captions;
}

TEST_F(PolarPages, OpensWritingNothingAndAddsPointAndCircledOnce)
{
    auto& polar = AddSampled<TPolarSeries>();
    // A second series of the same class, so that the host can switch away from the first and back.
    auto& radar = AddSampled<TPolarSeries>();
    const String before = Stored(polar);
    auto* page = Open<TPolarSeriesEditor>(polar);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(polar), before);
    const std::vector<String> captions = Captions(*host->PageSeries);
    // Asserted, not just expected: the three indexed reads below need at least three captions.
    ASSERT_GE(captions.size(), 3u);
    EXPECT_EQ(captions[0], "Format");
    EXPECT_EQ(captions[1], "Point");
    EXPECT_EQ(captions[2], "Circled");
    page->FormShow(page);
    page->FormShow(page);
    EXPECT_EQ(TabCount("Point"), 1);
    EXPECT_EQ(TabCount("Circled"), 1);
    // Going to the other series and back opens the page twice more; tabs from an earlier opening
    // may not pile up.
    Open<TPolarSeriesEditor>(radar);
    Open<TPolarSeriesEditor>(polar);
    EXPECT_EQ(TabCount("Point"), 1);
    EXPECT_EQ(TabCount("Circled"), 1);
}

TEST_F(PolarPages, IncrementsFollowTheKeystrokeRule)
{
    auto& polar = AddSampled<TPolarSeries>();
    auto& page = *Open<TPolarSeriesEditor>(polar);
    page.SEAngleInc->SetText("30");
    EXPECT_DOUBLE_EQ(polar.AngleIncrement(), 30);
    // "3x" begins with a digit but is refused as a whole: the increment stays 30 and does not
    // become 3.
    for (const char* text : {"", "-", "3x"}) {
        page.SEAngleInc->SetText(text);
        EXPECT_DOUBLE_EQ(polar.AngleIncrement(), 30) << text;
    }
    // Zero is not passed over like the texts above. The increment then reads 10, so neither the
    // typed 0 nor the earlier 30 remains.
    page.SEAngleInc->SetText("0");
    EXPECT_DOUBLE_EQ(polar.AngleIncrement(), 10);
    page.SERadiusInc->SetText("5");
    EXPECT_DOUBLE_EQ(polar.RadiusIncrement(), 5);
    page.SERadiusInc->SetText("-");
    EXPECT_DOUBLE_EQ(polar.RadiusIncrement(), 5);
}

TEST_F(PolarPages, LabelsColoursAndOptions)
{
    auto& polar = AddSampled<TPolarSeries>();
    auto& page = *Open<TPolarSeriesEditor>(polar);
    ShowTab(*page.PageControl1, page.TabSheet2);
    page.CBLabelsRot->SetChecked(true);
    EXPECT_TRUE(polar.AngleLabels()->Rotated());
    // Hiding the angle labels disables CBLabelsRot and CBClockWise, while CBInside and
    // CBAntiOverlap have to stay enabled.
    page.CBAngleLabels->SetChecked(false);
    EXPECT_FALSE(polar.AngleLabels()->Visible());
    EXPECT_FALSE(page.CBLabelsRot->Enabled());
    EXPECT_FALSE(page.CBClockWise->Enabled());
    EXPECT_TRUE(page.CBInside->Enabled());
    EXPECT_TRUE(page.CBAntiOverlap->Enabled());
    page.UDMargin->SetPosition(-40);
    EXPECT_EQ(polar.AngleLabels()->Margin(), -40);

    ShowTab(*page.PageControl1, page.TabOptions);
    // Both states are set in turn, so the check that CBEachLine follows CBColorEach does not
    // depend on the series' starting value.
    page.CBColorEach->SetChecked(false);
    EXPECT_FALSE(page.CBEachLine->Enabled());
    page.CBColorEach->SetChecked(true);
    EXPECT_TRUE(page.CBEachLine->Enabled());
    page.TBTransp->SetPosition(30);
    EXPECT_EQ(polar.Transparency(), 30);
    EXPECT_EQ(page.LTransp->Caption(), "30 %");
    Choose(*page.CBDrawStyle, "Curve");
    EXPECT_EQ(polar.DrawStyle(), dsCurve);
    Choose(*page.CBNulls, "Ignore");
    EXPECT_EQ(polar.TreatNulls(), tnIgnore);
    polar.SetSeriesColor(clRed);
    // The red was set on the series directly; once the click handler has run, the default box must
    // be available.
    page.BColorClick(page.BColor);
    EXPECT_TRUE(page.CBDefColor->Enabled());
    // Ticking the default box drops the stored colour. Nothing is then left to reset, so the box
    // disables itself.
    page.CBDefColor->SetChecked(true);
    EXPECT_FALSE(polar.IsSeriesColorStored());
    EXPECT_FALSE(page.CBDefColor->Enabled());
    // The dialogs are looked up after their tab has been shown, and the caption in the message
    // tells which tab failed.
    for (TTabSheet* tab : {page.TabPen, page.TabBorder}) {
        ShowTab(*page.PageControl1, tab);
        EXPECT_NE(PageIn<TPenDialog>(tab), nullptr) << tab->Caption();
    }
    for (TTabSheet* tab : {page.TabPattern, page.TabBack}) {
        ShowTab(*page.PageControl1, tab);
        EXPECT_NE(PageIn<TBrushDialog>(tab), nullptr) << tab->Caption();
    }
    ShowTab(*page.PageControl1, page.TabOptions);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "polar-options.png"));
}

// The series freed while a page made by hand stays: a bound control of the page, or of a derived
// page's own table, then writes nowhere.
TEST_F(PolarPages, AFreedSeriesIsWrittenNoMore)
{
    // One row for the base page and one for a derived page. The function picks the control to
    // toggle, because CBMirror is reached through the derived class; its cast holds since that
    // row's page is a TWindRoseEditor.
    const struct {
        TCustomPolarSeries* series;
        TPolarSeriesEditor* page;
        std::function<TCheckBox*(TPolarSeriesEditor&)> control;
    } cases[] = {
        {&AddSampled<TPolarSeries>(), new TPolarSeriesEditor(form.get()),
         [](TPolarSeriesEditor& page) { return page.CBClose; }},
        {&AddSampled<TWindRoseSeries>(), new TWindRoseEditor(form.get()),
         [](TPolarSeriesEditor& page) { return static_cast<TWindRoseEditor&>(page).CBMirror; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page->ClassName());
        c.page->SetParent(form.get());
        EmbedEditorForm(*c.page, *form, reinterpret_cast<std::int64_t>(c.series));
        // The page control must be enabled first, or finding it disabled at the end would prove
        // nothing about the freed series.
        ASSERT_TRUE(c.page->PageControl1->Enabled());
        c.series->Free();
        // The toggle comes after the series is gone. It must leave the whole page control disabled
        // instead of writing through the old address.
        c.control(*c.page)->Toggle();
        EXPECT_FALSE(c.page->PageControl1->Enabled());
    }
}

TEST_F(PolarPages, ThePolarGridKeepsOnePalettePage)
{
    auto& grid = AddSampled<TPolarGridSeries>();
    auto* page = Open<TPolarGridEditor>(grid);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->CBClose->Visible());
    EXPECT_TRUE(page->CBCentered->Visible());
    EXPECT_TRUE(page->CBGridStyle->Visible());
    TGrid3DSeriesEditor* palette = page->PalettePage();
    ASSERT_NE(palette, nullptr);
    // The palette page edits the inner series of the grid's palette, not the polar grid itself.
    EXPECT_EQ(palette->Series(), grid.Palette()->InnerSeries());
    // A second show has to keep the same palette page object, with one control on the tab.
    page->PolarGridShow(page);
    EXPECT_EQ(page->PalettePage(), palette);
    EXPECT_EQ(page->TabPalette->ControlCount(), 1);
    Choose(*page->CBGridStyle, "Circled");
    EXPECT_EQ(grid.GridStyle(), gsCircled);
    page->CBCentered->SetChecked(!grid.Centered());
    EXPECT_EQ(grid.Centered(), page->CBCentered->Checked());
    ShowTab(*page->PageControl1, page->TabPalette);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "polar-grid-palette.png"));
}

TEST_F(PolarPages, WindRoseAndRoseAdditions)
{
    auto& wind = AddSampled<TWindRoseSeries>();
    auto* windPage = Open<TWindRoseEditor>(wind);
    ASSERT_NE(windPage, nullptr);
    // Hidden on the wind rose page but visible on the rose page further down, so the hiding must
    // stay with the wind rose.
    EXPECT_FALSE(windPage->CBClockWise->Visible());
    windPage->CBMirror->SetChecked(!wind.MirrorLabels());
    EXPECT_EQ(wind.MirrorLabels(), windPage->CBMirror->Checked());
    windPage->CBMirrorAngles->SetChecked(!wind.MirrorAngles());
    EXPECT_EQ(wind.MirrorAngles(), windPage->CBMirrorAngles->Checked());

    auto& rose = AddSampled<TRoseSeries>();
    auto* rosePage = Open<TRoseSeriesEditor>(rose);
    ASSERT_NE(rosePage, nullptr);
    EXPECT_TRUE(rosePage->CBClockWise->Visible());
    Choose(*rosePage->CBStack, "Stacked");
    EXPECT_EQ(rose.MultiRose(), TMultiRose::mrStacked);
}

TEST_F(PolarPages, ThePolarContourLevelsEditItsInnerContour)
{
    auto& polar = AddSampled<TPolarContourSeries>();
    auto* page = Open<TPolarContourSeriesEditor>(polar);
    ASSERT_NE(page, nullptr);
    TContourSeriesEditor* levels = page->ContourPage();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->CBAutoLevels->Parent(), page->TabLevels);
    // Parent and owner differ here: the level controls sit on the polar page's tab, while the box
    // still belongs to the contour page.
    EXPECT_EQ(levels->EValue->Owner(), levels);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    EXPECT_EQ(page->GridPage()->Series(), &polar.InnerContour());
    ShowTab(*page->PageControl1, page->TabLevels);
    levels->UDNum->SetPosition(6);
    EXPECT_EQ(polar.NumLevels(), 6);
    // UDLevel selects the level that EValue writes to, so it is set first: with 2 selected, 4.5
    // goes to the level at index 2.
    levels->UDLevel->SetPosition(2);
    levels->EValue->SetText("4.5");
    EXPECT_DOUBLE_EQ(polar.Levels()->GetLevel(2)->UpToValue(), 4.5);
    // After the count and a level were set by hand, the levels no longer count as automatic.
    EXPECT_FALSE(polar.AutomaticLevels());
    // Showing again must keep the same contour page and not add a second grid tab.
    page->PolarContourShow(page);
    EXPECT_EQ(page->ContourPage(), levels);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "polar-contour-levels.png"));
}

}  // namespace
