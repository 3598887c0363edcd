// TTreeView: the nodes live in vectors of their parents; the shown rows are worked out from the
// expansion flags when needed (trees here hold dozens to a few hundred nodes).
#include "platform/forms/TreeView.h"

#include <algorithm>

#include "platform/classes/Assign.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls_p.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/ImageList.h"

using tvforms::MeasureCanvas;
using tvforms::ScrollBarSize;

namespace {
// DisplayRect, contentWidth and Paint share this, so that the hot area, the scroll extent and the
// painted box stay the same width.
constexpr int TextPadding = 2;  // inside the text's box, on each side

// The noreturn mark lets TTreeNodes::Item end with this call instead of a return value.
[[noreturn]] void indexError(int index)
{
    throw EListError("Tree index out of bounds (" + std::to_string(index) + ")");
}
}  // namespace

// ---- TTreeNode ----

TTreeNode::~TTreeNode() = default;

TTreeView* TTreeNode::TreeView() const { return owner_->Owner(); }

void TTreeNode::SetText(const String& value)
{
    // Setters report only a real change, and through the node collection, so that a change between
    // BeginUpdate and EndUpdate does not refresh the view yet.
    if (AssignIfChanged(text_, value)) owner_->changed();
}

void TTreeNode::SetImageIndex(int value)
{
    if (AssignIfChanged(imageIndex_, value)) owner_->changed();
}

void TTreeNode::SetSelectedIndex(int value)
{
    if (AssignIfChanged(selectedIndex_, value)) owner_->changed();
}

TTreeNode* TTreeNode::Item(int index) const
{
    if (index < 0 || index >= Count()) indexError(index);
    return children_[static_cast<size_t>(index)].get();
}

// Searched from the front of the sibling list on each call, as nodes do not store their position;
// the cost grows with the number of siblings.
int TTreeNode::Index() const
{
    const auto& siblings = owner_->siblingsOf(parent_);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

int TTreeNode::Level() const
{
    int level = 0;
    // Counts the ancestors: a root node has level 0, its children level 1.
    for (const TTreeNode* p = parent_; p; p = p->parent_) ++level;
    return level;
}

// Counts all nodes in tree order, also those under collapsed parents, so it differs from the row
// number. With root A holding B and C, the next root D has index 3 even while A is collapsed and D
// shows in row 1.
int TTreeNode::AbsoluteIndex() const
{
    int index = 0;
    for (const TTreeNode* n = owner_->GetFirstNode(); n; n = n->GetNext(), ++index)
        if (n == this) return index;
    return -1;
}

TTreeNode* TTreeNode::getNextSibling() const
{
    const auto& siblings = owner_->siblingsOf(parent_);
    const int i = Index();
    return i + 1 < static_cast<int>(siblings.size()) ? siblings[static_cast<size_t>(i + 1)].get() : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const
{
    const auto& siblings = owner_->siblingsOf(parent_);
    const int i = Index();
    return i > 0 ? siblings[static_cast<size_t>(i - 1)].get() : nullptr;
}

TTreeNode* TTreeNode::GetNext() const
{
    // Tree order: first the children, then the next sibling of this node or of the nearest
    // ancestor that has one. Expansion plays no part. After the very last node the climb runs out
    // of parents and gives null.
    if (!children_.empty()) return children_.front().get();
    for (const TTreeNode* n = this; n; n = n->parent_)
        if (TTreeNode* next = n->getNextSibling()) return next;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const
{
    // The reverse of GetNext: the node before is the deepest last descendant of the previous
    // sibling, or the parent when this is the first child. The first root gives null.
    TTreeNode* prev = getPrevSibling();
    if (!prev) return parent_;
    while (prev->HasChildren()) prev = prev->GetLastChild();
    return prev;
}

// Strict: a node is not its own ancestor, so callers that mean the whole subtree also compare the
// node itself.
bool TTreeNode::HasAsParent(const TTreeNode* node) const
{
    if (!node) return false;
    for (const TTreeNode* p = parent_; p; p = p->parent_)
        if (p == node) return true;
    return false;
}

void TTreeNode::SetExpanded(bool value) { TreeView()->setExpanded(this, value); }

void TTreeNode::Expand(bool recurse)
{
    SetExpanded(true);
    if (recurse)
        for (auto& child : children_) child->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    // This node closes before its children. A selection deep inside then moves straight here in
    // one step instead of climbing level by level with an event for each.
    SetExpanded(false);
    if (recurse)
        for (auto& child : children_) child->Collapse(true);
}

// Visible means that all ancestors are expanded. The row may still be scrolled out of view, and
// the node's own flag does not matter.
bool TTreeNode::IsVisible() const
{
    for (const TTreeNode* p = parent_; p; p = p->parent_)
        if (!p->expanded_) return false;
    return true;
}

void TTreeNode::MakeVisible()
{
    // The ancestors are gathered from the inside out and opened from the outside in. Scrolling
    // comes last because rowOf finds the node only once every ancestor is open.
    std::vector<TTreeNode*> parents;
    for (TTreeNode* p = parent_; p; p = p->parent_) parents.push_back(p);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) (*it)->SetExpanded(true);
    TTreeView* view = TreeView();
    view->makeRowVisible(view->rowOf(this));
}

bool TTreeNode::Selected() const { return TreeView()->Selected() == this; }

void TTreeNode::SetSelected(bool value)
{
    TTreeView* view = TreeView();
    // Clearing affects only the node that is selected now, so unselecting another node leaves the
    // selection alone. Both ways can be refused by OnChanging.
    if (value)
        view->SetSelected(this);
    else if (view->Selected() == this)
        view->SetSelected(nullptr);
}

TRect TTreeNode::DisplayRect(bool textOnly) const
{
    const TTreeView* view = TreeView();
    const int row = view->rowOf(this);
    // A node under a collapsed parent has no row and gets an empty rectangle.
    if (row < 0) return Rect(0, 0, 0, 0);
    const int h = view->ItemHeight();
    // Relative to the scrolled view, so rows above it come out negative: row 2 with topRow_ 5 and
    // a height of 16 has its top at -48.
    const int top = (row - view->topRow_) * h;
    if (!textOnly) return Rect(0, top, view->ClientWidth(), top + h);
    TCanvas& c = MeasureCanvas();
    c.SetFont(view->Font());
    const int left = view->textLeft(this);
    return Rect(left, top, left + c.TextWidth(text_) + 2 * TextPadding, top + h);
}

// The node is destroyed by this call; neither it nor its descendants may be used afterwards.
void TTreeNode::Delete() { owner_->remove(this); }

void TTreeNode::DeleteChildren()
{
    // Every Delete takes the child out of children_, which ends the loop; going from the back
    // moves no other element. The update count joins the refreshes into one, while each child
    // still passes through remove, which looks after the selection.
    owner_->BeginUpdate();
    while (!children_.empty()) children_.back()->Delete();
    owner_->EndUpdate();
}

// ---- TTreeNodes ----

TTreeNodes::~TTreeNodes()
{
    // With clearing_ set, changed() does nothing, so no refresh reaches the view while the nodes
    // are being destroyed.
    clearing_ = true;
    roots_.clear();
}

int TTreeNodes::Count() const
{
    int count = 0;
    // Walks the entire tree, collapsed parts included; nothing is cached.
    for (const TTreeNode* n = GetFirstNode(); n; n = n->GetNext()) ++count;
    return count;
}

TTreeNode* TTreeNodes::Item(int index) const
{
    // Each call walks from the first node, so a loop over all indexes takes quadratic time;
    // GetNext is the cheaper way. A negative or too large index falls out of the loop into the
    // error.
    int i = 0;
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext(), ++i)
        if (i == index) return n;
    indexError(index);
}

TTreeNode* TTreeNodes::FindData(const void* data) const
{
    // The first match in tree order wins. Searching for null finds the first node that has no
    // data.
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext())
        if (n->Data() == data) return n;
    return nullptr;
}

