/*
 * Sizes the coloured box of a legend item and paints it on the canvas of the legend's chart.
 * Setters for plain values ask the legend to repaint when a value really changes, and the owned
 * pen, gradient, shadow and emboss report their edits through the same path. The pixel methods
 * turn percent settings into pixels from the legend's current row height and the item's text
 * width, so that layout must be known before they are called. Painting starts from the pen and
 * brush already set on the canvas.
 */
#include "chart/core/LegendSymbol.h"

#include "chart/canvas/Gradient.h"
#include "chart/canvas/PixelBounds.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Legend.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

TV_PUBLISHED(TLegendSymbol)
{
    using C = TLegendSymbol;
    Prop("Continuous", &C::Continuous, &C::SetContinuous, false);
    Prop("DefaultPen", &C::DefaultPen, &C::SetDefaultPen, true);
    Prop("Emboss", &C::Emboss, &C::SetEmboss);
    Prop("Gradient", &C::Gradient, &C::SetGradient);
    Prop("Height", &C::Height, &C::SetHeight, 100);
    PropEnum("HeightUnits", &C::HeightUnits, &C::SetHeightUnits, lcsPercent, TLegendSymbolSizeNames);
    Prop("OnDraw", &C::OnDraw, &C::SetOnDraw);
    Prop("Pen", &C::Pen, &C::SetPen);
    PropEnum("Position", &C::Position, &C::SetPosition, spLeft, TLegendSymbolPositionNames);
    Prop("Shadow", &C::Shadow, &C::SetShadow);
    Prop("Squared", &C::Squared, &C::SetSquared, true);
    Prop("UseImages", &C::UseImages, &C::SetUseImages, true);
    Prop("Visible", &C::Visible, &C::SetVisible, true);
    Prop("Width", &C::Width, &C::SetWidth, 20);
    PropEnum("WidthUnits", &C::WidthUnits, &C::SetWidthUnits, lcsPercent, TLegendSymbolSizeNames);
}

TLegendSymbol::TLegendSymbol(TCustomChartLegend* legend) : legend_(legend)
{
    // One handler goes to all four drawing objects, so editing any of them repaints the chart just
    // as setting a plain field does.
    const TNotifyEvent changed(this, &TLegendSymbol::changedObject);
    emboss_ = std::make_unique<TZebEmboss>(changed);
    // The current visibility and colour are passed back in, so the size of 1 is the only default
    // chosen here.
    emboss_->InitDefaults(emboss_->Visible(), emboss_->Color(), 1);
    gradient_ = std::make_unique<TZebGradient>(changed);
    pen_ = std::make_unique<TZebPen>(changed);
    shadow_ = std::make_unique<TZebShadow>(changed);
    shadow_->InitDefaults(shadow_->Visible(), shadow_->Color(), 1);
}

TLegendSymbol::~TLegendSymbol() = default;

void TLegendSymbol::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TLegendSymbol*>(source);
    // A source of another class is left to the base class. For a symbol, the plain fields are
    // copied directly rather than through the setters, and the legend link and OnDraw handler stay
    // as they were.
    if (!s) return inherited::Assign(source);
    continuous_ = s->continuous_;
    defaultPen_ = s->defaultPen_;
    emboss_->Assign(s->emboss_.get());
    gradient_->Assign(s->gradient_.get());
    height_ = s->height_;
    heightUnits_ = s->heightUnits_;
    pen_->Assign(s->pen_.get());
    position_ = s->position_;
    shadow_->Assign(s->shadow_.get());
    squared_ = s->squared_;
    useImages_ = s->useImages_;
    visible_ = s->visible_;
    width_ = s->width_;
    widthUnits_ = s->widthUnits_;
}

void TLegendSymbol::changed()
{
    // A symbol built without a legend has no chart to repaint.
    if (legend_) legend_->InvalidateChart();
}

template <class T>
void TLegendSymbol::change(T& field, T value)
{
    // Storing an equal value ends here, so it costs no repaint.
    if (AssignIfChanged(field, value)) changed();
}

