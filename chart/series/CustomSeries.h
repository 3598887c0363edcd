#pragma once
// The line, area and point family: TCustomSeries joins its points by lines or steps, fills an area
// down to an origin, marks points with pointer symbols (shared or per point), stacks against the
// chart's series of its kind and answers hits along the line.
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesPointer.h"

class TZebEmboss;
class TZebGradient;
class TZebHiddenPen;
class TZebShadow;
class TCustomSeries;
struct TLineColumn;

enum TCustomSeriesDrawStyle { dsSegments, dsAll, dsCurve };
inline constexpr const char* TCustomSeriesDrawStyleNames[] = {"dsSegments", "dsAll", "dsCurve"};
static_assert(std::size(TCustomSeriesDrawStyleNames) == dsCurve + 1);

enum TCustomSeriesStack { cssNone, cssOverlap, cssStack, cssStack100 };
inline constexpr const char* TCustomSeriesStackNames[] = {"cssNone", "cssOverlap", "cssStack", "cssStack100"};
static_assert(std::size(TCustomSeriesStackNames) == cssStack100 + 1);

using TSeriesClickPointerEvent = TMethodEvent<void(TCustomSeries* Sender, int ValueIndex, int X, int Y)>;
using TOnGetPointerStyle = TMethodEvent<TSeriesPointerStyle(TChartSeries* Sender, int ValueIndex)>;

// Only declares the line pen: the series' own pen.
class TCustomLineSeries : public TChartSeries {
    TV_CLASS(TCustomLineSeries, TChartSeries)
public:
    using TChartSeries::TChartSeries;
    TZebPen* LinePen() const { return Pen(); }
    void SetLinePen(TZebPen* value) { SetPen(value); }
};

// The shared pointer of a series, with optional per-point pointers indexed by value index (empty
// entries allowed).
class TSeriesPointerItems : public TSeriesPointer {
    TV_CLASS(TSeriesPointerItems, TSeriesPointer)
public:
    explicit TSeriesPointerItems(TCustomSeries* series = nullptr);
    ~TSeriesPointerItems() override;

    // The per-point pointer of index, made from the shared one on first use.
    TSeriesPointer* EnsureItem(int index);
    TSeriesPointer* ItemOrSelf(int index);
    const TSeriesPointer* ItemOrSelf(int index) const;
    void RemoveItem(int index);
    void ClearItems();
    int ItemCount() const { return static_cast<int>(items_.size()); }
    void SwapItems(int a, int b);
    // Sets the visibility and records it as the stored default.
    using TSeriesPointer::PresetVisible;
    // Index of the pointer under the mouse; -1 none.
    int HoverIndex = -1;

protected:
    std::optional<TSeriesDepth> SeriesDepth() const override;
    void SymbolHit() override;

private:
    std::vector<std::unique_ptr<TSeriesPointer>> items_;
};

class TCustomSeries : public TCustomLineSeries {
    TV_CLASS(TCustomSeries, TCustomLineSeries)
public:
    explicit TCustomSeries(TComponent* owner);
    ~TCustomSeries() override;
    void BeforeDestruction() override;
    void Assign(TPersistent* source) override;

