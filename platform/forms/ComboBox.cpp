// TComboBox on the native combo box; its items are a string list that updates the widget.
#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "platform/classes/Published.h"
#include "platform/classes/Assign.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/StdCtrls_p.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/rtl/StringList.h"

using tvforms::Q;
using tvforms::S;
using tvforms::Wire;

// Keeps a combo box's items, chosen index and text in the combo object and copies them one way
// into a Qt widget, which may not exist yet. Edits to the item list report to the combo, which
// brings index and text back into agreement and then refills the widget. Typing and picking come
// back through two signal connections that update the same state before the event handlers run.
// Owner-drawn rows and the closed face meet in one paint helper that lends the combo's canvas to
// DrawItem for a single row.
class TComboItems : public TStringList {
public:
    explicit TComboItems(TComboBox* combo) : combo_(combo) {}
    void Put(int index, const String& s) override
    {
        TStringList::Put(index, s);
        changed();
    }
    void Insert(int index, const String& s) override
    {
        TStringList::Insert(index, s);
        changed();
    }
    void InsertObject(int index, const String& s, TObject* o) override
    {
        TStringList::InsertObject(index, s, o);
        changed();
    }
    int Add(const String& s) override
    {
        int i = TStringList::Add(s);
        changed();
        return i;
    }
    int AddObject(const String& s, TObject* o) override
    {
        int i = TStringList::AddObject(s, o);
        changed();
        return i;
    }
    void Delete(int index) override
    {
        TStringList::Delete(index);
        changed();
    }
    void Clear() override
    {
        TStringList::Clear();
        changed();
    }
    void Exchange(int a, int b) override
    {
        TStringList::Exchange(a, b);
        changed();
    }
    // The update bracket holds back the notifications of the individual edits made while copying,
    // so the combo hears of the new list when EndUpdate closes the outermost batch.
    void Assign(const TStrings& other) override
    {
        BeginUpdate();
        TStringList::Assign(other);
        EndUpdate();
    }

protected:
    void SetUpdateState(bool updating) override
    {
        if (!updating) combo_->itemsChanged();
    }

private:
    // Stays quiet inside a BeginUpdate/EndUpdate pair, because SetUpdateState reports once when
    // the batch ends. Refilling the widget costs a pass over the whole list, so filling 1000 rows
    // unbatched means about 1000 refills.
    void changed()
    {
        if (UpdateCount() == 0) combo_->itemsChanged();
    }
    TComboBox* combo_;
};

