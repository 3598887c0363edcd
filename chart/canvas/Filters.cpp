/*
 * Changes a bitmap's pixels in place by running an ordered collection of filters over it. ApplyAll
 * hands the bitmap to the enabled items; each turns its optional region into an inclusive
 * rectangle and passes that to the virtual Apply, whose base version fetches the row table that
 * derived filters read through Lines. The convolution filter builds on this with a 3 x 3 kernel
 * and a scratch buffer. Setters report changes to the collection, which raises a flag for whoever
 * caches the result. A list of names, shared by the whole program, records which filter classes
 * are registered.
 */
#include "chart/canvas/Filters.h"

#include <algorithm>
#include <cstring>

#include "chart/canvas/BitmapRoutines.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Geometry.h"
#include "platform/classes/Assign.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Resources.h"

// ---- TFilterRegion ----

TV_PUBLISHED(TFilterRegion)
{
    Prop("Left", &TFilterRegion::Left, &TFilterRegion::SetLeft, 0);
    Prop("Top", &TFilterRegion::Top, &TFilterRegion::SetTop, 0);
    Prop("Width", &TFilterRegion::Width, &TFilterRegion::SetWidth, 0);
    Prop("Height", &TFilterRegion::Height, &TFilterRegion::SetHeight, 0);
}

void TFilterRegion::Assign(TPersistent* source)
{
    auto* r = dynamic_cast<TFilterRegion*>(source);
    if (!r) return inherited::Assign(source);
    left_ = r->left_;
    top_ = r->top_;
    width_ = r->width_;
    height_ = r->height_;
}

// ---- TZebFilter ----

TV_PUBLISHED(TZebFilter)
{
    Prop("Enabled", &TZebFilter::Enabled, &TZebFilter::SetEnabled, true);
    // The stored test looks at the field alone, because the getter creates a region when there is
    // none and so could not tell an unset region from a set one.
    Prop("Region", &TZebFilter::Region, &TZebFilter::SetRegion).Stored(&TZebFilter::IsRegionStored);
}

TZebFilter::TZebFilter(TCollection* collection) : TCollectionItem(collection) {}

TZebFilter::~TZebFilter() { TObject::Free(region_); }

void TZebFilter::Assign(TPersistent* source)
{
    auto* f = dynamic_cast<TZebFilter*>(source);
    if (!f) return inherited::Assign(source);
    SetEnabled(f->enabled_);
    SetRegion(f->Region());
}

void TZebFilter::SetEnabled(bool value)
{
    // An unchanged value stops here, so setting the same state twice notifies neither the
    // collection nor the editor.
    if (!AssignIfChanged(enabled_, value)) return;
    Changed(false);
    SettingChanged();
}

TFilterRegion* TZebFilter::Region()
{
    if (!region_) region_ = new TFilterRegion();
    return region_;
}

void TZebFilter::SetRegion(TFilterRegion* value)
{
    if (!value) {
        TObject::Free(region_);
        region_ = nullptr;
    } else {
        // The values are copied into the filter's own region, so the caller keeps ownership of the
        // one passed in.
        Region()->Assign(value);
    }
    Changed(false);
}

TRect TZebFilter::RegionRect(int width, int height) const
{
    // The edges are inclusive: a bitmap 100 wide and 50 high gives 0, 0, 99, 49.
    if (!region_) return {0, 0, width - 1, height - 1};
    TRect r;
    r.Left = region_->Left();
    r.Top = region_->Top();
    // The far edge in 64 bits: a region may start and span anywhere in the int range.
    const auto farEdge = [](int start, int span, int last) {
        return span != 0 ? static_cast<int>(std::min<long long>(last, static_cast<long long>(start) + span))
                         : std::max(start, last);
    };
    // In a bitmap 100 wide, Left 10 with Width 20 gives Right 30, Width 500 is cut to 99, and
    // Width 0 gives 99. With Width 0 and Left 150 the result is 150, so Right does not fall below
    // Left in that case; keeping to the bitmap is left to Apply.
    r.Right = farEdge(r.Left, region_->Width(), width - 1);
    r.Bottom = farEdge(r.Top, region_->Height(), height - 1);
    return r;
}

void TZebFilter::ApplyToBitmap(TBitmap& bitmap) { Apply(bitmap, RegionRect(bitmap.Width(), bitmap.Height())); }

