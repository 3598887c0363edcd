// Painting: windowless controls on their parent's surface, z-order, frames around the client area.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Images.h"

namespace {

// Builds a form with one flat yellow panel, puts controls on it and reads back pixels, mouse
// events and paint counts. SetUp makes the panel before each test and Shape adds a shape to it, so
// a position given with the panel is in the panel's coordinates. PixelAt renders a control on
// request, even on a form that was not shown. Tests about repainting show the form first, pump its
// messages, and then compare paint counts or what the window shows. Framed and FillPaints are
// small controls that record what reaches them.
struct PaintFixture : ::testing::Test {
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TPanel* panel = nullptr;
    void SetUp() override
    {
        form->SetBounds(0, 0, 216, 139);
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 200, 100);
        panel->SetBevelOuter(bvNone);
        panel->SetColor(clYellow);
    }
    // Positions are relative to the panel. A shape made later lies in front of one made earlier,
    // so the order of calls in a test sets its starting z-order.
    TShape* Shape(int l, int t, int w, int h, TColor brush)
    {
        auto* s = new TShape(form.get());
        s->SetParent(panel);
        s->SetBounds(l, t, w, h);
        s->Brush()->SetColor(brush);
        s->Pen()->SetColor(clBlack);
        return s;
    }
};

TEST_F(PaintFixture, WindowlessControlLetsItsParentShowThrough)
{
    // The box covers 10 to 34 in both directions with its centre near (22, 22). Pixel (11, 11) is
    // about 16 pixels from the centre, beyond the radius of 12.5, so only the panel can colour it.
    TShape* circle = Shape(10, 10, 25, 25, clRed);
    circle->SetShape(stCircle);
    circle->Pen()->SetColor(clWhite);
    circle->Pen()->SetWidth(2);
    EXPECT_EQ(testkit::PixelAt(*panel, 11, 11), clYellow);  // corner of the circle's box
    EXPECT_EQ(testkit::PixelAt(*panel, 22, 22), clRed);     // its middle
    EXPECT_EQ(testkit::PixelAt(*panel, 22, 10), clWhite);   // its pen at the top
    EXPECT_EQ(testkit::PixelAt(*circle, 12, 12), clRed);    // rendered on its own, in its coordinates
    testkit::RenderToPng(*panel, testing::TempDir() + "/circle.png");
}

TEST_F(PaintFixture, TransparentLabelShowsTheParentOpaqueOneItsColour)
{
    auto* label = new TLabel(form.get());
    label->SetParent(panel);
    // Without this the label could shrink to fit its empty caption and no longer reach the sampled
    // pixel. The caption is empty so that no letter covers that pixel either.
    label->SetAutoSize(false);
    label->SetBounds(50, 50, 60, 20);
    label->SetCaption("");
    label->SetColor(clLime);
    EXPECT_EQ(testkit::PixelAt(*panel, 52, 52), clLime);
    // The label's colour stays lime, so yellow at the same pixel shows that a transparent label
    // ignores it.
    label->SetTransparent(true);
    EXPECT_EQ(testkit::PixelAt(*panel, 52, 52), clYellow);
}

TEST_F(PaintFixture, LaterControlsPaintOverEarlierOnesUntilTheOrderChanges)
{
    TShape* below = Shape(10, 10, 40, 40, clRed);
    // The two squares share 20 to 49 in both directions. Pixel (30, 30) lies in both, clear of
    // their black outlines, so its colour tells which one was painted last.
    TShape* above = Shape(20, 20, 40, 40, clBlue);
    EXPECT_EQ(testkit::PixelAt(*panel, 30, 30), clBlue);
    above->SendToBack();
    EXPECT_EQ(testkit::PixelAt(*panel, 30, 30), clRed);
    above->BringToFront();
    EXPECT_EQ(testkit::PixelAt(*panel, 30, 30), clBlue);
    // At this point the blue shape is in front again, so hiding it must uncover the red one, and
    // hiding that one the panel.
    above->Hide();
    EXPECT_EQ(testkit::PixelAt(*panel, 30, 30), clRed);
    below->Hide();
    EXPECT_EQ(testkit::PixelAt(*panel, 30, 30), clYellow);
}

