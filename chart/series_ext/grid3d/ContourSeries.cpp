/*
 * Draws a grid of points as contour lines: it traces where the grid's cells cross each level's
 * value and draws the joined lines flat in 2D, or on a horizontal plane in 3D. PrepareDraw
 * refreshes the automatic levels; DrawVisiblePoints then retraces stale lines, fills the bands
 * through a lent iso-surface series and puts lines, pointers, marks and frame on top. Creating,
 * freeing or editing a level from outside switches to manual levels, so the series' own changes
 * run under TLevelUpdate or write the level's fields directly. Hit testing, legend and palette
 * range work from the same levels.
 */
#include "chart/series_ext/grid3d/ContourSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/MarkPositions.h"
#include "chart/core/OwnedSeries.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "platform/classes/Published.h"
#include "platform/classes/RangeError.h"
#include "platform/rtl/FloatFormat.h"

namespace {

// Class description that TV_PUBLISHED_AS ties to the series below, so that the editor form is
// found by name.
class TContourSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TContourSeriesEditor"; }
};

// The series creates, clears or frees its levels: that switches nothing to manual levels.
class TLevelUpdate {
public:
    // Counts instead of setting a flag, so a guard closed inside another one, as when SetNumLevels
    // calls ClearLevels, does not end the outer one.
    explicit TLevelUpdate(int& count) : count_(count) { ++count_; }
    ~TLevelUpdate() { --count_; }
    // A copy would lower the count twice for one raise.
    TLevelUpdate(const TLevelUpdate&) = delete;
    TLevelUpdate& operator=(const TLevelUpdate&) = delete;

private:
    int& count_;
};

// Distance from p to the segment a-b, in pixels.
double segmentDistance(TPoint p, TPoint a, TPoint b)
{
    // Projects p onto the segment: t is the share of the way from a to b. For a (0,0), b (10,0)
    // and p (5,3), t is 0.5 and the distance 3.
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double len2 = dx * dx + dy * dy;
    // A segment of no length has no direction, so it is measured as the point a and the division
    // by zero is avoided.
    double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0;
    // Beyond the ends the nearest point is the end itself: with p (14,3) on the same segment t
    // goes from 1.4 to 1, and the distance is 5, not 3.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// A pointer whose stored default is hidden.
class TPresetPointer : public TSeriesPointer {
public:
    using TSeriesPointer::PresetVisible;
    using TSeriesPointer::TSeriesPointer;
};

}  // namespace

TV_PUBLISHED(TContourLevel)
{
    Prop("Color", &TContourLevel::Color, &TContourLevel::SetColor);
    // Pen() creates a pen when read, so HasPen, not the value, decides whether there is one to
    // store.
    Prop("Pen", &TContourLevel::Pen, &TContourLevel::SetPen).Stored(&TContourLevel::HasPen);
    Prop("Text", &TContourLevel::Text, &TContourLevel::SetText);
    Prop("UpToValue", &TContourLevel::UpToValue, &TContourLevel::SetUpToValue);
}

TV_PUBLISHED(TContourLevels) {}

TV_PUBLISHED(TContourMarks)
{
    Prop("AntiOverlap", &TContourMarks::AntiOverlap, &TContourMarks::SetAntiOverlap, false);
    Prop("AtSegments", &TContourMarks::AtSegments, &TContourMarks::SetAtSegments, true);
    Prop("ColorLevel", &TContourMarks::ColorLevel, &TContourMarks::SetColorLevel, false);
    Prop("Density", &TContourMarks::Density, &TContourMarks::SetDensity, 4);
    Prop("Margin", &TContourMarks::Margin, &TContourMarks::SetMargin, 0);
    // Not stored here: the flag lives in the series' Marks, which Visible and SetVisible pass on
    // to.
    Prop("Visible", &TContourMarks::Visible, &TContourMarks::SetVisible).Stored(false);
}

TV_PUBLISHED_AS(TContourSeries, TContourSeriesClass)
{
    // The defaults given in this table have to agree with the state a new series starts in, such
    // as ColorEachPoint on and Filled off from the constructor.
    Prop("AutomaticLevels", &TContourSeries::AutomaticLevels, &TContourSeries::SetAutomaticLevels, true);
    Prop("CellPen", &TContourSeries::CellPen, &TContourSeries::SetCellPen).Stored(&TContourSeries::HasCellPen);
    Prop("ColorEachPoint", &TContourSeries::ColorEachPoint, &TContourSeries::SetColorEachPoint, true);
    Prop("ContourMarks", &TContourSeries::ContourMarks, &TContourSeries::SetContourMarks);
    Prop("Filled", &TContourSeries::Filled, &TContourSeries::SetFilled, false);
    Prop("Frame", &TContourSeries::Frame, &TContourSeries::SetFrame);
    Prop("LegendLines", &TContourSeries::LegendLines, &TContourSeries::SetLegendLines, false);
    Prop("Levels", &TContourSeries::Levels, &TContourSeries::SetLevels).Stored(&TContourSeries::IsLevelsStored);
    PropColor("LinesColor", &TContourSeries::LinesColor, &TContourSeries::SetLinesColor, clBlack);
    Prop("NumLevels", &TContourSeries::NumLevels, &TContourSeries::SetNumLevels, 10);
    Prop("Pointer", &TContourSeries::Pointer, &TContourSeries::SetPointer);
    Prop("Smoothing", &TContourSeries::Smoothing, &TContourSeries::SetSmoothing);
    Prop("UseColorRange", &TContourSeries::UseColorRange, &TContourSeries::SetUseColorRange, false);
    Prop("YPosition", &TContourSeries::YPosition, &TContourSeries::SetYPosition);
    Prop("YPositionLevel", &TContourSeries::YPositionLevel, &TContourSeries::SetYPositionLevel, false);
    Prop("OnBeforeDrawLevel", &TContourSeries::OnBeforeDrawLevel, &TContourSeries::SetOnBeforeDrawLevel);
    Prop("OnGetLevel", &TContourSeries::OnGetLevel, &TContourSeries::SetOnGetLevel);
}

