/*
 * Shows one number as text rather than as a hand on a scale: the formatted value is the text of
 * marker 0, with units and title in markers 1 and 2. Value and format changes go through
 * UpdateValueText into that marker, and DrawVisiblePoints lays each visible marker out inside
 * InnerBounds. The marker's shape measures, aligns and paints character by character when its font
 * is one of the two digital ones, and otherwise leaves the work to the plain text shape. Markers
 * point back to their gauge, so that link has to be cut before the gauge frees its list.
 */
#include "chart/series_ext/gauges/NumericGauge.h"

#include <cmath>
#include <cstdint>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ZebProCo.h"
#include "chart/series/FramedBorder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Thousands separators, at least two decimals and at most three: 1234.5 gives 1,234.50 and
// 1234.5678 gives 1,234.568.
constexpr const char* NumericValueFormat = "#,##0.00#";

class TNumericGaugeClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TNumericGaugeEditor"; }
};

bool IsSeparator(char c) { return c == '.' || c == ','; }

}  // namespace

// A marker's look travels with its shape.
TV_PUBLISHED(TNumericShape)
{
    PropColor("Color", &TNumericShape::Color, &TNumericShape::SetColor, clWhite);
    Prop("Font", &TNumericShape::Font, &TNumericShape::SetFont);
    // No fixed default is compared here; IsTransparentStored alone decides whether the value is
    // written.
    Prop("Transparent", &TNumericShape::Transparent, &TNumericShape::SetTransparent)
        .NoDefault()
        .Stored(&TNumericShape::IsTransparentStored);
}

TV_PUBLISHED(TNumericMarker) {}

TV_PUBLISHED_AS(TNumericGauge, TNumericGaugeClass)
{
    PropEnum("DigitalFont", &TNumericGauge::DigitalFont, &TNumericGauge::SetDigitalFont, dfBar, TDigitalFontNames);
    Prop("Frame", &TNumericGauge::Frame, &TNumericGauge::SetFrame);
    // The default is the constant the constructor applies. The two must stay the same, or a format
    // left out of the stream as default would come back as another one.
    Prop("ValueFormat", &TNumericGauge::ValueFormat, &TNumericGauge::SetValueFormat, String(NumericValueFormat));
}

// ---- shape ----

TNumericShape::TNumericShape(TCustomZebPanel* panel) : TTextShape(panel)
{
    Pen()->InitVisible(false);
    Shadow()->InitDefaults(false, Shadow()->Color(), Shadow()->LargestSize());
}

// Decided by the shape's own font name, not by the gauge's DigitalFont, so a marker given another
// font falls back to ordinary text layout while its neighbours stay digital.
bool TNumericShape::IsDigital() const
{
    const String name = Font()->Name();
    return name == DigitalBarFontName || name == DigitalDotFontName;
}

TNumericShape::TDigitMetrics TNumericShape::DigitMetrics(TCustomZebPanel& panel) const
{
    TCanvas3D& canvas = *panel.Canvas3D();
    const double f = Font()->Name() == DigitalDotFontName ? 0.8 : 1.0;
    TDigitMetrics m;
    // The dot font narrows the measured character before the spacing is added, so the spacing
    // itself is not scaled: a 20 pixel character with a spacing of 2 advances 20 * 0.8 + 2 = 18.
    m.Digit = static_cast<int>(std::round(canvas.TextWidth(canvas.SupportsAlpha() ? "1" : "5") * f)) +
              Font()->InterCharSize();
    m.Separator = static_cast<int>(std::round(canvas.TextWidth(".") * 0.5));
    m.Apostrophe = canvas.TextWidth("'");
    m.HalfLine = static_cast<int>(std::round(canvas.StandardTextHeight() * 0.5));
    return m;
}

// With Digit 10 and Separator 4, "12.5" is 10 + 10 + 4 + 10 = 34. In "1,234.5" the comma takes the
// 4 and the later point counts as a digit, giving 64. Empty text is 0 wide.
int TNumericShape::DigitalTextWidth(const String& text, const TDigitMetrics& metrics)
{
    int width = 0;
    bool separatorSeen = false;
    for (const char c : text) {
        if (IsSeparator(c) && !separatorSeen) {
            width += metrics.Separator;
            separatorSeen = true;
        } else
            width += metrics.Digit;
    }
    return width;
}

