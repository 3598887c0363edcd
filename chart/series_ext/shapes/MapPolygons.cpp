// The shapes of the map series: outline, screen cache, geometry, hit test and painting of one
// polygon, the collection that keeps shapes and points in step, and named groups.
#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/HitTests.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/SeriesData.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series_ext/shapes/MapSeries.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Streams.h"

namespace {

// Value lists reserve their growth step at the first insert; an outline reserves what it holds.
class TGrowthStep {
public:
    // Replaces the global growth step for the lifetime of the guard. The floor of 1 covers an
    // outline without points, and the destructor puts the old value back on every way out of the
    // scope, so nested guards unwind correctly.
    explicit TGrowthStep(int step) : saved_(ValueListGrowthStep) { ValueListGrowthStep = std::max(step, 1); }
    ~TGrowthStep() { ValueListGrowthStep = saved_; }
    TGrowthStep(const TGrowthStep&) = delete;
    TGrowthStep& operator=(const TGrowthStep&) = delete;

private:
    int saved_;
};

constexpr int OutlineGrowthStep = 16;

}  // namespace

TV_PUBLISHED(TPolygonSeries) {}

// Color, Text and Z have no field in the polygon. Their accessors go to the map's point with the
// polygon's index, so they need a map that holds that point.
TV_PUBLISHED(TZebPolygon)
{
    Prop("Brush", &TZebPolygon::Brush, &TZebPolygon::SetBrush);
    Prop("Closed", &TZebPolygon::Closed, &TZebPolygon::SetClosed, true);
    Prop("Code", &TZebPolygon::Code, &TZebPolygon::SetCode, String());
    PropColor("Color", &TZebPolygon::Color, &TZebPolygon::SetColor, clWhite)
        .Stored(&TZebPolygon::IsColorStored);
    Prop("Gradient", &TZebPolygon::Gradient, &TZebPolygon::SetGradient).Stored(&TZebPolygon::HasGradient);
    Prop("Offset", &TZebPolygon::Offset, &TZebPolygon::SetOffset);
    Prop("ParentBrush", &TZebPolygon::ParentBrush, &TZebPolygon::SetParentBrush, true);
    Prop("ParentPen", &TZebPolygon::ParentPen, &TZebPolygon::SetParentPen, true);
    Prop("Pen", &TZebPolygon::Pen, &TZebPolygon::SetPen);
    Prop("Picture", &TZebPolygon::Picture, &TZebPolygon::SetPicture).Stored(&TZebPolygon::HasPicture);
    Prop("Size", &TZebPolygon::Size, &TZebPolygon::SetSize, 0.0f);
    Prop("Text", &TZebPolygon::Text, &TZebPolygon::SetText, String());
    Prop("Transparency", &TZebPolygon::Transparency, &TZebPolygon::SetTransparency, 0);
    // Follows ParentBrush and the brush style, which are stored.
    Prop("Transparent", &TZebPolygon::Transparent, &TZebPolygon::SetTransparent, false).Stored(false);
    Prop("Z", &TZebPolygon::Z, &TZebPolygon::SetZ, 0.0);
}

TV_PUBLISHED(TZebPolygonList) {}

// ---- outline series ----

TPolygonSeries::TPolygonSeries(TComponent* owner) : TChartSeries(owner) { XValues()->SetOrder(loNone); }

TMapSeries* TPolygonSeries::map() const { return polygon_ ? polygon_->Series() : nullptr; }

void TPolygonSeries::NotifyDependents(TDependantNotice kind, int index)
{
    TChartSeries::NotifyDependents(kind, index);
    // Each change of the outline's data arrives here and drops what the polygon derived from it.
    // The owner pointer is null once the polygon is being destroyed, which ends these calls.
    if (polygon_ && !IsDestroying()) polygon_->ResetCache();
}

void TPolygonSeries::SetActive(bool value)
{
    TChartSeries::SetActive(value);
    if (TMapSeries* m = map()) {
        m->InvalidateHitBoxes();
        m->InvalidateChart();
    }
}

