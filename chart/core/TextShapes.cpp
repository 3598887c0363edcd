/*
 * Measures and draws the text of a framed shape together with its inner margins. For an auto-sized
 * shape, MeasureBounds turns the margins into pixels and grows the box; drawing and child
 * placement later read those pixels, so measuring has to come first. PaintBox and PaintPolygon let
 * the base class paint the frame and then call drawText, which splits the text and hands each
 * non-empty line to PaintTextLine.
 */
#include "chart/core/TextShapes.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Geometry.h"
#include "chart/canvas/HtmlText.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ZebProcs.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/graphics/GdiConsts.h"

TV_PUBLISHED(TMargins)
{
    // The default of a margin belongs to the owner and can differ between shapes, so a comparison
    // at run time decides whether the value is stored.
    Prop("Left", &TMargins::Left, &TMargins::SetLeft).NoDefault().Stored(&TMargins::IsLeftStored);
    Prop("Top", &TMargins::Top, &TMargins::SetTop).NoDefault().Stored(&TMargins::IsTopStored);
    Prop("Right", &TMargins::Right, &TMargins::SetRight).NoDefault().Stored(&TMargins::IsRightStored);
    Prop("Bottom", &TMargins::Bottom, &TMargins::SetBottom).NoDefault().Stored(&TMargins::IsBottomStored);
    PropEnum("Units", &TMargins::Units, &TMargins::SetUnits, maPercentFont, TMarginUnitsNames);
}

TV_PUBLISHED(TCustomTextShape)
{
    Prop("ClipText", &TCustomTextShape::ClipText, &TCustomTextShape::SetClipText, true);
    PropCursor("Cursor", &TCustomTextShape::Cursor, &TCustomTextShape::SetCursor, 0);
    Prop("Margins", &TCustomTextShape::Margins, &TCustomTextShape::SetMargins);
    PropEnum("TextAlignment", &TCustomTextShape::TextAlignment, &TCustomTextShape::SetTextAlignment, taLeftJustify,
             TAlignmentNames)
        .NoDefault()
        .Stored(&TCustomTextShape::IsTextAlignmentStored);
    PropEnum("TextFormat", &TCustomTextShape::TextFormat, &TCustomTextShape::SetTextFormat, ttfNormal,
             TTextFormatNames);
    PropEnum("VertTextAlign", &TCustomTextShape::VertTextAlign, &TCustomTextShape::SetVertTextAlign, vtaCenter,
             TVertTextAlignNames);
    Prop("Text", &TCustomTextShape::Text, &TCustomTextShape::SetText);
}

// ---- margins ----

void TMargins::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TMargins*>(source);
    if (!s) return inherited::Assign(source);
    // Copied straight into the fields, without a repaint request. The target keeps its own
    // defaults, and its pixel values stay as they were until the next ComputePixels.
    left_ = s->left_;
    top_ = s->top_;
    right_ = s->right_;
    bottom_ = s->bottom_;
    units_ = s->units_;
}

void TMargins::changed()
{
    if (parent_) parent_->InvalidateChart();
}

void TMargins::SetLeft(int value)
{
    if (AssignIfChanged(left_, value)) changed();
}

void TMargins::SetTop(int value)
{
    if (AssignIfChanged(top_, value)) changed();
}

void TMargins::SetRight(int value)
{
    if (AssignIfChanged(right_, value)) changed();
}

void TMargins::SetBottom(int value)
{
    if (AssignIfChanged(bottom_, value)) changed();
}

void TMargins::SetUnits(TMarginUnits value)
{
    if (AssignIfChanged(units_, value)) changed();
}

void TMargins::SetDefaultHorizontal(int value)
{
    // Moves the margins along with the default, so they count as unchanged and are not stored. A
    // margin set earlier is overwritten, so defaults have to be set before individual margins.
    defaultHorizontal_ = value;
    left_ = right_ = value;
}

void TMargins::SetDefaultVertical(int value)
{
    defaultVertical_ = value;
    top_ = bottom_ = value;
}

