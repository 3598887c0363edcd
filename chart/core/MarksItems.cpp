/*
 * Keeps a separately formatted text box for single marks, made on demand as a copy of the marks'
 * own formatting, and saves and loads the whole list. Each item tells text that was set on it from
 * text merely shown while drawing: the first is kept and stored, the second is replaced freely.
 * Internal text updates run under a quiet flag so that they do not count as set. List slots can be
 * null, so lookups may return nothing, while other calls create the item or lend a temporary one.
 */
#include "chart/core/MarksItems.h"

#include <cstdint>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

TV_PUBLISHED(TMarksItem)
{
    PropEnum("Bevel", &TMarksItem::Bevel, &TMarksItem::SetBevel, bvNone, TBevelCutNames);
    Prop("BevelWidth", &TMarksItem::BevelWidth, &TMarksItem::SetBevelWidth, 2);
    Prop("Children", &TMarksItem::Children, &TMarksItem::SetChildren).Stored(&TMarksItem::IsChildrenStored);
    PropEnum("ChildLayout", &TMarksItem::ChildLayout, &TMarksItem::SetChildLayout, slTopBottom, TZebShapeLayoutNames);
    PropColor("Color", &TMarksItem::Color, &TMarksItem::SetColor, DefaultMarksColor);
    Prop("Emboss", &TMarksItem::Emboss, &TMarksItem::SetEmboss).Stored(&TMarksItem::HasEmboss);
    Prop("Font", &TMarksItem::Font, &TMarksItem::SetFont);
    Prop("Gradient", &TMarksItem::Gradient, &TMarksItem::SetGradient);
    Prop("Picture", &TMarksItem::Picture, &TMarksItem::SetPicture).Stored(&TMarksItem::HasPicture);
    Prop("Shadow", &TMarksItem::Shadow, &TMarksItem::SetShadow);
    Prop("ShapeCallout", &TMarksItem::ShapeCallout, &TMarksItem::SetShapeCallout)
        .Stored(&TMarksItem::HasShapeCallout);
    PropEnum("ShapeStyle", &TMarksItem::ShapeStyle, &TMarksItem::SetShapeStyle, fosRectangle,
             TChartObjectShapeStyleNames);
    // Written only when the text was set on the item, so text shown by drawing does not end up in
    // the file.
    Prop("Text", &TMarksItem::TextLines, &TMarksItem::SetTextLines).Stored(&TMarksItem::TextSet);
    Prop("Transparency", &TMarksItem::Transparency, &TMarksItem::SetTransparency, 0);
    Prop("Transparent", &TMarksItem::Transparent, &TMarksItem::SetTransparent)
        .NoDefault()
        .Stored(&TMarksItem::IsTransparentStored);
}

// ---- item ----

TMarksItem::TMarksItem(TCustomZebPanel* panel) : TCustomTextShape(panel) { SetColor(DefaultMarksColor); }

TMarksItem::~TMarksItem() = default;

void TMarksItem::Assign(TPersistent* source)
{
    TCustomTextShape::Assign(source);
    if (auto* item = dynamic_cast<TMarksItem*>(source)) {
        // Copied after the base Assign, so the flag matches the source item even if copying the
        // text raised TextChanged and set it.
        textSet_ = item->textSet_;
        return;
    }
    // The marks' text is the last mark they drew, not the item's.
    quiet_ = true;
    SetText({});
    quiet_ = false;
    textSet_ = false;
}

TStringList* TMarksItem::TextLines()
{
    if (!lines_) {
        lines_ = std::make_unique<TStringList>();
        lines_->OnChange = [this] { linesChanged(); };
    }
    // The list is refilled from the current text on each call. Without the quiet flag the refill
    // would come back through linesChanged to SetText and mark shown text as set.
    quiet_ = true;
    lines_->SetText(Text());
    quiet_ = false;
    return lines_.get();
}

void TMarksItem::SetTextLines(TStringList* value)
{
    if (value) {
        // Filling the list notifies linesChanged, which carries the new lines into the item's text
        // and so marks it as set.
        TextLines()->Assign(*value);
        return;
    }
    // Null returns the item to the unset state, so ShowText can fill it again. The list is
    // destroyed, so a pointer obtained earlier from TextLines must not be used.
    lines_.reset();
    quiet_ = true;
    SetText({});
    quiet_ = false;
    textSet_ = false;
}