std::vector<std::unique_ptr<TTreeNode>>& TTreeNodes::siblingsOf(TTreeNode* parent)
{
    // The one place where a null parent means the root list. The reference is to the live vector,
    // through which insertAt and remove change the tree.
    return parent ? parent->children_ : roots_;
}

TTreeNode* TTreeNodes::insertAt(TTreeNode* parent, size_t position, const String& text, void* data)
{
    // A parent from another tree would end up owning a node whose owner_ is this collection, so it
    // is refused before anything changes.
    if (parent && parent->owner_ != this) throw EInvalidOperation("The node belongs to another tree");
    auto& siblings = siblingsOf(parent);
    std::unique_ptr<TTreeNode> node(new TTreeNode(this));
    node->parent_ = parent;
    node->text_ = text;
    node->data_ = data;
    // Taken before the move below empties the unique_ptr. The parent's list owns the node; callers
    // hold a plain pointer that is valid until the node is deleted.
    TTreeNode* added = node.get();
    // A position past the end is cut back to the end, so the insertion appends.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(position, siblings.size())),
                    std::move(node));
    changed();
    return added;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const String& text, void* data)
{
    // The sibling only names the level: the new node goes to the end of that list, not right after
    // the sibling. Null means the root level.
    TTreeNode* parent = sibling ? sibling->Parent() : nullptr;
    return insertAt(parent, siblingsOf(parent).size(), text, data);
}

TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* sibling, const String& text, void* data)
{
    return insertAt(sibling ? sibling->Parent() : nullptr, 0, text, data);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const String& text, void* data)
{
    return insertAt(parent, siblingsOf(parent).size(), text, data);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* parent, const String& text, void* data)
{
    return insertAt(parent, 0, text, data);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* sibling, const String& text, void* data)
{
    if (!sibling) return insertAt(nullptr, roots_.size(), text, data);
    // The new node takes the sibling's place and pushes it down: before a sibling at index 2, it
    // gets 2 and the sibling becomes 3. A null sibling appends to the roots.
    return insertAt(sibling->Parent(), static_cast<size_t>(sibling->Index()), text, data);
}

