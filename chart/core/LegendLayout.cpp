// The legend's layout: which items it lists, their rows and columns, its bounds, where symbols,
// texts and check boxes start, and the room it takes from the chart rectangle. Integer arithmetic
// as the chart has always laid its legend out: div truncates, round halves to even.
#include <algorithm>
#include <cstdlib>

#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesGroups.h"
#include "platform/rtl/MathUtils.h"

namespace {

constexpr int CheckBoxRow = 17;    // the smallest row that holds a check box
constexpr int CheckBoxSpace = 15;  // a check box and its gap
constexpr int DefaultRowCap = 10;  // rows of a top or bottom legend without MaxNumRows

// Rounds exact halves to the even number: 50 percent of 25 is 12.5 and gives 12.
int ScaledPercent(int percent, int size) { return static_cast<int>(Round(percent * 1.0 * size * 0.01)); }

bool EffectVisible(const TZebShadow* effect) { return effect && effect->Visible(); }

}  // namespace

// A hidden pen counts as 0 whatever its width. A visible pen of 1 with a bevel of 2 gives 3.
int TCustomChartLegend::FrameWidth() const
{
    int width = Pen()->Visible() ? Pen()->Width() : 0;
    if (Bevel() != bvNone) width += BevelWidth();
    return width;
}

// The text height comes from the canvas's current font, so callers apply the legend font first, as
// ComputeLayout and ItemAtPoint do.
int TCustomChartLegend::RowHeight() const
{
    const int textHeight = chart_->Canvas3D()->StandardTextHeight();
    int height = textHeight;
    if (symbol_->Visible()) {
        // A pixel height can raise the row above the text height. A percentage does so above 100;
        // smaller ones shrink the symbol inside the row when it is drawn.
        if (symbol_->HeightUnits() == lcsPixels)
            height = std::max(height, symbol_->Height());
        else if (symbol_->Height() > 100)
            height = ScaledPercent(symbol_->Height(), textHeight);
    }
    if (HasCheckBoxes()) height = std::max(height, CheckBoxRow);
    height += vertSpacing_;
    // Horizontal dividing lines exist between the rows of side legends alone; other legends divide
    // their columns.
    if (IsSideAligned() && dividingLines_->Visible()) height += dividingLines_->Width();
    return height;
}

int TCustomChartLegend::DividerWidth() const { return dividingLines_->Visible() ? dividingLines_->Width() + 2 : 0; }

// Depends on symbolWidth_, which grows while positions are measured, so the same text width can
// give a larger result later. Text 60, symbol 10, gap 5 and a check box give 60 + 10 + 5 + 8 + 15
// = 98.
int TCustomChartLegend::ColumnExtraWidth(int width) const
{
    return width + symbolWidth_ + textSymbolGap_ + 8 + (HasCheckBoxes() ? CheckBoxSpace : 0);
}

int TCustomChartLegend::ColumnWidth(int column) const
{
    const auto& widths = columnTextWidths_[column];
    const int width = ColumnExtraWidth(widths[0] + widths[1] + widths[2]);
    // The last column has no line after it and so no room for one.
    return column < gridColumns_ - 1 ? width + DividerWidth() + 2 : width;
}

int TCustomChartLegend::TitleWidth() const { return titleWidth_; }

// Counts the entries from firstValue_ onwards, so firstValue_ and effectiveStyle_ must be settled
// before the call. Custom items are counted as they stand, whatever the style.
int TCustomChartLegend::countItems() const
{
    if (items_.UseCustomItems()) return items_.Count();
    int count = 0;
    switch (effectiveStyle_) {
        case lsSeriesGroups:
            count = chart_->SeriesGroups() ? chart_->SeriesGroups()->Count() : 0;
            break;
        case lsSeries:
        case lsLastValues:
            while (chart_->LegendSeries(count, !checkBoxes_)) ++count;
            // The loop counts from the first series until none is returned, then the skipped ones
            // come off: 10 series with firstValue_ 4 leave 6.
            count -= firstValue_;
            break;
        case lsValues:
            if (const TChartSeries* series = LegendSeries(); series && series->ShowInLegend())
                count = series->GetPointCount() - firstValue_;
            break;
        case lsAuto:
            break;
    }
    // A firstValue_ past the end would give a negative count; it becomes an empty legend instead.
    return std::max(count, 0);
}

