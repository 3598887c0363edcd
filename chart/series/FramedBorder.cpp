// Ring frames: three gradient rings from the outside in, as rectangles or ellipses.
#include "chart/series/FramedBorder.h"

#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Path.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZebPanel.h"
#include "chart/series/SeriesDrawing_p.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

// Paints a frame by filling nested rectangles or ellipses over one another from the outside in, so
// a ring is the band that the next fill leaves showing. The frame width is a percentage of the
// rect's smaller side, and each ring takes a share of it: the plain frame reads the share from the
// ring's brush, the circular one from three proportion fields, and it can also cut the rings to an
// arc. The frame owns its brushes and effects; setters copy into them, and all report edits
// through one handler. Both paint methods check for a canvas first, because the helpers they call
// dereference it unchecked.
TV_PUBLISHED(TFrameBrush)
{
    // The default is whatever size the brush was built with (70, 10 or 20 for the rings here), so
    // no single constant can be declared and IsSizeStored compares instead.
    Prop("Size", &TFrameBrush::Size, &TFrameBrush::SetSize).NoDefault().Stored(&TFrameBrush::IsSizeStored);
}

TV_PUBLISHED(TFramedBorder)
{
    Prop("Brush", &TFramedBorder::Brush, &TFramedBorder::SetBrush);
    Prop("Circled", &TFramedBorder::Circled, &TFramedBorder::SetCircled).Stored(&TFramedBorder::IsCircledStored);
    Prop("Emboss", &TFramedBorder::Emboss, &TFramedBorder::SetEmboss);
    Prop("InnerBrush", &TFramedBorder::InnerBrush, &TFramedBorder::SetInnerBrush);
    Prop("MiddleBrush", &TFramedBorder::MiddleBrush, &TFramedBorder::SetMiddleBrush);
    Prop("OuterBrush", &TFramedBorder::OuterBrush, &TFramedBorder::SetOuterBrush);
    Prop("Shadow", &TFramedBorder::Shadow, &TFramedBorder::SetShadow);
    Prop("Visible", &TFramedBorder::Visible, &TFramedBorder::SetVisible).Stored(&TFramedBorder::IsVisibleStored);
    // The default has to match the initial width_ in the header, or a width left out of the stream
    // would load as a different one.
    Prop("Width", &TFramedBorder::Width, &TFramedBorder::SetWidth, 10);
}

TV_PUBLISHED(TCircularFrame)
{
    Prop("RotationAngle", &TCircularFrame::RotationAngle, &TCircularFrame::SetRotationAngle, 0);
    Prop("TotalAngle", &TCircularFrame::TotalAngle, &TCircularFrame::SetTotalAngle, 360);
}

namespace {

TRect Inset(const TRect& r, int d) { return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

// A width no picture shows (of a damaged file) stops at the pixel limit, so that the rect inset by
// it stays in range.
double BoundedPixels(double value)
{
    constexpr double limit = MaxPixelCoordinate;
    return std::clamp(value, -limit, limit);
}

}  // namespace

// ---- TFrameBrush ----

TFrameBrush::TFrameBrush(TNotifyEvent onChange, float size)
    : TZebBrush(std::move(onChange)), size_(size), defaultSize_(size)
{
}

// Copies the size but not defaultSize_, so whether the size is stored is still judged against this
// brush's own default. Any other brush as source leaves the size alone.
void TFrameBrush::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TFrameBrush*>(source)) size_ = other->size_;
    TZebBrush::Assign(source);
}

void TFrameBrush::SetSize(float value) { if (AssignIfChanged(size_, value)) Changed(); }

// ---- TFramedBorder ----

