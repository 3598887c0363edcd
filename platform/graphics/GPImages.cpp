/*
 * Holds pictures for drawing: a bitmap as shared 32-bit pixels, a metafile as a borrowed pointer,
 * and colour matrices kept per adjust type. An object whose creation failed has a null impl_, and
 * its calls answer 0, a default or the NotMade status. For drawing, ImageForDrawing and
 * PlayMetafile turn a picture into pixels or painter calls. BitmapMatrix picks the matrix in
 * force, and AlphaOnly tells whether it is a mere alpha factor or needs the per-pixel work of
 * ApplyColorMatrix.
 */
#include "platform/graphics/GPImages.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GPObjects_p.h"
#include "platform/graphics/Metafile_p.h"

// ---------- images ----------
TGPImage::TGPImage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TGPImage::~TGPImage() = default;

TGPImageType TGPImage::GetType() const { return impl_ ? impl_->type : ImageTypeUnknown; }

unsigned TGPImage::GetWidth() const
{
    if (!impl_) return 0;
    if (impl_->pixels) return unsigned(impl_->pixels->image.width());
    // A negative metafile size counts as 0; cast straight to unsigned, -5 would become a width of
    // over four billion.
    return impl_->metafile ? unsigned(std::max(0, impl_->metafile->Width())) : 0;
}

unsigned TGPImage::GetHeight() const
{
    if (!impl_) return 0;
    if (impl_->pixels) return unsigned(impl_->pixels->image.height());
    return impl_->metafile ? unsigned(std::max(0, impl_->metafile->Height())) : 0;
}

namespace {

// Returns null while the layer is unusable, which the copying constructors report as
// GdiplusNotInitialized. The format is kept beside the image because both RGB formats are stored
// as RGB32, so the QImage alone cannot tell 24-bit from 32-bit.
std::unique_ptr<TGPImage::Impl> bitmapImpl(QImage image, TGPPixelFormat format)
{
    if (!tvgdiplus::LayerUsable()) return nullptr;
    auto impl = std::make_unique<TGPImage::Impl>();
    impl->type = ImageTypeBitmap;
    impl->format = format;
    impl->pixels = std::make_shared<TPixelImage>(std::move(image));
    return impl;
}

QImage::Format qtFormat(TGPPixelFormat format)
{
    switch (format) {
    case PixelFormat32bppARGB: return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB: return QImage::Format_ARGB32_Premultiplied;
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB: return QImage::Format_RGB32;
    default: return QImage::Format_Invalid;
    }
}

}  // namespace

TGPBitmap::TGPBitmap(const TBitmap& bitmap)
    : TGPImage(bitmapImpl(BitmapImage(bitmap).convertToFormat(QImage::Format_RGB32),
                          bitmap.PixelFormat() == pf24bit ? PixelFormat24bppRGB : PixelFormat32bppRGB))
{
    if (!impl_) CreationFailed(GdiplusNotInitialized);
}

TGPBitmap::TGPBitmap(const TBitmap& bitmap, TColor transparentColor) : TGPImage(nullptr)
{
    const QImage& src = BitmapImage(bitmap);
    QImage img(src.size(), QImage::Format_ARGB32);
    const TColorRef key = ColorToRGB(transparentColor);
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0xFFFFFF;
    // 32-bit and 24-bit pictures are read as they are; others through a 32-bit copy.
    const bool direct = src.format() == QImage::Format_RGB32 || src.format() == QImage::Format_ARGB32 ||
                        src.format() == QImage::Format_BGR888;
    const QImage rgb = direct ? src : src.convertToFormat(QImage::Format_RGB32);
    const bool bgr = rgb.format() == QImage::Format_BGR888;
    // The sizes are read once: the stores through out may alias the image's own fields for all the
    // compiler knows, which made every pixel call QImage::width.
    const int width = rgb.width(), height = rgb.height();
    // Expects a colour without its alpha byte, as keyRgb has none. With key 0xFF0000, a pixel
    // 0xFF0000 becomes 0x00FFFFFF and 0x123456 becomes 0xFF123456.
    const auto keyed = [keyRgb](QRgb c) { return c == keyRgb ? 0x00FFFFFFu : (c | 0xFF000000u); };
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        if (bgr) {
            // BGR888 keeps blue, green and red as three bytes in that order, so red is in[2].
            const uchar* in = rgb.constScanLine(y);
            for (int x = 0; x < width; ++x, in += 3)
                out[x] = keyed(QRgb(in[2]) << 16 | QRgb(in[1]) << 8 | in[0]);
        } else {
            const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < width; ++x) out[x] = keyed(in[x] & 0xFFFFFF);
        }
    }
    impl_ = bitmapImpl(std::move(img), PixelFormat32bppARGB);
    if (!impl_) CreationFailed(GdiplusNotInitialized);
}

