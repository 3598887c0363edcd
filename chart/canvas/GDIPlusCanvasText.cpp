// Text, fonts, clipping, paths and pictures of the antialiased canvas.
#include <algorithm>
#include <cmath>

#include "chart/canvas/Blend.h"
#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/GDIPlusPath.h"
#include "chart/canvas/HtmlText.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/GdiPlus.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/Resources.h"

namespace {

// The bits follow the GDI+ FontStyle numbering, so ApplyFont can pass the sum straight to TGPFont:
// bold with underline gives 1 + 4 = 5.
unsigned layerStyle(const TFontStyles& style)
{
    unsigned bits = 0;
    if (style.Contains(fsBold)) bits |= 1;
    if (style.Contains(fsItalic)) bits |= 2;
    if (style.Contains(fsUnderline)) bits |= 4;
    if (style.Contains(fsStrikeOut)) bits |= 8;
    return bits;
}

bool effectVisible(TZebShadow* shadow) { return shadow && shadow->Visible(); }

// A picture as a layer bitmap; a transparent bitmap becomes an alpha image in which its
// transparent colour (the bottom-left pixel unless fixed) is left out.
std::unique_ptr<TGPBitmap> alphaBitmap(const TBitmap& source)
{
    if (!source.Transparent()) return std::make_unique<TGPBitmap>(source);
    // Clears a single flag bit above the three colour bytes, so that 0x0200FF00 is handed over as
    // the plain colour 0x0000FF00.
    const auto key = static_cast<TColor>(static_cast<std::uint32_t>(source.TransparentColor()) & ~0x02000000u);
    return std::make_unique<TGPBitmap>(source, key);
}

// Any graphic as a bitmap of the given size. A transparent graphic (an icon) is drawn over a key
// colour that the bitmap then leaves out.
std::unique_ptr<TBitmap> drawnBitmap(TGraphic& graphic, int width, int height)
{
    constexpr TColor key = static_cast<TColor>(0x00FE01FE);
    // A width or height of 0 or less is raised to 1, so there is a bitmap to draw on even for a
    // graphic without extent.
    auto bitmap = std::make_unique<TBitmap>(std::max(width, 1), std::max(height, 1), pf32bit);
    if (graphic.Transparent()) {
        // The key has to cover the bitmap before the graphic is drawn. Pixels the graphic leaves
        // untouched keep it, and alphaBitmap then turns them transparent.
        bitmap->Canvas()->Brush()->SetColor(key);
        bitmap->Canvas()->FillRect({0, 0, bitmap->Width(), bitmap->Height()});
    }
    bitmap->Canvas()->StretchDraw({0, 0, bitmap->Width(), bitmap->Height()}, &graphic);
    if (graphic.Transparent()) {
        // The key is fixed explicitly because the bottom-left pixel, the default choice, may have
        // been painted over by the graphic.
        bitmap->SetTransparentMode(tmFixed);
        bitmap->SetTransparentColor(key);
        bitmap->SetTransparent(true);
    }
    return bitmap;
}

}  // namespace

// ---- fonts ----

// The program's digit fonts, taken from the program's own resources so that they draw wherever
// the program runs.
TGPPrivateFontCollection& TGDIPlusCanvas::privateFonts()
{
    // Filled on the first call and kept from then on. A resource that is not found is passed over,
    // so callers must check that a family is available, as ApplyFont does.
    if (!privateFonts_) {
        privateFonts_ = std::make_unique<TGPPrivateFontCollection>();
        RegisterProgramFonts();
        for (const char* name : {"fonts/DSEG7Classic-Regular.ttf", "fonts/DSEG7Classic-Bold.ttf",
                                 "fonts/DSEG7Modern-Regular.ttf", "fonts/DSEG7Modern-Bold.ttf"})
            if (const ResourceBlob* blob = FindResource(name))
                privateFonts_->AddMemoryFont(blob->Data, static_cast<int>(blob->Size));
    }
    return *privateFonts_;
}

