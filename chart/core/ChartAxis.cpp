/*
 * Turns axis values into pixels and pixels into values, and keeps the range, pens, labels, title
 * and sub-axes of an axis. ComputeRange takes the set or automatic minimum and maximum into
 * working copies, ComputePixelBounds lays the axis along the chart rectangle, and both go through
 * RecalcScale for the pixels per unit. The conversions work from these derived values, so after a
 * change of range or size they fit again once the layout has recomputed them. SelectPixelStrategy
 * picks the conversion and has to run again when the depth, logarithmic or fast setting changes.
 */
#include "chart/core/ChartAxis.h"

#include <algorithm>
#include <climits>
#include <cmath>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "chart/canvas/ZebFont.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZebConst.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/CpuFeatures.h"
#include "platform/rtl/MathUtils.h"

TV_PUBLISHED(TChartAxis)
{
    Prop("AxisValuesFormat", &TChartAxis::AxisValuesFormat, &TChartAxis::SetAxisValuesFormat)
        .NoDefault()
        .Stored(&TChartAxis::IsAxisValuesFormatStored);
    Prop("DateTimeFormat", &TChartAxis::DateTimeFormat, &TChartAxis::SetDateTimeFormat);
    PropEnum("LabelStyle", &TChartAxis::LabelStyle, &TChartAxis::SetLabelStyle, talAuto, TAxisLabelStyleNames);
    Prop("Labels", &TChartAxis::Labels, &TChartAxis::SetLabels, true);
    PropEnum("LabelsAlign", &TChartAxis::LabelsAlign, &TChartAxis::SetLabelsAlign, alDefault, TAxisLabelAlignNames);
    Prop("LabelsAlternate", &TChartAxis::LabelsAlternate, &TChartAxis::SetLabelsAlternate, false);
    Prop("LabelsAngle", &TChartAxis::LabelsAngle, &TChartAxis::SetLabelsAngle, 0);
    Prop("LabelsBehind", &TChartAxis::LabelsBehind, &TChartAxis::SetLabelsBehind, false);
    Prop("LabelsExponent", &TChartAxis::LabelsExponent, &TChartAxis::SetLabelsExponent, false);
    Prop("LabelsFont", &TChartAxis::LabelsFont, &TChartAxis::SetLabelsFont);
    Prop("LabelsFormat", &TChartAxis::LabelsFormat, &TChartAxis::SetLabelsFormat);
    Prop("LabelsGridIgnoresLabelSize", &TChartAxis::LabelsGridIgnoresLabelSize,
         &TChartAxis::SetLabelsGridIgnoresLabelSize, false);
    Prop("LabelsMultiLine", &TChartAxis::LabelsMultiLine, &TChartAxis::SetLabelsMultiLine, false);
    Prop("LabelsOnAxis", &TChartAxis::LabelsOnAxis, &TChartAxis::SetLabelsOnAxis, true);
    Prop("LabelsSeparation", &TChartAxis::LabelsSeparation, &TChartAxis::SetLabelsSeparation, 10);
    Prop("LabelsSize", &TChartAxis::LabelsSize, &TChartAxis::SetLabelsSize, 0);
    Prop("RoundFirstLabel", &TChartAxis::RoundFirstLabel, &TChartAxis::SetRoundFirstLabel, true);
    Prop("Axis", &TChartAxis::Axis, &TChartAxis::SetAxis);
    Prop("ExactDateTime", &TChartAxis::ExactDateTime, &TChartAxis::SetExactDateTime, true);
    Prop("Grid", &TChartAxis::Grid, &TChartAxis::SetGrid);
    Prop("GridCentered", &TChartAxis::GridCentered, &TChartAxis::SetGridCentered, false);
    Prop("MinorGrid", &TChartAxis::MinorGrid, &TChartAxis::SetMinorGrid);
    Prop("MinorTickCount", &TChartAxis::MinorTickCount, &TChartAxis::SetMinorTickCount, 3);
    Prop("MinorTickLength", &TChartAxis::MinorTickLength, &TChartAxis::SetMinorTickLength, 2);
    Prop("MinorTicks", &TChartAxis::MinorTicks, &TChartAxis::SetMinorTicks);
    Prop("Ticks", &TChartAxis::Ticks, &TChartAxis::SetTicks);
    Prop("TicksInner", &TChartAxis::TicksInner, &TChartAxis::SetTicksInner);
    Prop("TickInnerLength", &TChartAxis::TickInnerLength, &TChartAxis::SetTickInnerLength, 0);
    Prop("TickLength", &TChartAxis::TickLength, &TChartAxis::SetTickLength, 4);
    Prop("TickOnLabelsOnly", &TChartAxis::TickOnLabelsOnly, &TChartAxis::SetTickOnLabelsOnly, true);
    Prop("UsePartnerAxis", &TChartAxis::UsePartnerAxis, &TChartAxis::SetUsePartnerAxis, false);
    Prop("PositionPercent", &TChartAxis::PositionPercent, &TChartAxis::SetPositionPercent)
        .NoDefault()
        .Stored(&TChartAxis::IsPositionPercentStored);
    PropEnum("PositionUnits", &TChartAxis::PositionUnits, &TChartAxis::SetPositionUnits, muPercent, TZebUnitsNames);
    Prop("TitleSize", &TChartAxis::TitleSize, &TChartAxis::SetTitleSize, 0);
    Prop("Title", &TChartAxis::Title, &TChartAxis::SetTitle).Stored(&TChartAxis::HasTitle);
    Prop("Shape", &TChartAxis::Shape, &TChartAxis::SetShape).Stored(&TChartAxis::HasShape);
    Prop("SubAxes", &TChartAxis::SubAxes, &TChartAxis::SetSubAxes).Stored(&TChartAxis::HasSubAxesItems);
    Prop("OnDrawLabel", &TChartAxis::OnDrawLabel, &TChartAxis::SetOnDrawLabel);
    Prop("Automatic", &TChartAxis::Automatic, &TChartAxis::SetAutomatic, true);
    Prop("AutomaticMaximum", &TChartAxis::AutomaticMaximum, &TChartAxis::SetAutomaticMaximum, true);
    Prop("AutomaticMinimum", &TChartAxis::AutomaticMinimum, &TChartAxis::SetAutomaticMinimum, true);
    Prop("EndPosition", &TChartAxis::EndPosition, &TChartAxis::SetEndPosition)
        .NoDefault()
        .Stored(&TChartAxis::IsEndPositionStored);
    Prop("Horizontal", &TChartAxis::Horizontal, &TChartAxis::SetHorizontal)
        .NoDefault()
        .Stored(&TChartAxis::IsOrientationStored);
    Prop("Increment", &TChartAxis::Increment, &TChartAxis::SetIncrement, 0.0);
    Prop("Inverted", &TChartAxis::Inverted, &TChartAxis::SetInverted, false);
    Prop("Logarithmic", &TChartAxis::Logarithmic, &TChartAxis::SetLogarithmic, false);
    Prop("LogarithmicBase", &TChartAxis::LogarithmicBase, &TChartAxis::SetLogarithmicBase)
        .NoDefault()
        .Stored(&TChartAxis::IsLogarithmicBaseStored);
    Prop("Maximum", &TChartAxis::Maximum, &TChartAxis::SetMaximum, 0.0);
    Prop("MaximumOffset", &TChartAxis::MaximumOffset, &TChartAxis::SetMaximumOffset, 0);
    Prop("MaximumRound", &TChartAxis::MaximumRound, &TChartAxis::SetMaximumRound, false);
    Prop("Minimum", &TChartAxis::Minimum, &TChartAxis::SetMinimum, 0.0);
    Prop("MinimumOffset", &TChartAxis::MinimumOffset, &TChartAxis::SetMinimumOffset, 0);
    Prop("MinimumRound", &TChartAxis::MinimumRound, &TChartAxis::SetMinimumRound, false);
    Prop("OtherSide", &TChartAxis::OtherSide, &TChartAxis::SetOtherSide)
        .NoDefault()
        .Stored(&TChartAxis::IsOrientationStored);
    Prop("StartPosition", &TChartAxis::StartPosition, &TChartAxis::SetStartPosition)
        .NoDefault()
        .Stored(&TChartAxis::IsStartPositionStored);
    Prop("Visible", &TChartAxis::Visible, &TChartAxis::SetVisible, true);
    Prop("ZPosition", &TChartAxis::ZPosition, &TChartAxis::SetZPosition)
        .NoDefault()
        .Stored(&TChartAxis::IsZPositionStored);
}

