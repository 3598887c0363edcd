/*
 * Keeps a string list, a selected index and an open flag, and turns mouse and key input into
 * changes of these that a later paint shows. DrawAnnotation measures the row height and sizes the
 * box each time it paints, and while the list is open it also scrolls to the selection. ItemAt and
 * VisibleRows work from those stored measures, so hits refer to the last painted layout. Choices
 * by mouse, key or code meet in SetItemIndex, which raises OnChange; edits of the list itself go
 * through itemsChanged, which does not.
 */
#include "chart/tools/ComboTool.h"

#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ZebSelected.h"
#include "platform/classes/Published.h"
#include "platform/forms/VirtualKeys.h"

namespace {

class TZebComboClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TComboToolEditor"; }
    String GalleryName() const override { return "ComboBox"; }
    String GalleryHint() const override { return "ComboBox"; }
};

// Page Up and Page Down move by this many items, however many rows are visible.
constexpr int pageStep = 10;

}  // namespace

TV_PUBLISHED_AS(TZebCombo, TZebComboClass)
{
    // The defaults given here match the state of a newly constructed tool; change both together.
    Prop("AutoHide", &TZebCombo::AutoHide, &TZebCombo::SetAutoHide, false);
    PropCursor("Cursor", &TZebCombo::Cursor, &TZebCombo::SetCursor, crHandPoint);
    Prop("Items", &TZebCombo::Items, &TZebCombo::SetItems);
    Prop("ItemIndex", &TZebCombo::ItemIndex, &TZebCombo::SetItemIndex, -1);
    Prop("OnChange", &TZebCombo::OnChange, &TZebCombo::SetOnChange);
}

TZebCombo::TZebCombo(TComponent* owner) : TAnnotationTool(owner), items_(std::make_unique<TStringList>())
{
    // Callers can edit the list directly through Items(); this hook is how the tool learns of it
    // and keeps the index in range.
    items_->OnChange = [this] { itemsChanged(); };
    SetCursor(crHandPoint);
    // DrawAnnotation sets width and height itself, so the shape must not fit itself to its text.
    Shape()->SetAutoSize(false);
    Shape()->SetBoundsWidth(50);
    Shape()->SetBoundsHeight(rowHeight_);
}

// The handler holds this. Unhooking it first keeps the list from calling into a tool whose members
// are being destroyed.
TZebCombo::~TZebCombo() { items_->OnChange = nullptr; }

void TZebCombo::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TZebCombo*>(source)) {
        // The list goes first because SetItemIndex clamps against the current count: with two old
        // items still in place, a source index of 4 would become 1.
        items_->Assign(*s->items_);
        SetItemIndex(s->itemIndex_);
        // A copy that forgot AutoHide would show a box the original hides.
        autoHide_ = s->autoHide_;
    }
    TAnnotationTool::Assign(source);
}

void TZebCombo::SetItems(TStrings* value)
{
    // Copies the strings into the tool's own list, so the caller keeps its list; null changes
    // nothing.
    if (value) items_->Assign(*value);
}

void TZebCombo::itemsChanged()
{
    // Without OnChange: the list changed, not the user's choice.
    if (items_->Count() == 0)
        itemIndex_ = -1;
    else if (itemIndex_ >= items_->Count())
        itemIndex_ = items_->Count() - 1;
    // Zero means not measured; the next paint of the open list measures the items again.
    widest_ = 0;
    InvalidateChart();
}

void TZebCombo::SetItemIndex(int value)
{
    if (value == itemIndex_) return;
    // Anything below -1 means no selection. Past the end, the last item is taken: 9 with three
    // items becomes 2, and with no items -1. While loading, a high index is kept, since the items
    // may not be there yet.
    if (value < -1)
        value = -1;
    else if (!IsLoading() && value >= items_->Count())
        value = items_->Count() - 1;
    // Compared again after clamping, so asking for 9 when item 2 of three is already selected
    // raises no event.
    if (!AssignIfChanged(itemIndex_, value)) return;
    InvalidateChart();
    if (onChange_) onChange_(this);
}

String TZebCombo::GetText() const
{
    // The upper check matters because an index accepted during loading can lie beyond the list.
    return itemIndex_ >= 0 && itemIndex_ < items_->Count() ? items_->Get(itemIndex_) : String();
}

void TZebCombo::DropDown()
{
    // Only the state changes here; the box grows when updateHeight runs in the next paint.
    droppedDown_ = true;
    hot_ = -1;
    InvalidateChart();
}