void TPolygonSeries::SetSeriesColor(TColor value)
{
    TChartSeries::SetSeriesColor(value);
    // An outline without a chart of its own hands the colour on to the map's point, which is where
    // TZebPolygon::Color reads it. An index outside the map's points changes the outline alone.
    if (!ParentChart() && polygon_)
        if (TMapSeries* m = map(); m && polygon_->index() >= 0 && polygon_->index() < m->Count())
            m->SetPointColor(polygon_->index(), value);
}

void TPolygonSeries::StyleChanged(TObject* sender)
{
    // The polygon's pen and brush belong to this outline but are used when the map paints, so the
    // map has to hear of the change too.
    if (TMapSeries* m = map()) m->StyleChanged(sender);
    TChartSeries::StyleChanged(sender);
}

void TPolygonSeries::GetLegendSymbolStyle(int index, TColor& backColor, TBrushStyle& style) const
{
    TChartSeries::GetLegendSymbolStyle(index, backColor, style);
    if (TMapSeries* m = map()) m->PrepareDraw();
}

// The symbol is drawn on the canvas of the chart this outline series is in while it is painted (a
// list box lends it one), in its shape's own colour, which the map's palette may give.
void TPolygonSeries::FillLegendSymbol(int index, const TRect& rect)
{
    TCustomAxisPanel* chart = ParentChart();
    // A map that is not null implies that polygon_ is set, so the lines below use it unchecked.
    if (!chart || !map() || !chart->Canvas3D()) return TChartSeries::FillLegendSymbol(index, rect);
    if (polygon_->HasGradient() && polygon_->Gradient()->Visible()) {
        polygon_->Gradient()->Draw(*chart->Canvas3D(), rect);
        return;
    }
    chart->Canvas3D()->Brush()->SetColor(polygon_->Color());
    TChartSeries::FillLegendSymbol(index, rect);
}

// ---- polygon ----

TZebPolygon::TZebPolygon(TCollection* collection)
    : TCollectionItem(collection),
      points_(std::make_unique<TPolygonSeries>()),
      offset_(std::make_unique<TFloatXY>(TNotifyEvent(this, &TZebPolygon::offsetChanged)))
{
    // A polygon created outside a TZebPolygonList has no map. It still holds an outline, but its
    // colour reads as white, its text as empty and its Z as 0.
    if (auto* list = dynamic_cast<TZebPolygonList*>(collection)) series_ = list->Series();
    points_->SetOwnerPolygon(this);
    if (series_) series_->AddMissingPoints();
}

TZebPolygon::~TZebPolygon()
{
    // Detached first, so that notices sent while the outline is torn down do not reach a polygon
    // that is half destroyed.
    points_->SetOwnerPolygon(nullptr);
    points_.reset();
    // A map that is going away itself must not be called back, neither to forget this polygon nor
    // to remove its point.
    if (!series_ || series_->destroying_ || series_->IsDestroying()) return;
    if (!series_->clearing_) series_->forgetPolygon(this);
    // The point goes with its polygon unless DeletePolygons cleared the flag. The index can still
    // be found here because the base destructor has not run yet.
    if (ownsPoint_ && series_->Count() > 0) {
        const int i = index();
        if (i >= 0 && i < series_->Count()) series_->removeOwnPoint(i);
    }
}

int TZebPolygon::index() const
{
    // The place found last time, checked: a collection looks an item up by walking its list.
    const TCollection* list = Collection();
    if (!list) return -1;
    // If an earlier item was deleted, slot 5 holds a different item, the comparison fails and the
    // lookup finds 4, which becomes the new hint.
    if (indexHint_ < 0 || indexHint_ >= list->Count() || list->Items(indexHint_) != this) indexHint_ = Index();
    return indexHint_;
}

void TZebPolygon::changed()
{
    if (series_) series_->InvalidateChart();
}

