// Cursor files: the icon directory of a .cur file (its first picture, a DIB or a PNG) and the
// RIFF chunks of an .ani file (its first "icon" frame).
#include <QCursor>
#include <QImage>
#include <QPixmap>

#include "platform/forms/Cursors.h"
#include <algorithm>
#include <iterator>
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace {

// Reads low-byte-first numbers at absolute offsets into the whole buffer. The number readers do
// not check the offset, so a caller proves the range with inside() before reading. The buffer is
// held by reference and must outlive the reader.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes, std::size_t from = 0, std::size_t to = SIZE_MAX)
        : bytes_(bytes), at_(from), end_(std::min(to, bytes.size()))
    {
    }
    bool has(std::size_t count) const { return at_ <= end_ && end_ - at_ >= count; }
    std::uint32_t u8(std::size_t offset) const { return bytes_[offset]; }
    std::uint32_t u16(std::size_t offset) const { return u8(offset) | u8(offset + 1) << 8; }
    std::uint32_t u32(std::size_t offset) const { return u16(offset) | u16(offset + 2) << 16; }
    std::size_t at() const { return at_; }
    std::size_t end() const { return end_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_, end_;
};

// Never returns, so a failed check at a call site ends the decoding there and the code after it
// may rely on the condition.
[[noreturn]] void bad(const char* what) { throw EInvalidGraphic(String("Invalid cursor: ") + what); }

bool inside(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t count)
{
    // Subtracting after the first comparison avoids the overflow that offset + count could run
    // into with sizes taken from the file.
    return offset <= bytes.size() && bytes.size() - offset >= count;
}

// A device-independent bitmap of an icon entry: the colour rows, then the 1-bit transparency mask,
// both bottom-up, stacked into twice the picture's height.
void readDib(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t size, TCursorImage& image)
{
    Reader r(b);
    // The 40 header bytes must lie in the buffer and within the entry's stated size before any
    // field is read.
    if (!inside(b, at, 40) || size < 40) bad("bitmap header");
    const std::size_t headerSize = r.u32(at);
    const int width = static_cast<int>(r.u32(at + 4));
    // The stored height counts colour rows and mask rows together, so a 32-pixel picture stores
    // 64.
    const int height = static_cast<int>(r.u32(at + 8)) / 2;
    const int bits = static_cast<int>(r.u16(at + 14));
    const std::uint32_t compression = r.u32(at + 16);
    std::uint32_t colours = r.u32(at + 32);
    // Bounding both sides at 1024 keeps the size arithmetic and the pixel allocation below small.
    // A negative height, which marks top-down rows, is refused here too.
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || compression != 0 || headerSize < 40)
        bad("bitmap size");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) bad("bit depth");
    // A colour count of zero means the full palette, for example 16 entries at 4 bits. A count too
    // large for the depth is cut to the same number.
    if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
    if (bits > 8) colours = 0;
    const std::size_t palette = at + headerSize;
    // Rows are padded to whole 32-bit words: 10 pixels at 24 bits are 240 bits, which round up to
    // 8 words or 32 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t pixels = palette + colours * 4;
    const std::size_t mask = pixels + stride * static_cast<std::size_t>(height);
    // The palette lies directly before the pixels, so this check covers the palette reads as well.
    if (!inside(b, pixels, stride * static_cast<std::size_t>(height))) bad("bitmap data");
    // A missing or cut-off mask is not an error; the picture then counts as fully opaque unless it
    // has its own alpha.
    const bool hasMask = inside(b, mask, maskStride * static_cast<std::size_t>(height));
    image.Width = width;
    image.Height = height;
    image.Argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // The file's last row is the top of the picture: with 32 rows, y = 0 reads stored row 31.
        const std::size_t row = pixels + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            if (bits == 32) {
                const std::size_t p = row + static_cast<std::size_t>(x) * 4;
                argb = r.u32(p);
                anyAlpha = anyAlpha || (argb >> 24) != 0;
            } else if (bits == 24) {
                const std::size_t p = row + static_cast<std::size_t>(x) * 3;
                argb = 0xFF000000u | r.u8(p) | r.u8(p + 1) << 8 | r.u8(p + 2) << 16;
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                const std::uint32_t byte = r.u8(row + bit / 8);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8
                // and shifts byte 1 right by 4, while x = 3 starts at bit 12 and takes its low
                // half unshifted.
                const std::uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // Palettes may be shorter than the depth allows; without this test a high index
                // would read pixel data as a colour.
                if (index >= colours) bad("colour index");
                const std::size_t c = palette + index * 4;
                argb = 0xFF000000u | r.u8(c) | r.u8(c + 1) << 8 | r.u8(c + 2) << 16;
            }
            image.Argb[static_cast<std::size_t>(y) * width + x] = argb;
        }
    }
    // One non-zero alpha byte is enough to take the alpha channel as real and ignore the mask. If
    // all are zero, the channel holds nothing useful and would hide the whole picture, so the mask
    // decides.
    if (bits == 32 && anyAlpha) return;
    // Without alpha the mask says which pixels show.
    for (int y = 0; y < height; ++y) {
        const std::size_t row = mask + maskStride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // Mask bits also run from the highest down: x = 10 is bit 5 of the row's byte 1.
            const bool transparent = hasMask && (r.u8(row + x / 8) >> (7 - x % 8) & 1) != 0;
            std::uint32_t& p = image.Argb[static_cast<std::size_t>(y) * width + x];
            // A masked pixel loses its colour as well as its alpha; the others become fully
            // opaque.
            p = transparent ? 0 : (p | 0xFF000000u);
        }
    }
}

