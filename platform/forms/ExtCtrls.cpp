// Timer, panel, shape, image, bevel.
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/classes/Published.h"
#include "platform/classes/Assign.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/PaintOpaque.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/Images.h"

namespace {

// Width rings of a 3-D frame, shrinking rect by one pixel per ring.
void Frame3D(TCanvas& c, TRect& r, TColor topColor, TColor bottomColor, int width)
{
    // One pixel per ring: the width comes from the number of rings, not from the pen.
    c.Pen()->SetWidth(1);
    c.Pen()->SetStyle(psSolid);
    // The lines need the last pixel inside the rectangle, not the edge after it, so right and
    // bottom step back here and forward again at the end. Example: (0, 0, 100, 40) with width 1
    // draws along 0, 0, 99 and 39 and hands back (1, 1, 99, 39).
    --r.Bottom;
    --r.Right;
    const int rings = VisibleFrameRings(r, width);
    for (int i = 0; i < rings; ++i) {
        c.Pen()->SetColor(topColor);
        TPoint top[] = {{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}};
        c.Polyline(top, 3);
        c.Pen()->SetColor(bottomColor);
        // As in GDI, a polyline leaves out its end pixel; ending at Left - 1 makes it cover the
        // bottom left corner.
        TPoint bottom[] = {{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left - 1, r.Bottom}};
        c.Polyline(bottom, 3);
        InflateRect(r, -1, -1);
    }
    // If fewer rings were drawn than asked for, the rest is still taken off. With width 5 and 3
    // rings the rectangle shrinks by 2 more, so the caller's next step starts where it would after
    // a full frame.
    if (width > rings) InflateRect(r, rings - width, rings - width);
    ++r.Bottom;
    ++r.Right;
}

// Light comes from the top left: a lowered cut is dark above and light below. Any other value
// gives the raised colours, so callers test for bvNone first.
void BevelColors(TBevelCut cut, TColor& top, TColor& bottom)
{
    top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

}  // namespace

// ---- TTimer ------------------------------------------------------------------------------------

struct TTimer::Impl {
    QTimer* timer = nullptr;
    ~Impl()
    {
        if (!timer) return;
        timer->stop();
        // The connected lambda holds the TTimer's address, so it is cut off before the object
        // goes.
        QObject::disconnect(timer, nullptr, nullptr, nullptr);
        // While an event is being dispatched, the timer may be the one firing, for example when
        // OnTimer frees its own TTimer. Deleting it there would pull it from under Qt, so the
        // event loop does it later.
        if (tvforms::dispatchDepth > 0)
            timer->deleteLater();
        else
            delete timer;
    }
};

TV_PUBLISHED(TTimer)
{
    Prop("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true);
    Prop("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000u);
    Prop("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

// A QTimer needs Qt's application object, which is therefore ensured here. The QTimer itself is
// made by update when it is first needed.
TTimer::TTimer(TComponent* owner) : TComponent(owner), impl_(std::make_unique<Impl>()) { tvforms::EnsureApp(); }

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool value)
{
    if (AssignIfChanged(enabled_, value)) update();
}

void TTimer::SetInterval(Cardinal value)
{
    if (AssignIfChanged(interval_, value)) update();
}

// Restarts even when the same handler is set again, so the current interval begins anew. A null
// handler stops the timer.
void TTimer::SetOnTimer(const TNotifyEvent& e)
{
    onTimer_ = e;
    update();
}

// Starts the interval again once loading is complete, so the first tick counts from then and not
// from the moment a property was read.
void TTimer::Loaded()
{
    TComponent::Loaded();
    update();
}

// Brings the QTimer in line with the properties. It stops first and starts again only with Enabled
// set, an interval above 0, a handler and no design mode; a change thus begins a full new
// interval.
void TTimer::update()
{
    if (impl_->timer) impl_->timer->stop();
    if (!enabled_ || interval_ == 0 || !onTimer_ || IsDesigning()) return;
    if (!impl_->timer) {
        impl_->timer = new QTimer;
        // Qt's default coarse timers may be off by some 5 percent.
        impl_->timer->setTimerType(Qt::PreciseTimer);
        // The timer is its own context object, so the connection ends with it.
        QObject::connect(impl_->timer, &QTimer::timeout, impl_->timer, [this] {
            // Marks the dispatch as running for as long as the handler does; Impl's destructor
            // reads dispatchDepth to choose between delete and deleteLater.
            tvforms::DispatchScope scope(tvforms::dispatchDepth);
            tvforms::Guard(this, [this] { Timer(); });
        });
    }
    // QTimer takes a signed int. An interval of 3000000000 is cut to 2147483647 instead of turning
    // negative.
    impl_->timer->start(static_cast<int>(std::min<Cardinal>(interval_, 0x7FFFFFFF)));
}

void TTimer::Timer()
{
    if (enabled_ && onTimer_) onTimer_(this);
}

// ---- TCustomPanel ------------------------------------------------------------------------------

TV_PUBLISHED(TCustomPanel)
{
    Prop("Caption", &TCustomPanel::Caption, &TCustomPanel::SetCaption);
    PropEnum("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, taCenter, TAlignmentNames);
    PropEnum("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, bvNone, TBevelCutNames);
    PropEnum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, bvRaised, TBevelCutNames);
    Prop("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1);
    PropEnum("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, bsNone, TBorderStyleNames);
    Prop("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint, true);
    Prop("ParentBackground", &TCustomPanel::ParentBackground, &TCustomPanel::SetParentBackground, false);
    PropColor("Color", &TCustomPanel::Color, &TCustomPanel::SetColor, clBtnFace).Stored(&TCustomPanel::IsColorStored);
    Prop("ParentColor", &TCustomPanel::ParentColor, &TCustomPanel::SetParentColor, false);
}

TV_PUBLISHED(TPanel) {}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner)
{
    // csOpaque is a promise that Paint keeps: frames, border band and fill together cover the
    // whole client area.
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                  csDoubleClicks, csReplicatable});
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

// Moves only the caption, so a repaint is enough. The bevel setters also realign, because bevels
// take room from the children.
void TCustomPanel::SetAlignment(TAlignment value)
{
    alignment_ = value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value)
{
    bevelInner_ = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut value)
{
    bevelOuter_ = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int value)
{
    // Zero or less becomes 1; a bevel is removed with bvNone, not with its width.
    bevelWidth_ = std::clamp(value, 1, MaxFrameWidth);
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value)
{
    // A value other than bsNone counts as a single border. The border lies outside the client
    // area, so the frame has to be worked out again, not just repainted.
    borderStyle_ = value == bsNone ? bsNone : bsSingle;
    FrameChanged();
}

TRect TCustomPanel::GetClientMargins() const
{
    // The border-width band and bevels are drawn in the client area; a single border is a frame.
    int b = borderStyle_ == bsSingle ? 1 : 0;
    return Rect(b, b, b, b);
}

// Takes off what Paint draws around the children, so the two have to agree. With a BorderWidth of
// 3 and both bevels 2 wide, the children start 3 + 2 + 2 = 7 pixels in.
void TCustomPanel::AdjustClientRect(TRect& rect)
{
    TCustomControl::AdjustClientRect(rect);
    int size = BorderWidth();
    if (bevelOuter_ != bvNone) size += bevelWidth_;
    if (bevelInner_ != bvNone) size += bevelWidth_;
    InflateRect(rect, -size, -size);
}

// Paints from the outside in: outer bevel, border band, inner bevel, fill, caption. Frame3D
// shrinks r each time, so the order of the calls decides where a part lands.
void TCustomPanel::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    TColor top, bottom;
    if (bevelOuter_ != bvNone) {
        BevelColors(bevelOuter_, top, bottom);
        Frame3D(c, r, top, bottom, bevelWidth_);
    }
    // The band between the bevels is drawn as a frame in the panel's own colour, which also moves
    // r inwards for the inner bevel.
    Frame3D(c, r, Color(), Color(), BorderWidth());
    if (bevelInner_ != bvNone) {
        BevelColors(bevelInner_, top, bottom);
        Frame3D(c, r, top, bottom, bevelWidth_);
    }
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(r);
    String text = Caption();
    if (!text.empty()) {
        // A clear brush keeps the text from painting a background of its own over the fill.
        c.Brush()->SetStyle(bsClear);
        c.SetFont(Font());
        unsigned align = alignment_ == taLeftJustify    ? unsigned(DT_LEFT)
                         : alignment_ == taRightJustify ? unsigned(DT_RIGHT)
                                                        : unsigned(DT_CENTER);
        // DT_VCENTER works only together with DT_SINGLELINE.
        DrawText(tvforms::Ready(c), text, r, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | align);
    }
}

void TCustomPanel::PaintNonClient(TCanvas& canvas)
{
    if (borderStyle_ != bsSingle) return TCustomControl::PaintNonClient(canvas);
    canvas.Brush()->SetColor(clWindowFrame);
    canvas.Brush()->SetStyle(bsSolid);
    // The rectangle is that of the whole window, so the line falls into the one-pixel margin that
    // GetClientMargins reserves.
    canvas.FrameRect(Rect(0, 0, Width(), Height()));
}

void TCustomPanel::CMTextChanged(TMessage& m)
{
    // The caption is drawn by Paint, so a new text shows only after a repaint.
    TCustomControl::CMTextChanged(m);
    Invalidate();
}

// ---- TShape ------------------------------------------------------------------------------------

TV_PUBLISHED(TShape)
{
    PropEnum("Shape", &TShape::Shape, &TShape::SetShape, stRectangle, TShapeTypeNames);
    Prop("Pen", &TShape::Pen, &TShape::SetPen);
    Prop("Brush", &TShape::Brush, &TShape::SetBrush);
}

TShape::TShape(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle(ControlStyle() + csReplicatable);
    SetBounds(0, 0, 65, 65);
    pen_ = new TPen;
    // A change made directly on the pen or brush, such as a new colour, comes back through
    // styleChanged and repaints the shape.
    pen_->SetOnChange(TNotifyEvent(this, &TShape::styleChanged));
    brush_ = new TBrush;
    brush_->SetOnChange(TNotifyEvent(this, &TShape::styleChanged));
}

// The shape owns its pen and brush. SetPen and SetBrush copy into them with Assign, so the
// caller's object stays the caller's.
TShape::~TShape()
{
    TObject::Free(pen_);
    TObject::Free(brush_);
}

void TShape::SetShape(TShapeType value)
{
    if (AssignIfChanged(shape_, value)) Invalidate();
}

void TShape::SetPen(TPen* value)
{
    if (value) pen_->Assign(value);
}

void TShape::SetBrush(TBrush* value)
{
    if (value) brush_->Assign(value);
}

void TShape::styleChanged(TObject*) { Invalidate(); }

void TShape::Paint()
{
    TCanvas& c = *Canvas();
    c.SetPen(pen_);
    c.SetBrush(brush_);
    int pw = pen_->Width();
    // A pen is centred on its line, so the outline moves in by half its width. Control width 65
    // and pen 3 give x = 1 and w = 63: the right edge is passed as 64, its line runs at 63 and the
    // pen covers 62 to 64.
    int x = pw / 2, y = x;
    int w = Width() - pw + 1, h = Height() - pw + 1;
    // A pen of width 0 still draws one pixel. Without this step w would be Width() + 1; with it
    // the result is the same as for width 1.
    if (pw == 0) {
        --w;
        --h;
    }
    int s = std::min(w, h);
    // Shapes with equal sides take the shorter side and are centred. At 100 by 60 with a pen of 1,
    // s is 60 and x becomes 20.
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = h = s;
    }
    switch (shape_) {
    case stRectangle:
    case stSquare: c.Rectangle(x, y, x + w, y + h); break;
    case stRoundRect:
    // The corners are rounded with ellipses a quarter of the shorter side across.
    case stRoundSquare: c.RoundRect(x, y, x + w, y + h, s / 4, s / 4); break;
    case stEllipse:
    case stCircle: c.Ellipse(x, y, x + w, y + h); break;
    }
}

// ---- TImage ------------------------------------------------------------------------------------

TV_PUBLISHED(TImage)
{
    Prop("Picture", &TImage::Picture, &TImage::SetPicture);
    Prop("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false);
    Prop("Stretch", &TImage::Stretch, &TImage::SetStretch, false);
    Prop("Center", &TImage::Center, &TImage::SetCenter, false);
    Prop("Proportional", &TImage::Proportional, &TImage::SetProportional, false);
    Prop("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
    Prop("IncrementalDisplay", &TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay, false);
}

namespace {

// Pictures drawn at their control's size, while imageFillsOpaque holds for the control: a paint
// copies them instead of scaling the whole picture again.
std::unordered_map<const TImage*, std::unique_ptr<TBitmap>> sizedPictures;

// A decoded picture without transparency that fills the client area, copied as it is.
bool imageFillsOpaque(const TImage& image)
{
    // A copy mode other than SRCCOPY mixes with what lies beneath, so the result can't count as
    // opaque.
    if (image.Transparent() || image.IsDesigning() || image.Canvas()->CopyMode() != SRCCOPY) return false;
    const auto* raster = dynamic_cast<const TRasterImage*>(image.Picture()->Graphic());
    if (!raster || raster->Empty() || raster->Transparent()) return false;
    const TBitmap& pixels = *raster->Bitmap();
    // A 32-bit bitmap whose alpha is in use may let the background through.
    if (pixels.PixelFormat() == pf32bit && pixels.AlphaFormat() != afIgnored) return false;
    return image.DestRect() == image.ClientRect();
}

}  // namespace

TImage::TImage(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle(ControlStyle() + csReplicatable);
    SetBounds(0, 0, 105, 105);
    picture_ = new TPicture;
    // The image owns its picture; whatever changes in it arrives in pictureChanged.
    picture_->SetOnChange(TNotifyEvent(this, &TImage::pictureChanged));
}

TImage::~TImage()
{
    // The map is keyed by address. An entry left behind would be found by a later image created at
    // the same place.
    sizedPictures.erase(this);
    TObject::Free(picture_);
}

void TImage::SetPicture(TPicture* value)
{
    if (value) picture_->Assign(value);
}

// The copy in sizedPictures needs no attention here: Paint compares its size with DestRect and
// drops it once the picture no longer fills the control.
void TImage::SetStretch(bool value)
{
    stretch_ = value;
    Invalidate();
}

void TImage::SetCenter(bool value)
{
    center_ = value;
    Invalidate();
}

void TImage::SetProportional(bool value)
{
    proportional_ = value;
    Invalidate();
}

void TImage::SetTransparent(bool value)
{
    transparent_ = value;
    if (picture_->Graphic()) picture_->Graphic()->SetTransparent(value);
    Invalidate();
}

void TImage::pictureChanged(TObject*)
{
    // The copy shows the old picture, and its size alone would not give that away to Paint.
    sizedPictures.erase(this);
    // Hands the image's transparency to a newly set graphic. It is only switched on, never off, so
    // a graphic transparent by itself stays so. The comparison also ends the matter if
    // SetTransparent reports a change and leads back here.
    if (TGraphic* g = picture_->Graphic(); g && g->Transparent() != transparent_ && transparent_)
        g->SetTransparent(true);
    AdjustSize();
    Invalidate();
}

bool TImage::CanAutoSize(int& newWidth, int& newHeight)
{
    // An empty picture gives no size to follow, so the control keeps its own.
    if (picture_->Width() <= 0 || picture_->Height() <= 0) return false;
    newWidth = picture_->Width();
    newHeight = picture_->Height();
    return true;
}

// Where the picture goes in client coordinates. Paint draws there, and imageFillsOpaque compares
// the result with the client area.
TRect TImage::DestRect() const
{
    int w = picture_->Width(), h = picture_->Height();
    int cw = ClientWidth(), ch = ClientHeight();
    // Proportional alone only shrinks a picture too large for the control; Stretch enlarges too.
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            double aspect = static_cast<double>(w) / h;
            // The longer side is fitted first, and the other side takes over if the result is
            // still too large. A 400 by 300 picture in 100 by 50 first gives 100 by 75, which is
            // too high, then 66 by 50. Square pictures go through the second branch.
            if (w > h) {
                w = cw;
                h = static_cast<int>(std::trunc(cw / aspect));
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(std::trunc(ch * aspect));
                }
            } else {
                h = ch;
                w = static_cast<int>(std::trunc(ch * aspect));
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(std::trunc(cw / aspect));
                }
            }
        } else {
            // Plain stretching fills the client area whatever the picture's shape.
            w = cw;
            h = ch;
        }
    }
    TRect r = Rect(0, 0, w, h);
    // For a picture larger than the control the offset is negative: 200 in 100 starts at -50, so
    // its middle shows.
    if (center_) OffsetRect(r, (cw - w) / 2, (ch - h) / 2);
    return r;
}

// Tells whether a control covers its whole client area when painted. Images are judged directly;
// other controls are asked by message, and 0 means no.
bool PaintsOpaque(TControl& control)
{
    if (auto* image = dynamic_cast<TImage*>(&control)) return image->Visible() && imageFillsOpaque(*image);
    return control.Perform(CM_PAINTSOPAQUE) != 0;
}

void TImage::Paint()
{
    TCanvas& c = *Canvas();
    // The dashed outline comes before the test for an empty picture, so an image without one can
    // still be seen in the designer.
    if (IsDesigning()) {
        c.Pen()->SetStyle(psDash);
        c.Brush()->SetStyle(bsClear);
        c.Rectangle(0, 0, Width(), Height());
    }
    TGraphic* g = picture_->Graphic();
    if (!g || g->Empty()) return;
    const TRect dest = DestRect();
    if (!imageFillsOpaque(*this)) {
        // The direct path has no use for the scaled copy, so its memory is given back.
        sizedPictures.erase(this);
        c.StretchDraw(dest, g);
        return;
    }
    // A reference into the map: the first paint creates an empty entry, which is filled just
    // below.
    std::unique_ptr<TBitmap>& sized = sizedPictures[this];
    // Scaled anew only when the size differs; a changed picture has already lost its entry in
    // pictureChanged.
    if (!sized || sized->Width() != dest.Width() || sized->Height() != dest.Height()) {
        sized = std::make_unique<TBitmap>(dest.Width(), dest.Height(), pf32bit);  // the window's format: a plain copy
        sized->Canvas()->StretchDraw(Rect(0, 0, dest.Width(), dest.Height()), g);
    }
    c.Draw(dest.Left, dest.Top, sized.get());
}

// ---- TBevel ------------------------------------------------------------------------------------

TV_PUBLISHED(TBevel)
{
    PropEnum("Shape", &TBevel::Shape, &TBevel::SetShape, bsBox, TBevelShapeNames);
    PropEnum("Style", &TBevel::Style, &TBevel::SetStyle, bsLowered, TBevelStyleNames);
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle(ControlStyle() + csReplicatable);
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value)
{
    shape_ = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value)
{
    style_ = value;
    Invalidate();
}

void TBevel::Paint()
{
    TCanvas& c = *Canvas();
    c.Pen()->SetWidth(1);
    c.Pen()->SetStyle(psSolid);
    TColor color1 = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor color2 = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    // LineTo stops before its end point, so the callers pass w or h itself to reach the last
    // pixel.
    auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
        c.Pen()->SetColor(color);
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    auto box = [&](TColor a, TColor b, const TRect& r) {
        c.Pen()->SetColor(a);
        TPoint p1[] = {{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}};
        c.Polyline(p1, 3);
        c.Pen()->SetColor(b);
        // Ends at Left without the extra pixel used in Frame3D, because the first polyline has
        // already drawn the bottom left corner.
        TPoint p2[] = {{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
        c.Polyline(p2, 3);
    };
    int w = Width(), h = Height();
    switch (shape_) {
    // The box takes the last pixels drawn, not the edges after them, hence w - 1 and h - 1.
    case bsBox: box(color1, color2, Rect(0, 0, w - 1, h - 1)); break;
    case bsFrame:
        // Two boxes shifted by one pixel make an etched line. At 50 by 50 the first runs from 1 to
        // 49 and the second from 0 to 48; the second is drawn last and wins where they cross.
        box(color2, color2, Rect(1, 1, w - 1, h - 1));
        box(color1, color1, Rect(0, 0, w - 2, h - 2));
        break;
    case bsTopLine:
        line(color1, 0, 0, w, 0);
        line(color2, 0, 1, w, 1);
        break;
    case bsBottomLine:
        // The two lines fill the last two rows: 48 and 49 for a height of 50. bsRightLine does the
        // same with columns.
        line(color1, 0, h - 2, w, h - 2);
        line(color2, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(color1, 0, 0, 0, h);
        line(color2, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(color1, w - 2, 0, w - 2, h);
        line(color2, w - 1, 0, w - 1, h);
        break;
    case bsSpacer:
        // A spacer takes up room without showing; the dotted outline is there for the designer
        // alone.
        if (IsDesigning()) {
            c.Pen()->SetStyle(psDot);
            c.Brush()->SetStyle(bsClear);
            c.Rectangle(0, 0, w, h);
        }
        break;
    }
}

TV_PUBLISHED(TXPManifest) {}
