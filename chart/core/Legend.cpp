// The legend's settings, what it lists and with which texts, its check boxes and title.
#include "chart/core/Legend.h"

#include <algorithm>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesGroups.h"
#include "chart/core/ZebSelected.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TLegendTitle)
{
    Prop("Transparency", &TLegendTitle::Transparency, &TLegendTitle::SetTransparency, 0);
    Prop("Visible", &TLegendTitle::Visible, &TLegendTitle::SetVisible).NoDefault().Stored(&TLegendTitle::IsVisibleStored);
}

TV_PUBLISHED(TCustomChartLegend) {}

// Each entry ties a property name to its getter and setter. The defaults given here repeat the
// field initialisers in the header, such as 10 for TopPos and 2 for TextSymbolGap, so the two
// places must change together.
TV_PUBLISHED(TChartLegend)
{
    using C = TChartLegend;
    PropEnum("Alignment", &C::Alignment, &C::SetAlignment, laRight, TLegendAlignmentNames);
    PropEnum("Bevel", &C::Bevel, &C::SetBevel, bvNone, TBevelCutNames);
    Prop("BevelWidth", &C::BevelWidth, &C::SetBevelWidth, 2);
    Prop("Brush", &C::Brush, &C::SetBrush);
    Prop("CheckBoxes", &C::CheckBoxes, &C::SetCheckBoxes, false);
    PropEnum("CheckBoxesStyle", &C::CheckBoxesStyle, &C::SetCheckBoxesStyle, cbsCheck, TCheckBoxesStyleNames);
    Prop("Children", &C::Children, &C::SetChildren).Stored(&C::IsChildrenStored);
    PropColor("Color", &C::Color, &C::SetColor, clWhite);
    Prop("ColorWidth", &C::ColorWidth, &C::SetColorWidth, 20);
    Prop("CurrentPage", &C::CurrentPage, &C::SetCurrentPage, true);
    Prop("CustomPosition", &C::CustomPosition, &C::SetCustomPosition)
        .NoDefault()
        .Stored(&C::IsCustomPositionStored);
    Prop("DividingLines", &C::DividingLines, &C::SetDividingLines);
    Prop("DrawBehind", &C::DrawBehind, &C::SetDrawBehind, false);
    Prop("Emboss", &C::Emboss, &C::SetEmboss).Stored(&C::HasEmboss);
    Prop("FirstValue", &C::FirstValue, &C::SetFirstValue, 0);
    Prop("Font", &C::Font, &C::SetFont);
    Prop("FontSeriesColor", &C::FontSeriesColor, &C::SetFontSeriesColor, false);
    // The pen is published as Frame, so the property name differs from the accessors.
    Prop("Frame", &C::Pen, &C::SetPen);
    Prop("GlobalTransparency", &C::GlobalTransparency, &C::SetGlobalTransparency, 0);
    Prop("Gradient", &C::Gradient, &C::SetGradient).Stored(false);
    PropEnum("HorizJustify", &C::HorizJustify, &C::SetHorizJustify, ljAutomatic, TLegendJustifyNames);
    Prop("HorizMargin", &C::HorizMargin, &C::SetHorizMargin, 0);
    Prop("Inverted", &C::Inverted, &C::SetInverted, false);
    // Left and Top are stored only with CustomPosition; otherwise the layout works out the
    // position.
    Prop("Left", &C::Left, &C::SetLeft).NoDefault().Stored(&C::CustomPosition);
    Prop("LeftPercent", &C::LeftPercent, &C::SetLeftPercent, 0);
    PropEnum("LegendStyle", &C::LegendStyle, &C::SetLegendStyle, lsAuto, TLegendStyleNames);
    Prop("MaxNumRows", &C::MaxNumRows, &C::SetMaxNumRows, 0);
    Prop("Picture", &C::Picture, &C::SetPicture).Stored(&C::HasPicture);
    PropEnum("PositionUnits", &C::PositionUnits, &C::SetPositionUnits, muPixels, TZebUnitsNames);
    Prop("ResizeChart", &C::ResizeChart, &C::SetResizeChart, true);
    Prop("RoundSize", &C::RoundSize, &C::SetRoundSize, 16);
    Prop("Selected", &C::Selected, &C::SetSelected).Stored(&C::HasSelected);
    Prop("Shadow", &C::Shadow, &C::SetShadow);
    Prop("ShapeCallout", &C::ShapeCallout, &C::SetShapeCallout).Stored(&C::HasShapeCallout);
    PropEnum("ShapeStyle", &C::ShapeStyle, &C::SetShapeStyle, fosRectangle, TChartObjectShapeStyleNames);
    Prop("Symbol", &C::Symbol, &C::SetSymbol);
    PropEnum("TextStyle", &C::TextStyle, &C::SetTextStyle, ltsLeftValue, TLegendTextStyleNames);
    Prop("TextSymbolGap", &C::TextSymbolGap, &C::SetTextSymbolGap, 2);
    Prop("Title", &C::Title, &C::SetTitle).Stored(&C::HasTitle);
    Prop("Top", &C::Top, &C::SetTop).NoDefault().Stored(&C::CustomPosition);
    Prop("TopPercent", &C::TopPercent, &C::SetTopPercent, 0);
    Prop("TopPos", &C::TopPos, &C::SetTopPos, 10);
    Prop("Transparency", &C::Transparency, &C::SetTransparency, 0);
    Prop("Transparent", &C::Transparent, &C::SetTransparent).NoDefault().Stored(&C::IsTransparentStored);
    Prop("VertMargin", &C::VertMargin, &C::SetVertMargin, 0);
    Prop("VertSpacing", &C::VertSpacing, &C::SetVertSpacing, 0);
    Prop("Visible", &C::Visible, &C::SetVisible).NoDefault().Stored(&C::IsVisibleStored);
}