void TZebFilter::Apply(TBitmap& bitmap, const TRect& rect)
{
    (void)rect;
    // With reuse on, the rows of the earlier fetch stay in use whatever bitmap is passed. A filter
    // must therefore have fetched them from this same bitmap first, since the pointers lead
    // straight into its pixels.
    if (reuseLines_) return;
    lines_ = pixels32_ ? BitmapScanLines32(bitmap) : BitmapScanLines24(bitmap);
}

void TZebFilter::BuildEditor(IOptionBuilder& builder, TNotifyEvent onChange)
{
    (void)builder;
    onChange_ = std::move(onChange);
}

String TZebFilter::GetDescription() const { return ClassName(); }

void TZebFilter::SettingChanged()
{
    if (onChange_) onChange_(this);
}

void TZebFilter::ApplyClassTo(const TMetaClass& filterClass, TBitmap& bitmap)
{
    // Without a collection nothing else owns the filter, so it has to be freed on each way out,
    // including when the filter throws.
    TCollectionItem* item = filterClass.CreateItem(nullptr);
    auto* filter = dynamic_cast<TZebFilter*>(item);
    if (!filter) {
        TObject::Free(item);
        return;
    }
    try {
        filter->ApplyToBitmap(bitmap);
    } catch (...) {
        filter->Free();
        throw;
    }
    filter->Free();
}

// ---- TFilterItems ----

TV_PUBLISHED(TFilterItems) {}

TFilterItems::TFilterItems(TPersistent* owner) : TOwnedCollection(owner, TZebFilter::StaticClass()) {}

void TFilterItems::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TFilterItems*>(source);
    if (!other) return inherited::Assign(source);
    // Clearing first would destroy the very items about to be copied.
    if (other == this) return;
    Clear();
    BeginUpdate();
    try {
        // Each copy is created from the source item's own class, so derived filters keep their
        // type and the order is preserved.
        for (int i = 0; i < other->Count(); ++i) Add(other->Items(i)->ClassType())->Assign(other->Items(i));
    } catch (...) {
        // The update count has to be balanced on failure too, or the collection would go on
        // holding back its notifications. Items copied before the exception remain.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TZebFilter* TFilterItems::Add(const TMetaClass& filterClass)
{
    TCollectionItem* item = filterClass.CreateItem(this);
    auto* filter = dynamic_cast<TZebFilter*>(item);
    if (!filter) {
        // The item was created before its type could be checked, so it is freed before the
        // exception leaves.
        TObject::Free(item);
        throw EInvalidOperation("Not a picture filter class: " + filterClass.ClassName());
    }
    return filter;
}

void TFilterItems::ApplyAll(TBitmap& bitmap)
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Enabled()) Items(i)->ApplyToBitmap(bitmap);
}

void TFilterItems::Update(TCollectionItem* item)
{
    (void)item;
    changed_ = true;
    if (onChange_) onChange_(this);
}

void TFilterItems::Notify(TCollectionItem* item, bool added)
{
    inherited::Notify(item, added);
    // Adding or removing an item only raises the flag here; the change event is fired by Update.
    changed_ = true;
}

// ---- TConvolveFilter ----

TV_PUBLISHED(TConvolveFilter) {}

TConvolveFilter::TConvolveFilter(TCollection* collection) : TZebFilter(collection) {}

// The weights need not add up to 1, since Apply divides by their sum.
void TConvolveFilter::SetWeights(const float (&weights)[9]) { std::copy(weights, weights + 9, weights_); }

