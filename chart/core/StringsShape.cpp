/*
 * Keeps a text shape's custom position and, for the strings shape, two forms of one text: a list
 * of lines and a single string. An edit of the list goes through its OnChange to linesChanged,
 * which sets the string; a new string reaches TextChanged, which refills the list. Both directions
 * share the syncing_ flag, so an update started on one side does not come back from the other.
 */
#include "chart/core/StringsShape.h"

#include <algorithm>

#include "chart/canvas/ZebFont.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/PublishShapeFormat.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TZebCustomShapePosition) {}

TV_PUBLISHED(TTextShape)
{
    Prop("CustomPosition", &TTextShape::CustomPosition, &TTextShape::SetCustomPosition)
        .NoDefault()
        .Stored(&TTextShape::IsCustomPositionStored);
    Prop("Left", &TTextShape::Left, &TTextShape::SetLeft).NoDefault().Stored(&TTextShape::IsPositionStored);
    Prop("Top", &TTextShape::Top, &TTextShape::SetTop).NoDefault().Stored(&TTextShape::IsPositionStored);
    PublishShapeFormat(*this);
}

TV_PUBLISHED(TStringsShape) { Prop("Text", &TStringsShape::Lines, &TStringsShape::SetLines); }

// ---- custom position ----

void TZebCustomShapePosition::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TZebCustomShapePosition*>(source);
    if (s) customPosition_ = s->customPosition_;
    TCustomTextShape::Assign(source);
    // The move comes after the base class's copy, so the source's corner has the last word on the
    // position.
    if (s && customPosition_) MoveBoundsTo(s->Left(), s->Top());
}

void TZebCustomShapePosition::SetCustomPosition(bool value)
{
    if (AssignIfChanged(customPosition_, value)) InvalidateChart();
}

void TZebCustomShapePosition::moveTo(int left, int top)
{
    // Compared before the move, which changes what Left and Top return. The flag goes on even when
    // nothing moves.
    const bool moved = left != Left() || top != Top();
    customPosition_ = true;
    MoveBoundsTo(left, top);
    if (moved) InvalidateChart();
}

// A shape placed by hand stays where a picture can reach it.
void TZebCustomShapePosition::SetLeft(int value)
{
    moveTo(BoundedPixels(value), Top());
}

void TZebCustomShapePosition::SetTop(int value)
{
    moveTo(Left(), BoundedPixels(value));
}

// ---- strings shape ----

namespace {
// The list and the single text update each other; the flag stops the echo.
class TSyncScope {
public:
    // Scopes on one flag must not nest, since the inner one would clear it early; both users test
    // the flag before opening one.
    explicit TSyncScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TSyncScope() { flag_ = false; }
    TSyncScope(const TSyncScope&) = delete;
    TSyncScope& operator=(const TSyncScope&) = delete;

private:
    bool& flag_;
};
}  // namespace

TStringsShape::TStringsShape(TCustomZebPanel* panel) : TTextShape(panel), lines_(std::make_unique<TStringList>())
{
    lines_->OnChange = [this] { linesChanged(); };
}

// The callback captures this, so it is unhooked before the shape goes away.
TStringsShape::~TStringsShape() { lines_->OnChange = nullptr; }

void TStringsShape::SetLines(TStrings* value)
{
    if (value)
        lines_->Assign(*value);
    else
        lines_->Clear();
}

String TStringsShape::FirstLine() const { return lines_->Count() > 0 ? lines_->Strings(0) : String(); }

void TStringsShape::SetFromString(const String& s)
{
    if (s.empty())
        lines_->Clear();
    else
        lines_->SetText(s);
}

void TStringsShape::linesChanged()
{
    if (syncing_) return;
    String text = lines_->Text();
    // The break after the last line is dropped: "A\r\nB\r\n" becomes "A\r\nB". A text that is just
    // "\r\n" keeps its break, which tells a single empty line from an empty list.
    if (text.size() > 2 && text.ends_with("\r\n")) text.resize(text.size() - 2);
    {
        TSyncScope sync(syncing_);
        SetText(text);
    }
    InvalidateChart();
}

void TStringsShape::TextChanged()
{
    // When the change came from the list, the list already holds these lines; refilling it here
    // would alter it in the middle of its own OnChange.
    if (!syncing_) {
        TSyncScope sync(syncing_);
        SetFromString(Text());
    }
    TTextShape::TextChanged();
}