TFramedBorder::TFramedBorder()
{
    // Every part gets a copy of this handler, so editing a ring brush or an effect reaches the
    // frame's StyleChanged.
    const TNotifyEvent changed(static_cast<TZebCustomShapeBrushPen*>(this), &TZebCustomShapeBrushPen::StyleChanged);
    emboss_ = std::make_unique<TZebEmboss>(changed);
    shadow_ = std::make_unique<TZebShadow>(changed);
    const auto ring = [&](float size, TColor back) {
        auto brush = std::make_unique<TFrameBrush>(changed, size);
        brush->SetBackColor(back);
        brush->Gradient()->InitColors(brush->Gradient()->StartColor(), back);
        return brush;
    };
    inner_ = ring(70, clRed);
    middle_ = ring(10, clYellow);
    outer_ = ring(20, clGreen);
}

// Defined here because the header only forward-declares the effect classes, and unique_ptr needs
// the complete types to delete them.
TFramedBorder::~TFramedBorder() = default;

void TFramedBorder::DefineProperties(TFiler& filer)
{
    TZebCustomShapeBrushPen::DefineProperties(filer);
    // Old streams name the series the frame belonged to.
    filer.DefineProperty("ParentSeries", [](TReader& reader) { reader.ReadIdent(); }, nullptr, false);
}

// Copies into the owned objects instead of replacing them, so pointers handed out by the getters
// stay valid.
void TFramedBorder::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TFramedBorder*>(source)) {
        circled_ = other->circled_;
        inner_->Assign(other->inner_.get());
        middle_->Assign(other->middle_.get());
        outer_->Assign(other->outer_.get());
        emboss_->Assign(other->emboss_.get());
        shadow_->Assign(other->shadow_.get());
        width_ = other->width_;
    }
    TZebCustomShapeBrushPen::Assign(source);
}

void TFramedBorder::SetCircled(bool value) { Change(circled_, value); }

void TFramedBorder::SetEmboss(TZebEmboss* value) { emboss_->Assign(value); }

void TFramedBorder::SetShadow(TZebShadow* value) { shadow_->Assign(value); }

void TFramedBorder::SetWidth(int value) { Change(width_, value); }

double TFramedBorder::PixelWidth(const TRect& rect) const
{
    // Widened before subtracting, since the difference of two extreme int coordinates would
    // overflow. A 200 by 100 rect with width_ 10 gives 10 pixels.
    const Int64 side = std::min(Int64{rect.Right} - rect.Left, Int64{rect.Bottom} - rect.Top);
    return BoundedPixels(static_cast<double>(side) * width_ * 0.01);
}

TCanvas3D* TFramedBorder::canvas() const { return ParentPanel() ? ParentPanel()->Canvas3D() : nullptr; }

void TFramedBorder::fillRing(TZebBrush& brush, const TRect& rect)
{
    TCanvas3D& c = *canvas();
    if (brush.Style() == bsClear) return;
    c.SelectBrush(brush, brush.Color(), brush.BackColor());
    if (circled_)
        c.DrawEllipseRect(rect);
    else
        c.FillRectangle(rect);
}

void TFramedBorder::PaintFrame(const TRect& rect)
{
    TCanvas3D* c = canvas();
    if (!c) return;
    TRect r = rect;
    // Shadow first, then emboss, both on the full rect and before the rings, which therefore paint
    // over them.
    for (TZebShadow* effect : {shadow_.get(), static_cast<TZebShadow*>(emboss_.get())}) {
        if (!effect->IsActive()) continue;
        if (circled_)
            effect->DrawEllipse(*c, r);
        else
            effect->DrawRect(*c, r);
    }
    c->Pen()->SetStyle(psClear);
    double w = PixelWidth(r);
    // Insets the running rect first and fills afterwards. For a 200 pixel square and default
    // sizes, w is 20 and the outer brush fills from 4 pixels in.
    const auto ring = [&](TFrameBrush& brush) {
        if (const int d = RoundHalfEven(BoundedPixels(w * brush.Size() * 0.01)); d != 0) r = Inset(r, d);
        fillRing(brush, r);
    };
    ring(*outer_);
    // Measured again on the inset rect, so the two other rings take their share of a slightly
    // smaller width: 19.2 in the same example, giving insets of 2 and 13 pixels.
    w = PixelWidth(r);
    ring(*middle_);
    ring(*inner_);
    // Covers the same rect as the inner ring, which stays visible only where this brush leaves it
    // so, as a clear one does.
    fillRing(*Brush(), r);
}