// ---- title ----

TLegendTitle::TLegendTitle(TCustomZebPanel* panel) : TStringsShape(panel)
{
    // Transparency and the bold style are set as the title's starting state, before a caller can
    // touch it, so a title created by Title() already has them.
    PresetTransparent(true);
    Font()->InitStyle(TFontStyles{fsBold});
}

// The shadow's own visibility is passed back in, so only the colour and size defaults change here
// and whether it shows stays as it was.
void TLegendTitle::InitShadowDefaults(TZebShadow& shadow)
{
    shadow.InitDefaults(shadow.Visible(), clSilver, 2);
}

// Works as for the shadow: visibility is handed back unchanged, with a silver colour and size 2.
void TLegendTitle::InitEmbossDefaults(TZebEmboss& emboss)
{
    emboss.InitDefaults(emboss.Visible(), clSilver, 2);
}

// ---- the legend ----

TCustomChartLegend::TCustomChartLegend(TCustomAxisPanel* chart)
    : TZebCustomShapePosition(chart),
      chart_(chart),
      dividingLines_(std::make_unique<TZebHiddenPen>(
          TNotifyEvent(static_cast<TZebCustomShapeBrushPen*>(this), &TZebCustomShapeBrushPen::StyleChanged))),
      symbol_(std::make_unique<TLegendSymbol>(this))
{
    // The pen was built with this legend's StyleChanged as its change handler, so editing the pen
    // reaches the legend without a setter call.
    dividingLines_->InitEndStyle(esFlat);
    TZebGradient* gradient = Brush()->Gradient();
    gradient->InitDirection(gdRightLeft);
    gradient->InitColors(clSilver, clWhite);
    // Copies of a gradient take only colours it holds, not its defaults.
    gradient->SetStartColor(clSilver);
    gradient->SetEndColor(clWhite);
}

TCustomChartLegend::~TCustomChartLegend()
{
    // The chart keeps no pen of a legend that is gone.
    if (chart_ && symbolPen_ && chart_->LegendSymbolPen() == symbolPen_) chart_->SetLegendSymbolPen(nullptr);
}

void TCustomChartLegend::SetParentPanel(TCustomZebPanel* panel)
{
    // A panel that is not a TCustomAxisPanel gives null here, and the legend then counts as having
    // no chart.
    auto* chart = dynamic_cast<TCustomAxisPanel*>(panel);
    // The old chart must give up the symbol pen while chart_ still points to it; after the next
    // assignment there is no way back to that chart. The pen is withdrawn only if it is still this
    // legend's, so another pen set there is left alone.
    if (chart_ != chart && chart_ && symbolPen_ && chart_->LegendSymbolPen() == symbolPen_)
        chart_->SetLegendSymbolPen(nullptr);
    chart_ = chart;
    TZebCustomShapePosition::SetParentPanel(panel);
    if (title_) title_->SetParentPanel(panel);
}

