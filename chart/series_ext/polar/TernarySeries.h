#pragma once
// Points whose X, Y and Z are shares of a whole, inside an equilateral triangle: X pulls toward
// the apex, Y toward the right corner, Z toward the left corner. The triangle is framed with the
// pens, titles, grid, ticks and labels of the bottom (Z), left (X) and right (Y) axes, and a title
// at each corner; consecutive ternary series share one frame.
#include <array>
#include <iterator>
#include <memory>
#include <vector>

#include "chart/core/SeriesPointer.h"
#include "chart/series/CustomSeries.h"
#include "chart/series_ext/grid3d/PaletteSeries.h"

class TStringList;
class TTextShape;
class TTernarySeries;

enum TTernaryAxisScale { tlasUnit, tlasPercent };
inline constexpr const char* TTernaryAxisScaleNames[] = {"tlasUnit", "tlasPercent"};
static_assert(std::size(TTernaryAxisScaleNames) == tlasPercent + 1);

enum TTernaryStyle { tsPoint, tsBubble };
inline constexpr const char* TTernaryStyleNames[] = {"tsPoint", "tsBubble"};
static_assert(std::size(TTernaryStyleNames) == tsBubble + 1);

enum TTernaryLegendStyle { tlsValues, tlsValuesBubble, tlsValuesBubbleWeight, tlsBubble, tlsBubbleWeight, tlsWeight };
inline constexpr const char* TTernaryLegendStyleNames[] = {"tlsValues", "tlsValuesBubble", "tlsValuesBubbleWeight",
                                                           "tlsBubble", "tlsBubbleWeight", "tlsWeight"};
static_assert(std::size(TTernaryLegendStyleNames) == tlsWeight + 1);

enum TTernaryMarkStyle { tmsShort, tmsLong, tmsLongLabelled };
inline constexpr const char* TTernaryMarkStyleNames[] = {"tmsShort", "tmsLong", "tmsLongLabelled"};
static_assert(std::size(TTernaryMarkStyleNames) == tmsLongLabelled + 1);

using TTernaryClickPointerEvent = TMethodEvent<void(TTernarySeries* Sender, int ValueIndex, int X, int Y)>;

class TTernarySeries : public TCustom3DPaletteSeries {
    TV_CLASS(TTernarySeries, TCustom3DPaletteSeries)
public:
    explicit TTernarySeries(TComponent* owner);
    ~TTernarySeries() override;
    void Assign(TPersistent* source) override;
    void CopyAppearance(TChartSeries* other) override;
    void SetParentChart(TCustomAxisPanel* value) override;

    // ---- settings ----
    TTernaryAxisScale AxisScale() const { return axisScale_; }
    void SetAxisScale(TTernaryAxisScale value) { Change(axisScale_, value); }
    TChartValueList* RadiusValues() const { return radiusValues_; }
    void SetRadiusValues(TChartValueList* value) { radiusValues_->Assign(value); }
    TChartValueList* WeightValues() const { return weightValues_; }
    void SetWeightValues(TChartValueList* value) { weightValues_->Assign(value); }
    TZebPen* LinesPen() const { return linesPen_.get(); }
    void SetLinesPen(TZebPen* value);
    // When a point's Z is 0 and X + Y is at most 100, Z is taken as the rest to 100.
    bool DeriveZ() const { return deriveZ_; }
    void SetDeriveZ(bool value) { Change(deriveZ_, value); }
    TSeriesPointer* Pointer() const { return pointer_.get(); }
    void SetPointer(TSeriesPointer* value);
    bool RotateLabels() const { return rotateLabels_; }
    void SetRotateLabels(bool value) { Change(rotateLabels_, value); }
    TTernaryStyle TernaryStyle() const { return ternaryStyle_; }
    void SetTernaryStyle(TTernaryStyle value) { Change(ternaryStyle_, value); }
    TTernaryLegendStyle TernaryLegendStyle() const { return legendStyle_; }
    void SetTernaryLegendStyle(TTernaryLegendStyle value) { Change(legendStyle_, value); }
    TTernaryMarkStyle TernaryMarkStyle() const { return markStyle_; }
    void SetTernaryMarkStyle(TTernaryMarkStyle value) { Change(markStyle_, value); }
    TTextShape* VertexTitle() const { return vertexTitle_.get(); }
    void SetVertexTitle(TTextShape* value);
    // Titles of the apex (A), the right corner (B) and the left corner (C).
    TStringList& VertexTitles(int corner) const { return *titles_[static_cast<size_t>(corner)]; }
    void SetVertexTitles(std::initializer_list<String> texts);
    const TTernaryClickPointerEvent& OnClickPointer() const { return onClickPointer_; }
    void SetOnClickPointer(TTernaryClickPointerEvent value) { onClickPointer_ = std::move(value); }
    const TOnGetPointerStyle& OnGetPointerStyle() const { return onGetPointerStyle_; }
    void SetOnGetPointerStyle(TOnGetPointerStyle value) { onGetPointerStyle_ = std::move(value); }

