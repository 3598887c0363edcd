/*
 * Implements a chart series that draws polygons as a map, either flat or projected on a globe,
 * with one polygon in shapes_ for each data point. The inherited columns hold values, labels and
 * colours, while the polygons hold the outlines, so the insert, remove, swap and load paths change
 * both sides to keep the indexes aligned. Bounds, hit boxes, screen points and the legend list are
 * caches: a change clears a flag and the next reader rebuilds them. In rm3D mode the series also
 * takes over the ranges of automatic axes and returns them later. A drawing pass resets the screen
 * points, prepares the projection, then paints shadows, shapes and the hovered shape.
 */
#include "chart/series_ext/shapes/MapSeries.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AutomaticText.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/MarkPositions.h"
#include "chart/core/SeriesData.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/SortByCallbacks.h"
#include "platform/classes/Published.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

namespace {

class TMapSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TMapSeriesEditor"; }
};


// One sample polygon: its label and its outline as whole-number map coordinates.
struct TSampleShape {
    const char* name;
    std::vector<std::pair<int, int>> points;
};

// Neighbouring outlines repeat their border points, so the shapes join without gaps: A and B both
// contain (4,5), (4,7) and (5,8). AddRandomPoints cycles through the table with i % 12, so the
// number of entries and that divisor must change together.
const TSampleShape SampleShapes[12] = {
    {"A", {{1, 7}, {3, 5}, {4, 5}, {4, 7}, {5, 8}, {5, 9}, {6, 10}, {6, 11}, {4, 11}, {3, 12}, {2, 12}, {1, 11}, {2, 10}, {2, 8}}},
    {"B", {{5, 4}, {7, 4}, {8, 5}, {8, 6}, {7, 7}, {6, 7}, {5, 8}, {4, 7}, {4, 5}}},
    {"C", {{9, 5}, {10, 6}, {11, 6}, {11, 7}, {12, 8}, {9, 11}, {8, 11}, {7, 12}, {6, 11}, {6, 10}, {5, 9}, {5, 8}, {6, 7}, {7, 7}, {8, 6}, {8, 5}}},
    {"D", {{12, 5}, {14, 5}, {15, 6}, {14, 7}, {13, 7}, {12, 8}, {11, 7}, {11, 6}}},
    {"E", {{4, 11}, {6, 11}, {7, 12}, {7, 13}, {6, 14}, {6, 15}, {5, 16}, {4, 16}, {3, 15}, {3, 14}, {2, 13}}},
    {"F", {{7, 13}, {8, 14}, {9, 14}, {11, 16}, {10, 17}, {8, 17}, {7, 18}, {6, 18}, {5, 17}, {5, 16}, {6, 15}, {6, 14}}},
    {"G", {{10, 10}, {12, 12}, {12, 13}, {14, 15}, {13, 16}, {11, 16}, {9, 14}, {8, 14}, {7, 13}, {7, 12}, {8, 11}, {9, 11}}},
    {"H", {{17, 11}, {19, 13}, {18, 14}, {18, 16}, {17, 17}, {15, 15}, {14, 15}, {13, 14}, {15, 12}, {16, 12}}},
    {"I", {{15, 6}, {16, 6}, {17, 7}, {16, 8}, {15, 8}, {14, 9}, {14, 10}, {13, 11}, {12, 12}, {11, 11}, {10, 10}, {11, 9}, {12, 8}, {13, 7}, {14, 7}}},
    {"J", {{15, 8}, {16, 8}, {16, 9}, {17, 10}, {17, 11}, {16, 12}, {15, 12}, {13, 14}, {12, 13}, {12, 12}, {14, 10}, {14, 9}}},
    {"K", {{17, 5}, {19, 5}, {20, 6}, {20, 8}, {19, 8}, {17, 10}, {16, 9}, {16, 8}, {17, 7}, {16, 6}}},
    {"L", {{19, 8}, {20, 8}, {21, 9}, {21, 11}, {19, 13}, {17, 11}, {17, 10}}}};

// Reduces the comparison to -1, 0 or 1, the same scale the value comparison in buildLegendList
// uses before it is multiplied by the sort direction.
int compareText(const String& a, const String& b)
{
    const int c = CompareText(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

TV_PUBLISHED(TMapPersistent) {}

TV_PUBLISHED(TMapPointer)
{
    PropEnum("SizeUnits", &TMapPointer::SizeUnits, &TMapPointer::SetSizeUnits, suAxis, TPointerSizeUnitsNames);
}

// A new pointer measures its size in axis units, so single-point shapes grow and shrink with the
// zoom until SizeUnits is changed.
TMapPointer::TMapPointer(TChartSeries* series) : TSeriesPointer(series)
{
    SetFractionalSize(0.1f);
    SetSizeUnits(suAxis);
}

TV_PUBLISHED(TMapMarks)
{
    Prop("AutoSize", &TMapMarks::AutoSize, &TMapMarks::SetAutoSize, true);
    Prop("AutoTextColor", &TMapMarks::AutoTextColor, &TMapMarks::SetAutoTextColor, true);
    Prop("Centroid", &TMapMarks::Centroid, &TMapMarks::SetCentroid, true);
    PropEnum("TextStyle", &TMapMarks::TextStyle, &TMapMarks::SetTextStyle, mtLabel, TMapMarksTextNames);
    Prop("Uppercase", &TMapMarks::Uppercase, &TMapMarks::SetUppercase, false);
}

TV_PUBLISHED(TMapLegendSort)
{
    PropEnum("By", &TMapLegendSort::By, &TMapLegendSort::SetBy, mlsText, TMapLegendSortByNames);
    Prop("Inverted", &TMapLegendSort::Inverted, &TMapLegendSort::SetInverted, false);
}

TV_PUBLISHED(TMapLegend)
{
    Prop("IncludeUnNamed", &TMapLegend::IncludeUnNamed, &TMapLegend::SetIncludeUnNamed, false);
    Prop("IncludeZero", &TMapLegend::IncludeZero, &TMapLegend::SetIncludeZero, false);
    Prop("Sort", &TMapLegend::Sort, &TMapLegend::SetSort);
    PropEnum("Style", &TMapLegend::Style, &TMapLegend::SetStyle, lsPalette, TMapLegendStyleNames);
}

TV_PUBLISHED(TMapRenderOptions)
{
    Prop("Brush", &TMapRenderOptions::Brush, &TMapRenderOptions::SetBrush);
    Prop("Meridians", &TMapRenderOptions::Meridians, &TMapRenderOptions::SetMeridians);
    Prop("Parallels", &TMapRenderOptions::Parallels, &TMapRenderOptions::SetParallels);
    Prop("Rotation", &TMapRenderOptions::Rotation, &TMapRenderOptions::SetRotation);
}

TV_PUBLISHED_AS(TMapSeries, TMapSeriesClass)
{
    Prop("Emboss", &TMapSeries::Emboss, &TMapSeries::SetEmboss);
    Prop("MapLegend", &TMapSeries::MapLegend, &TMapSeries::SetMapLegend);
    Prop("MapMarks", &TMapSeries::MapMarks, &TMapSeries::SetMapMarks);
    Prop("Offset", &TMapSeries::Offset, &TMapSeries::SetOffset);
    // Pointer and PointSize share the HasPointer condition because both setters can create the
    // pointer: reading a stored size back would bring one into being.
    Prop("Pointer", &TMapSeries::Pointer, &TMapSeries::SetPointer).Stored(&TMapSeries::HasPointer);
    Prop("PointSize", &TMapSeries::PointSize, &TMapSeries::SetPointSize).NoDefault().Stored(&TMapSeries::HasPointer);
    PropEnum("RenderMode", &TMapSeries::RenderMode, &TMapSeries::SetRenderMode, rmDefault, TMapRenderModeNames);
    Prop("RenderOptions", &TMapSeries::RenderOptions, &TMapSeries::SetRenderOptions);
    Prop("Shadow", &TMapSeries::Shadow, &TMapSeries::SetShadow);
    Prop("Shapes", &TMapSeries::Shapes, &TMapSeries::SetShapes);
    Prop("Transparent", &TMapSeries::Transparent, &TMapSeries::SetTransparent, false);
}

// ---- settings ----

TPersistent* TMapPersistent::GetOwner() const { return series_; }

// Common end of the settings' changes. Settings without a series do nothing here. The legend flag
// is passed only by settings that decide which items the legend lists or their order, since it
// forces that list to be rebuilt.
void TMapPersistent::changed(bool legend)
{
    if (!series_) return;
    if (legend) series_->InvalidateLegendList();
    series_->InvalidateChart();
}

// Copies the fields directly rather than through the setters, so one changed() call covers them
// all. A source of another type goes to the inherited Assign.
void TMapMarks::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TMapMarks*>(source)) {
        autoSize_ = s->autoSize_;
        autoTextColor_ = s->autoTextColor_;
        centroid_ = s->centroid_;
        textStyle_ = s->textStyle_;
        uppercase_ = s->uppercase_;
        changed(false);
        return;
    }
    TMapPersistent::Assign(source);
}