// Copies the settings straight into the fields, past the setters, so no legend event is sent and
// cbsRadio switches no series off here. The series chosen with SetLegendSeries, the items and the
// layout results are not copied.
void TCustomChartLegend::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCustomChartLegend*>(source)) {
        alignment_ = s->alignment_;
        checkBoxes_ = s->checkBoxes_;
        checkBoxesStyle_ = s->checkBoxesStyle_;
        currentPage_ = s->currentPage_;
        dividingLines_->Assign(s->dividingLines_.get());
        drawBehind_ = s->drawBehind_;
        firstValue_ = s->firstValue_;
        fontSeriesColor_ = s->fontSeriesColor_;
        globalTransparency_ = s->globalTransparency_;
        horizJustify_ = s->horizJustify_;
        horizMargin_ = s->horizMargin_;
        inverted_ = s->inverted_;
        leftPercent_ = s->leftPercent_;
        legendStyle_ = s->legendStyle_;
        maxNumRows_ = s->maxNumRows_;
        positionUnits_ = s->positionUnits_;
        resizeChart_ = s->resizeChart_;
        // A source without a selection frees this legend's own; otherwise one is created if needed
        // and its contents are copied, so the two legends never share the object. The title below
        // works the same way.
        SetSelected(s->selected_.get());
        symbol_->Assign(s->symbol_.get());
        textStyle_ = s->textStyle_;
        textSymbolGap_ = s->textSymbolGap_;
        SetTitle(s->title_.get());
        topPercent_ = s->topPercent_;
        topPos_ = s->topPos_;
        vertMargin_ = s->vertMargin_;
        vertSpacing_ = s->vertSpacing_;
        columnWidthAuto_ = s->columnWidthAuto_;
        columnWidths_ = s->columnWidths_;
        // Needs the style and check box settings copied above. With lsAuto it counts the series of
        // this legend's own chart, so the result can differ from the source's.
        UpdateEffectiveStyle();
    }
    // Runs for any source, so one that is not a legend still goes to the base class.
    TZebCustomShapePosition::Assign(source);
}

TCustomZebPanel* TCustomChartLegend::panel() const { return chart_; }

void TCustomChartLegend::SetAlignment(TLegendAlignment value) { Change(alignment_, value); }
void TCustomChartLegend::SetHorizMargin(int value) { Change(horizMargin_, BoundedPixels(value)); }
void TCustomChartLegend::SetLeftPercent(int value) { Change(leftPercent_, BoundedPixels(value)); }
void TCustomChartLegend::SetTextSymbolGap(int value) { Change(textSymbolGap_, BoundedPixels(value)); }
void TCustomChartLegend::SetTopPercent(int value) { Change(topPercent_, BoundedPixels(value)); }
void TCustomChartLegend::SetTopPos(int value) { Change(topPos_, BoundedPixels(value)); }
void TCustomChartLegend::SetVertMargin(int value) { Change(vertMargin_, BoundedPixels(value)); }
void TCustomChartLegend::SetVertSpacing(int value) { Change(vertSpacing_, BoundedPixels(value)); }

// Assigns without comparing, so listeners get the event even when the value stays the same.
void TCustomChartLegend::SetCheckBoxes(bool value)
{
    checkBoxes_ = value;
    ChangedNotify();
}

void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle value)
{
    checkBoxesStyle_ = value;
    // Switching to radio turns off the entries after the first. For groups the loop starts at 1,
    // so group 0 keeps its state. For series A, B and C, position 1 is B, then C, then nothing,
    // which ends the loop.
    if (value == cbsRadio && chart_) {
        if (effectiveStyle_ == lsSeriesGroups) {
            if (TSeriesGroups* groups = chart_->SeriesGroups())
                for (int i = 1; i < groups->Count(); ++i)
                    if (groups->GetGroup(i)->Active() != gaNo) groups->GetGroup(i)->SetActive(gaNo);
        } else {
            // Deactivating shifts the active entries: the second one is always at position 1.
            while (TChartSeries* second = chart_->LegendSeries(1, true)) second->SetActive(false);
        }
    }
    ChangedNotify();
}

