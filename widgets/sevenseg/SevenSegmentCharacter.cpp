/*
 * Draws one seven-segment character as filled polygons and keeps the results as pictures for later
 * draws. Setters store a setting and ask for a repaint; those that alter the natural size also run
 * ApplyAutoSize. PaintTo fills the background and hands over to DrawCharacter, which takes
 * position, size and character as arguments, so a display can use one object for many cells.
 * Colours and shapes are worked out from the settings at drawing time.
 */
#include "widgets/sevenseg/SevenSegmentCharacter.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"

namespace {
// Added to a plain RGB colour this fills the high byte: 0x00FF00 becomes 0x0200FF00.
constexpr TColor kPaletteRelative = 0x02000000;
}  // namespace

TV_PUBLISHED(TiSevenSegmentCharacter)
{
    using C = TiSevenSegmentCharacter;
    PropEnum("Value", &C::Value, &C::SetValue, ssc0, TSevenSegmentCharacterNames);
    // Not stored, because it is only another view of Value, which already carries the state.
    Prop("Character", &C::Character, &C::SetCharacter).Stored(false);
    Prop("AutoSize", &C::AutoSize, &C::SetAutoSize, true);
    PropColor("SegmentColor", &C::SegmentColor, &C::SetSegmentColor, 0x00FF00);
    PropColor("SegmentOffColor", &C::SegmentOffColor, &C::SetSegmentOffColor, 0x008000);
    Prop("AutoSegmentOffColor", &C::AutoSegmentOffColor, &C::SetAutoSegmentOffColor, true);
    Prop("ShowOffSegments", &C::ShowOffSegments, &C::SetShowOffSegments, true);
    Prop("PowerOff", &C::PowerOff, &C::SetPowerOff, false);
    Prop("SegmentMargin", &C::SegmentMargin, &C::SetSegmentMargin, 2);
    Prop("SegmentSeperation", &C::SegmentSeperation, &C::SetSegmentSeperation, 1);
    Prop("SegmentSize", &C::SegmentSize, &C::SetSegmentSize, 1);
    Prop("UseSegmentBits", &C::UseSegmentBits, &C::SetUseSegmentBits, false);
    // These seven flags and SegmentBits all read and write the same byte, segmentBits_.
    Prop("SegAOn", &C::SegAOn, &C::SetSegAOn, false);
    Prop("SegBOn", &C::SegBOn, &C::SetSegBOn, false);
    Prop("SegCOn", &C::SegCOn, &C::SetSegCOn, false);
    Prop("SegDOn", &C::SegDOn, &C::SetSegDOn, false);
    Prop("SegEOn", &C::SegEOn, &C::SetSegEOn, false);
    Prop("SegFOn", &C::SegFOn, &C::SetSegFOn, false);
    Prop("SegGOn", &C::SegGOn, &C::SetSegGOn, false);
    Prop("SegmentBits", &C::SegmentBits, &C::SetSegmentBits, 0);
    PropColor("BackGroundColor", &C::BackGroundColor, &C::SetBackGroundColor, clBlack);
    PropEnum("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, ibsNone, TiBevelStyleNames);
    Prop("Transparent", &C::Transparent, &C::SetTransparent, false);
}

// A readout draws every cell again at each new value, while its cells take few shapes: a cell
// drawn once is kept as a picture (its segments on transparent pixels) and blended where it is
// drawn next. The segments are aliased, so the blend gives the very pixels the polygons would.
struct TiSevenSegmentCharacter::CellPictures {
    // Everything except character and size that affects how a cell looks. A new setting that
    // changes shapes or colours must be added here, or DrawCharacter would go on using pictures
    // made before it changed.
    struct Settings {
        TColor On = 0, Off = 0;
        int Margin = 0, Seperation = 0, Size = 0;
        bool ShowOff = false, UseBits = false;
        Byte Bits = 0;
        bool operator==(const Settings&) const = default;
    };
    struct Cell {
        TSevenSegmentCharacter Value;
        int Width, Height;
        TPoint Origin;  // of the picture, in the cell
        // Colour of the last shape in the picture, needed to leave brush and pen as drawShapes
        // would.
        TColor LastColour;
        std::unique_ptr<TBitmap> Picture;
    };
    // Far more than a readout's characters take; past it the cells start again.
    static constexpr std::size_t MostCells = 64;
    // The settings under which the pictures in Cells were made.
    Settings Kept;
    std::vector<Cell> Cells;
};

TiSevenSegmentCharacter::TiSevenSegmentCharacter(TComponent* owner) : TiCustomComponent(owner)
{
    SetBackGroundColor(clBlack);
    ApplyAutoSize();
}

TiSevenSegmentCharacter::~TiSevenSegmentCharacter() = default;

void TiSevenSegmentCharacter::SetValue(TSevenSegmentCharacter value)
{
    // An equal value returns before AllowChange is asked. The resize is needed because narrow and
    // wide characters differ in natural width, and AfterChange runs once value and size are both
    // in place.
    if (value == value_ || !AllowChange("Value")) return;
    value_ = value;
    InvalidateChange();
    ApplyAutoSize();
    AfterChange("Value");
}

void TiSevenSegmentCharacter::SetAutoSize(bool value)
{
    if (AssignIfChanged(autoSize_, value)) {
        ApplyAutoSize();
        InvalidateChange();
    }
}

void TiSevenSegmentCharacter::SetSegmentMargin(int value)
{
    // The limit is applied before the comparison, so setting -3 while the margin is 0 counts as no
    // change.
    if (AssignIfChanged(segmentMargin_, std::max(value, 0))) {
        InvalidateChange();
        ApplyAutoSize();
    }
}

void TiSevenSegmentCharacter::SetSegmentSize(int value)
{
    if (AssignIfChanged(segmentSize_, std::max(value, 1))) {
        InvalidateChange();
        ApplyAutoSize();
    }
}

void TiSevenSegmentCharacter::SetSegOn(int index, bool on)
{
    // Index 0 to 6 selects segment A to G. From bits 0x05, switching index 1 on gives 0x07, and
    // switching index 0 off gives 0x04.
    const Byte bits = on ? static_cast<Byte>(segmentBits_ | (1u << index))
                         : static_cast<Byte>(segmentBits_ & ~(1u << index));
    if (AssignIfChanged(segmentBits_, bits)) InvalidateChange();
}

void TiSevenSegmentCharacter::SetSegmentBits(Byte bits)
{
    // Bit 7 belongs to no segment and is dropped: 0xFF is kept as 0x7F. There is no comparison
    // here, so equal bits also ask for a repaint.
    segmentBits_ = static_cast<Byte>(bits & 0x7F);
    InvalidateChange();
}

TColor TiSevenSegmentCharacter::OffColor() const
{
    // The automatic off colour is derived at each call and so follows the segment colour. The
    // explicit one is returned as set, without the palette flag.
    return autoSegmentOffColor_ ? DivideColor(segmentColor_, 3) + kPaletteRelative : segmentOffColor_;
}

TColor TiSevenSegmentCharacter::OnColor() const { return powerOff_ ? OffColor() : segmentColor_ + kPaletteRelative; }

int TiSevenSegmentCharacter::NaturalWidth() const
{
    return 2 * segmentMargin_ + (IsNarrowCharacter(value_) ? 2 : 10) * segmentSize_;
}

int TiSevenSegmentCharacter::NaturalHeight() const { return 2 * segmentMargin_ + 18 * segmentSize_; }

void TiSevenSegmentCharacter::ApplyAutoSize()
{
    // While loading or with AutoSize off, neither the bounds nor the hook are touched.
    if (IsLoading() || !autoSize_) return;
    // With margin 2 and size 1 a wide character gets 4 + 10 + 1 = 15 by 4 + 18 + 1 = 23 pixels.
    SetBounds(Left(), Top(), NaturalWidth() + 1, NaturalHeight() + 1);
    if (autoSizeHook_) autoSizeHook_(this);
}

std::vector<SegShape> TiSevenSegmentCharacter::shapes(TSevenSegmentCharacter value, int w, int h) const
{
    return CharacterShapes({w, h, segmentMargin_, segmentSeperation_, segmentSize_}, value,
                           {showOffSegments_, useSegmentBits_, segmentBits_});
}

void TiSevenSegmentCharacter::drawShapes(TCanvas& canvas, int x0, int y0, const std::vector<SegShape>& segments) const
{
    const TColor on = OnColor(), off = OffColor();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    std::vector<TPoint> pts;
    for (const SegShape& shape : segments) {
        const TColor colour = shape.State == SegState::Lit ? on : off;
        // Pen and brush share the colour, so the outline counts as part of the segment. The last
        // shape's colour stays set on the canvas afterwards.
        canvas.Brush()->SetColor(colour);
        canvas.Pen()->SetColor(colour);
        pts.clear();
        for (const SegPoint& p : shape.Points) pts.push_back(TPoint{x0 + p.X, y0 + p.Y});
        canvas.Polygon(pts.data(), static_cast<int>(pts.size()));
    }
}

void TiSevenSegmentCharacter::DrawCharacter(TCanvas& canvas, int x0, int y0, int w, int h, TSevenSegmentCharacter value)
{
    // Elsewhere (a metafile, a printer, a scaled or mixing canvas) the polygons themselves go.
    if (canvas.Pen()->Mode() != pmCopy || !canvas.Handle()->IsPixelExact()) {
        drawShapes(canvas, x0, y0, shapes(value, w, h));
        return;
    }
    const CellPictures::Settings settings{OnColor(),    OffColor(),       segmentMargin_,  segmentSeperation_,
                                          segmentSize_, showOffSegments_, useSegmentBits_, segmentBits_};
    if (!pictures_) pictures_ = std::make_unique<CellPictures>();
    auto& cells = pictures_->Cells;
    // Old pictures would show the wrong look after a settings change, so all are dropped. A full
    // list is emptied the same way, before the lookup, so no iterator is held across the clear.
    if (pictures_->Kept != settings || cells.size() >= CellPictures::MostCells) {
        pictures_->Kept = settings;
        cells.clear();
    }
    auto cell = std::find_if(cells.begin(), cells.end(), [&](const CellPictures::Cell& c) {
        return c.Value == value && c.Width == w && c.Height == h;
    });
    if (cell == cells.end()) {
        const std::vector<SegShape> drawn = shapes(value, w, h);
        // Without shapes the bounds below would keep their INT_MAX and INT_MIN start values and
        // give no usable picture size.
        if (drawn.empty()) return;
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (const SegShape& shape : drawn)
            for (const SegPoint& p : shape.Points) {
                left = std::min(left, p.X), right = std::max(right, p.X);
                top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
            }
        // The outline takes the last row and column of the points as well.
        auto picture = std::make_unique<TBitmap>(right - left + 1, bottom - top + 1, pf32bit);
        // An all-zero premultiplied pixel leaves the target unchanged when blended, so the
        // background shows between the segments. This has to come before the shapes are drawn.
        for (int y = 0; y < picture->Height(); ++y)
            std::memset(picture->ScanLine(y), 0, static_cast<std::size_t>(picture->Width()) * 4);
        // The shapes are shifted so their bounds start at 0, 0. Points from x 3 to 9 give a
        // picture 7 wide with origin 3, and the Draw below adds the 3 back.
        drawShapes(*picture->Canvas(), -left, -top, drawn);
        picture->Dormant();
        picture->SetAlphaFormat(afPremultiplied);
        const TColor last = drawn.back().State == SegState::Lit ? settings.On : settings.Off;
        cells.push_back({value, w, h, TPoint{left, top}, last, std::move(picture)});
        // push_back may move the elements and invalidate the old iterator, so it is taken again
        // from the end.
        cell = cells.end() - 1;
    }
    canvas.Draw(x0 + cell->Origin.X, y0 + cell->Origin.Y, cell->Picture.get());
    // The canvas is left as the polygons leave it.
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(cell->LastColour);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(cell->LastColour);
}

void TiSevenSegmentCharacter::PaintTo(TCanvas& canvas)
{
    // The background goes first, as DrawCharacter paints segments only.
    DrawBackground(canvas, BackGroundColor());
    DrawCharacter(canvas, 0, 0, Width(), Height(), value_);
}