void TMapLegendSort::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TMapLegendSort*>(source)) {
        by_ = s->by_;
        inverted_ = s->inverted_;
        changed(true);
        return;
    }
    TMapPersistent::Assign(source);
}

// The sort settings get the series itself, not this legend, so they invalidate the legend list
// directly.
TMapLegend::TMapLegend(TMapSeries* series) : TMapPersistent(series), sort_(std::make_unique<TMapLegendSort>(series)) {}

TMapLegend::~TMapLegend() = default;

void TMapLegend::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TMapLegend*>(source)) {
        includeUnNamed_ = s->includeUnNamed_;
        includeZero_ = s->includeZero_;
        style_ = s->style_;
        // Copies into the existing sort object; the two legends never share one.
        sort_->Assign(s->sort_.get());
        changed(true);
        return;
    }
    TMapPersistent::Assign(source);
}

// Brush, pens and rotation all report to styleChanged, so editing any of them in place reaches the
// series without going through a setter here.
TMapRenderOptions::TMapRenderOptions(TMapSeries* series)
    : TMapPersistent(series),
      brush_(std::make_unique<TZebBrush>(TNotifyEvent(this, &TMapRenderOptions::styleChanged))),
      meridians_(std::make_unique<TZebPen>(TNotifyEvent(this, &TMapRenderOptions::styleChanged))),
      parallels_(std::make_unique<TZebPen>(TNotifyEvent(this, &TMapRenderOptions::styleChanged))),
      rotation_(std::make_unique<TPointXYFloat>(this, TNotifyEvent(this, &TMapRenderOptions::styleChanged)))
{
    brush_->InitColor(clNavy);
    brush_->SetBackColor(clNavy);
}

TMapRenderOptions::~TMapRenderOptions() = default;

// There is no changed() call as in the other settings classes: each part carries styleChanged as
// its own change event.
void TMapRenderOptions::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TMapRenderOptions*>(source)) {
        brush_->Assign(s->brush_.get());
        meridians_->Assign(s->meridians_.get());
        parallels_->Assign(s->parallels_.get());
        rotation_->Assign(s->rotation_.get());
        return;
    }
    TMapPersistent::Assign(source);
}

void TMapRenderOptions::SetBrush(TZebBrush* value) { brush_->Assign(value); }
void TMapRenderOptions::SetMeridians(TZebPen* value) { meridians_->Assign(value); }
void TMapRenderOptions::SetParallels(TZebPen* value) { parallels_->Assign(value); }
void TMapRenderOptions::SetRotation(TPointXYFloat* value) { rotation_->Assign(value); }

// The rotation reports here as well as the brush and pens, and turning the globe moves every
// projected point. That is why the screen points are dropped and not just the picture.
void TMapRenderOptions::styleChanged(TObject* sender)
{
    if (TMapSeries* s = Series()) {
        s->ResetScreenPoints();
        s->StyleChanged(sender);
    }
}

// Loads the current rotation into the projection. It has to run before anything is projected in a
// drawing pass; DrawVisiblePoints calls it ahead of the shadows, graticule and shapes.
void TMapRenderOptions::PrepareProjection() { projection_.Prepare(rotation_->X(), rotation_->Y()); }