void TTreeNodes::remove(TTreeNode* node)
{
    TTreeNode* selected = owner_->selected_;
    TTreeNode* replacement = nullptr;
    // Removing a node takes its subtree along, so a selection anywhere below it is lost too. This
    // must be worked out before nodeRemoving clears selected_.
    const bool loseSelection = selected == node || (selected && selected->HasAsParent(node));
    if (loseSelection && !clearing_) {
        // The next sibling is preferred, then the previous one, then the parent. All are looked up
        // while the node is still linked in; removing the only root leaves no selection.
        replacement = node->getNextSibling();
        if (!replacement) replacement = node->getPrevSibling();
        if (!replacement) replacement = node->Parent();
    }
    // The view lets go of its pointers into the subtree before any node is freed.
    owner_->nodeRemoving(node);
    auto& siblings = siblingsOf(node->Parent());
    const auto it = std::find_if(siblings.begin(), siblings.end(), [node](const auto& p) { return p.get() == node; });
    // Ownership is moved out first, so the list is already whole and without the node when the
    // subtree is destroyed. The refresh follows after that and lays out only living nodes.
    std::unique_ptr<TTreeNode> doomed = std::move(*it);
    siblings.erase(it);
    doomed.reset();
    changed();
    // The handler sees the tree without the node.
    if (loseSelection && !clearing_) {
        // The replacement is set without asking OnChanging, as the old selection is gone in any
        // case. During an update the scrolling is left out, but the change event still fires.
        owner_->selected_ = replacement;
        if (replacement && updateCount_ == 0) owner_->makeRowVisible(owner_->rowOf(replacement));
        owner_->Change(replacement);
    }
}

void TTreeNodes::Clear()
{
    clearing_ = true;
    // The view drops its selection, hot node and scroll position before the nodes are freed. No
    // change event is fired for the lost selection.
    owner_->nodesCleared();
    roots_.clear();
    // Must be reset before changed(), which would otherwise return without refreshing the view.
    clearing_ = false;
    changed();
}

// Calls nest, and only the outermost EndUpdate refreshes. While the count is above zero,
// makeRowVisible does not scroll either.
void TTreeNodes::BeginUpdate() { ++updateCount_; }

void TTreeNodes::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, so the count cannot become negative and
    // block later refreshes.
    if (updateCount_ > 0 && --updateCount_ == 0) changed();
}

void TTreeNodes::changed()
{
    if (updateCount_ == 0 && !clearing_) owner_->nodesChanged();
}

// ---- TTreeView ----