TV_PUBLISHED(TChartDepthAxis)
{
    Prop("LabelsAsSeriesTitles", &TChartDepthAxis::LabelsAsSeriesTitles, &TChartDepthAxis::SetLabelsAsSeriesTitles,
         true);
    // Hidden is the default here, unlike the base axis, and matches what the constructor sets.
    Prop("Visible", &TChartDepthAxis::Visible, &TChartDepthAxis::SetVisible, false);
}

TChartAxis::TChartAxis(TCollection* collection) : TCollectionItem(collection)
{
    if (auto* axes = dynamic_cast<TChartCustomAxes*>(collection)) {
        chart_ = axes->Chart();
        parentAxis_ = axes->ParentAxis();
    }
    // A sub-axis stays out of the chart's list; it is reached through its parent, and the
    // destructor likewise takes out top-level axes alone.
    if (chart_ && !parentAxis_) chart_->Axes().Add(this);
    init();
    // After init, so that the chart finds the pens, labels and items in place.
    if (chart_ && !parentAxis_ && !standard_) chart_->AxisFromTemplate(this);
}

// The place in the chart's list is what identifies a standard axis: TChartAxes returns entry 0 as
// bottom, 1 top, 2 left, 3 right, 4 depth and 5 depth top. The six must therefore be constructed
// in that order, before any custom axis.
TChartAxis::TChartAxis(TCustomAxisPanel* chart) : TCollectionItem(nullptr), chart_(chart), standard_(true)
{
    if (chart_) chart_->Axes().Add(this);
    init();
}