// Brings gpFont_ in line with the canvas font. The layer font is rebuilt only when name, size or
// style differ from the values remembered at the last build, so repeated calls are cheap.
void TGDIPlusCanvas::ApplyFont()
{
    TZebFont* font = Font();
    if (!font) return;
    float size = std::max(font->SizeFloat(), 0.1f);
    // When recording a metafile the point size is rescaled from the font's resolution to that of
    // the target canvas: 10 points at 96 ppi for a target of 120 ppi become 10 * 96 / 120 = 8.
    if (Metafiling() && TargetCanvas()) {
        const int ppi = TargetCanvas()->Font()->PixelsPerInch();
        if (ppi > 0) size = size * static_cast<float>(font->PixelsPerInch()) / static_cast<float>(ppi);
    }
    const int style = static_cast<int>(layerStyle(font->Style()));
    if (!gpFont_ || font->Name() != fontName_ || size != fontSize_ || static_cast<unsigned>(style) != fontStyle_) {
        std::unique_ptr<TGPFont> made;
        // These two names are looked up in the private collection under the family that
        // ResolveFontFamily gives. If it is not available, made stays null and the font is created
        // by its own name below.
        if (font->Name() == "DS-Digital" || font->Name() == "Elektra") {
            const TGPFontFamily family(ResolveFontFamily(font->Name()), &privateFonts());
            if (family.IsAvailable()) made = std::make_unique<TGPFont>(family, size, style, UnitPoint);
        }
        if (!made) made = std::make_unique<TGPFont>(font->Name(), size, style, UnitPoint);
        gpFont_ = std::move(made);
        // measured_ points at the sizes of the previous font. Without the reset, measure would
        // return widths that belong to another font.
        measured_ = nullptr;
        fontName_ = font->Name();
        fontSize_ = size;
        fontStyle_ = static_cast<unsigned>(style);
    }
    // Sent even when the font was not rebuilt, because quality is not among the values compared
    // above and may have changed alone.
    sendTextHint(font->Quality() == TZebFontQuality::fqDefault ? TextQuality() : font->Quality(), size);
}

// ---- measuring ----

TGDIPlusCanvas::TMeasuredFont& TGDIPlusCanvas::measuredFont() const
{
    // One table of text sizes is kept per combination of name, size and style, so switching back
    // to an earlier font finds its sizes again. The tables sit behind unique_ptr, so measured_
    // stays valid when the vector grows. Clearing the vector does destroy them, which is harmless
    // here because measure calls this only while measured_ is null.
    for (const auto& f : measuredFonts_)
        if (f->name == fontName_ && f->size == fontSize_ && f->style == fontStyle_) return *f;
    // Bounded too: a chart that keeps making new font sizes starts afresh.
    if (measuredFonts_.size() >= 16) measuredFonts_.clear();
    measuredFonts_.push_back(std::make_unique<TMeasuredFont>(TMeasuredFont{fontName_, fontSize_, fontStyle_, {}}));
    return *measuredFonts_.back();
}

// Gives the bare text box without shadow or emboss, from the table of the current font if the text
// was measured before. Without a layer or a font the result is a zero size, and it is not stored,
// so a later call can still measure properly.
TSizeFloat TGDIPlusCanvas::measure(const String& text) const
{
    if (!graphics_ || !gpFont_) return {};
    if (!measured_) measured_ = &measuredFont();
    auto& sizes = measured_->sizes;
    if (const auto known = sizes.find(text); known != sizes.end()) return known->second;
    TGPRectF box;
    graphics_->MeasureString(text, *gpFont_, {}, nullptr, box);
    const TSizeFloat size{box.Width, box.Height};
    // Bounded: ever new texts (a clock's labels) must not grow it without end.
    if (sizes.size() >= 1024) sizes.clear();
    sizes.emplace(text, size);
    return size;
}

