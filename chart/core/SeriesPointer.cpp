/*
 * Draws the symbol of a chart series at a point, asks for room for it at the axis ends and tests
 * whether a screen point hits it. DrawAt and DrawStyled turn the stored sizes into pixel half
 * sizes for DrawSymbol, which paints shadow and emboss, then the shape, then the picture. The
 * shape uses the pen and brush the canvas already holds, so SetupCanvas or PrepareCanvas must run
 * before any drawing call. Depth comes from the slot that SeriesDepth answers, or from the
 * pointer's own Z when there is none. Margins and hit tests work from the integer half sizes, not
 * from the fractional size.
 */
#include "chart/core/SeriesPointer.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

#include "chart/canvas/ColorMath.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/HitTests.h"
#include "chart/core/ZebSelected.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

// The defaults given here mirror the field initialisers in the header, so change both together.
// Parts made on first read are paired with a Has... test on the raw field, which answers without
// creating the part.
TV_PUBLISHED(TSeriesPointer)
{
    Prop("Brush", &TSeriesPointer::Brush, &TSeriesPointer::SetBrush);
    Prop("Dark3D", &TSeriesPointer::Dark3D, &TSeriesPointer::SetDark3D, true);
    Prop("DarkPen", &TSeriesPointer::DarkPen, &TSeriesPointer::SetDarkPen, 0);
    Prop("Depth", &TSeriesPointer::Depth, &TSeriesPointer::SetDepth, 0);
    Prop("Draw3D", &TSeriesPointer::Draw3D, &TSeriesPointer::SetDraw3D, true);
    Prop("Emboss", &TSeriesPointer::Emboss, &TSeriesPointer::SetEmboss).Stored(&TSeriesPointer::HasEmboss);
    // The default varies between derived pointers (PresetFullGradient), so no fixed one is given
    // and the stored test compares with the recorded default. Style does the same through
    // InitStyle.
    Prop("FullGradient", &TSeriesPointer::FullGradient, &TSeriesPointer::SetFullGradient)
        .NoDefault()
        .Stored(&TSeriesPointer::IsFullGradientStored);
    // This is the brush's own gradient under a second name, so it is not stored a second time
    // here.
    Prop("Gradient", &TSeriesPointer::Gradient, &TSeriesPointer::SetGradient).Stored(false);
    Prop("HorizSize", &TSeriesPointer::HorizSize, &TSeriesPointer::SetHorizSize, 4);
    Prop("InflateMargins", &TSeriesPointer::InflateMargins, &TSeriesPointer::SetInflateMargins, true);
    Prop("Pen", &TSeriesPointer::Pen, &TSeriesPointer::SetPen);
    Prop("Picture", &TSeriesPointer::Picture, &TSeriesPointer::SetPicture).Stored(&TSeriesPointer::HasPicture);
    Prop("Selected", &TSeriesPointer::Selected, &TSeriesPointer::SetSelected).Stored(&TSeriesPointer::HasSelected);
    Prop("Shadow", &TSeriesPointer::Shadow, &TSeriesPointer::SetShadow).Stored(&TSeriesPointer::HasShadow);
    PropEnum("SizeUnits", &TSeriesPointer::SizeUnits, &TSeriesPointer::SetSizeUnits, suPixels, TPointerSizeUnitsNames);
    PropEnum("Style", &TSeriesPointer::Style, &TSeriesPointer::SetStyle, psRectangle, TSeriesPointerStyleNames)
        .NoDefault()
        .Stored(&TSeriesPointer::IsStyleStored);
    Prop("Transparency", &TSeriesPointer::Transparency, &TSeriesPointer::SetTransparency, 0);
    Prop("VertSize", &TSeriesPointer::VertSize, &TSeriesPointer::SetVertSize, 4);
    Prop("Visible", &TSeriesPointer::Visible, &TSeriesPointer::SetVisible)
        .NoDefault()
        .Stored(&TSeriesPointer::IsVisibleStored);
}

