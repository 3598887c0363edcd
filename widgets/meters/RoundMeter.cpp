/*
 * Paints a round needle meter in two layers: a face with bevels, names, scale, sectors and unit,
 * and above it the markers and the needle. A full paint measures, draws the face, captures it into
 * two bitmaps and then draws the needle through ValueChanged; later paints restore the face from
 * those bitmaps and call RedrawNeedle. Value changes and flash messages end in requestNeedle,
 * which draws at once inside a paint and otherwise invalidates as little as it can. Settings stay
 * locked from the constructor until Loaded, and a locked meter paints nothing.
 */
#include "widgets/meters/RoundMeter.h"

#include "platform/forms/PaintOpaque.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"  // before Published.h, which uses it
#include "platform/classes/Published.h"
#include "platform/forms/Messages.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "widgets/meters/FlashTimer.h"
#include "widgets/meters/GaugeDraw.h"
#include "widgets/meters/GaugeMath.h"

namespace {
constexpr Int64 kBlinkCode = FlashCodeOf(ff2Hz);
}  // namespace

TV_PUBLISHED(TVnRMeter)
{
    Prop("ArrowSettings", &TVnRMeter::ArrowSettings, &TVnRMeter::SetArrowSettings);
    Prop("FontUnit", &TVnRMeter::FontUnit, &TVnRMeter::SetFontUnit);
    Prop("BevelInner", &TVnRMeter::BevelInner, &TVnRMeter::SetBevelInner);
    Prop("BevelOuter", &TVnRMeter::BevelOuter, &TVnRMeter::SetBevelOuter);
    PropSet("Options", &TVnRMeter::Options, &TVnRMeter::SetOptions, AllRMeterOptions, TRMeterOptionNames).NoDefault();
    Prop("ScaleSettings", &TVnRMeter::ScaleSettings, &TVnRMeter::SetScaleSettings);
    Prop("LogScale", &TVnRMeter::LogScale, &TVnRMeter::SetLogScale, false);
    Prop("AutoSize", &TVnRMeter::MeterAutoSize, &TVnRMeter::SetAutoSize).NoDefault();
    Prop("Font", &TVnRMeter::Font, &TVnRMeter::SetFont);
    Prop("Visible", &TVnRMeter::Visible, &TVnRMeter::SetVisible, true);
}

// Takes the settings lock that Loaded releases, so the defaults set here ask for no repaint. The
// background starts one pixel wide, which stands for "nothing captured yet" in the tests for a
// width above 1. At design time Loaded runs here already, before a subclass constructor has set
// its geometry.
TVnRMeter::TVnRMeter(TComponent* owner)
    : TVnAnalogGControl(owner),
      arrow_(new TArrowSettings),
      fontUnit_(new TFont),
      bevelInner_(new TVnSBevel),
      bevelOuter_(new TVnSBevel),
      scale_(new TScaleSettings),
      background_(new TBitmap(1, 1, pf32bit)),  // the window's format: a plain copy
      face_(new TBitmap)
{
    LockSettings();
    fontUnit_->SetColor(clBlack);
    fontUnit_->SetName("System");
    fontUnit_->SetSize(10);
    bevelInner_->SetStyle(bsLowered);
    bevelInner_->SetBevelLine(blInner);
    bevelOuter_->SetStyle(bsRaised);
    bevelOuter_->SetBevelLine(blOuter);
    if (IsDesigning()) Loaded();
}

// Ends the flash registration, so that no blink message goes to a destroyed meter.
TVnRMeter::~TVnRMeter() { UnregisterFlashControl(this); }

// Runs its body once, because a second pass would release the settings lock twice. The change
// handlers are connected only here, and the lock is released last, so inherited::Loaded still runs
// under it.
void TVnRMeter::Loaded()
{
    if (loadedOnce_) return;
    loadedOnce_ = true;
    const TNotifyEvent changed([this](TObject*) { SettingsChangedUnlessLocked(); });
    arrow_->SetOnChange(changed);
    fontUnit_->SetOnChange(changed);
    bevelInner_->SetOnChange(changed);
    bevelOuter_->SetOnChange(changed);
    scale_->SetOnChange(changed);
    inherited::Loaded();
    UnlockSettings();
}