// Measures positions up to count and goes on where the last call stopped, so repeated calls cost
// nothing for what is known. The three arrays grow together and must keep the same length.
void TCustomChartLegend::measurePositions(int count)
{
    count = std::min(count, total_);
    for (int p = static_cast<int>(texts_.size()); p < count; ++p) {
        TLegendItemText texts;
        const TLegendItem* item = items_.UseCustomItems() ? items_.Find(p) : nullptr;
        if (item) {
            texts = {item->Text(), item->Text2(), item->Text3()};
        } else {
            const String text = ItemText(firstValue_ + p);
            // Splits at the first two separators; a further one stays in the third text. Without a
            // separator, npos makes the whole text the first column.
            const size_t first = text.find(LegendColumnSeparator);
            texts[0] = text.substr(0, first);
            if (first != String::npos) {
                const size_t second = text.find(LegendColumnSeparator, first + 1);
                texts[1] = text.substr(first + 1, second == String::npos ? String::npos : second - first - 1);
                if (second != String::npos) texts[2] = text.substr(second + 1);
            }
        }
        std::array<int, 3> widths{};
        int sum = 0;
        for (int i = 0; i < 3; ++i) {
            // An empty text keeps the width 0, without the gap added to the others.
            if (texts[i].empty()) continue;
            int lines;
            widths[i] = chart_->TextBlockWidth(texts[i], lines, TextFormat()) + textSymbolGap_;
            sum += widths[i] + spaceWidth_ - 1;
        }
        // The symbol's width may depend on this item's text width, so it is kept for each
        // position. The widest one sets the room reserved in the columns.
        const int symbolWidth = symbol_->PixelWidth(sum);
        symbolWidth_ = std::max(symbolWidth_, symbolWidth);
        texts_.push_back(std::move(texts));
        textWidths_.push_back(widths);
        symbolWidths_.push_back(symbolWidth);
    }
}

// Gives each column the widest texts of the positions that fall in it: with 5 positions in 2
// columns, column 0 takes 0, 2 and 4, column 1 takes 1 and 3. It also sets gridColumns_, which
// ColumnWidth and drawItem rely on.
void TCustomChartLegend::computeColumnWidths(int columns)
{
    gridColumns_ = columns;
    columnTextWidths_.assign(static_cast<size_t>(std::max(columns, 0)), {0, 0, 0});
    if (columns <= 0) return;
    for (size_t p = 0; p < textWidths_.size(); ++p) {
        auto& column = columnTextWidths_[p % static_cast<size_t>(columns)];
        for (int i = 0; i < 3; ++i) column[i] = std::max(column[i], textWidths_[p][i]);
    }
    // Manual widths replace the measured ones, but just for columns that have a record; later
    // columns keep what was measured.
    if (columnWidthAuto_) return;
    for (size_t k = 0; k < std::min(columnTextWidths_.size(), columnWidths_.size()); ++k)
        columnTextWidths_[k] = columnWidths_[k];
}

// The reference is valid until a later call makes the vector grow.
std::array<int, 3>& TCustomChartLegend::ColumnWidthRecord(int column)
{
    if (column >= static_cast<int>(columnWidths_.size())) columnWidths_.resize(static_cast<size_t>(column) + 1);
    return columnWidths_[static_cast<size_t>(std::max(column, 0))];
}

void TCustomChartLegend::SetColumnWidth(int column, int text, int width)
{
    // A column has three texts, so numbers outside 0 to 2 are ignored.
    if (text < 0 || text > 2) return;
    Change(ColumnWidthRecord(column)[static_cast<size_t>(text)], width);
}

int TCustomChartLegend::gridWidth() const
{
    int width = 2;
    for (int k = 0; k < gridColumns_; ++k) width += ColumnWidth(k);
    return width;
}

// Drops one column at a time until the grid fits. Fewer columns regroup the positions and can
// change the widths, so they are computed afresh in each round.
int TCustomChartLegend::justifiedFit(int available, int placed)
{
    // A long value legend measures only what a grid of this many columns can show.
    const int rowCap = maxNumRows_ ? maxNumRows_ : DefaultRowCap;
    // With 4 columns and a cap of 10 rows, 40 positions are measured, however many points the
    // series has.
    if (effectiveStyle_ == lsValues) measurePositions(std::max(placed, 1) * rowCap);
    for (;;) {
        computeColumnWidths(std::max(placed, 1));
        totalWidth_ = gridWidth();
        if (totalWidth_ > available && placed > 0) --placed;
        if (totalWidth_ <= available || placed < 1) break;
    }
    // One column is shown even when wider than the room: the legend is clipped to the panel.
    return std::max(placed, 1);
}