TV_PUBLISHED(TTreeView)
{
    Prop("Indent", &TTreeView::Indent, &TTreeView::SetIndent, 19);
    Prop("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection, true);
    Prop("HotTrack", &TTreeView::HotTrack, &TTreeView::SetHotTrack, false);
    Prop("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly, false);
    Prop("ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons, true);
    Prop("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines, true);
    Prop("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot, true);
    Prop("Images", &TTreeView::Images, &TTreeView::SetImages);
    PropEnum("BorderStyle", &TTreeView::BorderStyle, &TTreeView::SetBorderStyle, bsSingle, TBorderStyleNames);
    Prop("OnChange", &TTreeView::OnChange, &TTreeView::SetOnChange);
    Prop("OnChanging", &TTreeView::OnChanging, &TTreeView::SetOnChanging);
    // TabStop, Color and ParentColor name the same values here that the constructor sets; change
    // them together.
    Prop("TabStop", &TTreeView::TabStop, &TTreeView::SetTabStop, true);
    PropColor("Color", &TTreeView::Color, &TTreeView::SetColor, clWindow).Stored(&TTreeView::IsColorStored);
    Prop("ParentColor", &TTreeView::ParentColor, &TTreeView::SetParentColor, false);
}

TTreeView::TTreeView(TComponent* owner)
    : TCustomControl(owner), items_(std::make_unique<TTreeNodes>(this)), imageLink_(std::make_unique<TChangeLink>())
{
    // csOpaque relies on Paint filling the entire client area itself.
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    imageLink_->SetOnChange(TNotifyEvent(this, &TTreeView::imagesChanged));
    // Both bars start hidden; updateScrollBar decides when they show and where they sit. They take
    // no tab stop, so the keyboard focus stays with the tree.
    vbar_ = new TScrollBar(this);
    vbar_->SetKind(sbVertical);
    vbar_->SetTabStop(false);
    vbar_->SetVisible(false);
    vbar_->SetParent(this);
    vbar_->SetOnChange(TNotifyEvent(this, &TTreeView::scrollBarChanged));
    hbar_ = new TScrollBar(this);
    hbar_->SetKind(sbHorizontal);
    hbar_->SetTabStop(false);
    hbar_->SetVisible(false);
    hbar_->SetParent(this);
    hbar_->SetOnChange(TNotifyEvent(this, &TTreeView::scrollBarChanged));
    SetBounds(0, 0, 121, 97);
}

TTreeView::~TTreeView()
{
    // No events while the nodes go.
    items_->clearing_ = true;
    // Both pointers go before the nodes they point to, and the nodes before the rest of the view.
    selected_ = hot_ = nullptr;
    items_->roots_.clear();
    // The image list may outlive the view and must not keep a link that is freed with it.
    if (images_) images_->UnRegisterChanges(imageLink_.get());
}

void TTreeView::SetSelected(TTreeNode* node)
{
    // The handler is asked first, and a refusal leaves everything as it was; callers find out by
    // comparing Selected() afterwards. Null clears the selection and is put to the handler too.
    // OnChange comes last and sees the new state.
    if (node == selected_) return;
    if (!CanChange(node)) return;
    selected_ = node;
    if (node) node->MakeVisible();
    Invalidate();
    Change(node);
}

bool TTreeView::CanChange(TTreeNode* node)
{
    bool allow = true;
    if (onChanging_) onChanging_(this, node, allow);
    return allow;
}

void TTreeView::Change(TTreeNode* node)
{
    if (onChange_) onChange_(this, node);
}

std::vector<TTreeNode*> TTreeView::rows() const
{
    // Builds the list of shown nodes from top to bottom; a node's position in it is its row number
    // everywhere in this class. It is built anew on each call, so code that needs several rows
    // should keep the result.
    std::vector<TTreeNode*> out;
    for (TTreeNode* n = items_->GetFirstNode(); n;) {
        out.push_back(n);
        // The expanded flag may be set on a node without children, so both are tested before going
        // down.
        if (n->Expanded() && n->HasChildren()) {
            n = n->GetFirstChild();
            continue;
        }
        // The next shown node: a sibling of this node or of the nearest parent that has one.
        TTreeNode* next = nullptr;
        for (TTreeNode* up = n; up && !next; up = up->Parent()) next = up->getNextSibling();
        n = next;
    }
    return out;
}

int TTreeView::rowOf(const TTreeNode* node) const
{
    // The ancestor test is cheap and settles hidden nodes without building the list. Callers must
    // expect -1.
    if (!node || !node->IsVisible()) return -1;
    const auto shown = rows();
    const auto it = std::find(shown.begin(), shown.end(), node);
    return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
}

int TTreeView::ItemHeight() const
{
    TCanvas& c = MeasureCanvas();
    c.SetFont(Font());
    // One height serves all rows, which lets rows and pixels be converted by plain multiplication
    // and division. A text of 13 pixels gives 16; images 24 high raise it to 25.
    const int text = c.TextHeight("Wg") + 3;
    return std::max({16, text, images_ ? images_->Height() + 1 : 0});
}

// Counts whole rows only: 100 pixels at 16 a row give 6. It is at least 1, so that page sizes and
// scroll limits stay usable in a tiny view.
int TTreeView::visibleRows() const { return std::max(1, ClientHeight() / ItemHeight()); }

TTreeNode* TTreeView::TopItem() const
{
    const auto shown = rows();
    return topRow_ < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(topRow_)] : nullptr;
}

// A null or hidden node has row -1, which setTopRow turns into 0, so the view scrolls to the top.
void TTreeView::SetTopItem(TTreeNode* node) { setTopRow(rowOf(node)); }

void TTreeView::setTopRow(int row)
{
    const int count = static_cast<int>(rows().size());
    // The limit keeps the last page full: with 20 rows and 6 visible the top row goes no further
    // than 14. When everything fits it stays 0.
    row = std::clamp(row, 0, std::max(0, count - visibleRows()));
    if (row == topRow_) return;
    topRow_ = row;
    updateScrollBar();
    Invalidate();
}

void TTreeView::makeRowVisible(int row)
{
    // During an update the rows are still changing, so nothing scrolls; -1 stands for a node that
    // is not shown.
    if (row < 0 || items_->updateCount_ > 0) return;
    // Scrolls as little as needed: a row above becomes the top one, a row below the bottom one.
    // With 6 visible rows, row 8 gives a top row of 3.
    if (row < topRow_)
        setTopRow(row);
    else if (row >= topRow_ + visibleRows())
        setTopRow(row - visibleRows() + 1);
}

void TTreeView::FullExpand()
{
    // Only the roots are visited here, as Expand(true) goes down by itself. The update pair turns
    // the refresh for each node into a single one.
    items_->BeginUpdate();
    for (TTreeNode* n = items_->GetFirstNode(); n; n = n->getNextSibling()) n->Expand(true);
    items_->EndUpdate();
}

void TTreeView::FullCollapse()
{
    items_->BeginUpdate();
    for (TTreeNode* n = items_->GetFirstNode(); n; n = n->getNextSibling()) n->Collapse(true);
    items_->EndUpdate();
}

void TTreeView::setExpanded(TTreeNode* node, bool value)
{
    if (node->expanded_ == value) return;
    // The flag changes first, so that the rows worked out during the move of the selection already
    // leave out the hidden children. If OnChanging refuses the move, the selection stays on a
    // hidden node, for which rowOf gives -1.
    node->expanded_ = value;
    // A selection that the collapse hides goes to the collapsed node.
    if (!value && selected_ && selected_->HasAsParent(node)) SetSelected(node);
    // A hidden node can no longer be under the pointer.
    if (!value && hot_ && hot_->HasAsParent(node)) hot_ = nullptr;
    items_->changed();
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const
{
    // Needed before the division: y = -5 divided by 16 rounds to 0 and would hit the top row.
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return nullptr;
    const auto shown = rows();
    // With topRow_ 3 and rows of 16 pixels, y = 40 falls in row 3 + 2 = 5.
    const int row = topRow_ + y / ItemHeight();
    return row < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(row)] : nullptr;
}

int TTreeView::textLeft(const TTreeNode* node) const
{
    // At level 1 with the root column shown and an indent of 19 the text starts at 2 * 19 + 2 =
    // 40; images 16 wide move it on to 58. The result is a view coordinate, with horizontal
    // scrolling already taken off.
    int left = (node->Level() + (showRoot_ ? 1 : 0)) * indent_ + 2 - scrollX_;
    if (images_) left += images_->Width() + 2;
    return left;
}

// The expand button sits in the column just left of the node's text (or its image).
TRect TTreeView::buttonRect(const TTreeNode* node, int row) const
{
    // Without the root column, top-level nodes get column -1 and so have no button.
    const int column = node->Level() + (showRoot_ ? 1 : 0) - 1;
    // The empty rectangle serves both users: no click falls in it, and Paint skips it.
    if (column < 0 || !showButtons_ || !node->HasChildren()) return Rect(0, 0, 0, 0);
    const int h = ItemHeight();
    // Column 0 with an indent of 19 has its centre at 9 + 2 = 11, and the button reaches from 7 up
    // to but not including 16, 9 pixels wide. Paint's columnCentre must keep the same formula, or
    // lines and buttons drift apart.
    const int cx = column * indent_ + indent_ / 2 + 2 - scrollX_, cy = (row - topRow_) * h + h / 2;
    return Rect(cx - 4, cy - 4, cx + 5, cy + 5);
}

void TTreeView::SetIndent(int value)
{
    if (AssignIfChanged(indent_, std::max(0, value))) Invalidate();
}

void TTreeView::SetHideSelection(bool value)
{
    if (AssignIfChanged(hideSelection_, value)) Invalidate();
}

void TTreeView::SetHotTrack(bool value)
{
    hotTrack_ = value;
    // Otherwise the last hot node would stay underlined, since MouseMove no longer updates it once
    // tracking is off.
    if (!value) hot_ = nullptr;
    Invalidate();
}

void TTreeView::SetShowButtons(bool value)
{
    if (AssignIfChanged(showButtons_, value)) Invalidate();
}

void TTreeView::SetShowLines(bool value)
{
    if (AssignIfChanged(showLines_, value)) Invalidate();
}

void TTreeView::SetShowRoot(bool value)
{
    if (AssignIfChanged(showRoot_, value)) Invalidate();
}

void TTreeView::SetImages(TCustomImageList* value)
{
    if (value == images_) return;
    if (images_) {
        // The old list is fully let go before the new one is joined, so its later changes or its
        // end no longer reach this view.
        images_->UnRegisterChanges(imageLink_.get());
        images_->RemoveFreeNotification(this);
    }
    images_ = value;
    if (value) {
        value->RegisterChanges(imageLink_.get());
        value->FreeNotification(this);
    }
    // Image size enters into both the row height and the text position, so the scroll bars are
    // worked out again along with the repaint.
    nodesChanged();
}

void TTreeView::imagesChanged(TObject*) { nodesChanged(); }

void TTreeView::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == images_) {
        // The list is going away: the pointer is cleared first because nodesChanged measures rows
        // and would otherwise ask it for its size.
        images_ = nullptr;
        nodesChanged();
    }
}

void TTreeView::SetBorderStyle(TBorderStyle value)
{
    if (!AssignIfChanged(borderStyle_, value)) return;
    FrameChanged();
    updateScrollBar();
}

TRect TTreeView::GetClientMargins() const
{
    const int w = borderStyle_ == bsSingle ? 2 : 0;
    // The bars live in the right and bottom margins, outside the client area. ClientWidth and
    // ClientHeight therefore already exclude them, and rows are never drawn beneath a bar.
    return Rect(w, w, w + (vbarShown_ ? ScrollBarSize : 0), w + (hbarShown_ ? ScrollBarSize : 0));
}

void TTreeView::nodesChanged()
{
    updateScrollBar();
    Invalidate();
}

void TTreeView::nodeRemoving(TTreeNode* node)
{
    // Covers the whole subtree and fires no event; remove has already chosen the replacement and
    // reports it later.
    if (hot_ == node || (hot_ && hot_->HasAsParent(node))) hot_ = nullptr;
    if (selected_ == node || (selected_ && selected_->HasAsParent(node))) selected_ = nullptr;
}

void TTreeView::nodesCleared()
{
    selected_ = hot_ = nullptr;
    topRow_ = 0;
}

// Rows taller than the view show the vertical bar, texts wider than it the horizontal one; each
// bar takes room from the other's direction, so the second is decided knowing the first.
void TTreeView::updateScrollBar()
{
    // Moving the bars or changing the frame can lead back here through Resize or scrollBarChanged;
    // updatingBar_ stops that recursion.
    if (!vbar_ || !hbar_ || updatingBar_ || IsLoading()) return;
    updatingBar_ = true;
    const int border = borderStyle_ == bsSingle ? 2 : 0;
    const int rowCount = static_cast<int>(rows().size());
    const int h = ItemHeight();
    const int content = contentWidth();
    // Taken from the outer size, because the client size still reflects the bars shown so far and
    // not those being decided.
    const int outerW = std::max(0, Width() - 2 * border), outerH = std::max(0, Height() - 2 * border);
    bool needV = rowCount * h > outerH;
    const bool needH = content > outerW - (needV ? ScrollBarSize : 0);
    // A horizontal bar can make the vertical one necessary: 6 rows of 16 take 96 and fit into 100,
    // but not into the 84 that a bar of 16 leaves. The reverse needs no second look, since needH
    // is already true here.
    if (needH && !needV) needV = rowCount * h > outerH - ScrollBarSize;
    // GetClientMargins reads these flags, so they are set before the frame is told to change, and
    // only when a bar really comes or goes.
    if (needV != vbarShown_ || needH != hbarShown_) {
        vbarShown_ = needV;
        hbarShown_ = needH;
        FrameChanged();
    }
    vbar_->SetVisible(needV);
    hbar_->SetVisible(needH);
    // Worked out after the frame change, as the client area may just have shrunk or grown.
    const int page = visibleRows();
    // After nodes are removed or the view grows, the old offsets may point past the end; they are
    // drawn back to the last full page.
    topRow_ = std::clamp(topRow_, 0, std::max(0, rowCount - page));
    scrollX_ = std::clamp(scrollX_, 0, std::max(0, content - ClientWidth()));
    if (needV) {
        // ClientWidth() is the first pixel right of the client area, which puts the bar in the
        // margin kept for it.
        vbar_->SetBounds(ClientWidth(), 0, ScrollBarSize, ClientHeight());
        vbar_->SetPageSize(page);
        vbar_->SetLargeChange(page);
        // The range runs to the last row, not to the last possible top row; a position beyond that
        // is cut back by setTopRow.
        vbar_->SetParams(topRow_, 0, std::max(0, rowCount - 1));
    }
    if (needH) {
        hbar_->SetBounds(0, ClientHeight(), ClientWidth(), ScrollBarSize);
        hbar_->SetPageSize(ClientWidth());
        hbar_->SetLargeChange(std::max(1, ClientWidth()));
        hbar_->SetSmallChange(std::max(1, indent_));
        hbar_->SetParams(scrollX_, 0, std::max(0, content - 1));
    }
    updatingBar_ = false;
}

int TTreeView::contentWidth() const
{
    TCanvas& c = MeasureCanvas();
    c.SetFont(Font());
    int width = 0;
    // Measures every shown row, also those scrolled away. Adding scrollX_ undoes its subtraction
    // in textLeft; otherwise the width would shrink as the view scrolls.
    for (const TTreeNode* node : rows())
        width = std::max(width, textLeft(node) + scrollX_ + c.TextWidth(node->Text()) + 2 * TextPadding);
    return width;
}

void TTreeView::scrollBarChanged(TObject* sender)
{
    // updateScrollBar sets the positions itself; only moves from outside it count as scrolling.
    if (updatingBar_) return;
    if (sender == hbar_) {
        if (AssignIfChanged(scrollX_, hbar_->Position())) Invalidate();
        return;
    }
    setTopRow(vbar_->Position());
}

void TTreeView::Resize()
{
    TCustomControl::Resize();
    updateScrollBar();
}

void TTreeView::selectByUser(TTreeNode* node)
{
    if (!node) return;
    // SetSelected returns at once for a node already selected, so the scroll below brings it back
    // into view in that case. After a refusal selected_ differs, and nothing scrolls.
    SetSelected(node);
    if (selected_ == node) makeRowVisible(rowOf(node));
}

void TTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (CanFocus()) SetFocus();
    TCustomControl::MouseDown(button, shift, x, y);
    // Kept for DblClick, which gets no coordinates. It is stored before the returns below, so
    // every press updates it.
    lastDown_ = Point(x, y);
    // The second press of a double click stops here, so that it does not toggle a button again.
    if (button != mbLeft || shift.Contains(ssDouble)) return;
    TTreeNode* node = GetNodeAt(x, y);
    if (!node) return;
    // The button is tested first: a click on it opens or closes the node without selecting it.
    if (PtInRect(buttonRect(node, rowOf(node)), Point(x, y))) {
        node->SetExpanded(!node->Expanded());
        return;
    }
    // The indentation left of a node's button column is not the node's.
    const int column = node->Level() + (showRoot_ ? 1 : 0) - 1;
    // Adding scrollX_ gives the position in the unscrolled content. For column 2 and an indent of
    // 19, clicks left of 38 select nothing, while those right of the text still select the row.
    if (x + scrollX_ < std::max(0, column) * indent_) return;
    selectByUser(node);
}

void TTreeView::DblClick()
{
    TCustomControl::DblClick();
    // Requiring the node to be selected means that one refused by OnChanging is not toggled
    // either.
    if (TTreeNode* node = GetNodeAt(lastDown_.X, lastDown_.Y); node && node == selected_ && node->HasChildren())
        node->SetExpanded(!node->Expanded());
}

void TTreeView::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (!hotTrack_) return;
    TTreeNode* node = GetNodeAt(x, y);
    // Only the text's box is hot, not the whole row.
    if (node && !PtInRect(node->DisplayRect(true), Point(x, y))) node = nullptr;
    // Repaints only when the hot node changes, not on every movement of the pointer.
    if (node == hot_) return;
    hot_ = node;
    Invalidate();
}