namespace {

// Shadows paint with their own colour: the canvas brush colour and style and the pen's style and
// colour come back after.
class CanvasFillKept {
public:
    explicit CanvasFillKept(TZebCanvas& canvas)
        : canvas_(canvas),
          brushColor_(canvas.Brush()->Color()),
          brushStyle_(canvas.Brush()->Style()),
          penStyle_(canvas.Pen()->Style()),
          penColor_(canvas.Pen()->Color())
    {
    }
    // Runs after each effect, so the next effect and the shape itself find the colours and styles
    // that were selected for the symbol.
    ~CanvasFillKept()
    {
        canvas_.Brush()->SetColor(brushColor_);
        canvas_.Brush()->SetStyle(brushStyle_);
        canvas_.Pen()->SetStyle(penStyle_);
        canvas_.Pen()->SetColor(penColor_);
    }
    CanvasFillKept(const CanvasFillKept&) = delete;
    CanvasFillKept& operator=(const CanvasFillKept&) = delete;

private:
    TZebCanvas& canvas_;
    TColor brushColor_;
    TBrushStyle brushStyle_;
    TPenStyle penStyle_;
    TColor penColor_;
};

// Only removes a clip and does not set one: create it straight after the clip call, so that the
// clip goes away on every way out of the scope.
class ClipKept {
public:
    explicit ClipKept(TZebCanvas& canvas) : canvas_(canvas) {}
    ~ClipKept() { canvas_.RemoveClip(); }
    ClipKept(const ClipKept&) = delete;
    ClipKept& operator=(const ClipKept&) = delete;

private:
    TZebCanvas& canvas_;
};

// Points at top and bottom, with vertical sides. The side corners lie half of halfHeight from the
// centre, rounded down: with y 50 and halfHeight 4 they are at 48 and 52, and a halfHeight of 5
// gives the same two.
std::vector<TPoint> hexagonPoints(const TRect& box, int x, int y, int halfHeight)
{
    const int h = halfHeight / 2;
    return {{x, box.Top},    {box.Right, y - h}, {box.Right, y + h},
            {x, box.Bottom}, {box.Left, y + h},  {box.Left, y - h}};
}

// Tip at the bottom; the head as long as the half height and as wide as the half width.
std::vector<TPoint> arrowPoints(int x, int top, int bottom, int halfWidth, int halfHeight)
{
    return TZebCanvas::CalcArrowPoints({x, top}, {x, bottom}, halfHeight, halfWidth, 50);
}

// The smallest rectangle that covers both.
TRect unionOf(const TRect& a, const TRect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// A part made on first use; shadow and emboss start hidden with size 3.
template <class T>
T* created(T*& field, const TNotifyEvent& changed)
{
    if (!field) {
        field = new T;
        if constexpr (std::is_base_of_v<TZebShadow, T>) field->InitDefaults(false, field->Color(), 3);
        // Attached after the defaults are set, so that giving a new part its defaults does not
        // reach StyleChanged.
        field->SetOnChange(changed);
    }
    return field;
}

// Null frees the part, anything else is copied into it.
template <class T>
void assignOrFree(T*& field, T* value, const TNotifyEvent& changed)
{
    if (!value) {
        // The field is cleared before the object is freed, so it never points at a part that is
        // being destroyed.
        TObject::Free(std::exchange(field, nullptr));
        return;
    }
    // The caller keeps ownership of value; only its contents are copied, into a part that is made
    // here if there was none.
    created(field, changed)->Assign(value);
}

}  // namespace

TSeriesPointer::TSeriesPointer(TChartSeries* series) : series_(series)
{
    // A series may have no chart yet. Chart() asks the series again on each call, so a chart it
    // gets later is still found.
    if (series && series->ParentChart()) SetParentPanel(series->ParentChart());
}

// The raw pointers are owned and freed here, while selected_ frees itself. The parts hold a change
// handler bound to this pointer, so they must not outlive it.
TSeriesPointer::~TSeriesPointer()
{
    TObject::Free(picture_);
    TObject::Free(emboss_);
    TObject::Free(shadow_);
}

TCustomZebPanel* TSeriesPointer::Chart() const
{
    if (series_ && series_->ParentChart()) return series_->ParentChart();
    return ParentPanel();
}

void TSeriesPointer::InvalidateChart()
{
    // Without a chart this does nothing, so settings can be changed before the pointer belongs to
    // one.
    if (TCustomZebPanel* chart = Chart()) chart->Invalidate();
}

// Copies the look and the sizes. The recorded defaults, exactCentre_, ownZ_ and mayChangeSize_
// stay as they are in the target, since they depend on where the pointer is used.
void TSeriesPointer::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TSeriesPointer*>(source)) {
        dark3D_ = s->dark3D_;
        depth_ = s->depth_;
        draw3D_ = s->draw3D_;
        darkPen_ = s->darkPen_;
        fullGradient_ = s->fullGradient_;
        horizSize_ = s->horizSize_;
        inflateMargins_ = s->inflateMargins_;
        // The source's raw fields are passed, not its getters: a getter would create the part in
        // the source, whereas a null field frees the part here and so copies its absence too.
        SetEmboss(s->emboss_);
        SetPicture(s->picture_);
        SetShadow(s->shadow_);
        SetSelected(s->selected_.get());
        fractionalSize_ = s->fractionalSize_;
        sizeUnits_ = s->sizeUnits_;
        style_ = s->style_;
        transparency_ = s->transparency_;
        vertSize_ = s->vertSize_;
    }
    // Called for any source, so the base class deals with the part it shares with other shapes and
    // with sources that are not pointers.
    TZebCustomShapeBrushPen::Assign(source);
}