// Copies the outline and its look. Colour, text and Z stay out, since they live in the map's
// points.
void TZebPolygon::Assign(TPersistent* source)
{
    if (auto* p = dynamic_cast<TZebPolygon*>(source)) {
        closed_ = p->closed_;
        code_ = p->code_;
        // The raw pointer is passed because Gradient() would create one in the source; null
        // removes this polygon's gradient.
        SetGradient(p->gradient_.get());
        parentBrush_ = p->parentBrush_;
        parentPen_ = p->parentPen_;
        // A copied map keeps each shape's own look.
        Brush()->Assign(p->Brush());
        Pen()->Assign(p->Pen());
        // Also runs when just the target has a picture, so that the source's empty one replaces
        // it. With neither set, no picture is created on either side.
        if (p->HasPicture() || HasPicture()) SetPicture(p->Picture());
        {
            // The block ends the reservation right after the copy, so that later insertions
            // elsewhere do not use it.
            const TGrowthStep step(p->points_->Count());
            points_->CopyValuesFrom(p->points_.get());
        }
        size_ = p->size_;
        transparency_ = p->transparency_;
        offset_->Assign(p->offset_.get());
        // The same outline has the same turns, so the result is taken over. This has to follow the
        // copying of the points, whose change notice resets it to -1 through ResetCache.
        convexity_ = p->convexity_;
        screenValid_ = false;
        return;
    }
    TCollectionItem::Assign(source);
}

String TZebPolygon::DisplayName() const
{
    if (String t = Text(); !t.empty()) return t;
    if (!code_.empty()) return code_;
    return TCollectionItem::DisplayName();
}

TZebBrush* TZebPolygon::Brush() const { return points_->Brush(); }
void TZebPolygon::SetBrush(TZebBrush* value) { points_->Brush()->Assign(value); }
TZebPen* TZebPolygon::Pen() const { return points_->Pen(); }
void TZebPolygon::SetPen(TZebPen* value) { points_->Pen()->Assign(value); }

TBackImage* TZebPolygon::Picture()
{
    TBackImage* picture = points_->Legend()->Picture();
    // The outline series has no chart to repaint.
    picture->SetOnChange({});
    return picture;
}

void TZebPolygon::SetPicture(TBackImage* value) { Picture()->Assign(value); }

bool TZebPolygon::HasPicture() const
{
    // LegendOrNull is used so that asking does not create a legend, as Picture() may.
    const TSeriesLegend* legend = points_->LegendOrNull();
    return legend && legend->HasPicture();
}

TColor TZebPolygon::Color() const
{
    const int i = index();
    if (series_ && i >= 0 && i < series_->Count()) return series_->GetPointColor(i);
    return clWhite;
}

void TZebPolygon::SetColor(TColor value)
{
    // The map's point is reached through TPolygonSeries::SetSeriesColor, not from here.
    points_->SetSeriesColor(value);
    if (series_) series_->InvalidateChart();
}

bool TZebPolygon::IsColorStored() const
{
    const int i = index();
    // An automatic colour is worked out by the map, so it is not written as if it had been chosen.
    return series_ && i >= 0 && i < series_->Count() && series_->GetStoredColor(i) != clAutomatic;
}

TZebGradient* TZebPolygon::Gradient()
{
    // Created on first request. Callers that just want to know whether there is a gradient ask
    // HasGradient first.
    if (!gradient_) gradient_ = std::make_unique<TZebGradient>(TNotifyEvent(this, &TZebPolygon::gradientChanged));
    return gradient_.get();
}

void TZebPolygon::SetGradient(TZebGradient* value)
{
    if (!value)
        gradient_.reset();
    else
        Gradient()->Assign(value);
}

void TZebPolygon::gradientChanged(TObject* sender)
{
    if (series_) series_->StyleChanged(sender);
}

void TZebPolygon::SetOffset(TFloatXY* value) { offset_->Assign(value); }

