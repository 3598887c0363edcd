#pragma once
// Map series: filled polygons ("shapes") coloured by value. Shape i is point i of the series: its
// Z value, label and own colour are the shape's Z, Text and Color, and its outline is the point
// list of a hidden series of its own, so the engine's value lists and stored "Data" serve outlines
// unchanged. Drawn flat against the axes, flat at one depth, or on a turning globe.
#include <array>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "chart/canvas/CanvasTypes.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series_ext/grid3d/PaletteSeries.h"
#include "chart/series_ext/shapes/MapGlobe.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Collection.h"

class TBackImage;
class TFiler;
class TCanvas3D;
class TFloatXY;
class TPointXYFloat;
class TSeriesPointer;
class TZebEmboss;
class TZebGradient;
class TZebShadow;
class TMapSeries;
class TZebPolygon;

// The outline of one shape: a point series outside any chart, its points in insertion order.
class TPolygonSeries : public TChartSeries {
    TV_CLASS(TPolygonSeries, TChartSeries)
public:
    explicit TPolygonSeries(TComponent* owner = nullptr);
    TZebPolygon* OwnerPolygon() const { return polygon_; }
    void SetOwnerPolygon(TZebPolygon* value) { polygon_ = value; }

    void NotifyDependents(TDependantNotice kind, int index = 0) override;
    void SetActive(bool value) override;
    void SetSeriesColor(TColor value) override;
    void StyleChanged(TObject* sender) override;
    void GetLegendSymbolStyle(int index, TColor& backColor, TBrushStyle& style) const override;
    void FillLegendSymbol(int index, const TRect& rect) override;
    void FillWithSamples(int) override {}

private:
    TMapSeries* map() const;
    TZebPolygon* polygon_ = nullptr;
};

class TZebPolygon : public TCollectionItem {
    TV_CLASS(TZebPolygon, TCollectionItem)
public:
    explicit TZebPolygon(TCollection* collection);
    ~TZebPolygon() override;
    // Outline, look (pen and brush included) and offset; not Z, Text or Color, which are the point's.
    void Assign(TPersistent* source) override;
    String DisplayName() const override;

    TMapSeries* Series() const { return series_; }
    TPolygonSeries* Points() const { return points_.get(); }
    TZebPolygon* ParentPolygon() const { return parent_; }
    void SetParentPolygon(TZebPolygon* value) { parent_ = value; }

    // ---- published ----
    TZebBrush* Brush() const;
    void SetBrush(TZebBrush* value);
    bool Closed() const { return closed_; }
    void SetClosed(bool value) { Change(closed_, value); }
    const String& Code() const { return code_; }
    void SetCode(const String& value) { Change(code_, value); }
    TColor Color() const;
    void SetColor(TColor value);
    // Only a colour of its own is stored: a palette colour follows the value after a load.
    bool IsColorStored() const;
    TZebGradient* Gradient();
    void SetGradient(TZebGradient* value);
    bool HasGradient() const { return gradient_ != nullptr; }
    TFloatXY* Offset() const { return offset_.get(); }
    void SetOffset(TFloatXY* value);
    bool ParentBrush() const { return parentBrush_; }
    void SetParentBrush(bool value) { Change(parentBrush_, value); }
    bool ParentPen() const { return parentPen_; }
    void SetParentPen(bool value) { Change(parentPen_, value); }
    TZebPen* Pen() const;
    void SetPen(TZebPen* value);
    // The outline series' legend picture.
    TBackImage* Picture();
    void SetPicture(TBackImage* value);
    bool HasPicture() const;
    float Size() const { return size_; }
    void SetSize(float value) { Change(size_, value); }
    String Text() const;
    void SetText(const String& value);
    TZebTransparency Transparency() const { return transparency_; }
    void SetTransparency(TZebTransparency value) { Change(transparency_, value); }
    bool Transparent() const;
    void SetTransparent(bool value);
    double Z() const;
    void SetZ(double value);