void TTreeView::CMMouseLeave(TMessage& message)
{
    TCustomControl::CMMouseLeave(message);
    if (!hot_) return;
    hot_ = nullptr;
    Invalidate();
}

void TTreeView::KeyDown(Word& key, TShiftState shift)
{
    // The inherited handler goes first and may change the tree or set key to 0, so the rows are
    // read afterwards and the switch sees the key as it left it.
    TCustomControl::KeyDown(key, shift);
    const auto shown = rows();
    if (shown.empty()) return;
    const int count = static_cast<int>(shown.size());
    // Without a selection, or with a hidden one, the row is -1; Down then goes to the first row
    // and Up is sent there explicitly.
    int row = selected_ ? rowOf(selected_) : -1;
    // Steps past either end stop at the first or last row, so the cases below need no checks of
    // their own.
    auto at = [&](int r) { return shown[static_cast<size_t>(std::clamp(r, 0, count - 1))]; };
    switch (key) {
    case VK_UP: selectByUser(at(row < 0 ? 0 : row - 1)); break;
    case VK_DOWN: selectByUser(at(row + 1)); break;
    case VK_HOME: selectByUser(at(0)); break;
    case VK_END: selectByUser(at(count - 1)); break;
    // A page step is one row short of the view, which leaves one row in common: from row 10 with 6
    // visible rows it goes to 5, and VK_NEXT goes to 15.
    case VK_PRIOR: selectByUser(at(row - visibleRows() + 1)); break;
    case VK_NEXT: selectByUser(at(row + visibleRows() - 1)); break;
    case VK_LEFT:
        // Left first closes an open node and then moves to its parent. At a closed root the parent
        // is null, which selectByUser ignores.
        if (!selected_) return;
        if (selected_->Expanded() && selected_->HasChildren())
            selected_->Collapse(false);
        else
            selectByUser(selected_->Parent());
        break;
    case VK_RIGHT:
        // Right opens a closed node first and only on the next press enters it. A node without
        // children leaves the key unhandled.
        if (!selected_ || !selected_->HasChildren()) return;
        if (!selected_->Expanded())
            selected_->Expand(false);
        else
            selectByUser(selected_->GetFirstChild());
        break;
    case 0x6B:  // numeric +
        if (selected_) selected_->Expand(false);
        break;
    case 0x6D:  // numeric -
        if (selected_) selected_->Collapse(false);
        break;
    default: return;
    }
    // Marks the key as used; the cases that return early leave it for others.
    key = 0;
}