    // ---- settings ----
    TZebBrush* AreaChartBrush() const { return areaBrush_.get(); }
    void SetAreaChartBrush(TZebBrush* value);
    TBrushStyle AreaBrush() const;
    void SetAreaBrush(TBrushStyle value);
    TColor AreaColor() const { return areaColor_; }
    void SetAreaColor(TColor value) { Change(areaColor_, value); }
    TZebPen* AreaLinesPen() const { return areaLinesPen_.get(); }
    void SetAreaLinesPen(TZebPen* value);
    bool ClickableLine() const { return clickableLine_; }
    void SetClickableLine(bool value) { clickableLine_ = value; }
    int ClickTolerance() const { return clickTolerance_; }
    void SetClickTolerance(int value) { clickTolerance_ = value; }
    bool ColorEachLine() const { return colorEachLine_; }
    void SetColorEachLine(bool value) { Change(colorEachLine_, value); }
    bool Dark3D() const { return dark3D_; }
    void SetDark3D(bool value) { Change(dark3D_, value); }
    bool DrawArea() const { return drawArea_; }
    void SetDrawArea(bool value) { Change(drawArea_, value); }
    bool DrawLines() const { return drawLines_; }
    void SetDrawLines(bool value) { Change(drawLines_, value); }
    TCustomSeriesDrawStyle DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(TCustomSeriesDrawStyle value);
    TZebEmboss* Emboss() const { return emboss_.get(); }
    void SetEmboss(TZebEmboss* value);
    TZebGradient* Gradient() { return GetGradient(); }
    void SetGradient(TZebGradient* value);
    bool InflateMargins() const { return inflateMargins_; }
    void SetInflateMargins(bool value) { Change(inflateMargins_, value); }
    bool InvertedStairs() const { return invertedStairs_; }
    void SetInvertedStairs(bool value) { Change(invertedStairs_, value); }
    TBrushStyle LineBrush() const;
    void SetLineBrush(TBrushStyle value);
    // Pixels, bounded to +-MaxPixelCoordinate.
    int LineHeight() const { return lineHeight_; }
    void SetLineHeight(int value);
    // Made hidden on first read; assigning none frees it.
    TZebHiddenPen* OutLine();
    const TZebHiddenPen* OutLineOrNull() const { return outLine_.get(); }
    void SetOutLine(TZebHiddenPen* value);
    bool HasOutLine() const { return outLine_ != nullptr; }
    TSeriesPointerItems* Pointer() const { return pointer_.get(); }
    void SetPointer(TSeriesPointerItems* value);
    bool PointerBehind() const { return pointerBehind_; }
    void SetPointerBehind(bool value) { Change(pointerBehind_, value); }
    TZebShadow* Shadow() const { return shadow_.get(); }
    void SetShadow(TZebShadow* value);
    // Takes effect at the next drawing: the series then shows a smoothed curve through its points,
    // which a hidden copy keeps meanwhile.
    bool Smoothed() const { return smoothed_; }
    virtual void SetSmoothed(bool value) { Change(smoothed_, value); }
    TCustomSeriesStack Stacked() const { return stacked_; }
    void SetStacked(TCustomSeriesStack value);
    bool Stairs() const { return stairs_; }
    void SetStairs(bool value) { Change(stairs_, value); }
    // Written by the line animation: the part of the points drawn (0 .. 1).
    float DrawnFraction() const { return drawnFraction_; }
    void SetDrawnFraction(float value) { drawnFraction_ = value; }
    const TSeriesClickPointerEvent& OnClickPointer() const { return onClickPointer_; }
    void SetOnClickPointer(TSeriesClickPointerEvent value) { onClickPointer_ = std::move(value); }
    const TOnGetPointerStyle& OnGetPointerStyle() const { return onGetPointerStyle_; }
    void SetOnGetPointerStyle(TOnGetPointerStyle value) { onGetPointerStyle_ = std::move(value); }

    // ---- the series' operations ----
    void SetParentChart(TCustomAxisPanel* value) override;
    void PrepareDraw() override;
    // While smoothed the stored form is the series' own: its points, its source, no function.
    void WriteDataBinary(TStream& stream) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    TComponent* StoredDataSource() const { return smoothing_ ? savedSource_ : DataSource(); }
    bool IsStoredDataSourceStored() const { return smoothing_ ? savedSource_ != nullptr : IsDataSourceStored(); }
    void MeasureHorizMargins(int& left, int& right) const override;
    void MeasureVertMargins(int& top, int& bottom) const override;
    void CopyAppearance(TChartSeries* other) override;
    void ReserveZSlot() override;
    void DrawVisiblePoints() override;
    void DrawPoint(int index) override;
    // The point in the middle of the gap, joined to the one before.
    void DrawPointAtBreak(int index, int gap, double start, double end, TChartAxis* axis) override;
    bool IsPointInPlot(int index) const override;
    void FirePointClick(int index, TMouseButton button, TShiftState shift, int x, int y) override;
    bool ApplyHoverPen(int index) override;
    // The series' or its pointer's hover display, while the chart shows hovering.
    bool IsHoverEnabled() const override;
    bool IsPointHovered(int index) const override;
    bool HasClickHandlers() const override;
    void RemoveAllPoints() override;
    void RemovePoint(int index) override;
    void SwapPoints(int a, int b) override;
    double HighestX() override;
    double HighestY() override;
    double LowestX() override;
    double LowestY() override;
    int PointScreenX(int index) const override;
    int PointScreenY(int index) const override;
    void FindVisibleRange() override;
    int HitTest(int x, int y) override;
    // The mark stands at the slot's front; over a vertical series it is lifted by the callout.
    void DrawPointMark(int index, const String& text, TSeriesMarkPosition& position) override;

