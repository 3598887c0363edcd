/*
 * Turns the shared drawing of TCustomSeries into distinct kinds of chart by presetting its
 * switches for lines, area and pointers. Constructors choose the presets, and Assign restores the
 * kind's own after the base has copied another series, so a copy never changes kind. The
 * horizontal classes swap the roles of X and Y and place marks beside their points. Only the area
 * adds state: a fixed origin that widens the value range, and a group number that decides which
 * areas stack together and share a depth slot. Gallery styles work as a pair, a list of names and
 * a switch on their positions.
 */
#pragma once
// The concrete line family: line and horizontal line, point (scatter), area and horizontal area.
#include <iterator>

#include "chart/series/CustomSeries.h"

enum TMultiArea { maNone, maStacked, maStacked100 };
inline constexpr const char* TMultiAreaNames[] = {"maNone", "maStacked", "maStacked100"};
// The names are looked up by enum value, so they must stand in the enum's order; the assertion
// catches a missing name but not a swapped one.
static_assert(std::size(TMultiAreaNames) == maStacked100 + 1);

class TLineSeries : public TCustomSeries {
    TV_CLASS(TLineSeries, TCustomSeries)
public:
    explicit TLineSeries(TComponent* owner);
    void Assign(TPersistent* source) override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void GetLegendSymbolStyle(int index, TColor& backColor, TBrushStyle& style) const override;
    void ApplyGalleryStyle(int index) override;
};

class THorizLineSeries : public TLineSeries {
    TV_CLASS(THorizLineSeries, TLineSeries)
public:
    explicit THorizLineSeries(TComponent* owner);
    int MarkGap() const override;
    void DrawPointMark(int index, const String& text, TSeriesMarkPosition& position) override;
};

class TPointSeries : public TCustomSeries {
    TV_CLASS(TPointSeries, TCustomSeries)
public:
    explicit TPointSeries(TComponent* owner);
    void Assign(TPersistent* source) override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void SetColorEachPoint(bool value) override;
    void ApplyGalleryStyle(int index) override;
    void SetTransparency(int value) override;
    // Pointers 6 pixels (4 in a narrow chart); the chart's second series draws triangles.
    void SetupGalleryPreview() override;
    // Returning false in a derived class limits the gallery to the first five styles, both in the
    // list and when one is applied.
    virtual bool OffersPointerStyles() const { return true; }

private:
    void presetPoint();
};

class TAreaSeries : public TCustomSeries {
    TV_CLASS(TAreaSeries, TCustomSeries)
public:
    explicit TAreaSeries(TComponent* owner);
    void Assign(TPersistent* source) override;

    double YOrigin() const { return yOrigin_; }
    // Setting the origin has no effect on range or drawing origin until UseYOrigin is on.
    void SetYOrigin(double value) { Change(yOrigin_, value); }
    bool UseYOrigin() const { return useYOrigin_; }
    void SetUseYOrigin(bool value) { Change(useYOrigin_, value); }
    int StackGroup() const { return stackGroup_; }
    void SetStackGroup(int value) { Change(stackGroup_, value); }
    TMultiArea MultiArea() const;
    void SetMultiArea(TMultiArea value);

    void ReserveZSlot() override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void FillLegendSymbol(int index, const TRect& rect) override;
    void GetLegendSymbolStyle(int index, TColor& backColor, TBrushStyle& style) const override;
    void ApplyGalleryStyle(int index) override;
    double HighestX() override;
    double HighestY() override;
    double LowestX() override;
    double LowestY() override;
    bool IsStackOrderForward(int index) const override;
    bool StacksWith(const TCustomSeries* series) const override;
    int OriginPixel(int index) const override;
    void UseDefaultColor() override;
    TZebGradient* GetGradient() override;

private:
    // In units of the value axis, which is X for a horizontal area; OriginPixel converts it as a
    // main value.
    double yOrigin_ = 0;
    bool useYOrigin_ = false;
    // Compared for equality only, so the numbers carry no order.
    int stackGroup_ = 0;
};

class THorizAreaSeries : public TAreaSeries {
    TV_CLASS(THorizAreaSeries, TAreaSeries)
public:
    explicit THorizAreaSeries(TComponent* owner);
    void DrawPointMark(int index, const String& text, TSeriesMarkPosition& position) override;
    int DefaultSampleCount() const override { return 10; }
};
