// TCustomGrid and its kin. Positions are measured from the fixed cells and the top-left scrolled
// cell, so painting and hit testing walk only the cells in view.
#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/Grids.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls_p.h"
#include "platform/forms/VirtualKeys.h"

using tvforms::ScrollBarSize;

// ---- TInplaceEdit ------------------------------------------------------------------------------

TV_PUBLISHED(TInplaceEdit) {}

// The editor starts hidden, without a border and at a fixed size, because placeEditor lays it
// exactly over a cell and ShowEditor decides when it appears. It takes no tab stop of its own: the
// focus reaches it through the grid.
TInplaceEdit::TInplaceEdit(TComponent* owner) : TCustomEdit(owner)
{
    SetBorderStyle(bsNone);
    SetAutoSize(false);
    SetVisible(false);
    SetTabStop(false);
}

// Null while the parent is not a grid, so callers test the result before using it.
TCustomGrid* TInplaceEdit::Grid() const { return dynamic_cast<TCustomGrid*>(Parent()); }

// The base class goes first, so a handler that sets key to 0 stops the key here. The listed keys
// go to the grid. Left, Right, Home and End are not among them, which leaves them to the caret in
// the text.
void TInplaceEdit::KeyDown(Word& key, TShiftState shift)
{
    TCustomEdit::KeyDown(key, shift);
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_TAB:
    case VK_F2:
        if (TCustomGrid* g = Grid()) g->EditorKeyDown(key, shift);
        break;
    default: break;
    }
}

void TInplaceEdit::Change()
{
    TCustomEdit::Change();
    // Text put in while the editor is still hidden is no user edit, so the grid hears only of
    // changes to a visible editor.
    if (TCustomGrid* g = Grid(); g && Visible()) g->EditorChanged();
}

// ---- TCustomGrid -------------------------------------------------------------------------------

TV_PUBLISHED(TCustomGrid) {}

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents});
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    colWidths_.assign(static_cast<size_t>(colCount_), defaultColWidth_);
    inplace_ = new TInplaceEdit(this);
    inplace_->SetParent(this);
    for (TScrollBar** bar : {&vbar_, &hbar_}) {
        *bar = new TScrollBar(this);
        (*bar)->SetTabStop(false);
        (*bar)->SetVisible(false);
        (*bar)->SetParent(this);
    }
    vbar_->SetKind(sbVertical);
    vbar_->SetOnChange(TNotifyEvent(this, &TCustomGrid::vbarChanged));
    hbar_->SetOnChange(TNotifyEvent(this, &TCustomGrid::hbarChanged));
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

