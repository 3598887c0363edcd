/*
 * Holds the settings of a series' marks and the data kept for each point, and publishes them under
 * their stored names. Callout, symbol and tail are created when first asked for, so code that must
 * not create them tests the pointer or the matching Has method. Changes go through the series when
 * there is one, otherwise the marks invalidate their own panel. Positions and items are two lists
 * indexed by point, and the operations for removing and swapping points treat both alike to keep
 * them in step.
 */
#include "chart/core/SeriesMarks.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AutomaticText.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/MarksOwner.h"
#include "chart/core/MarksTail.h"
#include "chart/core/PanelZoom.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"

namespace {

// Shared by the shadow and emboss defaults, so the two effects match.
constexpr TColor EffectGray = clGray;

}  // namespace

// Binds each stored name to its getter, its setter and, where given, its default or a test for
// storing it. Reading Callout, Symbol or Tail creates the object, so their tests look at the
// pointer instead; otherwise saving plain marks would create parts nobody had used.
TV_PUBLISHED(TSeriesMarks)
{
    Prop("Angle", &TSeriesMarks::Angle, &TSeriesMarks::SetAngle, 0);
    // The arrow belongs to the callout and reading it creates one, hence the callout's test here
    // as well.
    Prop("Arrow", &TSeriesMarks::Arrow, &TSeriesMarks::SetArrow).Stored(&TSeriesMarks::HasCallout);
    Prop("ArrowLength", &TSeriesMarks::ArrowLength, &TSeriesMarks::SetArrowLength).Stored(false);
    Prop("AutoPosition", &TSeriesMarks::AutoPosition, &TSeriesMarks::SetAutoPosition, true);
    // A second name for Color, with the same getter and setter. It can be read from a stream, but
    // the value is written once, as Color.
    PropColor("BackColor", &TSeriesMarks::Color, &TSeriesMarks::SetColor, DefaultMarksColor).Stored(false);
    PropEnum("Bevel", &TSeriesMarks::Bevel, &TSeriesMarks::SetBevel, bvNone, TBevelCutNames);
    Prop("BevelWidth", &TSeriesMarks::BevelWidth, &TSeriesMarks::SetBevelWidth, 2);
    Prop("Brush", &TSeriesMarks::Brush, &TSeriesMarks::SetBrush);
    Prop("Callout", &TSeriesMarks::Callout, &TSeriesMarks::SetCallout).Stored(&TSeriesMarks::HasCallout);
    Prop("Children", &TSeriesMarks::Children, &TSeriesMarks::SetChildren).Stored(&TSeriesMarks::IsChildrenStored);
    PropEnum("ChildLayout", &TSeriesMarks::ChildLayout, &TSeriesMarks::SetChildLayout, slTopBottom,
             TZebShapeLayoutNames);
    Prop("Clip", &TSeriesMarks::Clip, &TSeriesMarks::SetClip, false);
    PropColor("Color", &TSeriesMarks::Color, &TSeriesMarks::SetColor, DefaultMarksColor);
    Prop("DrawEvery", &TSeriesMarks::DrawEvery, &TSeriesMarks::SetDrawEvery, 1);
    Prop("Emboss", &TSeriesMarks::Emboss, &TSeriesMarks::SetEmboss).Stored(&TSeriesMarks::HasEmboss);
    Prop("Font", &TSeriesMarks::Font, &TSeriesMarks::SetFont);
    Prop("FontSeriesColor", &TSeriesMarks::FontSeriesColor, &TSeriesMarks::SetFontSeriesColor, false);
    Prop("Frame", &TSeriesMarks::Pen, &TSeriesMarks::SetPen);
    Prop("Gradient", &TSeriesMarks::Gradient, &TSeriesMarks::SetGradient);
    Prop("MultiLine", &TSeriesMarks::MultiLine, &TSeriesMarks::SetMultiLine, false);
    Prop("OnTop", &TSeriesMarks::OnTop, &TSeriesMarks::SetOnTop, false);
    Prop("Picture", &TSeriesMarks::Picture, &TSeriesMarks::SetPicture).Stored(&TSeriesMarks::HasPicture);
    Prop("RoundSize", &TSeriesMarks::RoundSize, &TSeriesMarks::SetRoundSize, 4);
    Prop("Shadow", &TSeriesMarks::Shadow, &TSeriesMarks::SetShadow);
    PropEnum("ShapeStyle", &TSeriesMarks::ShapeStyle, &TSeriesMarks::SetShapeStyle, fosRoundRectangle,
             TChartObjectShapeStyleNames);
    Prop("SoftClip", &TSeriesMarks::SoftClip, &TSeriesMarks::SetSoftClip, false);
    Prop("Symbol", &TSeriesMarks::Symbol, &TSeriesMarks::SetSymbol).Stored(&TSeriesMarks::HasSymbol);
    Prop("Tail", &TSeriesMarks::Tail, &TSeriesMarks::SetTail).Stored(&TSeriesMarks::HasTail);
    // The composed text of the last mark drawn is not a setting.
    Prop("Text", &TSeriesMarks::Text, &TSeriesMarks::SetText).Stored(false);
    PropEnum("TextAlign", &TSeriesMarks::TextAlignment, &TSeriesMarks::SetTextAlignment, taCenter, TAlignmentNames)
        .Stored(false);
    Prop("Transparency", &TSeriesMarks::Transparency, &TSeriesMarks::SetTransparency, 0);
    Prop("Transparent", &TSeriesMarks::Transparent, &TSeriesMarks::SetTransparent)
        .NoDefault()
        .Stored(&TSeriesMarks::IsTransparentStored);
    PropEnum("UseImages", &TSeriesMarks::UseImages, &TSeriesMarks::SetUseImages, miSymbol, TSeriesMarksImagesNames);
    Prop("UseSeriesTransparency", &TSeriesMarks::UseSeriesTransparency, &TSeriesMarks::SetUseSeriesTransparency, true);
    Prop("Visible", &TSeriesMarks::Visible, &TSeriesMarks::SetVisible).NoDefault().Stored(&TSeriesMarks::IsVisibleStored);
}