// ---- settings ----

void TSeriesPointer::SetStyle(TSeriesPointerStyle value)
{
    if (AssignIfChanged(style_, value)) InvalidateChart();
}

// Afterwards IsStyleStored answers false until the style is changed to something else.
void TSeriesPointer::InitStyle(TSeriesPointerStyle value)
{
    SetStyle(value);
    defaultStyle_ = value;
}

// Half sizes in pixels, added to and taken from point positions and margins: bounded so that those
// sums stay within an int.
constexpr int MaxPointerSize = 1 << 20;

// Zero and negative values become 1, so a symbol set this way keeps an extent. StoreHorizSize
// skips both this bound and the repaint.
void TSeriesPointer::SetHorizSize(int value)
{
    if (AssignIfChanged(horizSize_, std::clamp(value, 1, MaxPointerSize))) InvalidateChart();
}

void TSeriesPointer::SetVertSize(int value)
{
    if (AssignIfChanged(vertSize_, std::clamp(value, 1, MaxPointerSize))) InvalidateChart();
}

void TSeriesPointer::SetSymbolSize(int value)
{
    SetHorizSize(value);
    SetVertSize(value);
}

void TSeriesPointer::SetDraw3D(bool value)
{
    if (AssignIfChanged(draw3D_, value)) InvalidateChart();
}

void TSeriesPointer::SetDark3D(bool value)
{
    if (AssignIfChanged(dark3D_, value)) InvalidateChart();
}

void TSeriesPointer::SetDepth(int value)
{
    // Added to and taken from the series' middle depth, as the half sizes are to positions.
    if (AssignIfChanged(depth_, std::clamp(value, -MaxPointerSize, MaxPointerSize))) InvalidateChart();
}

void TSeriesPointer::SetDarkPen(int value)
{
    if (AssignIfChanged(darkPen_, value)) InvalidateChart();
}

void TSeriesPointer::SetInflateMargins(bool value)
{
    if (AssignIfChanged(inflateMargins_, value)) InvalidateChart();
}

void TSeriesPointer::SetFullGradient(bool value)
{
    if (AssignIfChanged(fullGradient_, value)) InvalidateChart();
}