// There is at least one column, and at least one that is not fixed: going from 5 columns with 3
// fixed to 2 columns leaves 1 fixed. fixedCols_ has to be cut before clampCurrent, which takes it
// as the lower bound for the current cell. SizeChanged gets the old counts.
void TCustomGrid::SetColCount(int value)
{
    value = std::max(1, value);
    if (value == colCount_) return;
    const int old = colCount_;
    colCount_ = value;
    colWidths_.resize(static_cast<size_t>(value), defaultColWidth_);
    fixedCols_ = std::min(fixedCols_, value - 1);
    clampCurrent();
    SizeChanged(old, rowCount_);
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::SetRowCount(int value)
{
    value = std::max(1, value);
    if (value == rowCount_) return;
    const int old = rowCount_;
    rowCount_ = value;
    // rowHeights_ holds just the rows whose height differs from the default. Dropping the entries
    // from the new count on means that rows added again later start at the default height.
    rowHeights_.erase(rowHeights_.lower_bound(value), rowHeights_.end());
    fixedRows_ = std::min(fixedRows_, value - 1);
    clampCurrent();
    SizeChanged(colCount_, old);
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::SetFixedCols(int value)
{
    // The upper limit keeps one scrolling column at least. The current cell moves here without a
    // call to SelectCell, so no handler can refuse it.
    fixedCols_ = std::clamp(value, 0, colCount_ - 1);
    // The current cell starts over at the first scrolling column.
    cur_.X = anchor_.X = leftCol_ = fixedCols_;
    clampCurrent();
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::SetFixedRows(int value)
{
    fixedRows_ = std::clamp(value, 0, rowCount_ - 1);
    cur_.Y = anchor_.Y = topRow_ = fixedRows_;
    clampCurrent();
    updateScrollBars();
    Invalidate();
}

// Brings the current cell, the anchor and the top-left cell back into range after the counts or
// fixed cells have changed. It doesn't ask SelectCell, since the old position may no longer exist.
// An open editor is moved along to the cell that is now current.
void TCustomGrid::clampCurrent()
{
    // std::clamp needs a lower bound that is not above the upper one; taking the minimum with the
    // last index ensures that.
    const int minCol = std::min(fixedCols_, colCount_ - 1), minRow = std::min(fixedRows_, rowCount_ - 1);
    cur_.X = std::clamp(cur_.X, minCol, colCount_ - 1);
    cur_.Y = std::clamp(cur_.Y, minRow, rowCount_ - 1);
    anchor_.X = std::clamp(anchor_.X, minCol, colCount_ - 1);
    anchor_.Y = std::clamp(anchor_.Y, minRow, rowCount_ - 1);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, colCount_ - 1));
    if (EditorMode()) placeEditor();
}

void TCustomGrid::SetDefaultColWidth(int value)
{
    defaultColWidth_ = std::max(0, value);
    // A new default replaces every width, those set one by one with SetColWidths included.
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    ColWidthsChanged();
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int value)
{
    defaultRowHeight_ = std::max(0, value);
    // An empty map means that all rows have the default height, so clearing it resets every row at
    // once and lets rowsFit take its short way.
    rowHeights_.clear();
    RowHeightsChanged();
    updateScrollBars();
    Invalidate();
}

int TCustomGrid::ColWidths(int col) const
{
    // A column outside the grid gets the default width instead of an index past the end of the
    // vector.
    if (col < 0 || col >= colCount_) return defaultColWidth_;
    return colWidths_[static_cast<size_t>(col)];
}

void TCustomGrid::SetColWidths(int col, int value)
{
    if (col < 0 || col >= colCount_) return;
    colWidths_[static_cast<size_t>(col)] = std::max(0, value);
    ColWidthsChanged();
    updateScrollBars();
    if (EditorMode()) placeEditor();
    Invalidate();
}

int TCustomGrid::RowHeights(int row) const
{
    auto it = rowHeights_.find(row);
    return it == rowHeights_.end() ? defaultRowHeight_ : it->second;
}

void TCustomGrid::SetRowHeights(int row, int value)
{
    if (row < 0 || row >= rowCount_) return;
    value = std::max(0, value);
    // A height equal to the default is removed rather than stored, so the map stays sparse and
    // rowsFit can multiply instead of adding row by row.
    if (value == defaultRowHeight_)
        rowHeights_.erase(row);
    else
        rowHeights_[row] = value;
    RowHeightsChanged();
    updateScrollBars();
    if (EditorMode()) placeEditor();
    Invalidate();
}

void TCustomGrid::SetGridLineWidth(int value)
{
    gridLineWidth_ = std::max(0, value);
    updateScrollBars();
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions value)
{
    options_ = value;
    // HideEditor writes the editor's text to the cell, so switching goEditing off during an edit
    // keeps what was typed.
    if (!value.Contains(goEditing)) HideEditor();
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor value)
{
    fixedColor_ = value;
    Invalidate();
}

void TCustomGrid::SetBorderStyle(TBorderStyle value)
{
    borderStyle_ = value;
    FrameChanged();
    updateScrollBars();
}

void TCustomGrid::SetScrollBars(TScrollStyle value)
{
    scrollBars_ = value;
    updateScrollBars();
}

// The bars lie in the margins, not in the client area: with a border and a vertical bar the client
// width is Width() - 4 - ScrollBarSize. ClientWidth() and ClientHeight() are therefore the room
// left for cells, and updateScrollBars can place the bars right at these two coordinates.
TRect TCustomGrid::GetClientMargins() const
{
    int w = borderStyle_ == bsSingle ? 2 : 0;
    return Rect(w, w, w + (vbarShown_ ? ScrollBarSize : 0), w + (hbarShown_ ? ScrollBarSize : 0));
}

void TCustomGrid::PaintNonClient(TCanvas& canvas)
{
    if (vbarShown_ && hbarShown_) {
        // The square where the bars meet.
        const TRect m = GetClientMargins();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect(Rect(Width() - m.Right, Height() - m.Bottom, Width() - m.Right + ScrollBarSize,
                             Height() - m.Bottom + ScrollBarSize));
    }
    if (borderStyle_ != bsSingle) return TCustomControl::PaintNonClient(canvas);
    TRect r = Rect(0, 0, Width(), Height());
    DrawEdge(tvforms::Ready(canvas), r, EDGE_SUNKEN, BF_RECT);
}

// Tells whether all rows fit into height, counted from the first scrolling row whatever topRow_
// is. Without special heights one multiplication answers it, in 64 bits because 100,000,000 rows
// of 25 pixels make 2,500,000,000, more than an int holds. Otherwise the loop stops at the first
// row that goes over.
bool TCustomGrid::rowsFit(int height) const
{
    int h = fixedHeight();
    if (rowHeights_.empty())
        return static_cast<Int64>(h) +
                   static_cast<Int64>(rowCount_ - fixedRows_) * (defaultRowHeight_ + gridLineWidth_) <=
               height;
    for (int r = fixedRows_; r < rowCount_; ++r)
        if ((h += RowHeights(r) + gridLineWidth_) > height) return false;
    return h <= height;
}

bool TCustomGrid::colsFit(int width) const
{
    int w = fixedWidth();
    for (int c = fixedCols_; c < colCount_; ++c)
        if ((w += ColWidths(c) + gridLineWidth_) > width) return false;
    return w <= width;
}

// Finds the first row of the last full page by walking up from the last row while the row above
// still fits too. With a client height of 100, a fixed row of 25 and 10 rows of 25 (lines
// included), 75 pixels remain, and the walk goes 9, 8, 7: rows 7 to 9 fill them. A last row taller
// than the view gives the last row itself.
int TCustomGrid::maxTopRow() const
{
    int maxTop = rowCount_ - 1, h = ClientHeight() - fixedHeight();
    while (maxTop > fixedRows_ &&
           h - (RowHeights(maxTop - 1) + gridLineWidth_) >= RowHeights(maxTop) + gridLineWidth_) {
        h -= RowHeights(maxTop) + gridLineWidth_;
        --maxTop;
    }
    return std::max(fixedRows_, maxTop);
}

// The same walk as maxTopRow, across the columns. It sets the range of the horizontal bar.
int TCustomGrid::maxLeftCol() const
{
    int maxLeft = colCount_ - 1, w = ClientWidth() - fixedWidth();
    while (maxLeft > fixedCols_ &&
           w - (ColWidths(maxLeft - 1) + gridLineWidth_) >= ColWidths(maxLeft) + gridLineWidth_) {
        w -= ColWidths(maxLeft) + gridLineWidth_;
        --maxLeft;
    }
    return std::max(fixedCols_, maxLeft);
}

// Which bars the cells need, the frame they take, and their ranges and positions. Each bar takes
// room from the other direction, so the need is decided in two steps.
void TCustomGrid::updateScrollBars()
{
    // Nothing is done before the constructor has made the bars, nor while loading, where Loaded
    // does it once at the end. updatingBars_ stops a second run from inside, since changing the
    // frame or the bars can lead back here, and it also mutes vbarChanged and hbarChanged.
    if (!vbar_ || updatingBars_ || IsLoading()) return;
    updatingBars_ = true;
    const int border = borderStyle_ == bsSingle ? 2 : 0;
    const int fullW = std::max(0, Width() - 2 * border), fullH = std::max(0, Height() - 2 * border);
    const bool allowV = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    const bool allowH = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    // Say a bar takes 16 pixels, the inner area is 316 by 116, the columns need 330 and the rows
    // 110. The rows fit at first, the columns don't, and the horizontal bar then leaves 100 for
    // the rows, so the vertical bar is needed after all. needH needs no second look: a vertical
    // bar only makes the width smaller.
    bool needV = allowV && !rowsFit(fullH);
    const bool needH = allowH && !colsFit(fullW - (needV ? ScrollBarSize : 0));
    if (needH && !needV) needV = allowV && !rowsFit(fullH - ScrollBarSize);
    // The flags must be set before FrameChanged, and the client size read after it, because
    // GetClientMargins works from the flags.
    if (needV != vbarShown_ || needH != hbarShown_) {
        vbarShown_ = needV;
        hbarShown_ = needH;
        FrameChanged();
    }
    const int cw = ClientWidth(), ch = ClientHeight();
    vbar_->SetVisible(needV);
    hbar_->SetVisible(needH);
    if (needV) {
        vbar_->SetBounds(cw, 0, ScrollBarSize, ch);
        const int page = VisibleRowCount();
        vbar_->SetPageSize(page);
        vbar_->SetLargeChange(page);
        // The range ends at the last row of the last page. With maxTopRow() 7 and a page of 3 the
        // maximum is 9, and by the usual rule for bars with a page size the thumb stops at 9 - 3 +
        // 1 = 7, the highest row SetTopRow accepts.
        vbar_->SetParams(topRow_, fixedRows_, maxTopRow() + page - 1);
    }
    if (needH) {
        hbar_->SetBounds(0, ch, cw, ScrollBarSize);
        const int page = VisibleColCount();
        hbar_->SetPageSize(page);
        hbar_->SetLargeChange(page);
        hbar_->SetParams(leftCol_, fixedCols_, maxLeftCol() + page - 1);
    }
    // Released before the scrolling below, which calls TopLeftChanged and so may run a handler
    // that changes the grid again.
    updatingBars_ = false;
    // Cells that fit again need no scrolling.
    if (!needV && topRow_ > fixedRows_) SetTopRow(fixedRows_);
    if (!needH && leftCol_ > fixedCols_) SetLeftCol(fixedCols_);
}

void TCustomGrid::vbarChanged(TObject*)
{
    // A position that the grid itself gives the bar is ignored here; only moves from outside
    // scroll the grid.
    if (!updatingBars_) SetTopRow(vbar_->Position());
}

void TCustomGrid::hbarChanged(TObject*)
{
    if (!updatingBars_) SetLeftCol(hbar_->Position());
}

// The anchor may lie on either side of the current cell, so the corners are sorted: anchor (3, 4)
// and current cell (1, 2) give columns 1 to 3 and rows 2 to 4. With goRowSelect the columns are
// widened to all that scroll.
TGridRect TCustomGrid::Selection() const
{
    if (options_.Contains(goRowSelect))
        return {fixedCols_, std::min(anchor_.Y, cur_.Y), colCount_ - 1, std::max(anchor_.Y, cur_.Y)};
    return {std::min(anchor_.X, cur_.X), std::min(anchor_.Y, cur_.Y), std::max(anchor_.X, cur_.X),
            std::max(anchor_.Y, cur_.Y)};
}

// Left and Top become the anchor, Right and Bottom the current cell. SelectCell is not asked and
// the view doesn't scroll.
void TCustomGrid::SetSelection(TGridRect value)
{
    anchor_ = {std::clamp(value.Left, fixedCols_, colCount_ - 1), std::clamp(value.Top, fixedRows_, rowCount_ - 1)};
    cur_ = {std::clamp(value.Right, fixedCols_, colCount_ - 1), std::clamp(value.Bottom, fixedRows_, rowCount_ - 1)};
    Invalidate();
}

int TCustomGrid::fixedWidth() const
{
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c) w += ColWidths(c) + gridLineWidth_;
    return w;
}

