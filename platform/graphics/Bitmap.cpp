// TBitmap. Pixels live in a QImage the device context paints on; palette formats (pf1bit,
// pf4bit, pf8bit) keep their indexed pixels separately and convert when the other side is needed.
#include "platform/graphics/Bitmap.h"

#include <QBuffer>
#include <QImageReader>
#include <cstring>
#include <limits>

#include "platform/classes/Assign.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/PixelStore_p.h"
#include "platform/rtl/Exceptions.h"

// Implements a bitmap that holds one picture in two stores: image_, the working pixels that
// painting and drawing use, and indexedStore_, the palette indexes of the 1, 4 and 8-bit formats.
// The flag workIsMaster_ says which store is current; syncWork and syncIndexed convert the stale
// one on demand and drop the canvas painter before replacing pixels. Code that swaps image_->image
// must release the canvas first and leave the flag and both stores consistent, then call Changed.
// BMP reading and writing work on whichever store matches the format, and the free functions at
// the end give other graphics code direct access to the working image.
TV_PUBLISHED(TBitmap) {}

namespace {

// Maps a pixel format to the layout of the working image. The 24, 16 and 32-bit layouts match the
// byte order of BMP rows, which is what lets the load and save code copy whole rows with memcpy.
// Palette formats fall to the default, because their working copy is plain 32-bit colour.
QImage::Format workFormat(TPixelFormat f)
{
    switch (f) {
    case pf24bit: return QImage::Format_BGR888;
    case pf15bit: return QImage::Format_RGB555;
    case pf16bit: return QImage::Format_RGB16;
    default: return QImage::Format_RGB32;
    }
}
bool isIndexed(TPixelFormat f) { return f == pf1bit || f == pf4bit || f == pf8bit; }

// Supplies the colours for an indexed bitmap that has no colour table of its own. For 8 bits the
// cube gives 6 * 6 * 6 = 216 entries and the grey ramp fills the remaining 40, from 8 up to 39 * 6
// + 8 = 242.
QList<QRgb> defaultPalette(TPixelFormat f)
{
    QList<QRgb> pal;
    if (f == pf1bit) return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    if (f == pf4bit) {
        static const QRgb vga[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                     0xFF008080, 0xFF808080, 0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                     0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
        for (QRgb c : vga) pal << c;
        return pal;
    }
    // 6x6x6 colour cube plus greys.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) pal << qRgb(r * 51, g * 51, b * 51);
    for (int i = 0; pal.size() < 256; ++i) pal << qRgb(i * 6 + 8, i * 6 + 8, i * 6 + 8);
    return pal;
}

// Reduces working pixels to palette indexes. An existing palette is reused so that the bitmap's
// own colours survive, and the flags ask for the closest colour instead of a dither pattern.
QImage toIndexed(const QImage& work, TPixelFormat f, const QList<QRgb>& pal)
{
    // A pf4bit bitmap is held as one byte per pixel, like pf8bit; nibbles are packed and unpacked
    // only when a BMP is written or read.
    QImage::Format fmt = f == pf1bit ? QImage::Format_Mono : QImage::Format_Indexed8;
    return work.convertToFormat(fmt, pal.isEmpty() ? defaultPalette(f) : pal, Qt::ThresholdDither | Qt::AvoidDither);
}

// ---- BMP file structures (little-endian) ----
std::uint32_t rd32(const Byte* p)
{
    // The top byte is widened to unsigned before the shift, since a value of 0x80 or more shifted
    // by 24 would not fit in a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t rd16(const Byte* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void wr32(Byte* p, std::uint32_t v)
{
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
    p[2] = (v >> 16) & 0xFF;
    p[3] = (v >> 24) & 0xFF;
}
void wr16(Byte* p, std::uint16_t v)
{
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}

[[noreturn]] void badBitmap() { throw EInvalidGraphic("Bitmap image is not valid"); }

// Counts the zero bits below a channel mask, so 0xF800 gives 11. The test of m itself ends the
// loop for a zero mask, which would otherwise never stop.
int maskShift(std::uint32_t m)
{
    int s = 0;
    while (m && !(m & 1)) {
        m >>= 1;
        ++s;
    }
    return s;
}
// Counts the run of set bits once the mask is shifted down: 0xF800 becomes 0x1F and gives 5. A
// zero mask gives 0, which scaleTo8 turns into a channel value of 0.
int maskBits(std::uint32_t m)
{
    m >>= maskShift(m);
    int b = 0;
    while (m & 1) {
        m >>= 1;
        ++b;
    }
    return b;
}
// Stretches a channel of the given width to 0..255. Wider channels lose their low bits; narrower
// ones are scaled with rounding, so the 5-bit value 16 gives (16 * 255 + 15) / 31 = 132 and the
// maximum 31 gives exactly 255.
int scaleTo8(std::uint32_t v, int bits)
{
    if (bits <= 0) return 0;
    if (bits >= 8) return static_cast<int>(v >> (bits - 8));
    return static_cast<int>((v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
}

}  // namespace

// The canvas keeps one device context for the bitmap's whole life, so a handle taken from it
// stays valid when the bitmap is resized or reloaded (the context reopens on the new pixels).
class TBitmap::TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& owner) : owner_(owner) {}
    // Suspends the context but keeps the object, so that handles already given out still point at
    // something. Resetting dc_ here would leave them dangling.
    void Release()
    {
        if (dc_) SuspendDC(*dc_);
    }
    bool Allocated() const { return dc_ != nullptr; }
    bool Painting() const { return dc_ && DCPainting(*dc_); }
    // Names the owner only while the canvas still uses the context created here; with a different
    // handle selected, drawing does not land on this bitmap.
    TBitmap* SurfaceBitmap() override { return HandleAllocated() && Handle() == dc_.get() ? &owner_ : nullptr; }

protected:
    void CreateHandle() override
    {
        // An indexed bitmap may have no working image yet, or a stale one, so it is brought up to
        // date before the context is attached to it.
        owner_.syncWork();
        if (!dc_) dc_ = CreateImageDC(owner_.image_);
        SetHandle(dc_.get());
    }

private:
    TBitmap& owner_;
    std::unique_ptr<TDeviceContext> dc_;
};

// The prepare hook captures this and lives in image_, which is shared with the device context. It
// lets the holder of the image request the conversion from indexed pixels without knowing about
// TBitmap.
TBitmap::TBitmap() : image_(std::make_shared<TPixelImage>()), indexedStore_(std::make_shared<TPixelImage>())
{
    image_->prepare = [this] { syncWork(); };
}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : TBitmap()
{
    // The format is stored directly, before SetSize, because SetSize picks the layout of the new
    // pixels from it.
    format_ = format;
    SetSize(width, height);
}

// The order matters: the painter is stopped and the canvas destroyed while the image still exists.
// Clearing the hook afterwards keeps another holder of the shared image from calling into a
// destroyed bitmap.
TBitmap::~TBitmap()
{
    freeCanvasHandle();
    canvas_.reset();
    image_->prepare = nullptr;
}

void TBitmap::freeCanvasHandle()
{
    if (canvas_) canvas_->Release();
}

bool TBitmap::painting() const { return canvas_ && canvas_->Painting(); }

// Makes the working image current. It acts only for a palette format whose indexes are the master,
// so repeated calls cost nothing. indexedStore_ keeps its old image, because syncIndexed later
// takes the colour table from it.
void TBitmap::syncWork()
{
    if (isIndexed(format_) && !workIsMaster_) {
        freeCanvasHandle();
        image_->image = indexedStore_->image.convertToFormat(QImage::Format_RGB32);
        workIsMaster_ = true;
    }
}

// The counterpart of syncWork: makes the indexes current after the working image was drawn on.
// Colours outside the palette are replaced by their closest entries, so a round trip through both
// functions can change what was painted.
void TBitmap::syncIndexed()
{
    if (isIndexed(format_) && workIsMaster_) {
        freeCanvasHandle();
        // The colour table comes from the previous indexed image. After SetSize or SetPixelFormat
        // has cleared that image the table is empty, and toIndexed falls back to the default
        // palette.
        indexedStore_->image = toIndexed(image_->image, format_, indexedStore_->image.colorTable());
        workIsMaster_ = false;
    }
}

// Both stores have to be null: right after an indexed BMP is loaded, image_ is null although the
// bitmap has pixels.
bool TBitmap::Empty() const { return image_->image.isNull() && indexedStore_->image.isNull(); }
int TBitmap::Width() const
{
    return workIsMaster_ || !isIndexed(format_) ? image_->image.width() : indexedStore_->image.width();
}
int TBitmap::Height() const
{
    return workIsMaster_ || !isIndexed(format_) ? image_->image.height() : indexedStore_->image.height();
}
void TBitmap::SetWidth(int w) { SetSize(w, Height()); }
void TBitmap::SetHeight(int h) { SetSize(Width(), h); }

// Replaces the pixels with a buffer of the new size, keeping the old picture at the top left.
// Shrinking crops it, and growing leaves white to the right and below. If either dimension is 0
// the image becomes null, so Width and Height then both report 0.
void TBitmap::SetSize(int w, int h)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == Width() && h == Height()) return;
    // Checked before anything is converted or released, so a refused request leaves the bitmap as
    // it was. The limit is 2^28 pixels, for example 16384 x 16384, and the product is widened
    // first because 65536 x 65536 would overflow an int.
    if (static_cast<long long>(w) * h > (1LL << 28)) throw EOutOfMemory("Out of memory");
    syncWork();
    freeCanvasHandle();
    // The copy shares the old pixels and keeps them alive for the drawing below. The member is
    // replaced only after the new buffer has been allocated, so a failed allocation leaves the
    // picture intact.
    QImage old = image_->image;
    QImage img;
    if (w > 0 && h > 0) {
        img = NewPixels(w, h, workFormat(format_));
        if (img.isNull()) throw EOutOfMemory("Out of memory");
        img.fill(Qt::white);
        if (!old.isNull()) {
            QPainter p(&img);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, old);
        }
    }
    image_->image = img;
    workIsMaster_ = true;
    indexedStore_->image = QImage();
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat f)
{
    if (f == format_) return;
    // This has to run while format_ still holds the old value: syncWork tests it, and with a
    // non-palette format already stored it would skip the conversion and the indexed pixels would
    // be lost.
    syncWork();
    freeCanvasHandle();
    if (!image_->image.isNull()) image_->image = image_->image.convertToFormat(workFormat(f));
    format_ = f;
    workIsMaster_ = true;
    // Drops the old palette together with the old indexes. If the new format is indexed, the
    // reduction to its default palette waits until syncIndexed is next called.
    indexedStore_->image = QImage();
    Changed();
}

