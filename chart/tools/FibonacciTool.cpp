/*
 * Draws a trend between two points held in axis values, with percentage levels shown as arcs, fan
 * lines or horizontal retracement lines. The levels live in a collection owned by the tool, each
 * with its own pen, and a change to a level invalidates the chart. At the end of a chart draw,
 * ChartDrawStage checks the axes, sets the clip, then draws the trend and the levels, which
 * convert values to pixels through ScreenPoint. The levels are streamed only when they differ from
 * the defaults, and an emptied list gets a mark of its own.
 */
#include "chart/tools/FibonacciTool.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ValueList.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Streams.h"

namespace {

class TFibonacciToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TFibonacciEditor"; }
    String GalleryName() const override { return "Fibonacci"; }
    String GalleryHint() const override { return "Draws Fibonacci arcs and fans over financial data."; }
};

}  // namespace

TV_PUBLISHED(TFibonacciItem)
{
    Prop("Pen", &TFibonacciItem::Pen, &TFibonacciItem::SetPen);
    Prop("Value", &TFibonacciItem::Value, &TFibonacciItem::SetValue, 0.0);
}

TV_PUBLISHED(TFibonacciLevels) {}

TV_PUBLISHED_AS(TFibonacciTool, TFibonacciToolClass)
{
    PropEnum("DrawStyle", &TFibonacciTool::DrawStyle, &TFibonacciTool::SetDrawStyle, fsArc, TFibonacciStyleNames);
    Prop("EndX", &TFibonacciTool::EndX, &TFibonacciTool::SetEndX, 0.0);
    Prop("EndY", &TFibonacciTool::EndY, &TFibonacciTool::SetEndY, 0.0);
    Prop("LabelsAngle", &TFibonacciTool::LabelsAngle, &TFibonacciTool::SetLabelsAngle, 90);
    Prop("LabelsFont", &TFibonacciTool::LabelsFont, &TFibonacciTool::SetLabelsFont);
    Prop("Levels", &TFibonacciTool::Levels, &TFibonacciTool::SetLevels).Stored(&TFibonacciTool::IsLevelsStored);
    Prop("Pen", &TFibonacciTool::Pen, &TFibonacciTool::SetPen);
    Prop("ShowLabels", &TFibonacciTool::ShowLabels, &TFibonacciTool::SetShowLabels, true);
    Prop("StartX", &TFibonacciTool::StartX, &TFibonacciTool::SetStartX, 0.0);
    Prop("StartY", &TFibonacciTool::StartY, &TFibonacciTool::SetStartY, 0.0);
    Prop("TrendPen", &TFibonacciTool::TrendPen, &TFibonacciTool::SetTrendPen);
}

namespace {

// What a stream holds of a level's pen: every setting, down to its fill's gradient stops.
String fibonacciPenText(TZebPen& pen)
{
    TStringStream stream;
    TWriter writer(stream);
    writer.WriteProperties(&pen);
    // Ends the property list, as the properties are written here without the component around them
    // that would normally close it.
    writer.WriteListEnd();
    return stream.DataString();
}

}  // namespace

// ---- levels ----

TFibonacciItem::TFibonacciItem(TCollection* collection)
    : TCollectionItem(collection), pen_(std::make_unique<TZebPen>(TNotifyEvent([this](TObject*) { repaint(); })))
{
}

TFibonacciItem::~TFibonacciItem() = default;

void TFibonacciItem::repaint()
{
    // An item may stand outside a collection, or in one without a tool; it then changes without
    // repainting anything.
    auto* levels = dynamic_cast<TFibonacciLevels*>(Collection());
    if (levels && levels->Tool()) levels->Tool()->InvalidateChart();
}

void TFibonacciItem::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TFibonacciItem*>(source)) {
        pen_->Assign(s->pen_.get());
        // Goes through the setter so that a new value repaints the chart; the pen reports its own
        // changes through the handler given to it in the constructor.
        SetValue(s->value_);
    } else {
        TCollectionItem::Assign(source);
    }
}

void TFibonacciItem::SetPen(TZebPen* value) { pen_->Assign(value); }

void TFibonacciItem::SetValue(double value)
{
    if (AssignIfChanged(value_, value)) repaint();
}

TFibonacciLevels::TFibonacciLevels(TFibonacciTool* tool)
    : TOwnedCollection(tool, TFibonacciItem::StaticClass()), tool_(tool)
{
}

TFibonacciItem* TFibonacciLevels::AddLevel(double value)
{
    // The cast holds because the constructor registers TFibonacciItem as the collection's item
    // class.
    auto* item = static_cast<TFibonacciItem*>(Add());
    item->SetValue(value);
    return item;
}

void TFibonacciLevels::Update(TCollectionItem* item)
{
    TOwnedCollection::Update(item);
    if (tool_) tool_->InvalidateChart();
}

// ---- tool ----