void TMargins::ComputePixels(int width, int height, int textHeight)
{
    switch (units_) {
    case maPercentFont: {
        // The text height is that of the whole block as MeasureBounds passes it, so more lines
        // give larger margins. At 20 pixels, a left margin of 10 becomes 2 pixels and a top margin
        // of 5 becomes 1.
        const float factor = static_cast<float>(textHeight) / 100.0f;
        leftPixels_ = RoundHalfEven(left_ * factor);
        topPixels_ = RoundHalfEven(top_ * factor);
        rightPixels_ = RoundHalfEven(right_ * factor);
        bottomPixels_ = RoundHalfEven(bottom_ * factor);
        break;
    }
    case maPercentSize:
        // Multiplied as double, so a large margin times a large width cannot overflow an int. A
        // margin of 10 in a box 200 wide gives 20 pixels.
        leftPixels_ = RoundHalfEven(double(left_) * width / 100.0);
        rightPixels_ = RoundHalfEven(double(right_) * width / 100.0);
        topPixels_ = RoundHalfEven(double(top_) * height / 100.0);
        bottomPixels_ = RoundHalfEven(double(bottom_) * height / 100.0);
        break;
    case maPixels:
        leftPixels_ = left_;
        topPixels_ = top_;
        rightPixels_ = right_;
        bottomPixels_ = bottom_;
        break;
    }
    // Margins far beyond any box keep their sums, doubled, with the box's sides within an int.
    constexpr int maxPixels = 1 << 24;
    for (int* v : {&leftPixels_, &topPixels_, &rightPixels_, &bottomPixels_}) *v = std::clamp(*v, -maxPixels, maxPixels);
}

void TMargins::ZeroPixels() { leftPixels_ = topPixels_ = rightPixels_ = bottomPixels_ = 0; }

// ---- text shape ----

TCustomTextShape::TCustomTextShape(TCustomZebPanel* panel) : TZebCustomShape(panel) { margins_ = new TMargins(this); }

TCustomTextShape::~TCustomTextShape() { TObject::Free(margins_); }

void TCustomTextShape::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCustomTextShape*>(source)) {
        // plainFont_, textXOffset_ and the default alignment are not copied; they stay the
        // target's own.
        clipText_ = s->clipText_;
        cursor_ = s->cursor_;
        margins_->Assign(s->margins_);
        SetText(s->text_);  // a strings shape refills its lines from the text
        textAlignment_ = s->textAlignment_;
        textFormat_ = s->textFormat_;
        vertTextAlign_ = s->vertTextAlign_;
    }
    TZebCustomShape::Assign(source);
}

void TCustomTextShape::SetClipText(bool value)
{
    if (AssignIfChanged(clipText_, value)) InvalidateChart();
}

void TCustomTextShape::SetTextAlignment(TAlignment value)
{
    if (AssignIfChanged(textAlignment_, value)) InvalidateChart();
}

void TCustomTextShape::SetTextFormat(TTextFormat value)
{
    if (AssignIfChanged(textFormat_, value)) InvalidateChart();
}

void TCustomTextShape::SetVertTextAlign(TVertTextAlign value)
{
    if (AssignIfChanged(vertTextAlign_, value)) InvalidateChart();
}

void TCustomTextShape::SetText(const String& value)
{
    // An equal text stops here. TextChanged is virtual: the base version asks for a repaint, and a
    // strings shape refills its lines as well.
    if (AssignIfChanged(text_, value)) TextChanged();
}

const TMetaClass& TCustomTextShape::ChildShapeClass() const { return TCustomTextShape::StaticClass(); }

void TCustomTextShape::applyFont(TCustomZebPanel& panel)
{
    // Measuring, child placement and drawing all choose the font here, so the text is measured
    // with the font it is drawn in.
    if (plainFont_)
        panel.ApplyFont(*Font());
    else
        panel.ApplyZoomedFont(*Font());
}

void TCustomTextShape::MeasureText(TCustomZebPanel& panel, const String& text, int& width, int& height, int& lines,
                                   TTextFormat format)
{
    const TSize size = panel.TextBlockSize(text, lines, format);
    width = size.cx;
    height = size.cy;
}

