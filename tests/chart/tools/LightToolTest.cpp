// The light filter's darkening by distance and the light tool's stage, printing and mouse rules.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "ToolFixture.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Filters.h"
#include "chart/tools/LightTool.h"
#include "tests/support/RegistryCheck.h"

namespace {

// A white bitmap lit by a filter of the given settings.
std::unique_ptr<TBitmap> Lit(int factor, TLightStyle style, int size = 101)
{
    // The filter's position is left at its default, which puts the light at half the size: (50,
    // 50) for 101, an odd size that has a true middle pixel.
    auto result = std::make_unique<TBitmap>(size, size);
    TBitmap& bitmap = *result;
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect({0, 0, size, size});
    TLightFilter filter(nullptr);
    filter.SetFactor(factor);
    filter.SetStyle(style);
    filter.ApplyToBitmap(bitmap);
    return result;
}

// Reads the first byte of a pixel at three bytes each, so it suits 24-bit bitmaps only. One byte
// is enough on a white picture, where all three lose the same.
int Channel(TBitmap& bitmap, int x, int y) { return bitmap.ScanLine(y)[x * 3]; }

TEST(LightFilter, DarkensWithTheDistanceFromTheCentre)
{
    // With a diagonal of about 142.8 and a corner about 70.7 away, the linear loss is 200 / 142.8
    // * 70.7, rounded to 99. The spot light squares the distance plus one as a percentage of the
    // diagonal, about 50.2, and takes a tenth: 252. At the centre that comes to 0.05, which rounds
    // to 0.
    const double diagonal = std::sqrt(2.0) * 101;
    const double corner = std::sqrt(2.0) * 50;  // (0, 0) from the centre (50, 50)
    struct Case {
        const char* name;
        TLightStyle style;
        int centre, cornerLoss;
    } cases[] = {
        {"linear", lsLinear, 0, static_cast<int>(std::nearbyint(2 * 100 / diagonal * corner))},
        {"spot light", lsSpotLight, static_cast<int>(std::nearbyint(0.1 * std::pow(100 / diagonal, 2))),
         static_cast<int>(std::nearbyint(0.1 * std::pow((corner + 1) * 100 / diagonal, 2)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lit = Lit(10, c.style);
        TBitmap& bitmap = *lit;
        EXPECT_EQ(Channel(bitmap, 50, 50), 255 - c.centre);
        // All four corners are equally far from (50, 50), so an off-centre light would fail at
        // least one of them.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{100, 0}, std::pair{0, 100}, std::pair{100, 100}})
            EXPECT_EQ(Channel(bitmap, x, y), 255 - c.cornerLoss) << x << "," << y;
    }
    // Looks at the third byte of the corner pixel, as the checks above read only the first.
    EXPECT_EQ(255 - Lit(10, lsLinear)->ScanLine(0)[2], 99) << "half a diagonal loses about 100";
}

TEST(LightFilter, FullFactorBlackensBeyondAnEighthOfTheDiagonal)
{
    const auto lit = Lit(100, lsLinear);
    TBitmap& bitmap = *lit;
    // A factor of 10 takes 200 / diagonal per pixel, so 100 takes 2000 / diagonal, about 14. All
    // 255 are gone at 255 / 2000 = 0.1275 of the diagonal: 19 pixels out is black, 17 pixels out
    // still keeps a little.
    const double reach = 0.1275 * std::sqrt(2.0) * 101;  // about 18.2 pixels
    EXPECT_EQ(Channel(bitmap, 50 + 19, 50), 0);
    EXPECT_EQ(Channel(bitmap, 50, 50 - 30), 0);
    EXPECT_GT(Channel(bitmap, 50 + 17, 50), 0);
    EXPECT_LT(17, reach);
}

// The filter steps the distance along each line; each pixel must lose what Darkening gives for its
// own distance, wherever the light is (inside, on an edge, off the bitmap) and whatever the factor.
TEST(LightFilter, EachPixelLosesWhatItsDistanceGives)
{
    const int w = 67, h = 45;
    // The start value depends on column, row and channel, for example 7 + 26 + 100 = 133 at (1, 2)
    // in channel 2, so a pixel or channel lit in the wrong place is noticed.
    const auto channel = [](int x, int y, int c) { return (x * 7 + y * 13 + c * 50) % 256; };
    struct Case {
        TLightStyle style;
        // A left or top of -1 means the middle of that side; other values are taken as they are,
        // even outside the bitmap, such as (-40, 90).
        int factor, left, top;
    } cases[] = {
        {lsLinear, 10, -1, -1}, {lsSpotLight, 10, -1, -1}, {lsLinear, 100, 0, 0},   {lsSpotLight, 100, 66, 44},
        {lsLinear, 1, 20, 30},  {lsSpotLight, 3, -40, 90}, {lsLinear, 35, 2000, 7}, {lsSpotLight, 60, 33, -500},
        {lsLinear, 0, 10, 10},  {lsSpotLight, -5, 10, 10},
    };
    // 32-bit pixels (a chart's drawing buffer) are lit as they are, alpha left alone.
    for (const TPixelFormat format : {pf24bit, pf32bit})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.style << " factor " << c.factor << " at " << c.left << "," << c.top
                                            << (format == pf32bit ? ", 32-bit" : ""));
            const int bytes = format == pf32bit ? 4 : 3;
            TBitmap bitmap(w, h, format);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int k = 0; k < bytes; ++k)
                        bitmap.ScanLine(y)[x * bytes + k] = static_cast<Byte>(channel(x, y, k));
            TLightFilter filter(nullptr);
            filter.SetStyle(c.style);
            filter.SetFactor(c.factor);
            filter.SetLeft(c.left);
            filter.SetTop(c.top);
            filter.ApplyToBitmap(bitmap);
            // Repeats the filter's rule for -1 with whole-number halves, which gives (33, 22) for
            // 67 by 45.
            const int cx = c.left == -1 ? w / 2 : c.left, cy = c.top == -1 ? h / 2 : c.top;
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const double dx = x - cx, dy = y - cy;
                    // Width and height go in because the loss is relative to the bitmap's
                    // diagonal. The floor at 0 states that a negative factor, like the -5 above,
                    // must not brighten anything.
                    const int loss = std::max(0, filter.Darkening(std::sqrt(dx * dx + dy * dy), w, h));
                    for (int k = 0; k < bytes; ++k) {
                        const int want = k == 3 ? channel(x, y, k) : std::clamp(channel(x, y, k) - loss, 0, 255);
                        // Mismatches are counted, so a broken filter reports one number and not up
                        // to 12060 failed bytes (67 * 45 * 4).
                        wrong += bitmap.ScanLine(y)[x * bytes + k] != want;
                    }
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(bitmap.PixelFormat(), format);
        }
}

TEST(LightFilter, ToolAndFilterSurviveAssignAndTheStream)
{
    testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
    options.CollectionItems = true;
    for (const TMetaClass* cls : {&TLightTool::StaticClass(), &TLightFilter::StaticClass()}) {
        // The check returns its faults as texts; an empty list is a pass, and the message prints
        // the rest.
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, options);
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ": " << testing::PrintToString(faults);
    }
}