void TNumericShape::MeasureText(TCustomZebPanel& panel, const String& text, int& width, int& height, int& lines,
                                TTextFormat format)
{
    TTextShape::MeasureText(panel, text, width, height, lines, format);
    // Only the width is replaced; height and line count stay as the base measured them.
    if (IsDigital()) width = DigitalTextWidth(text, DigitMetrics(panel));
}

int TNumericShape::AlignTextStart(TCustomZebPanel& panel, const String& text, const TRect& box)
{
    if (!IsDigital()) return TTextShape::AlignTextStart(panel, text, box);
    TCanvas3D& canvas = *panel.Canvas3D();
    const int width = DigitalTextWidth(text, DigitMetrics(panel));
    const int left = Margins()->LeftPixels(), right = Margins()->RightPixels();
    // PaintTextLine places each character by its left edge, so the canvas must align left whatever
    // the text alignment is; the alignment goes into the returned start instead.
    canvas.SetTextAlignment(TA_LEFT);
    switch (TextAlignment()) {
    // Centres between the margins: a box from 0 to 100 with margins of 4 and a width of 40 starts
    // at (100 + 4 - 4 - 40) / 2 + 1 = 31.
    case taCenter: return (box.Right + box.Left + left - right - width) / 2 + 1;
    case taRightJustify: return box.Right - right - width;
    default: return box.Left + left + (Pen()->Visible() ? Pen()->Width() : 0);
    }
}

void TNumericShape::PaintTextLine(TCustomZebPanel& panel, int x, TPoint center, double angle, bool html,
                                  const String& text, int z, int y)
{
    if (!IsDigital()) {
        TTextShape::PaintTextLine(panel, x, center, angle, html, text, z, y);
        return;
    }
    const TDigitMetrics m = DigitMetrics(panel);
    const bool bar = Font()->Name() == DigitalBarFontName;
    for (const char c : text) {
        // Each character is painted as a text of its own so that x can move by a chosen advance
        // instead of the font's. HTML is off because a single character cannot hold a tag.
        TTextShape::PaintTextLine(panel, x, center, angle, false, String(1, c), z, y);
        if (c == '.' || (c == ',' && bar))
            x += m.Separator;
        else if (c == '\'' && !bar)
            x += m.Apostrophe;
        else
            x += m.Digit;
    }
}

// ---- markers ----

TNumericMarker::TNumericMarker(TComponent* owner) : TAnnotationTool(owner, new TNumericShape(nullptr)) {}

// A marker deleted directly takes itself out of the gauge's list, which would otherwise keep a
// dangling pointer. With no gauge set there is nothing to leave.
TNumericMarker::~TNumericMarker()
{
    if (gauge_) gauge_->Markers().Remove(this);
}

// The marker belongs to the gauge's list rather than the chart's tools, so the redraw is requested
// through the gauge.
void TNumericMarker::SetActive(bool value)
{
    TAnnotationTool::SetActive(value);
    if (gauge_) gauge_->InvalidateChart();
}

// Creates a transparent marker in the bar font and hands it to the list, which owns it from then
// on. A gauge without a chart attaches it to null; SetParentChart attaches it again once a chart
// is set.
TNumericMarker* TNumericMarkers::AddMarker(const String& text)
{
    auto* marker = new TNumericMarker(nullptr);
    TTextShape& shape = *marker->Shape();
    shape.SetTransparent(true);
    shape.Font()->SetName(DigitalBarFontName);
    marker->SetGauge(gauge_);
    AddToList(marker);
    marker->AttachToChart(gauge_ ? gauge_->ParentChart() : nullptr);
    marker->SetText(text);
    return marker;
}

// backIndex and fontIndex are positions in the gauge's colour scheme, so the scheme has to be
// applied before this call. Without a gauge the colours stay as AddMarker left them.
TNumericMarker* TNumericMarkers::AddStyledMarker(const String& text, int fontSize, int backIndex, int fontIndex,
                                                 TAlignment alignment, TAnnotationPosition position)
{
    TNumericMarker* marker = AddMarker(text);
    marker->SetPosition(position);
    marker->Shape()->Font()->SetSize(fontSize);
    if (gauge_) {
        marker->Shape()->Font()->SetColor(gauge_->SchemeColor(fontIndex));
        marker->Shape()->SetColor(gauge_->SchemeColor(backIndex));
    }
    marker->SetTextAlignment(alignment);
    return marker;
}

// ---- gauge ----