void TChartAxis::init()
{
    // A changed pen reports to the chart's StyleChanged; without a chart the event stays empty.
    // The cast gives the object the type the member pointer belongs to.
    const TNotifyEvent changed =
        chart_ ? TNotifyEvent(static_cast<TCustomZebPanel*>(chart_), &TCustomZebPanel::StyleChanged) : TNotifyEvent();
    labels_ = new TAxisLabels(this);
    items_ = new TAxisItems(this);
    axisPen_ = new TChartAxisPen(changed);
    grid_ = new TAxisGridPen(changed);
    minorGrid_ = new TZebHiddenPen(changed);
    ticksPen_ = new TTicks(changed);
    ticksInner_ = new TTicks(changed);
    minorTicks_ = new TTicks(changed);
    SelectPixelStrategy();
}

// The shape and the title may still be null here, since they are made on first read. They are
// reset afterwards because Shape() and Title() test these pointers.
void TChartAxis::free()
{
    TObject::Free(shape_);
    TObject::Free(axisPen_);
    TObject::Free(grid_);
    TObject::Free(minorGrid_);
    TObject::Free(ticksPen_);
    TObject::Free(ticksInner_);
    TObject::Free(minorTicks_);
    TObject::Free(title_);
    delete items_;
    TObject::Free(labels_);
    shape_ = nullptr;
    title_ = nullptr;
}

TChartAxis::~TChartAxis()
{
    // Tools let go while the axis is still whole.
    if (chart_) chart_->NotifyAxisFreed(this);
    // The sub-axes go before anything else of the parent: each runs this same destructor and tells
    // the chart about itself while its parent is still there.
    delete subAxes_;
    free();
    if (!chart_) return;
    // Series drawn against this axis go back to the standard ones.
    for (int i = 0; i < chart_->NumSeries(); ++i) {
        // A sub-axis can be a series' custom axis as well, so this search runs for every axis with
        // a chart. The pointer is cleared first, then the series gets the bottom or left axis, and
        // none keeps a pointer to freed memory.
        TChartSeries* series = chart_->GetSeriesAt(i);
        if (series->CustomHorizAxis() == this) {
            series->SetCustomHorizAxis(nullptr);
            series->SetHorizAxis(aBottomAxis);
        }
        if (series->CustomVertAxis() == this) {
            series->SetCustomVertAxis(nullptr);
            series->SetVertAxis(aLeftAxis);
        }
    }
    // When TChartAxes::Clear does the freeing, the axis is already out of the list and this does
    // nothing.
    if (!parentAxis_) chart_->Axes().Remove(this);
}

// Plain fields are copied past their setters, so a half-copied range meets no minimum and maximum
// check and sends no range notification. Pens, labels and items are copied by content into this
// axis' own objects, which keeps ownership separate.
void TChartAxis::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TChartAxis*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    increment_ = other->increment_;
    maximum_ = other->maximum_;
    maximumOffset_ = other->maximumOffset_;
    maximumRound_ = other->maximumRound_;
    minimum_ = other->minimum_;
    minimumOffset_ = other->minimumOffset_;
    minimumRound_ = other->minimumRound_;
    automatic_ = other->automatic_;
    automaticMaximum_ = other->automaticMaximum_;
    automaticMinimum_ = other->automaticMinimum_;
    logarithmic_ = other->logarithmic_;
    logarithmicBase_ = other->logarithmicBase_;
    inverted_ = other->inverted_;
    depth_ = other->depth_;
    startPosition_ = other->startPosition_;
    endPosition_ = other->endPosition_;
    visible_ = other->visible_;
    horizontal_ = other->horizontal_;
    otherSide_ = other->otherSide_;
    axisValuesFormat_ = other->axisValuesFormat_;
    dateTimeFormat_ = other->dateTimeFormat_;
    axisPen_->Assign(other->axisPen_);
    items_->CopyFrom(*other->items_);
    labels_->Assign(other->labels_);
    ticksPen_->Assign(other->ticksPen_);
    ticksInner_->Assign(other->ticksInner_);
    titleSize_ = other->titleSize_;
    grid_->Assign(other->grid_);
    minorTicks_->Assign(other->minorTicks_);
    minorGrid_->Assign(other->minorGrid_);
    tickLength_ = other->tickLength_;
    tickInnerLength_ = other->tickInnerLength_;
    minorTickLength_ = other->minorTickLength_;
    minorTickCount_ = other->minorTickCount_;
    // The source's field is read, not its Title(), which would make a title there. A null one
    // frees this axis' title.
    SetTitle(other->title_);
    exactDateTime_ = other->exactDateTime_;
    tickOnLabelsOnly_ = other->tickOnLabelsOnly_;
    positionPercent_ = other->positionPercent_;
    positionUnits_ = other->positionUnits_;
    SetShape(other->shape_);
    // The partner is a shared pointer to an axis elsewhere; the destructor does not free it.
    partnerAxis_ = other->partnerAxis_;
    usePartnerAxis_ = other->usePartnerAxis_;
    // A source without a sub-axis collection leaves the sub-axes of this axis alone.
    if (other->subAxes_) SubAxes()->Assign(other->subAxes_);
    // The depth and logarithmic fields were copied directly, so the conversion is chosen again
    // here.
    SelectPixelStrategy();
    if (chart_) chart_->Invalidate();
}