    // ---- outline and screen geometry ----
    void AddPoint(double x, double y);
    // In one update block, the outline reserving what it will hold.
    void AddPoints(std::span<const double> x, std::span<const double> y);
    void TotalOffset(float& x, float& y) const;
    // Flat or (in the globe mode) projected; same-pixel neighbours kept once.
    const std::vector<TPoint>& CalcScreenPoints();
    TRect ScreenBounds();
    void Centroid(float& x, float& y);
    void ValueBounds(float& left, float& top, float& right, float& bottom) const;
    bool IsConcave();
    bool IsInView();
    bool Contains(int index, int x, int y);
    void ResetCache();
    void InvalidateGeometry() { boundsValid_ = centroidValid_ = inViewValid_ = false; }
    void InvalidateScreenPoints() { screenValid_ = false; }
    // Lowest depth key of the projected outline: negative only when wholly behind the globe.
    int LowestDepthKey() const { return lowKey_; }
    void Paint(TCanvas3D& canvas, int index, bool highlight);

protected:
    // "Data": the outline in the series' stored point format, while the map stores its points.
    void DefineProperties(TFiler& filer) override;

private:
    friend class TMapSeries;
    friend class TPolygonSeries;
    friend class TZebPolygonList;
    template <class T, class V>
    void Change(T& field, V&& value)
    {
        if (AssignIfChanged(field, std::forward<V>(value))) changed();
    }
    // The chart redrawn after a setting changed.
    void changed();
    int index() const;
    void offsetChanged(TObject* sender);
    void gradientChanged(TObject* sender);
    void projectOnGlobe();
    TColor selectPenAndBrush(TCanvas3D& canvas, int index, bool highlight);

    TMapSeries* series_ = nullptr;
    std::unique_ptr<TPolygonSeries> points_;
    std::unique_ptr<TZebGradient> gradient_;
    std::unique_ptr<TFloatXY> offset_;
    String code_;
    float size_ = 0;
    TZebTransparency transparency_ = 0;
    bool closed_ = true, parentBrush_ = true, parentPen_ = true;
    bool ownsPoint_ = true;  // freeing the shape removes its point
    mutable int indexHint_ = -1;
    TZebPolygon* parent_ = nullptr;
    // Screen cache.
    std::vector<TPoint> screen_;
    TRect bounds_{};
    float centroidX_ = 0, centroidY_ = 0;
    int highKey_ = 0, lowKey_ = 1;
    signed char convexity_ = -1;  // -1 unknown, 0 concave, 1 convex
    bool screenValid_ = false, boundsValid_ = false, centroidValid_ = false, inViewValid_ = false, inView_ = false;
};

class TZebPolygonList : public TOwnedCollection {
    TV_CLASS(TZebPolygonList, TOwnedCollection)
public:
    explicit TZebPolygonList(TMapSeries* owner = nullptr);
    TMapSeries* Series() const { return series_; }
    TZebPolygon* AddPolygon() { return static_cast<TZebPolygon*>(Add()); }
    TZebPolygon* GetPolygon(int index) const { return static_cast<TZebPolygon*>(Items(index)); }
    TZebPolygon* operator[](int index) const { return GetPolygon(index); }
    // The two shapes change places, and with them the series' colours, labels and Z values.
    void SwapPolygons(int a, int b);
    void DeletePolygons(int start, int count);

private:
    TMapSeries* series_;
};

struct TZebPolygonGroup {
    String Name;
    std::vector<TZebPolygon*> Polygons;
};

// Named groups of shapes, filled by code that builds a map; read by the legend style lsGroups.
class TZebPolygonGroups {
public:
    int Count() const { return static_cast<int>(groups_.size()); }
    TZebPolygonGroup& GetGroup(int index) const { return *groups_.at(static_cast<size_t>(index)); }
    TZebPolygonGroup& Add(const String& name);
    // The first group holding the shape (or its parent shape, or a shape whose parent it is); -1.
    int IndexOfPolygon(const TZebPolygon* polygon) const;
    void Clear() { groups_.clear(); }
    void Forget(const TZebPolygon* polygon);

private:
    std::vector<std::unique_ptr<TZebPolygonGroup>> groups_;
};