// ---- set-up ----

TSeriesMarks::TSeriesMarks(TChartSeries* series)
    : TSeriesMarkShape(series ? series->ParentChart() : nullptr),
      series_(series),
      automaticText_(new TAutomaticText(TNotifyEvent(static_cast<TZebCustomShapeBrushPen*>(this),
                                                     &TZebCustomShapeBrushPen::StyleChanged)))
{
    // The round size, the colour and the centred alignment set below repeat defaults given in the
    // published list; change them in both places.
    setMarks(this);
    SetDefaultTextAlignment(taCenter);
    Margins()->SetDefaultHorizontal(20);
    Gradient()->InitDirection(gdRightLeft);
    Gradient()->InitColors(clSilver, clWhite);
    SetRoundSize(4);
    SetColor(DefaultMarksColor);
    PresetVisible(false);
    // The shadow's change handler is taken off while its defaults are set, so that construction
    // does not announce a change, and put back afterwards.
    const TNotifyEvent keep = Shadow()->OnChange();
    Shadow()->SetOnChange({});
    InitShadowDefaults(*Shadow());
    Shadow()->SetOnChange(keep);
}

// Frees the four parts the marks own. The series and the marks' owner are only referred to.
TSeriesMarks::~TSeriesMarks()
{
    TObject::Free(automaticText_);
    TObject::Free(symbol_);
    TObject::Free(callout_);
    TObject::Free(tail_);
}

// Passes the present visibility back in, so the defaults set colour and size without showing or
// hiding the shadow.
void TSeriesMarks::InitShadowDefaults(TZebShadow& shadow) { shadow.InitDefaults(shadow.Visible(), EffectGray, 3); }

void TSeriesMarks::InitEmbossDefaults(TZebEmboss& emboss) { emboss.InitDefaults(emboss.Visible(), EffectGray, 3); }

const TMetaClass& TSeriesMarks::ChildShapeClass() const { return TSeriesMarkShape::StaticClass(); }

// Callout and symbol are passed the panel only if they exist; those created later take it from
// ParentPanel() at that moment. The tail needs none, as it reports changes through
// settingsChanged.
void TSeriesMarks::SetParentPanel(TCustomZebPanel* panel)
{
    TSeriesMarkShape::SetParentPanel(panel);
    if (callout_) callout_->SetParentPanel(panel);
    if (symbol_) symbol_->SetParentPanel(panel);
}