// ---- level ----

TContourLevel::TContourLevel(TCollection* collection) : TCollectionItem(collection)
{
    // A level added from outside makes the levels manual; one that the series adds itself comes in
    // under TLevelUpdate and leaves the mode alone.
    if (TContourSeries* s = Series(); s && !s->UpdatingLevels()) s->SetAutomaticLevels(false);
}

TContourLevel::~TContourLevel()
{
    TContourSeries* s = Series();
    // A series being destroyed must not be called back from its levels, nor one that is clearing
    // them itself.
    if (s && !s->UpdatingLevels() && !s->ComponentState().Contains(csDestroying)) {
        s->SetAutomaticLevels(false);
        s->InvalidateChart();
    }
}

TContourSeries* TContourLevel::Series() const
{
    // The collection finds its series by cast: a level may sit in a collection of another kind.
    const auto* levels = dynamic_cast<const TContourLevels*>(Collection());
    return levels ? levels->Series() : nullptr;
}

void TContourLevel::Assign(TPersistent* source)
{
    // Writes the fields directly, not through the setters, so that copying levels does not switch
    // the series to manual levels. TContourSeries::Assign marks the lines stale on its own
    // account.
    auto* s = dynamic_cast<TContourLevel*>(source);
    if (!s) return inherited::Assign(source);
    color_ = s->color_;
    upToValue_ = s->upToValue_;
    text_ = s->text_;
    // Without a pen of its own in the source, this level must lose its pen too, so that it follows
    // the series' pen again.
    if (s->pen_)
        Pen()->Assign(s->pen_.get());
    else
        pen_.reset();
}

void TContourLevel::SetColor(TColor value)
{
    if (!AssignIfChanged(color_, value)) return;
    // A level's own pen carries its own colour, so it has to follow the new one.
    if (pen_) pen_->SetColor(value);
    if (TContourSeries* s = Series()) {
        // Returns at once when the levels are manual already, so the repaint has to be asked for
        // separately.
        s->SetAutomaticLevels(false);
        s->InvalidateChart();
    }
}

void TContourLevel::SetUpToValue(double value)
{
    if (!AssignIfChanged(upToValue_, value)) return;
    if (TContourSeries* s = Series()) {
        s->SetAutomaticLevels(false);
        // Unlike a new colour, a new value moves the lines, so they must be traced again even when
        // the levels were manual before.
        s->MarkLinesStale();
        s->InvalidateChart();
    }
}

TZebPen* TContourLevel::Pen()
{
    // Made on first use. From then on DrawPen returns this pen and the level no longer follows the
    // series' pen, so call HasPen when only asking.
    if (!pen_) {
        pen_ = std::make_unique<TZebPen>(TNotifyEvent(this, &TContourLevel::penChanged));
        // Starts in the colour the level is drawn in now.
        pen_->SetColor(DrawColor());
    }
    return pen_.get();
}

void TContourLevel::SetPen(TZebPen* value)
{
    if (value)
        Pen()->Assign(value);
    else
        pen_.reset();
    if (TContourSeries* s = Series()) s->InvalidateChart();
}

void TContourLevel::SetText(const String& value)
{
    if (AssignIfChanged(text_, value))
        if (TContourSeries* s = Series()) s->InvalidateChart();
}

void TContourLevel::penChanged(TObject*)
{
    if (TContourSeries* s = Series()) s->InvalidateChart();
}

TColor TContourLevel::DrawColor() const
{
    // Automatic colour is settled at each draw, in this order: the colour range or palette at the
    // level's value, the series' one colour when ColorEachPoint is off, then the chart's palette
    // by level index. Without a series it is black.
    if (color_ != clAutomatic) return color_;
    const TContourSeries* s = Series();
    if (!s) return clBlack;
    if (s->UseColorRange() || s->UsePalette()) return s->ColorOfValue(upToValue_);
    if (!s->ColorEachPoint()) return s->SeriesColor();
    const TCustomAxisPanel* chart = s->ParentChart();
    return chart ? chart->PaletteColor(Index()) : s->SeriesColor();
}

TZebPen* TContourLevel::DrawPen() const
{
    // Null only for a level without a series; levels of a TContourSeries fall back to its pen.
    if (pen_) return pen_.get();
    const TContourSeries* s = Series();
    return s ? s->Pen() : nullptr;
}

// ---- levels ----

TContourLevels::TContourLevels(TContourSeries* series)
    : TOwnedCollection(series, TContourLevel::StaticClass()), series_(series)
{
}

TContourLevel* TContourLevels::AddLevel(TColor color, double value)
{
    // Add runs the level's constructor, which makes the levels manual unless the caller holds a
    // TLevelUpdate. Colour and value are then set directly, past the setters.
    auto* level = static_cast<TContourLevel*>(Add());
    level->color_ = color;
    level->upToValue_ = value;
    if (series_) series_->MarkLinesStale();
    return level;
}

int TContourLevels::FindLevelAt(int x, int y) const
{
    if (!series_) return -1;
    // Walks each level's stored lines and returns the first level with a segment within one pixel
    // of the point, or -1. Where lines of two levels meet, the lower index wins.
    for (int i = 0; i < Count(); ++i)
        for (const TLevelPoints& line : GetLevel(i)->Lines())
            for (size_t k = 1; k < line.size(); ++k)
                if (segmentDistance({x, y}, series_->LevelPointShown(line[k - 1], i),
                                    series_->LevelPointShown(line[k], i)) <= 1)
                    return i;
    return -1;
}

// ---- marks ----

void TContourMarks::Assign(TPersistent* source)
{
    // Visible is not copied, as it belongs to the Marks of each series.
    auto* s = dynamic_cast<TContourMarks*>(source);
    if (!s) return TPersistent::Assign(source);
    antiOverlap_ = s->antiOverlap_;
    atSegments_ = s->atSegments_;
    colorLevel_ = s->colorLevel_;
    density_ = s->density_;
    margin_ = s->margin_;
}

void TContourMarks::settingChanged()
{
    if (series_) series_->InvalidateChart();
}