enum TMapMarksText { mtLabel, mtCode, mtBoth };
inline constexpr const char* TMapMarksTextNames[] = {"mtLabel", "mtCode", "mtBoth"};
static_assert(std::size(TMapMarksTextNames) == mtBoth + 1);

enum TMapLegendSortBy { mlsText, mlsValue, mlsNone };
inline constexpr const char* TMapLegendSortByNames[] = {"mlsText", "mlsValue", "mlsNone"};
static_assert(std::size(TMapLegendSortByNames) == mlsNone + 1);

enum TMapLegendStyle { lsPalette, lsTexts, lsGroups };
inline constexpr const char* TMapLegendStyleNames[] = {"lsPalette", "lsTexts", "lsGroups"};
static_assert(std::size(TMapLegendStyleNames) == lsGroups + 1);

enum TMapRenderMode { rmDefault, rm2D, rm3D };
inline constexpr const char* TMapRenderModeNames[] = {"rmDefault", "rm2D", "rm3D"};
static_assert(std::size(TMapRenderModeNames) == rm3D + 1);

// A settings block of a map series: every change repaints it, legend settings also empty its
// legend list.
class TMapPersistent : public TPersistent {
    TV_CLASS(TMapPersistent, TPersistent)
public:
    explicit TMapPersistent(TMapSeries* series = nullptr) : series_(series) {}
    TMapSeries* Series() const { return series_; }

protected:
    TPersistent* GetOwner() const override;
    void changed(bool legend);
    template <class T, class V>
    void Change(T& field, V&& value, bool legend = false)
    {
        if (AssignIfChanged(field, std::forward<V>(value))) changed(legend);
    }

private:
    TMapSeries* series_;
};

class TMapMarks : public TMapPersistent {
    TV_CLASS(TMapMarks, TMapPersistent)
public:
    using TMapPersistent::TMapPersistent;
    void Assign(TPersistent* source) override;
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value) { Change(autoSize_, value); }
    bool AutoTextColor() const { return autoTextColor_; }
    void SetAutoTextColor(bool value) { Change(autoTextColor_, value); }
    bool Centroid() const { return centroid_; }
    void SetCentroid(bool value) { Change(centroid_, value); }
    TMapMarksText TextStyle() const { return textStyle_; }
    void SetTextStyle(TMapMarksText value) { Change(textStyle_, value); }
    bool Uppercase() const { return uppercase_; }
    void SetUppercase(bool value) { Change(uppercase_, value); }

private:
    bool autoSize_ = true, autoTextColor_ = true, centroid_ = true, uppercase_ = false;
    TMapMarksText textStyle_ = mtLabel;
};

class TMapLegendSort : public TMapPersistent {
    TV_CLASS(TMapLegendSort, TMapPersistent)
public:
    using TMapPersistent::TMapPersistent;
    void Assign(TPersistent* source) override;
    TMapLegendSortBy By() const { return by_; }
    void SetBy(TMapLegendSortBy value) { Change(by_, value, true); }
    bool Inverted() const { return inverted_; }
    void SetInverted(bool value) { Change(inverted_, value, true); }

private:
    TMapLegendSortBy by_ = mlsText;
    bool inverted_ = false;
};

class TMapLegend : public TMapPersistent {
    TV_CLASS(TMapLegend, TMapPersistent)
public:
    explicit TMapLegend(TMapSeries* series = nullptr);
    ~TMapLegend() override;
    void Assign(TPersistent* source) override;
    bool IncludeUnNamed() const { return includeUnNamed_; }
    void SetIncludeUnNamed(bool value) { Change(includeUnNamed_, value, true); }
    bool IncludeZero() const { return includeZero_; }
    void SetIncludeZero(bool value) { Change(includeZero_, value, true); }
    TMapLegendSort* Sort() const { return sort_.get(); }
    void SetSort(TMapLegendSort* value) { sort_->Assign(value); }
    TMapLegendStyle Style() const { return style_; }
    void SetStyle(TMapLegendStyle value) { Change(style_, value, true); }

private:
    std::unique_ptr<TMapLegendSort> sort_;
    bool includeUnNamed_ = false, includeZero_ = false;
    TMapLegendStyle style_ = lsPalette;
};