// Adds the offsets of the visible shadow and emboss to the bare box. The absolute values count,
// since an effect to the left or above needs room as well: a width of 40 with a shadow of -3 and
// an emboss of 2 gives 45.
TSizeFloat TGDIPlusCanvas::TextSizeFloat(const String& text)
{
    GetGraphics();
    TSizeFloat s = measure(text);
    TZebFont& f = *Font();
    for (TZebShadow* e : {f.HasShadow() ? static_cast<TZebShadow*>(f.Shadow()) : nullptr,
                          f.HasEmboss() ? static_cast<TZebShadow*>(f.Emboss()) : nullptr}) {
        if (!effectVisible(e)) continue;
        s.Width += static_cast<float>(std::abs(e->HorizSize()));
        s.Height += static_cast<float>(std::abs(e->VertSize()));
    }
    return s;
}

namespace {
// The same sum of effect offsets as in TextSizeFloat, along one axis and in whole pixels, for
// TextWidth and TextHeight.
int effectsOf(TZebFont& f, bool horizontal)
{
    int sum = 0;
    if (f.HasShadow() && f.Shadow()->Visible())
        sum += std::abs(horizontal ? f.Shadow()->HorizSize() : f.Shadow()->VertSize());
    if (f.HasEmboss() && f.Emboss()->Visible())
        sum += std::abs(horizontal ? f.Emboss()->HorizSize() : f.Emboss()->VertSize());
    return sum;
}
}  // namespace

int TGDIPlusCanvas::TextWidth(const String& text)
{
    GetGraphics();
    return PixelRound(measure(text).Width) + effectsOf(*Font(), true);
}

// Rounded up: a text whose box is 14.2 high needs 15 rows.
int TGDIPlusCanvas::TextHeight(const String& text)
{
    GetGraphics();
    return PixelRound(measure(text).Height + 0.5) + effectsOf(*Font(), false);
}

// ---- text output ----

// Texts in one colour need no brush of the canvas: a solid brush of their colour draws them.
void TGDIPlusCanvas::drawTextPlain(float x, float y, const String& text, TColor textColor, bool solid)
{
    if (solid) {
        const TGPSolidBrush b(color(textColor));
        graphics_->DrawString(text, *gpFont_, MakeRect(x, y, 0, 0), nullptr, b);
        return;
    }
    // This branch overwrites colour and style of the canvas brush and does not restore them. The
    // caller must have saved the brush, as TextOut does when the text is not solid.
    TZebBrush& brush = *Brush();
    {
        TChangeEventDetach quiet(brush);
        brush.SetColor(textColor);
        brush.SetStyle(bsSolid);
    }
    TGPBrush* b = nullptr;
    if (HasBrushGradient()) {
        // The gradient is spread over the measured box of this text, so it runs its full range
        // across the letters.
        const TSizeFloat size = measure(text);
        b = BrushForRect({x, y, x + size.Width, y + size.Height});
    } else {
        b = PlainBrush();
    }
    if (b) graphics_->DrawString(text, *gpFont_, MakeRect(x, y, 0, 0), nullptr, *b);
}

// A smooth shadow: the text drawn alone on white, blurred and multiplied into the buffer, so that
// only the shadow is softened and not what lies under it.
bool TGDIPlusCanvas::blurText(TZebShadow& shadow, float x, float y, const String& text)
{
    TBitmap* buffer = BufferBitmap();
    if (!buffer || !shadow.Smooth() || shadow.SmoothBlur() <= 0) return false;
    TGPMatrix world;
    graphics_->GetWorldTransform(world);
    // The blurred picture is placed in the buffer by pixel position and does not go through the
    // world transform. Under a rotation it would land unturned, so turned text takes the
    // hard-edged shadow.
    if (!world.IsIdentity()) return false;
    // The margin gives the blur room to spread on all four sides. With a radius of 4 it is 5, so a
    // text of 40 by 12 gets a picture of 50 by 22. The text is drawn at (5, 5) and the picture
    // placed 5 pixels left and up, which puts the letters back at x, y.
    const int margin = shadow.BlurRadius() + 1;
    const TSizeFloat size = measure(text);
    const int w = PixelRound(size.Width) + 2 * margin, h = PixelRound(size.Height) + 2 * margin;
    if (w <= 0 || h <= 0) return false;
    TBitmap picture(w, h, pf24bit);
    picture.Canvas()->Brush()->SetColor(clWhite);
    picture.Canvas()->FillRect({0, 0, w, h});
    {
        // The inner scope ends the layer graphics before BlurShadowInto reads the picture, so that
        // no drawing is still pending on its canvas.
        TGPGraphics g(picture.Canvas()->Handle());
        g.SetTextRenderingHint(TextRenderingHintAntiAlias);
        const TGPSolidBrush brush(GPColor(shadow.Color(), GPAlphaOf(shadow.Transparency(), alpha_)));
        g.DrawString(text, *gpFont_, MakeRect(static_cast<float>(margin), static_cast<float>(margin), 0, 0), nullptr,
                     brush);
    }
    BlurShadowInto(picture, buffer, {PixelRound(x) - margin, PixelRound(y) - margin}, shadow.BlurRadius(),
                   shadow.SmoothBlur());
    return true;
}