// Made on first read. Code that just wants to know whether there are sub-axes tests subAxes_ or
// HasSubAxesItems, so that asking creates nothing.
TChartCustomAxes* TChartAxis::SubAxes()
{
    if (!subAxes_) subAxes_ = new TChartCustomAxes(chart_, this);
    return subAxes_;
}

void TChartAxis::DefineProperties(TFiler& filer)
{
    TCollectionItem::DefineProperties(filer);
    // Items are written when the list is not automatic; an automatic list leaves nothing to store.
    filer.DefineBinaryProperty(
        "Items", [this](TStream& stream) { items_->ReadItems(stream); },
        [this](TStream& stream) { items_->WriteItems(stream); }, !items_->Automatic());
}

// The pen setters copy into the axis' own pen; the caller keeps the object passed in.
void TChartAxis::SetAxis(TChartAxisPen* value) { axisPen_->Assign(value); }

void TChartAxis::SetGrid(TAxisGridPen* value) { grid_->Assign(value); }

bool TChartAxis::GridCentered() const { return grid_->Centered(); }

void TChartAxis::SetGridCentered(bool value) { grid_->SetCentered(value); }

void TChartAxis::SetMinorGrid(TZebHiddenPen* value) { minorGrid_->Assign(value); }

void TChartAxis::SetTicks(TTicks* value) { ticksPen_->Assign(value); }

void TChartAxis::SetTicksInner(TTicks* value) { ticksInner_->Assign(value); }

void TChartAxis::SetMinorTicks(TTicks* value) { minorTicks_->Assign(value); }

void TChartAxis::SetPartnerAxis(TChartAxis* value) { change(partnerAxis_, value); }

void TChartAxis::SetPositionUnits(TZebUnits value) { change(positionUnits_, value); }

TChartAxisTitle* TChartAxis::Title()
{
    if (!title_) {
        // The angle is chosen once, from the orientation at that moment. SetHorizontal does not
        // turn a title that exists already, so the orientation should be set before the title is
        // first read.
        title_ = new TChartAxisTitle(chart_);
        // A vertical title reads upwards on the near side, downwards on the other.
        if (!horizontal_) title_->InitAngle(otherSide_ ? 270 : 90);
    }
    return title_;
}

// Null frees the title, and the next Title() makes a fresh one. Otherwise the content is copied,
// into a new title if there was none.
void TChartAxis::SetTitle(TChartAxisTitle* value)
{
    if (!value) {
        TObject::Free(title_);
        title_ = nullptr;
        return;
    }
    Title()->Assign(value);
}

TAxisBackShape* TChartAxis::Shape()
{
    if (!shape_) shape_ = new TAxisBackShape(chart_);
    return shape_;
}

void TChartAxis::SetShape(TAxisBackShape* value)
{
    if (!value) {
        TObject::Free(shape_);
        shape_ = nullptr;
        return;
    }
    Shape()->Assign(value);
}

bool TChartAxis::HasSubAxesItems() const { return subAxes_ && subAxes_->Count() > 0; }

void TChartAxis::SetSubAxes(TChartCustomAxes* value)
{
    if (!value) {
        delete subAxes_;
        subAxes_ = nullptr;
        return;
    }
    SubAxes()->Assign(value);
}

void TChartAxis::repaintChart()
{
    if (chart_) chart_->Invalidate();
}

bool TChartAxis::loading() const { return chart_ && chart_->ComponentState().Contains(csLoading); }

void TChartAxis::rangeChanged()
{
    if (chart_) chart_->NotifyAxisRangeChanged(this);
}

void TChartAxis::SetAutomatic(bool value)
{
    change(automatic_, value);
    // While loading, the two ends keep their own flags, which are separate properties. Otherwise a
    // stored Automatic could overwrite an AutomaticMaximum or AutomaticMinimum that was read
    // before it.
    if (loading()) return;
    automaticMinimum_ = value;
    automaticMaximum_ = value;
}

// Automatic stands for both ends together. Turning one end off clears it; turning one on sets it
// when the other end is automatic too. With a fixed minimum, an automatic maximum thus leaves it
// as it was.
void TChartAxis::SetAutomaticMaximum(bool value)
{
    change(automaticMaximum_, value);
    if (!value)
        automatic_ = false;
    else if (automaticMinimum_)
        automatic_ = true;
}

void TChartAxis::SetAutomaticMinimum(bool value)
{
    change(automaticMinimum_, value);
    if (!value)
        automatic_ = false;
    else if (automaticMaximum_)
        automatic_ = true;
}

void TChartAxis::SetMinimum(double value)
{
    // The check waits while loading because the ends arrive one by one. A stored range of -10 to
    // -5 read maximum first would fail at -5, which is below the default minimum 0. Outside
    // loading, moving 0..10 to 20..30 needs the maximum first, or ApplyRange.
    if (!loading() && value > maximum_) throw AxisException(TxtAxisMinimumValueMustBe);
    // The automatic flags stay as they are: as long as this end is automatic, ComputeRange
    // replaces the value by the chart's extreme.
    if (AssignIfChanged(minimum_, value)) rangeChanged();
}