class TMapRenderOptions : public TMapPersistent {
    TV_CLASS(TMapRenderOptions, TMapPersistent)
public:
    explicit TMapRenderOptions(TMapSeries* series = nullptr);
    ~TMapRenderOptions() override;
    void Assign(TPersistent* source) override;
    TZebBrush* Brush() const { return brush_.get(); }
    void SetBrush(TZebBrush* value);
    TZebPen* Meridians() const { return meridians_.get(); }
    void SetMeridians(TZebPen* value);
    TZebPen* Parallels() const { return parallels_.get(); }
    void SetParallels(TZebPen* value);
    TPointXYFloat* Rotation() const { return rotation_.get(); }
    void SetRotation(TPointXYFloat* value);

    // The turn and tilt of the current rotation, at the start of every globe drawing.
    void PrepareProjection();
    const TGlobeProjection& Projection() const { return projection_; }
    // The background disc and the meridians and parallels every 10 degrees.
    void DrawGraticule(TCanvas3D& canvas, const TRect& rect);

private:
    void styleChanged(TObject* sender);
    std::unique_ptr<TZebBrush> brush_;
    std::unique_ptr<TZebPen> meridians_, parallels_;
    std::unique_ptr<TPointXYFloat> rotation_;
    TGlobeProjection projection_;
};

// The symbol of one-point shapes: a tenth of a vertical axis unit.
class TMapPointer : public TSeriesPointer {
    TV_CLASS(TMapPointer, TSeriesPointer)
public:
    explicit TMapPointer(TChartSeries* series = nullptr);
};

class TMapSeries : public TCustom3DPaletteSeries {
    TV_CLASS(TMapSeries, TCustom3DPaletteSeries)
public:
    explicit TMapSeries(TComponent* owner);
    ~TMapSeries() override;
    void BeforeDestruction() override;
    void Assign(TPersistent* source) override;