void TZebPolygon::offsetChanged(TObject*)
{
    // An offset moves the shape, so screen points, bounds and hit boxes are dropped. Convexity is
    // kept, because a shift does not alter the turns of the outline.
    InvalidateGeometry();
    screenValid_ = false;
    if (series_) {
        series_->InvalidateHitBoxes();
        series_->InvalidateBounds();
        series_->InvalidateChart();
    }
}

String TZebPolygon::Text() const
{
    const int i = index();
    return series_ && i >= 0 && i < series_->Count() ? series_->GetLabelAt(i) : String();
}

void TZebPolygon::SetText(const String& value)
{
    const int i = index();
    // Without a point on the map there is nowhere to keep the text, and the value is dropped.
    if (!series_ || i < 0 || i >= series_->Count()) return;
    series_->SetLabelAt(i, value);
    series_->InvalidateLegendList();
    series_->InvalidateChart();
}

bool TZebPolygon::Transparent() const
{
    // Looks at the brush that ParentBrush selects, which can be the map's.
    const TZebBrush* brush = parentBrush_ && series_ ? series_->Brush() : Brush();
    return brush->Style() == bsClear;
}

void TZebPolygon::SetTransparent(bool value)
{
    // Has to be switched off for either value: while the map's brush is in use, the style set on
    // the polygon's own brush would have no effect.
    SetParentBrush(false);
    Brush()->SetStyle(value ? bsClear : bsSolid);
}

double TZebPolygon::Z() const
{
    const int i = index();
    return series_ && i >= 0 && i < series_->Count() ? series_->ZValues()->ValueAt(i) : 0;
}

void TZebPolygon::SetZ(double value)
{
    const int i = index();
    if (!series_ || i < 0 || i >= series_->Count()) return;
    series_->ZValues()->SetValueAt(i, value);
    series_->InvalidateLegendList();
    series_->InvalidateChart();
}

void TZebPolygon::AddPoint(double x, double y)
{
    const TGrowthStep step(OutlineGrowthStep);
    points_->InsertXY(x, y, String(), clAutomatic);
}

void TZebPolygon::AddPoints(std::span<const double> x, std::span<const double> y)
{
    // Surplus values in the longer span are ignored: 3 x and 2 y add 2 points.
    const size_t n = std::min(x.size(), y.size());
    // Reserves for the final count at once, so that the list need not grow in steps during the
    // loop.
    const TGrowthStep step(static_cast<int>(points_->Count() + n));
    const TPointUpdateBlock block(*points_);
    for (size_t k = 0; k < n; ++k) points_->InsertXY(x[k], y[k], String(), clAutomatic);
}

// The polygon's own offset plus that of the whole map, in axis units. On the globe it is added
// after the projection, so it shifts the picture and does not turn it.
void TZebPolygon::TotalOffset(float& x, float& y) const
{
    x = offset_->X();
    y = offset_->Y();
    if (series_) {
        x += series_->Offset()->X();
        y += series_->Offset()->Y();
    }
}

void TZebPolygon::ResetCache()
{
    // -1 means unknown; IsConcave works it out again when asked.
    convexity_ = -1;
    InvalidateGeometry();
    screenValid_ = false;
    if (series_) {
        series_->InvalidateHitBoxes();
        series_->InvalidateBounds();
        series_->InvalidateChart();
    }
}

// Returns the cached pixels, rebuilding them when screenValid_ is off. The reference is to a
// member, so it holds until the next rebuild. Without a map the values are rounded to pixels
// directly.
const std::vector<TPoint>& TZebPolygon::CalcScreenPoints()
{
    if (screenValid_) return screen_;
    if (series_ && series_->RenderMode() == rm3D) {
        projectOnGlobe();
    } else {
        float offX = 0, offY = 0;
        TotalOffset(offX, offY);
        const int n = points_->Count();
        screen_.resize(static_cast<size_t>(n));
        const double* xs = points_->XValues()->Values();
        const double* ys = points_->YValues()->Values();
        size_t kept = 0;
        for (int k = 0; k < n; ++k) {
            const TPoint p = series_ ? TPoint{series_->ValueScreenX(offX + xs[k]), series_->ValueScreenY(offY + ys[k])}
                                     : TPoint{RoundHalfEven(xs[k]), RoundHalfEven(ys[k])};
            // Neighbouring points that land on the same pixel are kept once, so the result can be
            // shorter than the outline, down to a single point for a shape that is tiny on screen.
            if (kept > 0 && screen_[kept - 1] == p) continue;
            screen_[kept++] = p;
        }
        screen_.resize(kept);
        // A flat map has no far side; a positive key marks the shape as facing the viewer.
        lowKey_ = 1;
    }
    screenValid_ = true;
    return screen_;
}