void TChartAxis::SetMaximum(double value)
{
    if (!loading() && value < minimum_) throw AxisException(TxtAxisMaximumValueMustBe);
    if (AssignIfChanged(maximum_, value)) rangeChanged();
}

void TChartAxis::ApplyRange(double a, double b)
{
    // Cleared first, or the next ComputeRange would put the automatic extremes back over the given
    // range.
    automatic_ = automaticMinimum_ = automaticMaximum_ = false;
    // The ends may come in either order. If one is not a number, fmin and fmax both return the
    // other, so the range shrinks to that single value.
    const double low = std::fmin(a, b), high = std::fmax(a, b);
    // Each end that changes sends its own notification, so a call can send two, or none when the
    // range is the same.
    if (AssignIfChanged(minimum_, low)) rangeChanged();
    if (AssignIfChanged(maximum_, high)) rangeChanged();
    if (subAxes_)
        for (int i = 0; i < subAxes_->Count(); ++i) subAxes_->GetAxisAt(i)->ApplyRange(a, b);
}

void TChartAxis::ShiftRange(bool guarded, double delta)
{
    // A guarded shift must stay inside the chart's extremes and is refused whole, not shortened.
    // With data to 100 and an axis at 20..60, a shift of 30 passes (70 > 60) and gives 50..90,
    // while 40 is refused (60 is not above 60). The downward test mirrors this at the minimum.
    // Without a chart there are no extremes, so a guarded shift does nothing.
    if (guarded) {
        if (delta == 0 || !chart_) return;
        if (delta > 0 && !(chart_->AxisExtreme(this, false, horizontal_) - delta > maximum_)) return;
        if (delta < 0 && !(chart_->AxisExtreme(this, true, horizontal_) - delta < minimum_)) return;
    }
    automatic_ = automaticMaximum_ = automaticMinimum_ = false;
    maximum_ += delta;
    minimum_ += delta;
    rangeChanged();
}

void TChartAxis::SetIncrement(double value)
{
    // Zero is allowed and is the published default.
    if (value < 0) throw AxisException(TxtAxisIncrementMustBe0);
    change(increment_, value);
}

void TChartAxis::SetLogarithmic(bool value)
{
    if (value) {
        // The range is computed first so that automatic ends are judged by the chart's present
        // extremes. A negative end throws before the setting changes; zero passes, because
        // RecalcScale has a value for it.
        ComputeRange();
        if (workMinimum_ < 0 || workMaximum_ < 0) throw AxisException(TxtLogarithmicAxisMinAndMax);
    }
    change(logarithmic_, value);
    // A sub-axis takes its parent along, level by level up to the top axis.
    if (parentAxis_) parentAxis_->SetLogarithmic(value);
    SelectPixelStrategy();
}

void TChartAxis::SetLogarithmicBase(double value)
{
    // The negated test also refuses a value that is not a number. Base 1 is refused because its
    // logarithm is zero.
    if (value == 1 || !(value > 0)) throw AxisException(TxtAxisLogarithmicBaseShouldBe);
    change(logarithmicBase_, value);
}

void TChartAxis::SetInverted(bool value)
{
    // The parent's field is written directly, so this reaches one level up and no further.
    if (parentAxis_) parentAxis_->inverted_ = value;
    change(inverted_, value);
}

void TChartAxis::SetMaximumOffset(int value) { change(maximumOffset_, value); }

void TChartAxis::SetMinimumOffset(int value) { change(minimumOffset_, value); }

void TChartAxis::SetHorizontal(bool value)
{
    horizontal_ = value;
    SelectPixelStrategy();
}

// Zero becomes 0.01, the near-side value that IsZPositionStored treats as the default; its limit
// of 0.011 leaves room for rounding.
void TChartAxis::SetZPosition(double value) { change(zPosition_, value == 0 ? 0.01 : value); }

bool TChartAxis::IsZPositionStored() const
{
    if (depth_) return false;
    return otherSide_ ? zPosition_ != 100 : zPosition_ > 0.011;
}

// The order decides: a depth axis converts as depth even when it is logarithmic, and a logarithmic
// axis ignores the fast setting.
void TChartAxis::SelectPixelStrategy()
{
    if (depth_)
        strategy_ = Strategy::Depth;
    else if (logarithmic_)
        strategy_ = Strategy::Logarithmic;
    else if (chart_ && chart_->Axes().FastPixelCalc())
        strategy_ = Strategy::Fast;
    else
        strategy_ = Strategy::Linear;
}