    // ---- new operations ----
    // Whether (x, y) lies on the pointer symbol of any visible point.
    bool IsOverPointer(int x, int y) override;
    virtual bool IsOverPointer(int index, int x, int y, int clickX, int clickY);
    virtual int MarkGap() const;
    // Lowest (or highest) main value over the usable points; 0 when none. Without a null point the
    // value list's cached statistics answer, so a repaint does not walk the points.
    double ExtremeValue(bool lowest);
    virtual TZebGradient* GetGradient();
    // Called before a point's pointer is measured or drawn.
    virtual void PreparePointer(int index) { (void)index; }
    virtual bool StacksWith(const TCustomSeries* series) const { return IsSameKind(series); }
    // The pixel of the base line under the point: the series below, or the value axis' low end.
    virtual int OriginPixel(int index) const;
    virtual void UseDefaultColor();
    TSeriesPointerStyle GetPointerStyle(int index) const;
    // The sum of the stacking series before this one (or, with total, the absolute sum of all).
    double StackedSum(int index, bool total) const;
    int StackedPixel(int index, double value) const;
    // Draws the pointer symbol of index at (x, y); the pointer used, or none when hidden.
    virtual TSeriesPointer* DrawPointSymbol(int x, int y, int index, TColor color);
    // The legend symbol of point index (-1: the whole series) into rect.
    void FillLegendSymbol(int index, const TRect& rect) override;
    // Hands the line pen to the canvas for the segments.
    void PrepareLinePen(TCanvas3D& canvas, TColor color);
    // Pixel of the value axis at v on the straight line from point `from` to point `to`.
    int InterpolatedPixel(int from, int to, double v) const;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Segment pass that every whole-series drawing shares (shadow, emboss, outline, main).
    void drawPointsLoop();
    // Set by a class whose points draw through DrawPoint as this one's do: a plain line or area of
    // it may then be drawn a pixel column at a time from its stored values.
    bool walksColumns_ = false;

private:
    void styleChanged(TObject* sender);
    void brushChanged(TObject* sender);
    void effectPass(const TZebShadow& effect, int direction);
    void outlinePass();
    bool drawAllAtOnce(TZebPen& pen, TColor color, bool withPointers);
    void drawAllPointers(int first, int last, bool behind, int partialIndex, int partialX, int partialY, double r);
    void drawSegment(int index, int x, int y, TColor color, bool pointersAround, int neighbour, bool isLast);
    void drawLeadIn(int index, int x, int y, TColor color);
    void drawOwnPointer(int index, int x, int y, TColor color);
    void drawPointersAround(int index, int x, int y, int neighbour, bool isLast, bool behind);
    void drawArea2D3D(int index, int x, int y, TColor color);
    // Whether the segment into index ends the area, closing it in 3-D with its side to the origin.
    bool closesArea(int index);
    void drawLine2D(int index, int x, int y, TColor color);
    // The ends of the 2-D segment from the previous point to (x, y), clamped to the pixel limit,
    // and the box it reaches; false when the box misses the chart's rectangle.
    bool segmentEnds2D(int x, int y, TRect& box, int& x0, int& y0, int& x1, int& y1) const;
    void drawLine3D(int index, int x, int y, TColor color, bool isLast);
    TColor setLine3DBrush(TCanvas3D& canvas, TColor c);
    // The colour setLine3DBrush fills a plane with, on a colour canvas.
    TColor line3DColor(TColor c) const;
    // The colour an area segment of a point of colour c is filled with.
    TColor areaFill(TColor c) const;
    // The area lines' pen for a segment of colour c, and the area's brush for a quad filled with
    // `fill`: every path that outlines or fills an area's quads selects them here.
    void selectAreaLinesPen(TCanvas3D& canvas, TColor c) const;
    void assignAreaBrush(TColor fill);
    bool darkens(const TCanvas3D& canvas, TPoint from, TPoint to) const;
    // A 3-D line or area with a format object of its own hands its points to it instead of drawing
    // the ribbon; the object draws once the loop has handed them all.
    TSeriesVisual* lineVisual();
    void handToVisual(int index, int x, int y);
    void drawThroughVisual(TCanvas3D& canvas, TSeriesVisual& visual);
    void clampSegment(int& x0, int& y0, int& x1, int& y1, bool clampPrevious) const;
    void linePart(int index, const TRect& rect, TColor color);
    void pointerPart(int index, const TRect& rect, TColor color);
    bool hoverPenApplies(int index) const;
    bool columnsReducible(const TCanvas3D& canvas) const;
    bool extendColumn(int x0, int y0, int x1, int y1, TColor color);
    void flushColumn();
    // What a walk of pixel columns asks of any series: one colour, no pointers, nulls or hover,
    // forward order, linear axes over ordered X, and many more points than columns.
    bool walkable(bool in3D);
    bool columnWalkApplies();
    void drawColumnWalk();
    bool ribbonWalkApplies();
    void drawRibbonColumns();
    // 2-pixel ribbon columns kept to be handed to the canvas together.
    struct TRibbonBatch;
    // A 2-pixel ribbon's column, with the plane into it when `entering`, kept in the batch.
    void drawRibbonColumn(const TLineColumn& column, bool entering, TRibbonBatch& batch);
    // Draws the batch's columns, those the canvas refuses one by one.
    void flushRibbonColumns(TRibbonBatch& batch);
    // A thin 3-D line's or area's planes reach `across` pixel columns past their front edge along
    // the depth, their edges there moving `rise` rows a column (-1, 0 or 1; else across is 0). The
    // columns whose front edges are drawn later pass over the rows of their points, an area's down
    // to the origin (Add). A plane that lies within those rows, `margin` rows inside (blended: the
    // edges' blends), in every column it reaches is written over there but for its own front edge:
    // the rows Within gives for its column hold it.
    struct TLaterFronts {
        struct Run {
            int x, low, high;
        };
        int across = 0, rise = 0, margin = 0;
        std::vector<Run> runs;  // by x, in a ring of a power of two
        void Add(int x, int low, int high) { runs[static_cast<unsigned>(x) & (runs.size() - 1)] = {x, low, high}; }
        std::pair<int, int> Within(int x) const;
    };
    TLaterFronts laterFronts(bool blended);
    // The pixels the box's depth moves an edge from its front to its back.
    TPoint depthShift();
    // Aliased, a plane is hidden only `inset` rows inside the later ones' rows.
    void drawShownPlanes(const TLineColumn& column, bool entering = false, const TLaterFronts* fronts = nullptr,
                         int inset = 0);
    // Draws the aliased planes drawShownPlanes keeps from column to column.
    void flushShownPlanes();
    void strokeHiddenEdges(const TLineColumn& column, int top, std::vector<int>& hidden, const std::vector<int>& shown);
    void strokeHiddenOutlines(const TLineColumn& column, int top, std::vector<int>& hidden,
                              const std::vector<int>& shown);
    // An aliased 3-D area's column handed to the canvas as one batch of its segments' shapes;
    // false, with nothing drawn, where DrawPoint is to draw them.
    bool drawAreaColumnTogether(const TLineColumn& column, const std::vector<std::pair<int, int>>& shown,
                                bool entering);
    // A blended 3-D area's shown quads' outlines past the rows their segments reach, stroked at
    // once; the row their quads are then cut at (areaCut_), or nothing where none was stroked.
    std::optional<int> strokeOutlineTails(const TLineColumn& column, int origin,
                                          const std::vector<std::pair<int, int>>& shown);
    int areaFrontZ();
    bool areaWalkApplies();
    bool areaRibbonWalkApplies();
    void drawAreaColumns();
    // The rows a crowded area column's segments paint, each in the pen that paints it last.
    void paintAreaColumn(const TLineColumn& column);
    // One segment from the previous point, as drawLine2D draws it for a plain line.
    void walkTo(int index, int x, int y);
    // Points from `from` on of a walked aliased line, as DrawPoint draws each, up to the first
    // column of three or more points or the last column; returns the point it stopped at (from
    // where nothing could be drawn so).
    int drawShortColumns(int from, int last);
    // Takes a click into the series' front plane; false outside its axes.
    bool unprojectClick(int& x, int& y);
    bool segmentHit(TPoint click, int qx, int qy, int px, int py) const;
    bool areaHit(TPoint click, int qx, int qy, int px, int py, int qOrigin, int pOrigin) const;
    void updateSmoothing();
    void startSmoothing();
    void stopSmoothing();