void TZebPolygon::projectOnGlobe()
{
    const TGlobeProjection& projection = series_->RenderOptions()->Projection();
    float offX = 0, offY = 0;
    TotalOffset(offX, offY);
    // highKey_ is raised by keys of 0 and up alone, so it stays at this floor when no point faces
    // the viewer.
    highKey_ = -2147483647;
    lowKey_ = 2147483647;
    bool visible = true;
    std::vector<size_t> switches;
    const int n = points_->Count();
    screen_.resize(static_cast<size_t>(n));
    const double* xs = points_->XValues()->Values();
    const double* ys = points_->YValues()->Values();
    size_t kept = 0;
    for (int k = 0; k < n; ++k) {
        const TGlobePoint g = projection.Project(xs[k], ys[k]);
        const TPoint p{series_->ValueScreenX(offX + g.X), series_->ValueScreenY(offY + g.Y)};
        if (kept > 0 && screen_[kept - 1] == p) continue;
        // Records the positions where the outline passes behind the globe or comes back. As
        // visible starts out true, the first entry is the start of a hidden run. With points 3 to
        // 5 of 10 hidden, the entries are 3 and 6. Depth 0, the rim, counts as visible.
        if ((g.Depth >= 0) != visible) {
            switches.push_back(kept);
            visible = !visible;
        }
        screen_[kept++] = p;
        const int key = TGlobeProjection::DepthKey(g.Depth);
        if (key >= 0 && key > highKey_) highKey_ = key;
        if (key < lowKey_) lowKey_ = key;
    }
    screen_.resize(kept);
    // Cuts hidden runs from a shape that is partly on the near side. A negative key implies at
    // least one recorded switch, which the unsigned subtraction below relies on. A shape entirely
    // behind keeps its points and its negative lowKey_, by which Contains rejects it.
    if (lowKey_ < 0 && highKey_ >= 0) {
        // Entries alternate: first of a hidden run, first of the following visible run.
        for (size_t e = (switches.size() - 1) / 2 * 2 + 1; e-- > 0;) {
            if (e % 2) continue;
            const size_t from = switches[e];
            const size_t to = e + 1 < switches.size() ? switches[e + 1] : screen_.size();
            screen_.erase(screen_.begin() + static_cast<std::ptrdiff_t>(from), screen_.begin() + static_cast<std::ptrdiff_t>(to));
        }
        // What remains faces the viewer, so the shape no longer counts as hidden.
        lowKey_ = 0;
    }
}

TRect TZebPolygon::ScreenBounds()
{
    if (!boundsValid_ || !screenValid_) {
        bounds_ = BoundsOfPointArray(CalcScreenPoints());
        boundsValid_ = true;
    }
    return bounds_;
}

void TZebPolygon::Centroid(float& x, float& y)
{
    if (!centroidValid_ || !screenValid_) {
        // Taken from the screen points, so the result is in pixels and on the globe covers just
        // the part that was kept.
        const TPointFloat c = PolygonCentroid(CalcScreenPoints());
        centroidX_ = c.X;
        centroidY_ = c.Y;
        centroidValid_ = true;
    }
    x = centroidX_;
    y = centroidY_;
}