// Draws the globe's disc and then the grid lines over it. In a 3D view everything lies at the
// middle of the series' depth. A clear brush leaves out the disc and its outline but not the grid.
void TMapRenderOptions::DrawGraticule(TCanvas3D& canvas, const TRect& rect)
{
    TMapSeries* s = Series();
    if (!s || !s->ParentChart()) return;
    const bool view3D = s->ParentChart()->View3D();
    const int z = s->DepthRange().middle;
    if (brush_->Style() != bsClear) {
        canvas.UseBrush(*brush_);
        canvas.UsePen(*s->Pen());
        if (view3D)
            canvas.EllipseRectAtZ(rect, z);
        else
            canvas.DrawEllipseRect(rect);
    }
    // One buffer of 36 points serves every line. At 5 degrees a step it spans 175 degrees, about
    // the visible half of a circle.
    std::vector<TPointFloat> line(36);
    const auto draw = [&] {
        if (view3D)
            canvas.PolylineFloatAtZ(line, static_cast<float>(z));
        else
            canvas.PolylineFloat(line);
    };
    // Projects to globe coordinates first, then lets the axes turn those into pixels, so zooming
    // and scrolling apply to the grid too.
    const auto at = [&](double longitude, double latitude) {
        const TGlobePoint g = projection_.Project(longitude, latitude);
        return TPointFloat{static_cast<float>(s->ValueScreenX(g.X)), static_cast<float>(s->ValueScreenY(g.Y))};
    };
    const double rotX = rotation_->X(), rotY = rotation_->Y();
    if (meridians_->Visible()) {
        canvas.UsePen(*meridians_);
        for (int i = 0; i < 36; ++i) {
            // Keeps the meridians on the near side. The line drawn is at longitude 10 * i - 90, so
            // d between 0 and 180 means within 90 degrees of the centre. With rotation X at 0, i =
            // 1 to 17 pass, giving longitudes -80 to 80.
            const long long d = std::llrint(10.0 * i - rotX) % 360;
            if (d <= 0 || d >= 180) continue;
            for (int k = 0; k < 36; ++k) line[static_cast<size_t>(k)] = at(10 * i - 90, rotY - 90 + 5 * k);
            draw();
        }
    }
    if (parallels_->Visible()) {
        canvas.UsePen(*parallels_);
        for (int i = -8; i <= 8; ++i) {
            // Skips parallels 90 degrees or more from the centre latitude. With rotation Y at 30,
            // latitude -60 gives a tilt of -90 and is left out, while -50 gives -80 and is drawn.
            // The poles themselves are not in the range of i.
            const auto tilt = static_cast<float>(10 * i - rotY);
            if (tilt <= -90 || tilt >= 90) continue;
            for (int k = 0; k < 36; ++k) line[static_cast<size_t>(k)] = at(rotX - 90 + 5 * k, 10 * i);
            draw();
        }
    }
}

// ---- series ----

TMapSeries::TMapSeries(TComponent* owner)
    : TCustom3DPaletteSeries(owner),
      offset_(std::make_unique<TFloatXY>(TNotifyEvent(this, &TMapSeries::offsetChanged))),
      emboss_(std::make_unique<TZebEmboss>(TNotifyEvent(this, &TMapSeries::effectsChanged))),
      shadow_(std::make_unique<TZebShadow>(TNotifyEvent(this, &TMapSeries::effectsChanged))),
      shapes_(std::make_unique<TZebPolygonList>(this))
{
    // X and Y of the data points carry no map position, as the outlines live in the polygons; the
    // meaningful column is Z, shown as "Value".
    XValues()->SetHidden(true);
    YValues()->SetHidden(true);
    ZValues()->SetName("Value");
    legend_ = std::make_unique<TMapLegend>(this);
    marks_ = std::make_unique<TMapMarks>(this);
    Marks().SetAutoPosition(false);
    Marks().SetClip(true);
    renderOptions_ = std::make_unique<TMapRenderOptions>(this);
}

// The shapes are destroyed in the body, while groups_, the legend settings and the other members
// still exist; left to member destruction, their order would depend on the declarations. The flag
// goes up first and keeps fitAxesToGlobe away from the axes.
TMapSeries::~TMapSeries()
{
    destroying_ = true;
    shapes_.reset();
}

void TMapSeries::BeforeDestruction()
{
    destroying_ = true;
    TCustom3DPaletteSeries::BeforeDestruction();
}

// Copies points first, then replaces the shapes. A source that is not a map series only gets the
// inherited copy, and the shapes present here stay as they are.
void TMapSeries::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TMapSeries*>(source);
    {
        // The points come over with the inherited copy; the shapes follow them one to one below.
        const bool saved = addShapes_;
        // While this is false InsertXY adds no polygon for an inserted point. Otherwise the copied
        // points would create empty shapes besides those copied below. It is restored on an
        // exception too, or later inserts would leave points without shapes.
        addShapes_ = false;
        try {
            TCustom3DPaletteSeries::Assign(source);
        } catch (...) {
            addShapes_ = saved;
            throw;
        }
        addShapes_ = saved;
    }
    if (!s) return;
    {
        const TScopedValue clearing(clearing_, true);
        // Runs backwards because deleting a polygon shortens the list. Clearing ownsPoint_ first
        // keeps the points that were just copied from going away with the old shapes.
        for (int i = ShapeCount() - 1; i >= 0; --i) {
            TZebPolygon* p = Shape(i);
            p->ownsPoint_ = false;
            delete p;
        }
    }
    // Groups refer to polygons by pointer, so they are emptied once those polygons are gone.
    groups_.Clear();
    for (int i = 0; i < s->ShapeCount(); ++i) shapes_->AddPolygon()->Assign(s->Shape(i));
    renderMode_ = s->renderMode_;
    renderOptions_->Assign(s->renderOptions_.get());
    legend_->Assign(s->legend_.get());
    marks_->Assign(s->marks_.get());
    offset_->Assign(s->offset_.get());
    boundsValid_ = false;
    InvalidateLegendList();
}

void TMapSeries::DefineProperties(TFiler& filer)
{
    // Values, labels and colours travel in the shapes.
    const TSeriesDataMarkGuard skip(*this, dmSkipData);
    TCustom3DPaletteSeries::DefineProperties(filer);
}

// Takes over only the look. A source without a pointer passes null to SetPointer, which drops the
// pointer here as well.
void TMapSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TMapSeries*>(other)) {
        emboss_->Assign(s->emboss_.get());
        shadow_->Assign(s->shadow_.get());
        SetPointer(s->pointer_.get());
        transparent_ = s->transparent_;
    }
    TCustom3DPaletteSeries::CopyAppearance(other);
}

void TMapSeries::SetEmboss(TZebEmboss* value) { emboss_->Assign(value); }
void TMapSeries::SetShadow(TZebShadow* value) { shadow_->Assign(value); }
void TMapSeries::SetOffset(TFloatXY* value) { offset_->Assign(value); }
void TMapSeries::SetShapes(TZebPolygonList* value) { shapes_->Assign(value); }

// The offset is the centre of the globe's axis ranges, so the axes are fitted again before the
// cached geometry and pixels are dropped.
void TMapSeries::offsetChanged(TObject*)
{
    fitAxesToGlobe();
    InvalidateGeometry();
    ResetScreenPoints();
    InvalidateChart();
}

void TMapSeries::effectsChanged(TObject* sender) { StyleChanged(sender); }

// Creates the pointer on first use, so merely asking for it makes the series own one. Code that
// should not cause this reads pointer_ directly, as PointSize does.
TSeriesPointer* TMapSeries::Pointer()
{
    if (!pointer_) {
        pointer_ = std::make_unique<TMapPointer>(this);
    }
    return pointer_.get();
}

