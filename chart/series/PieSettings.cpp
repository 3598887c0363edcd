// The pie's settings objects.
#include "chart/series/PieSettings.h"

#include <utility>

#include "chart/core/ChartSeries.h"
#include "chart/core/Legend.h"
#include "chart/core/ZebConst.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

// Publishes the pie's settings with their defaults and carries out their changes. Simple setters
// store a value and, only if it differs, ask the owning pie to repaint; the other slice's colour
// and value go through the pie's own Change. Each object also works without a pie, when it just
// keeps the values. Assign copies the fields directly, without a repaint, and leaves the object
// with its own pie. The per-slice lists grow on demand and read as 0 beyond their end.
TV_PUBLISHED(TPieOtherSlice)
{
    Prop("Color", &TPieOtherSlice::Color, &TPieOtherSlice::SetColor, clAutomatic);
    // Tested with HasLegend, so a legend nobody asked for is not stored.
    Prop("Legend", &TPieOtherSlice::Legend, &TPieOtherSlice::SetLegend).Stored(&TPieOtherSlice::HasLegend);
    PropEnum("Style", &TPieOtherSlice::Style, &TPieOtherSlice::SetStyle, poNone, TPieOtherStyleNames);
    // Stored only when set, so the default wording is not saved as the user's own text.
    Prop("Text", &TPieOtherSlice::Text, &TPieOtherSlice::SetText).Stored(&TPieOtherSlice::IsTextStored);
    Prop("Value", &TPieOtherSlice::Value, &TPieOtherSlice::SetValue);
}

TV_PUBLISHED(TPieMarks)
{
    Prop("EmptySlice", &TPieMarks::EmptySlice, &TPieMarks::SetEmptySlice, false);
    Prop("InsideSlice", &TPieMarks::InsideSlice, &TPieMarks::SetInsideSlice, false);
    Prop("LegSize", &TPieMarks::LegSize, &TPieMarks::SetLegSize, 0);
    Prop("Rotated", &TPieMarks::Rotated, &TPieMarks::SetRotated, false);
    PropEnum("RotateStyle", &TPieMarks::RotateStyle, &TPieMarks::SetRotateStyle, rsRadial, TRotateStyleNames);
    Prop("VertCenter", &TPieMarks::VertCenter, &TPieMarks::SetVertCenter, false);
}

TV_PUBLISHED(TPieBevel)
{
    // These defaults must match the field initialisers in the class: a value equal to its default
    // is not stored and is expected from the constructor.
    Prop("Bright", &TPieBevel::Bright, &TPieBevel::SetBright, 32);
    Prop("Percent", &TPieBevel::Percent, &TPieBevel::SetPercent, 0);
    Prop("UseBorder", &TPieBevel::UseBorder, &TPieBevel::SetUseBorder, true);
}

// ---- TPieOtherSlice ----

TPieOtherSlice::TPieOtherSlice(TChartSeries* pie) : pie_(pie) {}

// Defined here because the header only forward-declares TChartLegend, and the unique_ptr needs the
// complete type to delete it.
TPieOtherSlice::~TPieOtherSlice() = default;

void TPieOtherSlice::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TPieOtherSlice*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    color_ = other->color_;
    // Reads the field, not Legend(), which would create a legend in the source. A source without
    // one removes ours.
    SetLegend(other->legend_.get());
    style_ = other->style_;
    text_ = other->text_;
    value_ = other->value_;
}

void TPieOtherSlice::SetColor(TColor value)
{
    if (pie_)
        pie_->Change(color_, value);
    else
        color_ = value;
}

TChartLegend* TPieOtherSlice::Legend()
{
    if (!legend_) {
        legend_ = std::make_unique<TChartLegend>(pie_ ? pie_->ParentChart() : nullptr);
        // Created hidden, so reading the property does not make a legend appear on the chart.
        legend_->InitVisible(false);
        legend_->SetLegendSeries(pie_);
    }
    return legend_.get();
}

void TPieOtherSlice::SetLegend(TChartLegend* value)
{
    if (!value) {
        legend_.reset();
        return;
    }
    Legend()->Assign(value);
    // Set again after Assign, so the legend stays tied to this pie whatever the source's legend
    // was tied to.
    legend_->SetLegendSeries(pie_);
}

void TPieOtherSlice::SetStyle(TPieOtherStyle value)
{
    // AssignIfChanged must stand first in the condition: the value is then stored even when there
    // is no pie.
    if (AssignIfChanged(style_, value) && pie_) pie_->InvalidateChart();
}

String TPieOtherSlice::Text() const { return text_.empty() ? TxtOther : text_; }

void TPieOtherSlice::SetText(const String& value)
{
    if (AssignIfChanged(text_, value) && pie_) pie_->InvalidateChart();
}

void TPieOtherSlice::SetValue(double value)
{
    if (pie_)
        pie_->Change(value_, value);
    else
        value_ = value;
}

// ---- TPieMarks ----

void TPieMarks::SetLegSize(int value) { Change(legSize_, BoundedPixels(value)); }

void TPieMarks::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TPieMarks*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    emptySlice_ = other->emptySlice_;
    insideSlice_ = other->insideSlice_;
    legSize_ = other->legSize_;
    rotated_ = other->rotated_;
    rotateStyle_ = other->rotateStyle_;
    vertCenter_ = other->vertCenter_;
}

// Kept out of the header, where TChartSeries is only forward-declared.
void TPieMarks::settingChanged()
{
    if (pie_) pie_->InvalidateChart();
}

// ---- TPieBevel ----

void TPieBevel::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TPieBevel*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    bright_ = other->bright_;
    percent_ = other->percent_;
    useBorder_ = other->useBorder_;
}

void TPieBevel::changed()
{
    if (pie_) pie_->InvalidateChart();
}

void TPieBevel::SetBright(int value)
{
    if (AssignIfChanged(bright_, value)) changed();
}

void TPieBevel::SetPercent(int value)
{
    if (AssignIfChanged(percent_, value)) changed();
}

void TPieBevel::SetUseBorder(bool value)
{
    if (AssignIfChanged(useBorder_, value)) changed();
}

// ---- TSliceValueList ----

int TSliceValueList::GetSliceValue(int index) const
{
    return index >= 0 && index < Count() ? values_[static_cast<size_t>(index)] : 0;
}

void TSliceValueList::SetSliceValue(int index, int value)
{
    // A negative index is ignored. Writing index 4 to a list of two makes it five long, with zeros
    // at 2 and 3.
    if (index < 0) return;
    if (index >= Count()) values_.resize(static_cast<size_t>(index) + 1, 0);
    int& slot = values_[static_cast<size_t>(index)];
    // A zero written past the end lengthens the list but counts as no change, so no repaint
    // follows.
    if (AssignIfChanged(slot, value) && pie_) pie_->InvalidateChart();
}

void TSliceValueList::Delete(int index)
{
    // Later values move down one place, as the points do. An index past the end needs nothing,
    // since it already reads as 0.
    if (index >= 0 && index < Count()) values_.erase(values_.begin() + index);
}

void TSliceValueList::Exchange(int a, int b, int count)
{
    // An empty list is all zeros, so a swap would change nothing.
    if (values_.empty()) return;
    // Padded to the number of points so that a stored value can change places with an implied
    // zero: {5} with count 3, swapping 0 and 2, becomes {0, 0, 5}.
    if (Count() < count) values_.resize(static_cast<size_t>(count), 0);
    if (a < 0 || b < 0 || a >= Count() || b >= Count()) return;
    std::swap(values_[static_cast<size_t>(a)], values_[static_cast<size_t>(b)]);
}