// The width lives in the symbol; the legend keeps no copy that could drift from it.
int TCustomChartLegend::ColorWidth() const { return symbol_->Width(); }

void TCustomChartLegend::SetColorWidth(int value) { symbol_->SetWidth(value); }

void TCustomChartLegend::SetDividingLines(TZebHiddenPen* value) { dividingLines_->Assign(value); }

void TCustomChartLegend::SetFirstValue(int value)
{
    // 0 is accepted. The check comes before the change, so after the exception the old value still
    // holds.
    if (value < 0) throw LegendException("First Legend Value must be > 0");
    Change(firstValue_, value);
}

void TCustomChartLegend::SetLegendStyle(TLegendStyle value)
{
    legendStyle_ = value;
    UpdateEffectiveStyle();
    InvalidateChart();
}

void TCustomChartLegend::SetResizeChart(bool value)
{
    // The change goes through the chart, not the legend's own Change, so without a chart the
    // setting stays as it was.
    if (chart_) chart_->Change(resizeChart_, value);
}

TZebSelected* TCustomChartLegend::Selected()
{
    if (!selected_) selected_ = std::make_unique<TZebSelected>(this);
    return selected_.get();
}

void TCustomChartLegend::SetSelected(TZebSelected* value)
{
    // Assigning copies into the existing object, so pointers from SelectedOrNull stay valid; null
    // destroys it and leaves them dangling.
    if (!value)
        selected_.reset();
    else
        Selected()->Assign(value);
}

void TCustomChartLegend::SetSymbol(TLegendSymbol* value) { symbol_->Assign(value); }

TLegendTitle* TCustomChartLegend::Title()
{
    // The title takes the chart of this moment; SetParentPanel moves it along later.
    if (!title_) title_ = std::make_unique<TLegendTitle>(chart_);
    return title_.get();
}

void TCustomChartLegend::SetTitle(TLegendTitle* value)
{
    if (!value)
        title_.reset();
    else
        Title()->Assign(value);
}

void TCustomChartLegend::ChangedNotify()
{
    InvalidateChart();
    if (chart_) chart_->BroadcastNewEvent<TZebLegendEvent>();
}

// ---- what is listed ----

int TCustomChartLegend::CountLegendSeries() const
{
    // Asks for position after position until the chart returns null, so n ends as the count: with
    // three entries, positions 0 to 2 answer and 3 stops the loop.
    int n = 0;
    if (chart_)
        while (chart_->LegendSeries(n, true)) ++n;
    return n;
}

// Resolves lsAuto into a style that can be drawn: one series without check boxes lists its values,
// while two series, or any check boxes, list series. The result is cached in effectiveStyle_, so a
// change in what it depends on shows only after the next call.
void TCustomChartLegend::UpdateEffectiveStyle()
{
    if (legendStyle_ != lsAuto)
        effectiveStyle_ = legendStyle_;
    else
        effectiveStyle_ = checkBoxes_ || CountLegendSeries() > 1 ? lsSeries : lsValues;
}

TChartSeries* TCustomChartLegend::LegendSeries() const
{
    // A series set explicitly wins, even when it is inactive or hidden from the legend.
    if (legendSeries_) return legendSeries_;
    if (!chart_) return nullptr;
    TChartSeries* firstActive = nullptr;
    for (TChartSeries* series : chart_->SeriesList()) {
        if (!series->Active()) continue;
        // Prefers the first active series that shows in the legend and falls back on the first
        // active one. With A active but hidden and B active and shown the result is B; with A
        // alone it is A.
        if (!firstActive) {
            firstActive = series;
            if (series->ShowInLegend()) return series;
        } else if (series->ShowInLegend()) {
            return series;
        }
    }
    return firstActive;
}

void TCustomChartLegend::SetLegendSeries(TChartSeries* series)
{
    // The legend does not own the series; null returns to the automatic choice.
    legendSeries_ = series;
    InvalidateChart();
}

bool TCustomChartLegend::EffectiveInverted() const
{
    bool result = inverted_;
    // Only a list of values follows the series' own order. The two inversions cancel out: an
    // inverted legend of a series that inverts it reads forwards again.
    if (effectiveStyle_ == lsValues)
        if (const TChartSeries* series = LegendSeries(); series && series->InvertsLegend()) result = !result;
    return result;
}