void TBitmap::SetMonochrome(bool m)
{
    if (m)
        SetPixelFormat(pf1bit);
    else if (format_ == pf1bit)
        SetPixelFormat(pfDevice);
}

// Gives write access to a row in the bitmap's own format, making the indexes the master for
// palette formats. Fetch the pointer again after using the canvas: by then the working image is
// the master, and writes through an old pointer would be overwritten by the next syncIndexed.
Byte* TBitmap::ScanLine(int y)
{
    if (y < 0 || y >= Height()) throw EInvalidGraphicOperation("Scan line index out of range");
    if (isIndexed(format_)) {
        syncIndexed();
        return indexedStore_->image.scanLine(y);
    }
    // A shared buffer would detach under the painter: drop the painter first.
    if (!image_->image.isDetached()) freeCanvasHandle();
    return image_->image.scanLine(y);
}

// Shares the non-const path, so even a const call can convert pixels and change which store is the
// master.
const Byte* TBitmap::ScanLine(int y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

// Counts the bytes of a row that carry pixels, without any padding the buffer adds at its end. A
// 1-bit row of 9 pixels gives 2, and pf4bit gives a full byte per pixel because of how it is
// stored.
int TBitmap::BytesPerScanLine() const
{
    int w = Width();
    switch (format_) {
    case pf1bit: return (w + 7) / 8;
    case pf4bit:
    case pf8bit: return w;
    case pf15bit:
    case pf16bit: return w * 2;
    case pf24bit: return w * 3;
    default: return w * 4;
    }
}

TCanvas* TBitmap::Canvas()
{
    if (!canvas_) canvas_ = std::make_unique<TBitmapCanvas>(*this);
    // Done on each call and not just at creation, since a load or a ScanLine call in between may
    // have made the indexes the master again.
    syncWork();
    return canvas_.get();
}

bool TBitmap::HandleAllocated() const { return canvas_ && canvas_->Allocated(); }

// A fixed colour wins; otherwise the bottom left pixel decides. A fixed mode whose colour is still
// clDefault also takes the pixel, and a bitmap without pixels gives clDefault.
TColor TBitmap::TransparentColor() const
{
    if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
    const QImage& img = BitmapImage(const_cast<TBitmap&>(*this));
    if (img.isNull()) return clDefault;
    QRgb p = img.pixel(0, img.height() - 1);
    return static_cast<TColor>(
        RGB(static_cast<Byte>(qRed(p)), static_cast<Byte>(qGreen(p)), static_cast<Byte>(qBlue(p))));
}

void TBitmap::SetTransparentColor(TColor c)
{
    transparentColor_ = c;
    transparentMode_ = c == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode m)
{
    if (!AssignIfChanged(transparentMode_, m)) return;
    if (m == tmAuto)
        transparentColor_ = clDefault;
    else
        transparentColor_ = TransparentColor();
    Changed();
}

// Takes over another graphic's content. A null source drops the pixels but keeps the format,
// another bitmap is taken with its format and settings, and other graphics are painted onto a
// fresh surface.
void TBitmap::Assign(TPersistent* source)
{
    if (source == this) return;
    if (!source) {
        freeCanvasHandle();
        image_->image = QImage();
        indexedStore_->image = QImage();
        workIsMaster_ = true;
        Changed();
        return;
    }
    if (auto* b = dynamic_cast<TBitmap*>(source)) {
        freeCanvasHandle();
        // The source may have only indexes so far; its working image has to be current before it
        // is shared or copied.
        b->syncWork();
        // Shared until either side is drawn on (a painter's start or a scan line detaches them);
        // a source whose painter is open writes into its pixels directly, so it gets a copy.
        image_->image = b->painting() ? b->image_->image.copy() : b->image_->image;
        indexedStore_->image = QImage();
        workIsMaster_ = true;
        format_ = b->format_;
        alphaFormat_ = b->alphaFormat_;
        transparent_ = b->transparent_;
        transparentMode_ = b->transparentMode_;
        transparentColor_ = b->transparentColor_;
        xppm_ = b->xppm_;
        yppm_ = b->yppm_;
        Changed();
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(source)) {
        freeCanvasHandle();
        // Clearing the pixels first makes SetSize allocate a white surface even when the size does
        // not change. Otherwise it would return early, and the old picture would show through the
        // parts the new graphic leaves unpainted.
        image_->image = QImage();
        indexedStore_->image = QImage();
        workIsMaster_ = true;
        // Settled before SetSize, which derives the layout of the surface from the format.
        if (format_ == pfDevice) format_ = pf24bit;
        SetSize(g->Width(), g->Height());
        transparent_ = g->Transparent();
        if (!g->Empty()) Canvas()->Draw(0, 0, g);
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TBitmap::ImageChanged()
{
    freeCanvasHandle();
    Changed();
}

// Chooses one of three ways to paint: colour-key transparency first, then per-pixel alpha for
// 32-bit bitmaps, then a plain copy. Only the plain copy takes the canvas's copy mode into
// account.
void TBitmap::Draw(TCanvas& canvas, const TRect& rect)
{
    // Must come before the null test, because a freshly loaded indexed bitmap has no working image
    // until it is converted.
    syncWork();
    if (image_->image.isNull()) return;
    HDC dc = canvas.Handle();
    TRect src{0, 0, image_->image.width(), image_->image.height()};
    if (transparent_) {
        dc->DrawImageTransparent(rect, *image_, src, TransparentColor());
    } else if (format_ == pf32bit && alphaFormat_ != afIgnored) {
        // Per-pixel alpha: the stored bytes are premultiplied (afDefined is premultiplied first).
        QImage src32 = image_->image;
        // Wraps the same bytes under a format that has alpha, without copying them; read as
        // Format_RGB32 their fourth byte would be ignored. src32 has to outlive pm, as it keeps
        // the buffer alive.
        QImage pm(src32.constBits(), src32.width(), src32.height(), src32.bytesPerLine(),
                  alphaFormat_ == afPremultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
        DCPainterScope p(*dc);
        if (p) p->drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), pm);
    } else {
        dc->DrawImage(rect, *image_, src, canvas.CopyMode());
    }
}

void TBitmap::DefineProperties(TFiler& filer)
{
    filer.DefineBinaryProperty(
        "Data",
        [this](TStream& s) {
            Byte sz[4];
            s.ReadBuffer(sz, 4);
            TMemoryStream m;
            // The block is copied into a stream of its own because LoadFromStream checks sizes
            // against the end of its stream, which should be the end of this property. A length of
            // 0 leaves the bitmap unchanged.
            if (const std::uint32_t size = rd32(sz)) m.CopyFrom(s, size);
            m.SetPosition(0);
            if (m.Size() > 0) LoadFromStream(m);
        },
        [this](TStream& s) {
            TMemoryStream m;
            // Written to memory first, because the length goes in front of the data and is known
            // only afterwards.
            SaveToStream(m);
            const auto size = static_cast<std::uint32_t>(m.Size());
            const Byte sz[4] = {static_cast<Byte>(size), static_cast<Byte>(size >> 8), static_cast<Byte>(size >> 16),
                                static_cast<Byte>(size >> 24)};
            s.WriteBuffer(sz, 4);
            s.WriteBuffer(m.Memory(), m.Size());
        },
        !Empty());
}

// ---------- BMP ----------
void TBitmap::LoadFromStream(TStream& stream)
{
    // Offsets in the file header count from the start of the BMP, which need not be the start of
    // the stream.
    const std::int64_t start = stream.Position();
    Byte fh[14];
    if (stream.Read(fh, 14) != 14 || fh[0] != 'B' || fh[1] != 'M') badBitmap();
    std::uint32_t offBits = rd32(fh + 10);
    Byte sizeBuf[4];
    if (stream.Read(sizeBuf, 4) != 4) badBitmap();
    std::uint32_t ihSize = rd32(sizeBuf);
    if (ihSize != 12 && ihSize != 40 && ihSize != 52 && ihSize != 56 && ihSize != 108 && ihSize != 124) badBitmap();
    std::vector<Byte> ih(ihSize);
    std::memcpy(ih.data(), sizeBuf, 4);
    if (stream.Read(ih.data() + 4, ihSize - 4) != static_cast<std::int64_t>(ihSize - 4)) badBitmap();

    std::int32_t w, h;
    int bpp;
    std::uint32_t compression = 0, clrUsed = 0;
    std::int32_t xppm = 0, yppm = 0;
    // The 12-byte header stores 16-bit dimensions and has no compression, resolution or colour
    // count, so those keep their zero defaults.
    if (ihSize == 12) {
        w = rd16(ih.data() + 4);
        h = static_cast<std::int16_t>(rd16(ih.data() + 6));
        bpp = rd16(ih.data() + 10);
    } else {
        w = static_cast<std::int32_t>(rd32(ih.data() + 4));
        h = static_cast<std::int32_t>(rd32(ih.data() + 8));
        bpp = rd16(ih.data() + 14);
        compression = rd32(ih.data() + 16);
        xppm = static_cast<std::int32_t>(rd32(ih.data() + 24));
        yppm = static_cast<std::int32_t>(rd32(ih.data() + 28));
        clrUsed = rd32(ih.data() + 32);
    }
    // A height of -2^31 has no positive counterpart to stand for.
    if (h == std::numeric_limits<std::int32_t>::min()) badBitmap();
    // A negative height marks rows stored from top to bottom; a positive one means the bottom row
    // comes first.
    bool topDown = h < 0;
    if (topDown) h = -h;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > (1LL << 28)) badBitmap();
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) badBitmap();

    std::uint32_t masks[3] = {0, 0, 0};
    if (compression == 3 /*BI_BITFIELDS*/) {
        // Longer headers contain the three channel masks themselves; with the 40-byte header they
        // follow it in the stream and have to be read separately.
        if (ihSize >= 52) {
            masks[0] = rd32(ih.data() + 40);
            masks[1] = rd32(ih.data() + 44);
            masks[2] = rd32(ih.data() + 48);
        } else {
            Byte m[12];
            if (stream.Read(m, 12) != 12) badBitmap();
            masks[0] = rd32(m);
            masks[1] = rd32(m + 4);
            masks[2] = rd32(m + 8);
        }
    } else if (compression != 0) {
        // Run-length and embedded formats: let Qt's reader decode them.
        stream.SetPosition(start);
        std::vector<char> all(static_cast<size_t>(stream.Size() - start));
        stream.ReadBuffer(all.data(), static_cast<std::int64_t>(all.size()));
        QImage img;
        if (!img.loadFromData(reinterpret_cast<const uchar*>(all.data()), static_cast<int>(all.size()), "BMP"))
            badBitmap();
        freeCanvasHandle();
        // A 4-bit source also becomes pf8bit here. The indexed image is kept beside the working
        // one for its colour table, which syncIndexed reuses later.
        format_ = bpp <= 8 ? pf8bit : pf24bit;
        indexedStore_->image = bpp <= 8 ? img.convertToFormat(QImage::Format_Indexed8) : QImage();
        image_->image = img.convertToFormat(workFormat(format_));
        workIsMaster_ = true;
        xppm_ = xppm;
        yppm_ = yppm;
        Changed();
        return;
    }

    QList<QRgb> pal;
    if (bpp <= 8) {
        // A count of 0 means a full palette, and a larger count is capped: 300 colours at 8 bits
        // reads 256. A shorter palette is padded with black below, so that an index found in the
        // pixels has an entry.
        int n = clrUsed ? static_cast<int>(std::min<std::uint32_t>(clrUsed, 1u << bpp)) : (1 << bpp);
        int entry = ihSize == 12 ? 3 : 4;
        std::vector<Byte> p(static_cast<size_t>(n * entry));
        if (stream.Read(p.data(), static_cast<std::int64_t>(p.size())) != static_cast<std::int64_t>(p.size()))
            badBitmap();
        for (int i = 0; i < n; ++i)
            pal << qRgb(p[static_cast<size_t>(i * entry + 2)], p[static_cast<size_t>(i * entry + 1)],
                        p[static_cast<size_t>(i * entry)]);
        while (pal.size() < (1 << bpp)) pal << qRgb(0, 0, 0);
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits need 15 bytes and take (120 +
    // 31) / 32 * 4 = 16. The arithmetic is 64-bit because the width times the bit count can exceed
    // an int.
    const long long rowSize = ((static_cast<long long>(w) * bpp + 31) / 32) * 4;
    // Pixels the stream can not hold are refused before their buffer is allocated.
    if (start + offBits + rowSize * h > stream.Size()) badBitmap();
    std::vector<Byte> bits(static_cast<size_t>(rowSize * h));
    // The pixel offset is followed instead of reading on, since a file may leave a gap after its
    // palette.
    stream.SetPosition(start + offBits);
    if (stream.Read(bits.data(), static_cast<std::int64_t>(bits.size())) != static_cast<std::int64_t>(bits.size()))
        badBitmap();

    TPixelFormat fmt;
    switch (bpp) {
    case 1: fmt = pf1bit; break;
    case 4: fmt = pf4bit; break;
    case 8: fmt = pf8bit; break;
    case 16: fmt = (compression == 3 && masks[1] == 0x07E0) ? pf16bit : pf15bit; break;
    case 24: fmt = pf24bit; break;
    default: fmt = pf32bit; break;
    }
    QImage img;
    QImage idx;
    if (bpp <= 8) {
        idx = QImage(w, h, bpp == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
        idx.setColorTable(pal);
    } else {
        img = QImage(w, h, workFormat(fmt));
    }
    if ((bpp <= 8 && idx.isNull()) || (bpp > 8 && img.isNull())) throw EOutOfMemory("Out of memory");
    if (bpp == 16 && compression != 3) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (bpp == 32 && compression != 3) masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
    for (int y = 0; y < h; ++y) {
        // Finds the file row for image row y. In a bottom-up file of height 3, row 0 comes from
        // file row 2.
        const Byte* src = bits.data() + rowSize * (topDown ? y : h - 1 - y);
        if (bpp == 1)
            std::memcpy(idx.scanLine(y), src, static_cast<size_t>((w + 7) / 8));
        else if (bpp == 8)
            std::memcpy(idx.scanLine(y), src, static_cast<size_t>(w));
        else if (bpp == 4) {
            Byte* d = idx.scanLine(y);
            // The high nibble is the left pixel, so the byte 0x3A becomes the indexes 3 and 10.
            for (int x = 0; x < w; ++x) d[x] = (x & 1) ? (src[x / 2] & 0x0F) : (src[x / 2] >> 4);
        } else if (bpp == 24)
            std::memcpy(img.scanLine(y), src, static_cast<size_t>(w) * 3);
        else if (bpp == 32 && compression != 3)
            std::memcpy(img.scanLine(y), src, static_cast<size_t>(w) * 4);
        else if (bpp == 16 && fmt == pf15bit && compression != 3)
            std::memcpy(img.scanLine(y), src, static_cast<size_t>(w) * 2);
        else if (bpp == 16 && fmt == pf16bit && masks[0] == 0xF800 && masks[2] == 0x1F)
            std::memcpy(img.scanLine(y), src, static_cast<size_t>(w) * 2);
        else {
            // Arbitrary bit fields: expand through 8-bit channels.
            auto* d = img.scanLine(y);
            for (int x = 0; x < w; ++x) {
                std::uint32_t v = bpp == 16 ? rd16(src + x * 2) : rd32(src + x * 4);
                int c[3];
                // Isolates each channel and scales it to 8 bits. With the mask 0x00FF0000 the
                // value is shifted down by 16 and, being 8 bits wide, passes through unchanged.
                for (int k = 0; k < 3; ++k) c[k] = scaleTo8((v & masks[k]) >> maskShift(masks[k]), maskBits(masks[k]));
                if (bpp == 32) {
                    d[x * 4] = static_cast<Byte>(c[2]);
                    d[x * 4 + 1] = static_cast<Byte>(c[1]);
                    d[x * 4 + 2] = static_cast<Byte>(c[0]);
                    // Marks the pixel opaque. The plain 32-bit copy above differs: it keeps the
                    // fourth byte from the file, which Draw can use as alpha.
                    d[x * 4 + 3] = 0xFF;
                } else {
                    reinterpret_cast<std::uint16_t*>(d)[x] = static_cast<std::uint16_t>(
                        ((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
                }
            }
        }
    }
    // From here on the bitmap itself changes, so the painter has to leave the old pixels first.
    freeCanvasHandle();
    format_ = fmt;
    if (bpp <= 8) {
        indexedStore_->image = idx;
        image_->image = QImage();
        // The indexes are now the master and the working image stays null until syncWork is asked
        // for it.
        workIsMaster_ = false;
    } else {
        image_->image = img;
        indexedStore_->image = QImage();
        workIsMaster_ = true;
    }
    xppm_ = xppm;
    yppm_ = yppm;
    Changed();
}

// Writes a BMP with a 40-byte header and bottom-up rows, whatever layout the picture was loaded
// from. For palette formats it first reduces pending canvas drawing to indexes, so saving can
// change which store is the master.
void TBitmap::SaveToStream(TStream& stream)
{
    int w = Width(), h = Height();
    int bpp;
    switch (format_) {
    case pf1bit: bpp = 1; break;
    case pf4bit: bpp = 4; break;
    case pf8bit: bpp = 8; break;
    case pf15bit:
    case pf16bit: bpp = 16; break;
    case pf24bit: bpp = 24; break;
    default: bpp = 32; break;
    }
    if (isIndexed(format_))
        syncIndexed();
    else
        syncWork();
    QList<QRgb> pal = isIndexed(format_) ? indexedStore_->image.colorTable() : QList<QRgb>();
    if (bpp == 4 && pal.size() > 16) pal.resize(16);
    while (isIndexed(format_) && pal.size() < (1 << bpp)) pal << qRgb(0, 0, 0);
    // Only pf16bit needs a mask block, because 16-bit data without one is read as 5-5-5; the green
    // mask 0x07E0 is what LoadFromStream recognises as pf16bit.
    bool bitfields = format_ == pf16bit;
    const std::uint32_t rowSize = static_cast<std::uint32_t>(((static_cast<long long>(w) * bpp + 31) / 32) * 4);
    const std::uint32_t palBytes = static_cast<std::uint32_t>(pal.size() * 4) + (bitfields ? 12 : 0);
    // Pixels start after both headers and the palette or masks: 54 + 256 * 4 = 1078 for pf8bit, 54
    // + 12 = 66 for pf16bit.
    const std::uint32_t offBits = 14 + 40 + palBytes;
    const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(h);
    std::vector<Byte> head(offBits, 0);
    head[0] = 'B';
    head[1] = 'M';
    wr32(&head[2], offBits + imageSize);
    wr32(&head[10], offBits);
    wr32(&head[14], 40);
    wr32(&head[18], static_cast<std::uint32_t>(w));
    wr32(&head[22], static_cast<std::uint32_t>(h));
    wr16(&head[26], 1);
    wr16(&head[28], static_cast<std::uint16_t>(bpp));
    wr32(&head[30], bitfields ? 3 : 0);
    wr32(&head[34], imageSize);
    wr32(&head[38], static_cast<std::uint32_t>(xppm_));
    wr32(&head[42], static_cast<std::uint32_t>(yppm_));
    wr32(&head[46], static_cast<std::uint32_t>(pal.size()));
    size_t o = 54;
    if (bitfields) {
        wr32(&head[o], 0xF800);
        wr32(&head[o + 4], 0x07E0);
        wr32(&head[o + 8], 0x001F);
        o += 12;
    }
    for (QRgb c : pal) {
        head[o++] = static_cast<Byte>(qBlue(c));
        head[o++] = static_cast<Byte>(qGreen(c));
        head[o++] = static_cast<Byte>(qRed(c));
        head[o++] = 0;
    }
    stream.WriteBuffer(head.data(), static_cast<std::int64_t>(head.size()));
    std::vector<Byte> row(rowSize, 0);
    for (int y = h - 1; y >= 0; --y) {
        // The buffer is reused, and the 4-bit branch combines nibbles with OR, so bits of the
        // previous row must not remain. Clearing also keeps the padding bytes zero.
        std::fill(row.begin(), row.end(), 0);
        if (bpp == 4) {
            const Byte* s = indexedStore_->image.constScanLine(y);
            // Packs two pixels into a byte with the left one in the high nibble: the indexes 3 and
            // 10 give 0x3A.
            for (int x = 0; x < w; ++x)
                row[static_cast<size_t>(x / 2)] |= static_cast<Byte>((s[x] & 0x0F) << ((x & 1) ? 0 : 4));
        } else if (isIndexed(format_)) {
            std::memcpy(row.data(), indexedStore_->image.constScanLine(y),
                        static_cast<size_t>(bpp == 1 ? (w + 7) / 8 : w));
        } else {
            std::memcpy(row.data(), image_->image.constScanLine(y),
                        static_cast<size_t>(w) * static_cast<size_t>(bpp / 8));
        }
        stream.WriteBuffer(row.data(), rowSize);
    }
}

// ---------- layer-private access ----------
QImage& BitmapImage(TBitmap& bitmap)
{
    bitmap.syncWork();
    return bitmap.image_->image;
}

const QImage& BitmapImage(const TBitmap& bitmap) { return BitmapImage(const_cast<TBitmap&>(bitmap)); }

// Replaces the content with a given image and derives the pixel format from its layout. Alpha
// bytes are kept, but alphaFormat_ is not changed, so Draw uses them only if it is already set to
// something other than afIgnored.
void SetBitmapImage(TBitmap& bitmap, const QImage& image)
{
    bitmap.freeCanvasHandle();
    TPixelFormat f = pf32bit;
    switch (image.format()) {
    case QImage::Format_BGR888:
    case QImage::Format_RGB888: f = pf24bit; break;
    case QImage::Format_RGB16: f = pf16bit; break;
    case QImage::Format_RGB555: f = pf15bit; break;
    case QImage::Format_Grayscale8:
    // Greyscale and 8-bit palette images become 24-bit colour, which holds their colours without
    // needing a palette.
    case QImage::Format_Indexed8: f = pf24bit; break;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: f = pf1bit; break;
    default: f = pf32bit; break;
    }
    bitmap.format_ = f;
    bitmap.indexedStore_->image = QImage();
    bitmap.workIsMaster_ = true;
    if (f == pf32bit && image.hasAlphaChannel()) {
        // Keep the alpha bytes: the 32-bit surface stores them as they are (premultiplied).
        QImage pm = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The bytes are copied under a format without alpha, because converting to Format_RGB32
        // through Qt would discard the alpha values.
        QImage raw(pm.width(), pm.height(), QImage::Format_RGB32);
        for (int y = 0; y < pm.height(); ++y)
            std::memcpy(raw.scanLine(y), pm.constScanLine(y), static_cast<size_t>(pm.width()) * 4);
        bitmap.image_->image = raw;
    } else {
        bitmap.image_->image = image.convertToFormat(workFormat(f));
    }
    bitmap.Changed();
}