void TMarksItem::ShowText(const String& text)
{
    // Text set on the item wins over the mark's drawn text.
    if (textSet_) return;
    quiet_ = true;
    SetText(text);
    quiet_ = false;
}

void TMarksItem::linesChanged()
{
    if (!quiet_) SetText(lines_->Text());
}

void TMarksItem::TextChanged()
{
    // A quiet change neither marks the text as set nor reaches the base class's handling.
    if (quiet_) return;
    textSet_ = true;
    TCustomTextShape::TextChanged();
}

// ---- items ----

TMarksItem* TMarksItems::ItemAt(int index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

TOwnedPtr<TMarksItem> TMarksItems::newItem() const
{
    TOwnedPtr<TMarksItem> item(new TMarksItem(marks_.ParentPanel()));
    // Brings over the marks' formatting; the item's Assign then blanks the copied text and leaves
    // it unset.
    item->Assign(&marks_);
    return item;
}

TMarksItem& TMarksItems::EnsureItem(int index)
{
    // The index must not be negative. Slots skipped by growing stay null until they are asked for.
    if (index >= Count()) items_.resize(static_cast<size_t>(index) + 1);
    auto& slot = items_[static_cast<size_t>(index)];
    if (!slot) slot = newItem();
    return *slot;
}

TMarksItem& TMarksItems::ItemOrScratch(int index, TOwnedPtr<TMarksItem>& scratch) const
{
    if (TMarksItem* item = ItemAt(index)) return *item;
    // The list stays unchanged: the caller's pointer owns the temporary item, and the returned
    // reference is good only as long as that pointer keeps it.
    scratch = newItem();
    return *scratch;
}

void TMarksItems::Clear()
{
    items_.clear();
    marks_.InvalidateChart();
}

void TMarksItems::Remove(int index)
{
    if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void TMarksItems::Swap(int a, int b)
{
    if (std::max(a, b) >= Count()) items_.resize(static_cast<size_t>(std::max(a, b)) + 1);
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
}

void TMarksItems::WriteItems(TStream& stream) const
{
    const auto count = static_cast<std::int32_t>(items_.size());
    // The count goes straight to the stream before the buffered writer exists, so it precedes the
    // items, as ReadItems expects.
    stream.WriteBuffer(&count, sizeof count);
    TWriter writer(stream, 1024);
    for (int i = 0; i < Count(); ++i) {
        // An empty slot is written as a fresh copy of the marks' formatting, so each later item
        // keeps its index when read back.
        TOwnedPtr<TMarksItem> scratch;
        writer.WriteListBegin();
        writer.WriteProperties(&ItemOrScratch(i, scratch));
        writer.WriteListEnd();
    }
}

void TMarksItems::ReadItems(TStream& stream)
{
    std::int32_t count = 0;
    stream.ReadBuffer(&count, sizeof count);
    // A zero or negative count leaves the present items as they are and only clears the loaded
    // flag.
    if (count < 1) {
        loaded_ = false;
        return;
    }
    // Every item takes at least its two list markers.
    if (count > stream.Remaining() / 2) throw EReadError("Mark items count exceeds the stored data");
    // Read aside first: a corrupt block raises before the items change.
    std::vector<TOwnedPtr<TMarksItem>> read;
    TReader reader(stream, 1024);
    for (std::int32_t i = 0; i < count; ++i) {
        TOwnedPtr<TMarksItem> item = newItem();
        // An item already in the list is the starting point, so properties absent from the stream
        // keep its values instead of the marks'.
        if (TMarksItem* existing = ItemAt(i)) item->Assign(existing);
        reader.ReadListBegin();
        reader.ReadProperties(item.get());
        read.push_back(std::move(item));
    }
    // The list only grows: with 5 items and a count of 3, the items at 3 and 4 stay.
    if (Count() < count) items_.resize(static_cast<size_t>(count));
    // Each slot gets a new object, so item pointers obtained before loading must be fetched again.
    for (std::int32_t i = 0; i < count; ++i) items_[static_cast<size_t>(i)] = std::move(read[static_cast<size_t>(i)]);
    loaded_ = true;
    marks_.InvalidateChart();
}