int TCustomGrid::fixedHeight() const
{
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r) h += RowHeights(r) + gridLineWidth_;
    return h;
}

// Counts the rows that show in full from topRow_ on; the grid line below a row must fit as well.
// The result is at least 1 even if the top row is cut off, so that Page Up and Page Down still
// move and lastFullRow never lies above topRow_.
int TCustomGrid::VisibleRowCount() const
{
    int y = fixedHeight(), n = 0;
    for (int r = topRow_; r < rowCount_; ++r) {
        y += RowHeights(r) + gridLineWidth_;
        if (y > ClientHeight()) break;
        ++n;
    }
    return std::max(n, 1);
}

int TCustomGrid::VisibleColCount() const
{
    int x = fixedWidth(), n = 0;
    for (int c = leftCol_; c < colCount_; ++c) {
        x += ColWidths(c) + gridLineWidth_;
        if (x > ClientWidth()) break;
        ++n;
    }
    return std::max(n, 1);
}

int TCustomGrid::lastFullRow() const { return std::min(rowCount_ - 1, topRow_ + VisibleRowCount() - 1); }

void TCustomGrid::SetTopRow(int value)
{
    // The last page is full: no empty band below the last row.
    value = std::clamp(value, fixedRows_, maxTopRow());
    if (value == topRow_) return;
    topRow_ = value;
    if (EditorMode()) placeEditor();
    // The flag keeps the bar's OnChange from calling SetTopRow again. TopLeftChanged comes last,
    // when the editor and the bar already match the new position.
    if (vbarShown_ && !updatingBars_) {
        updatingBars_ = true;
        vbar_->SetPosition(topRow_);
        updatingBars_ = false;
    }
    Invalidate();
    TopLeftChanged();
}

