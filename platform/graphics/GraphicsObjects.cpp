/*
 * Implements the pen, brush and font objects: their published properties, their change
 * notifications and their translation into the logical records a device works with. A setter or
 * assignment calls Changing, alters the fields, then calls Changed, so an owner can act on both
 * the old and the new state. LogPen, LogBrush and LogFont build a fresh record from the current
 * fields on each call. Several translations index a table by an enum's ordinal, so those tables
 * and enums must keep the same order.
 */
#include "platform/graphics/GraphicsObjects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/classes/Published.h"
#include "platform/classes/TypeInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/rtl/Strings.h"

namespace {
// Colour properties stream as identifiers ("clRed") where one exists.
const bool colorIdentsRegistered = [] {
    // Runs during static initialisation, before any property of this type needs its names. Each
    // converter returns false for a value or name it does not know.
    RegisterIntegerConsts(
        "TColor",
        [](const String& ident, Int64& value) {
            TColor c;
            if (!IdentToColor(ident, c)) return false;
            value = c;
            return true;
        },
        [](Int64 value, String& ident) { return ColorToIdent(static_cast<TColor>(value), ident); });
    return true;
}();

// Serves both directions, name to value and value to name. The first match wins, so a second entry
// with the same value would be readable but never written.
constexpr struct {
    int value;
    const char* name;
} kCharsetIdents[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

// Font charsets stream as identifiers ("DEFAULT_CHARSET") where one exists.
const bool charsetIdentsRegistered = [] {
    RegisterIntegerConsts(
        "TFontCharset",
        [](const String& ident, Int64& value) {
            for (const auto& e : kCharsetIdents)
                if (SameText(ident, e.name)) {
                    value = e.value;
                    return true;
                }
            return false;
        },
        [](Int64 value, String& ident) {
            for (const auto& e : kCharsetIdents)
                if (e.value == value) {
                    ident = e.name;
                    return true;
                }
            return false;
        });
    return true;
}();
}  // namespace

int PenModeToROP2(TPenMode mode)
{
    // Indexed by the mode's ordinal, so the order must follow TPenMode: ordinal 4, for instance,
    // gives R2_COPYPEN. A mode added to the enum needs an entry here, or the lookup runs past the
    // end.
    static constexpr int map[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                  R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                  R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                  R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
    return map[static_cast<int>(mode)];
}

// ---------- TGraphicsObject ----------
TV_PUBLISHED(TGraphicsObject) {}

// Does no work of its own: naming the two flags merely refers to registrations made at static
// initialisation.
TGraphicsObject::TGraphicsObject()
{
    (void)colorIdentsRegistered;
    (void)charsetIdentsRegistered;
}

// Called while the fields still hold their old values; Changed follows once they are all set.
void TGraphicsObject::Changing()
{
    if (onChanging_) onChanging_(this);
}

void TGraphicsObject::Changed()
{
    if (onChange_) onChange_(this);
}

// ---------- TPen ----------
TV_PUBLISHED(TPen)
{
    // The last values are the defaults. They have to agree with what a fresh pen holds, because a
    // property equal to its default is left out of the stream.
    PropColor("Color", &TPen::Color, &TPen::SetColor, clBlack);
    PropEnum("Mode", &TPen::Mode, &TPen::SetMode, pmCopy, TPenModeNames);
    PropEnum("Style", &TPen::Style, &TPen::SetStyle, psSolid, TPenStyleNames);
    Prop("Width", &TPen::Width, &TPen::SetWidth, 1);
}

void TPen::Assign(TPersistent* source)
{
    if (auto* p = dynamic_cast<TPen*>(source)) return AssignPen(*p);
    TGraphicsObject::Assign(source);
}

void TPen::AssignPen(const TPen& p)
{
    // Equal pens raise no events. Otherwise the four fields change inside one Changing and Changed
    // pair, so listeners never see a half-copied pen.
    if (color_ == p.color_ && width_ == p.width_ && style_ == p.style_ && mode_ == p.mode_) return;
    Changing();
    color_ = p.color_;
    width_ = p.width_;
    style_ = p.style_;
    mode_ = p.mode_;
    Changed();
}

// Setting the value already held returns before any event. Setters that clamp, convert or touch a
// second field are written out by hand instead.
#define TV_SETTER(Class, Name, Type, field) \
    void Class::Set##Name(Type v)           \
    {                                       \
        if (field == v) return;             \
        Changing();                         \
        field = v;                          \
        Changed();                          \
    }

TV_SETTER(TPen, Color, TColor, color_)
TV_SETTER(TPen, Style, TPenStyle, style_)
TV_SETTER(TPen, Mode, TPenMode, mode_)

void TPen::SetWidth(int w)
{
    // A pen wider than any surface covers it as one at this width does; sums of a position and a
    // width then stay ints.
    constexpr int widest = 1 << 20;
    // Clamped before the comparison: a width of 2000000 is stored as 1048576, and setting 2000000
    // again is no change. Negative widths are ignored, keeping the old one.
    w = std::min(w, widest);
    if (w < 0 || w == width_) return;
    Changing();
    width_ = w;
    Changed();
}

TLogPen TPen::LogPen() const
{
    TLogPen p;
    // Indexed by the ordinal of TPenStyle, so both must keep the same order.
    static constexpr int styles[] = {PS_SOLID, PS_DASH,        PS_DOT,       PS_DASHDOT,  PS_DASHDOTDOT,
                                     PS_NULL,  PS_INSIDEFRAME, PS_USERSTYLE, PS_ALTERNATE};
    p.Style = styles[static_cast<int>(style_)];
    p.Width = width_;
    p.Color = color_;
    return p;
}

// ---------- TBrush ----------
TV_PUBLISHED(TBrush)
{
    // Color is listed ahead of Style because SetColor turns a cleared brush solid: applied in this
    // order, a stored bsClear still ends up clear.
    PropColor("Color", &TBrush::Color, &TBrush::SetColor, clWhite);
    PropEnum("Style", &TBrush::Style, &TBrush::SetStyle, bsSolid, TBrushStyleNames);
}

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

void TBrush::Assign(TPersistent* source)
{
    if (auto* b = dynamic_cast<TBrush*>(source)) return AssignBrush(*b);
    TGraphicsObject::Assign(source);
}

// Unlike AssignPen this makes no comparison, so even an identical brush raises both events. The
// fields are copied directly, which lets a clear brush keep its style; going through SetColor
// could make it solid.
void TBrush::AssignBrush(const TBrush& b)
{
    Changing();
    color_ = b.color_;
    style_ = b.style_;
    bitmap_ = b.bitmap_;
    Changed();
}

void TBrush::SetColor(TColor c)
{
    // The same colour is still a change on a cleared brush: setting clWhite on a clear white brush
    // makes it solid. For a clear brush of a given colour, set the colour first and bsClear after
    // it.
    if (c == color_ && style_ != bsClear) return;
    Changing();
    color_ = c;
    if (style_ == bsClear) style_ = bsSolid;  // a colour makes a cleared brush solid again
    Changed();
}

TV_SETTER(TBrush, Style, TBrushStyle, style_)

void TBrush::SetBitmap(TBitmap* b)
{
    // No test for the same pointer, so setting the current bitmap again still notifies.
    Changing();
    bitmap_ = b;
    Changed();
}

TLogBrush TBrush::LogBrush() const
{
    TLogBrush b;
    b.Color = color_;
    // A bitmap with content takes precedence over the style, even over bsClear; an empty one is
    // passed over and the style decides.
    if (bitmap_ && !bitmap_->Empty()) {
        b.Style = BS_PATTERN;
        b.Pattern = std::make_shared<TPixelImage>(BitmapImage(*bitmap_).copy());  // a snapshot, as the device keeps
        return b;
    }
    switch (style_) {
    case bsSolid: b.Style = BS_SOLID; break;
    case bsClear: b.Style = BS_NULL; break;
    default:
        b.Style = BS_HATCHED;
        // Maps by distance from bsHorizontal, so the hatch styles must follow it in the same order
        // as the HS_ constants.
        b.Hatch = static_cast<int>(style_) - static_cast<int>(bsHorizontal) + HS_HORIZONTAL;
        break;
    }
    return b;
}

// ---------- TFont ----------
TV_PUBLISHED(TFont)
{
    PropIdent("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET, "TFontCharset");
    // Color, Style and Name have no default: an owner that changes them in its constructor must
    // still store the values a fresh font has (an empty name too).
    PropColor("Color", &TFont::Color, &TFont::SetColor, clWindowText).NoDefault();
    Prop("Height", &TFont::Height, &TFont::SetHeight).NoDefault();
    Prop("Name", &TFont::Name, &TFont::SetName).NoDefault();
    Prop("Orientation", &TFont::Orientation, &TFont::SetOrientation, 0);
    PropEnum("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault, TFontPitchNames);
    PropEnum("Quality", &TFont::Quality, &TFont::SetQuality, fqDefault, TFontQualityNames);
    // Size is worked out from Height, so only Height is stored.
    Prop("Size", &TFont::Size, &TFont::SetSize).Stored(false);
    PropSet("Style", &TFont::Style, &TFont::SetStyle, TFontStyles{}, TFontStyleNames).NoDefault();
}

void TFont::Assign(TPersistent* source)
{
    if (auto* f = dynamic_cast<TFont*>(source)) return AssignFont(*f);
    TGraphicsObject::Assign(source);
}

void TFont::AssignFont(const TFont& source)
{
    // Raised without comparing the fonts. This font's own resolution stays as it is, and the
    // height is converted to it: -16 at 96 per inch is 12 points, which becomes -24 at 144. The
    // sign of the height survives, since Size carries it.
    Changing();
    name_ = source.name_;
    // A font from another resolution keeps its point size.
    height_ = source.ppi_ == ppi_ ? source.height_ : -static_cast<int>(std::lround(source.Size() * ppi_ / 72.0));
    style_ = source.style_;
    color_ = source.color_;
    charset_ = source.charset_;
    pitch_ = source.pitch_;
    orientation_ = source.orientation_;
    quality_ = source.quality_;
    Changed();
}

TV_SETTER(TFont, Name, const TFontName&, name_)
TV_SETTER(TFont, Height, int, height_)
TV_SETTER(TFont, Style, TFontStyles, style_)
TV_SETTER(TFont, Color, TColor, color_)
TV_SETTER(TFont, Charset, TFontCharset, charset_)
TV_SETTER(TFont, Pitch, TFontPitch, pitch_)
TV_SETTER(TFont, Orientation, int, orientation_)
TV_SETTER(TFont, Quality, TFontQuality, quality_)

// Size = -Height * 72 / PPI, rounded as the class library's MulDiv does (half away from zero).
int TFont::Size() const
{
    // Adding half the divisor to the absolute value rounds halves away from zero: at 96 per inch a
    // height of -10 is 7.5 points and gives 8, and a height of 10 gives -8. The 64-bit type keeps
    // the negation and the products from overflowing for any int height.
    long long num = -static_cast<long long>(height_) * 72;
    long long q = (std::llabs(num) * 2 + ppi_) / (2LL * ppi_);
    return static_cast<int>(num < 0 ? -q : q);
}

void TFont::SetSize(int s)
{
    // The inverse of Size, with the sign turned: 10 points at 96 per inch is 13.33, stored as
    // height -13, which Size reads back as 10. Going through SetHeight means that a size giving
    // the current height raises no event.
    const long long num = static_cast<long long>(s) * ppi_;
    // A size past what a height holds takes the largest height of its sign.
    const long long q = std::min<long long>((std::llabs(num) * 2 + 72) / 144, std::numeric_limits<int>::max());
    SetHeight(static_cast<int>(num < 0 ? q : -q));
}

TLogFont TFont::LogFont() const
{
    TLogFont f;
    f.Height = height_;
    // Escapement and orientation take the same angle, so the characters turn together with their
    // baseline.
    f.Escapement = orientation_;
    f.Orientation = orientation_;
    f.Weight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    f.Italic = style_.Contains(fsItalic);
    f.Underline = style_.Contains(fsUnderline);
    f.StrikeOut = style_.Contains(fsStrikeOut);
    f.CharSet = charset_;
    f.Pitch = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    // Indexed by the ordinal of TFontQuality; the last two qualities share CLEARTYPE_QUALITY, so
    // the record does not tell them apart.
    static constexpr int qualities[] = {DEFAULT_QUALITY,        DRAFT_QUALITY,       PROOF_QUALITY,
                                        NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY, CLEARTYPE_QUALITY,
                                        CLEARTYPE_QUALITY};
    f.Quality = qualities[static_cast<int>(quality_)];
    f.FaceName = name_;
    return f;
}
