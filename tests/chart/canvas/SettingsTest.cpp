/*
 * Checks how the settings objects are streamed, when they notify their owner and how they limit or
 * derive values. For the stream tests a holder component publishes one object of each kind: a test
 * changes a setting, turns the holder into text and compares the property lines, or loads the text
 * into a second holder and compares the two. For the notification tests a counting handler tells
 * effective changes from calls that leave everything as it was. The Init setters are expected to
 * do neither: what they set is not written and does not reach the owner.
 */
#include <gtest/gtest.h>

#include <limits>

#include "chart/canvas/Corners.h"
#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Published.h"

namespace {
// A component publishing one of each settings object, so the stream form can be read as text.
class TSettingsHolder : public TComponent {
    TV_CLASS(TSettingsHolder, TComponent)
public:
    explicit TSettingsHolder(TComponent* owner = nullptr)
        : TComponent(owner), point(this, {}, 5), hiddenPen(), view(nullptr)
    {
        SetName("Holder");
    }
    TZebBrush* Brush() { return &brush; }
    // The setters copy the settings into the holder's own object and do not keep the pointer, so
    // the caller still owns what it passed in.
    void SetBrush(TZebBrush* v) { brush.Assign(v); }
    TZebPen* Pen() { return &pen; }
    void SetPen(TZebPen* v) { pen.Assign(v); }
    TZebHiddenPen* HiddenPen() { return &hiddenPen; }
    void SetHiddenPen(TZebHiddenPen* v) { hiddenPen.Assign(v); }
    TZebFont* Font() { return &font; }
    void SetFont(TZebFont* v) { font.Assign(v); }
    TView3DOptions* View() { return &view; }
    void SetView(TView3DOptions* v) { view.Assign(v); }
    TPointXYFloat* Point() { return &point; }
    void SetPoint(TPointXYFloat* v) { point.Assign(v); }
    TZebGradient* Gradient() { return &gradient; }
    void SetGradient(TZebGradient* v) { gradient.Assign(v); }
    TZebShadow* Shadow() { return &shadow; }
    void SetShadow(TZebShadow* v) { shadow.Assign(v); }
    TZebCorners* Corners() { return &corners; }
    void SetCorners(TZebCorners* v) { corners.Assign(v); }

    TZebBrush brush;
    TZebPen pen;
    TPointXYFloat point;
    TZebHiddenPen hiddenPen;
    TZebFont font;
    TView3DOptions view;
    TZebGradient gradient;
    TZebShadow shadow;
    TZebCorners corners;
};

// Cuts the component's text at each line break and keeps the lines indented by two spaces, without
// that indent: "  Pen.Width = 2" becomes "Pen.Width = 2". Lines that start at the margin are
// dropped, so a holder with nothing but defaults gives an empty list.
std::vector<std::string> storedLines(TSettingsHolder& h)
{
    std::vector<std::string> lines;
    String text = ComponentToText(&h);
    std::size_t pos = 0;
    while ((pos = text.find("\r\n")) != String::npos) {
        String line = text.substr(0, pos);
        // The two extra characters are the line break itself; left in place, it would be found
        // again at position 0 and the loop would not end.
        text.erase(0, pos + 2);
        if (line.rfind("  ", 0) == 0) lines.push_back(line.substr(2));
    }
    return lines;
}

// The handler holds a pointer to its counter, so a counter must be declared before the object that
// calls it, and must not be copied or moved while in use.
struct Counter {
    int count = 0;
    TNotifyEvent handler()
    {
        return [this](TObject*) { ++count; };
    }
};
}  // namespace

// The names given here are the prefixes in the expected lines, as in "Brush.Style". A settings
// object added to the holder stays out of the stream tests until it is listed.
TV_PUBLISHED(TSettingsHolder)
{
    Prop("Brush", &TSettingsHolder::Brush, &TSettingsHolder::SetBrush);
    Prop("Pen", &TSettingsHolder::Pen, &TSettingsHolder::SetPen);
    Prop("HiddenPen", &TSettingsHolder::HiddenPen, &TSettingsHolder::SetHiddenPen);
    Prop("Font", &TSettingsHolder::Font, &TSettingsHolder::SetFont);
    Prop("View", &TSettingsHolder::View, &TSettingsHolder::SetView);
    Prop("Point", &TSettingsHolder::Point, &TSettingsHolder::SetPoint);
    Prop("Gradient", &TSettingsHolder::Gradient, &TSettingsHolder::SetGradient);
    Prop("Shadow", &TSettingsHolder::Shadow, &TSettingsHolder::SetShadow);
    Prop("Corners", &TSettingsHolder::Corners, &TSettingsHolder::SetCorners);
}