// The order matters: the base class measures first, then the text, then the room for the frame,
// and the margins last, since percentages of the box size include the frame. An empty text leaves
// the base class's bounds and a line count of 0. Without AutoSize only the line count is
// refreshed.
void TCustomTextShape::MeasureBounds(TCustomZebPanel& panel)
{
    TZebCustomShape::MeasureBounds(panel);
    lineCount_ = 0;
    if (text_.empty()) return;
    applyFont(panel);
    int w = 0, h = 0;
    MeasureText(panel, text_, w, h, lineCount_, textFormat_);
    if (!AutoSize()) return;
    int boxWidth = w, boxHeight = h;
    // A visible pen takes room in both directions: a width of 2 adds 3 pixels to each.
    if (!Transparent() && Pen()->Visible()) {
        boxWidth += Pen()->Width() + 1;
        boxHeight += Pen()->Width() + 1;
    }
    // Zeroed rather than skipped, because drawText would still add the pixels left by an earlier
    // measuring.
    if (Transparent())
        margins_->ZeroPixels();
    else
        margins_->ComputePixels(boxWidth, boxHeight, h);
    // Saturated: a box far out keeps its edges at the end of the range.
    const int needed = SaturatedSum(boxWidth, 2LL * margins_->HorizontalPixels());
    TRect b = ShapeBounds();
    // Along the direction of the children, the text's size is added to the bounds the base class
    // left; across it, the box only grows to a minimum. For slTopBottom, a needed width of 140
    // leaves a box 200 wide alone, while a text box 30 high with vertical margins of 4 makes it 34
    // taller.
    if (ChildLayout() == slTopBottom) {
        if (b.Width() < needed) b.Right = SaturatedSum(b.Left, needed);
        b.Bottom = SaturatedSum(b.Bottom, static_cast<long long>(boxHeight) + margins_->VerticalPixels());
    } else {
        if (b.Height() < boxHeight) b.Bottom = SaturatedSum(b.Top, boxHeight);
        b.Right = SaturatedSum(b.Right, static_cast<long long>(needed) + margins_->HorizontalPixels());
    }
    SetShapeBounds(b);
}

// Starts the first child past the frame and the text. It relies on the line count and margin
// pixels of the last MeasureBounds: 2 lines of 15 pixels and a top margin of 1 add 31. Without a
// panel or canvas there is nothing to measure with, and only the frame is added.
int TCustomTextShape::FirstChildPosition() const
{
    int position = TZebCustomShape::FirstChildPosition();
    if (!Transparent() && Pen()->Visible()) position += Pen()->Width() / 2;
    TCustomZebPanel* panel = ParentPanel();
    if (!panel || !panel->Canvas3D()) return position;
    // The cast is for applyFont, which is not const. The font has to be set before the canvas is
    // asked for text sizes.
    auto* self = const_cast<TCustomTextShape*>(this);
    self->applyFont(*panel);
    TCanvas3D& c = *panel->Canvas3D();
    if (ChildLayout() == slLeftRight) return position + c.TextWidth(text_) + margins_->LeftPixels();
    return position + c.StandardTextHeight() * lineCount_ + margins_->TopPixels();
}

// The returned x is the anchor for the alignment set on the canvas, so the two belong together. In
// a box from 10 to 110, centring gives 60, and right justification with a right margin of 2 gives
// 108.
int TCustomTextShape::AlignTextStart(TCustomZebPanel& panel, const String&, const TRect& box)
{
    TCanvas3D& c = *panel.Canvas3D();
    switch (textAlignment_) {
    // In 64 bits: a box may lie anywhere in the int range.
    case taCenter: c.SetTextAlignment(TA_CENTER); return static_cast<int>((static_cast<long long>(box.Left) + box.Right) / 2);
    case taRightJustify: c.SetTextAlignment(TA_RIGHT); return SaturatedSum(box.Right, -static_cast<long long>(margins_->RightPixels()));
    default: c.SetTextAlignment(TA_LEFT); return SaturatedSum(box.Left, margins_->LeftPixels());
    }
}