// Fits items side by side in one row, each with its own width, and returns how many found room.
// With 200 pixels and items of 80, two are placed and the 40 left end the loop.
int TCustomChartLegend::fitColumns(int available, TLegendJustify justify)
{
    int placed = 0, used = 0, remaining = available;
    while (placed < total_) {
        // One more position per step, so measuring stops as soon as the row is full.
        measurePositions(placed + 1);
        const auto& widths = textWidths_[static_cast<size_t>(placed)];
        int width = ColumnExtraWidth(widths[0] + widths[1] + widths[2]);
        if (placed < total_ - 1) width += DividerWidth() + 2;
        if (remaining < width) break;
        used += width;
        remaining -= width;
        ++placed;
        if (remaining <= 0) break;
    }
    // When not even the first item fits, automatic mode falls back to the grid, which shows at
    // least one column. Otherwise 0 is returned and the legend ends up empty.
    if (justify == ljYes || (placed == 0 && horizJustify_ == ljAutomatic)) return justifiedFit(available, placed);
    totalWidth_ = used;
    return std::min(placed, total_);
}

// Reverses the shown front part in the three arrays alike, so that a text stays with its widths.
// Positions measured beyond the shown ones keep their place.
void TCustomChartLegend::invertPositions(int shown)
{
    shown = std::min(shown, static_cast<int>(texts_.size()));
    std::reverse(texts_.begin(), texts_.begin() + shown);
    std::reverse(textWidths_.begin(), textWidths_.begin() + shown);
    std::reverse(symbolWidths_.begin(), symbolWidths_.begin() + shown);
}

// Sets where the first column's symbol and text start; drawItem adds the offsets of later columns.
// For x 20, a frame of 2, a symbol of 16 and a gap of 5 the symbol starts at 27 and the text at
// 52.
void TCustomChartLegend::itemPositions(int x)
{
    int a = x + frameWidth_ / 2 + 6;
    const bool symbolShown = symbol_->Visible();
    if (symbolShown && symbol_->Position() == spLeft && effectiveStyle_ != lsSeriesGroups) {
        symbolX_ = a;
        textX_ = a + symbolWidth_ + 4 + textSymbolGap_;
        const TZebShadow* shadow = symbol_->Shadow();
        if (shadow->Visible() && shadow->HorizSize() != 0) {
            // The text makes room for a shadow on either side. A shadow falling to the left also
            // pushes the symbol right, or it would reach over the legend's edge.
            textX_ += std::abs(shadow->HorizSize());
            if (shadow->HorizSize() < 0) symbolX_ += std::abs(shadow->HorizSize());
        }
        return;
    }
    if (!symbolShown) a += 2;
    textX_ = a;
    if (!symbolShown) return;
    if (symbol_->Position() == spRight) {
        // The first column's widths are enough, as the symbols of other columns are shifted by
        // their offset. No columns count as zero width.
        const auto& widths = columnTextWidths_.empty() ? std::array<int, 3>{} : columnTextWidths_[0];
        symbolX_ = textX_ + widths[0] + widths[1] + widths[2] + textSymbolGap_;
    } else {
        symbolX_ = textX_ - textSymbolGap_;
    }
}