// The defaults given here equal the values a new combo starts with, such as 8 rows, item height 13
// and index -1. Change them together with the constructor and the field initialisers.
TV_PUBLISHED(TComboBox)
{
    PropEnum("Style", &TComboBox::Style, &TComboBox::SetStyle, csDropDown, TComboBoxStyleNames);
    Prop("Items", &TComboBox::Items, &TComboBox::SetItems);
    Prop("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1);
    Prop("Text", &TComboBox::Text, &TComboBox::SetText);
    Prop("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8);
    Prop("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength, 0);
    Prop("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, false);
    Prop("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight, 13);
    Prop("TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop, true);
    PropColor("Color", &TComboBox::Color, &TComboBox::SetColor, clWindow).Stored(&TComboBox::IsColorStored);
    Prop("ParentColor", &TComboBox::ParentColor, &TComboBox::SetParentColor, false);
    Prop("OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange);
    Prop("OnSelect", &TComboBox::OnSelect, &TComboBox::SetOnSelect);
    Prop("OnDropDown", &TComboBox::OnDropDown, &TComboBox::SetOnDropDown);
    Prop("OnDrawItem", &TComboBox::OnDrawItem, &TComboBox::SetOnDrawItem);
}

// Paints owner-drawn rows: the list's rows through the delegate, the face through the widget.
struct TComboPaint {
    // Paints one row, or plain background when index is -1, which happens for the closed face with
    // nothing chosen. The canvas is attached to a device context that lives just for this call, so
    // the handle must be cleared on every way out, including an exception from DrawItem.
    static void Item(TComboBox* combo, QPainter& painter, QSize size, int index, const QRect& r, TOwnerDrawState state)
    {
        auto dc = CreatePainterDC(painter, size);
        TControlCanvas& c = *static_cast<TControlCanvas*>(combo->canvas_);
        c.SetHandle(dc.get());
        c.Refresh();
        c.SetFont(combo->Font());
        c.Font()->SetColor(state.Selected ? clHighlightText : combo->Font()->Color());
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(state.Selected ? clHighlight : combo->Color());
        c.ReadyHandle();
        // QRect's right and bottom name the last pixel inside, while TRect's lie one past it: a
        // row at left 0 and 100 wide has right() 99 and becomes Right 100.
        TRect rect = Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        try {
            if (index >= 0)
                combo->DrawItem(index, rect, state);
            else
                c.FillRect(rect);
        } catch (...) {
            c.SetHandle(nullptr);
            throw;
        }
        c.SetHandle(nullptr);
    }
    static bool PaintsOver(const TComboBox* combo) { return combo->PaintsOver(); }
    // Uses a canvas of its own, so canvas_ stays unattached while PaintOver runs.
    static void Over(TComboBox* combo, QPainter& painter, QSize size)
    {
        auto dc = CreatePainterDC(painter, size);
        TControlCanvas canvas;
        canvas.SetHandle(dc.get());
        tvforms::Guard(combo, [&] { combo->PaintOver(canvas); });
        canvas.SetHandle(nullptr);
    }
};

namespace {

class TComboItemDelegate : public QStyledItemDelegate {
public:
    TComboItemDelegate(TComboBox* combo, QObject* parent) : QStyledItemDelegate(parent), combo_(combo) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!combo_->IsOwnerDrawn()) return QStyledItemDelegate::paint(painter, option, index);
        TOwnerDrawState state;
        state.Selected = option.state.testFlag(QStyle::State_Selected);
        state.Focused = option.state.testFlag(QStyle::State_HasFocus);
        auto* device = dynamic_cast<QWidget*>(painter->device());
        // When the painter's device is not a widget, the size is taken as the far corner of the
        // row: a 100 by 13 row at (0, 26) gives 100 by 39, just enough to contain it.
        QSize size = device ? device->size() : option.rect.size() + QSize(option.rect.x(), option.rect.y());
        TComboPaint::Item(combo_, *painter, size, index.row(), option.rect, state);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The width still comes from the standard hint; the height alone is fixed by ItemHeight.
        if (combo_->IsOwnerDrawn()) s.setHeight(combo_->ItemHeight());
        return s;
    }

private:
    TComboBox* combo_;
};

// The native combo box; owner-drawn, its face shows the chosen row as DrawItem paints it.
class TComboWidget : public QComboBox {
public:
    explicit TComboWidget(TComboBox* combo) : combo_(combo) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The face is painted in a separate method so that its painter is gone before the next one
        // opens; Qt allows one active painter on a widget at a time.
        paintFace(e);
        if (!combo_ || !TComboPaint::PaintsOver(combo_)) return;
        QPainter painter(this);
        TComboPaint::Over(combo_, painter, size());
    }

private:
    void paintFace(QPaintEvent* e)
    {
        if (!combo_ || !combo_->IsOwnerDrawn()) return QComboBox::paintEvent(e);
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // With text and icon emptied, the style draws just the frame and the arrow, leaving the
        // edit field for DrawItem to fill.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        TOwnerDrawState state;
        state.Focused = hasFocus();
        state.Selected = state.Focused;
        state.ComboBoxEdit = true;
        TComboPaint::Item(combo_, painter, size(), combo_->ItemIndex(), field, state);
    }

    TComboBox* combo_;
};

}  // namespace

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), items_(std::make_unique<TComboItems>(this))
{
    canvas_ = new TControlCanvas(this);
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);  // the colour is already the window colour, so SetColor left the flag on
    SetBounds(0, 0, 145, 21);
}

TComboBox::~TComboBox() { TObject::Free(canvas_); }

TStrings* TComboBox::Items() const { return items_.get(); }

void TComboBox::SetItems(TStrings* value)
{
    if (value) items_->Assign(*value);
}

void TComboBox::SetStyle(TComboBoxStyle value)
{
    if (!AssignIfChanged(style_, value)) return;
    if (listOnly()) {
        // Free text cannot survive in a list-only style, so text that matches no item is dropped;
        // a chosen item stays chosen.
        if (itemIndex_ < 0) value_.clear();
        Invalidate();
    }
    pushToHost();
}

void TComboBox::SetItemHeight(int value)
{
    if (!AssignIfChanged(itemHeight_, value)) return;
    // Other styles just remember the height. Refilling the widget makes the view ask the delegate
    // for row sizes again.
    if (IsOwnerDrawn()) pushToHost();
}

void TComboBox::SetSorted(bool value)
{
    sorted_ = value;
    items_->SetSorted(value);
}

void TComboBox::SetItemIndex(int value)
{
    // The raw value is remembered before the range check, since the items it refers to may arrive
    // later; Loaded applies it then.
    if (IsLoading()) loadedIndex_ = value;
    // An index outside the list means no choice: with 3 items, 3 and -5 both become -1, which also
    // empties the text, even in an editable style.
    if (value < -1 || value >= items_->Count()) value = -1;
    itemIndex_ = value;
    value_ = value >= 0 ? items_->Get(value) : String();
    pushToHost();
}

void TComboBox::Loaded()
{
    TWinControl::Loaded();
    // A stored description names the item before its list of items.
    if (loadedIndex_ >= 0 && itemIndex_ < 0) SetItemIndex(loadedIndex_);
    // Reset last, because SetItemIndex may have stored the value again while applying it.
    loadedIndex_ = -1;
}

void TComboBox::Clear()
{
    items_->Clear();
    // Clearing the items leaves the typed text of an editable combo in place, so this call is what
    // empties it.
    SetItemIndex(-1);
}

String TComboBox::GetText() const { return value_; }

// With items "A" and "B", setting "X" leaves a list-only combo with index -1 and empty text, while
// an editable one keeps "X" with index -1.
void TComboBox::SetTextValue(const String& value)
{
    int index = items_->IndexOf(value);
    if (listOnly()) {
        itemIndex_ = index;
        value_ = index >= 0 ? items_->Get(index) : String();
    } else {
        value_ = value;
        itemIndex_ = index;
    }
    pushToHost();
}

void TComboBox::itemsChanged()
{
    // The edit text stays; the selection follows it.
    if (listOnly()) {
        // A list-only combo keeps its position while that still exists: with index 2 of 3 items,
        // deleting one leaves 2, so the index becomes -1 and the text empty.
        if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
        value_ = itemIndex_ >= 0 ? items_->Get(itemIndex_) : String();
    } else {
        itemIndex_ = items_->IndexOf(value_);
    }
    pushToHost();
}

bool TComboBox::DroppedDown() const
{
    auto* w = HostWidgetAs<QComboBox>(this);
    return w && w->view() && w->view()->isVisible();
}

void TComboBox::SetDroppedDown(bool value)
{
    HandleNeeded();
    auto* w = HostWidgetAs<QComboBox>(this);
    if (!w || value == DroppedDown()) return;
    if (value)
        w->showPopup();
    else
        w->hidePopup();
}

void TComboBox::SetDroppedWidth(int value)
{
    // Kept even without a widget; HostCreated applies it once there is one. Negative widths count
    // as 0.
    droppedWidth_ = std::max(0, value);
    if (auto* w = HostWidgetAs<QComboBox>(this); w && w->view()) w->view()->setMinimumWidth(droppedWidth_);
}

TRect TComboBox::DroppedControlRect() const
{
    if (!DroppedDown()) return TRect{};
    // DroppedDown has already established that the widget and its view exist. The view sits inside
    // a popup window, whose geometry is in screen coordinates.
    const QRect r = HostWidgetAs<QComboBox>(this)->view()->window()->geometry();
    return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

void TComboBox::PaintOver(TCanvas&) {}

std::unique_ptr<THostWindow> TComboBox::CreateHostWindow() { return MakeHost<TComboWidget>(this, true, this); }

void TComboBox::HostCreated()
{
    auto* w = HostWidgetAs<QComboBox>(this);
    if (!w) return;
    w->setFocusPolicy(Qt::StrongFocus);
    // Qt would otherwise add typed text to its own list on Enter, and widget rows would no longer
    // match the indexes of items_.
    w->setInsertPolicy(QComboBox::NoInsert);
    w->setItemDelegate(new TComboItemDelegate(this, w));
    // Qt emits activated for a user's pick, not for setCurrentIndex, so indexes set in code do not
    // reach UserSelected.
    Wire(this, w, qOverload<int>(&QComboBox::activated), [this](int index) { UserSelected(index); });
    if (w->view()) w->view()->setMinimumWidth(droppedWidth_);
    pushToHost();
}

// Rebuilds the widget from the combo's state and does nothing before the widget exists. Callers
// must update itemIndex_ and value_ first.
void TComboBox::pushToHost()
{
    auto* w = HostWidgetAs<QComboBox>(this);
    if (!w) return;
    QSignalBlocker block(w);
    bool editable = !listOnly();
    if (w->isEditable() != editable) w->setEditable(editable);
    // Switching to editable gives the widget a new line edit, so the mark sits on the edit itself:
    // a new one gets connected, and one already connected is not connected twice.
    if (editable && w->lineEdit() && w->lineEdit()->property("tvWired").isNull()) {
        QLineEdit* e = w->lineEdit();
        e->setProperty("tvWired", true);
        Wire(this, e, &QLineEdit::textEdited, [this](const QString& text) { UserEdited(S(text)); });
    }
    w->clear();
    QStringList list;
    for (int i = 0; i < items_->Count(); ++i) list << Q(items_->Get(i));
    w->addItems(list);
    // Adding rows to an empty QComboBox selects row 0, so the index has to be set afterwards, even
    // when it is -1.
    w->setCurrentIndex(itemIndex_);
    if (editable && w->lineEdit()) {
        QSignalBlocker blockEdit(w->lineEdit());
        // Comes last because refilling and selecting overwrite the edit's text; "abc" typed with
        // index -1 would otherwise be lost.
        w->lineEdit()->setText(Q(value_));
    }
    w->update();
}

// Does not push back to the widget, which already shows the text; setting it again would move the
// cursor to the end in mid-typing.
void TComboBox::UserEdited(const String& text)
{
    value_ = text;
    itemIndex_ = items_->IndexOf(text);
    Change();
}

void TComboBox::UserSelected(int index)
{
    if (index < 0 || index >= items_->Count()) return;
    itemIndex_ = index;
    value_ = items_->Get(index);
    pushToHost();
    Click();
    // A click handler may destroy the combo, so no member is touched after Click until this check
    // passes.
    if (!tvforms::IsLive(this)) return;
    Select();
}

void TComboBox::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    if (onDrawItem_) return onDrawItem_(this, index, rect, state);
    TCanvas& c = *canvas_;
    c.FillRect(rect);
    // A clear brush keeps the text from painting its own background over the fill. The paint
    // helper makes the brush solid again for the next row.
    c.Brush()->SetStyle(bsClear);
    TRect text = Rect(rect.Left + 2, rect.Top, rect.Right, rect.Bottom);
    DrawText(tvforms::Ready(c), items_->Get(index), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TComboBox::Change()
{
    Changed();
    if (onChange_) onChange_(this);
}

// OnSelect replaces OnChange for a pick: with a handler assigned, Change is not called from here.
void TComboBox::Select()
{
    if (onSelect_)
        onSelect_(this);
    else
        Change();
}