void TCustomGrid::SetLeftCol(int value)
{
    // Wider than the limit in SetTopRow: each scrolling column may come leftmost, the last one
    // too. The room this leaves at the right is filled by Paint.
    value = std::clamp(value, fixedCols_, std::max(fixedCols_, colCount_ - 1));
    if (value == leftCol_) return;
    leftCol_ = value;
    if (EditorMode()) placeEditor();
    if (hbarShown_ && !updatingBars_) {
        updatingBars_ = true;
        hbar_->SetPosition(leftCol_);
        updatingBars_ = false;
    }
    Invalidate();
    TopLeftChanged();
}

void TCustomGrid::TopLeftChanged() {}

// Empty for a cell that doesn't exist, is scrolled off to the left or top, or starts beyond the
// client area. With columns of 64, a line of 1, one fixed column and leftCol_ 3, column 4 starts
// at 65 + 65 = 130 and ends at 194, while column 2 gives an empty result. A cell cut off by the
// right or bottom edge keeps its full size, and the grid line is not part of it.
TRect TCustomGrid::CellRect(int col, int row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
    int x = 0;
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c) x += ColWidths(c) + gridLineWidth_;
    } else {
        if (col < leftCol_) return {};
        x = fixedWidth();
        for (int c = leftCol_; c < col && x <= ClientWidth(); ++c) x += ColWidths(c) + gridLineWidth_;
        if (x > ClientWidth()) return {};
    }
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r) y += RowHeights(r) + gridLineWidth_;
    } else {
        if (row < topRow_) return {};
        y = fixedHeight();
        for (int r = topRow_; r < row && y <= ClientHeight(); ++r) y += RowHeights(r) + gridLineWidth_;
        if (y > ClientHeight()) return {};
    }
    return Rect(x, y, x + ColWidths(col), y + RowHeights(row));
}

// A grid line counts as part of the cell to its left or above it. Points outside the client area
// or beyond the last cell hit nothing, and a miss in one direction drops the other as well, so
// callers never get half a coordinate.
TGridCoord TCustomGrid::MouseCoord(int x, int y) const
{
    TGridCoord at;
    auto find = [this](int pos, int fixed, int first, int count, auto size) {
        int p = 0;
        for (int i = 0; i < fixed; ++i) {
            p += size(i) + gridLineWidth_;
            if (pos < p) return i;
        }
        for (int i = first; i < count; ++i) {
            p += size(i) + gridLineWidth_;
            if (pos < p) return i;
        }
        return -1;
    };
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return at;
    at.X = find(x, fixedCols_, leftCol_, colCount_, [this](int c) { return ColWidths(c); });
    at.Y = find(y, fixedRows_, topRow_, rowCount_, [this](int r) { return RowHeights(r); });
    if (at.X < 0 || at.Y < 0) return {};
    return at;
}

void TCustomGrid::InvalidateCell(int col, int row)
{
    TRect r = CellRect(col, row);
    // The lines right of and below the cell are included because Paint draws them with it. A cell
    // out of view has an empty rectangle and costs no repaint.
    if (r.Right > r.Left) InvalidateRect(Rect(r.Left, r.Top, r.Right + gridLineWidth_, r.Bottom + gridLineWidth_));
}

// Scrolls no further than needed to show the cell whole. With rows 1 to 3 in full view and row 5
// wanted, the top row goes from 1 to 1 + (5 - 3) = 3. Fixed rows and columns are always in place
// and need nothing.
void TCustomGrid::makeVisible(int col, int row)
{
    if (row >= fixedRows_) {
        if (row < topRow_)
            SetTopRow(row);
        else if (row > lastFullRow())
            SetTopRow(topRow_ + (row - lastFullRow()));
        // Rows of other heights: step until the row is whole.
        while (row > lastFullRow() && topRow_ < row) SetTopRow(topRow_ + 1);
    }
    if (col >= fixedCols_) {
        if (col < leftCol_)
            SetLeftCol(col);
        else
            while (col >= leftCol_ + VisibleColCount() && leftCol_ < col) SetLeftCol(leftCol_ + 1);
    }
}

bool TCustomGrid::SelectCell(int, int) { return true; }