void TSeriesPointer::SetTransparency(TZebTransparency value)
{
    if (AssignIfChanged(transparency_, value)) InvalidateChart();
}

void TSeriesPointer::SetExactCentre(bool value)
{
    if (AssignIfChanged(exactCentre_, value)) InvalidateChart();
}

TZebGradient* TSeriesPointer::Gradient() { return Brush()->Gradient(); }

void TSeriesPointer::SetGradient(TZebGradient* value) { Brush()->SetGradient(value); }

TZebShadow* TSeriesPointer::Shadow() { return created(shadow_, changeHandler()); }

TZebSelected* TSeriesPointer::Selected()
{
    // Takes the pointer itself as its owner argument and gets no change handler, unlike the parts
    // made by created().
    if (!selected_) selected_ = std::make_unique<TZebSelected>(this);
    return selected_.get();
}

void TSeriesPointer::SetSelected(TZebSelected* value)
{
    if (!value)
        selected_.reset();
    else
        Selected()->Assign(value);
}

void TSeriesPointer::SetShadow(TZebShadow* value) { assignOrFree(shadow_, value, changeHandler()); }

TZebEmboss* TSeriesPointer::Emboss() { return created(emboss_, changeHandler()); }

void TSeriesPointer::SetEmboss(TZebEmboss* value) { assignOrFree(emboss_, value, changeHandler()); }

TZebPicture* TSeriesPointer::Picture() { return created(picture_, changeHandler()); }

void TSeriesPointer::SetPicture(TZebPicture* value) { assignOrFree(picture_, value, changeHandler()); }

TNotifyEvent TSeriesPointer::changeHandler()
{
    // StyleChanged is inherited, so its member pointer has the type of a base class member; the
    // object is cast to that base to match.
    return TNotifyEvent(static_cast<TZebCustomShapeBrushPen*>(this), &TSeriesPointer::StyleChanged);
}

// ---- sizes and depth ----

int TSeriesPointer::axisPixels(double units) const
{
    // The vertical axis is used for widths as well as heights, so equal sizes in axis units give
    // equal pixels both ways. With no series or no axis the number is taken as pixels.
    if (TChartAxis* axis = series_ ? series_->GetVertAxis() : nullptr) return axis->PixelSpan(units);
    return RoundHalfEven(units);
}

void TSeriesPointer::GetEffectiveSize(int& width, int& height) const
{
    if (fractionalSize_ != 0) {
        width = height = sizeUnits_ == suAxis ? axisPixels(fractionalSize_) : RoundHalfEven(fractionalSize_);
        return;
    }
    width = horizSize_;
    height = vertSize_;
}

// Looks at the integer sizes alone; a fractional size or axis units do not change the answer.
int TSeriesPointer::GetLargestSize() const { return std::max(horizSize_, vertSize_); }

// With a slot of 10, 20, 30 (start, middle, end), depth 0 gives 10 to 30 and depth 5 gives 15 to
// 25. Without a slot the start, middle and end are all ownZ_, so the symbol has no thickness.
int TSeriesPointer::GetStartZ() const
{
    const auto depth = SeriesDepth();
    if (!depth) return ownZ_;
    return depth_ == 0 ? depth->Start : depth->Middle - depth_;
}

int TSeriesPointer::GetMiddleZ() const
{
    const auto depth = SeriesDepth();
    return depth ? depth->Middle : ownZ_;
}

int TSeriesPointer::GetEndZ() const
{
    const auto depth = SeriesDepth();
    if (!depth) return ownZ_;
    return depth_ == 0 ? depth->End : depth->Middle + depth_;
}

// ---- drawing ----