// Paints from back to front: shadow, emboss, then the text itself. With solid false it replaces
// the canvas brush by the font's brush, so the caller has to save and restore it.
void TGDIPlusCanvas::drawText(float x, float y, const String& text, TColor textColor, bool solid)
{
    TZebFont& font = *Font();
    for (int pass = 0; pass < 2; ++pass) {
        TZebShadow* e = pass == 0 ? (font.HasShadow() ? static_cast<TZebShadow*>(font.Shadow()) : nullptr)
                                  : (font.HasEmboss() ? static_cast<TZebShadow*>(font.Emboss()) : nullptr);
        // Hidden effects are skipped, and so are those whose largest size is 0.
        if (!effectVisible(e) || e->LargestSize() == 0) continue;
        const float sx = x + static_cast<float>(e->HorizSize()), sy = y + static_cast<float>(e->VertSize());
        if (!blurText(*e, sx, sy, text)) drawTextPlain(sx, sy, text, e->Color(), true);
    }
    if (solid) {
        drawTextPlain(x, y, text, textColor, true);
        return;
    }
    {
        TChangeEventDetach quiet(*Brush());
        Brush()->Assign(font.Brush());
    }
    TZebHiddenPen* outline = font.HasOutLine() && font.OutLine()->Visible() ? font.OutLine() : nullptr;
    if (!outline) {
        drawTextPlain(x, y, text, textColor, false);
        return;
    }
    TGPGraphicsPath path;
    TGPFontFamily family;
    gpFont_->GetFamily(family);
    // AddString wants the em size in pixels while fontSize_ is in points: 12 points at 96 dpi give
    // 96 * 12 / 72 = 16.
    path.AddString(text, &family, gpFont_->GetStyle(), graphics_->GetDpiY() * fontSize_ / 72, MakeRect(x, y, 0, 0),
                   nullptr);
    TGPRectF box;
    path.GetWorldBounds(box);
    const TFloatRect bounds{box.X, box.Y, box.X + box.Width, box.Y + box.Height};
    // The outline pen strokes the letters; the caller's pen comes back afterwards.
    TZebPen savedPen;
    savedPen.Assign(Pen());
    UsePen(*outline);
    if (PreparePen()) {
        PenFillForRect(bounds);
        graphics_->DrawPath(*gpPen_, path);
    }
    {
        TChangeEventDetach quiet(*Pen());
        Pen()->Assign(&savedPen);
    }
    // The pen was assigned back with its change event detached, so the layer pen has to be brought
    // up to date here. Otherwise later lines could still be drawn with the outline pen.
    ApplyPen();
    {
        TChangeEventDetach quiet(*Brush());
        Brush()->SetColor(textColor);
        Brush()->SetStyle(bsSolid);
    }
    // Filling after the stroke covers the inner half of the outline, so a thick outline does not
    // eat into the letters.
    if (TGPBrush* b = HasBrushGradient() ? BrushForRect(bounds) : PlainBrush()) graphics_->FillPath(*b, path);
}