bool TCustomChartLegend::HasContent() const
{
    if (!Visible()) return false;
    // Check boxes keep the legend in place when every series is off; otherwise the user could not
    // switch one back on.
    return HasCheckBoxes() || (chart_ && chart_->ActiveSeriesTotal() > 0);
}

TChartSeries* TCustomChartLegend::entrySeries(int index) const
{
    // The second argument asks for active series only. With check boxes the inactive ones are
    // listed too, so the same index can mean another series; ItemText uses the same filter to keep
    // texts and series matched.
    return chart_ ? chart_->LegendSeries(index, !checkBoxes_) : nullptr;
}

String TCustomChartLegend::ItemText(int index) const
{
    if (!chart_) return String();
    String text;
    switch (effectiveStyle_) {
        case lsSeries:
            text = chart_->LegendSeriesTitle(index, !checkBoxes_);
            break;
        case lsValues:
            if (TChartSeries* series = LegendSeries()) text = chart_->LegendTextOfPoint(series, index);
            break;
        // The last value is the point at Count() - 1, so a series without points passes -1.
        case lsLastValues:
            if (TChartSeries* series = entrySeries(index))
                text = chart_->LegendTextOfPoint(series, series->Count() - 1);
            break;
        case lsSeriesGroups:
            if (TSeriesGroups* groups = chart_->SeriesGroups(); groups && index < groups->Count())
                text = groups->GetGroup(index)->Name();
            break;
        // effectiveStyle_ is lsAuto only until UpdateEffectiveStyle has first run; the text is
        // then empty before the hook.
        case lsAuto:
            break;
    }
    // The hook runs last and for every style, so it can replace any text, also an empty one. It
    // takes a modifiable legend, hence the cast in this const method.
    chart_->GetLegendText(const_cast<TCustomChartLegend&>(*this), index, text);
    return text;
}

bool TCustomChartLegend::ClickItem(int index)
{
    // The selection follows each click, a miss (-1) and a legend without check boxes included, so
    // this comes before the early return.
    Selected()->SetSelectedIndex(index);
    if (index == -1 || !HasCheckBoxes() || !chart_) return false;
    if (effectiveStyle_ == lsSeriesGroups) {
        TSeriesGroups* groups = chart_->SeriesGroups();
        if (!groups || index >= groups->Count()) return false;
        if (checkBoxesStyle_ == cbsCheck) {
            TSeriesGroup* group = groups->GetGroup(index);
            // Any state other than gaNo counts as on, so a click on such a group turns it off.
            group->SetActive(group->Active() == gaNo ? gaYes : gaNo);
        } else {
            // Radio style sets every group, not just the clicked one: a click on item 2 of four
            // leaves only group 2 active, and clicking it again does not turn it off.
            for (int i = 0; i < groups->Count(); ++i) groups->GetGroup(i)->SetActive(i == index ? gaYes : gaNo);
        }
        return true;
    }
    // Both branches below ask for inactive series as well, which matches the list shown with check
    // boxes. Positions therefore do not shift while series are switched, unlike in
    // SetCheckBoxesStyle.
    if (checkBoxesStyle_ == cbsCheck) {
        if (TChartSeries* series = chart_->LegendSeries(index, false)) series->SetActive(!series->Active());
        return true;
    }
    // Only entries that exist: positions past the listed series have nothing to switch.
    for (int i = 0; TChartSeries* series = chart_->LegendSeries(i, false); ++i) series->SetActive(i == index);
    return true;
}

TCursor TCustomChartLegend::HoverCursor() const
{
    // Reads the field directly, since Selected() would create the object merely because the mouse
    // passed over.
    return selected_ && selected_->Visible() ? crHandPoint : Cursor();
}

void TCustomChartLegend::SelectSymbolPen()
{
    // The pointer handed to the chart is remembered here so that the destructor and SetParentPanel
    // can recognise it there and withdraw it. The symbol keeps ownership of the pen.
    symbolPen_ = symbol_->DefaultPen() ? nullptr : symbol_->Pen();
    if (chart_) chart_->SetLegendSymbolPen(symbolPen_);
}