// Asks HasMarks first, so that reading the flag copes with a series that has no marks object yet.
bool TContourMarks::Visible() const { return series_ && series_->HasMarks() && series_->MarksOrNull()->Visible(); }

void TContourMarks::SetVisible(bool value)
{
    if (series_) series_->Marks().SetVisible(value);
}

// ---- series ----

TContourSeries::TContourSeries(TComponent* owner)
    : TCustom3DGridSeries(owner),
      levels_(std::make_unique<TContourLevels>(this)),
      frame_(std::make_unique<TZebHiddenPen>(TNotifyEvent(static_cast<TCustomChartElement*>(this),
                                                          &TCustomChartElement::StyleChanged))),
      smoothing_(std::make_unique<TSmoothPoints>(this)),
      contourMarks_(std::make_unique<TContourMarks>(this))
{
    // A clear brush is what Filled() reads as unfilled, so a new series draws lines only.
    Brush()->SetStyle(bsClear);
    SetColorEachPoint(true);
    SetUseColorRange(false);
    // Hidden is the stored default of both.
    auto pointer = std::make_unique<TPresetPointer>(this);
    // Set as a preset while the pointer is still of the local type, the only one that opens
    // PresetVisible; after the move below it is reached as a plain TSeriesPointer.
    pointer->PresetVisible(false);
    pointer->Pen()->InitVisible(false);
    pointer->SetSymbolSize(2);
    pointer_ = std::move(pointer);
}

TContourSeries::~TContourSeries()
{
    // Levels are freed here, under the guard, while the series is still whole: a dying level would
    // otherwise call SetAutomaticLevels, which reads levels_.
    const TLevelUpdate update(updatingLevels_);
    levels_.reset();
}

void TContourSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TContourSeries*>(source)) {
        {
            // Copying the collection creates and frees levels, each of which would call
            // SetAutomaticLevels(false) halfway through the copy.
            const TLevelUpdate update(updatingLevels_);
            levels_->Assign(s->levels_.get());
        }
        automaticLevels_ = s->automaticLevels_;
        numLevels_ = s->numLevels_;
        yPosition_ = s->yPosition_;
        yPositionLevel_ = s->yPositionLevel_;
        // The drawing settings travel with the rest, as in the stored form.
        contourMarks_->Assign(s->contourMarks_.get());
        smoothing_->Assign(s->smoothing_.get());
        linesStale_ = true;
    }
    TCustom3DGridSeries::Assign(source);
}

void TContourSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TContourSeries*>(other)) {
        // CellPen() creates the pen here only if the source has one; otherwise any pen of this
        // series is dropped.
        if (s->cellPen_)
            CellPen()->Assign(s->cellPen_.get());
        else
            cellPen_.reset();
        legendLines_ = s->legendLines_;
        linesColor_ = s->linesColor_;
        frame_->Assign(s->frame_.get());
        pointer_->Assign(s->pointer_.get());
    }
    TCustom3DGridSeries::CopyAppearance(other);
}

void TContourSeries::SetAutomaticLevels(bool value)
{
    // Going manual keeps the current levels and takes their number: change the value of one of 10
    // automatic levels and all 10 stay, now fixed. Going automatic drops them, and the next
    // PrepareDraw makes new ones from the data.
    if (!AssignIfChanged(automaticLevels_, value)) return;
    if (!value) numLevels_ = levels_->Count();
    if (value) ClearLevels();
    linesStale_ = true;
    InvalidateChart();
}

void TContourSeries::SetNumLevels(int value)
{
    // Checked before anything is changed.
    CheckLimit(value, MaxContourLevels);
    Change(numLevels_, value);
    linesStale_ = true;
    // Clearing is enough here: RecalcAutoLevels finds a different count at the next draw and
    // creates the levels anew.
    if (automaticLevels_) {
        ClearLevels();
        return;
    }
    const TLevelUpdate update(updatingLevels_);
    while (levels_->Count() < value) {
        // Added manual levels repeat the last value, or 0 when there is none. Levels 1, 2 raised
        // to four become 1, 2, 2, 2, and UsedLevels ignores the repeats until they get values of
        // their own.
        const TContourLevel* last = levels_->LastLevel();
        levels_->AddLevel(clAutomatic, last ? last->UpToValue() : 0);
    }
}

bool TContourSeries::Filled() const { return Brush()->Style() != bsClear; }

void TContourSeries::SetFilled(bool value)
{
    if (value) {
        Brush()->SetStyle(bsSolid);
    } else {
        Brush()->SetStyle(bsClear);
        Brush()->SetImage(nullptr);
    }
}

TZebPen* TContourSeries::CellPen()
{
    // Hidden when created, so asking for the pen does not make cell borders appear.
    if (!cellPen_)
        cellPen_ = std::make_unique<TZebHiddenPen>(
            TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged));
    return cellPen_.get();
}

void TContourSeries::SetCellPen(TZebPen* value)
{
    if (value)
        CellPen()->Assign(value);
    else
        cellPen_.reset();
}

void TContourSeries::SetFrame(TZebPen* value) { frame_->Assign(value); }
void TContourSeries::SetPointer(TSeriesPointer* value) { pointer_->Assign(value); }

void TContourSeries::ClearLevels()
{
    const TLevelUpdate update(updatingLevels_);
    levels_->Clear();
}