void TLegendSymbol::SetContinuous(bool value) { change(continuous_, value); }
void TLegendSymbol::SetDefaultPen(bool value) { change(defaultPen_, value); }
void TLegendSymbol::SetEmboss(TZebEmboss* value) { emboss_->Assign(value); }
void TLegendSymbol::SetGradient(TZebGradient* value) { gradient_->Assign(value); }
void TLegendSymbol::SetHeight(int value) { change(height_, BoundedPixels(value)); }
void TLegendSymbol::SetHeightUnits(TLegendSymbolSize value) { change(heightUnits_, value); }
void TLegendSymbol::SetPen(TZebPen* value) { pen_->Assign(value); }
void TLegendSymbol::SetPosition(TLegendSymbolPosition value) { change(position_, value); }
void TLegendSymbol::SetShadow(TZebShadow* value) { shadow_->Assign(value); }
void TLegendSymbol::SetSquared(bool value) { change(squared_, value); }
void TLegendSymbol::SetUseImages(bool value) { change(useImages_, value); }
void TLegendSymbol::SetVisible(bool value) { change(visible_, value); }
void TLegendSymbol::SetWidth(int value) { change(width_, BoundedPixels(value)); }
void TLegendSymbol::SetWidthUnits(TLegendSymbolSize value) { change(widthUnits_, value); }

int TLegendSymbol::PixelHeight() const
{
    if (heightUnits_ == lcsPixels) return height_;
    // A percentage needs the legend's row height, so without a chart the height is 0; a pixel
    // height has already been returned by then.
    if (!legend_ || !legend_->Chart()) return 0;
    // Above 100 the number no longer scales: 101 and 300 both give the canvas's standard text
    // height.
    if (height_ > 100) return legend_->Chart()->Canvas3D()->StandardTextHeight();
    // Four pixels of the row are kept free before scaling: a row of 20 gives 16 at 100 percent and
    // 8 at 50 percent.
    return BoundedPixels(Round((legend_->LayoutRowHeight() - 4.0) * height_ * 0.01));
}

int TLegendSymbol::PixelWidth(int textWidth) const
{
    if (!visible_) return 0;
    // Squared wins over Width and WidthUnits. A height of 16 with a vertical spacing of 2 gives
    // 14; subtracting in 64 bits keeps extreme values from overflowing before they are bounded.
    if (squared_) return BoundedPixels(Int64{PixelHeight()} - (legend_ ? legend_->VertSpacing() : 0));
    // Width is a share of the text here: 20 percent of a text 80 wide gives 16.
    if (widthUnits_ == lcsPercent) return BoundedPixels(Round(textWidth * 0.01 * width_));
    return width_;
}

void TLegendSymbol::PaintColorBox(TColor color, const TRect& rect)
{
    if (!legend_ || !legend_->Chart()) return;
    TCanvas3D& canvas = *legend_->Chart()->Canvas3D();
    TZebBrush& brush = *canvas.Brush();
    if (shadow_->IsActive() || emboss_->IsActive()) {
        // Drawing the effects can change the shared brush, and the box below is still to be filled
        // with what the caller had set, so colour, style and bitmap are kept and put back.
        const TColor savedColor = brush.Color();
        const TBrushStyle savedStyle = brush.Style();
        TBitmap* savedBitmap = brush.Bitmap();
        if (shadow_->IsActive()) shadow_->DrawRect(canvas, rect);
        if (emboss_->IsActive()) emboss_->DrawRect(canvas, rect);
        brush.SetColor(savedColor);
        brush.SetStyle(savedStyle);
        brush.SetBitmap(savedBitmap);
    }
    if (!defaultPen_) canvas.UsePen(*pen_);
    if (canvas.HasBrushGradient() && canvas.GetBrushGradient()->Visible()) {
        // The item's colour becomes the gradient's end colour, so one gradient setting serves
        // boxes of every colour.
        gradient_->SetEndColor(color);
        canvas.GetBrushGradient()->Assign(gradient_.get());
        // Set after the Assign, so the box gets its gradient whatever the visibility of the
        // symbol's own gradient.
        canvas.GetBrushGradient()->SetVisible(true);
    } else {
        if (canvas.HasBrushGradient()) canvas.GetBrushGradient()->SetVisible(false);
        brush.SetColor(color);
    }
    TRect box = rect;
    TZebPen& pen = *canvas.Pen();
    if (pen.Style() == psClear) {
        // With neither frame nor fill there is nothing to draw.
        if (brush.Style() == bsClear) return;
        ++box.Right;
        ++box.Bottom;
    } else {
        // A black box on a black legend would vanish, so its default frame turns white.
        if (defaultPen_ && color == clBlack && legend_->Color() == clBlack) pen.SetColor(clWhite);
        const int width = pen.Width();
        // Moves the box inwards by the pen width on each side: 0 to 16 with a pen of 2 becomes 2
        // to 14.
        box = {box.Left + width, box.Top + width, box.Right - width, box.Bottom - width};
    }
    canvas.DrawRect(box);
}