// Works out the width of a one-column legend and its left and right edges. The top and bottom in
// bounds are left as they are.
void TCustomChartLegend::sideWidth(TRect& bounds)
{
    computeColumnWidths(1);
    int textWidth = 0;
    for (const int w : columnTextWidths_[0])
        if (w != 0) textWidth += w + spaceWidth_ - 1;
    int width = textWidth + 2 + textSymbolGap_;
    symbolWidth_ = effectiveStyle_ == lsSeriesGroups ? 0 : symbol_->PixelWidth(width);
    if (symbol_->Visible()) {
        width += symbolWidth_ + 4;
        if (symbol_->Shadow()->Visible()) width += std::abs(symbol_->Shadow()->HorizSize());
        if (symbol_->Emboss()->Visible()) width += std::abs(symbol_->Emboss()->HorizSize());
    }
    width += frameWidth_;
    if (ReserveSpace) {
        const int before = width;
        ReserveSpace(*this, width);
        // Whatever ReserveSpace added is remembered so that ItemAtPoint can leave that strip out.
        reserved_ = width - before;
    }
    if (hasTitle_) width = std::max(width, TitleWidth());

    const int checkBoxSpace = HasCheckBoxes() ? CheckBoxSpace : 0;
    if (alignment_ == laLeft || CustomPosition()) {
        if (!CustomPosition()) bounds.Left = chart_->ChartRect().Left + frameWidth_ + 1;
    } else {
        // Works inwards from the chart's right edge past shadow, emboss and half the frame. With
        // the edge at 400, a frame of 2, no effects, a width of 90 and check boxes, Left becomes
        // 398 - 90 - 15 = 293.
        int right = chart_->ChartRect().Right;
        if (EffectVisible(Shadow())) right -= std::max(0, Shadow()->HorizSize());
        if (HasEmboss() && EffectVisible(Emboss())) right -= Emboss()->HorizSize();
        right -= frameWidth_ / 2 + 1;
        bounds.Left = right - width - checkBoxSpace;
    }
    int x = bounds.Left;
    if (checkBoxSpace) {
        checkBoxX_ = x + 4;
        x += checkBoxSpace;
    }
    // x has already moved past the check boxes, so the bounds include their room: in the same
    // example 308 + 90 gives 398.
    bounds.Right = x + width;
    itemPositions(x);
}

// Sets the left and right edges of a top or bottom legend, centred on the chart unless its
// position is custom.
void TCustomChartLegend::centre(TRect& bounds, int topPosOffset)
{
    int width = totalWidth_ + (justified_ ? 2 * columns_ : 4);
    if (hasTitle_) width = std::max(width, TitleWidth());
    // A legend wider than the panel is cut to the panel's width less the offset.
    width = std::min(chart_->PanelBounds().Width() - topPosOffset, width);
    const int half = width / 2;
    if (!CustomPosition()) bounds.Left = chart_->ChartXCenter() - half;
    // Using half twice keeps the legend symmetrical and drops an odd pixel: a width of 201 around
    // 300 spans 200 to 400.
    bounds.Right = bounds.Left + 2 * half;
    int x = bounds.Left;
    if (HasCheckBoxes()) {
        checkBoxX_ = x + 4;
        x += CheckBoxSpace;
    }
    itemPositions(x);
}

void TCustomChartLegend::takeChartSpace(const TRect& bounds)
{
    // A legend with a custom position lies over the chart and takes no room from it.
    if (!resizeChart_ || CustomPosition()) return;
    TCustomAxisPanel& chart = *chart_;
    TRect rect = chart.ChartRect();
    switch (alignment_) {
        case laLeft:
            rect.Left = bounds.Right;
            break;
        case laRight:
            rect.Right = bounds.Left;
            break;
        case laTop:
            rect.Top = bounds.Bottom;
            if (EffectVisible(chart.Shadow())) rect.Top += chart.Shadow()->VertSize();
            if (EffectVisible(chart.Emboss())) rect.Top += chart.Emboss()->VertSize();
            break;
        case laBottom:
            rect.Bottom = bounds.Top;
            break;
    }
    if (IsSideAligned()) {
        // A margin of 0 means the default, here 3 percent of the chart's width with the fraction
        // cut off: 18 for 600, also 18 for 620. Top and bottom legends use 4 percent of the height
        // in the same way.
        const int margin = horizMargin_ ? horizMargin_ : 3 * chart.ChartWidth() / 100;
        if (alignment_ == laLeft)
            rect.Left += margin;
        else
            rect.Right -= margin;
    } else {
        const int margin = vertMargin_ ? vertMargin_ : 4 * chart.ChartHeight() / 100;
        if (alignment_ == laTop)
            rect.Top += margin;
        else
            rect.Bottom -= margin;
    }
    chart.SetChartRect(rect);
    // Must follow the cut, since a legend large for its chart can push one edge past the opposite
    // one.
    chart.NormalizeChartRect();
}