void TContourSeries::CreateAutoLevels()
{
    if (!automaticLevels_ || numLevels_ <= 0) return;
    // The levels made or cleared below must not turn off the automatic mode they belong to.
    const TLevelUpdate update(updatingLevels_);
    if (levels_->Count() != numLevels_) levels_->Clear();
    // Spreads the levels evenly with the first on the lowest value and the last on the highest:
    // values 0 to 90 with 10 levels give a step of 10 and levels 0, 10 up to 90. One level lands
    // on the lowest value; equal data gives equal levels, of which UsedLevels keeps one.
    const double low = YValues()->Lowest(), high = YValues()->Highest();
    const double delta = (high - low) / std::max(1, numLevels_ - 1);
    // Read after the Clear above, so it holds only when the old levels match in number. They are
    // then updated in place, which keeps their texts and pens from one draw to the next.
    const bool reuse = levels_->Count() == numLevels_;
    for (int e = 0; e < numLevels_; ++e) {
        double value = low + delta * e;
        // clAutomatic leaves the choice to DrawColor at draw time; otherwise the colour for the
        // value is fixed now.
        TColor color = ColorEachPoint() ? clAutomatic : ColorOfValue(value);
        TContourLevel* level = reuse ? levels_->GetLevel(e) : levels_->AddLevel(color, value);
        if (reuse) {
            // Written directly, because the setters would turn automatic levels off.
            level->upToValue_ = value;
            // A level with its own pen keeps that pen's colour through the update.
            level->color_ = level->HasPen() ? level->Pen()->Color() : color;
        }
        if (onGetLevel_) {
            // The handler may change both value and colour, so both are written back to the level
            // afterwards, and the colour to its pen if it has one.
            onGetLevel_(this, e, value, color);
            level->upToValue_ = value;
            level->color_ = color;
            if (level->HasPen()) level->Pen()->SetColor(color);
        }
    }
    linesStale_ = true;
}

void TContourSeries::RecalcAutoLevels()
{
    // Does nothing while levels are being created or cleared, so a handler that leads back here
    // cannot start a second round inside the first.
    if (!UpdatingLevels() && automaticLevels_ && numLevels_ > 0) CreateAutoLevels();
}

int TContourSeries::UsedLevels() const
{
    // Counts the levels up to the first that equals the one before it: 1, 2, 2, 2 gives 2. Tracing
    // and drawing both stop there, so the same line is not drawn twice. The comparison is exact,
    // as repeats are copies of a value or come from a zero step.
    const int n = levels_->Count();
    for (int i = 1; i < n; ++i)
        if (levels_->GetLevel(i)->UpToValue() == levels_->GetLevel(i - 1)->UpToValue()) return i;
    return n;
}

void TContourSeries::EnsureLevelLines()
{
    if (!LevelLinesStale()) return;
    // The index must be fresh before the cells are read and before its build number is noted
    // below, since that number ties the lines to this state of the grid.
    if (GridIndexStale()) RebuildGridIndex();
    // Clears every level, also those past UsedLevels, which would otherwise keep lines from an
    // earlier trace.
    for (int i = 0; i < levels_->Count(); ++i) levels_->GetLevel(i)->lines_.clear();
    // Set before the early return, so a series without levels or points counts as traced too.
    linesStale_ = false;
    linesIndexBuild_ = GridIndexBuilds();
    const int used = UsedLevels();
    if (used == 0 || Count() == 0) return;
    // Cells span neighbouring nodes. Nodes count from 1, so the loops end one short of the node
    // counts: 5 by 4 nodes make 4 by 3 cells.
    CellStepX = 1;
    CellStepZ = 1;
    TLevelDifs difs(XValues()->Values(), YValues()->Values(), ZValues()->Values(), levels_->GetLevel(0)->UpToValue(),
                    levels_->GetLevel(used - 1)->UpToValue());
    // One chain per level, as a single cell can give pieces to several levels. The pieces gather
    // over all cells and are handed to the levels as joined lines at the end.
    std::vector<TLevelLineChain> chains(static_cast<size_t>(used));
    const bool ownColors = HasPointColors();
    for (int z = 1; z < ZNodeCount(); ++z)
        for (int x = 1; x < XNodeCount(); ++x) {
            if (!CellCorners(x, z)) continue;
            const int a = CellCorner[0], c = CellCorner[1], d = CellCorner[2], b = CellCorner[3];
            // One null point among the corners takes the whole cell out, which leaves a hole in
            // the lines there.
            if (ownColors && (GetStoredColor(a) == clNullPoint || GetStoredColor(b) == clNullPoint ||
                              GetStoredColor(c) == clNullPoint || GetStoredColor(d) == clNullPoint))
                continue;
            if (!difs.PrepareCell(a, c, b, d)) continue;
            for (int i = 0; i < used; ++i) {
                const double v = levels_->GetLevel(i)->UpToValue();
                // Both bounds are included, so a level that just touches the cell's lowest or
                // highest corner is still traced.
                if (v < difs.CellMin() || v > difs.CellMax()) continue;
                TLevelLineChain& chain = chains[static_cast<size_t>(i)];
                difs.ContourCell([&chain](const TLevelPoint& p, const TLevelPoint& q) { chain.Add(p, q); }, v);
            }
        }
    for (int i = 0; i < used; ++i) levels_->GetLevel(i)->lines_ = chains[static_cast<size_t>(i)].Lines();
}

const TChartAxis* TContourSeries::zAxis() const
{
    // In 3D the grid lies flat with Z going into depth; in 2D it is seen from above with Z up the
    // vertical axis. LowestY and HighestY switch in the same way, so the axis range fits.
    const TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->View3D()) return chart->DepthAxis();
    return GetVertAxis();
}

TPoint TContourSeries::LevelPointToScreen(const TLevelPoint& p) const
{
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* z = zAxis();
    // The Y of the result holds the Z pixel: a screen height in 2D but a depth in 3D, where the
    // height comes from planePixel. Code that draws the point has to tell the two apart with
    // LevelsOnFloor.
    return {h ? h->ValueToPixel(p.X) : 0, z ? z->ValueToPixel(p.Z) : 0};
}

TPoint TContourSeries::LevelPointShown(const TLevelPoint& p, int level) const
{
    // The place where the point really appears, as needed for comparison with the mouse: in 3D it
    // is projected from the level's plane, in 2D the axes already give it.
    const TPoint screen = LevelPointToScreen(p);
    if (!LevelsOnFloor()) return screen;
    // Either each level lies at its own value or all of them share yPosition_.
    const int plane = planePixel(yPositionLevel_ ? levels_->GetLevel(level)->UpToValue() : yPosition_);
    return ParentChart()->Canvas3D()->ProjectXYZ(screen.X, plane, screen.Y);
}

bool TContourSeries::LevelsOnFloor() const
{
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->View3D();
}