TEST_F(PaintFixture, MouseGoesToTheTopmostWindowlessControlUnderIt)
{
    TShape* below = Shape(10, 10, 40, 40, clRed);
    TShape* above = Shape(20, 20, 40, 40, clBlue);
    std::vector<String> hits;
    below->SetOnClick([&](TObject*) { hits.push_back("below"); });
    above->SetOnClick([&](TObject*) { hits.push_back("above"); });
    panel->SetOnClick([&](TObject*) { hits.push_back("panel"); });
    std::vector<std::pair<int, int>> downAt;
    above->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int x, int y) { downAt.emplace_back(x, y); });
    // (15, 15) is in the first shape only, (30, 30) in both, and (90, 90) in neither, which leaves
    // the click to the panel.
    testkit::Click(*panel, 15, 15);
    testkit::Click(*panel, 30, 30);
    testkit::Click(*panel, 90, 90);
    // A disabled control is passed over in the search, so the same point now reaches the shape
    // behind it; the click is neither swallowed nor given to the panel.
    above->SetEnabled(false);
    testkit::Click(*panel, 30, 30);
    EXPECT_EQ(hits, (std::vector<String>{"below", "above", "panel", "below"}));
    // Two clicks went to (30, 30), but the second came after the shape was disabled. The one
    // recorded press is at 30 - 20 = 10 in each direction.
    ASSERT_EQ(downAt.size(), 1u);
    EXPECT_EQ(downAt[0], std::make_pair(10, 10));  // in the shape's own coordinates
}

TEST_F(PaintFixture, PointerEnteringAWindowlessChildLeavesTheParent)
{
    TShape* s = Shape(10, 10, 40, 40, clRed);
    std::vector<String> seen;
    s->SetOnMouseEnter([&](TObject*) { seen.push_back("enter shape"); });
    s->SetOnMouseLeave([&](TObject*) { seen.push_back("leave shape"); });
    panel->SetOnMouseEnter([&](TObject*) { seen.push_back("enter panel"); });
    panel->SetOnMouseLeave([&](TObject*) { seen.push_back("leave panel"); });
    testkit::MouseEnter(*panel);  // at the panel's middle, away from the shape
    testkit::MouseMove(*panel, 20, 20);
    // Still inside the shape, which covers 10 to 49, so this move must add no entry to the list.
    testkit::MouseMove(*panel, 25, 25);
    testkit::MouseMove(*panel, 150, 80);
    testkit::MouseLeave(*panel);
    // The panel counts as left while the pointer is over its windowless child, and each leave
    // comes before the matching enter.
    EXPECT_EQ(seen, (std::vector<String>{"enter panel", "leave panel", "enter shape", "leave shape", "enter panel",
                                         "leave panel"}));
}

// A control with a 3-pixel frame around its client area.
class Framed : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<TMessage> frameMessages;
    std::vector<std::pair<int, int>> clientDowns;
    // Left, top, right, bottom: 3 pixels at the sides, 4 above and below. The different values
    // would reveal a mix-up of the two directions.
    TRect GetClientMargins() const override { return Rect(3, 4, 3, 4); }
    void WndProc(TMessage& m) override
    {
        // In the Windows numbering WM_NCHITTEST lies below this range, so the hit tests the test
        // performs itself are not recorded and the first entry is the button press.
        if (m.Msg >= WM_NCMOUSEMOVE && m.Msg <= WM_NCMBUTTONDBLCLK) frameMessages.push_back(m);
        if (m.Msg == WM_LBUTTONDOWN) clientDowns.emplace_back(LParamX(m.LParam), LParamY(m.LParam));
        TCustomControl::WndProc(m);
    }

