#pragma once
// A digital read-out: the value and its captions as text markers laid out on the gauge face, in a
// seven-segment or dot-matrix font with fixed digit advances.
#include <iterator>
#include <memory>

#include "chart/core/ChartTools.h"
#include "chart/series_ext/gauges/GaugeBase.h"
#include "chart/tools/AnnotationTool.h"

class TNumericGauge;

enum TDigitalFont { dfBar, dfDot, dfCustom };
inline constexpr const char* TDigitalFontNames[] = {"dfBar", "dfDot", "dfCustom"};
static_assert(std::size(TDigitalFontNames) == dfCustom + 1);

inline constexpr const char* DigitalBarFontName = "DS-Digital";
inline constexpr const char* DigitalDotFontName = "Elektra";

// A text shape that, in one of the two digital fonts, lays every character out at a fixed advance.
class TNumericShape : public TTextShape {
    TV_CLASS(TNumericShape, TTextShape)
public:
    using TTextShape::TTextShape;

    struct TDigitMetrics {
        int Digit = 0, Separator = 0, Apostrophe = 0, HalfLine = 0;
    };
    bool IsDigital() const;
    // On the canvas font of the panel.
    TDigitMetrics DigitMetrics(TCustomZebPanel& panel) const;
    // The first "." or "," at the separator advance, every other character at the digit advance.
    static int DigitalTextWidth(const String& text, const TDigitMetrics& metrics);

    int AlignTextStart(TCustomZebPanel& panel, const String& text, const TRect& box) override;
    void MeasureText(TCustomZebPanel& panel, const String& text, int& width, int& height, int& lines,
                     TTextFormat format) override;
    void PaintTextLine(TCustomZebPanel& panel, int x, TPoint center, double angle, bool html, const String& text, int z,
                       int y) override;
};

class TNumericMarker : public TAnnotationTool {
    TV_CLASS(TNumericMarker, TAnnotationTool)
public:
    explicit TNumericMarker(TComponent* owner);
    ~TNumericMarker() override;
    void SetActive(bool value) override;
    TNumericGauge* Gauge() const { return gauge_; }
    void SetGauge(TNumericGauge* gauge) { gauge_ = gauge; }

private:
    TNumericGauge* gauge_ = nullptr;
};

// The gauge's own markers, not the chart's tools; frees them when cleared.
class TNumericMarkers : public TChartTools {
public:
    explicit TNumericMarkers(TNumericGauge* gauge) : gauge_(gauge) {}
    TNumericGauge* Gauge() const { return gauge_; }
    TNumericMarker* Marker(int index) const { return static_cast<TNumericMarker*>(GetTool(index)); }
    TNumericMarker* AddMarker(const String& text);
    TNumericMarker* AddStyledMarker(const String& text, int fontSize, int backIndex, int fontIndex,
                                    TAlignment alignment, TAnnotationPosition position);

private:
    TNumericGauge* gauge_;
};

class TNumericGauge : public TCustomGauge {
    TV_CLASS(TNumericGauge, TCustomGauge)
public:
    explicit TNumericGauge(TComponent* owner);
    ~TNumericGauge() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;

    TNumericMarkers& Markers() const { return *markers_; }
    // Items 0, 1 and 2; reading one first adds plain markers until the list is long enough.
    TNumericMarker* ValueMarker() { return ensureMarker(0); }
    TNumericMarker* UnitsMarker() { return ensureMarker(1); }
    TNumericMarker* TitleMarker() { return ensureMarker(2); }
    TDigitalFont DigitalFont() const { return digitalFont_; }
    void SetDigitalFont(TDigitalFont value);
    void SetValue(double value) override;
    void SetValueFormat(const String& value) override;
    void UpdateValueText();

    // Only frames made on demand.
    TFramedBorder* Frame();
    void SetFrame(TFramedBorder* value);
    TFramedBorder* GaugeFrame() const override { return frame_.get(); }

    void ApplyColorScheme(const TColor* colors, int highIndex) override;
    void DrawVisiblePoints() override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void ApplyGalleryStyle(int index) override;
    void SetupGalleryPreview() override;

protected:
    void DefineProperties(TFiler& filer) override;

private:
    TNumericMarker* ensureMarker(int index);
    void readMarkers(TStream& stream);
    void writeMarkers(TStream& stream);

    TDigitalFont digitalFont_ = dfBar;
    std::unique_ptr<TNumericMarkers> markers_;
    std::unique_ptr<TFramedBorder> frame_;
};