    std::unique_ptr<TZebBrush> areaBrush_;
    TColor areaColor_ = clAutomatic;
    std::unique_ptr<TZebPen> areaLinesPen_;
    bool clickableLine_ = true;
    int clickTolerance_ = 0;
    bool colorEachLine_ = true;
    bool dark3D_ = true;
    bool drawArea_ = false;
    bool drawLines_ = false;
    TCustomSeriesDrawStyle drawStyle_ = dsSegments;
    std::unique_ptr<TZebEmboss> emboss_;
    bool inflateMargins_ = true;
    bool invertedStairs_ = false;
    int lineHeight_ = 0;
    std::unique_ptr<TZebHiddenPen> outLine_;
    std::unique_ptr<TSeriesPointerItems> pointer_;
    bool pointerBehind_ = false;
    std::unique_ptr<TZebShadow> shadow_;
    bool smoothed_ = false;
    TCustomSeriesStack stacked_ = cssNone;
    bool stairs_ = false;
    bool valuesCleared_ = false;
    // The smoothing copy (owned as a component) holds the own points while Smoothed is in force;
    // with smoothing_ the series is computed from it and savedSource_ waits to come back.
    TCustomSeries* smoothCopy_ = nullptr;
    TComponent* savedSource_ = nullptr;
    bool smoothing_ = false;
    float drawnFraction_ = 1.0f;
    TSeriesClickPointerEvent onClickPointer_;
    TOnGetPointerStyle onGetPointerStyle_;