TFibonacciTool::TFibonacciTool(TComponent* owner)
    : TZebCustomToolSeries(owner),
      levels_(std::make_unique<TFibonacciLevels>(this)),
      labelsFont_(std::make_unique<TZebFont>(TNotifyEvent(static_cast<TCustomChartElement*>(this),
                                                          &TCustomChartElement::StyleChanged))),
      trendPen_(CreatePen())
{
    trendPen_->SetColor(clRed);
    // IsLevelsStored compares against this same list by position, so the levels must be added in
    // its order and with untouched pens.
    for (const double ratio : DefaultLevels) levels_->AddLevel(ratio);
}

TFibonacciTool::~TFibonacciTool() = default;

void TFibonacciTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TFibonacciTool*>(source)) {
        // The plain fields are copied without their setters, while the levels, font and pen are
        // copied by content, so each tool keeps its own objects.
        drawStyle_ = s->drawStyle_;
        startX_ = s->startX_;
        startY_ = s->startY_;
        endX_ = s->endX_;
        endY_ = s->endY_;
        labelsAngle_ = s->labelsAngle_;
        showLabels_ = s->showLabels_;
        levels_->Assign(s->levels_.get());
        labelsFont_->Assign(s->labelsFont_.get());
        trendPen_->Assign(s->trendPen_.get());
    }
    TZebCustomToolSeries::Assign(source);
}

void TFibonacciTool::SetSeries(TChartSeries* value)
{
    TZebCustomToolSeries::SetSeries(value);
    // The working axes can change with the series, which moves the whole figure even though its
    // values stay the same.
    InvalidateChart();
}

// These setters copy the content; the object passed in stays with the caller.
void TFibonacciTool::SetLevels(TFibonacciLevels* value) { levels_->Assign(value); }
void TFibonacciTool::SetLabelsFont(TZebFont* value) { labelsFont_->Assign(value); }
void TFibonacciTool::SetTrendPen(TZebPen* value) { trendPen_->Assign(value); }

bool TFibonacciTool::IsLevelsStored() const
{
    // One difference is enough to store the whole list: another count, a changed value or a
    // changed pen. The exact comparison of doubles works because untouched levels hold the very
    // constants they are compared with.
    if (levels_->Count() != static_cast<int>(DefaultLevels.size())) return true;
    TZebPen plain;
    const String plainText = fibonacciPenText(plain);
    for (int i = 0; i < levels_->Count(); ++i) {
        if (levels_->Level(i)->Value() != DefaultLevels[static_cast<size_t>(i)] ||
            fibonacciPenText(*levels_->Level(i)->Pen()) != plainText)
            return true;
    }
    return false;
}

void TFibonacciTool::DefineProperties(TFiler& filer)
{
    TZebCustomToolSeries::DefineProperties(filer);
    // A new tool already has the default levels, so an emptied list needs its own mark. It is
    // written only when the count is 0, and reading true clears the levels the constructor added.
    filer.DefineProperty(
        "NoLevels", [this](TReader& reader) { if (reader.ReadBoolean()) levels_->Clear(); },
        [](TWriter& writer) { writer.WriteBoolean(true); }, levels_->Count() == 0);
}

// ---- geometry ----

TChartAxis* TFibonacciTool::HorizAxis() const
{
    // The series' axis comes first, then the chart's bottom axis; null when there is no chart
    // either.
    if (TChartAxis* axis = WorkingHorizAxis()) return axis;
    return ParentChart() ? ParentChart()->BottomAxis() : nullptr;
}

TChartAxis* TFibonacciTool::VertAxis() const
{
    if (TChartAxis* axis = WorkingVertAxis()) return axis;
    return ParentChart() ? ParentChart()->LeftAxis() : nullptr;
}

TPoint TFibonacciTool::ScreenPoint(double x, double y) const
{
    // Needs both axes, which are not checked here; ChartDrawStage makes sure of them before it
    // draws.
    return {HorizAxis()->ValueToPixel(x), VertAxis()->ValueToPixel(y)};
}

// ---- drawing ----

void TFibonacciTool::label(TCanvas3D& canvas, TPoint at, double value, bool rotated)
{
    // The font is the caller's task: drawLevels selects it once before its loop.
    if (!showLabels_) return;
    if (rotated)
        canvas.RotatedTextOut(at.X, at.Y, FloatToStr(value), labelsAngle_);
    else
        canvas.TextOut(at.X, at.Y, FloatToStr(value));
}