// The way by which keys and clicks move the current cell. Targets out of range are clamped, so
// callers may simply add or subtract a page. Moving to the cell that is already current neither
// asks SelectCell nor closes the editor.
void TCustomGrid::MoveCurrent(int col, int row, bool show, bool extend)
{
    col = std::clamp(col, std::min(fixedCols_, colCount_ - 1), colCount_ - 1);
    row = std::clamp(row, std::min(fixedRows_, rowCount_ - 1), rowCount_ - 1);
    if (TGridCoord{col, row} != cur_) {
        // A refusal leaves everything as it was, the open editor included, so the question has to
        // come first.
        if (!SelectCell(col, row)) return;
        // HideEditor stores the text at cur_, so it must run before cur_ changes; otherwise the
        // edit would land in the new cell.
        HideEditor();
    }
    cur_ = {col, row};
    // The anchor stays behind only for an extended move with goRangeSelect; in all other cases the
    // selection shrinks to the new cell.
    if (!extend || !options_.Contains(goRangeSelect)) anchor_ = cur_;
    if (show) makeVisible(col, row);
    Invalidate();
    if (options_.Contains(goAlwaysShowEditor) && options_.Contains(goEditing)) ShowEditor();
}

String TCustomGrid::GetEditText(int, int) { return String(); }

void TCustomGrid::SetEditText(int, int, const String&) {}

bool TCustomGrid::CanEditShow()
{
    return options_.Contains(goEditing) && !options_.Contains(goRowSelect) && cur_.X >= fixedCols_ &&
           cur_.Y >= fixedRows_;
}

void TCustomGrid::SetEditorMode(bool value)
{
    if (value)
        ShowEditor();
    else
        HideEditor();
}

// Does nothing if the editor is open or the cell can't be edited, so callers check EditorMode()
// afterwards where it matters. The cell is scrolled into view first, for placeEditor needs its
// rectangle.
void TCustomGrid::ShowEditor()
{
    if (EditorMode() || !CanEditShow()) return;
    makeVisible(cur_.X, cur_.Y);
    // While this is set, EditorChanged ignores the text being filled in, and the cell's own text
    // isn't reported back as an edit. startText_ is kept for Escape.
    applyingEdit_ = true;
    startText_ = GetEditText(cur_.X, cur_.Y);
    inplace_->SetText(startText_);
    applyingEdit_ = false;
    placeEditor();
    inplace_->SetVisible(true);
    inplace_->SelectAll();
    // The focus moves only if the grid has it: opening the editor from code must not take it from
    // another control.
    if (Focused() && inplace_->CanFocus()) inplace_->SetFocus();
}

void TCustomGrid::HideEditor()
{
    if (!EditorMode()) return;
    // Read before hiding, because a hidden editor can no longer tell whether it had the focus. The
    // grid takes the focus back only in that case.
    const bool hadFocus = inplace_->Focused();
    inplace_->SetVisible(false);
    // The final text once more, now that the editor has closed.
    SetEditText(cur_.X, cur_.Y, inplace_->Text());
    if (hadFocus && CanFocus()) SetFocus();
    Invalidate();
}

void TCustomGrid::placeEditor()
{
    TRect r = CellRect(cur_.X, cur_.Y);
    // A cell scrolled out of view keeps its editor open, parked far outside the client area at the
    // cell's size, so the edit goes on when the cell comes back.
    if (r.Right <= r.Left) r = Rect(-1000, -1000, -1000 + ColWidths(cur_.X), -1000 + RowHeights(cur_.Y));
    inplace_->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

// The two bars are left out as well: the constructor makes them for each grid, and stored copies
// would come on top of those.
void TCustomGrid::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    // The in-place editor is part of the grid, not a child to store.
    for (int i = 0; i < ControlCount(); ++i)
        if (TControl* c = Controls(i); c != inplace_ && c != vbar_ && c != hbar_ && c->Owner() == root) proc(c);
}

void TCustomGrid::WndProc(TMessage& m)
{
    if (m.Msg == WM_GETDLGCODE) {
        // THostWidget asks this before it handles Tab. With DLGC_WANTTAB the key arrives in
        // KeyDown; without it Tab moves the focus to another control.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (options_.Contains(goTabs) ? DLGC_WANTTAB : 0);
        return;
    }
    TCustomControl::WndProc(m);
}

void TCustomGrid::EditorChanged()
{
    // Passes each change on while the user types, so the cell is already up to date before the
    // editor closes.
    if (applyingEdit_) return;
    SetEditText(cur_.X, cur_.Y, inplace_->Text());
}

// The key counts as used even if the grid had no use for it, so the edit control doesn't act on it
// too.
void TCustomGrid::EditorKeyDown(Word& key, TShiftState shift)
{
    KeyDown(key, shift);
    key = 0;
}