// In axis values, where top receives the lowest Y and bottom the highest. IsInView relies on that
// order when it compares with the axis minimum and maximum.
void TZebPolygon::ValueBounds(float& left, float& top, float& right, float& bottom) const
{
    float offX = 0, offY = 0;
    TotalOffset(offX, offY);
    left = static_cast<float>(points_->XValues()->Lowest() + offX);
    right = static_cast<float>(points_->XValues()->Highest() + offX);
    top = static_cast<float>(points_->YValues()->Lowest() + offY);
    bottom = static_cast<float>(points_->YValues()->Highest() + offY);
}

// Compares the turning direction at successive corners by the sign of the cross product of two
// neighbouring edges. The square (0,0), (1,0), (1,1), (0,1) gives +1 at each corner and is convex;
// a notch adds a negative value. Straight corners give 0 and do not count. The answer is cached in
// convexity_ as 1 for convex and 0 for concave.
bool TZebPolygon::IsConcave()
{
    if (convexity_ >= 0) return convexity_ == 0;
    const int n = points_->Count();
    bool negative = false, positive = false;
    if (n >= 3) {
        const double* xs = points_->XValues()->Values();
        const double* ys = points_->YValues()->Values();
        for (int i = 0; i < n && !(negative && positive); ++i) {
            const int j = (i + 1) % n, k = (i + 2) % n;
            const auto a = static_cast<float>((xs[j] - xs[i]) * (ys[k] - ys[j]));
            const auto b = static_cast<float>((ys[j] - ys[i]) * (xs[k] - xs[j]));
            const auto c = static_cast<float>(a - b);
            if (c < 0) negative = true;
            if (c > 0) positive = true;
        }
    }
    // Both turns, or none at all (fewer than three points, all collinear): concave.
    convexity_ = (negative != positive) ? 1 : 0;
    return convexity_ == 0;
}

bool TZebPolygon::IsInView()
{
    if (inViewValid_) return inView_;
    const TCustomAxisPanel* chart = series_ ? series_->ParentChart() : nullptr;
    // On the globe the outline's values are degrees before projection and cannot be compared with
    // the axes, so the shape counts as in view. The same goes for a chart that does not clip.
    if (!chart || !chart->ClipPoints() || series_->RenderMode() == rm3D || !series_->GetHorizAxis() ||
        !series_->GetVertAxis()) {
        inView_ = true;
    } else {
        float left = 0, top = 0, right = 0, bottom = 0;
        ValueBounds(left, top, right, bottom);
        const TChartAxis* h = series_->GetHorizAxis();
        const TChartAxis* v = series_->GetVertAxis();
        // Two ranges overlap when the larger minimum does not pass the smaller maximum: a shape
        // from 10 to 20 on an axis from 15 to 40 gives 15 <= 20 and is in view, while an axis from
        // 25 gives 25 <= 20 and is not. Touching counts as in view.
        inView_ = std::max<double>(left, h->Minimum()) <= std::min<double>(right, h->Maximum()) &&
                  std::max<double>(top, v->Minimum()) <= std::min<double>(bottom, v->Maximum());
    }
    inViewValid_ = true;
    return inView_;
}

bool TZebPolygon::Contains(int index, int x, int y)
{
    if (!series_ || !points_->Active() || points_->Count() == 0 || !IsInView()) return false;
    const std::vector<TPoint>& points = CalcScreenPoints();
    // Tested after CalcScreenPoints, which sets lowKey_.
    if (series_->RenderMode() == rm3D && lowKey_ < 0) return false;
    TCustomAxisPanel* chart = series_->ParentChart();
    // Turns the mouse position back onto the plane at the shape's depth, since the cached points
    // are not projected.
    if (chart && chart->View3D() && chart->Canvas3D()) chart->Canvas3D()->UnprojectXY(x, y, series_->PointScreenZ(index));
    if (points.size() == 1) {
        // A shape of one pixel is hit within a square about the size of the pointer: size 8 gives
        // s = 9, from 3 pixels left of the point to 5 right of it. This also covers longer
        // outlines that shrank to one pixel.
        const int s = RoundHalfEven(series_->PointSizePixels()) + 1;
        const TPoint p = points.front();
        return x >= p.X - s / 2 + 1 && x <= p.X + s / 2 + s % 2 && y >= p.Y - s / 2 + 1 && y <= p.Y + s / 2 + s % 2;
    }
    // The bounds turn most shapes away before the full test.
    const TRect b = ScreenBounds();
    if (x < b.Left || x >= b.Right || y < b.Top || y >= b.Bottom) return false;
    return IsInsidePolygon({x, y}, points);
}