    // ---- published ----
    TZebEmboss* Emboss() const { return emboss_.get(); }
    void SetEmboss(TZebEmboss* value);
    TMapLegend* MapLegend() const { return legend_.get(); }
    void SetMapLegend(TMapLegend* value) { legend_->Assign(value); }
    TMapMarks* MapMarks() const { return marks_.get(); }
    void SetMapMarks(TMapMarks* value) { marks_->Assign(value); }
    TFloatXY* Offset() const { return offset_.get(); }
    void SetOffset(TFloatXY* value);
    // Made on first read.
    TSeriesPointer* Pointer();
    void SetPointer(TSeriesPointer* value);
    bool HasPointer() const { return pointer_ != nullptr; }
    float PointSize() const;
    void SetPointSize(float value);
    TMapRenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(TMapRenderMode value);
    TMapRenderOptions* RenderOptions() const { return renderOptions_.get(); }
    void SetRenderOptions(TMapRenderOptions* value) { renderOptions_->Assign(value); }
    TZebShadow* Shadow() const { return shadow_.get(); }
    void SetShadow(TZebShadow* value);
    TZebPolygonList* Shapes() const { return shapes_.get(); }
    void SetShapes(TZebPolygonList* value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

    TZebPolygonGroups& Groups() { return groups_; }
    TZebPolygon* Shape(int index) const { return shapes_->GetPolygon(index); }
    int ShapeCount() const { return shapes_->Count(); }

    void InvalidateGeometry();
    void ResetScreenPoints();
    // The screen boxes the hit test scans before it asks a shape, rebuilt after any change.
    void InvalidateHitBoxes() { hitBoxesValid_ = false; }
    void InvalidateLegendList() { legendList_.clear(); legendListValid_ = false; }
    void InvalidateBounds() { boundsValid_ = false; }
    void AddMissingPoints();
    double PointSizePixels();
    static TColor ContrastColor(TColor color);
    // The legend list (shape or group indexes), built when emptied.
    const std::vector<int>& LegendList();

    // ---- engine overrides ----
    TChartValueList* PaletteValueList() const override { return ZValues(); }
    double GetMainValue(int index) const override;
    void CopyAppearance(TChartSeries* other) override;
    void MeasureHorizMargins(int& left, int& right) const override;
    void MeasureVertMargins(int& top, int& bottom) const override;
    void PrepareDraw() override;
    void BeforeDrawPoints() override;
    void DrawVisiblePoints() override;
    void DrawPoint(int index) override;
    void DrawPointMark(int index, const String& text, TSeriesMarkPosition& position) override;
    bool IsMarkShown(int index) const override;
    String GetPointLabel(int index) const override;
    void GetPointXY(int index, int& x, int& y) const override;
    int PointScreenX(int index) const override;
    int PointScreenY(int index) const override;
    int HitTest(int x, int y) override;
    double HighestX() override;
    double HighestY() override;
    double LowestX() override;
    double LowestY() override;
    void GetPaletteValueRange(double& min, double& range) override;
    int InsertXY(double x, double y, const String& label = String(), TColor color = clAutomatic) override;
    void RemovePoint(int index) override;
    void RemovePoints(int index, int quantity, bool resequence = false) override;
    void RemoveAllPoints() override;
    void SwapPoints(int a, int b) override;
    void AxisRangeChanged(TChartAxis* axis) override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void ApplyGalleryStyle(int index) override;
    void ApplyGallery3D(bool is3D) override;
    int DefaultSampleCount() const override { return 12; }
    void AddRandomPoints(int count, bool valuesOnly) override;
    int GetPointCount() const override;
    int LegendItemSource(int index) const override;
    String FormatLegendText(int index, TLegendTextStyle style) const override;
    int PointOfLegendItem(int index) const override;
    int LegendItemOfPoint(int index) const override;
    void Loaded() override;
    // Gives the axes fitted to the globe back to the chart it leaves, and fits the new one's.
    void SetParentChart(TCustomAxisPanel* value) override;

protected:
    void DefineProperties(TFiler& filer) override;

private:
    friend class TZebPolygon;
    void forgetPolygon(TZebPolygon* polygon);
    void removeOwnPoint(int index) { TCustom3DPaletteSeries::RemovePoint(index); }
    void calcBounds();
    void buildLegendList();
    bool anyShapeInView();
    void drawShadows(TZebShadow& shadow);
    void drawGlobe();
    void offsetChanged(TObject* sender);
    void effectsChanged(TObject* sender);
    // The values span -1 .. 1 in rm3D while the globe spans 360 / pi by 180 / pi axis units: the
    // series' automatic axes are set to the globe for as long as the mode lasts, then given back.
    void fitAxesToGlobe();
    void giveBackGlobeAxes();

    struct TGlobeAxis {
        TChartAxis* axis = nullptr;
        bool automatic = true, automaticMinimum = true, automaticMaximum = true;
        double minimum = 0, maximum = 0;
    };

    std::unique_ptr<TFloatXY> offset_;
    std::unique_ptr<TZebEmboss> emboss_;
    std::unique_ptr<TZebShadow> shadow_;
    std::unique_ptr<TZebPolygonList> shapes_;
    std::unique_ptr<TMapLegend> legend_;
    std::unique_ptr<TMapMarks> marks_;
    std::unique_ptr<TMapRenderOptions> renderOptions_;
    std::unique_ptr<TSeriesPointer> pointer_;
    TZebPolygonGroups groups_;
    TMapRenderMode renderMode_ = rmDefault;
    bool transparent_ = false;
    bool addShapes_ = true;
    bool destroying_ = false;
    bool clearing_ = false;
    float lowX_ = 0, highX_ = 0, lowY_ = 0, highY_ = 0;
    bool boundsValid_ = false;
    std::vector<int> legendList_;
    bool legendListValid_ = false;
    std::vector<int> drawOrder_;
    std::vector<TRect> hitBoxes_;
    bool hitBoxesValid_ = false;
    std::array<TGlobeAxis, 2> globeAxes_{};
};