void TZebCombo::CloseUp()
{
    droppedDown_ = false;
    // Shrinks the box at once, so that bounds read before the next paint are already those of the
    // closed box.
    Shape()->SetBoundsHeight(rowHeight_);
    Selected()->SetHoverIndex(-1);
    hot_ = -1;
    InvalidateChart();
}

int TZebCombo::VisibleRows()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || rowHeight_ <= 0) return items_->Count();
    const TRect box = GetBounds();
    // Space between the header row and the panel's bottom, less 2 pixels. With the panel ending at
    // 200, the box top at 100 and rows of 16, room is 82 and five rows fit. A negative room is
    // clamped to 0.
    const int room = chart->GetPanelRect().Bottom - 2 - box.Top - rowHeight_;
    return std::clamp(room / rowHeight_, 0, items_->Count());
}

void TZebCombo::updateHeight(TCustomAxisPanel& panel)
{
    // The font stays selected on the canvas, and DrawAnnotation relies on that when it measures
    // text widths afterwards.
    panel.Canvas3D()->UseFont(*Shape()->Font());
    rowHeight_ = panel.Canvas3D()->StandardTextHeight() + 2;
    const int rows = droppedDown_ ? 1 + VisibleRows() : 1;
    Shape()->SetBoundsHeight(rows * rowHeight_);
}

int TZebCombo::ItemAt(int x, int y)
{
    const TRect box = GetBounds();
    if (x < box.Left || x > box.Right || y <= box.Top + rowHeight_ || rowHeight_ <= 0) return -1;
    // With the box top at 100, rows of 16 and firstShown_ 2, y = 140 gives (140 - 116) / 16 = 1,
    // so item 3. For an empty list the minimum yields -1.
    return std::min((y - box.Top - rowHeight_) / rowHeight_ + firstShown_, items_->Count() - 1);
}

void TZebCombo::keepSelectionShown()
{
    // At least one row is assumed; with 0 the last branch would scroll just past the selected
    // item.
    const int rows = std::max(1, VisibleRows());
    if (itemIndex_ < 0)
        firstShown_ = 0;
    else if (itemIndex_ < firstShown_)
        firstShown_ = itemIndex_;
    else if (itemIndex_ >= firstShown_ + rows)
        firstShown_ = itemIndex_ - rows + 1;
}

bool TZebCombo::hidden() const { return !droppedDown_ && autoHide_ && !hovered_; }

void TZebCombo::DrawAnnotation(TCustomAxisPanel& panel)
{
    if (!Active() || !Shape()->Visible()) return;
    updateHeight(panel);
    TCanvas3D& canvas = *panel.Canvas3D();
    int width = 0;
    if (droppedDown_) {
        if (widest_ == 0)
            for (int i = 0; i < items_->Count(); ++i) widest_ = std::max(widest_, canvas.TextWidth(items_->Get(i)));
        // One row height is added for the button at the right, plus 2 pixels.
        width = widest_ + rowHeight_ + 2;
    } else {
        const String text = GetText();
        // An empty selection still needs a box that can be seen and clicked; rows of 16 make it 47
        // wide.
        width = text.empty() ? rowHeight_ * 50 / 17 : canvas.TextWidth(text + " ") + rowHeight_ + 2;
    }
    Shape()->SetBoundsWidth(width);

    const bool hide = hidden();
    const bool wasTransparent = Shape()->Transparent();
    // A hidden box still goes through the inherited drawing, but transparent, and the user's own
    // setting is put back afterwards. Button and list are skipped by the return.
    if (hide) Shape()->SetTransparent(true);
    TAnnotationTool::DrawAnnotation(panel);
    if (hide) {
        Shape()->SetTransparent(wasTransparent);
        return;
    }
    const TRect box = GetBounds();
    const int r = rowHeight_;
    // The drop-down button: a triangle pointing up while open.
    const int cx = box.Right - r / 2, cy = box.Top + r / 4, half = r / 4, h = r / 2;
    // With rows of 16 the triangle is 8 wide and 8 high, starts 4 below the top and is centred 8
    // from the right edge.
    const std::vector<TPoint> triangle =
        droppedDown_ ? std::vector<TPoint>{{cx - half, cy + h}, {cx + half, cy + h}, {cx, cy}}
                     : std::vector<TPoint>{{cx - half, cy}, {cx + half, cy}, {cx, cy + h}};
    // With fewer than two items there is nothing else to choose, so the button is drawn pale. This
    // affects colours only: a click still opens a list of one.
    const bool usable = items_->Count() >= 2;
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(usable ? clBlack : clSilver);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(usable ? clGray : clSilver);
    canvas.Polygon(triangle);
    canvas.Pen()->SetColor(clSilver);
    canvas.MoveTo(box.Right - box.Height(), box.Top);
    canvas.LineTo(box.Right - box.Height(), box.Top + box.Height());
    if (!droppedDown_) return;

    canvas.Pen()->SetStyle(psDot);
    canvas.MoveTo(box.Left, box.Top + r);
    canvas.LineTo(box.Right, box.Top + r);
    canvas.Pen()->SetStyle(psSolid);
    keepSelectionShown();
    TZebFont& font = *Shape()->Font();
    for (int i = firstShown_, row = 0; i < items_->Count(); ++i, ++row) {
        const int y = box.Top + r + row * r;
        // Stops at the first row that would not fit whole.
        if (y + r > box.Bottom) break;
        const bool selected = i == itemIndex_, hot = i == hot_;
        // Selected again for each row because the lines below change the canvas font's style and
        // colour.
        canvas.UseFont(font);
        canvas.Font()->SetStyle(selected || hot ? TFontStyles{fsBold} : TFontStyles{});
        if (selected) {
            canvas.Font()->SetColor(clWhite);
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(clBlue);
            // No outline, so the highlight is just the filled area; the solid pen is restored for
            // what follows.
            canvas.Pen()->SetStyle(psClear);
            canvas.Rectangle(box.Left + 1, y, box.Right, y + r);
            canvas.Pen()->SetStyle(psSolid);
        } else {
            canvas.Font()->SetColor(clBlack);
            canvas.Brush()->SetStyle(bsClear);
        }
        canvas.TextOut(box.Left + 2, y, items_->Get(i));
    }
}