TEST(LightFilter, IsListedAmongTheFiltersWithItsDescription)
{
    bool listed = false;
    for (const String& name : FilterClassNames()) listed = listed || name == "TLightFilter";
    EXPECT_TRUE(listed);
    EXPECT_EQ(TLightFilter(nullptr).GetDescription(), "2D Lighting");
}

// The tool is owned by the chart and attached from the start, so the tests neither create nor free
// it.
class LightToolTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        tool = new TLightTool(&chart);
        tool->SetParentChart(&chart);
    }
    TLightTool* tool = nullptr;
};

TEST_F(LightToolTest, LightsAtTheStageItsDrawStyleNames)
{
    // The stages as a frame calls them, onto a canvas that only records.
    TRecordingCanvas canvas(400, 300);
    // The chart uses a canvas local to this test from here on. The old one is kept so that it can
    // be put back at the end, before the local one is destroyed.
    TCanvas3D* own = chart.ExchangeCanvas(&canvas);
    // Listed in the order of the draw styles, so the stage at index s belongs to style s. This
    // needs the styles to run from 0 without gaps, and a new one needs its stage added here.
    const TChartDrawStage stages[] = {cdsEnd, cdsStart, cdsAfterSeries, cdsBeforeSeries, cdsBeforeAxes};
    for (int style = ldsAfterChart; style <= ldsBeforeAxes; ++style) {
        tool->SetDrawStyle(static_cast<TLightDrawStyle>(style));
        for (int s = 0; s < 5; ++s) {
            tool->ChartDrawStage(stages[s]);
            // The picture must also be null at the other stages, so a stage that isn't the tool's
            // own drops what an earlier one left.
            EXPECT_EQ(tool->Bitmap() != nullptr, s == style) << "style " << style << ", stage " << s;
        }
    }
    chart.SetColor(clWhite);
    tool->SetDrawStyle(ldsAfterChart);
    tool->ChartDrawStage(cdsEnd);
    ASSERT_NE(tool->Bitmap(), nullptr);
    EXPECT_EQ(tool->Bitmap()->Width(), 400);
    EXPECT_TRUE(Logged(canvas, "DrawGraphic")) << "the lit picture goes back onto the canvas";
    // The corner is darker than the centre.
    EXPECT_LT(tool->Bitmap()->ScanLine(0)[0], tool->Bitmap()->ScanLine(150)[200 * 3]);

    // The tool still holds the picture lit just above, so the null expected next means that it was
    // dropped, not merely that no new one was made.
    canvas.SetMetafiling(true);
    tool->ChartDrawStage(cdsEnd);
    EXPECT_EQ(tool->Bitmap(), nullptr) << "printed and exported pictures stay unlit";
    chart.ExchangeCanvas(own);
}