// Handlers run first in the base class and may clear the key. A key the grid acts on is set to 0;
// one it leaves alone keeps its value for whoever comes next. While the editor is open, Left,
// Right, Home and End return early because they belong to the caret.
void TCustomGrid::KeyDown(Word& key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    if (key == 0) return;
    const bool extend = shift.Contains(ssShift);
    const int page = VisibleRowCount();
    int col = cur_.X, row = cur_.Y;
    switch (key) {
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_LEFT:
        if (EditorMode()) return;
        --col;
        break;
    case VK_RIGHT:
        if (EditorMode()) return;
        ++col;
        break;
    case VK_PRIOR: row -= page; break;
    case VK_NEXT: row += page; break;
    case VK_HOME:
        if (EditorMode()) return;
        if (shift.Contains(ssCtrl)) row = fixedRows_;
        col = fixedCols_;
        break;
    case VK_END:
        if (EditorMode()) return;
        if (shift.Contains(ssCtrl)) row = rowCount_ - 1;
        col = colCount_ - 1;
        break;
    case VK_TAB:
        if (!options_.Contains(goTabs)) return;
        // Tab runs through the scrolling cells row by row. With 5 columns and 1 fixed, Tab at (4,
        // 2) goes to (1, 3), and Shift+Tab there goes back.
        if (shift.Contains(ssShift)) {
            if (--col < fixedCols_) col = colCount_ - 1, --row;
        } else if (++col >= colCount_) {
            col = fixedCols_, ++row;
        }
        // Past the first or last cell the key stays unused; MoveCurrent would clamp it to some
        // cell instead.
        if (row < fixedRows_ || row >= rowCount_) return;
        MoveCurrent(col, row, true);
        key = 0;
        return;
    case VK_F2:
        if (EditorMode())
            HideEditor();
        else
            ShowEditor();
        key = 0;
        return;
    case VK_RETURN:
        if (EditorMode())
            HideEditor();
        else
            ShowEditor();
        key = 0;
        return;
    case VK_ESCAPE:
        if (EditorMode()) {
            // The cell's text as it was before the edit.
            inplace_->SetText(startText_);
            // HideEditor writes the editor's text to the cell, so putting the old text in first is
            // what undoes the edit.
            HideEditor();
            key = 0;
        }
        return;
    default: return;
    }
    // With the editor open Shift doesn't extend the selection; the move just goes to another cell.
    MoveCurrent(col, row, true, extend && !EditorMode());
    key = 0;
}

void TCustomGrid::KeyPress(char& key)
{
    TCustomControl::KeyPress(key);
    if (key == 0 || !options_.Contains(goEditing)) return;
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without this cast.
    const unsigned char ch = static_cast<unsigned char>(key);
    if (ch < 0x20 && key != '\b') return;
    // Typing on the grid opens the editor with what was typed.
    if (!EditorMode()) {
        ShowEditor();
        // ShowEditor may have refused, for example on a grid with goRowSelect; the key is then
        // left unused.
        if (!EditorMode()) return;
        // The old text is cleared without a report, so that only the result of the key counts as
        // an edit. Typing "a" on a cell with "old" gives "a", and Backspace empties the cell.
        applyingEdit_ = true;
        inplace_->SetText(String());
        applyingEdit_ = false;
    }
    String t = inplace_->Text();
    if (key == '\b') {
        if (!t.empty()) t.pop_back();
    } else {
        t += key;
    }
    inplace_->UserEdited(t);
    key = 0;
}

