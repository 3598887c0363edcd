// The palette legend: its cells from a series' palette, its size and direction through files and
// copies, where it is drawn, and what it does to the host's mouse and repaints.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GridToolsFixture.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/PanelZoom.h"
#include "chart/io/ChartFile.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/tools/LegendPaletteTool.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Images.h"
#include "platform/rtl/Streams.h"

namespace {

// A chart that counts how often it is asked to redraw. Each request is still passed on, so the
// chart paints as usual while it is counted.
class TCountingChart : public TChart {
    TV_CLASS(TCountingChart, TChart)
public:
    using TChart::TChart;
    int Invalidates = 0;
    void Invalidate() override
    {
        ++Invalidates;
        TChart::Invalidate();
    }
};

// The fixture for most tests here: a contour of ten levels over a 10 x 10 grid, with the palette
// tool attached to the same chart and reading that contour. The values x * z run from 1 to 100.
// Both objects are created with the chart as owner, so there is no clean-up here.
class LegendPaletteTest : public GridToolTest {
protected:
    void SetUp() override
    {
        GridToolTest::SetUp();
        contour = new TContourSeries(&chart);
        contour->SetParentChart(&chart);
        contour->SetNumLevels(10);
        FillGrid(*contour, 10, 10, [](int x, int z) { return x * z; });
        tool = new TLegendPaletteTool(&chart);
        tool->SetParentChart(&chart);
        tool->SetSeries(contour);
    }

    TContourSeries* contour = nullptr;
    TLegendPaletteTool* tool = nullptr;
};

TEST_F(LegendPaletteTest, AContourGivesOneCellPerLevelInLevelOrder)
{
    // The strip's points are read after a drawn frame, here and after each later change of
    // direction or series.
    Frame();
    const TLegendPaletteSeries& strip = tool->PaletteSeries();
    ASSERT_EQ(contour->Levels()->Count(), 10);
    ASSERT_EQ(strip.Count(), 10);
    // Upright, the position along X is the level's index and Y holds the level's upper value, so
    // cell and level match one to one.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const TContourLevel& level = *contour->Levels()->GetLevel(i);
        EXPECT_EQ(strip.XValues()->ValueAt(i), i);
        EXPECT_EQ(strip.YValues()->ValueAt(i), level.UpToValue());
        EXPECT_EQ(strip.GetPointColor(i), level.DrawColor());
    }
    tool->SetVertical(false);
    Frame();
    // Lying down, the two lists exchange roles: cell 3 has its value in X and its index in Y.
    EXPECT_EQ(strip.XValues()->ValueAt(3), contour->Levels()->GetLevel(3)->UpToValue()) << "across when horizontal";
    EXPECT_EQ(strip.YValues()->ValueAt(3), 3);

    // The same strip, filled by the contour until now, has to become empty when the new series
    // brings no palette; cells left over from the contour would show up in the count.
    auto* line = new TLineSeries(&chart);
    line->SetParentChart(&chart);
    line->AppendValue(1);
    tool->SetSeries(line);
    Frame();
    EXPECT_EQ(strip.Count(), 0) << "a series without palette";
}

TEST_F(LegendPaletteTest, TurningTheStripSwapsItsSizeAndAxes)
{
    // The starting state is upright, 100 wide and 200 high, with the values read at the left and
    // right. Turning exchanges the two sizes and moves the visible axes to top and bottom.
    TPaletteChart& inner = tool->Chart();
    EXPECT_EQ(tool->Width(), 100);
    EXPECT_EQ(tool->Height(), 200);
    EXPECT_TRUE(inner.LeftAxis()->Visible() && inner.RightAxis()->Visible());
    EXPECT_FALSE(inner.TopAxis()->Visible() || inner.BottomAxis()->Visible());
    tool->SetVertical(false);
    EXPECT_EQ(tool->Width(), 200);
    EXPECT_EQ(tool->Height(), 100);
    EXPECT_FALSE(inner.LeftAxis()->Visible() || inner.RightAxis()->Visible());
    EXPECT_TRUE(inner.TopAxis()->Visible() && inner.BottomAxis()->Visible());
}

// Direction and size are checked together because SetVertical itself exchanges width and height.
// If loading or copying applied the sizes first and the direction afterwards, the exchange would
// happen once too often and give 100 x 200 instead of 200 x 100.
TEST_F(LegendPaletteTest, AHorizontalStripKeepsItsSizeThroughAFileAndACopy)
{
    tool->SetVertical(false);
    tool->SetAxis(laOther);
    TMemoryStream stream;
    WriteChartStream(&chart, stream, true);
    // Writing leaves the position at the end of the data, so the stream is rewound before it is
    // read.
    stream.Seek(0, soBeginning);
    TOwnedPtr<TForm> other(new TForm(nullptr));
    TChart& read = *new TChart(other.get());
    ReadChartStream(&read, stream);
    ASSERT_EQ(read.Tools().Count(), 1);
    auto* back = dynamic_cast<TLegendPaletteTool*>(read.Tools().GetTool(0));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->Vertical());
    EXPECT_EQ(back->Width(), 200);
    EXPECT_EQ(back->Height(), 100);
    EXPECT_EQ(back->Axis(), laOther);

    // The copy has neither owner nor host chart. Its inner chart must still follow the direction,
    // hence the check of the top axis.
    TLegendPaletteTool copy(nullptr);
    copy.Assign(tool);
    EXPECT_FALSE(copy.Vertical());
    EXPECT_EQ(copy.Width(), 200);
    EXPECT_EQ(copy.Height(), 100);
    EXPECT_TRUE(copy.Chart().TopAxis()->Visible());
}

