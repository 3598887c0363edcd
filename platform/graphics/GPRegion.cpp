/*
 * Holds an area as a painter path plus an infinite flag, and the path counts only while the flag
 * is off. Whatever gives the region a shape must therefore clear the flag, since a fresh Impl is
 * infinite. The shaped constructors first run the default one and stop if it made no Impl.
 */
#include "platform/graphics/GPRegion.h"

#include "platform/graphics/GPObjects_p.h"
#include "platform/graphics/Region.h"

namespace {

// Stands in for an infinite region in path operations, which need a real outline.
QPainterPath everythingPath()
{
    QPainterPath p;
    p.addRect(tvgdiplus::Everything);
    return p;
}

}  // namespace

TGPRegion::TGPRegion()
{
    if (tvgdiplus::LayerUsable())
        impl_ = std::make_unique<Impl>();
    else
        CreationFailed(GdiplusNotInitialized);
}

TGPRegion::TGPRegion(const TGPRectF& rect) : TGPRegion()
{
    if (!impl_) return;
    impl_->infinite = false;
    // Normalizing turns a negative size round: x 10 with width -4 covers 6 to 10.
    impl_->path.addRect(tvgdiplus::ToQt(rect).normalized());
}

TGPRegion::TGPRegion(const TGPGraphicsPath& path) : TGPRegion()
{
    if (!impl_) return;
    if (!path.impl()) {
        // The default constructor has already made an Impl; dropping it marks the region as not
        // made.
        impl_.reset();
        CreationFailed(InvalidParameter);
        return;
    }
    impl_->infinite = false;
    impl_->path = path.impl()->ToQt();
}

TGPRegion::TGPRegion(const TRegion& region) : TGPRegion()
{
    if (!impl_) return;
    impl_->infinite = false;
    impl_->path.addRegion(region.impl().rgn);
}

TGPRegion::~TGPRegion() = default;

std::unique_ptr<TGPRegion> TGPRegion::Clone() const
{
    auto c = std::make_unique<TGPRegion>();
    if (impl_ && c->impl()) *c->impl_ = *impl_;
    return c;
}

TGPStatus TGPRegion::MakeInfinite()
{
    if (!impl_) return NotMade();
    *impl_ = Impl();
    return Ok;
}

TGPStatus TGPRegion::MakeEmpty()
{
    if (!impl_) return NotMade();
    impl_->infinite = false;
    impl_->path = QPainterPath();
    return Ok;
}

bool TGPRegion::IsInfinite() const { return impl_ && impl_->infinite; }
// A path without width or height, such as a single level line, counts as empty, and so does a
// region that was not made.
bool TGPRegion::IsEmpty() const { return !impl_ || (!impl_->infinite && impl_->path.boundingRect().isEmpty()); }

TGPStatus TGPRegion::Combine(const TGPRegion& region, TGPCombineMode mode)
{
    if (!impl_) return NotMade();
    if (!region.impl_) return SetStatus(InvalidParameter);
    const QPainterPath a = impl_->infinite ? everythingPath() : impl_->path;
    const QPainterPath b = region.impl_->infinite ? everythingPath() : region.impl_->path;
    QPainterPath r;
    switch (mode) {
    // Copies the flag as well, so this is the only mode that can leave the region infinite.
    case CombineModeReplace: *impl_ = *region.impl_; return Ok;
    case CombineModeIntersect: r = a.intersected(b); break;
    case CombineModeUnion: r = a.united(b); break;
    // Spans 0 to 10 and 5 to 15 leave 0 to 5 and 10 to 15.
    case CombineModeXor: r = a.united(b).subtracted(a.intersected(b)); break;
    case CombineModeExclude: r = a.subtracted(b); break;
    case CombineModeComplement: r = b.subtracted(a); break;
    // Nothing has been stored yet, so an unknown mode leaves the region unchanged.
    default: return SetStatus(InvalidParameter);
    }
    impl_->infinite = false;
    impl_->path = r;
    return Ok;
}

TGPStatus TGPRegion::GetBounds(TGPRectF& bounds) const
{
    if (!impl_) return NotMade();
    bounds = tvgdiplus::FromQt(impl_->infinite ? tvgdiplus::Everything : impl_->path.boundingRect());
    return Ok;
}

bool TGPRegion::IsVisible(float x, float y) const
{
    return impl_ && (impl_->infinite || impl_->path.contains(QPointF(x, y)));
}