// Only stores the numbers and asks for no repaint, so it belongs in a subclass constructor. Angles
// are in degrees, clockwise from straight up, and the sweep is spread over 1000 ppt: with start
// 270 and sweep 180, a value of 500 stands at 270 + 90 = 360, straight up.
void TVnRMeter::SetGeometry(int startAngle, int sweep, float scaleFactor, int kind)
{
    startAngle_ = startAngle;
    sweep_ = sweep;
    scaleFactor_ = scaleFactor;
    kind_ = kind;
}

void TVnRMeter::Invalidate()
{
    // This flag tells a face repaint from a needle repaint: requestNeedle uses InvalidateRect and
    // does not set it, so the cached face stays in use.
    faceDirty_ = true;
    inherited::Invalidate();
}

void TVnRMeter::BoundsChanged()
{
    // Paint clears the flag before it measures, so a resize reported while the face is being
    // painted leaves it set for the next paint.
    faceDirty_ = true;
    inherited::BoundsChanged();
}

void TVnRMeter::invalidateUnlessLocked()
{
    if (!SettingsLocked()) Invalidate();
}

void TVnRMeter::SetFontUnit(TFont* v)
{
    fontUnit_->Assign(v);
    invalidateUnlessLocked();
}

void TVnRMeter::SetOptions(TRMeterOptions v)
{
    options_ = v;
    invalidateUnlessLocked();
}

void TVnRMeter::SetAutoSize(bool v)
{
    autoSize_ = v;
    invalidateUnlessLocked();
}

void TVnRMeter::SettingsChanged()
{
    inherited::SettingsChanged();
    invalidateUnlessLocked();
}

void TVnRMeter::LogScaleChanged()
{
    // The scale keeps its own flag and has to be told before the face is drawn again.
    scale_->SetLogScale(LogScale());
    invalidateUnlessLocked();
}

// While the flag is up, WndProc drops flash messages, so the needle is requested once at the end,
// with the new value in place. The flag has to come down on the exception path too, or the meter
// would stop blinking for good.
void TVnRMeter::ValueChanged()
{
    inValueUpdate_ = true;
    try {
        inherited::ValueChanged();
        if (!tooSmall_ && background_ && Visible()) requestNeedle();
    } catch (...) {
        inValueUpdate_ = false;
        throw;
    }
    inValueUpdate_ = false;
}

void TVnRMeter::OverflowChanged(int) { updateBlinking(); }
void TVnRMeter::LimitChanged() { updateBlinking(); }

// Decides afresh from the current value and options, whichever hook called it. With opOverflow, -1
// and 1001 blink while 0 and 1000 do not; a condition whose option is off counts as met.
void TVnRMeter::updateBlinking()
{
    const bool out = (options_.Contains(opOverflow) && (Ppt() > 1000 || Ppt() < 0)) ||
                     (options_.Contains(opLimit) && (BelowLower() || AboveUpper()));
    if (out) {
        RegisterFlashControl(this, kBlinkCode);
        blinking_ = true;
    } else {
        blinking_ = false;
        UnregisterFlashControl(this);
    }
}

void TVnRMeter::WndProc(TMessage& message)
{
    // The answer is 1 only if the next paint would cover the control from the cached face.
    if (message.Msg == CM_PAINTSOPAQUE) {
        message.Result = paintsOpaque() ? 1 : 0;
        return;
    }
    if (message.Msg != WM_FLASH) return inherited::WndProc(message);
    // A dropped flash message leaves blinkColour_ as it was; the next one that gets through sets
    // it.
    if (!Visible() || inValueUpdate_ || tooSmall_) return;
    blinkColour_ = message.LParam != 0 ? BlinkColorOn() : BlinkColorOff();
    requestNeedle();
}

