// The colour grid, tower, vector and iso-surface pages: loading writes nothing, what each control
// writes, the keystroke rule of the typed numbers and the one "Grid 3D" tab.
#include <gtest/gtest.h>

#include "chart/canvas/ZebPen.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/GridSeriesEditors.h"
#include "chart/series_ext/grid3d/ColorGridSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "chart/series_ext/grid3d/Vector3DSeries.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

using GridSeriesPages = Grid3DHost;

// Sets controls on the colour grid, tower, vector and iso-surface pages and reads the result back
// from the series, so a control wired to the wrong property shows up as a wrong value. Four of the
// five tests open their page through the fixture's Open and expect a single "Grid 3D" tab. The
// other builds its page by hand, so that the page can outlive its series. Stored is compared
// before and after opening, because filling the controls also moves them and must not count as an
// edit.
TEST_F(GridSeriesPages, ColourGridLoadsWithoutWritingItsSteps)
{
    auto& grid = AddSampled<TColorGridSeries>();
    // The steps 3 and 4 differ, so a page that swapped X and Z would fail both position checks.
    grid.SetXGridEvery(3);
    grid.SetZGridEvery(4);
    const String before = Stored(grid);
    auto* page = Open<TColorGridEditor>(grid);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(grid), before);
    EXPECT_EQ(page->UDX->Position(), 3);
    EXPECT_EQ(page->UDZ->Position(), 4);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    page->UDX->SetPosition(5);
    EXPECT_EQ(grid.XGridEvery(), 5);
    // Only X moved, from 3 to 5, so Z has to read 4 still.
    EXPECT_EQ(grid.ZGridEvery(), 4);
    Choose(*page->CBPlane, "Y");
    EXPECT_EQ(grid.DrawPlane3D(), cpY);
    page->UDPosition->SetPosition(-30);
    EXPECT_EQ(grid.DrawPosition(), -30);
    ShowTab(*page->PageControl1, page->TabGrid);
    EXPECT_EQ(page->TabGrid->ControlCount(), 2);
    ShowTab(*page->PageControl1, page->TabFrame);
    EXPECT_EQ(PageIn<TPenDialog>(page->TabFrame)->Pen(), grid.Frame());
}

TEST_F(GridSeriesPages, BoundControlsWriteToNothingOnceTheSeriesIsGone)
{
    // A page of its own, which outlives its series (the series form would close it).
    auto& grid = AddSampled<TColorGridSeries>();
    TOwnedPtr<TForm> holder(new TForm(nullptr));
    auto* page = new TColorGridEditor(holder.get());
    page->SetParent(holder.get());
    // The series reaches the page as an integer in the tag, set before Show so that the position
    // check after it finds the series' value.
    page->SetTag(reinterpret_cast<std::int64_t>(&grid));
    holder->Show();
    page->Show();
    ASSERT_EQ(page->UDX->Position(), grid.XGridEvery());
    TGrid3DSeriesEditor* palette = page->GridPage();
    ASSERT_NE(palette, nullptr);
    // Both pages hold the series before it goes; the two position assertions prove that the
    // bindings were live.
    palette->BindSeries(&grid);
    ASSERT_EQ(palette->UDDepth->Position(), grid.TimesZOrder());
    // From here there is no series left to read, hence no expectations: the four changes below
    // only have to run without touching the freed object.
    grid.Free();
    page->UDX->SetPosition(page->UDX->Position() + 1);
    page->CBSmooth->Toggle();
    palette->UDDepth->SetPosition(palette->UDDepth->Position() + 1);
    palette->CBIrreg->Toggle();
}

TEST_F(GridSeriesPages, TowerOriginKeepsItsValueOnBadText)
{
    auto& tower = AddSampled<TTowerSeries>();
    auto* page = Open<TTowerSeriesEditor>(tower);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    page->EOrigin->SetText("2.5");
    EXPECT_DOUBLE_EQ(tower.Origin(), 2.5);
    // An empty box and a lone minus can be the start of a number, "x" cannot; all three leave 2.5
    // in place.
    for (const char* text : {"", "-", "x"}) {
        page->EOrigin->SetText(text);
        EXPECT_DOUBLE_EQ(tower.Origin(), 2.5) << text;
    }
    Choose(*page->CBStyle, "Cone");
    EXPECT_EQ(tower.TowerStyle(), tsCone);
    page->CBIgnoreNulls->SetChecked(true);
    EXPECT_EQ(tower.TreatNulls(), tnIgnore);
    page->CBIgnoreNulls->SetChecked(false);
    EXPECT_EQ(tower.TreatNulls(), tnDontPaint);
    page->UDWidth->SetPosition(40);
    EXPECT_EQ(tower.PercentWidth(), 40);
}

TEST_F(GridSeriesPages, VectorDefaultColourBoxes)
{
    auto& vectors = AddSampled<TVector3DSeries>();
    auto* page = Open<TVectorSeriesEditor>(vectors);
    ASSERT_NE(page, nullptr);
    // Each box is paired with its own arrow pen. Clearing comes first, so the second step goes
    // from cleared to checked.
    for (auto [box, pen] : {std::pair{page->CBStart, vectors.StartArrow()}, std::pair{page->CBEnd, vectors.EndArrow()}}) {
        box->SetChecked(false);
        EXPECT_EQ(pen->Color(), clBlack);
        box->SetChecked(true);
        EXPECT_EQ(pen->Color(), static_cast<TColor>(0x20000000));
    }
    page->UDWidth->SetPosition(9);
    EXPECT_EQ(vectors.ArrowWidth(), 9);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
}

TEST_F(GridSeriesPages, IsoSurfaceYPositionFollowsTheKeystrokeRule)
{
    auto& iso = AddSampled<TIsoSurfaceSeries>();
    auto* page = Open<TIsoSurfaceEditor>(iso);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->CBSmooth->Visible());
    EXPECT_FALSE(page->EYPosition->Enabled());
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    // Ticking the box has to do two things, set the flag in the series and enable the number box,
    // before a position is typed.
    page->CBUseY->SetChecked(true);
    EXPECT_TRUE(iso.UseYPosition());
    EXPECT_TRUE(page->EYPosition->Enabled());
    page->EYPosition->SetText("3.5");
    EXPECT_DOUBLE_EQ(iso.YPosition(), 3.5);
    for (const char* text : {"", "-"}) {
        page->EYPosition->SetText(text);
        EXPECT_DOUBLE_EQ(iso.YPosition(), 3.5) << text;
    }
    ShowTab(*page->PageControl1, page->TabBands);
    EXPECT_EQ(PageIn<TPenDialog>(page->TabBands)->Pen(), iso.BandPen());
}

}  // namespace
