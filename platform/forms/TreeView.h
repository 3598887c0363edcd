#pragma once
// TTreeView: nodes with a text, a data pointer and image indexes, shown as an indented outline with
// expand buttons, painted by the control. The view owns its TTreeNodes, which own every node; a
// node is freed by Delete (its children with it), never by its caller.
//
// Selection: OnChanging (which may refuse) and OnChange fire when the user picks a node and when
// Selected is set in code, as the class library's tree does. Collapsing a node whose descendant is
// selected selects the collapsed node. Deleting the selected node selects its next sibling, else
// its previous sibling, else its parent (OnChange fires, nothing can refuse it); Clear leaves no
// selection and fires nothing. Labels change only through code (ReadOnly is kept for descriptions).
#include <memory>
#include <vector>

#include "platform/forms/CustomControls.h"

class TCustomImageList;
class TChangeLink;
class TScrollBar;
class TTreeNodes;
class TTreeView;

class TTreeNode {
public:
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;
    ~TTreeNode();

    TTreeNodes* Owner() const { return owner_; }
    TTreeView* TreeView() const;
    const String& Text() const { return text_; }
    void SetText(const String& value);
    void* Data() const { return data_; }
    void SetData(void* value) { data_ = value; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    // The image while the node is selected.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int value);

    TTreeNode* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int index) const;  // EListError out of range
    TTreeNode* operator[](int index) const { return Item(index); }
    bool HasChildren() const { return !children_.empty(); }
    // Position among its siblings; depth (0 for a root node).
    int Index() const;
    int Level() const;
    // Position in tree order (every node counted, collapsed or not).
    int AbsoluteIndex() const;
    TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;
    // The next / previous node in tree order, collapsed parts included.
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    bool HasAsParent(const TTreeNode* node) const;  // node is a parent, grandparent ...

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool value);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    // Every parent is expanded.
    bool IsVisible() const;
    // Expands its parents and scrolls it into view.
    void MakeVisible();
    bool Selected() const;
    void SetSelected(bool value);
    bool Focused() const { return Selected(); }
    // The row (client coordinates, outside the client area while scrolled away), or only the
    // text's box; empty while a parent is collapsed.
    TRect DisplayRect(bool textOnly) const;

    // Frees the node and its children.
    void Delete();
    void DeleteChildren();

private:
    friend class TTreeNodes;
    friend class TTreeView;
    explicit TTreeNode(TTreeNodes* owner) : owner_(owner) {}
    TTreeNodes* owner_;
    TTreeNode* parent_ = nullptr;
    std::vector<std::unique_ptr<TTreeNode>> children_;
    String text_;
    void* data_ = nullptr;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    bool expanded_ = false;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView* owner) : owner_(owner) {}
    ~TTreeNodes();
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    TTreeView* Owner() const { return owner_; }
    // Every node, in tree order.
    int Count() const;
    TTreeNode* Item(int index) const;  // EListError out of range
    TTreeNode* operator[](int index) const { return Item(index); }
    TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front().get(); }
    // The first node in tree order whose Data is data (nullptr when none).
    TTreeNode* FindData(const void* data) const;

    // A node after the last sibling of sibling (a root node when sibling is nullptr).
    TTreeNode* Add(TTreeNode* sibling, const String& text) { return AddObject(sibling, text, nullptr); }
    TTreeNode* AddObject(TTreeNode* sibling, const String& text, void* data);
    // A node before the first sibling of sibling (a root node when sibling is nullptr).
    TTreeNode* AddFirst(TTreeNode* sibling, const String& text) { return AddObjectFirst(sibling, text, nullptr); }
    TTreeNode* AddObjectFirst(TTreeNode* sibling, const String& text, void* data);
    // The last (first) child of parent (a root node when parent is nullptr).
    TTreeNode* AddChild(TTreeNode* parent, const String& text) { return AddChildObject(parent, text, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* parent, const String& text, void* data);
    TTreeNode* AddChildFirst(TTreeNode* parent, const String& text)
    {
        return AddChildObjectFirst(parent, text, nullptr);
    }
    TTreeNode* AddChildObjectFirst(TTreeNode* parent, const String& text, void* data);
    // A node just before sibling (the last root node when sibling is nullptr).
    TTreeNode* Insert(TTreeNode* sibling, const String& text) { return InsertObject(sibling, text, nullptr); }
    TTreeNode* InsertObject(TTreeNode* sibling, const String& text, void* data);

    void Delete(TTreeNode* node) { node->Delete(); }
    void Clear();
    // Changes in between repaint once at the end.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TTreeNode;
    friend class TTreeView;
    TTreeNode* insertAt(TTreeNode* parent, size_t position, const String& text, void* data);
    std::vector<std::unique_ptr<TTreeNode>>& siblingsOf(TTreeNode* parent);
    void remove(TTreeNode* node);
    void changed();

    TTreeView* owner_;
    std::vector<std::unique_ptr<TTreeNode>> roots_;
    int updateCount_ = 0;
    bool clearing_ = false;
};

using TTVChangedEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = TMethodEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;

class TTreeView : public TCustomControl {
    TV_CLASS(TTreeView, TCustomControl)
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;

    TTreeNodes* Items() const { return items_.get(); }
    TTreeNode* Selected() const { return selected_; }
    // Asks OnChanging, then fires OnChange; nullptr selects nothing.
    void SetSelected(TTreeNode* node);
    // The first shown row.
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* node);
    void FullExpand();
    void FullCollapse();
    // The node whose row holds a client point (nullptr when none).
    TTreeNode* GetNodeAt(int x, int y) const;
    // The node the mouse is over while HotTrack is on.
    TTreeNode* HotNode() const { return hot_; }

    int Indent() const { return indent_; }
    void SetIndent(int value);
    int ItemHeight() const;
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool value);
    bool ShowLines() const { return showLines_; }
    void SetShowLines(bool value);
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool value);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    const TTVChangedEvent& OnChange() const { return onChange_; }
    void SetOnChange(const TTVChangedEvent& e) { onChange_ = e; }
    const TTVChangingEvent& OnChanging() const { return onChanging_; }
    void SetOnChanging(const TTVChangingEvent& e) { onChanging_ = e; }

    TRect GetClientMargins() const override;
    // Its scroll bar is part of the view, not a child to store; a tree holds no other controls.
    void GetChildren(const TGetChildProc&, TComponent*) override {}

protected:
    virtual bool CanChange(TTreeNode* node);
    virtual void Change(TTreeNode* node);
    void Paint() override;
    void PaintNonClient(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void CMMouseLeave(TMessage& message) override;
    void DblClick() override;
    void KeyDown(Word& key, TShiftState shift) override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void Resize() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    // The shown rows (every node whose parents are expanded), in order.
    std::vector<TTreeNode*> rows() const;
    int rowOf(const TTreeNode* node) const;  // -1 when not shown
    int visibleRows() const;
    // Where the node's text starts, in client coordinates (the horizontal scroll applied).
    int textLeft(const TTreeNode* node) const;
    // The width the shown rows need from the left edge, unscrolled.
    int contentWidth() const;
    TRect buttonRect(const TTreeNode* node, int row) const;
    void setTopRow(int row);
    void makeRowVisible(int row);
    void nodesChanged();
    void nodeRemoving(TTreeNode* node);
    void nodesCleared();
    void setExpanded(TTreeNode* node, bool value);
    void selectByUser(TTreeNode* node);
    void updateScrollBar();
    void scrollBarChanged(TObject* sender);
    void imagesChanged(TObject* sender);

    std::unique_ptr<TTreeNodes> items_;
    std::unique_ptr<TChangeLink> imageLink_;
    TTreeNode* selected_ = nullptr;
    TTreeNode* hot_ = nullptr;
    TScrollBar* vbar_ = nullptr;  // owned as a component
    bool vbarShown_ = false;
    TScrollBar* hbar_ = nullptr;  // owned as a component
    bool hbarShown_ = false;
    int scrollX_ = 0;
    bool updatingBar_ = false;
    int topRow_ = 0;
    TPoint lastDown_{};  // where the last press was, for the double click that follows
    int indent_ = 19;
    bool hideSelection_ = true;
    bool hotTrack_ = false;
    bool readOnly_ = false;
    bool showButtons_ = true;
    bool showLines_ = true;
    bool showRoot_ = true;
    TCustomImageList* images_ = nullptr;
    TBorderStyle borderStyle_ = bsSingle;
    TTVChangedEvent onChange_;
    TTVChangingEvent onChanging_;
};

void RegisterTreeViews();