// In the parameters z comes before y; both are int, so a call that swaps them would still compile.
void TCustomTextShape::PaintTextLine(TCustomZebPanel& panel, int x, TPoint center, double angle, bool html,
                                     const String& text, int z, int y)
{
    TCanvas3D& c = *panel.Canvas3D();
    const bool pivot = angle != 0;
    const bool hadPivot = c.HasRotationPivot();
    const TPoint oldPivot = c.RotationPivot();
    // The lines of one text turn about the same point, the centre of the box, and so keep their
    // places relative to each other.
    if (pivot) c.SetRotationPivot(true, center);
    try {
        // With a plain font z is ignored; otherwise the flat calls serve only depth 0 outside true
        // 3-D.
        if (plainFont_ || (z == 0 && !c.IsTrue3D())) {
            if (angle != 0)
                c.RotatedTextOut(x, y, text, angle, html);
            else
                TextOutOrHtml(c, x, y, text, html);
        } else {
            if (angle != 0)
                c.RotatedTextXYZ(x, y, z, text, angle, html);
            else
                c.TextOutXYZ(x, y, z, text, html);
        }
    } catch (...) {
        // The canvas outlives this call, so the earlier pivot is put back on failure too.
        if (pivot) c.SetRotationPivot(hadPivot, oldPivot);
        throw;
    }
    if (pivot) c.SetRotationPivot(hadPivot, oldPivot);
}

void TCustomTextShape::PaintBox(TCustomZebPanel& panel, const TRect& rect, double angle, int z)
{
    TZebCustomShape::PaintBox(panel, rect, angle, z);
    drawText(panel, rect, angle, z);
}

void TCustomTextShape::PaintPolygon(TCustomZebPanel& panel, std::span<const TPoint> points, const TRect& rect,
                                    bool flag, int z)
{
    TZebCustomShape::PaintPolygon(panel, points, rect, flag, z);
    // Text in a polygon is not turned; it is laid out in the rectangle passed along with the
    // points.
    drawText(panel, rect, 0, z);
}

void TCustomTextShape::drawText(TCustomZebPanel& panel, const TRect& box, double angle, int z)
{
    // An empty text has nothing to show (a blank would draw nothing either).
    if (text_.empty()) return;
    TCanvas3D& c = *panel.Canvas3D();
    c.SetBackgroundMode(TRANSPARENT);
    applyFont(panel);
    String text;
    text.reserve(text_.size());
    // Dropping line feeds leaves LineBreakChar as the only line end; the feed of a "\r\n" pair
    // would otherwise reach the canvas as part of a line.
    for (char ch : text_)
        if (ch != '\n') text += ch;
    int y = box.Top + margins_->TopPixels();
    // A pen 3 wide moves the text down by 3 / 2 + 1 = 2, half of the 4 pixels MeasureBounds adds
    // for it.
    if (!Transparent() && Pen()->Visible()) y += Pen()->Width() / 2 + 1;
    const int x = AlignTextStart(panel, text, box) + textXOffset_;
    const auto middle = [](int a, int b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); };
    const TPoint center{middle(box.Left, box.Right), middle(box.Top, box.Bottom)};
    // Clips when the lines are shifted sideways, or when an unturned box does not grow with its
    // text. A turned text would be cut by the upright rectangle.
    const bool clip = clipText_ && (textXOffset_ != 0 || (!AutoSize() && angle == 0));
    if (clip) c.ClipToRect(box);
    try {
        const int depth = c.IsTrue3D() ? z : 0;
        const bool html = textFormat_ == ttfHtml;
        const int lines = TCustomZebPanel::CountTextLines(text);
        // -1 means not asked yet: the font height is fetched once, and only for a plain text of
        // several lines.
        int fontHeight = -1;
        size_t start = 0;
        for (int i = 0; i < lines; ++i) {
            size_t end = text.find(LineBreakChar, start);
            if (end == String::npos) end = text.size();
            const String line = text.substr(start, end - start);
            // After the last line, start lies one past the end of the text, where substr would
            // throw; the loop must not run beyond the counted lines.
            start = end + 1;
            // An empty line is not drawn, but in plain text it still moves y down by the font
            // height.
            if (!line.empty()) PaintTextLine(panel, x, center, angle, html, line, depth, y);
            if (lines > 1) {
                if (html) {
                    // Markup can give HTML lines different heights, so each one is measured by
                    // itself.
                    y += MeasureHtmlText(c, line).cy;
                } else {
                    if (fontHeight < 0) fontHeight = c.StandardTextHeight();
                    y += fontHeight;
                }
            }
        }
    } catch (...) {
        // Left on, the clip would also cut whatever is drawn next.
        if (clip) c.RemoveClip();
        throw;
    }
    if (clip) c.RemoveClip();
}
