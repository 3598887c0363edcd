#pragma once
// TComboBox. OnChange fires on user edits and user selection only (never for ItemIndex/Text set in
// code); filling Items keeps the edit text. The owner-drawn styles pick from the list only (no edit)
// and paint every row of the list, and the face of the closed box, through DrawItem, each row
// ItemHeight high.
#include <iterator>

#include "platform/forms/OwnerDraw.h"
#include "platform/forms/WinControl.h"

class TCanvas;
class TDeviceContext;
class TStrings;

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
inline constexpr const char* TComboBoxStyleNames[] = {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                                      "csOwnerDrawVariable"};
static_assert(std::size(TComboBoxStyleNames) == csOwnerDrawVariable + 1);

class TComboItems;

class TComboBox : public TWinControl {
    TV_CLASS(TComboBox, TWinControl)
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle value);
    // Changing the items keeps the edit text (csDropDown).
    TStrings* Items() const;
    void SetItems(TStrings* value);  // copies
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int value) { dropDownCount_ = value; }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value) { maxLength_ = value; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    // The dropped list shows while DroppedDown; setting it drops or closes the list.
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    // The least width of the dropped list; 0: as wide as the box.
    int DroppedWidth() const { return droppedWidth_; }
    void SetDroppedWidth(int value);
    // The dropped list's rectangle on the screen; empty while it is closed.
    TRect DroppedControlRect() const;
    void Clear();

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(const TNotifyEvent& e) { onChange_ = e; }
    const TNotifyEvent& OnSelect() const { return onSelect_; }
    void SetOnSelect(const TNotifyEvent& e) { onSelect_ = e; }
    const TNotifyEvent& OnDropDown() const { return onDropDown_; }
    void SetOnDropDown(const TNotifyEvent& e) { onDropDown_ = e; }
    const TDrawItemEvent& OnDrawItem() const { return onDrawItem_; }
    void SetOnDrawItem(const TDrawItemEvent& e) { onDrawItem_ = e; }
    // Bound to the row being painted while DrawItem runs; elsewhere it draws nowhere.
    TCanvas* Canvas() const { return canvas_; }
    bool IsOwnerDrawn() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }

    // Private to the layer: the user typed or picked an item.
    void UserEdited(const String& text);
    void UserSelected(int index);

protected:
    virtual void Change();
    virtual void Select();
    // OnDrawItem when assigned, else the row's text on the brush; the canvas has the combo's font
    // and the row's background brush.
    virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
    void Loaded() override;
    String GetText() const override;
    void SetTextValue(const String& value) override;
    std::unique_ptr<THostWindow> CreateHostWindow() override;
    void HostCreated() override;
    // True: PaintOver runs after each painting of the box by the platform.
    virtual bool PaintsOver() const { return false; }
    // Draws over the box the platform has painted (window coordinates).
    virtual void PaintOver(TCanvas& canvas);

private:
    friend class TComboItems;
    friend struct TComboPaint;
    bool listOnly() const { return style_ == csDropDownList || IsOwnerDrawn(); }
    void itemsChanged();
    void pushToHost();

    std::unique_ptr<TComboItems> items_;
    TComboBoxStyle style_ = csDropDown;
    int itemIndex_ = -1;
    int loadedIndex_ = -1;  // ItemIndex read before the items it names
    String value_;
    int dropDownCount_ = 8;
    int maxLength_ = 0;
    bool sorted_ = false;
    int itemHeight_ = 13;
    int droppedWidth_ = 0;
    TNotifyEvent onChange_, onSelect_, onDropDown_;
    TDrawItemEvent onDrawItem_;
    TCanvas* canvas_ = nullptr;  // owned
};
