/*
 * Draws the owner-painted areas of the dialogs: a panel that layers a picture and its OnPaint
 * handler over the normal panel, and a grid of choices. In the grid, CellRect alone defines the
 * layout; painting and hit testing both go through it, so they stay in step. A left click runs
 * from MouseDown through IndexAt to Choose, which selects the cell and fires OnChange, while
 * SetItemIndex selects silently. The item index is either -1 or below Count().
 */
#include "chart/editor/DrawPanel.h"

#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"

TV_PUBLISHED(TDrawPanel) { Prop("OnPaint", &TDrawPanel::OnPaint, &TDrawPanel::SetOnPaint); }

TV_PUBLISHED(TSwatchGrid)
{
    // These defaults have to match the initial values of the fields, because a property equal to
    // its default is not written to the form.
    Prop("Columns", &TSwatchGrid::Columns, &TSwatchGrid::SetColumns, 3);
    Prop("Rows", &TSwatchGrid::Rows, &TSwatchGrid::SetRows, 0);
    Prop("ShowTitles", &TSwatchGrid::ShowTitles, &TSwatchGrid::SetShowTitles, true);
}

TDrawPanel::TDrawPanel(TComponent* owner) : TCustomPanel(owner) {}

void TDrawPanel::SetBackImage(TGraphic* graphic, const TRect& bounds, bool stretched)
{
    // Only the pointer is kept, so the graphic must outlive the panel or be replaced by nullptr
    // first.
    backImage_ = graphic;
    backBounds_ = bounds;
    backStretched_ = stretched;
    Invalidate();
}

void TDrawPanel::Paint()
{
    TCustomPanel::Paint();
    if (backImage_ && !backImage_->Empty()) {
        // Stretching wins over the bounds; without it, bounds lacking width or height serve only
        // as the top left corner.
        if (backStretched_)
            Canvas()->StretchDraw(ClientRect(), backImage_);
        else if (backBounds_.Width() > 0 && backBounds_.Height() > 0)
            Canvas()->StretchDraw(backBounds_, backImage_);
        else
            Canvas()->Draw(backBounds_.Left, backBounds_.Top, backImage_);
    }
    if (onPaint_) onPaint_(this);
}

// ---- TSwatchGrid ----

namespace {
constexpr int TitleHeight = 14;
}

TSwatchGrid::TSwatchGrid(TComponent* owner) : TCustomControl(owner)
{
    SetBounds(0, 0, 200, 150);
    SetColor(clWindow);
}

void TSwatchGrid::SetItems(std::vector<String> titles)
{
    titles_ = std::move(titles);
    // The selection is kept by position, not by title, and dropped when the new list is too short
    // for it.
    if (itemIndex_ >= Count()) itemIndex_ = -1;
    Invalidate();
}

void TSwatchGrid::SetColumns(int value)
{
    // At least one column, since CellRect divides by this number.
    columns_ = std::max(1, value);
    Invalidate();
}

void TSwatchGrid::SetRows(int value)
{
    rows_ = std::max(0, value);
    Invalidate();
}

void TSwatchGrid::SetShowTitles(bool value)
{
    showTitles_ = value;
    Invalidate();
}

void TSwatchGrid::SetItemIndex(int value)
{
    itemIndex_ = value >= 0 && value < Count() ? value : -1;
    Invalidate();
}

TRect TSwatchGrid::CellRect(int index) const
{
    // Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows. In a client of 200 by 150 the
    // cells are then 66 by 50, and item 4 lies in column 1, row 1, at (66, 50, 132, 100). The 2
    // pixels left over on the right belong to no cell.
    const int rows = rows_ > 0 ? rows_ : std::max(1, (Count() + columns_ - 1) / columns_);
    const int w = std::max(1, ClientWidth() / columns_);
    const int h = std::max(1, ClientHeight() / rows);
    const int col = index % columns_, row = index / columns_;
    return {col * w, row * h, (col + 1) * w, (row + 1) * h};
}

int TSwatchGrid::IndexAt(int x, int y) const
{
    for (int i = 0; i < Count(); ++i)
        if (PtInRect(CellRect(i), TPoint{x, y})) return i;
    return -1;
}

void TSwatchGrid::Paint()
{
    TCanvas& c = *Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    for (int i = 0; i < Count(); ++i) {
        TRect cell = CellRect(i);
        InflateRect(cell, -3, -3);
        TRect picture = cell;
        if (showTitles_) picture.Top += TitleHeight;
        if (onDrawCell_) onDrawCell_(c, i, picture);
        if (showTitles_) {
            c.Brush()->SetStyle(bsClear);
            c.Font()->SetColor(clWindowText);
            c.TextOut(cell.Left + std::max(0, (cell.Width() - c.TextWidth(Title(i))) / 2), cell.Top, Title(i));
        }
        // The title leaves the brush clear and the draw handler may have changed it, so style and
        // colour are set again before framing.
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(i == itemIndex_ ? clHighlight : clBtnShadow);
        c.FrameRect(cell);
        if (i == itemIndex_) {
            // A second frame one pixel further out makes the selected cell's border two pixels
            // thick; it still fits in the 3-pixel margin.
            InflateRect(cell, 1, 1);
            c.FrameRect(cell);
        }
    }
}

void TSwatchGrid::Choose(int index)
{
    // A click beside the cells arrives as -1 and leaves the selection alone. Choosing the selected
    // cell again does fire OnChange.
    if (index < 0 || index >= Count()) return;
    SetItemIndex(index);
    if (onChange_) onChange_(this);
}

void TSwatchGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button == mbLeft) Choose(IndexAt(x, y));
}

void TSwatchGrid::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    const int at = IndexAt(x, y);
    SetHint(at >= 0 ? Title(at) : String());
}

void TSwatchGrid::DblClick()
{
    TCustomControl::DblClick();
    if (itemIndex_ >= 0 && onSelected_) onSelected_(this);
}

void RegisterDrawPanels() { RegisterClasses({&TDrawPanel::StaticClass(), &TSwatchGrid::StaticClass()}); }