TGPBitmap::TGPBitmap(int width, int height, TGPPixelFormat format) : TGPImage(nullptr)
{
    // Checked before the arguments, so a bad size while the layer is unusable still answers
    // GdiplusNotInitialized.
    if (!tvgdiplus::LayerUsable()) {
        CreationFailed(GdiplusNotInitialized);
        return;
    }
    const QImage::Format f = qtFormat(format);
    if (width <= 0 || height <= 0 || f == QImage::Format_Invalid) {
        CreationFailed(InvalidParameter);
        return;
    }
    QImage img(width, height, f);
    if (img.isNull()) {
        CreationFailed(OutOfMemory);
        return;
    }
    // RGB32 needs its unused top byte at 0xFF, so new RGB bitmaps start as opaque black; the alpha
    // formats start fully transparent.
    img.fill(f == QImage::Format_RGB32 ? 0xFF000000u : 0u);
    impl_ = bitmapImpl(std::move(img), format);
}

TGPPixelFormat TGPBitmap::GetPixelFormat() const { return impl_ ? impl_->format : 0; }

TGPStatus TGPBitmap::GetPixel(int x, int y, TGPColor& color) const
{
    if (!impl_) return NotMade();
    const QImage& img = impl_->pixels->image;
    if (!img.valid(x, y)) return SetStatus(InvalidParameter);
    color = img.pixel(x, y);
    return Ok;
}

TGPStatus TGPBitmap::SetPixel(int x, int y, TGPColor color)
{
    if (!impl_) return NotMade();
    // Qt detaches shared image data on a write, so a QImage handed out earlier by ImageForDrawing
    // keeps its old pixels.
    QImage& img = impl_->pixels->image;
    if (!img.valid(x, y)) return SetStatus(InvalidParameter);
    // The two plain 32-bit formats are written in place, with alpha forced to 255 for RGB32.
    // Premultiplied images go through setPixelColor, which converts the colour to the stored form.
    if (img.format() == QImage::Format_ARGB32 || img.format() == QImage::Format_RGB32)
        reinterpret_cast<QRgb*>(img.scanLine(y))[x] = img.format() == QImage::Format_RGB32 ? (color | 0xFF000000u)
                                                                                           : color;
    else
        img.setPixelColor(x, y, QColor::fromRgba(color));
    return Ok;
}

TGPMetafile::TGPMetafile(const TMetafile& metafile) : TGPImage(nullptr)
{
    if (!tvgdiplus::LayerUsable()) {
        CreationFailed(GdiplusNotInitialized);
        return;
    }
    impl_ = std::make_unique<Impl>();
    impl_->type = ImageTypeMetafile;
    // Only the address is kept: the metafile must outlive this object, and later changes to it
    // show up in size and drawing.
    impl_->metafile = &metafile;
}

// ---------- attributes ----------
TGPImageAttributes::TGPImageAttributes()
{
    if (tvgdiplus::LayerUsable())
        impl_ = std::make_unique<Impl>();
    else
        CreationFailed(GdiplusNotInitialized);
}

TGPImageAttributes::~TGPImageAttributes() = default;

std::unique_ptr<TGPImageAttributes> TGPImageAttributes::Clone() const
{
    auto c = std::make_unique<TGPImageAttributes>();
    // The new object passed the layer check again, so it may have no impl_ even when the source
    // has one.
    if (impl_ && c->impl_) *c->impl_ = *impl_;
    return c;
}

TGPStatus TGPImageAttributes::SetColorMatrix(const TGPColorMatrix& matrix, TGPColorMatrixFlags /*flags*/,
                                             TGPColorAdjustType type)
{
    if (!impl_) return NotMade();
    switch (type) {
    case ColorAdjustTypeDefault:
        impl_->hasDefault = true;
        impl_->defaultMatrix = matrix;
        return Ok;
    case ColorAdjustTypeBitmap:
        impl_->hasBitmap = true;
        impl_->bitmapMatrix = matrix;
        return Ok;
    case ColorAdjustTypeBrush:
    case ColorAdjustTypePen:
    case ColorAdjustTypeText: return Ok;  // the layer draws images only through bitmaps
    default: return SetStatus(InvalidParameter);
    }
}

TGPStatus TGPImageAttributes::ClearColorMatrix(TGPColorAdjustType type)
{
    if (!impl_) return NotMade();
    // Only the flag is dropped; the stored matrix is no longer read. Clearing the bitmap matrix
    // brings a default one back into force. Other types change nothing and still answer Ok.
    if (type == ColorAdjustTypeDefault) impl_->hasDefault = false;
    if (type == ColorAdjustTypeBitmap) impl_->hasBitmap = false;
    return Ok;
}