    // Drawing state, valid for one DrawVisiblePoints (the hit test reuses the previous point).
    int origin_ = 0, prevOrigin_ = 0, prevX_ = 0, prevY_ = 0;
    std::optional<int> areaCut_;  // drawArea2D3D's quads end there instead of at the origin
    // An aliased thin 3-D line's planes of the columns walked so far, drawn together (opaque, in
    // their order, nothing else drawn between them) and their fill's colour.
    std::vector<TColoredPlane> shownPlanes_;
    TColor shownFill_ = clBlack;
    TColor prevColor_ = clAutomatic;
    // While a point inside a cut range draws: its pixel along that axis.
    struct TBreakPlace {
        bool active = false, horizontal = false;
        int pixel = 0;
    } breakPlace_;
    double slopeRatio_ = 1.0;
    TRect chartRect_;
    bool inEffectPass_ = false;
    TSeriesVisual* visual_ = nullptr;  // set while a drawing hands its points to it
    // 2-D segments inside one pixel column, drawn as one walk over the column's first, lowest,
    // highest and last point when the next segment leaves the column.
    struct TColumnRun {
        bool active = false;
        TColor color = clAutomatic;
        int x = 0, first = 0, low = 0, high = 0, last = 0;
        // The extreme was a point of the run before its last one (the point-by-point path leaves it).
        bool lowBefore = false, highBefore = false;

        static TColumnRun At(TColor color, int x, int y) { return {true, color, x, y, y, y, y, false, false}; }
        // A stroke from the last point on to row y.
        void Extend(int y)
        {
            if (last == low) lowBefore = true;
            if (last == high) highBefore = true;
            if (y < low) low = y, lowBefore = false;
            if (y > high) high = y, highBefore = false;
            last = y;
        }
        // A thin pen's strokes paint each row they leave: every row between the extremes, and an
        // extreme where the path went on from it. One stroke from top to bottom paints the same rows.
        int ThinTop() const { return low + !lowBefore; }
        int ThinBottom() const { return high - !highBefore + 1; }
    };
    TColumnRun column_;
    bool reduceColumns_ = false;
};

// Off: every 2-D segment of a line is drawn by itself, also where a pixel column could be drawn
// in one walk, and a fast line drawing one point per column visits every point (pictures of the
// two ways are compared).
extern bool ReducePixelColumns;

// Paints a pointer symbol as a legend symbol into rect (shared with other point-based series).
void PaintPointerLegendSymbol(TSeriesPointer& pointer, TColor color, const TRect& rect, TSeriesPointerStyle style,
                              bool penShown);