// Inside a paint the needle is drawn at once; otherwise only its rectangle is repainted.
void TVnRMeter::requestNeedle()
{
    if (paintCanvas_) {
        RedrawNeedle(*paintCanvas_);
        return;
    }
    if (needleRequested_) return;  // the whole needle area waits for its paint already
    const TNeedleState now = needleState();
    if (needleDrawn_ && !faceDirty_ && drawnState_ == now) return;  // same pixels
    TRect r;
    // Without a captured background there is nothing to put back under the needle, so the request
    // is left to the next face paint.
    if (background_->Width() <= 1 || !OverlapRect(needleRect_, ClientRect(), r) || r.IsEmpty()) return;
    // Gives the drawn state the new position and compares. Drawn at 500 with markers at 400 and
    // 600, a move to 520 matches and only the needle's places are repainted; a move to 610 that
    // also raises the maximum does not match, and the whole needle area is.
    TNeedleState turned = drawnState_;
    turned.ppt = now.ppt;
    if (needleDrawn_ && !faceDirty_ && turned == now) {
        // Only the needle turned: its last drawn place and its new one (hubs included) change. Each
        // turn before the paint adds its own place; the paint draws the newest.
        const TRect from = needleBounds(drawn_);
        // needle_ stands at the start angle, which is value 0, so it is turned by the value alone;
        // drawn_ has already been turned.
        const TRect to = needleBounds(RotateShape(needle_, true, static_cast<float>(sweep_ / 1000.0 * now.ppt)));
        TRect moved{std::min(from.Left, to.Left), std::min(from.Top, to.Top), std::max(from.Right, to.Right),
                    std::max(from.Bottom, to.Bottom)};
        // Both bounds are relative to the needle area, while r and InvalidateRect use control
        // coordinates.
        OffsetRect(moved, needleRect_.Left, needleRect_.Top);
        TRect part;
        if (!OverlapRect(moved, r, part) || part.IsEmpty()) return;
        // The turns of one frame sweep an area: it is asked for once, growing as the needle goes.
        const TRect area = turnedArea_.IsEmpty()
                               ? part
                               : TRect{std::min(turnedArea_.Left, part.Left), std::min(turnedArea_.Top, part.Top),
                                       std::max(turnedArea_.Right, part.Right), std::max(turnedArea_.Bottom, part.Bottom)};
        if (area == turnedArea_) return;
        InvalidateRect(area);
        turnedArea_ = area;
        return;
    }
    InvalidateRect(r);
    // Set only when the whole area was asked for. After a partial request a later turn may reach
    // further and must still be able to ask.
    needleRequested_ = true;
}

// Starts from the box of the larger hub and widens it to take in each polygon point. Shape 1 in an
// area 200 wide has its centre at (100, 100), hub radius 15 and its tip at (100, 0); unturned,
// this gives {85, 0, 115, 115} and, with the margins, {83, -2, 118, 118}.
TRect TVnRMeter::needleBounds(const TNeedleShape& shape)
{
    const TPoint c = shape.Centre();
    const int hub = std::max(shape.Hub1, shape.Hub2);
    TRect r{c.X - hub, c.Y - hub, c.X + hub, c.Y + hub};
    for (int i = 1; i <= shape.PolygonCount(); ++i) {
        r.Left = std::min(r.Left, shape.Points[i].X);
        r.Top = std::min(r.Top, shape.Points[i].Y);
        r.Right = std::max(r.Right, shape.Points[i].X);
        r.Bottom = std::max(r.Bottom, shape.Points[i].Y);
    }
    // The outline's pen (one pixel) and the right and bottom pixels a polygon covers.
    return TRect{r.Left - 2, r.Top - 2, r.Right + 3, r.Bottom + 3};
}