// Null removes the pointer; any other value is copied into the series' own pointer, creating it if
// needed.
void TMapSeries::SetPointer(TSeriesPointer* value)
{
    if (!value)
        pointer_.reset();
    else
        Pointer()->Assign(value);
}

// Reports 1 while there is no pointer, without creating one. A pointer made later starts from the
// 0.1 set in its constructor.
float TMapSeries::PointSize() const { return pointer_ ? pointer_->FractionalSize() : 1.0f; }

// The hit boxes of single-point shapes are padded by this size, so they have to be rebuilt.
void TMapSeries::SetPointSize(float value)
{
    hitBoxesValid_ = false;
    Pointer()->SetFractionalSize(value);
    InvalidateChart();
}

void TMapSeries::SetRenderMode(TMapRenderMode value)
{
    if (renderMode_ == value) return;
    // Compared by hand: leaving the globe gives its axes back while the old mode is known.
    if (renderMode_ == rm3D) giveBackGlobeAxes();
    // The new mode must be stored before fitAxesToGlobe runs, since that method does nothing
    // unless renderMode_ is rm3D. The bounds depend on the mode as well: the globe uses a fixed
    // range, the flat map that of its shapes.
    renderMode_ = value;
    fitAxesToGlobe();
    boundsValid_ = false;
    InvalidateGeometry();
    ResetScreenPoints();
    InvalidateChart();
}

// Pushes the value into each existing shape, overwriting whatever each one had set for itself.
void TMapSeries::SetTransparent(bool value)
{
    if (!AssignIfChanged(transparent_, value)) return;
    for (int i = 0; i < ShapeCount(); ++i) Shape(i)->SetTransparent(value);
    InvalidateChart();
}

// For changes to the geometry behind the shapes, such as axis range or view; ResetScreenPoints is
// the counterpart that drops their screen points. The hit boxes are built from the shapes' screen
// bounds and become stale in both cases.
void TMapSeries::InvalidateGeometry()
{
    hitBoxesValid_ = false;
    for (int i = 0; i < ShapeCount(); ++i) Shape(i)->InvalidateGeometry();
}

void TMapSeries::ResetScreenPoints()
{
    hitBoxesValid_ = false;
    for (int i = 0; i < ShapeCount(); ++i) Shape(i)->InvalidateScreenPoints();
}

// Tops up the points when there are more shapes than points. It calls the inherited InsertXY with
// addShapes_ off, because adding a shape for each new point would keep the two counts apart and
// the loop would never end.
void TMapSeries::AddMissingPoints()
{
    hitBoxesValid_ = false;
    const bool saved = addShapes_;
    addShapes_ = false;
    while (Count() < ShapeCount()) TCustom3DPaletteSeries::InsertXY(0, 0, String(), clAutomatic);
    addShapes_ = saved;
}

// Removes every reference the series holds to a polygon: its group entry and the parent links of
// its children. Without this those pointers would dangle. The children become top-level shapes,
// which also lets them into an lsTexts legend.
void TMapSeries::forgetPolygon(TZebPolygon* polygon)
{
    hitBoxesValid_ = false;
    groups_.Forget(polygon);
    for (int i = 0; i < ShapeCount(); ++i)
        if (Shape(i)->parent_ == polygon) Shape(i)->parent_ = nullptr;
    InvalidateLegendList();
    boundsValid_ = false;
}

// A size in axis units is converted through the vertical axis; in other units the number is taken
// as pixels. Calling this creates the pointer if there is none.
double TMapSeries::PointSizePixels()
{
    TSeriesPointer* pointer = Pointer();
    if (pointer->SizeUnits() == suAxis) return YPixelSpan(pointer->FractionalSize());
    return pointer->FractionalSize();
}

// Tests the top bit of each colour byte, so black is chosen only when all three channels are at
// least 128. 0x80FF80 gives black; 0x7FFFFF gives white because one channel is 127.
TColor TMapSeries::ContrastColor(TColor color)
{
    const auto c = static_cast<std::uint32_t>(color);
    return (c & 0x80) && (c & 0x8000) && (c & 0x800000) ? clBlack : clWhite;
}

double TMapSeries::GetMainValue(int index) const { return ZValues()->ValueAt(index); }

// Adds the matching polygon only when the point was accepted. While loading, shapes and points
// arrive separately and Loaded evens them out.
int TMapSeries::InsertXY(double x, double y, const String& label, TColor color)
{
    hitBoxesValid_ = false;
    const int index = TCustom3DPaletteSeries::InsertXY(x, y, label, color);
    if (index >= 0 && addShapes_ && !IsLoading()) shapes_->AddPolygon();
    return index;
}

void TMapSeries::RemovePoint(int index)
{
    hitBoxesValid_ = false;
    TCustom3DPaletteSeries::RemovePoint(index);
    if (index < ShapeCount()) {
        TZebPolygon* p = Shape(index);
        // The point has already been removed above, so the polygon must not try to remove it again
        // when it is deleted.
        p->ownsPoint_ = false;
        delete p;
    }
    // The legend lists point indexes: those after the removed one moved.
    InvalidateLegendList();
}

// Out-of-range requests are ignored and the quantity is cut to what exists: with 10 points, index
// 7 and quantity 5 remove 3. The same clamped numbers go to the shapes, which keeps both sides
// aligned.
void TMapSeries::RemovePoints(int index, int quantity, bool resequence)
{
    if (index < 0 || quantity <= 0 || index >= Count()) return;
    quantity = std::min(quantity, Count() - index);
    hitBoxesValid_ = false;
    TCustom3DPaletteSeries::RemovePoints(index, quantity, resequence);
    shapes_->DeletePolygons(index, quantity);
    InvalidateLegendList();
}

void TMapSeries::RemoveAllPoints()
{
    hitBoxesValid_ = false;
    TCustom3DPaletteSeries::RemoveAllPoints();
    // During loading the shapes are kept, since they do not come from the points. The groups are
    // emptied before the polygons they point to.
    if (!IsLoading() && shapes_) {
        const TScopedValue clearing(clearing_, true);
        groups_.Clear();
        shapes_->Clear();
    }
    boundsValid_ = false;
    InvalidateLegendList();
}

void TMapSeries::SwapPoints(int a, int b)
{
    hitBoxesValid_ = false;
    TCustom3DPaletteSeries::SwapPoints(a, b);
    // The columns moved with the points: only the shapes change places.
    shapes_->Exchange(a, b);
    InvalidateLegendList();
    InvalidateChart();
}