// ---- TCircularFrame ----

TCircularFrame::TCircularFrame()
{
    // Grey metal rings, lit in the middle.
    const auto ring = [](TFrameBrush& brush, TColor start, TColor end) {
        TZebGradient& g = *brush.Gradient();
        g.InitVisible(true);
        g.InitColors(start, clWhite, end);
    };
    // The base constructor has already created the three brushes, so they can be recoloured here.
    ring(*OuterBrush(), RGB(192, 192, 192), RGB(64, 64, 64));
    ring(*MiddleBrush(), RGB(128, 128, 128), RGB(130, 130, 130));
    ring(*InnerBrush(), RGB(64, 64, 64), RGB(128, 128, 128));
}

void TCircularFrame::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TCircularFrame*>(source)) {
        rotationAngle_ = other->rotationAngle_;
        totalAngle_ = other->totalAngle_;
    }
    TFramedBorder::Assign(source);
}

void TCircularFrame::SetRotationAngle(int value) { Change(rotationAngle_, value); }

void TCircularFrame::SetTotalAngle(int value) { Change(totalAngle_, value); }

void TCircularFrame::ringShape(TZebBrush& brush, const TRect& rect)
{
    // The caller still insets by this ring's share, so a clear ring leaves its band unpainted and
    // the others keep their places.
    if (brush.Style() == bsClear) return;
    TCanvas3D& c = *canvas();
    c.SelectBrush(brush, brush.Color(), brush.BackColor());
    c.Pen()->SetStyle(psClear);
    // Angles apply to circled frames only; a rectangle is filled whole.
    if (!Circled()) {
        c.FillRectangle(rect);
        return;
    }
    if (totalAngle_ == 360) {
        c.DrawEllipseRect(rect);
        return;
    }
    // With rotation 0 and a total of 270 the arc runs from 135 to 405 degrees, leaving the gap
    // between 45 and 135.
    const float start = static_cast<float>(rotationAngle_ + 135.0);
    TOwnedPtr<TZebBasePath> path(c.StartPath());
    const float w = static_cast<float>(rect.Right - rect.Left), h = static_cast<float>(rect.Bottom - rect.Top);
    path->AddArc(static_cast<float>(rect.Left), static_cast<float>(rect.Top), w, h, start,
                 static_cast<float>(totalAngle_));
    // A narrow arc closes towards the centre, a wide one by its chord.
    if (totalAngle_ < 180) path->LineToPoint({(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    path->CloseFigure();
    path->DrawWith(c);
}

void TCircularFrame::PaintFrame(const TRect& rect)
{
    if (!canvas()) return;
    // Scaled as local copies, so painting leaves the public fields unchanged. Outer 20, middle 20
    // and inner 10 sum to 50 and become 40, 40 and 20.
    double outer = OuterProportion, middle = MiddleProportion, inner = InnerProportion;
    const double sum = outer + middle + inner;
    // Proportions summing to 0 divide nothing: no rings.
    if (sum == 0) return;
    if (sum != 100) {
        outer *= 100 / sum;
        middle *= 100 / sum;
        inner *= 100 / sum;
    }
    // Measured once, so all three shares refer to the same width, and the Size of the ring brushes
    // plays no part.
    const double w = PixelWidth(rect);
    TRect r = rect;
    // Fills first and insets afterwards, so the outer ring starts at the rect's edge. For a 200
    // pixel square with default settings the fills start 0, 3 and 15 pixels in.
    for (auto [brush, share] : {std::pair{OuterBrush(), outer}, {MiddleBrush(), middle}, {InnerBrush(), inner}}) {
        ringShape(*brush, r);
        r = Inset(r, RoundInt(share * 0.01 * w));
    }
}