void TSeriesPointer::SetupCanvas(TCanvas3D& canvas, TColor color)
{
    // A non-zero darkPen_ takes precedence over the pen's own colour: the outline is then derived
    // from the point colour and keeps only the alpha of the pen colour. Otherwise an automatic pen
    // colour becomes the point colour and any other is used as it is.
    TZebPen& pen = *Pen();
    TColor penColor = pen.Color();
    if (darkPen_ != 0) {
        // Beyond 255 every channel is at its end anyway; the bound keeps the negation an int.
        penColor = darkPen_ > 0 ? DarkenColor(color, darkPen_) : LightenColor(color, -std::max(darkPen_, -255));
        // The automatic colour's marker byte is no transparency.
        if (pen.Color() != clDefault)
            penColor = TZebCanvas::ColorWithAlpha(penColor, TZebCanvas::ColorAlpha(pen.Color()));
    } else if (penColor == clDefault) {
        penColor = color;
    }
    canvas.SelectPen(pen, penColor);  // a hidden pen leaves the canvas pen clear

    TZebBrush& brush = *Brush();
    TColor fill = brush.Color();
    // An automatic brush colour becomes the point colour for a solid brush. With any other style
    // it becomes the brush's back colour, and the point colour still reaches SelectBrush as the
    // last argument.
    if (fill == clDefault) fill = brush.Style() != bsSolid ? brush.BackColor() : color;
    canvas.SelectBrush(brush, fill, color);
}

void TSeriesPointer::PrepareCanvas()
{
    if (TCustomZebPanel* chart = Chart()) SetupCanvas(*chart->Canvas3D(), Brush()->Color());
}

void TSeriesPointer::DrawStyled(int x, int y, TSeriesPointerStyle style, TColor color)
{
    TCustomZebPanel* chart = Chart();
    if (!chart) return;
    int h = horizSize_, v = vertSize_;
    // The fractional size wins over both integer sizes. Unlike GetEffectiveSize, this also
    // converts the integer sizes when the units are axis units.
    if (fractionalSize_ != 0)
        h = v = sizeUnits_ == suAxis ? axisPixels(fractionalSize_) : RoundHalfEven(fractionalSize_);
    else if (sizeUnits_ == suAxis) {
        h = axisPixels(horizSize_);
        v = axisPixels(vertSize_);
    }
    // DrawSymbol takes height before width and y before x. All four are ints, so the compiler will
    // not notice a swap.
    DrawSymbol(*chart->Canvas3D(), chart->View3D(), style, color, v, h, y, x);
}

void TSeriesPointer::DrawAt(int x, int y) { DrawStyled(x, y, style_, Brush()->Color()); }

void TSeriesPointer::DrawSymbol(TCanvas3D& canvas, bool in3D, TSeriesPointerStyle style, TColor color, int halfHeight,
                                int halfWidth, int y, int x)
{
    // The shift moves only the left and top edges. With x 100 and halfWidth 4 the box runs from 97
    // to 104, which is 8 pixels counting both edges; with exactCentre_ it runs from 96 to 104,
    // which is 9 and has x in the middle.
    const int shift = exactCentre_ ? 0 : 1;
    const TRect box{x + shift - halfWidth, y + shift - halfHeight, x + halfWidth, y + halfHeight};
    const int z0 = GetStartZ();
    // Comes first so that shadow and emboss lie under the symbol, and before the blend section
    // begins, so the pointer's transparency does not apply to them.
    drawEffects(canvas, in3D, style, box, x, y, halfWidth, halfHeight, z0);

    // Declared at method level so that the section lasts until DrawSymbol returns and takes in
    // both the shape and the picture.
    std::optional<TBlendSection> blend;
    if (transparency_ > 0) {
        TRect area;
        // The covered area is worked out only for a canvas without alpha support; otherwise it
        // stays an empty rectangle.
        if (!canvas.SupportsAlpha()) {
            area = {box.Left, box.Top, box.Right + 1, box.Bottom + 1};
            if (in3D) {
                const TRect front = canvas.ProjectedBoundsAtZ(area, z0);
                const bool solidBox = style == psRectangle && draw3D_ && canvas.IsOrthogonal();
                // A solid box also shows its back face, shifted from the front one by the
                // projection, so the area has to cover both.
                area = solidBox ? unionOf(front, canvas.ProjectedBoundsAtZ(area, GetEndZ())) : front;
            }
        }
        blend.emplace(canvas, area, transparency_);
    }
    if (Brush()->HasVisibleGradient() && !fullGradient_) {
        // Setting the end colour changes the pointer's own gradient, which would ask for a new
        // repaint in the middle of painting; the guard holds that back.
        const TAutoRepaintOff quiet(Chart());
        Gradient()->SetEndColor(color);
        // The canvas brush may carry a gradient of its own, so the point colour is set there too.
        if (canvas.HasBrushGradient()) canvas.GetBrushGradient()->SetEndColor(color);
    }
    drawShape(canvas, in3D, style, box, x, y, halfWidth, halfHeight);
    drawPicture(canvas, in3D, style, box);
}

