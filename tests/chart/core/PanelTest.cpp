// The chart panel: chart rectangle, repaints, the guarded pass, the canvas class.
#include <functional>
#include <string>

#include "PanelFixture.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/ChartEvents.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/FormSupport.h"

namespace {

// Checks the chart panel around its drawing pass: the layout of the chart rectangle, when the
// buffer goes stale, what a failing pass leaves behind, the choice of canvas class and the order
// in which mouse events travel. Tests draw through RenderTo on a bitmap, through RenderToBitmap,
// which uses the buffer, or in a shown form with pumped messages. TTestPanel supplies the hooks:
// Draws counts the passes, and Content runs inside a pass to change the panel or throw. The list
// of canvas classes is shared, so tests that register a class also take it out again.
class PanelTest : public PanelSuite {};

// A pass onto a bitmap of the panel's size: lays out the chart rectangle.
void RenderOnce(TCustomZebPanel& panel, const TRect& rect)
{
    // Right and Bottom rather than width and height: a rectangle starting at 100, 100 needs a
    // bitmap that reaches to its far corner.
    TBitmap target(rect.Right, rect.Bottom, pf32bit);
    panel.RenderTo(target.Canvas(), rect);
}

// A change to a fresh 400 x 250 panel and the chart rectangle that the next pass must lay out.
struct ChartRectCase {
    const char* name;
    std::function<void(TTestPanel&)> setup;
    TRect expected;
};

TEST_F(PanelTest, ChartRectangleLiesInsideMarginsFrameAndShadow)
{
    // The starting point of most cases is the default margins: 3 percent of 400 is 12 and 4
    // percent of 250 is 10, giving 12, 10, 388, 240. Pens, bevels, shadow and emboss then take
    // their room from that rectangle.
    const ChartRectCase cases[] = {
        {"default margins in percent", [](TTestPanel&) {}, {12, 10, 388, 240}},
        {"pixels",
         [](TTestPanel& p) {
             // Right and bottom are distances from the far edges: 400 - 30 = 370 and 250 - 40 =
             // 210.
             p.SetMarginUnits(muPixels);
             p.SetMarginLeft(10), p.SetMarginTop(20), p.SetMarginRight(30), p.SetMarginBottom(40);
         },
         {10, 20, 370, 210}},
        {"outer and inner bevel of 2 and a border width of 3",
         [](TTestPanel& p) {
             // Two bevels of 2 and a border of 3 take 7 pixels from each side.
             p.SetBevelOuter(bvRaised), p.SetBevelInner(bvLowered), p.SetBevelWidth(2), p.SetBorderWidth(3);
         },
         {12 + 7, 10 + 7, 388 - 7, 240 - 7}},
        {"a visible border pen of 4",
         [](TTestPanel& p) {
             p.Border()->SetVisible(true);
             p.Border()->SetWidth(4);
         },
         {16, 14, 384, 236}},
        {"shadow towards the bottom right",
         [](TTestPanel& p) {
             // Positive sizes take room at the right and bottom: 388 - 5 = 383 and 240 - 6 = 234.
             p.Shadow()->SetHorizSize(5);
             p.Shadow()->SetVertSize(6);
         },
         {12, 10, 383, 234}},
        {"shadow towards the top left",
         [](TTestPanel& p) {
             // Negative sizes take it at the left and top instead: 12 + 5 = 17 and 10 + 6 = 16.
             p.Shadow()->SetHorizSize(-5);
             p.Shadow()->SetVertSize(-6);
         },
         {17, 16, 388, 240}},
        {"a hidden shadow takes no room",
         [](TTestPanel& p) {
             p.Shadow()->SetHorizSize(5);
             p.Shadow()->SetVisible(false);
         },
         {12, 10, 388, 240}},
        {"emboss towards the bottom right",
         [](TTestPanel& p) {
             // Unlike the shadow, positive emboss sizes move the left and top edges: 12 + 2 = 14
             // and 10 + 3 = 13.
             p.Emboss()->SetVisible(true);
             p.Emboss()->SetHorizSize(2);
             p.Emboss()->SetVertSize(3);
         },
         {14, 13, 388, 240}},
        {"margins larger than the panel: one pixel, never inverted",
         [](TTestPanel& p) {
             // The left edge lands at 300 and the right at 400 - 300 = 100, so the right edge is
             // moved to 301.
             p.SetMarginUnits(muPixels);
             p.SetMarginLeft(300), p.SetMarginRight(300), p.SetMarginTop(200), p.SetMarginBottom(200);
         },
         {300, 200, 301, 201}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTestPanel panel(nullptr);
        // Set before the case's setup, so that the bevel case can still turn its own bevel on.
        panel.SetBevelOuter(bvNone);
        c.setup(panel);
        RenderOnce(panel, panel.GetPanelRect());
        EXPECT_EQ(panel.PanelBounds(), (TRect{0, 0, 400, 250}));
        EXPECT_EQ(panel.ChartRect(), c.expected);
        EXPECT_EQ(panel.ChartWidth(), c.expected.Width());
        EXPECT_EQ(panel.ChartXCenter(), (c.expected.Left + c.expected.Right) / 2);
    }
}

TEST_F(PanelTest, AnEmptyChartExtentStaysInsideBoundsThatDoNotStartAtZero)
{
    TTestPanel panel(nullptr);
    panel.SetBevelOuter(bvNone);
    panel.SetBufferedDisplay(false);  // drawn where it is printed: bounds start at 100, 100
    panel.SetMarginUnits(muPixels);
    // The margins meet exactly: 100 + 50 and 500 - 350 are both 150, and vertically both edges
    // fall on 130. With nothing left between them, the rectangle runs to the far edges of the
    // bounds, 500 and 350, and not to those of a panel at zero.
    panel.SetMarginLeft(50), panel.SetMarginRight(350);
    panel.SetMarginTop(30), panel.SetMarginBottom(220);
    RenderOnce(panel, {100, 100, 500, 350});
    EXPECT_EQ(panel.PanelBounds(), (TRect{100, 100, 500, 350}));
    EXPECT_EQ(panel.ChartRect(), (TRect{150, 130, 500, 350}));
}

// The first function sets the value a new panel already has, the second a different one. Run again
// after the second, the first becomes a real change. The canvas class matters for antialiasing,
// which is set through TGDIPlusCanvas.
struct SetterCase {
    const char* name;
    std::function<void(TTestPanel&)> same;
    std::function<void(TTestPanel&)> changed;
    const char* canvasClass = "TZebCanvas3D";
};

TEST_F(PanelTest, OnlyAnEffectiveChangeWithAutoRepaintOnMakesTheBufferStale)
{
    const SetterCase cases[] = {
        {"margin", [](TTestPanel& p) { p.SetMarginLeft(3); }, [](TTestPanel& p) { p.SetMarginLeft(5); }},
        {"margin units", [](TTestPanel& p) { p.SetMarginUnits(muPercent); },
         [](TTestPanel& p) { p.SetMarginUnits(muPixels); }},
        {"view 3-D", [](TTestPanel& p) { p.SetView3D(true); }, [](TTestPanel& p) { p.SetView3D(false); }},
        {"rounded border", [](TTestPanel& p) { p.SetBorderRound(0); }, [](TTestPanel& p) { p.SetBorderRound(8); }},
        {"border pen", [](TTestPanel& p) { p.Border()->SetWidth(1); }, [](TTestPanel& p) { p.Border()->SetWidth(2); }},
        {"shadow", [](TTestPanel& p) { p.Shadow()->SetHorizSize(0); },
         [](TTestPanel& p) { p.Shadow()->SetHorizSize(4); }},
        {"gradient", [](TTestPanel& p) { p.Gradient()->SetVisible(false); },
         [](TTestPanel& p) { p.Gradient()->SetVisible(true); }},
        {"3-D view rotation", [](TTestPanel& p) { p.View3DOptions()->SetRotation(345); },
         [](TTestPanel& p) { p.View3DOptions()->SetRotation(300); }},
        {"3-D view zoom", [](TTestPanel& p) { p.View3DOptions()->SetZoom(100); },
         [](TTestPanel& p) { p.View3DOptions()->SetZoom(150); }},
        {"canvas antialiasing",
         [](TTestPanel& p) { dynamic_cast<TGDIPlusCanvas&>(*p.Canvas3D()).SetAntiAlias(true); },
         [](TTestPanel& p) { dynamic_cast<TGDIPlusCanvas&>(*p.Canvas3D()).SetAntiAlias(false); }, "TGDIPlusCanvas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTestPanel panel(nullptr);
        panel.SetCanvasClassName(c.canvasClass);
        // Taken after the class name is set, because a new class brings a new canvas object and
        // the reference must stay valid for the whole round. A canvas of an unrelated class would
        // throw std::bad_cast here.
        auto& gdi = dynamic_cast<TZebCanvas3D&>(*panel.Canvas3D());
        TBitmap shot;
        testkit::RenderToBitmap(panel, shot);
        ASSERT_FALSE(gdi.BufferStale());
        c.same(panel);
        EXPECT_FALSE(gdi.BufferStale()) << "the current value";
        panel.SetAutoRepaint(false);
        c.changed(panel);
        EXPECT_FALSE(gdi.BufferStale()) << "auto-repaint off";
        panel.SetAutoRepaint(true);
        // Gives the last step a valid buffer to start from, so a stale one afterwards can come
        // only from the setter.
        testkit::RenderToBitmap(panel, shot);
        ASSERT_FALSE(gdi.BufferStale());
        // For the margin this goes from 5 back to 3, now with auto-repaint on.
        c.same(panel);  // now back to the first value
        EXPECT_TRUE(gdi.BufferStale()) << "a change";
    }
}

TEST_F(PanelTest, ARepaintWithAValidBufferDrawsNothing)
{
    TTestPanel panel(nullptr);
    panel.SetColor(clTeal);
    TBitmap first, second;
    testkit::RenderToBitmap(panel, first);
    EXPECT_EQ(panel.Draws, 1);
    testkit::RenderToBitmap(panel, second);
    EXPECT_EQ(panel.Draws, 1);
    EXPECT_EQ(second.Canvas()->Pixels(200, 125), first.Canvas()->Pixels(200, 125));
    // Changes no property, yet marks the picture as outdated, so the next render has to draw.
    panel.Invalidate();
    testkit::RenderToBitmap(panel, second);
    EXPECT_EQ(panel.Draws, 2);
}

// A frame that a change overtook while it was drawn (made quietly, as a series turning the view
// flat does) asks for the next paint; the frame of that paint asks for none, even when the panel
// changes itself on every frame.
TEST_F(PanelTest, AFrameOvertakenWhileDrawnAsksForOnePaintMore)
{
    for (const bool everyFrame : {false, true}) {
        SCOPED_TRACE(everyFrame ? "a change on every frame" : "one change");
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetBounds(0, 0, 300, 200);
        auto* panel = new TTestPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 200, 150);
        panel->SetView3D(false);
        form->Show();
        testkit::Pump(20);
        bool changed = false;
        panel->Content = [&](TTestPanel& p, const TRect&) {
            // In the single-change round the second frame leaves the panel as it is; in the other
            // it flips the view again.
            if (changed && !everyFrame) return;
            changed = true;
            // Auto-repaint is off just for the switch and then gets its earlier value back, so the
            // setter itself asks for no paint.
            const bool saved = p.AutoRepaint();
            p.SetAutoRepaint(false);
            p.SetView3D(!p.View3D());
            p.SetAutoRepaint(saved);
        };
        // Counting starts after the form has been shown and pumped, which keeps the first paints
        // out of the numbers.
        testkit::PaintPassCounter passes;
        const int draws = panel->Draws;
        panel->Invalidate();
        testkit::Pump(200);
        // One pass for Invalidate and one for the overtaken frame. If the second frame could ask
        // too, the round with a change on every frame would go on painting.
        EXPECT_EQ(passes.Passes(), 2);
        EXPECT_EQ(panel->Draws - draws, 2);
        // The handler refers to locals of this round that are destroyed before the form, so the
        // panel must let go of it first.
        panel->Content = nullptr;
    }
}

TEST_F(PanelTest, ADrawFailureAtRunTimeReachesTheCallerAndLeavesItsDeviceAlone)
{
    for (const bool buffered : {true, false}) {
        TTestPanel panel(nullptr);
        panel.SetBufferedDisplay(buffered);
        {
            TBitmap first(400, 250, pf32bit);
            panel.RenderTo(first.Canvas(), panel.GetPanelRect());
        }
        // The target after a good pass serves as the yardstick: both failing passes must put the
        // canvas back to it, although they drew on another bitmap.
        TCanvas* const bound = panel.Canvas3D()->TargetCanvas();
        panel.Content = [](TTestPanel&, const TRect&) { throw Exception("broken series"); };
        {
            TBitmap target(400, 250, pf32bit);
            EXPECT_THROW(panel.RenderTo(target.Canvas(), panel.GetPanelRect()), Exception);
            // A second failure must raise as well, so the first may not leave the panel in a state
            // where later passes are skipped.
            EXPECT_THROW(panel.RenderTo(target.Canvas(), panel.GetPanelRect()), Exception);
        }
        // The report belongs to design time; at run time the exception alone tells the caller.
        EXPECT_FALSE(panel.ReportShown());
        // The bitmap is gone: the panel's canvas must not draw into it any more.
        EXPECT_EQ(panel.Canvas3D()->TargetCanvas(), bound) << "buffered " << buffered;
    }
}

// A canvas that reports its drawing library missing.
class TMissingCanvas : public TZebCanvas3D {
    TV_CLASS(TMissingCanvas, TZebCanvas3D)
public:
    // A form being loaded turns this class down and takes the GDI canvas, while SetCanvasClassName
    // still creates it. The tests below rely on both.
    bool IsAvailable() const override { return false; }
};

}  // namespace

// Placed outside the unnamed namespace, which is closed before it and opened again after it. The
// body is empty because the class adds no properties of its own.
TV_PUBLISHED(TMissingCanvas) {}

namespace {

struct CanvasClassCase {
    const char* name;
    const char* stored;
    const char* expected;
};

TEST_F(PanelTest, AStoredCanvasClassThatCannotDrawLoadsTheGdiCanvas)
{
    RegisterCanvasClass(TMissingCanvas::StaticClass());
    RegisterClass(TTestPanel::StaticClass());
    const CanvasClassCase cases[] = {
        {"not registered", "TNoSuchCanvas", "TZebCanvas3D"},
        {"registered but unavailable", "TMissingCanvas", "TZebCanvas3D"},
        {"the GDI canvas", "TZebCanvas3D", "TZebCanvas3D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes through the form text because this is the path a stored class name takes; a setter
        // call would accept the unavailable class.
        auto form = testsupport::LoadForm<TForm>(std::string("object Form1: TForm\n"
                                                             "  object Chart1: TTestPanel\n"
                                                             "    DefaultCanvas = '") +
                                                 c.stored +
                                                 "'\n"
                                                 "  end\n"
                                                 "end\n");
        auto& panel = testsupport::Find<TTestPanel>(*form, "Chart1");
        EXPECT_EQ(panel.Canvas3D()->ClassName(), c.expected);
    }
    // The list outlives this test, and the next one registers the class again.
    UnregisterCanvasClass(TMissingCanvas::StaticClass());
}

TEST_F(PanelTest, TheCanvasClassIsSearchedByExactName)
{
    RegisterCanvasClass(TMissingCanvas::StaticClass());
    TTestPanel panel(nullptr);
    // Only the case differs, but the name is not found and the panel uses the GDI canvas.
    panel.SetCanvasClassName("tmissingcanvas");
    EXPECT_EQ(panel.Canvas3D()->ClassName(), "TZebCanvas3D");
    panel.SetCanvasClassName("TMissingCanvas");
    EXPECT_EQ(panel.Canvas3D()->ClassName(), "TMissingCanvas");
    // Applying the class already in use must keep the canvas object and with it its settings, so
    // the pointers are compared.
    TCanvas3D* kept = panel.Canvas3D();
    panel.ApplyCanvasClass();
    EXPECT_EQ(panel.Canvas3D(), kept);
    UnregisterCanvasClass(TMissingCanvas::StaticClass());
}

}  // namespace

namespace {

// Records what reaches it; may consume mouse-downs.
class PanelListener : public IChartEventListener {
public:
    // The log is held by reference and must outlive the listener. With a null consumeOn it records
    // events and consumes none.
    PanelListener(std::vector<std::string>& log, std::string name, TCustomZebPanel* consumeOn = nullptr)
        : log_(log), name_(std::move(name)), consumeOn_(consumeOn)
    {
    }
    void HandleChartEvent(TZebEvent& event) override
    {
        std::string kind = "other";
        if (auto* m = dynamic_cast<TZebMouseEvent*>(&event)) {
            kind = m->Kind == meDown ? "down" : m->Kind == meUp ? "up" : "move";
            // Marks the mouse-down as handled on the panel but still logs it, so the consuming
            // listener appears in the log itself.
            if (consumeOn_ && m->Kind == meDown) consumeOn_->SetMouseHandled(true);
        } else if (dynamic_cast<TZebView3DEvent*>(&event)) {
            kind = "3d";
        }
        log_.push_back(name_ + ":" + kind);
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    TCustomZebPanel* consumeOn_;
};

TEST_F(PanelTest, AConsumedMouseDownStopsLaterListenersButTheMouseUpArrives)
{
    TTestPanel panel(nullptr);
    std::vector<std::string> log;
    PanelListener first(log, "first", &panel), second(log, "second");
    panel.AddListener(&first);
    panel.AddListener(&second);
    panel.AddListener(&first);  // listed once
    testkit::MouseDown(panel, mbLeft, 20, 20);
    testkit::MouseUp(panel, mbLeft, 20, 20);
    panel.SetView3D(false);
    // The first listener consumes the down, so the second misses it; the up and the 3-D change
    // reach both. The repeated AddListener would otherwise show as double entries for the first.
    EXPECT_EQ(log, (std::vector<std::string>{"first:down", "first:up", "second:up", "first:3d", "second:3d"}));
    // The listeners are destroyed before the panel, which must not keep pointers to them.
    panel.RemoveListener(&first);
    panel.RemoveListener(&second);
}

TEST_F(PanelTest, AHandlerThatConsumesTheMouseDownKeepsItFromEveryListener)
{
    TTestPanel panel(nullptr);
    std::vector<std::string> log;
    PanelListener only(log, "only");
    panel.AddListener(&only);
    // The panel's own handler runs ahead of the listeners, so a down it consumes reaches none of
    // them, while the up still arrives.
    panel.SetOnMouseDown(
        TMouseEvent([&panel](TObject*, TMouseButton, TShiftState, int, int) { panel.SetMouseHandled(true); }));
    testkit::MouseDown(panel, mbLeft, 20, 20);
    testkit::MouseUp(panel, mbLeft, 20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"only:up"}));
    panel.RemoveListener(&only);
}

TEST_F(PanelTest, ADesignTimeDrawFailureIsReportedOnceAndAlwaysRaised)
{
    TTestPanel panel(nullptr);
    panel.SetDesigning(true);
    panel.Content = [](TTestPanel&, const TRect&) { throw Exception("broken series"); };
    TBitmap target(400, 250, pf32bit);
    EXPECT_THROW(panel.RenderTo(target.Canvas(), panel.GetPanelRect()), Exception);
    EXPECT_TRUE(panel.ReportShown());
    // The report has been shown by now, but the exception must still come through.
    EXPECT_THROW(panel.RenderTo(target.Canvas(), panel.GetPanelRect()), Exception);
}

}  // namespace

namespace {

TEST_F(PanelTest, TheCursorInClientCoordinates)
{
    TTestPanel panel(nullptr);
    panel.SetBounds(30, 40, 200, 100);
    for (TPoint screen : {TPoint{100, 80}, TPoint{107, 85}}) {
        Screen->SetCursorPos(screen);
        const TPoint client = panel.GetCursorClientPos();
        EXPECT_EQ(panel.ClientToScreen(client), screen);
    }
    Screen->SetCursorPos({100, 80});
    const TPoint a = panel.GetCursorClientPos();
    Screen->SetCursorPos({107, 85});
    const TPoint b = panel.GetCursorClientPos();
    // Differences between two positions do not depend on where the panel lies, which a round trip
    // through ClientToScreen alone would not reveal.
    EXPECT_EQ(b.X - a.X, 7);
    EXPECT_EQ(b.Y - a.Y, 5);
}

TEST_F(PanelTest, ARescaleZoomsTheTextsByTheSameFactor)
{
    TTestPanel panel(nullptr);
    panel.SetBounds(0, 0, 400, 250);
    // 120 / 96 is 1.25, so 400 becomes 500 and the font zoom 125. The last call multiplies by 96 /
    // 120 and brings 125 back to 100.
    panel.ChangeScale(120, 96);
    EXPECT_EQ(panel.Width(), 500);
    EXPECT_EQ(panel.View3DOptions()->FontZoom(), 125);
    panel.ChangeScale(96, 96);  // no rescale: the zoom stays
    panel.ChangeScale(96, 120);
    EXPECT_EQ(panel.View3DOptions()->FontZoom(), 100);
}

TEST_F(PanelTest, ScreenSizeAndDeviceAspect)
{
    int width = 0, height = 0;
    ScreenSizeInPixels(width, height);
    EXPECT_EQ(width, Screen->Width());
    EXPECT_EQ(height, Screen->Height());
    const struct {
        int width, height;
        double aspect;
    } cases[] = {{960, 480, 2.0}, {480, 480, 1.0}, {480, 960, 0.5}, {50, 0, 0.0}};
    // The aspect is width over height; a height of 0 must give 0 and not a division by zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        TBitmap bitmap(c.width, c.height, pf24bit);
        EXPECT_NEAR(CanvasDeviceAspect(*bitmap.Canvas()), c.aspect, 0.01);
    }
}

}  // namespace