TEST(Settings, DefaultsAreNotStored)
{
    TSettingsHolder h;
    EXPECT_EQ(h.brush.Color(), clDefault);
    EXPECT_EQ(h.brush.BackColor(), clNone);
    EXPECT_TRUE(storedLines(h).empty()) << ComponentToText(&h);
    // Asked after the text was made, because Gradient() and Shadow() create their object on
    // demand: a writer that went through them would leave one behind.
    EXPECT_FALSE(h.brush.HasGradient()) << "writing does not create sub-objects";
    EXPECT_FALSE(h.font.HasShadow());
}

TEST(Settings, WhatTheStreamWrites)
{
    struct Case {
        const char* what;
        std::function<void(TSettingsHolder&)> change;
        std::vector<std::string> lines;
    };
    // Lines must match exactly and in order; an empty list means nothing is written. A fractional
    // size takes two lines: 10.5 keeps the height of 10 points, -13 (10 * 96 / 72 = 13.3 at 96
    // pixels per inch), and adds SizeFloat, while a whole 10 needs the height alone. An X of zero
    // is written as the flag XZero, not as a number. The hidden pen starts out invisible, so being
    // visible is what it has to store.
    const Case cases[] = {
        {"hatch of the class library",
         [](auto& h) { h.brush.SetHatchStyle(hsCross); },
         {"Brush.Style = bsCross", "Brush.HatchStyle = hsCross"}},
        {"style chosen after the hatch",
         [](auto& h) {
             h.brush.SetHatchStyle(hsCross);
             // The hatch had moved the style to bsCross; this puts it back to its default, which
             // is not written, and leaves the hatch alone.
             h.brush.SetStyle(bsSolid);
         },
         {"Brush.HatchStyle = hsCross"}},
        {"hatch of the antialiased canvas only",
         [](auto& h) { h.brush.SetHatchStyle(hsSolidDiamond); },
         {"Brush.HatchStyle = hsSolidDiamond"}},
        {"recorded brush colour", [](auto& h) { h.brush.InitColor(clRed); }, {}},
        {"fractional size",
         [](auto& h) { h.font.SetSizeFloat(10.5f); },
         {"Font.Height = -13", "Font.SizeFloat = 10.5s"}},
        {"whole size", [](auto& h) { h.font.SetSizeFloat(10); }, {"Font.Height = -13"}},
        {"recorded font colour", [](auto& h) { h.font.InitColor(clNavy); }, {}},
        {"font colour", [](auto& h) { h.font.SetColor(clNavy); }, {"Font.Color = clNavy"}},
        {"perspective is capped", [](auto& h) { h.view.SetPerspective(150); }, {"View.Perspective = 100"}},
        {"point at zero", [](auto& h) { h.point.SetX(0); }, {"Point.XZero = True"}},
        {"point elsewhere", [](auto& h) { h.point.SetY(2); }, {"Point.Y = 2.0s"}},
        {"wide pen", [](auto& h) { h.pen.SetWidth(2); }, {"Pen.Width = 2"}},
        {"pen end style", [](auto& h) { h.pen.SetEndStyle(esFlat); }, {"Pen.EndStyle = esFlat"}},
        {"recorded end style", [](auto& h) { h.pen.InitEndStyle(esFlat); }, {}},
        {"hidden pen shown", [](auto& h) { h.hiddenPen.Show(); }, {"HiddenPen.Visible = True"}},
        {"gradient shown", [](auto& h) { h.gradient.SetVisible(true); }, {"Gradient.Visible = True"}},
        {"gradient direction", [](auto& h) { h.gradient.InitDirection(gdLeftRight); }, {}},
        {"shadow size", [](auto& h) { h.shadow.SetSize(3); }, {"Shadow.HorizSize = 3", "Shadow.VertSize = 3"}},
        {"shadow defaults", [](auto& h) { h.shadow.InitDefaults(false, clBlack, 4); }, {}},
        {"corner", [](auto& h) { h.corners.RightTop()->SetStyle(cosBevel); }, {"Corners.RightTop.Style = cosBevel"}},
    };
    for (const Case& c : cases) {
        TSettingsHolder h;
        c.change(h);
        EXPECT_EQ(storedLines(h), c.lines) << c.what << "\n" << ComponentToText(&h);
    }
}

// The stream holds the style before the hatch: reading the hatch must not set the style again.
TEST(Settings, ABrushStyleChosenAfterItsHatchComesBack)
{
    TSettingsHolder h;
    h.brush.SetHatchStyle(hsCross);
    h.brush.SetStyle(bsSolid);
    TSettingsHolder back;
    // The text holds only the hatch line, since bsSolid is the default. Reading it with the full
    // effect of SetHatchStyle would turn the style to bsCross.
    TextToComponent(ComponentToText(&h), &back);
    EXPECT_EQ(back.brush.HatchStyle(), hsCross);
    EXPECT_EQ(back.brush.Style(), bsSolid);
}