void TSeriesMarks::Assign(TPersistent* source)
{
    // A source of another class skips this block and is left to the base class. A source without
    // callout, symbol or tail passes null, which frees the one held here, so the copy ends up with
    // the same set of parts.
    if (auto* s = dynamic_cast<TSeriesMarks*>(source)) {
        SetAngle(s->Angle());
        automaticText_->Assign(s->automaticText_);
        SetCallout(s->callout_);
        // The plain flags are written straight to their fields, which avoids a repaint for each
        // one.
        clip_ = s->clip_;
        drawEvery_ = s->drawEvery_;
        SetStyle(s->Style());
        multiLine_ = s->multiLine_;
        onTop_ = s->onTop_;
        softClip_ = s->softClip_;
        SetSymbol(s->symbol_);
        SetTail(s->tail_);
        useImages_ = s->useImages_;
        useSeriesTransparency_ = s->useSeriesTransparency_;
        // The source's empty slots are copied as the items they would be; the source keeps them empty.
        items_.Clear();
        for (int i = 0; i < s->items_.Count(); ++i) {
            TOwnedPtr<TMarksItem> scratch;
            items_.EnsureItem(i).Assign(&s->items_.ItemOrScratch(i, scratch));
        }
    }
    TSeriesMarkShape::Assign(source);
}

void TSeriesMarks::DefineProperties(TFiler& filer)
{
    TSeriesMarkShape::DefineProperties(filer);
    // The items go out as one binary block, and the last argument leaves it out when there are
    // none.
    filer.DefineBinaryProperty(
        "Items", [this](TStream& stream) { items_.ReadItems(stream); },
        [this](TStream& stream) { items_.WriteItems(stream); }, items_.Count() > 0);
}

// ---- settings ----

void TSeriesMarks::repaintSeries()
{
    if (series_)
        series_->InvalidateChart();
    else
        InvalidateChart();
}

void TSeriesMarks::settingsChanged(TObject*) { repaintSeries(); }

namespace {

// The field is a member of marks, passed by reference. With a series the change is left to its
// Change method; without one the field is compared first, and the marks are invalidated only when
// the value differs.
template <class T>
void changeThrough(TChartSeries* series, T& field, T value, TSeriesMarks& marks)
{
    if (series)
        series->Change(field, value);
    else if (AssignIfChanged(field, value))
        marks.InvalidateChart();
}

}  // namespace

void TSeriesMarks::SetAutomaticText(TAutomaticText* value) { automaticText_->Assign(value); }

// The setting has no field here: it is the Move flag of the automatic text.
bool TSeriesMarks::AutoPosition() const { return automaticText_->Move(); }

void TSeriesMarks::SetAutoPosition(bool value) { automaticText_->SetMove(value); }

// The panel is handed over at creation because an earlier SetParentPanel could not reach a callout
// that did not exist yet.
TMarksCallout* TSeriesMarks::Callout()
{
    if (!callout_) {
        callout_ = new TMarksCallout(series_);
        callout_->SetParentPanel(ParentPanel());
    }
    return callout_;
}

void TSeriesMarks::SetCallout(TMarksCallout* value)
{
    if (!value) {
        // The member is cleared before the object is freed, so code that runs during its
        // destruction finds no callout rather than a dying one.
        TObject::Free(std::exchange(callout_, nullptr));
        return;
    }
    // Copies the settings into the callout held here; value stays with the caller.
    Callout()->Assign(value);
}

// This and the three methods below create the callout if it is missing, even for a read, and from
// then on HasCallout is true and the callout is stored.
TWhitePen* TSeriesMarks::Arrow() { return Callout()->Arrow(); }

void TSeriesMarks::SetArrow(TZebPen* value) { Callout()->SetArrow(value); }

int TSeriesMarks::ArrowLength() { return Callout()->Length(); }

void TSeriesMarks::SetArrowLength(int value) { Callout()->SetLength(value); }

void TSeriesMarks::SetClip(bool value) { changeThrough(series_, clip_, value, *this); }

void TSeriesMarks::SetDrawEvery(int value)
{
    changeThrough(series_, drawEvery_, value, *this);
}

void TSeriesMarks::SetFontSeriesColor(bool value)
{
    changeThrough(series_, fontSeriesColor_, value, *this);
}

void TSeriesMarks::SetMultiLine(bool value)
{
    changeThrough(series_, multiLine_, value, *this);
}

void TSeriesMarks::SetOnTop(bool value) { changeThrough(series_, onTop_, value, *this); }

void TSeriesMarks::SetSoftClip(bool value)
{
    changeThrough(series_, softClip_, value, *this);
}

void TSeriesMarks::SetUseSeriesTransparency(bool value)
{
    changeThrough(series_, useSeriesTransparency_, value, *this);
}

void TSeriesMarks::SetUseImages(TSeriesMarksImages value)
{
    if (AssignIfChanged(useImages_, value)) repaintSeries();
}