TColor TZebPolygon::selectPenAndBrush(TCanvas3D& canvas, int index, bool highlight)
{
    bool hovered = false;
    if (highlight) {
        hovered = series_->ApplyHoverPen(index);
        // A polygon with a parent also shows the hover pen when it is the parent that is
        // highlighted.
        if (!hovered && parent_) hovered = series_->ApplyHoverPen(parent_->index());
    }
    if (!hovered) {
        // On a shape at most 2 pixels wide a border would hide the fill, so none is drawn.
        if (ScreenBounds().Width() > 2)
            canvas.UsePen(parentPen_ ? *series_->Pen() : *Pen());
        else
            canvas.Pen()->SetStyle(psClear);
    }
    TColor c = clNullPoint;
    if (series_->IsPointUsable(index)) c = series_->GetPointColor(index);
    // A null or unusable point gets no fill, though its outline can still be drawn.
    if (c == clNullPoint) {
        canvas.Brush()->SetStyle(bsClear);
        return c;
    }
    // An image in the polygon's own brush wins over ParentBrush. Otherwise the map's brush is used
    // with the polygon's colour, which takes on the alpha of the map's brush colour unless that is
    // automatic.
    if (!Brush()->HasImage() && parentBrush_) {
        const TColor own = series_->Brush()->Color();
        if (own != clAutomatic) c = TZebCanvas::ColorWithAlpha(c, TZebCanvas::ColorAlpha(own));
        canvas.UseBrushColored(*series_->Brush(), c);
    } else {
        canvas.UseBrushColored(*Brush(), c);
    }
    return c;
}

void TZebPolygon::Paint(TCanvas3D& canvas, int index, bool highlight)
{
    if (!series_ || !points_->Active() || points_->Count() == 0 || !IsInView()) return;
    TCustomAxisPanel* chart = series_->ParentChart();
    if (!chart) return;
    selectPenAndBrush(canvas, index, highlight);
    const std::vector<TPoint>& points = CalcScreenPoints();
    if (points.empty()) return;
    const bool view3D = chart->View3D();
    const bool globe = series_->RenderMode() == rm3D;
    int z = 0;
    // In the flat mode, and on a globe in a 3-D chart, shapes share the middle of the series'
    // depth. In the remaining mode each has the depth of its own point, as long as the chart is in
    // 3-D.
    if (series_->RenderMode() == rm2D || (view3D && globe))
        z = series_->DepthRange().middle;
    else if (view3D)
        z = series_->PointScreenZ(index);
    // Declared at function level because the blend has to stay open until the shape is drawn; it
    // closes when the function returns.
    std::optional<TBlendSection> blend;
    if (transparency_ > 0) {
        TRect r = ScreenBounds();
        // In 3-D the area to blend is where the shape appears after projection, not where its flat
        // points lie.
        if (view3D) r = BoundsOfPointArray(canvas.ProjectPointsAtZ(points, z));
        blend.emplace(canvas, r, transparency_);
    }
    // The pointer is drawn for an outline of exactly one point. A larger outline that collapsed to
    // one pixel takes the polygon branches below.
    if (points.size() == 1 && points_->Count() == 1) {
        TSeriesPointer* pointer = series_->Pointer();
        pointer->SetOwnZ(z);
        pointer->DrawStyled(points.front().X, points.front().Y, pointer->Style(), series_->GetPointColor(index));
    } else if (view3D) {
        if (closed_)
            canvas.PolygonAtZ(points, z);
        else if (canvas.Pen()->Style() != psClear)
            canvas.PolylineAtZ(points, z);
    } else if (closed_) {
        canvas.Polygon(points);
    } else if (canvas.Pen()->Style() != psClear) {
        canvas.Polyline(points);
    }
}

