/*
 * Keeps an affine transform in a QTransform and builds it up step by step. Translate, Scale,
 * Rotate and Multiply each hand a step matrix to Combine, which puts it before or after the
 * present transform; RotateAt is three such calls. Translate, Scale and the rotations refuse
 * non-finite numbers before the transform is touched. A matrix whose creation failed has no impl_,
 * and its calls answer NotMade or a neutral value.
 */
#include "platform/graphics/GPMatrix.h"

#include <cmath>

#include "platform/graphics/GPObjects_p.h"

TGPMatrix::TGPMatrix()
{
    if (tvgdiplus::LayerUsable())
        impl_ = std::make_unique<Impl>();
    else
        CreationFailed(GdiplusNotInitialized);
}

TGPMatrix::TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy) : TGPMatrix()
{
    if (impl_) impl_->m = QTransform(m11, m12, m21, m22, dx, dy);
}

TGPMatrix::~TGPMatrix() = default;

std::unique_ptr<TGPMatrix> TGPMatrix::Clone() const
{
    auto c = std::make_unique<TGPMatrix>();
    if (impl_ && c->impl_) *c->impl_ = *impl_;
    return c;
}

TGPStatus TGPMatrix::Reset()
{
    if (!impl_) return NotMade();
    impl_->m.reset();
    return Ok;
}

TGPStatus TGPMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    if (!impl_) return NotMade();
    impl_->m = QTransform(m11, m12, m21, m22, dx, dy);
    return Ok;
}

TGPStatus TGPMatrix::GetElements(float elements[6]) const
{
    if (!impl_) return NotMade();
    const QTransform& m = impl_->m;
    const qreal v[6] = {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()};
    for (int i = 0; i < 6; ++i) elements[i] = float(v[i]);
    return Ok;
}

float TGPMatrix::OffsetX() const { return impl_ ? float(impl_->m.dx()) : 0; }
float TGPMatrix::OffsetY() const { return impl_ ? float(impl_->m.dy()) : 0; }
// An object that was not made counts as the identity, yet IsInvertible answers false for it.
bool TGPMatrix::IsIdentity() const { return !impl_ || impl_->m.isIdentity(); }
bool TGPMatrix::IsInvertible() const { return impl_ && impl_->m.isInvertible(); }

TGPStatus TGPMatrix::Multiply(const TGPMatrix& matrix, TGPMatrixOrder order)
{
    if (!impl_) return NotMade();
    if (!matrix.impl_) return SetStatus(InvalidParameter);
    tvgdiplus::Combine(impl_->m, matrix.impl_->m, order);
    return Ok;
}

TGPStatus TGPMatrix::Translate(float dx, float dy, TGPMatrixOrder order)
{
    if (!impl_) return NotMade();
    if (!std::isfinite(dx) || !std::isfinite(dy)) return SetStatus(InvalidParameter);
    // On a scale by 2, Translate(10, 0) prepended gives dx = 20, since the move is scaled too;
    // appended it gives dx = 10.
    tvgdiplus::Combine(impl_->m, QTransform::fromTranslate(dx, dy), order);
    return Ok;
}

TGPStatus TGPMatrix::Scale(float sx, float sy, TGPMatrixOrder order)
{
    if (!impl_) return NotMade();
    if (!std::isfinite(sx) || !std::isfinite(sy)) return SetStatus(InvalidParameter);
    tvgdiplus::Combine(impl_->m, QTransform::fromScale(sx, sy), order);
    return Ok;
}

TGPStatus TGPMatrix::Rotate(float angle, TGPMatrixOrder order)
{
    if (!impl_) return NotMade();
    if (!std::isfinite(angle)) return SetStatus(InvalidParameter);
    QTransform r;
    r.rotate(angle);  // y points down: positive angles turn clockwise on the surface
    tvgdiplus::Combine(impl_->m, r, order);
    return Ok;
}

TGPStatus TGPMatrix::RotateAt(float angle, TGPPointF center, TGPMatrixOrder order)
{
    if (!impl_) return NotMade();
    // Checked here as a whole, so that a bad value cannot leave only some of the three steps
    // applied.
    if (!std::isfinite(angle) || !std::isfinite(center.X) || !std::isfinite(center.Y))
        return SetStatus(InvalidParameter);
    if (order == MatrixOrderAppend) {
        Translate(-center.X, -center.Y, order);
        Rotate(angle, order);
        return Translate(center.X, center.Y, order);
    }
    // Prepended steps run in the reverse of the order they are added, so the move back is added
    // first. Centre (10, 0) and 90 degrees take (11, 0) to (1, 0), then (0, 1), then (10, 1).
    Translate(center.X, center.Y, order);
    Rotate(angle, order);
    return Translate(-center.X, -center.Y, order);
}

TGPStatus TGPMatrix::Invert()
{
    if (!impl_) return NotMade();
    bool ok = false;
    QTransform inv = impl_->m.inverted(&ok);
    // A singular matrix, such as one scaled by 0, is left as it was.
    if (!ok) return SetStatus(InvalidParameter);
    impl_->m = inv;
    return Ok;
}

TGPStatus TGPMatrix::TransformPoints(TGPPointF* points, int count) const
{
    if (!impl_) return NotMade();
    // A null array is accepted with count 0. Points are overwritten in place.
    if (count < 0 || (count > 0 && !points)) return SetStatus(InvalidParameter);
    for (int i = 0; i < count; ++i) {
        QPointF q = impl_->m.map(tvgdiplus::ToQt(points[i]));
        points[i] = {float(q.x()), float(q.y())};
    }
    return Ok;
}