// Fills in the text sizes and prepares the scale that paintFace draws from, so it has to run
// first. It may also resize the control, which is why paintFace reads ClientRect only afterwards.
void TVnRMeter::measure(TCanvas& canvas)
{
    canvas.SetFont(Font());
    name1Size_ = canvas.TextExtent(SignalSettings()->Name1());
    name2Size_ = canvas.TextExtent(SignalSettings()->Name2());
    canvas.SetFont(fontUnit_.get());
    unitSize_ = canvas.TextExtent(SignalSettings()->ValueUnit());
    scale_->Prepare(canvas, SignalSettings()->ValueFrom(), SignalSettings()->ValueTo());

    const int labelHeight = scale_->LabelHeight();
    int bevels = 0;
    if (options_.Contains(opBevelOuter)) bevels += 2 * bevelOuter_->TotalWidth();
    if (options_.Contains(opBevelInner)) bevels += 2 * bevelInner_->TotalWidth();
    // With a label height of 14, auto-size starts from a width of 140; otherwise the control's own
    // inner width counts, but at least 98. For a width of 140, labels 40 wide and a scale factor
    // of 2, the height is 100 / 2 + 14 = 64.
    int w = autoSize_ ? 10 * labelHeight : std::max(Width() - bevels, 7 * labelHeight);
    int h = RoundSaturated((w - scale_->MaxLabelWidth()) / double(scaleFactor_) + labelHeight);
    if (options_.Contains(opBevelOuter)) {
        w += 2 * bevelOuter_->TotalWidth();
        h += 2 * bevelOuter_->TotalWidth();
    }
    if (options_.Contains(opName1)) {
        h += name1Size_.cy;
        w = std::max(w, name1Size_.cx + bevels);
    }
    if (options_.Contains(opName2)) {
        h += name2Size_.cy;
        w = std::max(w, name2Size_.cx + bevels);
    }
    if (options_.Contains(opBevelInner)) {
        w += 2 * bevelInner_->TotalWidth();
        h += 2 * bevelInner_->TotalWidth();
    }
    measuredWidth_ = w;
    measuredHeight_ = h;
    // The comparison keeps a meter that already fits from setting its bounds again at every face
    // paint.
    if (autoSize_ && (w != Width() || h != Height())) SetBounds(Left(), Top(), w, h);
}

void TVnRMeter::Paint()
{
    // Cleared before the early return below: if a locked paint left the request standing,
    // requestNeedle would go on waiting for a paint that is already over.
    needleRequested_ = false;
    turnedArea_ = TRect{};
    // A meter made in code is never streamed in: it finishes its set-up on its first paint.
    if (!loadedOnce_ && !IsLoading()) Loaded();
    // faceDirty_ is not touched yet, so a face still owed is drawn by a later paint.
    if (SettingsLocked()) return;
    TCanvas& canvas = *Canvas();
    // Unless something asked for a new face, every paint takes it from the cache. The face is
    // captured from the surface beneath, and a repaint the meter did not ask for may come over a
    // surface still holding its last needle: capturing again would freeze that needle into the face.
    const bool needleOnly = faceCached();
    // Cleared before drawing, so that an invalidation made during the paint is not lost.
    faceDirty_ = false;
    // While this is set, requestNeedle draws straight onto the canvas. Both ways out reset it, or
    // a later value change would draw on a canvas whose paint has ended.
    paintCanvas_ = &canvas;
    try {
        if (needleOnly) {
            // The needle area's own copy covers all of it: a paint inside it needs no face.
            TRect within;
            const TRect clip = canvas.ClipRect();
            if (!(IntersectRect(within, clip, needleRect_) && within == clip)) canvas.Draw(0, 0, face_.get());
            RedrawNeedle(canvas);
        } else {
            paintFace(canvas);
        }
    } catch (...) {
        paintCanvas_ = nullptr;
        throw;
    }
    paintCanvas_ = nullptr;
}

// The size comparison rejects a face captured before a resize, and a meter found too small has no
// face at all.
bool TVnRMeter::faceCached() const
{
    return !faceDirty_ && !tooSmall_ && background_->Width() > 1 && face_->Width() == Width() &&
           face_->Height() == Height();
}

// Repeats the conditions under which Paint would return early or draw a new face. A new face is
// drawn over the surface beneath and captured together with it, so that surface must be there.
bool TVnRMeter::paintsOpaque() const { return Visible() && loadedOnce_ && !SettingsLocked() && faceCached(); }