namespace {

// The first pixel where two pictures of the same size differ, as "x,y"; empty when none does.
std::string FirstDifferentPixel(TBitmap& a, TBitmap& b)
{
    // Returns text here too, since callers take an empty string as equal pictures.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    return {};
}

}  // namespace

// A panel drawn, then resized, shows its gradient shaded for the new size, as one made at that size.
TEST_F(PanelTest, AResizedPanelShowsItsGradientShadedForTheNewSize)
{
    const auto makePanel = [](TTestPanel& panel) {
        panel.SetCanvasClassName("TGDIPlusCanvas");
        panel.SetBounds(0, 0, 300, 200);
        TZebGradient& g = *panel.Gradient();
        g.SetStartColor(clBlack);
        g.SetMidColor(clNavy);
        g.SetEndColor(clBlack);
        g.SetDirection(gdBottomTop);
        g.SetVisible(true);
    };
    TTestPanel kept(nullptr), fresh(nullptr);
    makePanel(kept);
    makePanel(fresh);
    TBitmap before, after, reference;
    testkit::RenderToBitmap(kept, before);
    // The second render finds a valid buffer, so the resize meets a panel that already shows its
    // kept picture.
    testkit::RenderToBitmap(kept, before);
    kept.SetBounds(0, 0, 400, 250);
    testkit::RenderToBitmap(kept, after);
    // Resized before its first render, so no shading for 300 x 200 can exist in it and it can
    // serve as the reference.
    fresh.SetBounds(0, 0, 400, 250);
    testkit::RenderToBitmap(fresh, reference);
    EXPECT_EQ(FirstDifferentPixel(after, reference), "");
}
