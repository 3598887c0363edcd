/*
 * Lets a series colour by value through a hidden palette series kept in a chart of its own. The
 * palette settings are forwarded to that inner series, and a repaint asked of its host chart goes
 * on to the owner series instead. SetValueRange gives the inner series its span, so it comes
 * before the colour lookups that depend on it.
 */
#include "chart/series_ext/grid3d/SeriesColorPalette.h"

#include "platform/classes/Published.h"

TV_PUBLISHED(TPaletteSeries) {}

TV_PUBLISHED(TSpecialChart) {}

void TSpecialChart::Invalidate()
{
    // Without an owner series the request is simply dropped.
    if (ownerSeries_) ownerSeries_->InvalidateChart();
}

TSeriesColorPalette::TSeriesColorPalette(TChartSeries* owner)
    : owner_(owner), hostChart_(new TSpecialChart), innerSeries_(new TPaletteSeries(nullptr))
{
    // Set before the inner series joins, so that a repaint asked for while it joins already has a
    // target.
    hostChart_->SetOwnerSeries(owner);
    innerSeries_->SetParentChart(hostChart_.get());
}

TSeriesColorPalette::~TSeriesColorPalette() = default;

void TSeriesColorPalette::Assign(TPersistent* source)
{
    // The owner links are not touched, so the copy goes on repainting its own owner's chart. A
    // null source fails the cast and ends in the base class.
    if (auto* other = dynamic_cast<TSeriesColorPalette*>(source))
        innerSeries_->Assign(other->innerSeries_.get());
    else
        TPersistent::Assign(source);
}

// The range is passed as data: for 0 and 10 the inner series holds the points (0, 0, 0) and (0,
// 10, 0) and nothing else. The inner scope ends the update block before PrepareDraw works on the
// new points.
void TSeriesColorPalette::SetValueRange(TColor color, double min, double max)
{
    {
        const TPointUpdateBlock block(*innerSeries_);
        innerSeries_->RemoveAllPoints();
        innerSeries_->InsertXYZ(0, min, 0);
        innerSeries_->InsertXYZ(0, max, 0);
        innerSeries_->SetSeriesColor(color);
    }
    innerSeries_->PrepareDraw();
}

TV_PUBLISHED(TSeriesColorPalette)
{
    PropColor("EndColor", &TSeriesColorPalette::EndColor, &TSeriesColorPalette::SetEndColor, clWhite);
    Prop("LegendEvery", &TSeriesColorPalette::LegendEvery, &TSeriesColorPalette::SetLegendEvery, 1);
    PropColor("MidColor", &TSeriesColorPalette::MidColor, &TSeriesColorPalette::SetMidColor, clNullPoint);
    Prop("PaletteMin", &TSeriesColorPalette::PaletteMin, &TSeriesColorPalette::SetPaletteMin);
    Prop("PaletteStep", &TSeriesColorPalette::PaletteStep, &TSeriesColorPalette::SetPaletteStep);
    Prop("PaletteSteps", &TSeriesColorPalette::PaletteSteps, &TSeriesColorPalette::SetPaletteSteps, 32);
    PropEnum("PaletteStyle", &TSeriesColorPalette::PaletteStyle, &TSeriesColorPalette::SetPaletteStyle, psPale,
             TZebPaletteStyleNames);
    PropColor("StartColor", &TSeriesColorPalette::StartColor, &TSeriesColorPalette::SetStartColor,
              clNavy);
    Prop("UseColorRange", &TSeriesColorPalette::UseColorRange, &TSeriesColorPalette::SetUseColorRange, true);
    Prop("UsePalette", &TSeriesColorPalette::UsePalette, &TSeriesColorPalette::SetUsePalette, false);
    Prop("UsePaletteMin", &TSeriesColorPalette::UsePaletteMin, &TSeriesColorPalette::SetUsePaletteMin, false);
}