void TChartAxis::ComputeRange()
{
    if (chart_) {
        // Either the common flag or the end's own one is enough, so one end can follow the data
        // while the other stays fixed.
        if (automatic_ || automaticMaximum_) maximum_ = chart_->AxisExtreme(this, false, horizontal_);
        if (automatic_ || automaticMinimum_) minimum_ = chart_->AxisExtreme(this, true, horizontal_);
    }
    // From here on the working copies are altered, and minimum_ and maximum_ keep what was set or
    // found. With a maximum of 100 and a cut of 20, the axis is scaled to 80 while Maximum still
    // reads 100.
    workMaximum_ = maximum_;
    workMinimum_ = minimum_;
    // Reset before the hooks run, so that no gap from an earlier computation stays behind.
    BreakGapPixels = 0;
    rangeCut_ = RangeCutHook ? RangeCutHook(*this) : 0;
    // A hook result that is negative, infinite or not a number counts as no cut.
    if (!std::isfinite(rangeCut_) || rangeCut_ < 0) rangeCut_ = 0;
    workMaximum_ -= rangeCut_;
    // RoundRangeToIncrement thus starts from a scale that fits the cut range. RangeHook comes last
    // and sees the rounded result.
    RecalcScale();
    RoundRangeToIncrement();
    if (RangeHook) RangeHook(*this);
}

void TChartAxis::RecalcScale()
{
    // Subtracted as long double, because the difference of two valid doubles can exceed a double:
    // from -1e308 to 1e308 it is 2e308. Where long double is no wider, the infinite result counts
    // as a zero range.
    range_ = static_cast<long double>(workMaximum_) - workMinimum_;
    zeroRange_ = !std::isfinite(range_) || std::fabs(range_) <= 1e-12L;
    // Pixels per unit: 400 pixels for a range of 0..50 give 8. With a zero range the scale is 0,
    // and convert puts the values at the centre instead.
    scale_ = zeroRange_ ? 0 : static_cast<double>(size_ / range_);
    if (logarithmic_) {
        // Natural logarithms serve for any LogarithmicBase, as the base cancels out in the ratio.
        // An end at or below zero gets logarithm 0, as if it were 1. For 1..1000 on 300 pixels the
        // scale is about 43.43, which puts 10 at 100 pixels from the start.
        logMinimum_ = workMinimum_ > 0 ? std::log(workMinimum_) : 0;
        logMaximum_ = workMaximum_ > 0 ? std::log(workMaximum_) : 0;
        logRange_ = static_cast<long double>(logMaximum_) - logMinimum_;
        logScale_ = logRange_ > 1e-12L ? static_cast<double>(size_ / logRange_) : 0;
    }
    if (chart_) {
        // ZPosition is a percentage: of the chart height for a depth axis, of the 3-D depth for
        // the others.
        const int depth = depth_ ? chart_->ChartHeight() : chart_->Depth3D();
        zPixel_ = static_cast<int>(Round(zPosition_ * depth / 100));
    }
}

void TChartAxis::SetPixelBounds(int start, int end)
{
    start_ = start;
    end_ = end;
    // In 64 bits: the chart drawn into far bounds puts both ends far out.
    size_ = static_cast<int>(std::clamp<long long>(static_cast<long long>(end) - start, INT_MIN, INT_MAX));
    centre_ = static_cast<int>((static_cast<long long>(start) + end) / 2);
    // Both scales depend on the length, so new ends alone make them stale.
    RecalcScale();
}

// Start and end positions are percentages of the chart rectangle's side. With the left at 50, a
// width of 400 and positions 25 and 75, the axis runs from 150 to 350. A depth axis counts from 0
// along the 3-D depth, and without a chart both ends are 0.
void TChartAxis::ComputePixelBounds()
{
    int origin = 0, length = 0;
    if (chart_) {
        if (depth_) {
            length = chart_->Depth3D();
        } else if (horizontal_) {
            origin = chart_->ChartRect().Left;
            length = chart_->ChartWidth();
        } else {
            origin = chart_->ChartRect().Top;
            length = chart_->ChartHeight();
        }
    }
    SetPixelBounds(origin + static_cast<int>(Round(length * startPosition_ / 100)),
                   origin + static_cast<int>(Round(length * endPosition_ / 100)));
}

// Widens the range so that the old one fits between the margins. The ends are drawn in for a
// moment, and the values that the full ends would have on this shorter axis become the new range.
// For 0..100 on pixels 0..500 with margins of 50, the shortened length is 400 and the range
// becomes -12.5..112.5; the value 0 then lands on pixel 50.
void TChartAxis::AdjustRangeForMargins(int lowMargin, int highMargin)
{
    const int oldStart = start_, oldEnd = end_;
    // A series' margin may be any size: the narrowed ends stay within the pixel range.
    start_ = BoundedPixels(static_cast<Int64>(start_) + lowMargin);
    end_ = BoundedPixels(static_cast<Int64>(end_) - highMargin);
    size_ = end_ - start_;
    // The axis' own scale: a cut range is laid over it afterwards.
    const double atStart = StandardPixelToValue(oldStart);
    // Both values are read before either is stored, since the conversion itself uses the working
    // minimum and maximum. It divides by size_ and does not use scale_, so no new scale is needed
    // in between.
    const double atEnd = StandardPixelToValue(oldEnd);
    workMinimum_ = atStart;
    workMaximum_ = atEnd;
    // On a vertical axis the start is the top and holds the maximum, and inverting turns either
    // orientation round, so the two may come out in reverse.
    if (workMinimum_ > workMaximum_) std::swap(workMinimum_, workMaximum_);
    // Back to the full length, which the margins leave as it was.
    SetPixelBounds(oldStart, oldEnd);
    if (!subAxes_) return;
    for (int i = 0; i < subAxes_->Count(); ++i) {
        TChartAxis* sub = subAxes_->GetAxisAt(i);
        // The sub-axes take the widened range, but each lays it over its own start and end
        // positions; ComputePixelBounds also renews their scale.
        sub->workMinimum_ = workMinimum_;
        sub->workMaximum_ = workMaximum_;
        sub->ComputePixelBounds();
    }
}

