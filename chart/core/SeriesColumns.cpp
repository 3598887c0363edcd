/*
 * Keeps labels, pictures and format objects in lists that reach only as far as the last entry
 * needed; reading past the end finds nothing. The series has to insert, delete and swap entries in
 * step with its points, or they drift to other points. Setting a label or a format object asks the
 * series for a repaint, while inserting and deleting leave that to the caller. A format object is
 * made from the template when first asked for, then placed, then drawn.
 */
#include "chart/core/SeriesColumns.h"

#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/DrawGuards.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TSeriesVisual)
{
    Prop("Enabled", &TSeriesVisual::Enabled, &TSeriesVisual::SetEnabled, true);
}

// While this is null, EditVisual does nothing.
TEditVisualProc EditVisualHook = nullptr;

// ---- labels ----

String TLabelsList::GetLabel(int index) const
{
    return index >= 0 && index < Count() ? labels_[static_cast<size_t>(index)] : String();
}

void TLabelsList::growTo(int count)
{
    if (count > Count()) labels_.resize(static_cast<size_t>(count));
}

void TLabelsList::SetLabel(int index, const String& text)
{
    if (index < 0) return;
    if (!text.empty()) {
        growTo(index + 1);
        String& entry = labels_[static_cast<size_t>(index)];
        // Only an empty entry that gets a text counts; replacing one text by another leaves the
        // number as it is.
        if (entry.empty()) ++nonEmpty_;
        entry = text;
    } else {
        // An empty text never makes the list grow, but it is noted as a clearing even past the
        // end.
        cleared_ = true;
        if (index < Count()) {
            String& entry = labels_[static_cast<size_t>(index)];
            if (!entry.empty()) --nonEmpty_;
            entry.clear();
        }
    }
    if (owner_) owner_->InvalidateChart();
}

void TLabelsList::InsertLabel(int index, const String& text)
{
    if (index < 0) return;
    if (text.empty()) {
        cleared_ = true;
        // A missing entry already reads as empty, so an empty list can stay empty.
        if (labels_.empty()) return;
    }
    // Grows to index, not index + 1, because the insertion adds the entry itself: with 2 entries
    // and index 5 the list first gets 5 entries, then 6.
    if (index > Count()) growTo(index);
    labels_.insert(labels_.begin() + index, text);
    if (!text.empty()) ++nonEmpty_;
}

void TLabelsList::DeleteLabel(int index) { DeleteRange(index, 1); }

void TLabelsList::DeleteRange(int start, int count)
{
    // A range beyond the end is cut: with 5 entries, start 3 and count 10, end is 5 and entries 3
    // and 4 go.
    const int end = std::min(start + count, Count());
    if (start < 0 || start >= end) return;
    const auto first = labels_.begin() + start, last = labels_.begin() + end;
    // Counted before the erase, while the texts are still there.
    nonEmpty_ -= static_cast<int>(std::count_if(first, last, [](const String& s) { return !s.empty(); }));
    labels_.erase(first, last);
}

void TLabelsList::SwapLabels(int a, int b)
{
    // Going through SetLabel keeps the count of texts right and grows the list when a text moves
    // past its end.
    const String textA = GetLabel(a);
    SetLabel(a, GetLabel(b));
    SetLabel(b, textA);
}

void TLabelsList::Clear()
{
    // Swapping with a new vector gives the memory back, which clear() would keep.
    std::vector<String>().swap(labels_);
    nonEmpty_ = 0;
    cleared_ = false;
}

void TLabelsList::SetIgnoreCase(bool value)
{
    if (AssignIfChanged(ignoreCase_, value) && owner_) owner_->InvalidateChart();
}

// ---- pictures ----

TZebPictureList::TZebPictureList() = default;
// Defined here, where TZebPicture is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TZebPictureList::~TZebPictureList() = default;

void TZebPictureList::Clear() { pictures_.clear(); }

TZebPicture* TZebPictureList::PictureAt(int index) const
{
    return index >= 0 && index < Count() ? pictures_[static_cast<size_t>(index)].get() : nullptr;
}

TZebPicture* TZebPictureList::EnsurePicture(int index)
{
    // index must not be negative. Growing moves only the owning pointers, so pictures handed out
    // earlier stay valid.
    if (index >= Count()) pictures_.resize(static_cast<size_t>(index) + 1);
    auto& entry = pictures_[static_cast<size_t>(index)];
    if (!entry) entry = std::make_unique<TZebPicture>();
    return entry.get();
}

void TZebPictureList::InsertEmpty(int index) { Insert(index, nullptr); }

void TZebPictureList::Insert(int index, std::unique_ptr<TZebPicture> picture)
{
    if (index > Count()) pictures_.resize(static_cast<size_t>(index));
    pictures_.insert(pictures_.begin() + index, std::move(picture));
}

void TZebPictureList::DeleteRange(int start, int count)
{
    const int end = std::min(start + count, Count());
    if (start < 0 || start >= end) return;
    pictures_.erase(pictures_.begin() + start, pictures_.begin() + end);
}

void TZebPictureList::Swap(int a, int b)
{
    // Both indexes must be 0 or more; the list grows to hold the higher one, so a picture can
    // change places with a missing entry.
    const int high = std::max(a, b);
    if (high >= Count()) pictures_.resize(static_cast<size_t>(high) + 1);
    std::swap(pictures_[static_cast<size_t>(a)], pictures_[static_cast<size_t>(b)]);
}

// ---- visuals ----

void TSeriesVisual::Assign(TPersistent* source)
{
    if (auto* visual = dynamic_cast<TSeriesVisual*>(source)) {
        // Only the switch is copied; points and placement belong to the object being drawn.
        enabled_ = visual->enabled_;
        return;
    }
    TComponent::Assign(source);
}