int TContourSeries::planePixel(double value) const
{
    const TChartAxis* v = GetVertAxis();
    return v ? v->ValueToPixel(value) : 0;
}

void TContourSeries::PrepareDraw()
{
    TCustom3DGridSeries::PrepareDraw();
    // Before the draw itself, so that lines, bands and legend work from levels that match the
    // present data.
    RecalcAutoLevels();
}

std::vector<TPointFloat> TContourSeries::screenLine(const TLevelPoints& line) const
{
    std::vector<TPointFloat> points(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const TPoint p = LevelPointToScreen(line[i]);
        points[i] = {static_cast<float>(p.X), static_cast<float>(p.Y)};
    }
    // Two points make a straight line, so smoothing starts at three. Results stay in floating
    // point so that the curve is not rounded twice.
    if (smoothing_->Active() && points.size() > 2) points = smoothing_->SmoothPolyline(points);
    return points;
}

void TContourSeries::drawLine(TCanvas3D& canvas, const TLevelPoints& line, int plane)
{
    // Needs at least one point; the caller passes lines of two or more.
    const std::vector<TPointFloat> points = screenLine(line);
    if (LevelsOnFloor()) {
        // On the plane, the point's Y is its depth and goes last, with the plane's height in the
        // middle.
        canvas.MoveToXYZFloat(points[0].X, static_cast<float>(plane), points[0].Y);
        for (size_t i = 1; i < points.size(); ++i)
            canvas.LineToXYZFloat(points[i].X, static_cast<float>(plane), points[i].Y);
    } else {
        std::vector<TPoint> ints(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            ints[i] = {RoundHalfEven(points[i].X), RoundHalfEven(points[i].Y)};
        canvas.Polyline(ints);
    }
}

// Passing this series as owner leaves the freeing to the component ownership.
TIsoSurfaceSeries* TContourSeries::CreateBandSeries() { return new TIsoSurfaceSeries(this); }

TIsoSurfaceSeries& TContourSeries::bandSeries()
{
    // Made at the first filled draw, so unfilled contours never carry a second series.
    if (!bandSeries_) {
        bandSeries_ = CreateBandSeries();
        HideOwnedSeries(*bandSeries_);
        bandSeries_->SetHideCells(false);
        bandSeries_->SetUseColorRange(false);
        bandSeries_->NoGridGeneration = true;
        bandSeries_->SetFastBrush(true);
        bandSeries_->BandPen()->SetVisible(false);
        // A new band series has no points yet, so the next drawBands must copy them.
        bandDataStale_ = true;
    }
    return *bandSeries_;
}

// The bands are the iso-surface's, drawn over this series' points with one palette entry per
// level; the series lends it its chart for the draw without adding it to the chart's list.
void TContourSeries::drawBands()
{
    TCustomAxisPanel* chart = ParentChart();
    TIsoSurfaceSeries& band = bandSeries();
    // Copying the points is costly, so it is done only after NotifyDependents has reported a
    // change.
    if (bandDataStale_) {
        band.CopyValuesFrom(this);
        bandDataStale_ = false;
    }
    // The band's grid follows its copy of the points, which sizes it as this series' points do.
    band.SetIrregularGrid(IrregularGrid());
    if (band.GridIndexStale()) band.RebuildGridIndex();
    band.SetPaletteStyle(PaletteStyle());
    TCustom3DPalette palette;
    // One entry per level, in the levels' order, with the colour the level itself is drawn in, so
    // bands, lines and legend agree.
    for (int i = 0; i < levels_->Count(); ++i) {
        const TContourLevel* level = levels_->GetLevel(i);
        palette.push_back({level->UpToValue(), level->DrawColor(), {}});
    }
    band.AssignPalette(palette);
    // The bands lie flat at yPosition_ unless every level is drawn at its own height.
    band.SetUseYPosition(!yPositionLevel_);
    band.SetYPosition(yPosition_);
    if (cellPen_)
        band.SetPen(cellPen_.get());
    else
        band.Pen()->SetVisible(false);
    band.SetHorizAxis(HorizAxis());
    band.SetCustomHorizAxis(CustomHorizAxis());
    band.SetVertAxis(VertAxis());
    band.SetCustomVertAxis(CustomVertAxis());
    // This series' own blend covers the bands.
    band.SetTransparency(0);
    // Takes the chart back in its destructor, so the band is detached even if drawing throws. The
    // qualified calls go to the base version of SetParentChart, past any override in the series
    // classes.
    struct TLentChart {
        TIsoSurfaceSeries& band;
        TLentChart(TIsoSurfaceSeries& series, TCustomAxisPanel* chart) : band(series)
        {
            band.TCustomChartElement::SetParentChart(chart);
            // Needs the chart set just above, and the axis choices copied before that.
            band.ResolveAxes();
        }
        ~TLentChart() { band.TCustomChartElement::SetParentChart(nullptr); }
    } lent(band, chart);
    band.DrawVisiblePoints();
}

void TContourSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || Count() == 0 || NumLevels() <= 0 || !GetHorizAxis() || !GetVertAxis()) return;
    // The loop below draws the stored lines, so stale ones are traced first.
    EnsureLevelLines();
    TCanvas3D& canvas = *chart->Canvas3D();
    // Everything up to FinishBlend is blended as a whole, so lines over bands do not show through
    // one another.
    TZebBlend* blend = Transparency() > 0 ? canvas.StartBlend(chart->ChartRect(), Transparency()) : nullptr;
    canvas.SetBackgroundMode(TRANSPARENT);
    // Bands go first, or they would cover the lines.
    if (Filled()) drawBands();
    // Overlap is judged within one draw only.
    markBoxes_.clear();
    const int used = UsedLevels();
    for (int i = 0; i < used; ++i) {
        TContourLevel* level = levels_->GetLevel(i);
        const int plane = planePixel(yPositionLevel_ ? level->UpToValue() : yPosition_);
        const TColor drawColor = level->DrawColor();
        TZebPen& pen = *level->DrawPen();
        // Over filled bands the lines take linesColor_, unless that is automatic; unfilled
        // contours show each level in its own colour.
        TColor lineColor = !Filled() || linesColor_ == clAutomatic ? drawColor : linesColor_;
        // A translucent pen keeps its transparency whatever colour the line takes.
        if (const Byte alpha = TZebCanvas::ColorAlpha(pen.Color()); alpha != 0)
            lineColor = TZebCanvas::ColorWithAlpha(lineColor, alpha);
        // With DrawEvery at 3, levels 0, 3, 6 and so on get marks. The max keeps a zero from
        // reaching the modulo.
        const bool marksOnLines = HasMarks() && Marks().Visible() && contourMarks_->AtSegments() &&
                                  i % std::max(1, Marks().DrawEvery()) == 0;
        String text;
        int markWidth = 0, markHeight = 0;
        if (marksOnLines) {
            text = markText(i);
            // Measured at 0,0 because only the size is wanted here, to know how wide a gap the
            // line needs.
            TSeriesMarkPosition measure;
            PrepareMarkShape(Marks(), text, measure, 0, 0);
            markWidth = measure.Width;
            markHeight = measure.Height;
        }
        if (!ApplyHoverPen(i)) canvas.SelectPen(pen, lineColor);
        canvas.Brush()->SetStyle(bsClear);
        // Called after pen and brush are selected, so what the handler changes on the canvas holds
        // for the lines that follow.
        if (onBeforeDrawLevel_) onBeforeDrawLevel_(this, i);
        // The outermost levels can lie exactly on the data's extremes, where a contour may shrink
        // to single points and leave no line. Their points are drawn instead, or the level would
        // not show at all.
        if ((i == 0 || i == used - 1) && level->Lines().empty() && (pointer_->Visible() || marksOnLines))
            drawLevelPoints(canvas, i, plane, marksOnLines, text);
        for (const TLevelPoints& line : level->Lines()) {
            if (line.size() < 2) continue;
            if (marksOnLines)
                drawLineWithMarks(canvas, screenLine(line), plane, i, text, markWidth, markHeight, lineColor);
            else
                drawLine(canvas, line, plane);
            if (pointer_->Visible()) {
                for (const TLevelPoint& p : line) drawPointer(canvas, LevelPointToScreen(p), plane, drawColor);
                // The pointers leave their own pen and brush on the canvas, so those of the line
                // are put back before the next one.
                canvas.SelectPen(pen, lineColor);
                canvas.Brush()->SetStyle(bsClear);
            }
        }
    }
    if (frame_->Visible()) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.SelectPen(*frame_, frame_->Color());
        const TPoint lo = LevelPointToScreen({XValues()->Lowest(), ZValues()->Lowest()});
        const TPoint hi = LevelPointToScreen({XValues()->Highest(), ZValues()->Highest()});
        if (LevelsOnFloor())
            canvas.PlaneAlongXZ(lo.X, planePixel(yPosition_), hi.X, lo.Y, hi.Y);
        else
            canvas.Rectangle(std::min(lo.X, hi.X), std::min(lo.Y, hi.Y), std::max(lo.X, hi.X), std::max(lo.Y, hi.Y));
    }
    if (blend) canvas.FinishBlend(blend);
}

