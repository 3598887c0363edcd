// The line, horizontal line, point, area and horizontal area series: settings of the family base.
#include "chart/series/LineSeries.h"

#include <algorithm>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/Published.h"

namespace {

// A string literal can't be a template argument, so each name is a constexpr array whose address
// can be one. Each array gives a distinct class whose EditorFormClassName returns that text. An
// empty subclass per editor isn't needed.
template <const char* Name>
class TNamedEditorClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return Name; }
};
constexpr char CustomSeriesEditor[] = "TCustomSeriesEditor";
constexpr char PointerEditor[] = "TSeriesPointerEditor";
constexpr char AreaEditor[] = "TAreaSeriesEditor";
using TCustomSeriesClass = TNamedEditorClass<CustomSeriesEditor>;
using TPointSeriesClass = TNamedEditorClass<PointerEditor>;
using TAreaSeriesClass = TNamedEditorClass<AreaEditor>;

}  // namespace

// The settings line and area series publish alike.
template <class T>
static void publishLineAndArea(TPublishedBuilder<T>& b)
{
    // The members are named through T, so anything listed here must exist in both TLineSeries and
    // TAreaSeries, their own or inherited. Settings only one of them has belong in that class's
    // own block below.
    b.Prop("ColorEachLine", &T::ColorEachLine, &T::SetColorEachLine, true);
    b.Prop("Dark3D", &T::Dark3D, &T::SetDark3D, true);
    b.PropEnum("DrawStyle", &T::DrawStyle, &T::SetDrawStyle, dsSegments, TCustomSeriesDrawStyleNames);
    b.Prop("Gradient", &T::Gradient, &T::SetGradient);
    b.Prop("InflateMargins", &T::InflateMargins, &T::SetInflateMargins, true);
    b.Prop("InvertedStairs", &T::InvertedStairs, &T::SetInvertedStairs, false);
    b.Prop("LinePen", &T::LinePen, &T::SetLinePen);
    b.Prop("PointerBehind", &T::PointerBehind, &T::SetPointerBehind, false);
    b.Prop("Stairs", &T::Stairs, &T::SetStairs, false);
}

TV_PUBLISHED_AS(TLineSeries, TCustomSeriesClass)
{
    Prop("Brush", &TLineSeries::Brush, &TLineSeries::SetBrush);
    publishLineAndArea<TLineSeries>(*this);
    Prop("Emboss", &TLineSeries::Emboss, &TLineSeries::SetEmboss);
    PropEnum("LineBrush", &TLineSeries::LineBrush, &TLineSeries::SetLineBrush, bsSolid, TBrushStyleNames);
    Prop("LineHeight", &TLineSeries::LineHeight, &TLineSeries::SetLineHeight, 0);
    Prop("OutLine", &TLineSeries::OutLine, &TLineSeries::SetOutLine).Stored(&TLineSeries::HasOutLine);
    Prop("Shadow", &TLineSeries::Shadow, &TLineSeries::SetShadow);
    PropEnum("Stacked", &TLineSeries::Stacked, &TLineSeries::SetStacked, cssNone, TCustomSeriesStackNames);
}

TV_PUBLISHED_AS(THorizLineSeries, TCustomSeriesClass) {}

TV_PUBLISHED_AS(TPointSeries, TPointSeriesClass)
{
    PropEnum("Stacked", &TPointSeries::Stacked, &TPointSeries::SetStacked, cssNone, TCustomSeriesStackNames);
}

TV_PUBLISHED_AS(TAreaSeries, TAreaSeriesClass)
{
    PropEnum("AreaBrush", &TAreaSeries::AreaBrush, &TAreaSeries::SetAreaBrush, bsSolid, TBrushStyleNames);
    Prop("AreaChartBrush", &TAreaSeries::AreaChartBrush, &TAreaSeries::SetAreaChartBrush);
    PropColor("AreaColor", &TAreaSeries::AreaColor, &TAreaSeries::SetAreaColor, clAutomatic);
    Prop("AreaLinesPen", &TAreaSeries::AreaLinesPen, &TAreaSeries::SetAreaLinesPen);
    Prop("DrawArea", &TAreaSeries::DrawArea, &TAreaSeries::SetDrawArea, false);
    publishLineAndArea<TAreaSeries>(*this);
    PropEnum("MultiArea", &TAreaSeries::MultiArea, &TAreaSeries::SetMultiArea, maNone, TMultiAreaNames);
    // The 0 and false given for StackGroup and UseYOrigin match the initial values of stackGroup_
    // and useYOrigin_ in the class; change them in pairs.
    Prop("StackGroup", &TAreaSeries::StackGroup, &TAreaSeries::SetStackGroup, 0);
    Prop("UseYOrigin", &TAreaSeries::UseYOrigin, &TAreaSeries::SetUseYOrigin, false);
    Prop("YOrigin", &TAreaSeries::YOrigin, &TAreaSeries::SetYOrigin).NoDefault();
}