void TZebPolygon::DefineProperties(TFiler& filer)
{
    TCollectionItem::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "Data",
        [this](TStream& stream) {
            // The count, read ahead, is the outline's reservation.
            std::int32_t n = 0;
            const std::int64_t at = stream.Position();
            // Skips one byte, reads the 32-bit count after it and then rewinds, so that
            // ReadDataBinary sees the data from its start.
            if (stream.Remaining() >= 5) {
                stream.Seek(1, soCurrent);
                stream.ReadBuffer(&n, sizeof n);
            }
            stream.SetPosition(at);
            // The count is used only if 8 bytes per point would fit in what is left: 800 bytes
            // allow up to 100. A larger, zero or negative count falls back to the ordinary step,
            // so damaged data cannot cause a huge reservation.
            const TGrowthStep step(n > 0 && n <= stream.Remaining() / 8 ? n : OutlineGrowthStep);
            points_->ReadDataBinary(stream);
        },
        [this](TStream& stream) { points_->WriteDataBinary(stream); },
        series_ && series_->IsDataStored() && points_->Count() > 0);
}

// ---- list ----

TZebPolygonList::TZebPolygonList(TMapSeries* owner) : TOwnedCollection(owner, TZebPolygon::StaticClass()), series_(owner)
{
}

void TZebPolygonList::SwapPolygons(int a, int b)
{
    // Exchange moves the polygons alone. Colour, label and Z sit in the map's points by index and
    // have to be swapped as well to follow their shapes.
    Exchange(a, b);
    if (!series_) return;
    // The stored colours are swapped, not the resolved ones, so an automatic colour stays
    // automatic.
    const TColor ca = series_->GetStoredColor(a), cb = series_->GetStoredColor(b);
    series_->SetPointColor(a, cb);
    series_->SetPointColor(b, ca);
    const String la = series_->GetLabelAt(a);
    series_->SetLabelAt(a, series_->GetLabelAt(b));
    series_->SetLabelAt(b, la);
    series_->ZValues()->SwapValues(a, b);
}

void TZebPolygonList::DeletePolygons(int start, int count)
{
    // The start stays put because each deletion moves the next polygon into its place: start 1 and
    // count 3 on five polygons leave the first and the last. A count that runs past the end stops
    // there.
    for (; count > 0 && start < Count(); --count) {
        TZebPolygon* p = GetPolygon(start);
        // Tells the destructor to leave the map's point alone; removing the points is up to the
        // caller.
        p->ownsPoint_ = false;
        delete p;
    }
}

// ---- groups ----

TZebPolygonGroup& TZebPolygonGroups::Add(const String& name)
{
    // Groups are held by pointer, so the returned reference stays valid when the vector grows. A
    // name already in use is accepted and makes a second group.
    groups_.push_back(std::make_unique<TZebPolygonGroup>());
    groups_.back()->Name = name;
    return *groups_.back();
}

int TZebPolygonGroups::IndexOfPolygon(const TZebPolygon* polygon) const
{
    if (!polygon) return -1;
    // Goes up one level, so that a part is looked up by its parent. The loop then accepts the
    // parent or any of its parts, and the first group with a match wins.
    if (polygon->ParentPolygon()) polygon = polygon->ParentPolygon();
    for (size_t g = 0; g < groups_.size(); ++g)
        for (const TZebPolygon* p : groups_[g]->Polygons)
            if (p == polygon || (p && p->ParentPolygon() == polygon)) return static_cast<int>(g);
    return -1;
}

void TZebPolygonGroups::Forget(const TZebPolygon* polygon)
{
    // Drops the pointer from every group without touching the polygon behind it; a group left
    // empty remains in the list.
    for (auto& group : groups_) std::erase(group->Polygons, polygon);
}