void TSeriesPointer::drawEffects(TCanvas3D& canvas, bool in3D, TSeriesPointerStyle style, const TRect& box, int x,
                                 int y, int halfWidth, int halfHeight, int z0)
{
    auto effect = [&](TZebShadow* s) {
        // An effect that was never created or is not active costs nothing, and the canvas is left
        // untouched.
        if (!s || !s->IsActive()) return;
        const CanvasFillKept kept(canvas);
        // In 3D the outline is projected from the front plane to screen coordinates first, so the
        // effect itself is always drawn flat.
        auto rect = [&](const TRect& r) { return in3D ? canvas.ProjectRectAtZ(r, z0) : r; };
        auto polygon = [&](const std::vector<TPoint>& p) { return in3D ? canvas.ProjectPointsAtZ(p, z0) : p; };
        switch (style) {
        // The outlines repeat those of drawShape: the rectangle is extended by one to the right
        // and bottom, the ellipses are not. Keep the two methods in step, or an effect will not
        // line up with its symbol.
        case psRectangle: s->DrawRect(canvas, rect({box.Left, box.Top, box.Right + 1, box.Bottom + 1})); break;
        case psCircle: s->DrawEllipse(canvas, rect(box)); break;
        case psDonut: s->DrawEllipse(canvas, rect(box), 50); break;
        case psHexagon: s->DrawPolygon(canvas, polygon(hexagonPoints(box, x, y, halfHeight))); break;
        case psArrow:
            s->DrawPolygon(canvas, polygon(arrowPoints(x, box.Top, box.Bottom, halfWidth, halfHeight)));
            break;
        // Triangles, crosses, the star, the diamond and the small dot have no shadow or emboss.
        default: break;
        }
    };
    // Shadow first, so that the emboss lies on top where they overlap.
    effect(shadow_);
    effect(emboss_);
}