protected:
    // Fills the whole box, client area included, in the control's outer coordinates. Blue at the
    // client's corner therefore also shows that the frame's red does not end up over the client
    // area.
    void PaintNonClient(TCanvas& c) override
    {
        c.Brush()->SetColor(clRed);
        c.FillRect(Rect(0, 0, Width(), Height()));
    }
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect(ClientRect());
    }
};

TEST_F(PaintFixture, FrameAroundTheClientAreaIsPaintedHitAndRouted)
{
    auto* f = new Framed(form.get());
    f->SetParent(panel);
    f->SetBounds(20, 20, 60, 40);
    // 60 - 3 - 3 = 54 wide and 40 - 4 - 4 = 32 high; the client rectangle starts at (0, 0)
    // whatever the margins are.
    EXPECT_EQ(f->ClientRect(), Rect(0, 0, 54, 32));
    TPoint origin = f->ClientOrigin();
    TPoint panelOrigin = panel->ClientOrigin();
    // Both origins are screen positions, so the difference drops the window's place on the screen:
    // 20 + 3 = 23 across, 20 + 4 = 24 down.
    EXPECT_EQ(origin.X - panelOrigin.X, 23);
    EXPECT_EQ(origin.Y - panelOrigin.Y, 24);

    EXPECT_EQ(testkit::PixelAt(*panel, 21, 21), clRed);   // frame
    EXPECT_EQ(testkit::PixelAt(*panel, 24, 25), clBlue);  // client (0, 0) is at the frame's inside
    EXPECT_EQ(testkit::PixelAt(*f, 0, 0), clBlue);        // client coordinates

    // Client x of -2 falls in the left margin, which spans -3 to -1. The hit test takes screen
    // coordinates, hence the conversion.
    TPoint inFrame = f->ClientToScreen(Point(-2, 5));
    TPoint inClient = f->ClientToScreen(Point(5, 5));
    EXPECT_EQ(f->Perform(WM_NCHITTEST, 0, MakeLParam(inFrame.X, inFrame.Y)), HTBORDER);
    EXPECT_EQ(f->Perform(WM_NCHITTEST, 0, MakeLParam(inClient.X, inClient.Y)), HTCLIENT);

    testkit::MouseDown(*f, mbLeft, -2, 5);
    testkit::MouseUp(*f, mbLeft, -2, 5);
    testkit::MouseDown(*f, mbLeft, 5, 6);
    // Further frame messages may follow, but none may come before the press and its release, as
    // the entries are checked by index.
    ASSERT_GE(f->frameMessages.size(), 2u);
    EXPECT_EQ(f->frameMessages[0].Msg, WM_NCLBUTTONDOWN);
    EXPECT_EQ(f->frameMessages[0].WParam, HTBORDER);
    // Frame messages carry screen coordinates, while the client press below arrives in client
    // coordinates.
    EXPECT_EQ(LParamX(f->frameMessages[0].LParam), inFrame.X);
    EXPECT_EQ(f->frameMessages[1].Msg, WM_NCLBUTTONUP);
    // Exactly one, so the press on the frame was not delivered a second time as a client press.
    ASSERT_EQ(f->clientDowns.size(), 1u);
    EXPECT_EQ(f->clientDowns[0], std::make_pair(5, 6));
    testkit::MouseUp(*f, mbLeft, 5, 6);
}

// Fills itself in its colour, counting its paints.
struct FillPaints : TGraphicControl {
    using TGraphicControl::TGraphicControl;
    TColor color = clLime;
    int paints = 0;
    void Paint() override
    {
        ++paints;
        Canvas()->Brush()->SetColor(color);
        Canvas()->FillRect(ClientRect());
    }
};