void TConvolveFilter::Apply(TBitmap& bitmap, const TRect& rect)
{
    TZebFilter::Apply(bitmap, rect);
    const auto& rows = Lines();
    if (rows.empty()) return;
    const int w = bitmap.Width(), h = bitmap.Height();
    // The rectangle may reach outside the bitmap, for instance through a negative Left, so it is
    // clipped before it is used to index rows.
    const int left = std::max(0, rect.Left), top = std::max(0, rect.Top);
    const int right = std::min(rect.Right, w - 1), bottom = std::min(rect.Bottom, h - 1);
    if (right - left < 2 || bottom - top < 2) return;  // no inner pixels
    const int bpp = BytesPerPixel();
    const int bw = right - left;
    const std::size_t stride = static_cast<std::size_t>(bw) * static_cast<std::size_t>(bpp);
    buffer_.resize(stride * static_cast<std::size_t>(bottom - top));

    // With all weights 1 the kernel is a plain average and integer arithmetic is enough. Nine
    // bytes add up to at most 2295, and 2295 / 9 is 255, so no clamping is needed.
    const bool plain = std::all_of(weights_, weights_ + 9, [](float v) { return v == 1.0f; });
    float sum = 0;
    for (float v : weights_) sum += v;
    // Kernels whose weights cancel out (edge detectors) apply their plain weighted sum.
    const float scale = sum == 0 ? 1.0f : 1.0f / sum;

    for (int y = top + 1; y < bottom; ++y) {
        const Byte* above = rows[static_cast<std::size_t>(y - 1)];
        const Byte* same = rows[static_cast<std::size_t>(y)];
        const Byte* below = rows[static_cast<std::size_t>(y + 1)];
        // Results go to the buffer because the next row and the next pixel still need the
        // unfiltered neighbours. Buffer row 0 and column 0 stand for the untouched edge and stay
        // unused.
        Byte* out = &buffer_[static_cast<std::size_t>(y - top) * stride];
        for (int x = left + 1; x < right; ++x) {
            const int l = (x - 1) * bpp, c = x * bpp, r = (x + 1) * bpp;
            Byte* o = out + (x - left) * bpp;
            // Every byte of the pixel is filtered alike, so in 32-bit mode the fourth one is
            // averaged too.
            for (int k = 0; k < bpp; ++k) {
                if (plain) {
                    const int s = above[l + k] + above[c + k] + above[r + k] + same[l + k] + same[c + k] + same[r + k] +
                                  below[l + k] + below[c + k] + below[r + k];
                    o[k] = static_cast<Byte>(s / 9);
                } else {
                    const float s = weights_[0] * above[l + k] + weights_[1] * above[c + k] +
                                    weights_[2] * above[r + k] + weights_[3] * same[l + k] + weights_[4] * same[c + k] +
                                    weights_[5] * same[r + k] + weights_[6] * below[l + k] +
                                    weights_[7] * below[c + k] + weights_[8] * below[r + k];
                    // Negative weights can push the sum outside a byte, so it is rounded and
                    // clamped before the cast.
                    o[k] = static_cast<Byte>(std::clamp(RoundHalfEven(s * scale), 0, 255));
                }
            }
        }
    }
    // Only inner pixels are copied back: with left 0 and right 9, bw is 9 and the 8 pixels from 1
    // to 8 are written.
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(rows[static_cast<std::size_t>(y)] + (left + 1) * bpp,
                    &buffer_[static_cast<std::size_t>(y - top) * stride] + bpp,
                    static_cast<std::size_t>(bw - 1) * static_cast<std::size_t>(bpp));
    if (!keepBuffer_) ReleaseBuffer();
    bitmap.ImageChanged();
}

void TConvolveFilter::ReleaseBuffer()
{
    buffer_.clear();
    buffer_.shrink_to_fit();
}

// ---- registration ----

namespace {
std::vector<String>& filterNames()
{
    // Created on the first call, so registrations that run during static initialisation elsewhere
    // find a usable list.
    static std::vector<String> names;
    return names;
}
}  // namespace

void RegisterFilterClasses(std::initializer_list<const TMetaClass*> classes)
{
    ActivateControlClassGroup();
    GroupDescendentsWith(TZebFilter::StaticClass(), TControl::StaticClass());
    auto& names = filterNames();
    for (const TMetaClass* cls : classes) {
        // A name already listed is skipped, so repeated registration is harmless and keeps the
        // first position. Once the names have been forgotten, the class goes through RegisterClass
        // again.
        if (std::find(names.begin(), names.end(), cls->ClassName()) != names.end()) continue;
        names.push_back(cls->ClassName());
        RegisterClass(*cls);
    }
}

void UnregisterFilterClasses(std::initializer_list<const TMetaClass*> classes)
{
    auto& names = filterNames();
    for (const TMetaClass* cls : classes) {
        names.erase(std::remove(names.begin(), names.end(), cls->ClassName()), names.end());
        UnRegisterClass(*cls);
    }
}

// This is the live list, not a copy: later registering, unregistering or forgetting changes what
// the caller sees.
const std::vector<String>& FilterClassNames() { return filterNames(); }

void ForgetFilterClassNames() { filterNames().clear(); }

std::unique_ptr<TStream> FindResourceStream(const String& name)
{
    // Asking first makes a missing resource an ordinary null result, without constructing a stream
    // for it.
    if (!FindResource(name)) return nullptr;
    return std::make_unique<TResourceStream>(name);
}