namespace {

// Every pixel lands within +-MaxPixelCoordinate (a NaN product at the negative end).
int ClampPixel(long double p)
{
    if (!(p >= -MaxPixelCoordinate)) return -MaxPixelCoordinate;
    if (p > MaxPixelCoordinate) return MaxPixelCoordinate;
    return static_cast<int>(Round(p));
}

// The same for a double: rounding it to the nearest integer, ties to even, as Round does with the
// exact value, in one instruction instead of an extended-precision sum (a frame converts every
// point it walks).
int ClampPixel(double p)
{
    if (!(p >= -MaxPixelCoordinate)) return -MaxPixelCoordinate;
    if (p > MaxPixelCoordinate) return MaxPixelCoordinate;
    return static_cast<int>(std::lrint(p));
}

}  // namespace

int TChartAxis::linear(double value, bool horizontal) const
{
    // Vertical pixels grow downwards, so a vertical axis counts back from its end. With 0..50 on
    // pixels 100..500 the scale is 8 and the value 10 is 80 pixels along: 180 horizontally, 420
    // vertically. Inverting swaps the two.
    const double d = (value - workMinimum_) * scale_;
    if (horizontal) return ClampPixel(inverted_ ? end_ - d : start_ + d);
    return ClampPixel(inverted_ ? start_ + d : end_ - d);
}

int TChartAxis::fast(double value, bool horizontal) const
{
    // The distance is rounded before the start is added, so the result can differ by a pixel from
    // linear(): with a start of 101 and a distance of 2.5 this gives 103, linear() 104.
    const int d = ClampPixel((value - workMinimum_) * scale_);
    // True for a horizontal axis in normal direction and for an inverted vertical one.
    const bool fromStart = horizontal != inverted_;
    // Whole pixels added: no rounding left to do, only the clamp.
    const long long p = fromStart ? static_cast<long long>(start_) + d : static_cast<long long>(end_) - d;
    return BoundedPixels(p);
}

int TChartAxis::logarithmicPixel(double value, bool horizontal) const
{
    // Zero and negative values have no logarithm and go to the end where the minimum lies: left or
    // bottom, and the opposite end when inverted.
    if (value <= 0) {
        if (horizontal) return inverted_ ? end_ : start_;
        return inverted_ ? start_ : end_;
    }
    const long double logValue = std::log(static_cast<long double>(value));
    // Inversion is dealt with here by measuring from the maximum, so the last line has the
    // orientation alone to consider.
    const long double along = logScale_ * (inverted_ ? logMaximum_ - logValue : logValue - logMinimum_);
    if (std::isnan(along)) return -MaxPixelCoordinate;
    // Rounded before the offset, as a pixel count along the axis.
    const long double steps = along > 2 * MaxPixelCoordinate    ? 2 * MaxPixelCoordinate
                              : along < -2 * MaxPixelCoordinate ? -2 * MaxPixelCoordinate
                                                                : static_cast<long double>(Round(along));
    return ClampPixel(horizontal ? start_ + steps : end_ - steps);
}

int TChartAxis::depthPixel(double value) const
{
    // An inverted axis measures down from the maximum: with a range of 0..4 and a scale of 10, the
    // value 1 lies at 10, or at 30 when inverted.
    return ClampPixel(scale_ * static_cast<long double>(inverted_ ? workMaximum_ - value : value - workMinimum_));
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// base + sign * (value - minimum) * scale, clamped and rounded as ClampPixel does (linear()), or
// with the product rounded first and the place bounded (fast()): the same operations on four
// values at a time, a value that is not a number the lowest pixel as in convert(). Returns the
// values done.
__attribute__((target("avx2"))) int LinearPixelsAvx2(const double* values, int count, double minimum, double scale,
                                                    double base, bool down, bool roundFirst, int* pixels)
{
    const __m256d low = _mm256_set1_pd(-MaxPixelCoordinate), high = _mm256_set1_pd(MaxPixelCoordinate),
                  from = _mm256_set1_pd(minimum), by = _mm256_set1_pd(scale), at = _mm256_set1_pd(base);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d v = _mm256_loadu_pd(values + i);
        __m256d d = _mm256_mul_pd(_mm256_sub_pd(v, from), by);
        // max takes its second operand where the first is not a number.
        if (roundFirst) d = _mm256_round_pd(_mm256_min_pd(_mm256_max_pd(d, low), high), _MM_FROUND_CUR_DIRECTION);
        // down says that the axis runs back from its base, which is then the end pixel.
        const __m256d placed = down ? _mm256_sub_pd(at, d) : _mm256_add_pd(at, d);
        // The blend is needed because rounding first has already turned a value that is not a
        // number into the lowest distance; subtracted from the base, that would land at the
        // highest pixel.
        const __m256d p = _mm256_blendv_pd(_mm256_min_pd(_mm256_max_pd(placed, low), high), low,
                                           _mm256_cmp_pd(v, v, _CMP_UNORD_Q));
        // The conversion rounds by the current mode, as lrint does, and the store needs no aligned
        // target.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm256_cvtpd_epi32(p));
    }
    // Always a multiple of four: 10 values return 8, and the caller converts the last two.
    return i;
}
#endif

}  // namespace