TEST_F(LegendPaletteTest, PercentPlacesTheStripByTheHostsSize)
{
    tool->SetPositionUnits(muPercent);
    tool->SetLeft(50);
    tool->SetTop(10);
    // Half of the host's 400 pixels gives left 200 and a tenth of its 300 gives top 30; the
    // strip's own size of 100 x 200 then gives right 300 and bottom 230.
    EXPECT_EQ(tool->DrawRect(), (TRect{200, 30, 300, 230}));
    tool->SetPositionUnits(muPixels);
    // The stored numbers 50 and 10 are unchanged and now count as pixels.
    EXPECT_EQ(tool->DrawRect(), (TRect{50, 10, 150, 210}));
}

TEST_F(LegendPaletteTest, APressOnTheStripStartsNoZoomOfTheHost)
{
    // Each case places the strip and drags between two points that both lie on it. In pixels the
    // strip covers (10, 10) to (110, 210); in percent it covers (200, 30) to (300, 230).
    struct Case {
        const char* name;
        TZebUnits units;
        int left, top;
        TPoint from, to;
    } cases[] = {
        {"pixels", muPixels, 10, 10, {30, 30}, {90, 150}},
        // Read as pixels, (50, 10) would not hold these points.
        {"percent", muPercent, 50, 10, {210, 40}, {290, 200}},
    };
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tool->SetPositionUnits(c.units);
        tool->SetLeft(c.left);
        tool->SetTop(c.top);
        testkit::MouseDown(chart, mbLeft, c.from.X, c.from.Y);
        testkit::MouseMove(chart, c.to.X, c.to.Y, {ssLeft});
        // Checked with the button still down, since a zoom in progress ends at the release.
        EXPECT_FALSE(chart.Zoom()->Active());
        testkit::MouseUp(chart, mbLeft, c.to.X, c.to.Y);
        // A finished zoom would have fixed the range of the axis, so an automatic axis shows that
        // the release had no effect either.
        EXPECT_TRUE(chart.BottomAxis()->Automatic());
    }
}

// This test builds its own form because the host has to be the counting chart, which the fixture
// does not offer.
TEST(LegendPaletteHost, RefillingTheStripAsksTheHostForNoFurtherDrawing)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 500, 400);
    auto& host = *new TCountingChart(form.get());
    host.SetParent(form.get());
    host.SetBounds(0, 0, 400, 300);
    form->Show();
    auto* contour = new TContourSeries(&host);
    contour->SetParentChart(&host);
    for (int z = 1; z <= 5; ++z)
        for (int x = 1; x <= 5; ++x) contour->InsertXYZ(x, x + z, z);
    auto* tool = new TLegendPaletteTool(&host);
    tool->SetParentChart(&host);
    tool->SetSeries(contour);
    testkit::Pump();
    // The invalidations of one frame, the tool off and on: the strip adds none.
    auto frame = [&] {
        // The first repaint and pump work off whatever earlier changes left pending; only then is
        // the counter cleared. The explicit Invalidate is counted too, so a frame gives at least
        // 1, and only the comparison of two frames says something about the tool.
        host.Repaint();
        testkit::Pump();
        host.Invalidates = 0;
        host.Invalidate();
        host.Repaint();
        testkit::Pump();
        return host.Invalidates;
    };
    // The frame without the tool is the baseline and is measured first; the request that switching
    // may cause falls before the counter is cleared.
    tool->SetActive(false);
    const int without = frame();
    tool->SetActive(true);
    EXPECT_EQ(frame(), without);
    // Without this check the equal counts would also be reached by a strip that was not filled at
    // all.
    EXPECT_GT(tool->PaletteSeries().Count(), 0);
}