// ---- marks on lines ----

double TContourSeries::MarkAngle(TPointFloat a, TPointFloat b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    // Degrees for text running along a-b on a screen whose Y points down. A step of (10,-10), up
    // to the right, gives 135 + 90 = 225.
    double angle = std::atan2(dx, dy) * 180 / 3.14159265358979323846 + 90;
    if (angle < 0) angle += 360;
    // Turns text that would stand on its head by half a circle: 225 becomes 405 and then 45, and a
    // level line to the right goes from 180 to 360. Results lie in 0 to 90 or 270 to 360.
    if (angle > 90 && angle < 270) {
        angle += 180;
        if (angle > 360) angle -= 360;
    }
    return angle;
}

void TContourSeries::drawLineMark(TCanvas3D& canvas, int level, const String& text, double angle, float x, float y,
                                  int plane, TColor markColor, TZebPen& pen, TColor lineColor)
{
    TSeriesMarks& marks = Marks();
    if (LevelsOnFloor()) {
        // On the plane y arrives as a depth. It is passed to the marks before y is replaced by the
        // plane's height, so the order matters.
        marks.SetZPosition(RoundHalfEven(y));
        y = static_cast<float>(plane);
    }
    TSeriesMarkPosition position;
    // This call takes the vertical position first, CenterAbove the horizontal one.
    PrepareMarkShape(marks, text, position, RoundHalfEven(y), RoundHalfEven(x));
    TSeriesMarksPositions::CenterAbove(position, RoundHalfEven(x), RoundHalfEven(y), nullptr);
    if (contourMarks_->AntiOverlap()) {
        const TRect box = position.GetBounds();
        // Leaves before anything on the shared marks is altered. Boxes that only touch do not
        // overlap: 10 to 50 and 50 to 90 are both drawn.
        for (const TRect& other : markBoxes_)
            if (box.Left < other.Right && other.Left < box.Right && box.Top < other.Bottom && other.Top < box.Bottom)
                return;
        markBoxes_.push_back(box);
    }
    // All marks of the series share this object, so its angle and font colour are changed for one
    // mark and put back after it.
    const int oldAngle = marks.Angle();
    const TColor oldFont = marks.Font()->Color();
    marks.StoreAngle(oldAngle + RoundHalfEven(angle));
    if (contourMarks_->ColorLevel()) marks.Font()->SetColor(markColor);
    marks.DrawMark(level, markColor, position, text);
    marks.StoreAngle(oldAngle);
    marks.Font()->SetColor(oldFont);
    // Drawing the mark changed the canvas, and the caller goes on with the line.
    canvas.SelectPen(pen, lineColor);
    canvas.Brush()->SetStyle(bsClear);
}