// Decides which items are listed, measures them, places the legend and then shrinks the chart
// rectangle. The order matters: style before counting, font before measuring, rows and columns
// before bounds. For a custom position the stored bounds include the panel's origin until
// RenderLegend takes it off.
void TCustomChartLegend::ComputeLayout()
{
    TCustomAxisPanel& chart = *chart_;
    TCanvas3D& canvas = *chart.Canvas3D();
    // Comes first because counting, paging and measuring below branch on effectiveStyle_.
    UpdateEffectiveStyle();
    layoutInverted_ = EffectiveInverted();
    frameWidth_ = FrameWidth();
    // measurePositions takes what is already in texts_ as measured, so leftovers of the last
    // layout would be shown again.
    texts_.clear();
    textWidths_.clear();
    symbolWidths_.clear();
    columnTextWidths_.clear();
    gridColumns_ = columns_ = rows_ = 0;
    symbolWidth_ = reserved_ = totalWidth_ = 0;
    justified_ = false;

    TRect bounds = ShapeBounds();
    offsetByPanel_ = CustomPosition();
    if (offsetByPanel_) {
        // Percentages move the corner and keep the size: 25 percent of a width of 800 puts the
        // left edge at 200.
        if (positionUnits_ == muPercent) {
            const int left = ScaledPercent(leftPercent_, chart.Width());
            const int top = ScaledPercent(topPercent_, chart.Height());
            bounds = {left, top, left + bounds.Width(), top + bounds.Height()};
        }
        OffsetRect(bounds, chart.PanelBounds().Left, chart.PanelBounds().Top);
    }

    // Paging: a value legend lists the current page.
    const int perPage = chart.GetMaxPointsPerPage();
    // On page 3 with 20 points per page the list starts at value 40. The total is then limited to
    // one page, and a last page with fewer points lists just those.
    const bool paged = perPage > 0 && effectiveStyle_ == lsValues && currentPage_;
    if (paged)
        firstValue_ = (chart.CurrentPage() - 1) * perPage;
    else if (perPage > 0 && effectiveStyle_ != lsValues)
        firstValue_ = 0;
    total_ = countItems();
    if (paged) total_ = std::min(total_, perPage);

    chart.RecordLegendColor(Color());
    // Must precede the space width and the row height, which are measured in the current font.
    chart.ApplyFont(*Font());
    spaceWidth_ = canvas.TextWidth(" ");
    rowHeight_ = RowHeight();

    hasTitle_ = title_ && title_->Visible() && !title_->Text().empty();
    if (hasTitle_) {
        title_->MeasureBounds(chart);
        // The extra space in the title's width is measured in the title's own font; the legend
        // font has to be back before the items are measured.
        chart.ApplyFont(*title_->Font());
        titleWidth_ = title_->BoundsWidth() + canvas.TextWidth(" ");
        titleHeight_ = title_->BoundsHeight();
        chart.ApplyFont(*Font());
    }
    const int titleBand = hasTitle_ ? titleHeight_ + 2 : 0;
    const int penHalf = Pen()->Visible() ? Pen()->Width() / 2 : 0;
    const TRect& chartRect = chart.ChartRect();
    const int topPosOffset = ScaledPercent(topPos_, chart.PanelBounds().Width());

    if (IsSideAligned()) {
        if (!CustomPosition()) {
            const int top = chartRect.Top + ScaledPercent(topPos_, chart.ChartHeight()) + frameWidth_ / 2;
            bounds = {bounds.Left, top, bounds.Right, top + bounds.Height()};
        }
        columns_ = 1;
        // Needed already here, because the number of rows depends on the room below this line.
        itemsTop_ = bounds.Top + penHalf + titleBand;
        // Division drops a row that would fit only in part: bottom 300, frame 2, items from 50 and
        // rows of 20 give 248 / 20 = 12. A legend starting below the chart's bottom gets no rows.
        rows_ = itemsTop_ < chartRect.Bottom && rowHeight_ > 0
                    ? std::min((chartRect.Bottom - frameWidth_ - itemsTop_) / rowHeight_, total_)
                    : 0;
        // A negative limit (a damaged file's) shows no rows.
        if (maxNumRows_ != 0) rows_ = std::max(0, std::min(rows_, maxNumRows_));
        // Inclusive, so no rows make it firstValue_ - 1, the mark of an empty legend.
        lastValue_ = std::min(total_, rows_) + firstValue_ - 1;
        measurePositions(lastValue_ - firstValue_ + 1);
    } else {
        // Series legends are short: measured whole, exactly as laid out before; a value legend
        // measures only what its grid can show.
        if (effectiveStyle_ != lsValues) measurePositions(total_);
        if (!CustomPosition() && alignment_ != laBottom) {
            const int top = chartRect.Top + frameWidth_ / 2 + 1;
            bounds = {bounds.Left, top, bounds.Right, top + bounds.Height()};
        }
        const int panelWidth = chart.PanelBounds().Width();
        // With a panel of 800, a legend frame of 1, a chart frame of 1 and a margin of 5 percent,
        // 800 - 2 - (1 + 40) = 757 pixels are left.
        int available = panelWidth - 2 * frameWidth_ - (chart.FrameWidth() + panelWidth * horizMargin_ / 100);
        if (!CustomPosition()) available -= topPosOffset;
        const int rowCap = maxNumRows_ ? maxNumRows_ : DefaultRowCap;
        auto rowsFor = [&](int columns) {
            // Rounds up so that a partly filled row counts: 23 items in 5 columns need 5 rows.
            // Above the cap the remaining items are not listed.
            return columns > 0 ? std::min((total_ + columns - 1) / columns, rowCap) : 0;
        };
        columns_ = fitColumns(available, horizJustify_);
        rows_ = rowsFor(columns_);
        // Several rows need shared column widths, so the columns are fitted again as a grid. That
        // can give fewer columns than the single row did, and the rows are counted afresh.
        if (rows_ > 1) {
            justified_ = true;
            columns_ = fitColumns(available, ljYes);
            rows_ = rowsFor(columns_);
        }
        if (columns_ == 0)
            lastValue_ = firstValue_ - 1;
        else if (justified_)
            lastValue_ = std::min(total_, columns_ * rows_) + firstValue_ - 1;
        else
            lastValue_ = firstValue_ + total_ - 1;
        // A bottom legend hangs from its lower edge, which is fixed here; the upper edge follows
        // once the height is known.
        if (!CustomPosition() && alignment_ == laBottom) {
            int offset = frameWidth_ / 2 + 1;
            if (EffectVisible(Shadow())) offset += Shadow()->VertSize();
            if (HasEmboss() && EffectVisible(Emboss())) offset += Emboss()->VertSize();
            if (ReserveSpace) ReserveSpace(*this, offset);
            bounds = {bounds.Left, chartRect.Bottom - offset - bounds.Height(), bounds.Right, chartRect.Bottom - offset};
        }
    }
    // An empty legend keeps its bounds but takes no room from the chart.
    if (lastValue_ < firstValue_) {
        SetShapeBounds(bounds);
        return;
    }
    // Must come before the column widths are computed, because reversing moves texts into other
    // columns when the last row is not full.
    if (layoutInverted_) invertPositions(lastValue_ - firstValue_ + 1);
    if (!IsSideAligned()) {
        computeColumnWidths(columns_);
        if (justified_) totalWidth_ = gridWidth();
    }

    // A tenth of a row is left above and below the items. Five rows of 18 with a frame of 2 and a
    // gap of 2 make a height of 90 + 2 + 4 + 2 = 98.
    rowGap_ = static_cast<int>(Round(rowHeight_ * 0.1));
    int height = rowHeight_ * rows_ + 2 + 2 * rowGap_ + frameWidth_;
    if (hasTitle_) height += titleHeight_ + 4;
    if (symbol_->Visible()) {
        // A shadow or emboss up to a sixth of the row fits into the row; the excess is added to
        // the height. For a row of 18 and a shadow of 5 that is 2.
        for (const TZebShadow* effect : {static_cast<const TZebShadow*>(symbol_->Shadow()),
                                         static_cast<const TZebShadow*>(symbol_->Emboss())})
            if (effect->Visible() && effect->VertSize() > rowHeight_ / 6)
                height += effect->VertSize() - rowHeight_ / 6;
    }
    if (alignment_ == laBottom && !CustomPosition())
        bounds.Top = bounds.Bottom - height;
    else
        bounds.Bottom = bounds.Top + height;
    // Top is final only now, as a bottom legend's top follows from its height.
    if (!IsSideAligned()) itemsTop_ = bounds.Top + penHalf + titleBand;

    if (IsSideAligned())
        sideWidth(bounds);
    else
        centre(bounds, topPosOffset);
    // Called before the bounds are stored, so a rectangle changed by it is also the one the chart
    // makes room for.
    chart.GetLegendRect(*this, bounds);
    SetShapeBounds(bounds);
    takeChartSpace(bounds);
}