// Lets Qt decode the picture and takes the size from the result, not from the directory entry. The
// caller has already checked that the range lies in the buffer.
void readPng(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t size, TCursorImage& image)
{
    QImage png;
    if (!png.loadFromData(b.data() + at, static_cast<int>(size), "PNG")) bad("PNG picture");
    // This format has the same 0xAARRGGBB layout, without premultiplied colours, that TCursorImage
    // holds.
    png = png.convertToFormat(QImage::Format_ARGB32);
    image.Width = png.width();
    image.Height = png.height();
    image.Argb.resize(static_cast<std::size_t>(image.Width) * image.Height);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) image.Argb[static_cast<std::size_t>(y) * image.Width + x] = png.pixel(x, y);
}

// The first entry of an icon directory at offset at; a cursor's entry carries its hot spot.
TCursorImage readIconDirectory(const std::vector<std::uint8_t>& b, std::size_t at)
{
    Reader r(b);
    // Six bytes of directory header and sixteen of the first entry, the only one used.
    if (!inside(b, at, 6 + 16)) bad("too short");
    const std::uint32_t type = r.u16(at + 2);
    if (r.u16(at) != 0 || (type != 1 && type != 2) || r.u16(at + 4) == 0) bad("no icon directory");
    const std::size_t entry = at + 6;
    TCursorImage image;
    // Type 2 is a cursor. In an icon (type 1) these two fields mean something else, so its hot
    // spot stays at 0, 0.
    if (type == 2) {
        image.HotX = static_cast<int>(r.u16(entry + 4));
        image.HotY = static_cast<int>(r.u16(entry + 6));
    }
    const std::size_t size = r.u32(entry + 8);
    // Picture offsets count from the start of the directory, not of the buffer.
    const std::size_t offset = at + r.u32(entry + 12);
    // The minimum size also guarantees the four bytes that the signature comparison reads.
    if (!inside(b, offset, size) || size < 8) bad("picture outside the file");
    static const std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G'};
    if (std::equal(std::begin(pngSignature), std::end(pngSignature), b.begin() + static_cast<std::ptrdiff_t>(offset)))
        readPng(b, offset, size, image);
    else
        readDib(b, offset, size, image);
    // Keeps the hot spot on the picture: x = 40 in a 32-pixel-wide cursor becomes 31. The width is
    // known only after decoding, so this comes last.
    image.HotX = std::min(image.HotX, image.Width - 1);
    image.HotY = std::min(image.HotY, image.Height - 1);
    return image;
}

bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag)
{
    return inside(b, at, 4) && std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

// The first "icon" chunk among the chunks from..to, looking into LIST chunks.
bool findIconChunk(const std::vector<std::uint8_t>& b, std::size_t from, std::size_t to, std::size_t& at,
                   std::size_t& size)
{
    // Walks the chunks in file order, each a four-byte tag, a four-byte length and its data. The
    // outputs at and size are written only on success.
    Reader r(b);
    while (from + 8 <= to && inside(b, from, 8)) {
        const std::size_t length = r.u32(from + 4);
        const std::size_t data = from + 8;
        // A chunk that claims more than its container holds ends the search here. The loop
        // condition ensures that the subtraction cannot wrap.
        if (length > to - data) return false;
        if (tagAt(b, from, "icon")) {
            at = data;
            size = length;
            return true;
        }
        // A LIST starts with a four-byte list type, so its own chunks begin after that.
        if (tagAt(b, from, "LIST") && length >= 4 && findIconChunk(b, data + 4, data + length, at, size)) return true;
        // Odd-length chunks are followed by a pad byte: a length of 5 advances by 6.
        from = data + length + (length & 1);
    }
    return false;
}

}  // namespace

TCursorImage ReadCursorImage(const std::vector<std::uint8_t>& bytes)
{
    // The form type follows the tag and the length at offset 8, and the first chunk starts at 12.
    if (tagAt(bytes, 0, "RIFF")) {
        if (!tagAt(bytes, 8, "ACON")) bad("not an animated cursor");
        std::size_t at = 0, size = 0;
        if (!findIconChunk(bytes, 12, bytes.size(), at, size)) bad("no frame");
        // The frame is copied out so that its offsets count from zero and the range checks stop at
        // the frame's end.
        const std::vector<std::uint8_t> frame(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        return readIconDirectory(frame, 0);
    }
    return readIconDirectory(bytes, 0);
}

HCURSOR LoadCursorFromFile(const String& fileName)
{
    // The inner scope closes the file before decoding starts. An empty file skips the read and is
    // then refused by ReadCursorImage as too short.
    std::vector<std::uint8_t> bytes;
    {
        TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
        bytes.resize(static_cast<std::size_t>(file.Size()));
        if (!bytes.empty()) file.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }
    TCursorImage image;
    try {
        image = ReadCursorImage(bytes);
    } catch (const EInvalidGraphic& e) {
        // The decoder knows only bytes, so the file name is added here.
        throw EInvalidGraphic("\"" + fileName + "\": " + e.Message());
    }
    return LoadCursorFromImage(image.Argb, image.Width, image.Height, image.HotX, image.HotY);
}

bool CursorHandleImage(HCURSOR cursor, TCursorImage& image)
{
    const auto* c = reinterpret_cast<const QCursor*>(cursor);
    // A handle is a QCursor pointer; only one with a bitmap shape carries a picture to copy. On
    // false the caller's image is untouched.
    if (!c || c->shape() != Qt::BitmapCursor) return false;
    const QImage picture = c->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull()) return false;
    image.Width = picture.width();
    image.Height = picture.height();
    image.HotX = c->hotSpot().x();
    image.HotY = c->hotSpot().y();
    image.Argb.resize(static_cast<std::size_t>(image.Width) * image.Height);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            image.Argb[static_cast<std::size_t>(y) * image.Width + x] = picture.pixel(x, y);
    return true;
}