TNumericGauge::TNumericGauge(TComponent* owner) : TCustomGauge(owner), markers_(std::make_unique<TNumericMarkers>(this))
{
    TChartSeries::SetValueFormat(NumericValueFormat);
    // Comes before the markers are added, since they take their colours from the scheme.
    ApplyScheme(GaugeSchemeLCD);
    KeepFaceGradientAsDefault();
    // While the owner loads, the markers come from the stream. An empty list is not written at
    // all, so adding the captions here would bring back markers the user had removed.
    if (owner && owner->IsLoading()) return;
    markers_->AddStyledMarker(FormatFloat(ValueFormat(), Value()), 36, 4, 20, taRightJustify, ppCenter);
    markers_->AddStyledMarker("MHz", 18, 4, 20, taLeftJustify, ppLeftBottom);
    // The title swaps the two colours of the other markers, and its background shows only because
    // the transparency set by AddMarker is turned off again.
    markers_->AddStyledMarker("FREQ", 11, 20, 4, taLeftJustify, ppLeftTop)->Shape()->SetTransparent(false);
}

TNumericGauge::~TNumericGauge()
{
    // Markers leaving the list on their own must not reach back into a half-destroyed gauge.
    for (TZebCustomTool* tool : *markers_) static_cast<TNumericMarker*>(tool)->SetGauge(nullptr);
    markers_->Clear();
}

void TNumericGauge::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TNumericGauge*>(source)) {
        // Set directly, because the setter would rename fonts on markers that the next line
        // discards.
        digitalFont_ = s->digitalFont_;
        markers_->Clear();
        for (int i = 0; i < s->markers_->Count(); ++i) markers_->AddMarker("")->Assign(s->markers_->Marker(i));
        // Tests the field, since calling Frame() on the source would create a frame there. A
        // source without a frame removes this gauge's own.
        if (s->frame_)
            Frame()->Assign(s->frame_.get());
        else
            frame_.reset();
    }
    TCustomGauge::Assign(source);
}

void TNumericGauge::SetParentChart(TCustomAxisPanel* value)
{
    TCustomGauge::SetParentChart(value);
    if (IsDestroying()) return;
    // Covers the markers already in the list; later ones are attached as they are added. The frame
    // works the same way, taking the current chart when Frame() creates it.
    for (int i = 0; i < markers_->Count(); ++i) markers_->Marker(i)->AttachToChart(value);
    if (frame_) frame_->SetParentPanel(value);
}

TFramedBorder* TNumericGauge::Frame()
{
    if (!frame_) {
        // Hidden until shown, so that reading the frame changes no picture.
        frame_ = std::make_unique<TFramedBorder>();
        frame_->InitVisible(false);
        frame_->SetParentPanel(ParentChart());
    }
    return frame_.get();
}

void TNumericGauge::SetFrame(TFramedBorder* value)
{
    if (value)
        Frame()->Assign(value);
    else
        frame_.reset();
}

// Fills every gap up to index: asking for 2 on an empty list adds three markers and returns the
// last.
TNumericMarker* TNumericGauge::ensureMarker(int index)
{
    while (markers_->Count() <= index) markers_->AddMarker("");
    return markers_->Marker(index);
}

void TNumericGauge::SetDigitalFont(TDigitalFont value)
{
    if (!AssignIfChanged(digitalFont_, value)) return;
    // dfCustom leaves each marker's font name as it is, which lets markers use different fonts.
    if (value != dfCustom)
        for (int i = 0; i < markers_->Count(); ++i)
            markers_->Marker(i)->Shape()->Font()->SetName(value == dfBar ? DigitalBarFontName : DigitalDotFontName);
    InvalidateChart();
}

void TNumericGauge::SetValue(double value)
{
    TCustomGauge::SetValue(value);
    UpdateValueText();
}

void TNumericGauge::SetValueFormat(const String& value)
{
    TCustomGauge::SetValueFormat(value);
    UpdateValueText();
}

// Called after every change of value or format made here. An empty list stays empty, as this does
// not go through ValueMarker(), which would add a marker.
void TNumericGauge::UpdateValueText()
{
    if (markers_ && markers_->Count() > 0) markers_->Marker(0)->SetText(FormatFloat(ValueFormat(), Value()));
}