TEST_F(PaintFixture, DrawingOutsidePaintIsHarmlessAndBringsARepaint)
{
    form->Show();
    auto* c = new FillPaints(form.get());
    c->SetParent(panel);
    c->SetBounds(5, 5, 20, 20);
    testkit::Pump();
    // Taken after the first paints have been pumped through, so that only a repaint caused by the
    // drawing below can raise the count.
    int before = c->paints;
    EXPECT_NO_THROW(c->Canvas()->FillRect(Rect(0, 0, 5, 5)));
    testkit::Pump(20);
    EXPECT_GT(c->paints, before);
    // This is the control's own (1, 1), inside the 5 by 5 square drawn from outside, so Paint has
    // the last word there.
    EXPECT_EQ(testkit::PixelAt(*panel, 6, 6), clLime);
}

TEST_F(PaintFixture, ALampToggleRepaintsNoNeighbour)
{
    struct Counting : TGraphicControl {
        using TGraphicControl::TGraphicControl;
        int paints = 0;
        void Paint() override { ++paints; }
    };
    form->Show();
    TShape* lamp = Shape(10, 10, 25, 25, clGreen);
    // Lies from x = 60, well clear of the lamp, which ends at 34. A paint here would mean that
    // more than the lamp's own area was invalidated.
    auto* neighbour = new Counting(form.get());
    neighbour->SetParent(panel);
    neighbour->SetBounds(60, 10, 60, 40);
    testkit::Pump();
    const int before = neighbour->paints;
    lamp->Brush()->SetColor(clLime);
    testkit::Pump(20);
    // Compared before PixelAt, whose rendering of the panel could run the neighbour's Paint too.
    EXPECT_EQ(neighbour->paints, before);
    EXPECT_EQ(testkit::PixelAt(*panel, 22, 22), clLime);
}

// A check that walks the controls holds the window's paints; released, the window paints what it
// shows then, a panel made meanwhile included.
TEST_F(PaintFixture, HeldPaintsComeOnceTheHoldEnds)
{
    form->Show();
    testkit::Pump();
    FillPaints* c = nullptr;
    {
        // The hold lasts until the end of this block; c is declared outside because its count is
        // checked again afterwards.
        const testkit::PaintsHeld held(*form);
        auto* later = new TPanel(form.get());
        later->SetParent(panel);
        later->SetBounds(50, 10, 60, 40);
        c = new FillPaints(form.get());
        c->SetParent(later);
        c->SetBounds(5, 5, 20, 20);
        // Even an explicit Repaint has to wait while the hold lasts.
        c->Repaint();
        testkit::Pump(20);
        EXPECT_EQ(c->paints, 0);
    }
    testkit::Pump(20);
    EXPECT_GT(c->paints, 0);
    TBitmap shown;
    // Takes what the window shows. A fresh rendering would contain the new control even if the
    // window had never painted it.
    testkit::ShownToBitmap(*form, shown);
    // The control starts at 50 + 5 = 55 across and 10 + 5 = 15 down, so this pixel is 5 pixels
    // inside it.
    EXPECT_EQ(shown.Canvas()->Pixels(60, 20), clLime);
}

TEST_F(PaintFixture, BorderWidthIsAFrameOfTheParentsColourAndChildrenSitInside)
{
    auto* inner = new TPanel(form.get());
    inner->SetParent(panel);
    inner->SetBevelOuter(bvNone);
    inner->SetBounds(0, 0, 100, 60);
    auto* group = new TGroupBox(form.get());
    group->SetParent(panel);
    group->SetBounds(110, 0, 80, 60);
    group->SetBorderWidth(5);
    // 80 - 5 - 5 = 70 and 60 - 5 - 5 = 50. The child at (0, 0) thus lands at (115, 5) on the
    // panel, and the pixel sampled below is one further in, past its outline.
    EXPECT_EQ(group->ClientRect(), Rect(0, 0, 70, 50));
    auto* child = new TShape(form.get());
    child->SetParent(group);
    child->SetBounds(0, 0, 10, 10);
    child->Brush()->SetColor(clFuchsia);
    EXPECT_EQ(testkit::PixelAt(*panel, 116, 6), clFuchsia);
}