String TContourSeries::markText(int level) const
{
    String text;
    // The marks must exist; callers check HasMarks first. Styles without a case of their own show
    // the level's value.
    switch (MarksOrNull()->Style()) {
    case smsSeriesTitle: text = GetTitleOrName(false); break;
    case smsPointIndex: text = std::to_string(level); break;
    default: text = FormatFloat(ValueFormat(), levels_->GetLevel(level)->UpToValue());
    }
    // The handler has the last word on the text and is given the level's index, not a point's.
    if (OnGetMarkText()) OnGetMarkText()(const_cast<TContourSeries*>(this), level, text);
    return text;
}

void TContourSeries::drawPointer(TCanvas3D& canvas, TPoint screen, int plane, TColor color)
{
    pointer_->SetupCanvas(canvas, color);
    if (LevelsOnFloor()) {
        // Stored as depth before Y is overwritten with the plane's height.
        pointer_->SetOwnZ(screen.Y);
        screen.Y = plane;
    }
    pointer_->DrawStyled(screen.X, screen.Y, pointer_->Style(), color);
}

void TContourSeries::drawLevelPoints(TCanvas3D& canvas, int level, int plane, bool marks, const String& text)
{
    const TContourLevel& l = *levels_->GetLevel(level);
    // An automatic level is computed as low plus steps and can miss the data's value in the last
    // digits, so equality allows a relative margin: 5e-9 for a level at 5000, and never under
    // 1e-12, which serves levels near 0.
    const double value = l.UpToValue(), tolerance = std::max(1e-12, std::abs(value) * 1e-12);
    const TColor color = l.DrawColor();
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* z = zAxis();
    const bool view3D = LevelsOnFloor();
    for (int i = 0; i < Count(); ++i) {
        if (std::abs(YValues()->ValueAt(i) - value) > tolerance) continue;
        // The horizontal axis is used unchecked, as DrawVisiblePoints has returned already when
        // there is none.
        const TPoint p{h->ValueToPixel(XValues()->ValueAt(i)), z ? z->ValueToPixel(ZValues()->ValueAt(i)) : 0};
        if (pointer_->Visible())
            drawPointer(canvas, p, plane, color);
        else if (view3D)
            canvas.SetPixelAtZ(p.X, plane, p.Y, color);
        else
            canvas.SetPixelColor(p.X, p.Y, color);
        if (marks)
            drawLineMark(canvas, level, text, 0, static_cast<float>(p.X), static_cast<float>(p.Y), plane, color, *Pen(),
                         color);
    }
}

void TContourSeries::drawLineWithMarks(TCanvas3D& canvas, const std::vector<TPointFloat>& p, int plane, int level,
                                       const String& text, int width, int height, TColor lineColor)
{
    const bool in3D = LevelsOnFloor();
    const auto moveTo = [&](TPointFloat q) {
        if (in3D)
            canvas.MoveToXYZFloat(q.X, static_cast<float>(plane), q.Y);
        else
            canvas.MoveTo(RoundHalfEven(q.X), RoundHalfEven(q.Y));
    };
    const auto lineTo = [&](TPointFloat q) {
        if (in3D)
            canvas.LineToXYZFloat(q.X, static_cast<float>(plane), q.Y);
        else
            canvas.LineTo(RoundHalfEven(q.X), RoundHalfEven(q.Y));
    };
    const auto distance = [](TPointFloat a, TPointFloat b) { return std::hypot(b.X - a.X, b.Y - a.Y); };
    const auto towards = [](TPointFloat a, TPointFloat b, float d) {
        // Points at the same place give back a, not a division by zero.
        const float len = std::hypot(b.X - a.X, b.Y - a.Y);
        const float t = len > 0 ? d / len : 0;
        return TPointFloat{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
    };
    // Room for the text and a margin on either side: width 40 with margin 5 needs 50 pixels.
    const float gap = static_cast<float>(width + 2 * contourMarks_->Margin());
    const int n = static_cast<int>(p.size());
    moveTo(p[0]);
    int count = 0, a = 0;
    for (int i = 1; i < n; ++i) {
        // Straight distance from the anchor a to point i. Points are passed over undrawn until it
        // exceeds the gap; the stretch so found is then either drawn or given a mark.
        float d = distance(p[static_cast<size_t>(i)], p[static_cast<size_t>(a)]);
        if (d <= gap) continue;
        const float e = distance(p[static_cast<size_t>(i)], p[static_cast<size_t>(i - 1)]);
        ++count;
        // Only every Density-th stretch carries a mark: with 4, the fourth, the eighth and so on.
        // The others are drawn through all their points.
        if (count % contourMarks_->Density() != 0) {
            for (int k = a + 1; k <= i; ++k) lineTo(p[static_cast<size_t>(k)]);
        } else {
            // The last segment alone has room, so the mark goes on it and the line is drawn up to
            // its start. If it has not, the mark covers the whole stretch from a to i, whose
            // points stay undrawn.
            if (e > gap) {
                for (int k = a + 1; k <= i - 1; ++k) lineTo(p[static_cast<size_t>(k)]);
                a = i - 1;
                d = e;
            }
            const TPointFloat pa = p[static_cast<size_t>(a)], pi = p[static_cast<size_t>(i)];
            // Stops where the gap begins: on a segment of 120 with a gap of 50 the line ends at
            // 35, and the mark is centred at 60.
            if (a == i - 1) lineTo(towards(pa, pi, (e - gap) / 2));
            const TPointFloat m = towards(pa, pi, d / 2);
            // CenterAbove sets the box over the point it is given, so half the height is added to
            // bring the box's middle onto the line.
            drawLineMark(canvas, level, text, MarkAngle(pa, pi), m.X, m.Y + height / 2.0f, plane, SeriesColor(),
                         *levels_->GetLevel(level)->DrawPen(), lineColor);
            moveTo(gap > e ? pi : towards(p[static_cast<size_t>(i - 1)], pi, (gap + e) / 2));
        }
        a = i;
    }
    // The points after the last anchor never got farther from it than the gap, so the loop left
    // them undrawn.
    for (int k = a + 1; k < n; ++k) lineTo(p[static_cast<size_t>(k)]);
}

void TContourSeries::DrawPointMarks()
{
    // With AtSegments the marks were already drawn along the lines by DrawVisiblePoints.
    if (!contourMarks_->AtSegments()) TCustom3DGridSeries::DrawPointMarks();
}

void TContourSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    if (contourMarks_->AtSegments()) return;
    const TChartAxis* z = zAxis();
    // Places the mark by the point's Z, as the contour is drawn over X and Z, and prepares the
    // shape again for that spot before the base draws it.
    const int x = PointScreenX(index), y = z ? z->ValueToPixel(ZValues()->ValueAt(index)) : 0;
    PrepareMarkShape(Marks(), text, position, y, x);
    TCustom3DGridSeries::DrawPointMark(index, text, position);
}