TV_PUBLISHED_AS(THorizAreaSeries, TAreaSeriesClass) {}

// ---- line ----

TLineSeries::TLineSeries(TComponent* owner) : TCustomSeries(owner)
{
    walksColumns_ = true;
    SetDrawLines(true);
    Pointer()->PresetVisible(false);
    SetSinglePointResult(false);
    SetDrawBeyondLastVisible(true);
}

// The base copies first and the line's own traits are set again after it, so that a copy from an
// area or point series still draws as a line. Pointers keep what the base left when the source is
// a line series, THorizLineSeries included; any other source hides them. A null source skips that
// test but still gets the two draw settings.
void TLineSeries::Assign(TPersistent* source)
{
    TCustomSeries::Assign(source);
    if (source && !dynamic_cast<TLineSeries*>(source)) Pointer()->SetVisible(false);
    SetDrawArea(false);
    SetDrawLines(true);
}

void TLineSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustomSeries::ListGalleryStyles(add);
    // Counted from 1, a name's place is its case in ApplyGalleryStyle: "Stairs" is 1, "Outline" is
    // 8. Insert or move a name in both places.
    for (const char* name : {"Stairs", "Points", "Height", "Hollow", "Colors", "Marks", "No Border", "Outline"})
        add(name);
}

// Besides returning the brush style this selects the line's pen on the chart's canvas, so it
// affects what is drawn next although it is const. backColor stays as the caller set it, and
// without a chart only the style is given.
void TLineSeries::GetLegendSymbolStyle(int, TColor&, TBrushStyle& style) const
{
    if (TCustomAxisPanel* chart = ParentChart()) chart->Canvas3D()->UsePen(*LinePen());
    style = LineBrush();
}

void TLineSeries::ApplyGalleryStyle(int index)
{
    switch (index) {
    case 1: SetStairs(true); break;
    case 2: Pointer()->SetVisible(true); break;
    case 3: SetLineHeight(5); break;
    case 4: SetLineBrush(bsClear); break;
    case 5: SetColorEachPoint(true); break;
    case 6: Marks().SetVisible(true); break;
    case 7: Pen()->SetVisible(false); break;
    case 8: OutLine()->SetVisible(true); break;
    default: break;
    }
}

THorizLineSeries::THorizLineSeries(TComponent* owner) : TLineSeries(owner)
{
    // The points of a horizontal line run along Y, so the Y values are the ordered list and the X
    // values keep the order they come in.
    MakeHorizontal();
    scanVisibleRange_ = false;
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
}

int THorizLineSeries::MarkGap() const { return ParentChart() ? ParentChart()->WidestMarkWidth() : 0; }

// Beside the point and centred on it: right of it, or left of it for a point left of the origin.
void THorizLineSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    const TMarksCallout& callout = *Marks().Callout();
    int shift = callout.Length() + callout.Distance();
    // Decided before ArrowFrom.X is moved below, since the test needs the point's own position.
    const bool leftwards = position.ArrowFrom.X < OriginPixel(index);
    // With Length 10, Distance 4 and Width 40 the shift is 14 to the right, or -14 - 40 = -54 to
    // the left, as a mark on the left must also clear its own width. Adding half the width then
    // moves LeftTop.X by 34 or by -34, the same amount on either side.
    if (leftwards) shift = -shift - position.Width;
    position.LeftTop.X += shift + position.Width / 2;
    position.LeftTop.Y += position.Height / 2;
    position.ArrowTo.X += shift;
    position.ArrowFrom.X += leftwards ? -callout.Distance() : callout.Distance();
    TCustomSeries::DrawPointMark(index, text, position);
}