void TSeriesPointer::drawShape(TCanvas3D& canvas, bool in3D, TSeriesPointerStyle style, const TRect& box, int x, int y,
                               int halfWidth, int halfHeight)
{
    const int left = box.Left, top = box.Top, right = box.Right, bottom = box.Bottom;
    const int z0 = GetStartZ();
    auto polygon = [&](std::span<const TPoint> points) {
        if (in3D)
            canvas.PolygonAtZ(points, z0);
        else
            canvas.Polygon(points);
    };
    auto line = [&](int x0, int y0, int x1, int y1) {
        if (in3D)
            canvas.LineAtZ(x0, y0, x1, y1, z0);
        else
            canvas.DrawLine(x0, y0, x1, y1);
    };
    // Lines end one past the far edge, so that the last pixel of the box is reached even where a
    // line leaves out its end point. The second diagonal runs leftwards and therefore ends at left
    // - 1.
    auto cross = [&] {
        line(x, top, x, bottom + 1);
        line(left, y, right + 1, y);
    };
    auto diagonalCross = [&] {
        line(left, top, right + 1, bottom + 1);
        line(right, top, left - 1, bottom + 1);
    };
    switch (style) {
    case psRectangle:
        // Three forms: a solid box from front to back depth, a flat rectangle on the front plane,
        // or plain 2D. The flat ones take exclusive right and bottom edges, hence the + 1.
        if (in3D && draw3D_)
            canvas.DrawBox(left, right, top, bottom, z0, GetEndZ(), dark3D_);
        else if (in3D)
            canvas.RectangleAtZ({left, top, right + 1, bottom + 1}, z0);
        else
            canvas.Rectangle(left, top, right + 1, bottom + 1);
        break;
    case psCircle:
        // This form has a single radius and stands at the middle depth, so halfHeight has no
        // effect on it. The other two are ellipses that fill the box.
        if (in3D && draw3D_ && canvas.IsTrue3D())
            canvas.CircleAtZ(x, y, GetMiddleZ(), fractionalSize_ != 0 ? fractionalSize_ : halfWidth);
        else if (in3D)
            canvas.EllipseAtZ(left, top, right, bottom, z0);
        else
            canvas.Ellipse(left, top, right, bottom);
        break;
    case psTriangle:
    case psDownTriangle: {
        // The sign of v turns the triangle over. With y 50 and halfHeight 4 the base is at 54 and
        // the tip at 46; for psDownTriangle v is -4, which puts the base at 46 and the tip at 54.
        // The pyramid uses the same two values.
        const int v = style == psDownTriangle ? -halfHeight : halfHeight;
        const TPoint points[] = {{left, y + v}, {right, y + v}, {x, y - v}};
        if (in3D && draw3D_)
            canvas.DrawSquarePyramid(true, left, y - v, right, y + v, z0, GetEndZ(), dark3D_);
        else
            polygon(points);
        break;
    }
    case psCross: cross(); break;
    case psDiagCross: diagonalCross(); break;
    case psStar:
        cross();
        diagonalCross();
        break;
    case psDiamond: {
        const TPoint points[] = {{left, y}, {x, top}, {right, y}, {x, bottom}};
        polygon(points);
        break;
    }
    case psSmallDot:
        // A single pixel whatever the half sizes are, in the colour of the brush now on the
        // canvas.
        if (in3D)
            canvas.SetPixelAtZ(x, y, GetMiddleZ(), canvas.Brush()->Color());
        else
            canvas.SetPixelColor(x, y, canvas.Brush()->Color());
        break;
    case psLeftTriangle: {
        const TPoint points[] = {{left, y}, {right, bottom}, {right, top}};
        polygon(points);
        break;
    }
    case psRightTriangle: {
        const TPoint points[] = {{right, y}, {left, bottom}, {left, top}};
        polygon(points);
        break;
    }
    case psHexagon: polygon(hexagonPoints(box, x, y, halfHeight)); break;
    case psDonut:
        if (!in3D) {
            canvas.DrawDonutSlice(x, y, halfWidth, halfHeight, 0, 2 * std::numbers::pi, 50);
        } else if (canvas.IsOrthogonal()) {
            // Only the centre is projected; the radii stay the given half sizes in screen pixels.
            const TPoint p = canvas.ProjectXYZ(x, y, z0);
            canvas.DrawDonutSlice(p.X, p.Y, halfWidth, halfHeight, 0, 2 * std::numbers::pi, 50);
        } else {
            // A 3D view that is not orthogonal gets a full ellipse without the hole.
            canvas.EllipseAtZ(left, top, right, bottom, z0);
        }
        break;
    case psArrow: {
        // An empty brush style leaves the arrow as an outline.
        const bool filled = Brush()->Style() != bsClear;
        if (in3D)
            canvas.DrawArrowAtZ(filled, {x, top}, {x, bottom}, halfWidth, halfHeight, z0, z0, 50);
        else
            canvas.DrawArrow(filled, {x, top}, {x, bottom}, halfHeight, halfWidth, 50);
        break;
    }
    // No shape is drawn for these, but DrawSymbol still goes on to the picture, so a symbol can
    // consist of a picture alone.
    case psNothing:
    case psVisual: break;
    }
}