    int AddTernary(double x, double y, double z, double radius, double weight, const String& label = String(),
                   TColor color = clAutomatic);
    int AddTernary(double x, double y, double z, double radius, double weight, TColor color)
    {
        return AddTernary(x, y, z, radius, weight, String(), color);
    }

    // ---- frame ----
    // Apex, left corner, right corner of the last layout.
    TPoint Apex{}, LeftCorner{}, RightCorner{};
    // Inner division points of the last frame: base, left side, right side.
    std::array<std::vector<TPoint>, 3> GridPoints;
    std::vector<TPoint> DrawnPoints;
    // The triangle in the chart rectangle (filled like the back wall when fill).
    void LayoutTriangle(bool fill);
    // Divisions of each side: 100 / the bottom axis' increment when that divides 100, else 10.
    int Divisions() const;
    // The label text of a share.
    String LabelText(double value) const;
    TPoint TernaryToScreen(double x, double y, double z) const;

    // ---- series ----
    int PointScreenX(int index) const override;
    int PointScreenY(int index) const override;
    bool DependsOnAxes() const override { return false; }
    int GetPointCount() const override;
    bool HasClickHandlers() const override;
    void FirePointClick(int index, TMouseButton button, TShiftState shift, int x, int y) override;
    void FillLegendSymbol(int index, const TRect& rect) override;
    String FormatLegendText(int index, TLegendTextStyle style) const override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    int DefaultSampleCount() const override { return 15; }
    void SetupGalleryPreview() override;
    void MeasureVertMargins(int& top, int& bottom) const override;
    void PrepareDraw() override;
    void BeforeDrawPoints() override;
    void DrawVisiblePoints() override;
    void DrawPoint(int index) override;
    int HitTest(int x, int y) override;
    bool IsOverPointer(int x, int y) override;

private:
    void appendMarkValues(TChartSeries* sender, int index, String& text);
    bool followsTernary() const;
    String generalOf(const TChartValueList& list, int index) const;
    void drawFrame();
    void drawSide(TChartAxis& axis, TPoint p, TPoint q);
    void drawGrid();
    void drawTicks();
    void drawLabels();
    void drawVertexTitles();
    void drawShapeAt(TCustomTextShape& shape, const String& text, int x, int y, double angle);
    void titlesChanged(TObject*);
    bool overPointer(int index, TPoint p, TPoint mouse);

    TTernaryAxisScale axisScale_ = tlasPercent;
    TChartValueList* radiusValues_;
    TChartValueList* weightValues_;
    std::unique_ptr<TZebPen> linesPen_;
    bool deriveZ_ = false;
    std::unique_ptr<TSeriesPointer> pointer_;
    bool rotateLabels_ = true;
    TTernaryStyle ternaryStyle_ = tsPoint;
    TTernaryLegendStyle legendStyle_ = tlsValues;
    TTernaryMarkStyle markStyle_ = tmsShort;
    std::unique_ptr<TTextShape> vertexTitle_;
    std::array<std::unique_ptr<TStringList>, 3> titles_;
    TTernaryClickPointerEvent onClickPointer_;
    TOnGetPointerStyle onGetPointerStyle_;
    std::vector<int> drawnIndex_;
};