TEST_F(LightToolTest, TheLightFollowsTheMouseOnlyWhenAsked)
{
    // Moves the mouse first with following off: the position must stay at its default of -1, the
    // middle.
    tool->HandleMouse(tmkMove, mbLeft, {}, 30, 40);
    EXPECT_EQ(tool->Left(), -1);
    EXPECT_EQ(tool->Top(), -1);
    tool->SetFollowMouse(true);
    tool->HandleMouse(tmkMove, mbLeft, {}, 30, 40);
    EXPECT_EQ(tool->Left(), 30);
    EXPECT_EQ(tool->Top(), 40);
}

// A buffered frame is lit in its own buffer: the window shows the unlit frame with the filter
// applied, pixel for pixel, on both canvases.
TEST_F(LightToolTest, ABufferedFrameIsLitInPlaceAsTheFilterLightsItsPicture)
{
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
        SCOPED_TRACE(canvasClass);
        chart.SetCanvasClassName(canvasClass);
        chart.SetColor(clWhite);
        tool->SetStyle(lsSpotLight);
        tool->SetFactor(40);
        tool->SetLeft(130);
        tool->SetTop(70);
        // Switched off so that the first frame gives the plain picture the expectation is built
        // from.
        tool->SetActive(false);
        Frame();
        TBitmap want, lit;
        testkit::RenderToBitmap(chart, want);
        TLightFilter filter(nullptr);
        // Takes over the tool's style, factor and position, so both pictures are lit with the same
        // settings and differ only in where the lighting happened.
        filter.Assign(&tool->Filter());
        filter.ApplyToBitmap(want);
        tool->SetActive(true);
        Frame();
        testkit::RenderToBitmap(chart, lit);
        ASSERT_NE(tool->Bitmap(), nullptr);
        // Compares the pointers, not the contents: a lit copy with the same pixels would fail.
        EXPECT_EQ(tool->Bitmap(), chart.Canvas3D()->BufferBitmap()) << "lit where it was drawn";
        ASSERT_EQ(lit.Width(), want.Width());
        ASSERT_EQ(lit.Height(), want.Height());
        int wrong = 0;
        // Compares whole rows, but only three bytes per pixel of the width, so padding at the end
        // of a row doesn't matter.
        for (int y = 0; y < lit.Height(); ++y)
            wrong += std::memcmp(lit.ScanLine(y), want.ScanLine(y), static_cast<std::size_t>(lit.Width()) * 3) != 0;
        EXPECT_EQ(wrong, 0) << "rows differing";
    }
}

// Mend: the lit picture borrowed from the canvas outlived it; a canvas replaced or unbuffered
// frees that buffer, and a resize leaves it the old size until the next frame.
TEST_F(LightToolTest, TheLitPictureIsNeverAFreedOrStaleBuffer)
{
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"canvas class", [&] { chart.SetCanvasClassName("TGDIPlusCanvas"); }},
        {"unbuffered", [&] { chart.SetBufferedDisplay(false); }},
        {"resized", [&] { chart.SetBounds(0, 0, 300, 200); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes one of these three settings and leaves it changed, so all are put back
        // before the next one.
        chart.SetCanvasClassName("TZebCanvas3D");
        chart.SetBufferedDisplay(true);
        chart.SetBounds(0, 0, 400, 300);
        Frame();
        // The tool must really be holding the canvas's own buffer, or the change below would have
        // nothing to make stale.
        ASSERT_EQ(tool->Bitmap(), chart.Canvas3D()->BufferBitmap());
        c.change();
        // Two outcomes are allowed after the change: no picture at all, or one of the chart's
        // current size whose pixels can be read.
        if (TBitmap* lit = tool->Bitmap()) {
            EXPECT_EQ(lit->Width(), chart.Width());
            EXPECT_EQ(lit->Height(), chart.Height());
            EXPECT_NE(lit->ScanLine(0), nullptr);
        }
        // One more frame must bring a lit picture back, so dropping the old one for good would not
        // pass.
        Frame();
        ASSERT_NE(tool->Bitmap(), nullptr);
        EXPECT_EQ(tool->Bitmap()->Width(), chart.Width());
    }
}

// The chart's own picture is lit around the light and fades to dark away from it.
TEST_F(LightToolTest, ASpotLitChartIsBrightAtTheLightAndDarkFarFromIt)
{
    chart.SetColor(clWhite);
    tool->SetStyle(lsSpotLight);
    tool->SetLeft(120);
    tool->SetTop(90);
    // Asks for 24 bits because Channel steps three bytes per pixel.
    const std::unique_ptr<TBitmap> picture(chart.MakeBitmap(chart.Color(), chart.GetPanelRect(), pf24bit));
    // The panel's white at the light; the far corner of the panel darker by far.
    const int x = 120, y = 90, farX = picture->Width() - 3, farY = picture->Height() - 3;
    // The limits are loose on purpose of the shape, not the exact shade: above 200 at the light,
    // and more than 100 darker three pixels in from the far corner.
    EXPECT_GT(Channel(*picture, x, y), 200);
    EXPECT_LT(Channel(*picture, farX, farY), Channel(*picture, x, y) - 100);
    ExpectPicture("light_tool_spot");
}

}  // namespace