// Cells without lines on the GDI-style canvas, host and strip.
class LegendPaletteCells : public LegendPaletteTest {
protected:
    // Both charts get the same canvas class, so host and strip round and fill alike, and the pen
    // is hidden so that edge rows show cell colours and not lines.
    void SetUp() override
    {
        LegendPaletteTest::SetUp();
        chart.SetCanvasClassName("TZebCanvas3D");
        tool->Chart().SetCanvasClassName("TZebCanvas3D");
        tool->Pen()->SetVisible(false);
    }
    // The host's picture, the strip drawn.
    std::unique_ptr<TBitmap> Picture()
    {
        Frame();
        std::unique_ptr<TBitmap> picture(chart.MakeBitmap(chart.Color(), chart.GetPanelRect()));
        // At steps three bytes per pixel, so the picture must be in the 24 bit format before it is
        // read.
        picture->SetPixelFormat(pf24bit);
        return picture;
    }
    // A pixel of the picture as a colour.
    static TColor At(TBitmap& picture, int x, int y)
    {
        // Pixels are stored blue, green, red, while a colour value has red in its lowest byte. The
        // bytes 10, 20, 30 (hex) become 0x102030.
        const Byte* p = picture.ScanLine(y) + x * 3;
        return static_cast<TColor>(p[2] | p[1] << 8 | p[0] << 16);
    }
    int StripMiddle() const
    {
        // The bottom axis is hidden while the strip is upright, but its pixel range still gives
        // the strip's extent across.
        const TChartAxis& bottom = *tool->Chart().BottomAxis();
        return (bottom.StartPixel() + bottom.EndPixel()) / 2;
    }
    int Edge(int cell) const
    {
        // The row where the cell's upper value lies on the inner axis. Ask after a picture has
        // been made, so that the axis has the direction and layout that were drawn.
        return tool->Chart().LeftAxis()->ValueToPixel(tool->PaletteSeries().YValues()->ValueAt(cell));
    }
    TColor CellColor(int cell) const { return tool->PaletteSeries().GetPointColor(cell); }
};

// Which cell's colour fills the rows at and beside the edges of cells 1 and 2: inverted, the
// second cell reaches one row past its value; upright, each cell's own edge row is its own.
TEST_F(LegendPaletteCells, TheSecondCellReachesAPixelFurtherWhenInverted)
{
    // One expectation: the row at an offset from the edge of one cell shows the colour of a given
    // cell. {1, -1, 2} says that one row above the edge of cell 1 cell 2 begins.
    struct Row {
        int edgeOf, offset, cell;
    };
    const struct {
        bool inverted;
        std::vector<Row> rows;
    } cases[] = {
        {false, {{1, 0, 1}, {1, -1, 2}, {2, 0, 2}, {2, -1, 3}}},
        {true, {{1, 0, 1}, {1, 1, 2}, {2, -1, 2}, {2, 0, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inverted ? "inverted" : "upright");
        tool->SetInverted(c.inverted);
        const auto picture = Picture();
        for (const Row& row : c.rows) {
            const int y = Edge(row.edgeOf) + row.offset;
            EXPECT_EQ(At(*picture, StripMiddle(), y), CellColor(row.cell))
                << "row " << y << ", edge of cell " << row.edgeOf << (row.offset ? " and beside" : "");
        }
    }
}

// A transparent strip is blended once as a whole: a cell line over the cells fades to half of its
// own colour over the white panel, not onto a half-faded cell.
TEST_F(LegendPaletteCells, ATransparentStripIsBlendedAsOnePicture)
{
    // The base fixture has hidden the pen, and this test needs the lines.
    tool->Pen()->SetVisible(true);
    tool->Pen()->SetColor(clBlack);
    tool->PaletteSeries().SetTransparency(50);
    const auto picture = Picture();
    // Compares each channel with the mean of the given colour and white, allowing 2 for rounding.
    // Black over white should give 127. Over a cell channel of 0 that had already faded to 127, a
    // separately faded line would give about 63 and fail.
    const auto near = [](TColor got, TColor over) {
        for (int shift : {0, 8, 16}) {
            const int g = (got >> shift) & 0xFF, want = (((over >> shift) & 0xFF) + 255) / 2;
            if (std::abs(g - want) > 2) return false;
        }
        return true;
    };
    const int x = StripMiddle();
    EXPECT_TRUE(near(At(*picture, x, Edge(3)), clBlack)) << "the line at the edge of cell 3";
    // Cell 5 lies between the edges of cells 4 and 5, so the row halfway is clear of both lines.
    EXPECT_TRUE(near(At(*picture, x, (Edge(4) + Edge(5)) / 2), CellColor(5))) << "inside cell 5";
}

// The settings build on each other: the third picture turns the strip upright again but does not
// reset the left position or the pointer value, so the order of the pictures matters.
TEST_F(LegendPaletteTest, BothDirectionsSmoothOrInvertedAsUsersSeeThem)
{
    tool->SetSmooth(true);
    tool->Pointer()->SetValue(40);
    ExpectPicture("legend_palette_vertical");
    tool->SetVertical(false);
    tool->SetLeft(150);
    tool->Pointer()->SetValue(40);
    ExpectPicture("legend_palette_horizontal");
    tool->SetVertical(true);
    tool->SetSmooth(false);
    tool->SetInverted(true);
    tool->PaletteSeries().SetTransparency(40);
    ExpectPicture("legend_palette_inverted_transparent");
}

}  // namespace

TV_PUBLISHED(TCountingChart) {}