// Evens out the counts after reading: 3 points with 5 shapes gain 2 points, and 5 points with 3
// shapes gain 2 shapes. Only one of the two loops has work to do.
void TMapSeries::Loaded()
{
    TCustom3DPaletteSeries::Loaded();
    AddMissingPoints();
    while (ShapeCount() < Count()) shapes_->AddPolygon();
}

// Moves the globe's axis handling along with the chart. Setting the same chart again leaves the
// axes alone.
void TMapSeries::SetParentChart(TCustomAxisPanel* value)
{
    const TCustomAxisPanel* old = ParentChart();
    if (value == old) {
        TCustom3DPaletteSeries::SetParentChart(value);
        return;
    }
    // The old chart gets its ranges back while the series still belongs to it. If that chart is
    // being destroyed its axes may be gone, so the saved pointers are dropped without being used.
    if (old && !old->IsDestroying())
        giveBackGlobeAxes();
    else
        globeAxes_ = {};
    TCustom3DPaletteSeries::SetParentChart(value);
    fitAxesToGlobe();
}

// Centres both axis ranges on the offset with the globe's fixed half sizes. It can be called
// repeatedly: the axis state is recorded only the first time, and later calls just apply the range
// again.
void TMapSeries::fitAxesToGlobe()
{
    if (renderMode_ != rm3D || !ParentChart() || IsLoading() || destroying_) return;
    ResolveAxes();
    for (size_t k = 0; k < globeAxes_.size(); ++k) {
        TChartAxis* axis = k == 0 ? GetHorizAxis() : GetVertAxis();
        TGlobeAxis& kept = globeAxes_[k];
        if (!axis) continue;
        if (kept.axis != axis) {
            // An axis that is not automatic has a range chosen by someone else and is left alone.
            // The state is saved before ApplyRange, so the values to give back are the ones from
            // before the globe.
            if (!axis->Automatic()) continue;
            kept = {axis, true, axis->AutomaticMinimum(), axis->AutomaticMaximum(), axis->Minimum(), axis->Maximum()};
        }
        const double centre = k == 0 ? offset_->X() : offset_->Y();
        const double half = k == 0 ? GlobeHalfWidth : GlobeHalfHeight;
        axis->ApplyRange(centre - half, centre + half);
    }
}

void TMapSeries::giveBackGlobeAxes()
{
    for (TGlobeAxis& kept : globeAxes_) {
        // Clearing the entry as it is read makes a second call harmless.
        TChartAxis* axis = std::exchange(kept.axis, nullptr);
        if (!axis) continue;
        axis->ApplyRange(kept.minimum, kept.maximum);
        // The flags follow the range, and the two single-end flags follow the general one, so the
        // saved flags have the last word over anything the earlier calls change.
        axis->SetAutomatic(kept.automatic);
        axis->SetAutomaticMinimum(kept.automaticMinimum);
        axis->SetAutomaticMaximum(kept.automaticMaximum);
    }
}

// Shapes cache geometry that depends on the axis range, so zooming and scrolling must discard it.
void TMapSeries::AxisRangeChanged(TChartAxis* axis)
{
    TCustom3DPaletteSeries::AxisRangeChanged(axis);
    InvalidateGeometry();
}

// ---- bounds ----

void TMapSeries::calcBounds()
{
    boundsValid_ = true;
    // Projected coordinates lie between -1 and 1 whatever the shapes contain.
    if (renderMode_ == rm3D) {
        lowX_ = lowY_ = -1;
        highX_ = highY_ = 1;
        return;
    }
    bool first = true;
    // These zeros remain when no active shape has points. The first usable shape replaces them
    // instead of being merged, or a map lying wholly at 100 to 200 would have bounds reaching back
    // to 0.
    lowX_ = lowY_ = highX_ = highY_ = 0;
    for (int i = 0; i < ShapeCount(); ++i) {
        const TZebPolygon* p = Shape(i);
        TPolygonSeries* points = p->Points();
        if (!points->Active() || points->Count() == 0) continue;
        const auto lx = static_cast<float>(points->XValues()->Lowest() + p->Offset()->X());
        const auto hx = static_cast<float>(points->XValues()->Highest() + p->Offset()->X());
        const auto ly = static_cast<float>(points->YValues()->Lowest() + p->Offset()->Y());
        const auto hy = static_cast<float>(points->YValues()->Highest() + p->Offset()->Y());
        if (first) {
            lowX_ = lx, highX_ = hx, lowY_ = ly, highY_ = hy;
            first = false;
        } else {
            lowX_ = std::min(lowX_, lx), highX_ = std::max(highX_, hx);
            lowY_ = std::min(lowY_, ly), highY_ = std::max(highY_, hy);
        }
    }
}

double TMapSeries::LowestX()
{
    if (!boundsValid_) calcBounds();
    return lowX_;
}

double TMapSeries::HighestX()
{
    if (!boundsValid_) calcBounds();
    return highX_;
}

double TMapSeries::LowestY()
{
    if (!boundsValid_) calcBounds();
    return lowY_;
}

double TMapSeries::HighestY()
{
    if (!boundsValid_) calcBounds();
    return highY_;
}

// Keeps null points out of the palette range: values 3, null and 8 give a minimum of 3 and a range
// of 5. If every point is null, both results are 0. With tnIgnore or no points the inherited
// calculation applies.
void TMapSeries::GetPaletteValueRange(double& min, double& range)
{
    if (TreatNulls() == tnIgnore || Count() == 0) {
        TCustom3DPaletteSeries::GetPaletteValueRange(min, range);
        return;
    }
    bool any = false;
    double max = 0;
    min = 0;
    for (int i = 0; i < Count(); ++i) {
        if (IsNullPoint(i)) continue;
        const double z = ZValues()->ValueAt(i);
        if (!any) {
            min = max = z;
            any = true;
        } else {
            min = std::min(min, z);
            max = std::max(max, z);
        }
    }
    range = max - min;
}

// Leaves room for the outline, which would otherwise be cut at the edges of the plot.
void TMapSeries::MeasureHorizMargins(int& left, int& right) const
{
    TCustom3DPaletteSeries::MeasureHorizMargins(left, right);
    if (Pen()->Visible()) left += Pen()->Width(), right += Pen()->Width();
}

void TMapSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TCustom3DPaletteSeries::MeasureVertMargins(top, bottom);
    ++bottom;
    if (Pen()->Visible()) top += Pen()->Width(), bottom += Pen()->Width();
}

// ---- legend ----

const std::vector<int>& TMapSeries::LegendList()
{
    if (!legendListValid_) buildLegendList();
    return legendList_;
}