// ---- point ----

TPointSeries::TPointSeries(TComponent* owner) : TCustomSeries(owner)
{
    presetPoint();
    Pointer()->PresetVisible(true);
    Marks().Callout()->InitLength(0);
}

// What makes the series a scatter: visible pointers, with no area, no line and no clicks on a
// line. The constructor and Assign share it; Assign runs it after the base copy, so a line or area
// source can't bring its drawing mode along.
void TPointSeries::presetPoint()
{
    Pointer()->SetVisible(true);
    SetDrawArea(false);
    SetDrawLines(false);
    SetClickableLine(false);
}

void TPointSeries::Assign(TPersistent* source)
{
    TCustomSeries::Assign(source);
    presetPoint();
}

void TPointSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustomSeries::ListGalleryStyles(add);
    // These five are styles 1 to 5 of ApplyGalleryStyle and the ten shapes below are 6 to 15. Both
    // methods ask OffersPointerStyles, so a class that declines the shapes neither lists nor
    // applies them.
    for (const char* name : {"Colors", "Marks", "Hollow", "No Border", "Gradient"}) add(name);
    if (OffersPointerStyles())
        for (const char* name :
             {"Point 2D", "Triangle", "Star", "Circle", "Down Tri.", "Cross", "Diamond", "Hexagon", "Donut", "Arrow"})
            add(name);
}

void TPointSeries::SetColorEachPoint(bool value)
{
    TCustomSeries::SetColorEachPoint(value);
    // Turning the setting on gives up a fixed pointer colour for the automatic one. Turning it off
    // again does not bring the earlier colour back.
    if (value) Pointer()->Brush()->SetColor(clAutomatic);
}

void TPointSeries::SetupGalleryPreview()
{
    TCustomSeries::SetupGalleryPreview();
    TCustomAxisPanel* chart = ParentChart();
    // The larger size needs a width of at least 50; without a chart the smaller one is used.
    const int size = chart && chart->Width() > 49 ? 6 : 4;
    Pointer()->SetHorizSize(size);
    Pointer()->SetVertSize(size);
    // The count is tested first, so the series at index 1 is asked for only when there is one.
    if (chart && chart->SeriesList().Count() > 1 && chart->GetSeriesAt(1) == this) Pointer()->SetStyle(psTriangle);
}

void TPointSeries::ApplyGalleryStyle(int index)
{
    switch (index) {
    case 1: SetColorEachPoint(true); return;
    case 2: Marks().SetVisible(true); return;
    case 3: Pointer()->Brush()->SetStyle(bsClear); return;
    case 4: Pointer()->Pen()->SetVisible(false); return;
    case 5: Pointer()->Gradient()->SetVisible(true); return;
    default: break;
    }
    if (!OffersPointerStyles()) return;
    static constexpr TSeriesPointerStyle styles[] = {psTriangle, psStar, psCircle, psDownTriangle,
                                                     psCross, psDiamond, psHexagon, psDonut, psArrow};
    if (index == 6) {
        Pointer()->SetDraw3D(false);
    } else if (index >= 7 && index <= 15) {
        // The table starts at style 7: index 9 takes styles[2], psCircle, and index 15 takes
        // styles[8], psArrow, the last entry. A new shape needs a name in ListGalleryStyles at the
        // same place and a higher upper bound here.
        Pointer()->SetStyle(styles[index - 7]);
        if (index == 9) Pointer()->SetSymbolSize(8);
    }
}

void TPointSeries::SetTransparency(int value)
{
    TCustomSeries::SetTransparency(value);
    // The pointers hold a transparency of their own, so they are given the series' new value too.
    Pointer()->SetTransparency(static_cast<TZebTransparency>(value));
}

// ---- area ----

TAreaSeries::TAreaSeries(TComponent* owner) : TCustomSeries(owner)
{
    walksColumns_ = true;
    SetDrawArea(true);
    Pointer()->PresetVisible(false);
    SetSinglePointResult(false);
    SetDrawBeyondLastVisible(true);
}