bool TTreeView::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    // One notch of 120 moves three rows, and a positive turn moves up. setTopRow keeps the result
    // in range.
    setTopRow(topRow_ - wheelDelta / 40);
    return true;
}

void TTreeView::Paint()
{
    TCanvas& c = *Canvas();
    c.SetFont(Font());
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    const auto shown = rows();
    const int h = ItemHeight();
    const int lineColumnShift = showRoot_ ? 1 : 0;
    auto columnCentre = [&](int column) { return column * indent_ + indent_ / 2 + 2 - scrollX_; };
    // Sets every second pixel, both ends included: from 0 to 15 it draws 0, 2 and so on to 14. A
    // vertical line advances y, any other x.
    auto dotted = [&](int x1, int y1, int x2, int y2) {
        for (int x = x1, y = y1; x <= x2 && y <= y2; (x1 == x2 ? y : x) += 2) c.SetPixels(x, y, clGrayText);
    };
    for (int row = topRow_; row < static_cast<int>(shown.size()); ++row) {
        const TTreeNode* node = shown[static_cast<size_t>(row)];
        const int top = (row - topRow_) * h;
        // Rows are drawn while their top is inside the view, so the last one may be cut off at the
        // bottom.
        if (top >= ClientHeight()) break;
        const int mid = top + h / 2;
        const int column = node->Level() + lineColumnShift - 1;
        if (showLines_ && column >= 0) {
            // Lines of the parents that go on below this row.
            int ancestorColumn = column - 1;
            // Goes outwards one ancestor and one column at a time; an ancestor without a next
            // sibling leaves its column empty. Without the root column the loop stops before the
            // top level.
            for (const TTreeNode* p = node->Parent(); p && ancestorColumn >= 0; p = p->Parent(), --ancestorColumn)
                if (p->getNextSibling())
                    dotted(columnCentre(ancestorColumn), top, columnCentre(ancestorColumn), top + h - 1);
            const int x = columnCentre(column);
            // The line starts at the middle only for the very first root, which has nothing above
            // it, and ends at the middle for a last sibling, forming the corner.
            const bool above = node->Parent() || node->getPrevSibling();
            dotted(x, above ? top : mid, x, node->getNextSibling() ? top + h - 1 : mid);
            dotted(x, mid, (column + 1) * indent_ - scrollX_, mid);
        }
        const TRect button = buttonRect(node, row);
        if (button.Right > button.Left) {
            // The button is painted over the lines, so its box is filled first to keep them from
            // showing through.
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(Color());
            c.FillRect(button);
            c.Brush()->SetColor(clGrayText);
            c.FrameRect(button);
            const int bx = (button.Left + button.Right) / 2, by = (button.Top + button.Bottom) / 2;
            c.Pen()->SetStyle(psSolid);
            c.Pen()->SetColor(clWindowText);
            c.MoveTo(button.Left + 2, by);
            c.LineTo(button.Right - 2, by);
            // The horizontal stroke alone means open; the vertical one added here makes the plus
            // of a closed node.
            if (!node->Expanded()) {
                c.MoveTo(bx, button.Top + 2);
                c.LineTo(bx, button.Bottom - 2);
            }
        }
        const int left = textLeft(node);
        const bool selected = node == selected_;
        if (images_) {
            // A selected node without a selected image of its own falls back to its normal one; a
            // negative index draws no image but still keeps the space.
            const int index = selected && node->SelectedIndex() >= 0 ? node->SelectedIndex() : node->ImageIndex();
            if (index >= 0) images_->Draw(&c, left - images_->Width() - 2, top + (h - images_->Height()) / 2, index);
        }
        const TRect text = Rect(left, top, left + c.TextWidth(node->Text()) + 2 * TextPadding, top + h);
        const bool focused = Focused();
        TColor back = Color(), fore = IsEnabledInTree() ? Font()->Color() : clGrayText;
        // With the focus, the selection has the highlight colours. Without it, it turns grey, or
        // looks like any other row when hideSelection_ is set.
        if (selected && focused) {
            back = clHighlight;
            fore = clHighlightText;
        } else if (selected && !hideSelection_) {
            back = clBtnFace;
            fore = clBtnText;
        }
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(back);
        c.FillRect(text);
        // The box behind the text is already filled, so the text is drawn with a clear brush.
        c.Brush()->SetStyle(bsClear);
        c.Font()->SetColor(node == hot_ && !selected ? clHotLight : fore);
        c.Font()->SetStyle(node == hot_ ? Font()->Style() + TFontStyles{fsUnderline} : Font()->Style());
        TRect inner = Rect(text.Left + TextPadding, top, text.Right, top + h);
        // DT_NOPREFIX keeps an ampersand in a node's text as a visible character.
        DrawText(tvforms::Ready(c), node->Text(), inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // The style is put back before the next row, whose text width is measured with this same
        // font.
        c.Font()->SetStyle(Font()->Style());
        if (selected && focused) c.DrawFocusRect(text);
    }
    c.Font()->SetColor(Font()->Color());
}

void TTreeView::PaintNonClient(TCanvas& canvas)
{
    const int w = borderStyle_ == bsSingle ? 2 : 0;
    if (w == 0) {
        TCustomControl::PaintNonClient(canvas);
    } else {
        // The edge is drawn in outer coordinates, around the client area and the bars together.
        TRect r = Rect(0, 0, Width(), Height());
        DrawEdge(tvforms::Ready(canvas), r, EDGE_SUNKEN, BF_RECT);
    }
    // The corner where the two bars meet belongs to neither.
    if (vbarShown_ && hbarShown_) {
        // Paint covers only the client area and each bar only its own strip, so this square has to
        // be filled here.
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect(Rect(Width() - w - ScrollBarSize, Height() - w - ScrollBarSize, Width() - w, Height() - w));
    }
}

void RegisterTreeViews() { RegisterClass(TTreeView::StaticClass()); }