// Fills legendList_ with group indexes for lsGroups or shape indexes for lsTexts, then sorts it.
// Other styles leave it empty. Readers must therefore interpret an entry by the current style.
void TMapSeries::buildLegendList()
{
    legendList_.clear();
    legendListValid_ = true;
    const TMapLegendStyle style = legend_->Style();
    if (style == lsGroups) {
        for (int g = 0; g < groups_.Count(); ++g) legendList_.push_back(g);
    } else if (style == lsTexts) {
        // Only shapes without a parent are listed. Zero values and empty labels are also left out
        // unless the settings ask for them.
        for (int i = 0; i < std::min(ShapeCount(), Count()); ++i) {
            if (Shape(i)->ParentPolygon()) continue;
            if (!legend_->IncludeZero() && ZValues()->ValueAt(i) == 0) continue;
            if (!legend_->IncludeUnNamed() && GetLabelAt(i).empty()) continue;
            legendList_.push_back(i);
        }
    }
    const TMapLegendSort& sort = *legend_->Sort();
    if (sort.By() == mlsNone || legendList_.size() < 2) return;
    const int sign = sort.Inverted() ? -1 : 1;
    // A group is ranked by the value of its first polygon, and an empty group counts as 0.
    const auto groupValue = [this](int g) {
        const TZebPolygonGroup& group = groups_.GetGroup(g);
        return group.Polygons.empty() ? 0.0 : group.Polygons.front()->Z();
    };
    SortByCallbacks(
        0, static_cast<int>(legendList_.size()) - 1,
        [&](int a, int b) {
            const int ga = legendList_[static_cast<size_t>(a)], gb = legendList_[static_cast<size_t>(b)];
            int c = 0;
            if (sort.By() == mlsText) {
                c = style == lsGroups ? compareText(groups_.GetGroup(ga).Name, groups_.GetGroup(gb).Name)
                                      : compareText(GetLabelAt(ga), GetLabelAt(gb));
            } else {
                const double va = style == lsGroups ? groupValue(ga) : ZValues()->ValueAt(ga);
                const double vb = style == lsGroups ? groupValue(gb) : ZValues()->ValueAt(gb);
                // Larger values come first by default, while texts sort in ascending order. Values
                // 2, 7 and 5 are listed as 7, 5, 2, or as 2, 5, 7 when inverted.
                c = va > vb ? -1 : va < vb ? 1 : 0;
            }
            return c * sign;
        },
        [&](int a, int b) { std::swap(legendList_[static_cast<size_t>(a)], legendList_[static_cast<size_t>(b)]); });
}

// The list is built on demand, which changes members; the cast allows that from a const query.
int TMapSeries::GetPointCount() const
{
    if (legend_->Style() == lsPalette) return TCustom3DPaletteSeries::GetPointCount();
    return static_cast<int>(const_cast<TMapSeries*>(this)->LegendList().size());
}

// Maps a position in the legend to its list entry, a group or shape index depending on the style.
// Positions outside the list give -1.
int TMapSeries::LegendItemSource(int index) const
{
    if (legend_->Style() == lsPalette) return TCustom3DPaletteSeries::LegendItemSource(index);
    const std::vector<int>& list = const_cast<TMapSeries*>(this)->LegendList();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : -1;
}

String TMapSeries::FormatLegendText(int index, TLegendTextStyle style) const
{
    if (legend_->Style() == lsGroups) {
        const int g = LegendItemSource(index);
        return g >= 0 && g < groups_.Count() ? groups_.GetGroup(g).Name : String();
    }
    // An item without a list entry gets no text; passing it on would ask the inherited method
    // about a position that has no shape.
    if (legend_->Style() == lsTexts && LegendItemSource(index) < 0) return {};
    return TCustom3DPaletteSeries::FormatLegendText(index, style);
}

int TMapSeries::PointOfLegendItem(int index) const
{
    switch (legend_->Style()) {
    case lsPalette: return UseColorRange() || UsePalette() ? -1 : TCustom3DPaletteSeries::PointOfLegendItem(index);
    case lsTexts: return LegendItemSource(index);
    case lsGroups: {
        const int g = LegendItemSource(index);
        if (g < 0 || g >= groups_.Count() || groups_.GetGroup(g).Polygons.empty()) return -1;
        const TZebPolygon* p = groups_.GetGroup(g).Polygons.front();
        // A group item stands for the topmost ancestor of its first polygon. The guard allows no
        // more steps than there are shapes, so a circular parent chain cannot hang the loop.
        for (int guard = ShapeCount(); p->ParentPolygon() && guard > 0; --guard) p = p->ParentPolygon();
        return p->Index();
    }
    }
    return -1;
}

// The reverse of PointOfLegendItem. With a list of 4, 0, 2 in lsTexts, point 0 is item 1 and point
// 3, which is not listed, gives -1.
int TMapSeries::LegendItemOfPoint(int index) const
{
    if (index == -1) return -1;
    if (legend_->Style() == lsPalette) return TCustom3DPaletteSeries::LegendItemOfPoint(index);
    // The list holds group indexes (lsGroups) or shape indexes (lsTexts), sorted: the item is the
    // entry's position.
    const int entry = legend_->Style() == lsGroups ? (index < ShapeCount() ? groups_.IndexOfPolygon(Shape(index)) : -1) : index;
    if (entry < 0) return -1;
    const std::vector<int>& list = const_cast<TMapSeries*>(this)->LegendList();
    const auto it = std::find(list.begin(), list.end(), entry);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// ---- drawing ----

void TMapSeries::PrepareDraw()
{
    TCustom3DPaletteSeries::PrepareDraw();
    // Set on each draw because the legend style may have changed since the last one.
    NoPaletteLegend = legend_->Style() != lsPalette;
}

void TMapSeries::BeforeDrawPoints()
{
    TCustom3DPaletteSeries::BeforeDrawPoints();
    if (ViewChanged()) InvalidateGeometry();
}

// Lets drawing stop early when no shape can be seen. Without clipping, shapes may show outside the
// plot, and the globe has its own front and back test, so both count as in view.
bool TMapSeries::anyShapeInView()
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->ClipPoints() || renderMode_ == rm3D) return true;
    for (int i = 0; i < ShapeCount(); ++i)
        if (Shape(i)->IsInView()) return true;
    return false;
}

void TMapSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !anyShapeInView()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    // The reset comes before the projection is prepared and before any shape asks for its pixels,
    // so nothing from the previous pass is reused.
    ResetScreenPoints();
    if (renderMode_ == rm3D) renderOptions_->PrepareProjection();
    // Declared at function level so that the blend covers shadows, shapes and the hovered shape
    // together until the method returns.
    std::optional<TBlendSection> blend;
    if (Transparency() > 0) blend.emplace(canvas, TRect{}, Transparency());
    drawShadows(*shadow_);
    drawShadows(*emboss_);
    if (renderMode_ == rm3D) {
        drawGlobe();
        // This branch does not go through the inherited drawing, so it records the view itself.
        RememberView();
    } else {
        TCustom3DPaletteSeries::DrawVisiblePoints();
    }
    if (IsHoverEnabled())
        if (const int hovered = HoveredPointIndex(); hovered >= 0 && hovered < ShapeCount())
            Shape(hovered)->Paint(canvas, hovered, true);
}

void TMapSeries::DrawPoint(int index)
{
    if (index < ShapeCount() && ParentChart()) Shape(index)->Paint(*ParentChart()->Canvas3D(), index, false);
}

// Serves both the shadow and the emboss effect. All of them are drawn before the first shape, so
// no shadow falls on top of a neighbour. Shapes with a single point have no area and are skipped.
void TMapSeries::drawShadows(TZebShadow& shadow)
{
    TCustomAxisPanel* chart = ParentChart();
    if (renderMode_ == rm3D || !shadow.IsActive() || !chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const int last = std::min(LastVisibleIndex(), ShapeCount() - 1);
    for (int i = std::max(FirstVisibleIndex(), 0); i <= last; ++i) {
        TZebPolygon* p = Shape(i);
        if (!p->Points()->Active() || p->Points()->Count() <= 1 || !p->IsInView()) continue;
        const std::vector<TPoint>& points = p->CalcScreenPoints();
        if (chart->View3D())
            shadow.DrawPolygon(canvas, canvas.ProjectPointsAtZ(points, PointScreenZ(i)));
        else
            shadow.DrawPolygon(canvas, points);
    }
}

// Paints back to front. Each shape's screen points are calculated before the sort reads depth
// keys, and an index array is sorted so that the shapes keep their places beside the data points.
void TMapSeries::drawGlobe()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D& canvas = *chart->Canvas3D();
    const double ox = offset_->X(), oy = offset_->Y();
    const TRect rect{ValueScreenX(ox - GlobeHalfWidth), ValueScreenY(oy + GlobeHalfHeight),
                     ValueScreenX(ox + GlobeHalfWidth), ValueScreenY(oy - GlobeHalfHeight)};
    renderOptions_->DrawGraticule(canvas, rect);
    const int n = ShapeCount();
    if (n == 0) return;
    for (int i = 0; i < n; ++i) Shape(i)->CalcScreenPoints();
    drawOrder_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) drawOrder_[static_cast<size_t>(i)] = i;
    SortByCallbacks(
        0, n - 1,
        [this](int a, int b) {
            const int ka = Shape(drawOrder_[static_cast<size_t>(a)])->LowestDepthKey();
            const int kb = Shape(drawOrder_[static_cast<size_t>(b)])->LowestDepthKey();
            return ka < kb ? -1 : ka > kb ? 1 : 0;
        },
        [this](int a, int b) { std::swap(drawOrder_[static_cast<size_t>(a)], drawOrder_[static_cast<size_t>(b)]); });
    // The array is in ascending order and walked from the end, so the highest key is painted
    // first. Keys 5, -1 and 9 paint shape 2, then shape 0; shape 1 is skipped for its negative
    // key.
    for (int k = n - 1; k >= 0; --k) {
        const int i = drawOrder_[static_cast<size_t>(k)];
        if (Shape(i)->LowestDepthKey() >= 0) Shape(i)->Paint(canvas, i, false);
    }
}

// Returns the topmost shape under the pixel by searching from the last index down, or -1. A 3D
// view asks every shape, while a flat view uses cached boxes to rule most out cheaply.
int TMapSeries::HitTest(int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return -1;
    const int n = std::min(ShapeCount(), Count());
    if (chart->View3D()) {
        for (int i = n - 1; i >= 0; --i)
            if (Shape(i)->Contains(i, x, y)) return i;
        return -1;
    }
    // Flat: one pass over a compact array of boxes finds the few shapes worth asking.
    if (!hitBoxesValid_ || static_cast<int>(hitBoxes_.size()) != n) {
        // Shapes that are inactive, empty, out of view or behind the globe keep an empty box,
        // which no pixel can fall into, so the array still matches the shape indexes.
        hitBoxes_.assign(static_cast<size_t>(n), TRect{});
        const int s = RoundHalfEven(PointSizePixels()) + 1;
        for (int i = 0; i < n; ++i) {
            TZebPolygon* p = Shape(i);
            if (!p->Points()->Active() || p->Points()->Count() == 0 || !p->IsInView()) continue;
            const std::vector<TPoint>& points = p->CalcScreenPoints();
            if (renderMode_ == rm3D && p->LowestDepthKey() < 0) continue;
            TRect box = p->ScreenBounds();
            // A single point is drawn as a symbol larger than its own bounds, so the box grows by
            // the rounded size plus one pixel on each side. A size of 6.4 pixels pads by 7.
            if (points.size() == 1) box = {box.Left - s, box.Top - s, box.Right + s, box.Bottom + s};
            hitBoxes_[static_cast<size_t>(i)] = box;
        }
        hitBoxesValid_ = true;
    }
    for (int i = n - 1; i >= 0; --i) {
        const TRect& b = hitBoxes_[static_cast<size_t>(i)];
        if (x < b.Left || x >= b.Right || y < b.Top || y >= b.Bottom) continue;
        // The box is only a first filter; the shape itself decides, so clicks in the empty corners
        // of an irregular outline fall through to the next one.
        if (Shape(i)->Contains(i, x, y)) return i;
    }
    return -1;
}

// ---- marks ----

bool TMapSeries::IsMarkShown(int index) const
{
    if (index >= ShapeCount()) return false;
    TZebPolygon* p = Shape(index);
    if (!p->Points()->Active() || !p->IsInView()) return false;
    if (renderMode_ == rm3D && p->LowestDepthKey() < 0) return false;
    return TCustom3DPaletteSeries::IsMarkShown(index);
}

// For mtBoth the label and code go on separate lines, and an empty label gives the code alone,
// without a blank first line. Uppercase applies to the finished text.
String TMapSeries::GetPointLabel(int index) const
{
    const String label = TCustom3DPaletteSeries::GetPointLabel(index);
    const String code = index < ShapeCount() ? Shape(index)->Code() : String();
    String text;
    switch (marks_->TextStyle()) {
    case mtCode: text = code; break;
    case mtLabel: text = label; break;
    case mtBoth: text = label.empty() ? code : label + '\r' + code; break;
    }
    return marks_->Uppercase() ? UpperCase(text) : text;
}