void TAreaSeries::Assign(TPersistent* source)
{
    TCustomSeries::Assign(source);
    SetDrawArea(true);
    SetDrawLines(true);
    // Only another area series has an origin, its switch and a stack group to copy. Any other
    // source leaves these three as they are and hides the pointers. A field added to TAreaSeries
    // has to be added here to be copied.
    if (auto* other = dynamic_cast<TAreaSeries*>(source)) {
        yOrigin_ = other->yOrigin_;
        stackGroup_ = other->stackGroup_;
        useYOrigin_ = other->useYOrigin_;
    } else if (source) {
        Pointer()->SetVisible(false);
    }
}

// There is no field behind MultiArea: it is read from Stacked and written through SetStacked, so
// the two can't disagree. Any stacking other than cssStack and cssStack100 reads as maNone.
TMultiArea TAreaSeries::MultiArea() const
{
    switch (Stacked()) {
    case cssStack: return maStacked;
    case cssStack100: return maStacked100;
    default: return maNone;
    }
}

void TAreaSeries::SetMultiArea(TMultiArea value)
{
    // Compares the mapped value: setting maNone while Stacked holds a mode that reads as maNone
    // leaves that mode in place.
    if (value == MultiArea()) return;
    SetStacked(value == maStacked ? cssStack : value == maStacked100 ? cssStack100 : cssNone);
}

// Stacked areas share one depth slot. The series before this one are searched for the first active
// one it stacks with, and its slot is taken over, so slots must be reserved in series order. With
// stacked areas A, B and C in groups 0, 1 and 0, A and B reserve their own and C takes A's.
void TAreaSeries::ReserveZSlot()
{
    if (MultiArea() == maNone) {
        TCustomSeries::ReserveZSlot();
        return;
    }
    TCustomAxisPanel* chart = ParentChart();
    if (chart)
        for (int i = 0; i < chart->NumSeries(); ++i) {
            TChartSeries* s = chart->GetSeriesAt(i);
            if (s == this) break;
            auto* other = dynamic_cast<TCustomSeries*>(s);
            if (other && other->Active() && StacksWith(other)) {
                SetZSlot(other->GetZSlot());
                return;
            }
        }
    // The first of its stack, or a series without a chart, reserves a slot by the general rule,
    // passing over TCustomSeries, whose version serves unstacked areas only.
    TChartSeries::ReserveZSlot();
}

void TAreaSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustomSeries::ListGalleryStyles(add);
    // Counted from 1, these are the cases of ApplyGalleryStyle: "Stairs" is 1, "Gradient" is 9.
    // Keep the two in step.
    for (const char* name : {"Stairs", "Marks", "Colors", "Hollow", "No Lines", "Stack", "Stack 100%", "Points",
                             "Gradient"})
        add(name);
}

// Picks the brush, then lets the base fill the symbol with it. Each SelectBrush replaces the one
// before, so the order is a ranking: an image in the area brush wins over a visible gradient,
// which wins over the plain series brush.
void TAreaSeries::FillLegendSymbol(int index, const TRect& rect)
{
    if (TCustomAxisPanel* chart = ParentChart()) {
        TCanvas3D& canvas = *chart->Canvas3D();
        if (AreaChartBrush()->HasVisibleGradient())
            canvas.SelectBrush(*AreaChartBrush(), SeriesColor(), Brush()->BackColor());
        else
            canvas.SelectBrush(*Brush(), SeriesColor(), Brush()->Color());
        if (AreaChartBrush()->Image() && AreaChartBrush()->Image()->Graphic()) {
            TColor fill = AreaChartBrush()->Color();
            // An automatic colour becomes the series colour for index -1 and the legend colour of
            // the point for any other index.
            if (fill == clAutomatic) fill = index == -1 ? SeriesColor() : GetLegendColor(index);
            TColor back = AreaColor() != clAutomatic ? AreaColor() : fill;
            // An automatic AreaColor makes back equal to fill, and an image drawn in two equal
            // colours would not show, so white takes its place.
            if (back == fill) back = clWhite;
            canvas.SelectBrush(*AreaChartBrush(), fill, back);
        }
    }
    TCustomSeries::FillLegendSymbol(index, rect);
}

void TAreaSeries::GetLegendSymbolStyle(int, TColor& backColor, TBrushStyle& style) const
{
    if (AreaColor() != clAutomatic) backColor = AreaColor();
    if (TCustomAxisPanel* chart = ParentChart()) chart->Canvas3D()->UsePen(*AreaLinesPen());
    style = AreaBrush();
}