// Finds the column or row whose edge is under the pointer. With a first column of 64 and a line of
// 1, every x from 61 to 67 sizes column 0: the last three pixels of the cell, the line, and the
// first three of the next cell. Columns are sized in the fixed rows, rows in the fixed columns,
// and in the corner the column edge wins.
void TCustomGrid::lineAt(int x, int y, bool& onColEdge, bool& onRowEdge, int& index) const
{
    onColEdge = onRowEdge = false;
    index = -1;
    TGridCoord c = MouseCoord(x, y);
    if (c.X < 0) return;
    TRect r = CellRect(c.X, c.Y);
    if (options_.Contains(goColSizing) && c.Y < fixedRows_) {
        if (x >= r.Right - 3)
            onColEdge = true, index = c.X;
        else if (x <= r.Left + 2 && c.X > 0)
            onColEdge = true, index = c.X == leftCol_ ? fixedCols_ - 1 : c.X - 1;
        if (onColEdge && index >= 0) return;
        onColEdge = false;
    }
    if (options_.Contains(goRowSizing) && c.X < fixedCols_) {
        if (y >= r.Bottom - 3)
            onRowEdge = true, index = c.Y;
        else if (y <= r.Top + 2 && c.Y > 0)
            onRowEdge = true, index = c.Y == topRow_ ? fixedRows_ - 1 : c.Y - 1;
        if (!(onRowEdge && index >= 0)) onRowEdge = false;
    }
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (CanFocus() && !EditorMode()) SetFocus();
    // The second press of a double click is left to DblClick.
    if (button == mbLeft && !shift.Contains(ssDouble)) {
        bool colEdge, rowEdge;
        int index;
        lineAt(x, y, colEdge, rowEdge, index);
        if (colEdge || rowEdge) {
            state_ = colEdge ? gsColSizing : gsRowSizing;
            sizingIndex_ = index;
            sizingStart_ = colEdge ? x : y;
            sizingOrigin_ = colEdge ? ColWidths(index) : RowHeights(index);
        } else {
            TGridCoord c = MouseCoord(x, y);
            if (c.X >= fixedCols_ && c.Y >= fixedRows_) {
                // Worked out before MoveCurrent, which makes any clicked cell the current one.
                // Only a click on the cell that was current before opens the editor.
                const bool again = c == cur_ && !shift.Contains(ssShift);
                MoveCurrent(c.X, c.Y, true, shift.Contains(ssShift));
                state_ = gsSelecting;
                if (again && options_.Contains(goEditing) && cur_ == c) ShowEditor();
            }
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

// Sizes are taken from the start of the drag, not from the last move, so rounding or clamping on
// the way leaves no trace: a width of 64 pressed at 62 and dragged to 80 becomes 64 + 80 - 62 =
// 82. Dragging past the left edge ends at 0 in SetColWidths.
void TCustomGrid::MouseMove(TShiftState shift, int x, int y)
{
    if (state_ == gsColSizing)
        SetColWidths(sizingIndex_, sizingOrigin_ + x - sizingStart_);
    else if (state_ == gsRowSizing)
        SetRowHeights(sizingIndex_, sizingOrigin_ + y - sizingStart_);
    else if (state_ == gsSelecting && options_.Contains(goRangeSelect)) {
        TGridCoord c = MouseCoord(x, y);
        if (c.X >= fixedCols_ && c.Y >= fixedRows_ && c != cur_) MoveCurrent(c.X, c.Y, true, true);
    } else {
        bool colEdge, rowEdge;
        int index;
        lineAt(x, y, colEdge, rowEdge, index);
        SetCursor(colEdge ? crHSplit : rowEdge ? crVSplit : crDefault);
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    state_ = gsNormal;
    TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomGrid::DblClick()
{
    TCustomControl::DblClick();
    if (options_.Contains(goEditing) && !EditorMode()) ShowEditor();
}

bool TCustomGrid::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    // One notch of a usual wheel is 120, which makes three rows; turning it away from the user is
    // positive and scrolls up. SetTopRow keeps the result in range, and the wheel counts as
    // handled even at either end.
    SetTopRow(topRow_ - wheelDelta / 40);
    return true;
}

void TCustomGrid::Resize()
{
    TCustomControl::Resize();
    updateScrollBars();
    if (EditorMode()) placeEditor();
}

// updateScrollBars returns early during loading, so the position and the bars are settled here,
// once the properties have their values.
void TCustomGrid::Loaded()
{
    TCustomControl::Loaded();
    clampCurrent();
    updateScrollBars();
}

// Paint has already chosen the brush for the cell, so a plain fill gives the right background.
void TCustomGrid::DrawCell(int, int, TRect rect, TGridDrawState) { Canvas()->FillRect(rect); }

void TCustomGrid::Paint()
{
    TCanvas& c = *Canvas();
    const int cw = ClientWidth(), ch = ClientHeight();
    const TGridRect sel = Selection();
    const bool focusedGrid = Focused() || (inplace_ && inplace_->Focused());
    // Cells in view: fixed ones first in their order, then the scrolled ones.
    auto rowsInView = [&](auto each) {
        int y = 0;
        for (int r = 0; r < fixedRows_ && y < ch; ++r) y = each(r, y);
        for (int r = topRow_; r < rowCount_ && y < ch; ++r) y = each(r, y);
        return y;
    };
    auto colsInView = [&](auto each) {
        int x = 0;
        for (int col = 0; col < fixedCols_ && x < cw; ++col) x = each(col, x);
        for (int col = leftCol_; col < colCount_ && x < cw; ++col) x = each(col, x);
        return x;
    };
    const int bottom = rowsInView([&](int r, int y) {
        const int h = RowHeights(r);
        colsInView([&](int col, int x) {
            const int w = ColWidths(col);
            const TRect cell = Rect(x, y, x + w, y + h);
            const bool fixed = col < fixedCols_ || r < fixedRows_;
            TGridDrawState state;
            if (fixed) state += gdFixed;
            const bool inSel = !fixed && col >= sel.Left && col <= sel.Right && r >= sel.Top && r <= sel.Bottom;
            const bool isCur = !fixed && col == cur_.X && r == cur_.Y;
            if (isCur) state += gdFocused;
            if (inSel) state += gdSelected;
            // The current cell of a selection stays in the normal colours so that it stands out,
            // unless goDrawFocusSelected or goRowSelect is set.
            const bool highlight = inSel &&
                                   (!isCur || options_.Contains(goDrawFocusSelected) || options_.Contains(goRowSelect));
            // Font and brush are set anew for each cell because DrawCell may leave others behind;
            // TStringGrid, for one, ends with a clear brush.
            c.SetFont(Font());
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(fixed ? fixedColor_ : highlight ? clHighlight : Color());
            c.Font()->SetColor(highlight ? clHighlightText : Font()->Color());
            DrawCell(col, r, cell, state);
            if (fixed && gridLineWidth_ > 0) {
                TRect e = cell;
                DrawEdge(tvforms::Ready(c), e, BDR_RAISEDINNER, BF_RECT);
            }
            if (isCur && focusedGrid && !options_.Contains(goRowSelect) && !EditorMode()) c.DrawFocusRect(cell);
            // Grid lines right of and below the cell.
            if (gridLineWidth_ > 0) {
                const bool v = options_.Contains(fixed ? goFixedVertLine : goVertLine);
                const bool hz = options_.Contains(fixed ? goFixedHorzLine : goHorzLine);
                c.Brush()->SetStyle(bsSolid);
                c.Brush()->SetColor(fixed ? clBtnShadow : clSilver);
                if (v) c.FillRect(Rect(x + w, y, x + w + gridLineWidth_, y + h + gridLineWidth_));
                if (hz) c.FillRect(Rect(x, y + h, x + w + gridLineWidth_, y + h + gridLineWidth_));
            }
            return x + w + gridLineWidth_;
        });
        return y + h + gridLineWidth_;
    });
    // The inner walks return the right edge too, but per row and unused, so the columns are
    // measured once more here.
    const int right = colsInView([&](int col, int x) { return x + ColWidths(col) + gridLineWidth_; });
    // What lies beyond the last cells.
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    if (right < cw) c.FillRect(Rect(right, 0, cw, ch));
    // Stops at the right edge of the cells, since the strip filled just above already reaches down
    // to the bottom.
    if (bottom < ch) c.FillRect(Rect(0, bottom, std::min(right, cw), ch));
}

// ---- TDrawGrid ---------------------------------------------------------------------------------

TV_PUBLISHED(TDrawGrid)
{
    // The counts come before FixedCols and FixedRows, whose setters clamp against them: 7 fixed
    // columns set while the grid has 5 columns would be cut to 4. The last value of an entry is
    // its default and has to match what a new grid starts with.
    Prop("ColCount", &TDrawGrid::ColCount, &TDrawGrid::SetColCount, 5);
    Prop("RowCount", &TDrawGrid::RowCount, &TDrawGrid::SetRowCount, 5);
    Prop("FixedCols", &TDrawGrid::FixedCols, &TDrawGrid::SetFixedCols, 1);
    Prop("FixedRows", &TDrawGrid::FixedRows, &TDrawGrid::SetFixedRows, 1);
    Prop("DefaultColWidth", &TDrawGrid::DefaultColWidth, &TDrawGrid::SetDefaultColWidth, 64);
    Prop("DefaultRowHeight", &TDrawGrid::DefaultRowHeight, &TDrawGrid::SetDefaultRowHeight, 24);
    Prop("GridLineWidth", &TDrawGrid::GridLineWidth, &TDrawGrid::SetGridLineWidth, 1);
    PropSet("Options", &TDrawGrid::Options, &TDrawGrid::SetOptions, DefaultGridOptions, TGridOptionNames);
    PropColor("FixedColor", &TDrawGrid::FixedColor, &TDrawGrid::SetFixedColor, clBtnFace);
    PropEnum("ScrollBars", &TDrawGrid::ScrollBars, &TDrawGrid::SetScrollBars, ssBoth, TScrollStyleNames);
    PropEnum("BorderStyle", &TDrawGrid::BorderStyle, &TDrawGrid::SetBorderStyle, bsSingle, TBorderStyleNames);
    Prop("TabStop", &TDrawGrid::TabStop, &TDrawGrid::SetTabStop, true);
    PropColor("Color", &TDrawGrid::Color, &TDrawGrid::SetColor, clWindow).Stored(&TDrawGrid::IsColorStored);
    Prop("ParentColor", &TDrawGrid::ParentColor, &TDrawGrid::SetParentColor, false);
    Prop("OnDrawCell", &TDrawGrid::OnDrawCell, &TDrawGrid::SetOnDrawCell);
    Prop("OnSelectCell", &TDrawGrid::OnSelectCell, &TDrawGrid::SetOnSelectCell);
    Prop("OnGetEditText", &TDrawGrid::OnGetEditText, &TDrawGrid::SetOnGetEditText);
    Prop("OnSetEditText", &TDrawGrid::OnSetEditText, &TDrawGrid::SetOnSetEditText);
    Prop("OnTopLeftChanged", &TDrawGrid::OnTopLeftChanged, &TDrawGrid::SetOnTopLeftChanged);
}

void TDrawGrid::DrawCell(int col, int row, TRect rect, TGridDrawState state)
{
    // A handler replaces the default drawing altogether, background included. It finds the brush
    // and font already set by Paint.
    if (onDrawCell_) {
        onDrawCell_(this, col, row, rect, state);
        return;
    }
    TCustomGrid::DrawCell(col, row, rect, state);
}

bool TDrawGrid::SelectCell(int col, int row)
{
    // The move is allowed unless the handler sets this to false.
    bool can = true;
    if (onSelectCell_) onSelectCell_(this, col, row, can);
    return can;
}

String TDrawGrid::GetEditText(int col, int row)
{
    String s;
    if (onGetEditText_) onGetEditText_(this, col, row, s);
    return s;
}

void TDrawGrid::SetEditText(int col, int row, const String& value)
{
    if (onSetEditText_) onSetEditText_(this, col, row, value);
}

void TDrawGrid::TopLeftChanged()
{
    TCustomGrid::TopLeftChanged();
    if (onTopLeftChanged_) onTopLeftChanged_(this);
}

// ---- TStringGrid -------------------------------------------------------------------------------

TV_PUBLISHED(TStringGrid) {}

String TStringGrid::Cells(int col, int row) const
{
    auto it = cells_.find({col, row});
    return it == cells_.end() ? String() : it->second;
}

// Only cells with text are stored, so a large empty grid takes little memory, and Cells gives an
// empty string for the rest. There is no range check: text for a cell outside the counts is kept,
// and InvalidateCell then does nothing.
void TStringGrid::SetCells(int col, int row, const String& value)
{
    if (value.empty())
        cells_.erase({col, row});
    else
        cells_[{col, row}] = value;
    InvalidateCell(col, row);
}

void TStringGrid::DrawCell(int col, int row, TRect rect, TGridDrawState state)
{
    // With a handler the text isn't drawn here either; the handler draws the whole cell.
    if (OnDrawCell()) return TDrawGrid::DrawCell(col, row, rect, state);
    TCanvas& c = *Canvas();
    c.FillRect(rect);
    // The background is already filled; a clear brush keeps the text from painting its own over
    // it.
    c.Brush()->SetStyle(bsClear);
    c.TextRect(rect, rect.Left + 2, rect.Top + 2, Cells(col, row));
}

String TStringGrid::GetEditText(int col, int row)
{
    String s = Cells(col, row);
    if (OnGetEditText()) OnGetEditText()(this, col, row, s);
    return s;
}

void TStringGrid::SetEditText(int col, int row, const String& value)
{
    // Stored before the handler runs, so that a handler reading Cells sees the new text.
    SetCells(col, row, value);
    TDrawGrid::SetEditText(col, row, value);
}

void RegisterGrids() { RegisterClasses({&TDrawGrid::StaticClass(), &TStringGrid::StaticClass()}); }