void TVnRMeter::paintFace(TCanvas& canvas)
{
    measure(canvas);
    TRect r = ClientRect();
    int a = 0;
    if (options_.Contains(opBevelOuter)) {
        bevelOuter_->DrawBevel(canvas, r);
        a = bevelOuter_->Spacing() / 2;
    }
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetFont(Font());
    // Each name takes its height off the bottom of r. Name2 is drawn first and so lies below
    // Name1, and what remains goes to the inner bevel and the scale.
    auto name = [&](const String& text, const TSize& size) {
        const int bottom = r.Bottom;
        r.Bottom -= size.cy;
        canvas.TextOut(r.Left + (r.Width() - size.cx) / 2, bottom - size.cy + a, text);
    };
    if (options_.Contains(opName2)) name(SignalSettings()->Name2(), name2Size_);
    if (options_.Contains(opName1)) name(SignalSettings()->Name1(), name1Size_);
    if (options_.Contains(opBevelInner)) bevelInner_->DrawBevel(canvas, r);

    tooSmall_ = r.Width() < 2 || r.Height() < 2;
    // Bevels and names may use up all the room. The needle is then refused everywhere, and every
    // paint tries the whole face again until there is space.
    if (tooSmall_) {
        face_->SetSize(0, 0);
        return;
    }

    // A kind 3 scale gets a rectangle about a tenth wider. The second line already sees the new
    // width: 200 grows by 10 on the left, then by 210 / 20 = 10 on the right.
    if (kind_ == 3) {
        r.Left -= r.Width() / 20;
        r.Right += r.Width() / 20;
    }
    // The needle area is read from r after DrawScale; s keeps the rectangle from before for the
    // second DrawScale below.
    const TRect s = r;
    if (kind_ == 2 || kind_ == 3) {
        // The bottom is taken before DrawScale and the other three sides after it, so the order of
        // these lines matters.
        needleRect_.Bottom = r.Bottom + bevelInner_->Spacing();
        scale_->DrawScale(canvas, r, startAngle_, sweep_);
        needleRect_.Left = r.Left;
        needleRect_.Top = r.Top;
        needleRect_.Right = r.Right;
    } else {
        scale_->DrawScale(canvas, r, startAngle_, sweep_);
        needleRect_ = r;
    }

    if (options_.Contains(opSector)) {
        TRect sr = r;
        ShrinkRect(sr, scale_->MainTick() + SectorSettings()->Offset());
        drawSectors(canvas, sr);
    }
    // A negative offset pushes the sectors out into the ticks, so the scale is drawn once more on
    // top of them.
    if (SectorSettings()->Offset() < 0) {
        TRect again = s;
        scale_->DrawScale(canvas, again, startAngle_, sweep_);
    }
    if (options_.Contains(opUnit)) {
        canvas.SetFont(fontUnit_.get());
        canvas.Brush()->SetStyle(bsClear);
        // Kind 1 places the unit by the control's width, the others a third of the scale's width
        // below its top: top 20, width 240 and label height 14 give 20 + 80 - 7 = 93.
        const int y = kind_ == 1 ? RoundSaturated((Width() - scale_->MaxLabelWidth()) / 1.18 - scale_->LabelHeight())
                                 : r.Top + RoundSaturated(r.Width() / 3.0 - scale_->LabelHeight() / 2.0);
        canvas.TextOut(r.Left + (r.Width() - unitSize_.cx) / 2, y, SignalSettings()->ValueUnit());
    }

    // Turned to the start angle once, so that RedrawNeedle only adds the turn for the value.
    needle_ = RotateShape(NeedleShape(arrow_->Shape(), needleRect_), true, static_cast<float>(startAngle_));
    // Both captures come after the last stroke of the face and before the needle; later, they
    // would keep the needle as part of the face.
    CaptureBackground(canvas, *background_, needleRect_);
    CaptureBackground(canvas, *face_, ClientRect());

    // Points 0 to 2 are the minimum marker and 3 to 5 its mirror image for the maximum. With a
    // main tick of 10, e is 6 and g is 16; the two triangles share their upright edge, so equal
    // minimum and maximum values form one arrowhead.
    const TPoint centre = needle_.Centre();
    const int e = RoundSaturated(scale_->MainTick() * 0.6);
    const int g = e + scale_->MainTick();
    const int f = centre.X;
    const TPoint base[6] = {{f, g}, {f, 1}, {f - e, 1}, {f, g}, {f, 1}, {f + e, 1}};
    for (int i = 0; i < 6; ++i) markerBase_[i] = RotatePoint(base[i], centre, true, static_cast<float>(startAngle_));

    // paintCanvas_ is set here, so for a visible meter this draws the needle onto the new face at
    // once.
    ValueChanged();
}