bool TGPImageAttributes::GetColorMatrix(TGPColorMatrix& matrix) const
{
    const TGPColorMatrix* m = tvgdiplus::BitmapMatrix(this);
    if (m) matrix = *m;
    return m != nullptr;
}

std::unique_ptr<TGPImageAttributes> AlphaImageAttributes(int alpha)
{
    auto a = std::make_unique<TGPImageAttributes>();
    TGPColorMatrix m;
    // Alpha is clamped first: 128 gives about 0.502, and 300 gives 1.0, which leaves the image as
    // it is.
    m.M[3][3] = float(std::clamp(alpha, 0, 255)) / 255.0f;
    a->SetColorMatrix(m, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
    return a;
}

// ---------- helpers ----------
const TGPColorMatrix* tvgdiplus::BitmapMatrix(const TGPImageAttributes* attributes)
{
    if (!attributes || !attributes->impl()) return nullptr;
    const TGPImageAttributes::Impl& a = *attributes->impl();
    // The bitmap matrix wins over the default one; they are not multiplied together. The returned
    // pointer leads into the attributes' own storage, so it must not be used after they are
    // destroyed.
    if (a.hasBitmap) return &a.bitmapMatrix;
    if (a.hasDefault) return &a.defaultMatrix;
    return nullptr;
}

bool tvgdiplus::AlphaOnly(const TGPColorMatrix& m, float& alphaScale)
{
    // A default-made matrix is the identity. Every cell but [3][3] must equal it exactly, and
    // alphaScale is written only on success.
    const TGPColorMatrix identity;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (!(r == 3 && c == 3) && m.M[r][c] != identity.M[r][c]) return false;
    alphaScale = m.M[3][3];
    return true;
}

QImage tvgdiplus::ApplyColorMatrix(const QImage& image, const TGPColorMatrix& m)
{
    // The matrix works on straight colours, so premultiplied pixels are converted first. Writing
    // through scanLine detaches the copy, which leaves the caller's image unchanged.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // The constant fifth input makes matrix row 4 an offset added to each channel.
            const float in[5] = {qRed(line[x]) / 255.0f, qGreen(line[x]) / 255.0f, qBlue(line[x]) / 255.0f,
                                 qAlpha(line[x]) / 255.0f, 1.0f};
            int v[4];
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int r = 0; r < 5; ++r) sum += in[r] * m.M[r][c];
                // Clamping first keeps the result within 0..255. An alpha of 255 with [3][3] at
                // 0.5 sums to 0.5, times 255 is 127.5, and lround gives 128.
                v[c] = int(std::lround(std::clamp(sum, 0.0f, 1.0f) * 255.0f));
            }
            line[x] = qRgba(v[0], v[1], v[2], v[3]);
        }
    }
    return out;
}

QImage tvgdiplus::ImageForDrawing(const TGPImage::Impl& image)
{
    if (image.pixels) return image.pixels->image;
    const int w = image.metafile ? image.metafile->Width() : 0, h = image.metafile ? image.metafile->Height() : 0;
    // Without a metafile w is 0, so the test stops before the pointer is used.
    if (w <= 0 || h <= 0 || image.metafile->Empty()) return {};
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(0);
    QPainter p(&out);
    ::PlayMetafile(*image.metafile, p, QRectF(0, 0, w, h));
    return out;
}

bool tvgdiplus::PlayMetafile(const TGPImage::Impl& image, QPainter& p, const QRectF& dst, const QRectF& src)
{
    if (!image.metafile || image.metafile->Empty()) return false;
    const QSize frame(image.metafile->Width(), image.metafile->Height());
    // An empty frame or source counts as played with nothing drawn; the test also keeps the
    // divisions below from dividing by zero.
    if (frame.isEmpty() || src.isEmpty()) return true;
    // The source part of the frame lands on the destination; the rest of the picture is clipped.
    const double sx = dst.width() / src.width(), sy = dst.height() / src.height();
    // The whole frame is placed so that the source part meets dst. For a 100 x 50 frame, src (50,
    // 0, 50, 50) and dst (10, 10, 100, 100), both scales are 2 and the target is (-90, 10, 200,
    // 100); source x 50 lands on -90 + 100 = 10.
    const QRectF target(dst.x() - src.x() * sx, dst.y() - src.y() * sy, frame.width() * sx, frame.height() * sy);
    p.save();
    p.setClipRect(dst, Qt::IntersectClip);
    ::PlayMetafile(*image.metafile, p, target);
    p.restore();
    return true;
}