// Places the text by its alignment, turns the world transform if an angle is set, fills the
// background and calls drawText. Whatever it changes on the canvas is put back by finish, also
// when drawing throws.
void TGDIPlusCanvas::TextOut(int x, int y, const String& text)
{
    if (!GetGraphics() || !gpFont_) return;
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float anchorX = fx;
    const unsigned align = textAlign_;
    // The flags are compared as whole values, and any other combination keeps x, y as the top-left
    // corner. With x = 100 and a width of 40, right alignment starts at 60 and centred text at 80.
    // The typographic format measures without the padding that GDI+ otherwise adds around a
    // string.
    if (align == TA_RIGHT || align == TA_CENTER || align == (TA_CENTER | TA_BOTTOM)) {
        TGPRectF box;
        graphics_->MeasureString(text, *gpFont_, {}, GenericTypographicFormat(), box);
        const auto w = static_cast<float>(PixelRound(box.Width));
        fx -= align == TA_RIGHT ? w : w / 2;
        if (align == (TA_CENTER | TA_BOTTOM)) fy -= TextSizeFloat(text).Height;
    }

    std::unique_ptr<TGPMatrix> before;
    // An angle of 360 counts as unturned because RotatedTextOut stores 360 - angle, which makes
    // 360 out of 0.
    if (textAngle_ != 0 && textAngle_ != 360 && std::isfinite(textAngle_)) {
        // The text turns about its own top-left corner unless a pivot is set. Centred text turns
        // about the anchor the caller gave, not about the shifted corner, so its middle stays in
        // place.
        TPointFloat centre{fx, fy};
        if (HasRotationPivot())
            centre = {static_cast<float>(RotationPivot().X + 1), static_cast<float>(RotationPivot().Y)};
        else if (align == TA_CENTER)
            centre = {anchorX, static_cast<float>(y)};
        before = std::make_unique<TGPMatrix>();
        graphics_->GetWorldTransform(*before);
        TGPMatrix turn;
        turn.RotateAt(static_cast<float>(textAngle_), MakePoint(centre.X, centre.Y), MatrixOrderPrepend);
        // Prepending applies the turn before the transform already in force, so the centre is
        // given in the caller's coordinates.
        graphics_->MultiplyWorldTransform(turn, MatrixOrderPrepend);
    }

    // A font brush with a gradient or a picture, or an outline, paints through the canvas brush;
    // the caller's brush comes back afterwards.
    TZebBrush& fontBrush = *Font()->Brush();
    // A solid text is drawn with a brush of its own and leaves the canvas brush alone, so the copy
    // is made only for the other case.
    const bool solid = !fontBrush.HasVisibleGradient() && !fontBrush.HasImage() &&
                       !(Font()->HasOutLine() && Font()->OutLine()->Visible());
    std::unique_ptr<TZebBrush> saved;
    if (!solid) {
        saved = std::make_unique<TZebBrush>();
        saved->Assign(Brush());
    }
    const TBkMode savedMode = backMode_;
    // Shared by the normal and the failing way out, so that neither the font's brush nor the
    // turned transform stays behind on the canvas.
    const auto finish = [&] {
        if (saved) {
            TChangeEventDetach quiet(*Brush());
            Brush()->Assign(saved.get());
        }
        backMode_ = savedMode;
        if (before) graphics_->SetWorldTransform(*before);
    };
    try {
        if (backMode_ != TRANSPARENT) {
            const TSizeFloat s = TextSizeFloat(text);
            // Filled before drawText, while the canvas brush is still the caller's and not yet the
            // font's. The rectangle includes the room for shadow and emboss.
            FillRectangle({PixelRound(fx), PixelRound(fy), PixelRound(fx + s.Width), PixelRound(fy + s.Height)});
        }
        drawText(fx, fy, text, Font()->Color(), solid);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TGDIPlusCanvas::RotatedTextOut(int x, int y, const String& text, double angle, bool html)
{
    // Angles come in counter-clockwise, while GDI+ turns clockwise on a canvas whose y axis points
    // down: 30 becomes 330. An angle that is not finite draws the text unturned.
    textAngle_ = std::isfinite(angle) ? 360 - angle : 0;
    try {
        TextOutOrHtml(*this, x, y, text, html);
    } catch (...) {
        textAngle_ = 0;
        throw;
    }
    // TextOut reads textAngle_ on every call, so it must return to 0 here and in the handler
    // above, or the next plain text would be turned too.
    textAngle_ = 0;
}

void TGDIPlusCanvas::TextOutXYZ(int x, int y, int z, const String& text, bool html)
{
    // Only the anchor point is projected. The text keeps its size and is not tilted with the
    // depth.
    const TPoint p = ProjectXYZ(x, y, z);
    TextOutOrHtml(*this, p.X, p.Y, text, html);
}

// ---- clipping ----

// The clip is kept as a region of its own, so that removing a clip brings the one before back
// with its real shape (an ellipse stays an ellipse).
void TGDIPlusCanvas::narrowClip(const TGPRegion& shape, bool exclude)
{
    // A null entry records that there was no clip before. The copy must be taken before Combine,
    // which changes clip_ in place.
    clips_.push_back(clip_ ? clip_->Clone() : nullptr);
    // A new region is infinite, so intersecting it yields the shape itself and excluding yields
    // everything outside the shape.
    if (!clip_) clip_ = std::make_unique<TGPRegion>();
    clip_->Combine(shape, exclude ? CombineModeExclude : CombineModeIntersect);
    graphics_->SetClipRegion(*clip_, CombineModeReplace);
}

// One pixel taller on both sides than the rectangle, as texts and axes expect of this canvas.
void TGDIPlusCanvas::ClipToRect(const TRect& rect)
{
    if (!GetGraphics()) return;
    // A rectangle from top 20 to bottom 60 becomes y = 19 with height 42, so it reaches down to
    // 61.
    const TGPRect r = MakeRectI(rect.Left, rect.Top - 1, rect.Right - rect.Left, rect.Bottom - rect.Top + 2);
    narrowClip(TGPRegion(MakeRect(static_cast<float>(r.X), static_cast<float>(r.Y), static_cast<float>(r.Width),
                                  static_cast<float>(r.Height))),
               false);
}

void TGDIPlusCanvas::ClipToRoundRect(const TRect& rect, int cornerWidth, int cornerHeight)
{
    // Without rounding this hands over to ClipToRect, which also pushes a single entry, so the
    // pairing with RemoveClip holds.
    if (cornerWidth <= 0 && cornerHeight <= 0) {
        ClipToRect(rect);
        return;
    }
    if (!GetGraphics()) return;
    TGPGraphicsPath path;
    addRoundRect(path, rect, cornerWidth, cornerHeight);
    narrowClip(TGPRegion(path), false);
}

void TGDIPlusCanvas::ClipToEllipse(const TRect& rect, bool exclusive)
{
    if (!GetGraphics()) return;
    TGPGraphicsPath path;
    path.AddEllipseI(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    narrowClip(TGPRegion(path), exclusive);
}

void TGDIPlusCanvas::ClipToPolygon(std::span<const TPoint> points, bool exclude)
{
    if (!GetGraphics()) return;
    std::vector<TGPPointF> pts;
    pts.reserve(points.size());
    for (const TPoint& p : points) pts.push_back({static_cast<float>(p.X), static_cast<float>(p.Y)});
    TGPGraphicsPath path(FillModeAlternate);
    // With no points the path stays empty, yet narrowClip is still called so that the matching
    // RemoveClip finds its entry.
    if (!pts.empty()) path.AddPolygon(pts.data(), static_cast<int>(pts.size()));
    narrowClip(TGPRegion(path), exclude);
}

void TGDIPlusCanvas::RemoveClip()
{
    // Called before the clip changes, so that whatever it puts out is still cut by the clip in
    // force.
    flushRun();
    if (!graphics_) return;
    // A call without a matching clip leaves the canvas unclipped.
    if (clips_.empty()) {
        clip_.reset();
        graphics_->ResetClip();
        return;
    }
    clip_ = std::move(clips_.back());
    clips_.pop_back();
    if (clip_)
        graphics_->SetClipRegion(*clip_, CombineModeReplace);
    else
        graphics_->ResetClip();
}

// ---- paths ----

TZebBasePath* TGDIPlusCanvas::CreatePathObject() { return new TZebGDIPlusPath(*this); }

// The caller takes ownership of the returned path. Without points it is an empty path, ready to be
// filled.
TZebBasePath* TGDIPlusCanvas::CreatePathFromData(std::span<const TPointFloat> points, std::span<const Byte> types)
{
    auto* path = new TZebGDIPlusPath(*this);
    if (!points.empty()) path->Replace(points, types);
    return path;
}

// ---- pictures ----

void TGDIPlusCanvas::DrawGraphic(int x, int y, TGraphic* graphic)
{
    if (!graphic || graphic->Empty() || !GetGraphics()) return;
    // Owns the substitute bitmap until the end of the method, since bitmap only points at it.
    std::unique_ptr<TBitmap> drawn;
    auto* bitmap = dynamic_cast<TBitmap*>(graphic);
    if (!bitmap) {
        drawn = drawnBitmap(*graphic, graphic->Width(), graphic->Height());
        bitmap = drawn.get();
    }
    const auto image = alphaBitmap(*bitmap);
    const int w = graphic->Width(), h = graphic->Height();
    // A fully opaque canvas draws directly. Otherwise the attributes built from alpha_ fade the
    // image, and the whole image is named as the source.
    if (alpha_ == 255) {
        graphics_->DrawImageRectI(*image, x, y, w, h);
        return;
    }
    const auto attributes = AlphaImageAttributes(alpha_);
    graphics_->DrawImageRectRectI(*image, x, y, w, h, 0, 0, static_cast<int>(image->GetWidth()),
                                  static_cast<int>(image->GetHeight()), UnitPixel, attributes.get());
}

void TGDIPlusCanvas::StretchGraphic(const TRect& rect, TGraphic* graphic)
{
    if (!graphic || graphic->Empty() || !GetGraphics()) return;
    std::unique_ptr<TBitmap> drawn;
    auto* bitmap = dynamic_cast<TBitmap*>(graphic);
    if (!bitmap) {
        // An icon is drawn at its own size and scaled as an image afterwards. Other graphics are
        // drawn at the target size at once, so a vector graphic stays sharp. The absolute values
        // allow for a rectangle given with swapped edges.
        const bool icon = dynamic_cast<TIcon*>(graphic) != nullptr;
        drawn = icon ? drawnBitmap(*graphic, graphic->Width(), graphic->Height())
                     : drawnBitmap(*graphic, std::abs(rect.Right - rect.Left), std::abs(rect.Bottom - rect.Top));
        bitmap = drawn.get();
    }
    const auto image = alphaBitmap(*bitmap);
    graphics_->SetInterpolationMode(StretchQuality() == sqLow ? InterpolationModeNearestNeighbor
                                                              : InterpolationModeHighQuality);
    const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
    if (alpha_ == 255) {
        graphics_->DrawImageRectI(*image, rect.Left, rect.Top, w, h);
        return;
    }
    const auto attributes = AlphaImageAttributes(alpha_);
    graphics_->DrawImageRectRectI(*image, rect.Left, rect.Top, w, h, 0, 0, static_cast<int>(image->GetWidth()),
                                  static_cast<int>(image->GetHeight()), UnitPixel, attributes.get());
}

void TGDIPlusCanvas::StretchBitmapSmooth(const TBitmap& source, TBitmap& destination)
{
    if (source.Empty() || destination.Empty()) return;
    TGPGraphics graphics(destination.Canvas()->Handle());
    graphics.SetInterpolationMode(InterpolationModeHighQuality);
    // The source is taken as it is, without alphaBitmap, so its transparent colour is painted like
    // any other. The image fills the whole destination.
    const TGPBitmap image(source);
    graphics.DrawImageRectI(image, 0, 0, destination.Width(), destination.Height());
}