void TSeriesVisual::PlaceBlock(const TRect& rect, int panelHeight, int z0, int z1)
{
    PlaceBlockFromRect(placement_, rect, panelHeight, z0, z1);
    panelHeight_ = panelHeight;
    rect_ = NormalizeRect(rect);
    z0_ = std::min(z0, z1);
    z1_ = std::max(z0, z1);
}

void TSeriesVisual::Draw(TCanvas3D& canvas, TZebPen& pen, TZebBrush& brush, TZebTransparency transparency,
                         TColor color)
{
    canvas.UsePen(pen);
    canvas.UseBrushColored(brush, color);
    const auto paint = [&] {
        if (points_.empty())
            canvas.DrawBoxRect(rect_, z0_, z1_, true);
        else
            drawRibbon(canvas, color);
    };
    if (transparency == 0) return paint();
    // The blend section lasts until the function returns, so the painting below falls inside it.
    const TBlendSection blend(canvas, TRect{}, transparency);
    paint();
}

void TSeriesVisual::drawRibbon(TCanvas3D& canvas, TColor color) const
{
    // Turns a height above the panel's bottom into a screen y: in a panel 300 tall, Up 120 gives y
    // 180.
    const auto screen = [this](const TLinePoint& p) { return TPoint{p.X, panelHeight_ - p.Up}; };
    const size_t n = points_.size();
    // Draw calls this only with at least one point, so n - 1 cannot wrap. Four points make 3
    // segments, or 4 when closing, the last running from point 3 to point (3 + 1) % 4 = 0.
    const size_t segments = closing_ && n > 2 ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const TLinePoint& to = points_[(i + 1) % n];
        // A segment takes the colour of the point it ends at, so the first point's colour shows
        // only when the ribbon closes.
        canvas.Brush()->SetColor(to.Color == clAutomatic ? color : to.Color);
        canvas.PlaneFromTwoPoints(screen(points_[i]), screen(to), z0_, z1_);
    }
}

void DrawSeriesVisual(TSeriesVisual& visual, TCanvas3D& canvas, const TRect& rect, int panelHeight, int z0, int z1,
                      TZebPen& pen, TZebBrush& brush, TZebTransparency transparency, TColor color)
{
    visual.PlaceBlock(rect, panelHeight, z0, z1);
    visual.Draw(canvas, pen, brush, transparency, color);
}

TVisualsList::~TVisualsList()
{
    // Releases the entries directly, since Clear would also call the owner for a repaint.
    for (TSeriesVisual* visual : items_) release(visual);
}

void TVisualsList::release(TSeriesVisual* visual)
{
    // An object with another owner is merely dropped from the list; that owner frees it.
    if (visual && visual->Owner() == owner_) visual->Free();
}

void TVisualsList::SetTemplate(TSeriesVisual* value)
{
    if (template_) template_->RemoveFreeNotification(owner_);
    template_ = value;
    // The series asks to be told when the template is freed, so that the pointer can be dropped
    // through TemplateFreed.
    if (template_) template_->FreeNotification(owner_);
    // Entries copied from the former template must not outlive the change.
    Clear();
}

// More than a lookup: a missing entry may be created, stored and followed by a repaint request.
// HasVisual asks without creating.
TSeriesVisual* TVisualsList::VisualAt(int index)
{
    if (index < 0) return nullptr;
    if (index < Count() && items_[static_cast<size_t>(index)]) return items_[static_cast<size_t>(index)];
    if (!template_ || !template_->Enabled()) return nullptr;
    // Created from the template's actual class, so a descendant keeps its kind, and owned by the
    // series, so release frees it.
    auto* visual = static_cast<TSeriesVisual*>(template_->ClassType().CreateComponent(owner_));
    visual->Assign(template_);
    PutVisual(index, visual);
    return visual;
}

void TVisualsList::PutVisual(int index, TSeriesVisual* visual)
{
    if (index < 0) return;
    if (index < Count()) {
        release(items_[static_cast<size_t>(index)]);
        items_[static_cast<size_t>(index)] = nullptr;
    }
    // A null past the end does not make the list grow.
    if (visual) {
        if (index >= Count()) items_.resize(static_cast<size_t>(index) + 1);
        items_[static_cast<size_t>(index)] = visual;
    }
    owner_->InvalidateChart();
}

void TVisualsList::RemoveVisual(int index) { DeleteRange(index, 1); }

void TVisualsList::DeleteRange(int start, int count)
{
    const int end = std::min(start + count, Count());
    if (start < 0 || start >= end) return;
    for (int i = start; i < end; ++i) release(items_[static_cast<size_t>(i)]);
    items_.erase(items_.begin() + start, items_.begin() + end);
}

void TVisualsList::Swap(int a, int b)
{
    // With no entries there is nothing to exchange, and the list is spared from growing.
    if (items_.empty()) return;
    const int high = std::max(a, b);
    if (high >= Count()) items_.resize(static_cast<size_t>(high) + 1);
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
}

void TVisualsList::Clear()
{
    for (TSeriesVisual* visual : items_) release(visual);
    items_.clear();
    owner_->InvalidateChart();
}

void TVisualsList::EditVisual(int index, bool flag)
{
    if (!EditVisualHook) return;
    // Index -1 edits the template. After a change the entries are cleared, so that VisualAt makes
    // them anew from it.
    if (index == -1) {
        if (template_ && EditVisualHook(template_, flag)) Clear();
    } else if (TSeriesVisual* visual = VisualAt(index); visual && EditVisualHook(visual, flag)) {
        owner_->InvalidateChart();
    }
}