// Draws full pie slices under a ring-shaped clip, so that only a band is left of each. The band is
// a tenth of the width plus WidthOffset: 20 pixels for a width of 200 and no offset.
void TVnRMeter::drawSectors(TCanvas& canvas, const TRect& sr)
{
    const int b = sr.Width() / 10 + SectorSettings()->WidthOffset();
    HDC dc = canvas.Handle();
    const int saved = dc->SaveDC();
    // Regions are in device units: move the ring by the canvas origin.
    const TPoint origin = dc->LPtoDP(Point(0, 0));
    TRegion outer = TRegion::FromEllipse(Rect(sr.Left, sr.Top, sr.Right, sr.Bottom + 1));
    TRect innerRect = sr;
    ShrinkRect(innerRect, b);
    TRegion inner = TRegion::FromEllipse(innerRect);
    TRegion ring;
    ring.Combine(outer, inner, RGN_DIFF);
    ring.Offset(origin.X, origin.Y);
    dc->ExtSelectClipRgn(&ring, RGN_AND);

    const double k = sweep_ / 1000.0;
    const TSectorSettings& sectors = *SectorSettings();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Pen()->SetWidth(1);
    for (int i = 0; i < 3; ++i) {
        const int from = sectors.SectorFrom(i);
        const int to = sectors.SectorTo(i);
        // Skips a sector of 4 ppt or less and one that lies wholly outside 0 to 1000.
        if (!(to - from > 4 && to > 0 && from < 1000)) continue;
        canvas.Pen()->SetColor(sectors.SectorColor(i));
        canvas.Brush()->SetColor(sectors.SectorColor(i));
        // Start and length are cut to the scale. With start angle 270 and k = 0.18, a sector from
        // 700 to 1100 begins at 270 + 126 = 396 and spans 300 * 0.18 = 54 degrees; one from -50 to
        // 200 begins at 270 and spans 36.
        const int start = from < 0 ? startAngle_ : RoundSaturated(from * k) + startAngle_;
        const int length = from < 0 ? std::min(1000, to) : std::min(1000, to) - from;
        PieSector(canvas, sr, static_cast<float>(start), static_cast<float>(RoundSaturated(length * k)));
    }
    // This lifts the ring clip, which could otherwise cut into the scale line drawn next. It also
    // changes the selected pen and brush behind the canvas, hence the Refresh.
    dc->RestoreDC(saved);
    canvas.Refresh();

    canvas.Pen()->SetColor(scale_->Color());
    canvas.Pen()->SetWidth(scale_->PenWidth());
    canvas.Brush()->SetStyle(bsClear);
    if (scale_->DrawLine()) {
        if (kind_ == 0) {
            canvas.Ellipse(sr);
        } else {
            const TRect& ar = scale_->ArcRect();
            canvas.Arc(ar.Left, ar.Top, ar.Right, ar.Bottom, scale_->ArcStart().X, scale_->ArcStart().Y,
                       scale_->ArcEnd().X, scale_->ArcEnd().Y);
        }
    }
}