bool TChartAxis::LinearPixels(const double* values, int count, bool horizontal, int* pixels) const
{
    // A hook may place values in its own way, so it rules out the bulk path, as do the depth and
    // logarithmic conversions. On false nothing has been written, and the caller has to convert
    // value by value.
    if (horizontal ? bool(HorizValueToPixelHook) : bool(VertValueToPixelHook)) return false;
    if (strategy_ != Strategy::Linear && strategy_ != Strategy::Fast) return false;
    int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    // As linear() and fast(): from the start towards the end along a horizontal axis, back from
    // the end up a vertical one, the other way round when inverted.
    if (!zeroRange_ && CpuHasAvx2()) {
        // The AVX2 code is compiled whatever the processor, so it may be entered only after the
        // test above. A zero range is kept out too, since the vector code knows nothing of the
        // centre.
        const bool fromStart = horizontal != inverted_;
        i = LinearPixelsAvx2(values, count, workMinimum_, scale_, fromStart ? start_ : end_, !fromStart,
                             strategy_ == Strategy::Fast, pixels);
    }
#endif
    // Finishes what the vectors left over, or does the whole array when they did not run. convert
    // handles the zero range and values that are not numbers.
    for (; i < count; ++i) pixels[i] = convert(values[i], horizontal);
    return true;
}

int TChartAxis::convert(double value, bool horizontal) const
{
    // A NaN has no place on the axis: it goes far off any picture.
    if (std::isnan(value)) return -MaxPixelCoordinate;
    // An axis without a usable range shows its values at the centre: minimum and maximum both 5 on
    // pixels 100..500 give 300. The logarithmic case tests its own scale, because its range is the
    // difference of the logarithms.
    switch (strategy_) {
    case Strategy::Depth: return zeroRange_ ? centre_ : depthPixel(value);
    case Strategy::Logarithmic: return logScale_ == 0 ? centre_ : logarithmicPixel(value, horizontal);
    case Strategy::Fast: return zeroRange_ ? centre_ : fast(value, horizontal);
    case Strategy::Linear: break;
    }
    return zeroRange_ ? centre_ : linear(value, horizontal);
}

// The reverse of the linear and logarithmic conversions. With 0..50 on a vertical axis from 100 to
// 500, pixel 420 is 320 from the start, which is 40 units below the maximum: 10.
double TChartAxis::StandardPixelToValue(int pixel) const
{
    const double d = inverted_ ? end_ - pixel : pixel - start_;
    if (logarithmic_) {
        const bool minimumAtStart = horizontal_ != inverted_;
        // At the two ends the stored limits are returned as they are, so they pick up no rounding
        // from log and exp, and a minimum of 0 comes back as 0, not as 1.
        if (pixel == start_) return minimumAtStart ? workMinimum_ : workMaximum_;
        if (pixel == end_) return minimumAtStart ? workMaximum_ : workMinimum_;
        if (logRange_ <= 1e-12L || size_ == 0) return workMinimum_;
        const double t = static_cast<double>(logRange_ * d / size_);
        // For 1..1000 on pixels 0..300, pixel 100 gives t of about 2.303 and thus the value 10.
        return horizontal_ ? std::exp(logMinimum_ + t) : std::exp(logMaximum_ - t);
    }
    // An axis without length has no value to give; returning 0 also avoids the division by zero.
    if (size_ < 1) return 0;
    const double t = static_cast<double>(d * range_ / size_);
    // A depth axis counts from its minimum like a horizontal one, as its conversion does.
    return horizontal_ || depth_ ? workMinimum_ + t : workMaximum_ - t;
}

int TChartAxis::PixelSpanBetween(double a, double b) const
{
    if (a == b) return 0;
    // On a logarithmic axis equal differences cover unequal pixel spans, so both values are
    // converted. The sign of the result follows the direction of the axis, whereas the linear
    // result below is never negative.
    if (logarithmic_) return ValueToPixel(a) - ValueToPixel(b);
    if (zeroRange_) return 0;
    return ClampPixel(std::fabs(a - b) * scale_);
}

TChartDepthAxis::TChartDepthAxis(TCustomAxisPanel* chart) : TChartAxis(chart)
{
    setDepthAxis();
    SetVisible(false);
}

void TChartDepthAxis::SetInverted(bool value)
{
    TChartAxis::SetInverted(value);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // The two depth axes share one direction. The other one gets the value through StoreInverted,
    // because its SetInverted would call back here without end.
    TChartAxis* other = chart->DepthAxis() == this ? chart->DepthTopAxis() : chart->DepthAxis();
    if (other && other != this) other->StoreInverted(value);
}