// ---- ranges, notices ----

double TContourSeries::HighestY()
{
    const TCustomAxisPanel* chart = ParentChart();
    // In 2D the vertical axis shows Z, so its range must come from the Z values.
    return chart && chart->View3D() ? TCustom3DGridSeries::HighestY() : ZValues()->Highest();
}

double TContourSeries::LowestY()
{
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->View3D() ? TCustom3DGridSeries::LowestY() : ZValues()->Lowest();
}

void TContourSeries::GetPaletteValueRange(double& min, double& range)
{
    if (levels_->Count() == 0) return TCustom3DGridSeries::GetPaletteValueRange(min, range);
    // The palette spans the levels from first to last, which counts on their values rising.
    // Without levels the base range is used.
    min = levels_->GetLevel(0)->UpToValue();
    range = levels_->LastLevel()->UpToValue() - min;
}

void TContourSeries::AssignPalette(const TCustom3DPalette& entries)
{
    TCustom3DGridSeries::AssignPalette(entries);
    // Level colours can come from the palette, so automatic levels are made again after it
    // changes.
    CreateAutoLevels();
}

void TContourSeries::PointColorChanged(int index)
{
    TCustom3DGridSeries::PointColorChanged(index);
    // A colour can be the null mark, which takes the point's cells out of the contour or brings
    // them back, so the lines are stale though no value moved.
    linesStale_ = true;
}

void TContourSeries::NotifyDependents(TDependantNotice kind, int index)
{
    TCustom3DGridSeries::NotifyDependents(kind, index);
    linesStale_ = true;
    // The band series holds its own copy of the points, so it goes stale along with the lines.
    bandDataStale_ = true;
}

// ---- legend ----

int TContourSeries::GetPointCount() const { return NumLevels() / LegendEvery(); }

TColor TContourSeries::GetLegendColor(int index) const
{
    // The index is a level's; outside the levels the series' own colour is given.
    return index >= 0 && index < levels_->Count() ? levels_->GetLevel(index)->DrawColor() : SeriesColor();
}

String TContourSeries::FormatLegendText(int index, TLegendTextStyle style) const
{
    // Legend rows are mapped to levels first; a row without a level gets an empty text.
    const int l = LegendItemSource(index);
    if (l < 0 || l >= levels_->Count()) return {};
    const TContourLevel* level = levels_->GetLevel(l);
    const String v = FormatFloat(ValueFormat(), level->UpToValue());
    const String n = std::to_string(l);
    const String s(1, LegendColumnSeparator);
    switch (style) {
    case ltsPlain: return level->Text();
    // Levels have no percentage, so the percent styles show the value.
    case ltsLeftValue:
    case ltsLeftPercent: return v + s + level->Text();
    case ltsRightValue:
    case ltsRightPercent: return level->Text() + s + v;
    case ltsXValue: return n;
    case ltsXAndValue:
    case ltsXAndPercent: return n + s + v;
    case ltsXAndText: return n + s + level->Text();
    default: return v;
    }
}

// Boxes, or with LegendLines (unfilled) a short line in the level's pen.
void TContourSeries::FillLegendSymbol(int index, const TRect& rect)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const bool level = index >= 0 && index < levels_->Count();
    // A line sample stands for unfilled contours only; filled ones show boxes.
    if (!legendLines_ || Filled()) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(level ? GetLegendColor(index) : SeriesColor());
        TCustom3DGridSeries::FillLegendSymbol(index, rect);
        return;
    }
    if (level) {
        const TContourLevel& l = *levels_->GetLevel(index);
        // A copy, so that the flat ends, which keep a thick line from reaching past the symbol's
        // sides, do not alter the level's pen.
        TZebPen pen;
        pen.AssignZebPen(*l.DrawPen());
        pen.SetEndStyle(esFlat);
        canvas.SelectPen(pen, l.DrawColor());
    } else {
        canvas.SelectPen(*Pen(), SeriesColor());
    }
    const int y = (rect.Top + rect.Bottom) / 2;
    canvas.DrawLine(rect.Left, y, rect.Right, y);
}

// Gives the index of a level, not of a grid point, which is also how GetMainValue reads its index.
int TContourSeries::HitTest(int x, int y) { return levels_->FindLevelAt(x, y); }

double TContourSeries::GetMainValue(int index) const
{
    return index >= 0 && index < levels_->Count() ? levels_->GetLevel(index)->UpToValue() : 0;
}

void TContourSeries::AddRandomPoints(int count, bool valuesOnly)
{
    TCustom3DGridSeries::AddRandomPoints(count, valuesOnly);
    // Puts the plane in the middle of the new values, at 5 for values from 0 to 10, so it lies
    // within the vertical axis' range.
    yPosition_ = (YValues()->Highest() + YValues()->Lowest()) / 2;
    RecalcAutoLevels();
}

void TContourSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustom3DGridSeries::ListGalleryStyles(add);
    add(TxtColors);
    add(TxtPositions);
    add(TxtFilled);
    add(TxtMarks);
}

void TContourSeries::ApplyGalleryStyle(int index)
{
    // Cases 2 to 5 answer to the four names added in ListGalleryStyles, in that order, and rely on
    // the base class listing two before them. Keep both in step.
    switch (index) {
    case 2: SetColorEachPoint(true); break;
    case 3: SetYPositionLevel(true); break;
    case 4: SetFilled(true); break;
    case 5: Marks().SetVisible(true); break;
    default: TCustom3DGridSeries::ApplyGalleryStyle(index);
    }
}