void TFibonacciTool::drawTrend(TCanvas3D& canvas)
{
    // A hidden trend pen also drops the 0 and 100 labels of a retracement, since they are drawn
    // here.
    if (!trendPen_->Visible()) return;
    canvas.UsePen(*trendPen_);
    if (drawStyle_ == fsRetracement) {
        const TPoint a0 = ScreenPoint(startX_, startY_), a1 = ScreenPoint(endX_, startY_);
        const TPoint b0 = ScreenPoint(startX_, endY_), b1 = ScreenPoint(endX_, endY_);
        canvas.LineBetween(a0, a1);
        canvas.LineBetween(b0, b1);
        if (showLabels_) {
            canvas.UseFont(*labelsFont_);
            const bool falling = startY_ >= endY_;
            canvas.TextOut(a1.X, a1.Y, falling ? "100" : "0");
            canvas.TextOut(b1.X, b1.Y, falling ? "0" : "100");
        }
    } else {
        canvas.LineBetween(ScreenPoint(startX_, startY_), ScreenPoint(endX_, endY_));
    }
}

void TFibonacciTool::drawLevels(TCanvas3D& canvas)
{
    const TPoint start = ScreenPoint(startX_, startY_), end = ScreenPoint(endX_, endY_);
    // Compared in pixels, so a trend too short to see at the current zoom draws no levels.
    if (levels_->Count() == 0 || start == end) return;
    // Fan lines leave from the start of the trend, while arcs are centred on its end.
    anchor_ = drawStyle_ == fsFan ? start : end;
    canvas.UseFont(*labelsFont_);
    const double spanY = std::abs(startY_ - endY_);
    for (int i = 0; i < levels_->Count(); ++i) {
        const TFibonacciItem& level = *levels_->Level(i);
        const double value = level.Value();
        canvas.UsePen(*level.Pen());
        switch (drawStyle_) {
        case fsArc: {
            // The trend's length in pixels, of which each radius is a percentage: spans of 30 and
            // 40 pixels give 50, so level 61.8 gets 30.9, rounded to 31.
            const double whole = std::hypot(HorizAxis()->PixelSpan(std::abs(endX_ - startX_)),
                                            VertAxis()->PixelSpan(spanY));
            const int r = RoundHalfEven(whole * value * 0.01);
            // One half circle: the upper half for a rising trend, the lower one for a falling
            // trend. Ends that meet would be a whole circle on one canvas and nothing on another.
            canvas.ArcByAngles(anchor_.X - r, anchor_.Y - r, anchor_.X + r, anchor_.Y + r, 180.0f,
                               endY_ > startY_ ? 0.0f : 360.0f);
            label(canvas, {anchor_.X - r, anchor_.Y}, value, true);
            break;
        }
        case fsFan: {
            // A vertical trend has no slope to fan out.
            if (endX_ == startX_) return;
            TChartSeries* series = Series();
            // Fan lines run on to the series' last X value, or stop at EndX when there is no
            // series or it is empty.
            const double x1 = series && series->Count() > 0 ? series->XValues()->LastEntry() : endX_;
            // A level takes its percentage off the trend's slope. From (0, 100) to (10, 200),
            // level 38.2 leaves 6.18 per unit of X, so its line passes through 161.8 at X 10;
            // level 0 follows the trend itself.
            const double slope = (100 - value) * (endY_ - startY_) / (endX_ - startX_) * 0.01;
            const TPoint to = ScreenPoint(x1, (x1 - startX_) * slope + startY_);
            canvas.LineBetween(anchor_, to);
            label(canvas, to, value, true);
            break;
        }
        case fsRetracement: {
            // Measured up from the lower end whichever way the trend runs: between 50 and 100,
            // level 38.2 lies at 69.1 for a rising and a falling trend alike.
            const double y = (startY_ > endY_ ? endY_ : startY_) + spanY * value / 100;
            const TPoint to = ScreenPoint(endX_, y);
            canvas.LineBetween(ScreenPoint(startX_, y), to);
            label(canvas, to, value, false);
            break;
        }
        }
    }
}

void TFibonacciTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolSeries::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    // The axis checks belong here because the drawing methods use both axes without testing them.
    if (stage != cdsEnd || !chart || !Active() || !HorizAxis() || !VertAxis()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const bool clip = chart->ClippingAllowed();
    if (clip) {
        TRect box = chart->ChartRect();
        if (Series()) {
            const TChartAxis& h = *HorizAxis();
            const TChartAxis& v = *VertAxis();
            // An axis may run either way in pixels, so its ends are sorted to give a proper left,
            // top, right and bottom.
            box = {std::min(h.StartPixel(), h.EndPixel()), std::min(v.StartPixel(), v.EndPixel()),
                   std::max(h.StartPixel(), h.EndPixel()), std::max(v.StartPixel(), v.EndPixel())};
        }
        canvas.ClipToBox(box, 0, chart->Depth3DWidth());
    }
    // Keeps the labels from painting a filled box over the lines and the series behind them.
    canvas.SetBackgroundMode(TRANSPARENT);
    drawTrend(canvas);
    drawLevels(canvas);
    // Removed here because drawLevels can return early, and a clip left in place would cut off
    // whatever is drawn next.
    if (clip) canvas.RemoveClip();
}