TSeriesMarksSymbol* TSeriesMarks::Symbol()
{
    if (!symbol_) {
        const TAutoRepaintOff quiet(ParentPanel());
        symbol_ = new TSeriesMarksSymbol(ParentPanel());
    }
    return symbol_;
}

void TSeriesMarks::SetSymbol(TSeriesMarksSymbol* value)
{
    if (!value) {
        TObject::Free(std::exchange(symbol_, nullptr));
        return;
    }
    Symbol()->Assign(value);
}

TMarksTail* TSeriesMarks::Tail()
{
    // The tail gets a notification instead of a panel: its changes end in repaintSeries.
    if (!tail_) tail_ = new TMarksTail(TNotifyEvent(this, &TSeriesMarks::settingsChanged));
    return tail_;
}

void TSeriesMarks::SetTail(TMarksTail* value)
{
    if (!value) {
        TObject::Free(std::exchange(tail_, nullptr));
        return;
    }
    Tail()->Assign(value);
}

// ---- point data ----

int TSeriesMarks::EffectiveDrawEvery() const
{
    int result = drawEvery_;
    const TCustomAxisPanel* chart = series_ ? series_->ParentChart() : nullptr;
    // Needs a chart, a series that scans its visible range, and a range that is not empty;
    // otherwise DrawEvery is used as it is.
    if (chart && series_->ScanVisibleRange() && series_->FirstVisibleIndex() != -1) {
        const int points = series_->LastVisibleIndex() - series_->FirstVisibleIndex() + 1;
        const int half = (series_->YMandatory() ? chart->ChartWidth() : chart->ChartHeight()) / 2;
        // With 1000 visible points on a plot 400 wide, half is 200 and the step becomes 5, unless
        // DrawEvery is larger. The quotient is rounded: 250 points give 1.25 and so a step of 1.
        // The test on half also rules out dividing by zero on a plot without extent.
        if (half > 0 && half < points) result = std::max(result, RoundHalfEven(static_cast<double>(points) / half));
    }
    // Every index is a multiple of 1; nothing is a multiple of 0.
    return std::max(result, 1);
}

// Both lists must lose the same index, or later points would pair one mark's position with
// another's item.
void TSeriesMarks::RemoveMarkAt(int index)
{
    positions_.RemoveRange(index, 1);
    items_.Remove(index);
}

void TSeriesMarks::ClearMarkData()
{
    positions_.Clear();
    if (!items_.Loaded()) items_.Clear();
}

void TSeriesMarks::ForgetCustomPositions()
{
    positions_.ClearCustom();
    repaintSeries();
}

void TSeriesMarks::SwapMarkData(int a, int b)
{
    positions_.Swap(a, b);
    items_.Swap(a, b);
}

void TSeriesMarks::ApplyCalloutOffset(TSeriesMarkPosition& position)
{
    // Tests the pointer rather than calling Callout(), so that marks without a callout stay
    // without one and the position stays where it is.
    if (callout_) callout_->OffsetMarkPosition(position.ArrowFrom, position.ArrowTo, position.LeftTop);
}

int TSeriesMarks::MarkTextWidth(int index)
{
    if (!owner_ || !ParentPanel()) return 0;
    // The font has to be on the panel before the text is measured. The line count is required by
    // the call but not used here.
    ParentPanel()->ApplyFont(*Font());
    int lines = 0;
    return ParentPanel()->TextBlockWidth(owner_->ComposeMarkText(index), lines, TextFormat());
}

// The flags add up: stored X values and labels alone give 1 + 4 = 5. The bits are part of the
// stored format, so existing ones must keep their meaning.
std::uint8_t StoredDataFlags(IMarksOwner& series, const TSeriesMarks& marks)
{
    std::uint8_t flags = 0;
    if (series.XValuesNeedStoring()) flags |= 1;
    if (series.HasOwnColors()) flags |= 2;
    if (series.HasAnyLabel()) flags |= 4;
    if (marks.Positions().HasCustom()) flags |= 8;
    if (series.HasPointPictures()) flags |= 16;
    return flags;
}

// The result is the last argument here but the first of the platform's function.
bool IntersectRects(const TRect& a, const TRect& b, TRect& r) { return IntersectRect(r, a, b); }

// Rectangles that merely touch do not overlap: 0 to 10 and 10 to 20 share an edge, and their
// intersection is empty.
bool RectsOverlap(const TRect& a, const TRect& b)
{
    TRect scratch;
    return IntersectRects(a, b, scratch);
}