// The anchor of a point is the centroid of its shape, not its X and Y values. A point without a
// shape yields 0, 0.
void TMapSeries::GetPointXY(int index, int& x, int& y) const
{
    float cx = 0, cy = 0;
    if (index < ShapeCount()) Shape(index)->Centroid(cx, cy);
    x = RoundHalfEven(cx);
    y = RoundHalfEven(cy);
}

int TMapSeries::PointScreenX(int index) const
{
    int x = 0, y = 0;
    GetPointXY(index, x, y);
    return x;
}

int TMapSeries::PointScreenY(int index) const
{
    int x = 0, y = 0;
    GetPointXY(index, x, y);
    return y;
}

// Fits the mark to its shape, places it and then draws it through the inherited method. Marks of
// shapes without screen points or wholly outside the plot are dropped before any font is touched.
void TMapSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || position.Width <= 3 || index >= ShapeCount()) return;
    TZebPolygon* p = Shape(index);
    const std::vector<TPoint>& points = p->CalcScreenPoints();
    if (points.empty()) return;
    const TRect bounds = p->ScreenBounds();
    const TRect& plot = chart->ChartRect();
    if (bounds.Right < plot.Left || bounds.Left > plot.Right || bounds.Bottom < plot.Top || bounds.Top > plot.Bottom)
        return;
    TSeriesMarks& marks = Marks();
    TCustomTextShape& shape = marks.ShapeOfPoint(index);
    TZebFont& font = *shape.Font();
    const float savedSize = font.SizeFloat();
    String shown = text;
    TPoint centre;
    const bool single = points.size() == 1 && p->Points()->Count() == 1;
    if (single) {
        int w = 0, h = 0;
        Pointer()->GetEffectiveSize(w, h);
        // A single-point shape has no area to hold text, so the mark goes above the symbol by its
        // own height plus the pointer's.
        centre = {points.front().X, points.front().Y - position.Height - h};
    } else {
        const int w = bounds.Width(), h = bounds.Height();
        if (marks_->AutoSize()) {
            const float factor = renderMode_ == rm3D ? 2.0f : 4.0f;
            // The ratio becomes the font size. A flat shape 100 pixels wide with a mark 40 wide
            // gives 100 / 40 * 4 = 10. The globe uses a factor of 2 and so gets smaller text.
            auto ratio = static_cast<float>(w) / static_cast<float>(position.Width) * factor;
            if (ratio < 5 && marks.AutomaticText()->Wrap() && shown.find(' ') != String::npos) {
                // Before giving up on a narrow shape, the text is broken at its first blank,
                // measured again and rated again, since two short lines need less width than one.
                const size_t blank = shown.find(' ');
                shown = shown.substr(0, blank) + '\r' + shown.substr(blank + 1);
                PrepareMarkShape(shape, shown, position, PointScreenY(index), PointScreenX(index));
                ratio = static_cast<float>(w) / static_cast<float>(position.Width) * factor;
            }
            // Text below size 5 is not drawn. The font has not been changed yet, so leaving here
            // needs no restoring.
            if (ratio < 5) return;
            font.SetSizeFloat(ratio);
            chart->Canvas3D()->UseFont(font);
            // The box scales with the font instead of being measured again: width 40 at size 8
            // becomes 50 at size 10.
            position.Width = RoundHalfEven(position.Width * ratio / savedSize);
            position.Height = RoundHalfEven(position.Height * ratio / savedSize);
        } else if (marks.AutomaticText()->Hide() && (w < position.Width || h < position.Height)) {
            return;
        }
        if (marks_->Centroid()) {
            GetPointXY(index, centre.X, centre.Y);
        } else {
            centre = RectCenterPoint(bounds);
        }
    }
    position.LeftTop = {centre.X - position.Width / 2, centre.Y - position.Height / 2};
    // Both arrow ends meet at the centre, so the arrow has no length.
    position.ArrowFrom = position.ArrowTo = centre;
    std::optional<TFontKept> kept;
    // With no background of its own the text lies directly on the shape, so it takes black or
    // white to contrast with the shape's colour.
    if (shape.Transparent() && marks_->AutoTextColor()) {
        kept.emplace(font);
        font.SetColor(ContrastColor(GetPointColor(index)));
    }
    if (shown != text) TSeriesMarks::ShowMarkText(shape, shown);
    TCustom3DPaletteSeries::DrawPointMark(index, shown, position);
    // The enlarged size was meant for this drawing only. Were it to stay, the next pass would
    // scale from it. Single-point marks never had their size changed.
    if (marks_->AutoSize() && !single) {
        const TChangeEventDetach quiet(font);
        font.SetSizeFloat(savedSize);
    }
}

// ---- gallery and samples ----

void TMapSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustom3DPaletteSeries::ListGalleryStyles(add);
    add("Colors");
}

void TMapSeries::ApplyGalleryStyle(int index)
{
    if (index == 2)
        SetColorEachPoint(true);
    else
        TCustom3DPaletteSeries::ApplyGalleryStyle(index);
}

void TMapSeries::ApplyGallery3D(bool is3D)
{
    // Turning 3D off only switches the chart's view and skips the inherited handling.
    if (is3D)
        TCustom3DPaletteSeries::ApplyGallery3D(is3D);
    else if (ParentChart())
        ParentChart()->SetView3D(false);
}

// Adds sample shapes in table order, starting again after the twelfth. In an empty series the
// first twelve keep their places and form a joined map; once more than 12 points exist, each new
// shape gets a random shift so that repeats do not all coincide.
void TMapSeries::AddRandomPoints(int count, bool)
{
    for (int i = 0; i < count; ++i) {
        const TSampleShape& sample = SampleShapes[i % 12];
        int dx = 0, dy = 0;
        if (Count() > 12) {
            dx = RandomInt(12);
            dy = RandomInt(12);
        }
        // InsertXY also adds the polygon, which is then the last one in the list. If the point is
        // refused there is no new polygon, and going on would alter an existing shape.
        if (InsertXY(0, 0, String(), clAutomatic) < 0) continue;
        TZebPolygon* shape = Shape(ShapeCount() - 1);
        std::vector<double> xs, ys;
        for (const auto& [x, y] : sample.points) {
            xs.push_back(x + dx);
            ys.push_back(y + dy);
        }
        shape->AddPoints(xs, ys);
        shape->SetText(sample.name);
        // Gives a value in thousandths, for example 437 / 1000.0 = 0.437, so the palette has
        // different values to colour.
        shape->SetZ(RandomInt(1000) / 1000.0);
    }
}