void TNumericGauge::ApplyColorScheme(const TColor* colors, int highIndex)
{
    TCustomGauge::ApplyColorScheme(colors, highIndex);
    // Repeats the colour pairs given in the constructor: value and units use 20 on 4, the title 4
    // on 20. Markers from the fourth on keep their own colours.
    for (int i = 0; i < markers_->Count() && i < 3; ++i) {
        TTextShape& shape = *markers_->Marker(i)->Shape();
        shape.Font()->SetColor(SchemeColor(i < 2 ? 20 : 4));
        shape.SetColor(SchemeColor(i < 2 ? 4 : 20));
    }
}

void TNumericGauge::DrawVisiblePoints()
{
    TCustomGauge::DrawVisiblePoints();
    TCustomAxisPanel* chart = ParentChart();
    for (int i = 0; i < markers_->Count(); ++i) {
        TNumericMarker& marker = *markers_->Marker(i);
        if (!marker.Active() || !marker.Shape()->Visible()) continue;
        TRect bounds;
        int top = 0, left = 0;
        marker.CalcShapeBounds(*chart, InnerBounds, bounds, top, left);
        marker.Shape()->DrawInRect(bounds, marker.Shape()->Angle(), marker.Z());
    }
}

void TNumericGauge::AddRandomPoints(int count, bool valuesOnly)
{
    TCustomGauge::AddRandomPoints(count, valuesOnly);
    UpdateValueText();
}

void TNumericGauge::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustomGauge::ListGalleryStyles(add);
    add(TxtLed);
}

void TNumericGauge::ApplyGalleryStyle(int index)
{
    // Only index 1, the LED look, changes anything.
    if (index != 1) return;
    SetDigitalFont(dfDot);
    ApplyScheme(GaugeSchemeLED);
}

void TNumericGauge::SetupGalleryPreview()
{
    TCustomGauge::SetupGalleryPreview();
    SetValue(Random(30));
    ValueMarker()->SetPosition(ppCenter);
    SetValueFormat("0.0");
    const int sizes[] = {18, 16, 12};
    // Uses ensureMarker because the list may hold fewer than three markers.
    for (int i = 0; i < 3; ++i) ensureMarker(i)->Shape()->Font()->SetSize(sizes[i]);
}

// ---- stream ----

void TNumericGauge::DefineProperties(TFiler& filer)
{
    TCustomGauge::DefineProperties(filer);
    // Markers are saved as one binary block, a count followed by the components, and the block is
    // left out when the list is empty.
    filer.DefineBinaryProperty(
        "InternalMarkers", [this](TStream& s) { readMarkers(s); }, [this](TStream& s) { writeMarkers(s); },
        markers_->Count() > 0);
}

void TNumericGauge::writeMarkers(TStream& stream)
{
    const std::int32_t count = markers_->Count();
    // Lowest byte first whatever the machine's own order, matching readMarkers: a count of 258 is
    // written as 2, 1, 0, 0.
    const Byte bytes[4] = {static_cast<Byte>(count), static_cast<Byte>(count >> 8), static_cast<Byte>(count >> 16),
                           static_cast<Byte>(count >> 24)};
    stream.WriteBuffer(bytes, 4);
    TWriter writer(stream);
    for (int i = 0; i < count; ++i) writer.WriteComponent(markers_->Marker(i));
}

void TNumericGauge::readMarkers(TStream& stream)
{
    markers_->Clear();
    Byte bytes[4] = {};
    stream.ReadBuffer(bytes, 4);
    // The top byte is widened to unsigned before the shift, as a value of 128 or more would
    // overflow a signed int. A count that turns out negative reads no markers.
    const std::int32_t count = static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                                         (static_cast<std::uint32_t>(bytes[3]) << 24));
    TReader reader(stream);
    for (std::int32_t i = 0; i < count; ++i) {
        TComponent* component = reader.ReadComponent(nullptr);
        auto* marker = dynamic_cast<TNumericMarker*>(component);
        // A component of another class is freed here because no list owns it yet. The old markers
        // are already gone by then, and those read before the failure stay in the list.
        if (!marker) {
            TObject::Free(component);
            throw EConvertError("Invalid class typecast");
        }
        // Goes straight to AddToList, since AddMarker would create a second marker. The gauge is
        // not part of the streamed properties declared here, so the link is set by hand.
        marker->SetGauge(this);
        markers_->AddToList(marker);
    }
    // Attached only after the whole block has been read, so a failed read attaches none of the new
    // markers.
    for (int i = 0; i < markers_->Count(); ++i) markers_->Marker(i)->AttachToChart(ParentChart());
}