TEST(Settings, StreamRoundTrip)
{
    TSettingsHolder h;
    h.brush.SetHatchStyle(hsWave);
    h.brush.SetBackColor(clYellow);
    h.font.SetSizeFloat(10.5f);
    h.font.Shadow()->SetHorizSize(-2);
    h.font.SetQuality(TZebFontQuality::fqClearType);
    h.point.SetX(0);
    h.gradient.SetMidColor(clRed);
    h.gradient.SetVisible(true);
    h.pen.SetSmallDots(true);

    TSettingsHolder back;
    TextToComponent(ComponentToText(&h), &back);
    EXPECT_EQ(back.brush.HatchStyle(), hsWave);
    EXPECT_EQ(back.brush.BackColor(), clYellow);
    EXPECT_FLOAT_EQ(back.font.SizeFloat(), 10.5f);
    // Must come before the call to Shadow(), which would create a missing shadow and hide that
    // none was read.
    ASSERT_TRUE(back.font.HasShadow());
    EXPECT_EQ(back.font.Shadow()->HorizSize(), -2);
    EXPECT_EQ(back.font.Quality(), TZebFontQuality::fqClearType);
    EXPECT_EQ(back.point.X(), 0);
    EXPECT_EQ(back.gradient.MidColor(), clRed);
    EXPECT_TRUE(back.gradient.Visible());
    EXPECT_TRUE(back.pen.SmallDots());
    // Comparing the whole text also catches a property that is lost or altered but not checked
    // above.
    EXPECT_EQ(ComponentToText(&back), ComponentToText(&h));
}

TEST(Settings, OwnersAreToldOnlyOfEffectiveChanges)
{
    Counter c;
    TZebPen pen(c.handler());
    // These three calls repeat what a new pen already holds, so none may reach the handler.
    pen.SetWidth(1);
    pen.SetVisible(true);
    pen.SetEndStyle(esRound);
    EXPECT_EQ(c.count, 0);
    pen.SetEndStyle(esFlat);
    EXPECT_EQ(c.count, 1);
    TZebPen copy;
    copy.Assign(&pen);
    pen.Assign(&copy);  // the same settings
    EXPECT_EQ(c.count, 1);
    copy.Hide();
    pen.Assign(&copy);  // only visibility differs
    EXPECT_EQ(c.count, 2);

    Counter b;
    TZebBrush brush(b.handler());
    brush.SetBackColor(clNone);
    brush.InitColor(clRed);
    EXPECT_EQ(b.count, 0);
    brush.Gradient()->SetVisible(true);  // sub-objects call the owner too
    EXPECT_EQ(b.count, 1);

    Counter f;
    TZebFont font(f.handler());
    font.SetSizeFloat(font.SizeFloat());
    font.InitStyle({fsBold});
    EXPECT_EQ(f.count, 0);
    font.SetSizeFloat(8.25f);
    EXPECT_EQ(f.count, 1);
    EXPECT_EQ(font.Size(), 8);
    font.Shadow()->SetColor(clRed);
    EXPECT_EQ(f.count, 2);
}