// A picture without transparency that fills its control covers what lies beneath it: the parent
// leaves it unpainted there, and the picture, drawn once at the control's size, follows every
// change of picture, size and stretching. What the window shows matches a fresh rendering.
TEST_F(PaintFixture, PictureFillingItsControlFollowsItsChangesAndHidesWhatIsBeneath)
{
    form->Show();
    auto* beneath = new FillPaints(form.get());
    beneath->color = clBlue;
    beneath->SetParent(panel);
    // Lies wholly within the image's area and was created first, so the image is in front of it.
    beneath->SetBounds(20, 20, 10, 10);
    auto* image = new TImage(form.get());
    image->SetParent(panel);
    image->SetBounds(10, 10, 40, 30);
    image->SetStretch(true);
    // Makes a picture of two pixels side by side without transparency. Stretched over a control 40
    // wide, each colour fills about 20 columns, so a stale or wrongly scaled picture shows at
    // either end.
    auto picture = [&](TColor left, TColor right) {
        TBitmap two(2, 1, pf24bit);
        two.Canvas()->SetPixels(0, 0, left);
        two.Canvas()->SetPixels(1, 0, right);
        TPngImage png;
        png.Assign(&two);
        image->Picture()->SetGraphic(&png);
    };
    // Compares the window with a fresh rendering row by row, three bytes to a pixel. A failed
    // ASSERT leaves only this lambda, so the checks after the call still run.
    auto shownAsRendered = [&] {
        testkit::Pump(20);
        TBitmap shown, rendered;
        testkit::ShownToBitmap(*form, shown);
        testkit::RenderToBitmap(*form, rendered);
        ASSERT_EQ(shown.Width(), rendered.Width());
        for (int y = 0; y < shown.Height(); ++y)
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(shown.ScanLine(y)), shown.Width() * 3),
                      std::string(reinterpret_cast<const char*>(rendered.ScanLine(y)), rendered.Width() * 3))
                << "row " << y;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        TPoint leftPixel, rightPixel;
        TColor left, right;
    };
    // The steps build on one another and must stay in this order: the last expects the second
    // step's colours at the picture's natural size, two pixels at (10, 10) and (11, 10). In the
    // third, a width of 80 ends at 89, hence 88.
    const std::vector<Step> steps = {
        {"first picture", [&] { picture(clRed, clLime); }, {12, 12}, {48, 38}, clRed, clLime},
        {"another picture", [&] { picture(clFuchsia, clAqua); }, {12, 12}, {48, 38}, clFuchsia, clAqua},
        {"wider", [&] { image->SetBounds(10, 10, 80, 30); }, {12, 12}, {88, 38}, clFuchsia, clAqua},
        {"not stretched", [&] { image->SetStretch(false); }, {10, 10}, {11, 10}, clFuchsia, clAqua},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        shownAsRendered();
        EXPECT_EQ(testkit::PixelAt(*panel, step.leftPixel.X, step.leftPixel.Y), step.left);
        EXPECT_EQ(testkit::PixelAt(*panel, step.rightPixel.X, step.rightPixel.Y), step.right);
    }
    // Unstretched, the picture no longer fills its control: the parent and the control beneath show.
    EXPECT_EQ(testkit::PixelAt(*panel, 40, 35), clYellow);
    EXPECT_EQ(testkit::PixelAt(*panel, 25, 25), clBlue);

    image->SetStretch(true);
    testkit::Pump(20);
    // Read after the return to stretching has been painted, so the count covers nothing but the
    // Invalidate below.
    const int before = beneath->paints;
    image->Invalidate();
    testkit::Pump(20);
    EXPECT_EQ(beneath->paints, before) << "painted beneath a picture that covers it";
    EXPECT_EQ(testkit::PixelAt(*panel, 25, 25), clFuchsia);
    shownAsRendered();
}

}  // namespace