void TAreaSeries::ApplyGalleryStyle(int index)
{
    switch (index) {
    case 1: SetStairs(true); break;
    case 2: Marks().SetVisible(true); break;
    case 3: SetColorEachPoint(true); break;
    case 4: SetAreaBrush(bsClear); break;
    case 5: AreaLinesPen()->SetVisible(false); break;
    case 6: SetMultiArea(maStacked); break;
    case 7: SetMultiArea(maStacked100); break;
    case 8: Pointer()->SetVisible(true); break;
    case 9: Gradient()->SetVisible(true); break;
    default: break;
    }
}

double TAreaSeries::HighestY()
{
    const double r = TCustomSeries::HighestY();
    // Widens the range so that a fixed origin lies within it: values from 10 to 40 with an origin
    // of 0 give 0 to 40. This pair acts when Y holds the values, the X pair below when X does, so
    // the origin touches one direction only.
    return useYOrigin_ && YMandatory() ? std::max(r, yOrigin_) : r;
}

double TAreaSeries::LowestY()
{
    const double r = TCustomSeries::LowestY();
    return useYOrigin_ && YMandatory() ? std::min(r, yOrigin_) : r;
}

double TAreaSeries::HighestX()
{
    const double r = TCustomSeries::HighestX();
    return useYOrigin_ && !YMandatory() ? std::max(r, yOrigin_) : r;
}

double TAreaSeries::LowestX()
{
    const double r = TCustomSeries::LowestX();
    return useYOrigin_ && !YMandatory() ? std::min(r, yOrigin_) : r;
}

// A stack's order follows the direction of the value axis and is the same at every index: forward,
// unless the axis is inverted. With no axis it is forward.
bool TAreaSeries::IsStackOrderForward(int index) const
{
    if (MultiArea() == maNone) return TCustomSeries::IsStackOrderForward(index);
    const TChartAxis* axis = GetValueAxis();
    return !(axis && axis->Inverted());
}

bool TAreaSeries::StacksWith(const TCustomSeries* series) const
{
    auto* area = dynamic_cast<const TAreaSeries*>(series);
    // Narrows the base's conditions: the other series must also be an area with the same group
    // number. ReserveZSlot relies on this to keep groups in separate slots.
    return TCustomSeries::StacksWith(series) && area && area->stackGroup_ == stackGroup_;
}

int TAreaSeries::OriginPixel(int index) const
{
    // A fixed origin gives one pixel for all points; without it the base finds the origin of each
    // index.
    return useYOrigin_ ? MainValueToScreen(yOrigin_) : TCustomSeries::OriginPixel(index);
}

void TAreaSeries::UseDefaultColor()
{
    TCustomSeries::UseDefaultColor();
    // An automatic brush colour makes FillLegendSymbol fall back to the series or legend colour,
    // so a colour set earlier must be cleared here.
    AreaChartBrush()->SetStyle(bsSolid);
    AreaChartBrush()->SetColor(clAutomatic);
    AreaChartBrush()->SetBackColor(clAutomatic);
}

// The series keeps no gradient apart from the area brush's; changing one changes the other.
TZebGradient* TAreaSeries::GetGradient() { return AreaChartBrush()->Gradient(); }

// Always right of the point, centred on it.
void THorizAreaSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    const TMarksCallout& callout = *Marks().Callout();
    const int shift = callout.Length() + callout.Distance();
    // Set from ArrowTo.Y outright, not shifted: with ArrowTo.Y 100 and Height 20 the top is 90.
    // ArrowFrom.Y then takes the same 100, which makes the arrow level.
    position.LeftTop.Y = position.ArrowTo.Y - position.Height / 2;
    position.LeftTop.X += shift + position.Width / 2;
    position.ArrowTo.X += shift;
    position.ArrowFrom.Y = position.ArrowTo.Y;
    position.ArrowFrom.X += callout.Distance();
    TCustomSeries::DrawPointMark(index, text, position);
}

THorizAreaSeries::THorizAreaSeries(TComponent* owner) : TAreaSeries(owner)
{
    MakeHorizontal();
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
    // A virtual call in a constructor stops at the class being built, so an override of
    // GetGradient in a class derived from this one would not be reached here.
    GetGradient()->InitDirection(gdRightLeft);
}