void TZebCombo::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TAnnotationTool::HandleMouse(kind, button, shift, x, y);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !Active()) return;
    const bool inside = ContainsPoint(x, y);
    switch (kind) {
    case tmkMove:
        if (droppedDown_) {
            const int item = ItemAt(x, y);
            if (item != hot_) {
                hot_ = item;
                InvalidateChart();
            }
        } else if (autoHide_ && inside != hovered_) {
            InvalidateChart();
        }
        hovered_ = inside;
        break;
    case tmkDown:
        if (inside && items_->Count() > 0) {
            if (droppedDown_) {
                // The header row gives -1, so a click there closes the list and keeps the choice.
                // Otherwise OnChange runs while the list still counts as open.
                if (const int item = ItemAt(x, y); item != -1) SetItemIndex(item);
                CloseUp();
            } else {
                DropDown();
            }
            chart->SetMouseHandled(true);
        } else if (droppedDown_) {
            CloseUp();
            chart->SetMouseHandled(true);
        }
        break;
    case tmkUp:
        break;
    }
}

void TZebCombo::HandleKey(TToolKeyKind kind, Word& key, TShiftState shift, char keyChar)
{
    (void)shift, (void)keyChar;
    if (kind != tkkDown || !Active()) return;
    if (!droppedDown_) {
        // A closed box reacts to the Down key only while the mouse is over it, so that several
        // combos on a chart do not all open.
        if (key == VK_DOWN && hovered_ && items_->Count() > 0) DropDown();
        return;
    }
    const int last = items_->Count() - 1;
    int index = itemIndex_;
    switch (key) {
    case VK_PRIOR:
        index = std::max(0, index - pageStep);
        break;
    case VK_HOME:
        index = 0;
        break;
    case VK_NEXT:
        // Paging stops at the ends: with 13 items, Page Down from 5 gives 12, and Page Up from 5
        // gives 0.
        index = std::min(last, index + pageStep);
        break;
    case VK_END:
        index = last;
        break;
    case VK_UP:
        // May step to -1 or below; the range check at the end then drops the key. From no
        // selection, Down reaches item 0.
        --index;
        break;
    case VK_DOWN:
        ++index;
        break;
    case VK_ESCAPE:
    case VK_RETURN:
        CloseUp();
        return;
    default:
        return;
    }
    // Each accepted key selects at once and raises OnChange, with the list still open. For an
    // empty list last is -1, so nothing passes.
    if (index >= 0 && index <= last) SetItemIndex(index);
}