void TVnRMeter::RedrawNeedle(TCanvas& canvas)
{
    if (tooSmall_ || !background_ || background_->Width() <= 1) return;
    // Putting the captured face back wipes out the old needle and markers, so nothing has to be
    // erased one by one.
    canvas.Draw(needleRect_.Left, needleRect_.Top, background_.get());
    // The needle's points are relative to its rectangle, and nothing leaves it.
    HDC dc = canvas.Handle();
    const int saved = dc->SaveDC();
    dc->OffsetViewportOrg(needleRect_.Left, needleRect_.Top);
    dc->IntersectClipRect(0, 0, needleRect_.Width(), needleRect_.Height());
    canvas.Refresh();
    TCanvas& c = canvas;
    c.Pen()->SetWidth(1);
    c.Pen()->SetColor(clBlack);
    const double k = sweep_ / 1000.0;
    const TPoint centre = needle_.Centre();
    for (int i = 0; i < 3; ++i) {
        minMarker_[i] = RotatePoint(markerBase_[i], centre, true, static_cast<float>(k * MinPpt()));
        maxMarker_[i] = RotatePoint(markerBase_[i + 3], centre, true, static_cast<float>(k * MaxPpt()));
    }
    const TMinMax& mm = *MinMax();
    // Falls back to the marker's own colour when sector colours are off or no sector is found,
    // whatever the lookup wrote into colour.
    auto marker = [&](const TPoint* pts, int ppt, TColor own) {
        TColor colour = own;
        if (!(mm.UseSectorCol() && SectorSettings()->SectorColorAt(ppt, colour))) colour = own;
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(colour);
        c.Polygon(pts, 3);
    };
    if (mm.MinVisible()) marker(minMarker_, MinPpt(), mm.MinColor());
    if (mm.MaxVisible()) marker(maxMarker_, MaxPpt(), mm.MaxColor());

    // The fill blinks for every shape, the outline only where PenBlinks is set, as in shape 6,
    // which is two pixels wide and nearly all outline.
    if (blinking_) {
        c.Brush()->SetColor(blinkColour_);
        c.Pen()->SetColor(needle_.PenBlinks ? blinkColour_ : arrow_->ColorPen());
    } else {
        c.Pen()->SetColor(arrow_->ColorPen());
        c.Brush()->SetColor(arrow_->ColorBrush());
    }
    c.Brush()->SetStyle(bsSolid);
    drawn_ = DrawRotatedShape(c, needle_, true, static_cast<float>(k * Ppt()));
    // Hubs are drawn after the needle and cover its root, the second above the first; radius 0
    // draws nothing.
    auto hub = [&](int radius, TColor brush, TColor pen) {
        if (radius <= 0) return;
        c.Brush()->SetColor(brush);
        c.Pen()->SetColor(pen);
        c.Ellipse(centre.X - radius, centre.Y - radius, centre.X + radius, centre.Y + radius);
    };
    hub(needle_.Hub1, arrow_->ColorCP1Brush(), arrow_->ColorCP1Pen());
    hub(needle_.Hub2, arrow_->ColorCP2Brush(), arrow_->ColorCP2Pen());
    dc->RestoreDC(saved);
    canvas.Refresh();
    // requestNeedle compares against this record to skip repaints that would change nothing.
    drawnState_ = needleState();
    needleDrawn_ = true;
}

TVnRMeter::TNeedleState TVnRMeter::needleState() const
{
    // When not blinking, the colour is reported as clNone, so a leftover blink colour cannot make
    // two equal pictures look different.
    return {Ppt(), MinPpt(), MaxPpt(), blinking_, blinking_ ? blinkColour_ : clNone};
}

// ---- the two fixed geometries ----

TV_PUBLISHED(TVn180Meter) {}

TVn180Meter::TVn180Meter(TComponent* owner) : TVnRMeter(owner)
{
    SetGeometry(270, 180, 2.0f, 2);
    // Only a starting size: auto-size is on by default, and the first face paint then replaces it
    // with the measured one.
    SetBounds(Left(), Top(), 252, 174);
    ScaleSettings()->SetSteps(5);
}

TV_PUBLISHED(TVn120Meter) {}

TVn120Meter::TVn120Meter(TComponent* owner) : TVnRMeter(owner)
{
    // One ppt is 0.12 degrees here: 500 stands at 300 + 60 = 360, straight up, and 1000 at 420,
    // which is 60 degrees. The larger factor of 2.5 makes the meter flatter than the 180-degree
    // one.
    SetGeometry(300, 120, 2.5f, 3);
    SetBounds(Left(), Top(), 252, 155);
    ScaleSettings()->SetSteps(5);
}