// Lines assign their pen for every segment, and a pen read from a stream holds a fill: an assign
// whose fill is alike tells the owner nothing, one whose fill differs in any way takes all of it.
TEST(Settings, APensFillIsTakenWhenItDiffers)
{
    const struct {
        const char* name;
        void (*change)(TZebPen& source);
        bool told;
    } cases[] = {
        {"the same fill", [](TZebPen&) {}, false},
        {"another fill colour", [](TZebPen& s) { s.Fill()->SetColor(clRed); }, true},
        {"another back colour", [](TZebPen& s) { s.Fill()->SetBackColor(clBlue); }, true},
        {"another hatch", [](TZebPen& s) { s.Fill()->SetHatchStyle(hsCross); }, true},
        {"a gradient",
         [](TZebPen& s) {
             s.Fill()->Gradient()->SetVisible(true);
             s.Fill()->Gradient()->SetStartColor(clLime);
         },
         true},
        {"no fill", [](TZebPen& s) { s.SetFill(nullptr); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZebPen source;
        source.Fill()->SetColor(clNavy);
        Counter told;
        TZebPen pen(told.handler());
        pen.AssignZebPen(source);
        // The first assign brought the pen level with the source and may have called the handler;
        // only the second assign, after the change, is to be counted.
        told.count = 0;
        c.change(source);
        pen.AssignZebPen(source);
        // One call is expected however many attributes differ: the gradient case changes two and
        // still counts 1.
        EXPECT_EQ(told.count, c.told ? 1 : 0);
        ASSERT_EQ(pen.HasFill(), source.HasFill());
        if (!source.HasFill()) continue;
        EXPECT_EQ(pen.Fill()->Color(), source.Fill()->Color());
        EXPECT_EQ(pen.Fill()->BackColor(), source.Fill()->BackColor());
        EXPECT_EQ(pen.Fill()->Style(), source.Fill()->Style());
        EXPECT_EQ(pen.Fill()->HatchStyle(), source.Fill()->HatchStyle());
        EXPECT_EQ(pen.HasGradientFill(), source.HasGradientFill());
        if (source.HasGradientFill()) {
            EXPECT_EQ(pen.Fill()->Gradient()->StartColor(), clLime);
        }
    }
}

// A float size beyond what the whole points and the pixel height hold (from a damaged file) is
// bounded, and NaN changes nothing.
TEST(Settings, FontSizesBeyondAnIntegerAreBounded)
{
    struct Case {
        float value;
        int size;
        float fraction;
    };
    // The bound is 2 to the power of 30, which a float holds exactly, so the difference from the
    // whole size is exactly 0. The last row is within range and shows the split: -12.75 has the
    // whole size -13, and -12.75 - (-13) = 0.25, also exact in binary.
    const Case cases[] = {
        {5.7E19f, 1 << 30, 0},
        {-5.7E19f, -(1 << 30), 0},
        {std::numeric_limits<float>::infinity(), 1 << 30, 0},
        {-12.75f, -13, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TZebFont font;
        font.SetSizeFloat(c.value);
        EXPECT_EQ(font.Size(), c.size);
        EXPECT_EQ(font.SizeFloat() - static_cast<float>(font.Size()), c.fraction);
    }
    TZebFont font;
    font.SetSizeFloat(10.5f);
    // NaN is unequal even to itself, so a plain test for a changed value would let it through.
    font.SetSizeFloat(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(font.SizeFloat(), 10.5f);
}

TEST(Settings, ViewOptions)
{
    TView3DOptions v;
    v.SetRotation(180);
    v.SetOrthogonal(false);
    EXPECT_TRUE(v.IsRotatedToBack());
    // The rotation is still 180; an orthogonal view just does not count as turned to the back.
    v.SetOrthogonal(true);
    EXPECT_FALSE(v.IsRotatedToBack());
    v.SetOrthoAngle(135);
    const double slope135 = v.GetOrthoSlope();
    v.SetOrthoAngle(45);
    // The tangent is -1 at 135 degrees and 1 at 45, so equal slopes mean that the sign is dropped.
    EXPECT_DOUBLE_EQ(slope135, v.GetOrthoSlope());
    EXPECT_NEAR(slope135, 1.0, 1e-12);

    int zoomed = 0;
    bool horizontal = false;
    v.ZoomChangedHook = [&](int z) { zoomed = z; };
    v.ScrolledHook = [&](bool h) { horizontal = h; };
    // The hook receives the rounded whole zoom, 150, not the 150.4 passed in.
    v.SetZoomFloat(150.4);
    EXPECT_EQ(zoomed, 150);
    EXPECT_EQ(v.Zoom(), 150);
    v.SetHorizOffset(10);
    EXPECT_TRUE(horizontal);
}

TEST(Settings, ShadowPlacement)
{
    TZebShadow s;
    s.SetHorizSize(3);
    s.SetVertSize(4);
    struct Case {
        TShadowDirection d;
        TRect expected;
    };
    // The sizes 3 and 4 differ so that swapped axes would show. Left and top directions subtract
    // them (10 - 3 = 7, 10 - 4 = 6), right and bottom add them, and the rectangle keeps its size.
    // The centred shadow grows on all sides instead, from 7,6 to 23,24.
    const Case cases[] = {{sdLeftTop, {7, 6, 17, 16}},
                          {sdLeftBottom, {7, 14, 17, 24}},
                          {sdRightTop, {13, 6, 23, 16}},
                          {sdRightBottom, {13, 14, 23, 24}},
                          {sdCenter, {7, 6, 23, 24}}};
    for (const Case& c : cases) {
        s.SetDirection(c.d);
        EXPECT_EQ(s.ShadowRect({10, 10, 20, 20}), c.expected) << TShadowDirectionNames[c.d];
    }
    EXPECT_EQ(s.LargestSize(), 4);
    EXPECT_TRUE(s.IsActive());

    TZebEmboss e;
    EXPECT_FALSE(e.Visible());
    EXPECT_EQ(e.Direction(), sdLeftTop);
}