void TSeriesPointer::drawPicture(TCanvas3D& canvas, bool in3D, TSeriesPointerStyle style, const TRect& box)
{
    // Tests the field, not Picture(), which would create an empty picture on every draw.
    if (!picture_ || !picture_->HasGraphic()) return;
    TGraphic* graphic = picture_->GetFilteredGraphic();
    const TRect area{box.Left, box.Top, box.Right + 1, box.Bottom + 1};
    const int z0 = GetStartZ();
    // A tilted plane cannot be filled by stretching into an upright rectangle, so the image is
    // painted on the plane itself, and a circle gets no elliptical clip here.
    if (in3D && !canvas.IsOrthogonal()) {
        canvas.PaintImageOnPlane(area, graphic, z0, cpZ);
        return;
    }
    const TRect target = in3D ? canvas.ProjectRectAtZ(area, z0) : area;
    if (style != psCircle) {
        canvas.StretchGraphic(target, graphic);
        return;
    }
    canvas.ClipToEllipse(target);
    const ClipKept clip(canvas);
    canvas.StretchGraphic(target, graphic);
}

// ---- margins and hits ----

void TSeriesPointer::WidenHorizMargins(int& left, int& right) const
{
    if (!Visible() || !inflateMargins_) return;
    const int p = Pen()->Visible() ? Pen()->Width() / 2 + 1 : 1;
    // Margins are only ever raised, so a larger request from elsewhere stands. With size 4 and a
    // visible pen of width 3, p is 3 / 2 + 1 = 2 and at least 6 is asked for; a hidden pen gives
    // 5.
    left = std::max(left, horizSize_ + p);
    right = std::max(right, horizSize_ + p);
}

void TSeriesPointer::WidenVertMargins(int& top, int& bottom) const
{
    if (!Visible() || !inflateMargins_) return;
    // One less than the horizontal allowance when the pen is visible: size 4 with width 3 asks for
    // 5, and with width 1 for 4. A hidden pen still adds 1.
    const int p = Pen()->Visible() ? Pen()->Width() / 2 : 1;
    top = std::max(top, vertSize_ + p);
    bottom = std::max(bottom, vertSize_ + p);
}

// Not a pure query, since a hit also calls SymbolHit. The tested area is centred exactly on (x, y)
// and ignores the one pixel shift that DrawSymbol applies to its box.
bool TSeriesPointer::IsPointInSymbol(TSeriesPointerStyle style, TPoint point, int y, int x)
{
    const int h = horizSize_, v = vertSize_;
    bool hit = false;
    switch (style) {
    case psCircle:
    case psHexagon:
    case psDonut: hit = IsInsideEllipse(point, {x - h, y - v, x + h, y + v}); break;
    // The base comes before the tip in the last two arguments, here and in the three cases below,
    // which keeps each test facing the same way as the drawn triangle.
    case psTriangle: hit = IsInsideTriangleVertical(point, x - h, x + h, y + v, y - v); break;
    case psDownTriangle: hit = IsInsideTriangleVertical(point, x - h, x + h, y - v, y + v); break;
    case psLeftTriangle: hit = IsInsideTriangleHorizontal(point, y - v, y + v, x + h, x - h); break;
    case psRightTriangle: hit = IsInsideTriangleHorizontal(point, y - v, y + v, x - h, x + h); break;
    case psDiamond: {
        const TPoint points[] = {{x - h, y}, {x, y - v}, {x + h, y}, {x, y + v}};
        hit = IsInsidePolygon(point, points);
        break;
    }
    case psArrow: hit = IsInsidePolygon(point, arrowPoints(x, y - v, y + v, h, v)); break;
    case psNothing: break;
    // Rectangle, crosses, star, small dot and psVisual share this box. The comparison is strict:
    // with h 4 a point up to 3 pixels to either side hits and one at 4 does not.
    default: hit = std::abs(point.X - x) < h && std::abs(point.Y - y) < v; break;
    }
    if (hit) SymbolHit();
    return hit;
}
