// TPageControl and TTabSheet: tabs painted by the control itself, pages as child windows of which
// only the active one is visible.
#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls_p.h"

using tvforms::ActiveLift;
using tvforms::MeasureCanvas;
using tvforms::TabPadding;

namespace {
// DisplayRect shrinks by this and Paint grows the result by it again to find the frame, so both
// must use the same value.
constexpr int FrameWidth = 4;  // between the frame and the pages
}  // namespace

// ---- TTabSheet ---------------------------------------------------------------------------------

TV_PUBLISHED(TTabSheet)
{
    Prop("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption);
    Prop("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, true);
    Prop("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex, -1);
    Prop("Highlighted", &TTabSheet::Highlighted, &TTabSheet::SetHighlighted, false);
    PropColor("Color", &TTabSheet::Color, &TTabSheet::SetColor, clBtnFace).Stored(&TTabSheet::IsColorStored);
    Prop("ParentColor", &TTabSheet::ParentColor, &TTabSheet::SetParentColor, true);
    // The page control shows the active page and hides the others.
    Prop("Visible", &TTabSheet::Visible, &TTabSheet::SetVisible, true).Stored(false);
    Prop("OnShow", &TTabSheet::OnShow, &TTabSheet::SetOnShow);
    Prop("OnHide", &TTabSheet::OnHide, &TTabSheet::SetOnHide);
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(TControlStyle{csAcceptsControls, csClickEvents, csSetCaption, csDoubleClicks, csParentBackground});
    SetColor(clBtnFace);
    SetParentColor(true);  // the face colour until it has a parent
    // A page starts hidden; the page control shows it once it becomes the active one.
    SetVisibleState(false);
}

// Leaves the page control before destruction goes on, so that another page can take over while
// this one is still whole.
void TTabSheet::BeforeDestruction()
{
    if (pageControl_) pageControl_->removePage(this);
    TWinControl::BeforeDestruction();
}

// Only the parent is set here; ParentChanged does the joining and leaving.
void TTabSheet::SetPageControl(TPageControl* value) { SetParent(value); }

// Counts pages with hidden tabs too, unlike TabIndex.
int TTabSheet::PageIndex() const
{
    if (!pageControl_) return -1;
    const auto& p = pageControl_->pages_;
    return static_cast<int>(std::find(p.begin(), p.end(), this) - p.begin());
}

void TTabSheet::SetPageIndex(int value)
{
    if (!pageControl_) return;
    auto& p = pageControl_->pages_;
    // Clamped to the count before the erase, which is also the last valid insert place after it.
    // With pages A, B, C, moving A to 5 gives 2; the erase leaves B, C and the insert makes B, C,
    // A. The active page is held by pointer and stays active.
    value = std::clamp(value, 0, static_cast<int>(p.size()) - 1);
    std::erase(p, this);
    p.insert(p.begin() + value, this);
    pageControl_->tabsChanged();
}

// Position among the visible tabs only: with A, B, C and B's tab hidden, C has PageIndex 2 but
// TabIndex 1. A page without a tab answers -1.
int TTabSheet::TabIndex() const
{
    if (!pageControl_ || !tabVisible_) return -1;
    int index = 0;
    for (TTabSheet* s : pageControl_->pages_) {
        if (s == this) return index;
        if (s->tabVisible_) ++index;
    }
    return -1;
}

// Hiding the active page's tab moves on to the next page with a tab, or to none; showing a tab
// while no page is active makes its page the active one. Neither asks OnChanging nor runs
// OnChange.
void TTabSheet::SetTabVisible(bool value)
{
    if (tabVisible_ == value) return;
    tabVisible_ = value;
    if (!pageControl_) return;
    // A page whose tab goes away stops being the active one.
    if (!value && pageControl_->activePage_ == this)
        pageControl_->SetActivePage(pageControl_->FindNextPage(this, true, true));
    else if (value && !pageControl_->activePage_)
        pageControl_->SetActivePage(this);
    pageControl_->tabsChanged();
}

void TTabSheet::ParentChanged()
{
    auto* now = dynamic_cast<TPageControl*>(Parent());
    if (now == pageControl_) return;
    if (pageControl_) pageControl_->removePage(this);
    // Set before insertPage, because SetActivePage refuses a page whose pageControl_ is another
    // control.
    pageControl_ = now;
    if (now) now->insertPage(this);
}

void TTabSheet::CMTextChanged(TMessage& m)
{
    TWinControl::CMTextChanged(m);
    // A new caption can change the tab's width and, with MultiLine, the number of rows and so the
    // page area.
    if (pageControl_) pageControl_->tabsChanged();
}

void TTabSheet::VisibleChanged()
{
    TWinControl::VisibleChanged();
    // OnShow and OnHide follow the page's visibility, but stay quiet while it is being read in or
    // destroyed.
    if (IsLoading() || IsDestroying()) return;
    const TNotifyEvent& e = Visible() ? onShow_ : onHide_;
    if (e) e(this);
}

// ---- TPageControl ------------------------------------------------------------------------------

TV_PUBLISHED(TPageControl)
{
    Prop("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
    PropColor("Color", &TPageControl::Color, &TPageControl::SetColor, clBtnFace).Stored(&TPageControl::IsColorStored);
    Prop("ParentColor", &TPageControl::ParentColor, &TPageControl::SetParentColor, false);
    Prop("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack, false);
    Prop("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine, false);
    Prop("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight, 0);
    Prop("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth, 0);
    Prop("TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop, true);
    Prop("OnChange", &TPageControl::OnChange, &TPageControl::SetOnChange);
    Prop("OnChanging", &TPageControl::OnChanging, &TPageControl::SetOnChanging);
}

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner)
{
    SetControlStyle(TControlStyle{csDoubleClicks, csOpaque});
    SetTabStop(true);
    SetColor(clBtnFace);
    SetParentColor(false);
    SetBounds(0, 0, 289, 193);
}

// A page can outlive the control, so its back pointer is cleared to keep it from calling into a
// dead one.
TPageControl::~TPageControl()
{
    for (TTabSheet* s : pages_) s->pageControl_ = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return pages_[static_cast<size_t>(index)];
}

void TPageControl::insertPage(TTabSheet* page)
{
    // Added before DisplayRect is asked, so the area already leaves room for the new page's tab.
    pages_.push_back(page);
    page->SetBounds(DisplayRect().Left, DisplayRect().Top, DisplayRect().Width(), DisplayRect().Height());
    // The first page with a tab becomes active by itself, except while loading, when Loaded makes
    // the choice.
    if (!activePage_ && page->TabVisible() && !IsLoading())
        SetActivePage(page);
    else
        page->SetVisible(page == activePage_);
    tabsChanged();
}

void TPageControl::removePage(TTabSheet* page)
{
    // Chosen before the erase, since FindNextPage starts from the page's position. With A, B, C,
    // removing an active B picks C, and removing an active C wraps round to A.
    TTabSheet* next = activePage_ == page ? FindNextPage(page, true, true) : activePage_;
    std::erase(pages_, page);
    if (next == page) next = nullptr;
    if (activePage_ == page) {
        // Cleared first, so SetActivePage doesn't touch the leaving page as the old one to hide.
        activePage_ = nullptr;
        if (!IsDestroying()) SetActivePage(next);
    }
    // The page indexes have shifted, so the remembered hot tab could mean another page.
    hotTab_ = -1;
    tabsChanged();
}

// Switches pages without asking OnChanging or running OnChange; callers acting for the user do
// that around it. Null leaves no page active, and a page of another control is ignored.
void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->pageControl_ != this) return;
    if (IsLoading()) {
        // Pages read later are still to come: showing waits for Loaded.
        activePage_ = page;
        return;
    }
    // An active page that isn't visible yet goes on, so that it gets shown.
    if (page == activePage_ && (!page || page->Visible())) return;
    TTabSheet* old = activePage_;
    // Set before any page's visibility changes, so OnShow and OnHide handlers already see the new
    // page. The new page is shown before the old one is hidden, which leaves no empty moment
    // between them.
    activePage_ = page;
    if (page) {
        TRect r = DisplayRect();
        page->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        page->BringToFront();
        page->SetVisible(true);
    }
    if (old && old != page) old->SetVisible(false);
    Invalidate();
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

// An index out of range leaves no page active, where Pages would throw.
void TPageControl::SetActivePageIndex(int index)
{
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

int TPageControl::TabIndex() const { return activePage_ ? activePage_->TabIndex() : -1; }

void TPageControl::SetTabIndex(int index)
{
    // The test for index >= 0 matters because pages without a tab answer -1; without it, -1 would
    // activate such a page.
    for (TTabSheet* s : pages_)
        if (s->TabIndex() == index && index >= 0) return SetActivePage(s);
    SetActivePage(nullptr);
}

// Walks round the pages from current, wrapping at the ends, and never answers current itself, so a
// lone page gives nullptr.
TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const
{
    const int n = PageCount();
    if (n == 0) return nullptr;
    auto at = std::find(pages_.begin(), pages_.end(), current);
    // An unknown or null current starts one step before the end wanted: with 3 pages, forward
    // starts at 2 and first tries 0, backward starts at 0 and first tries 2.
    int start = at == pages_.end() ? (goForward ? n - 1 : 0) : static_cast<int>(at - pages_.begin());
    int i = start;
    for (int step = 0; step < n; ++step) {
        // Adding n before the backward step keeps the remainder from going negative.
        i = goForward ? (i + 1) % n : (i + n - 1) % n;
        TTabSheet* s = pages_[static_cast<size_t>(i)];
        if (s != current && (!checkTabVisible || s->TabVisible())) return s;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible)
{
    TTabSheet* next = FindNextPage(activePage_, goForward, checkTabVisible);
    // OnChanging is asked only when there really is another page to go to.
    if (!next || next == activePage_ || !CanChange()) return;
    SetActivePage(next);
    Change();
}

void TPageControl::SetHotTrack(bool value)
{
    hotTrack_ = value;
    if (!value) hotTab_ = -1;
    Invalidate();
}

// Zero, or anything below it, means a height taken from the font.
void TPageControl::SetTabHeight(int value)
{
    tabHeight_ = std::max(0, value);
    tabsChanged();
}

void TPageControl::SetMultiLine(bool value)
{
    if (multiLine_ == value) return;
    multiLine_ = value;
    tabsChanged();
}

void TPageControl::SetTabWidth(int value)
{
    tabWidth_ = std::max(0, value);
    tabsChanged();
}

int TPageControl::rowHeight() const
{
    if (tabHeight_ > 0) return tabHeight_;
    TCanvas& c = MeasureCanvas();
    c.SetFont(Font());
    // "Wg" has both a tall letter and one reaching below the line. Text 13 pixels high gives rows
    // of 19.
    return c.TextHeight("Wg") + 6;
}

// Tabs in one row, or, with MultiLine, in as many rows as keep each within the control's width.
std::vector<TRect> TPageControl::tabRects(int* rows) const
{
    // One rectangle per page, by page index. A page without a tab keeps an empty one, which Paint
    // skips and no point hits.
    std::vector<TRect> rects(pages_.size());
    TCanvas& c = MeasureCanvas();
    c.SetFont(Font());
    // Space of ActiveLift is kept at the edges because Paint enlarges the active tab by that much.
    const int h = rowHeight(), right = ClientWidth() - ActiveLift;
    int x = ActiveLift, row = 0;
    bool any = false;
    for (size_t i = 0; i < pages_.size(); ++i) {
        const TTabSheet* s = pages_[i];
        if (!s->TabVisible()) continue;
        String caption = s->Caption();
        // The ampersand marks the shortcut letter and isn't drawn, so it mustn't count in the
        // width.
        std::erase(caption, '&');
        const int w = tabWidth_ > 0 ? tabWidth_ : c.TextWidth(caption) + 2 * TabPadding;
        // The first tab of a row never wraps, even if wider than the control, so no row is left
        // empty. With tabs 100 wide, a client width of 250 and ActiveLift under 25, the third tab
        // starts row 1.
        if (multiLine_ && x > ActiveLift && x + w > right) {
            x = ActiveLift;
            ++row;
        }
        const int top = ActiveLift + row * h;
        rects[i] = Rect(x, top, x + w, top + h);
        x += w;
        any = true;
    }
    // No visible tab means 0 rows, and DisplayRect then leaves no strip for tabs.
    if (rows) *rows = any ? row + 1 : 0;
    return rects;
}

TRect TPageControl::TabRect(int pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= PageCount()) return {};
    return tabRects()[static_cast<size_t>(pageIndex)];
}

// Answers a page index, not a tab index, so callers can use it on pages_ directly.
int TPageControl::IndexOfTabAt(int x, int y) const
{
    for (int i = 0; i < PageCount(); ++i)
        if (PtInRect(TabRect(i), Point(x, y))) return i;
    return -1;
}

// The page area below the tab rows and inside the frame. For a client area of 289 by 193 and one
// row 20 high, it runs from 4 to 285 across and from ActiveLift + 24 to 189 down. A control too
// small for it gets an empty area, not an inverted one.
TRect TPageControl::DisplayRect() const
{
    TRect r = ClientRect();
    int rows = 0;
    tabRects(&rows);
    if (rows > 0) r.Top += ActiveLift + rows * rowHeight();
    InflateRect(r, -FrameWidth, -FrameWidth);
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

void TPageControl::AdjustClientRect(TRect& rect) { rect = DisplayRect(); }

void TPageControl::AlignControls(TControl* control, TRect& rect)
{
    // Hidden pages are sized as well, so each fills the page area whatever its own alignment says.
    for (TTabSheet* s : pages_) s->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    TCustomControl::AlignControls(control, rect);
}

void TPageControl::tabsChanged()
{
    if (IsLoading()) return;
    // The number of rows may have changed, and with it the area the pages fill. While loading this
    // is put off to the single call in Loaded.
    Realign();
    Invalidate();
}

void TPageControl::Loaded()
{
    TCustomControl::Loaded();
    // While loading, SetActivePage only noted the page; without one, the first page with a tab is
    // taken.
    TTabSheet* page = activePage_;
    if (!page) page = FindNextPage(nullptr, true, true);
    // Cleared so that SetActivePage doesn't take the page for already shown and return before
    // giving it its bounds.
    activePage_ = nullptr;
    for (TTabSheet* s : pages_)
        if (s != page) s->SetVisible(false);
    SetActivePage(page);
    tabsChanged();
}

// Without a handler the change is allowed.
bool TPageControl::CanChange()
{
    bool allow = true;
    if (onChanging_) onChanging_(this, allow);
    return allow;
}

void TPageControl::Change()
{
    if (onChange_) onChange_(this);
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    int index = IndexOfTabAt(x, y);
    if (index < 0) return;
    TTabSheet* page = pages_[static_cast<size_t>(index)];
    if (page == activePage_) return;
    // A refusal leaves both the page and the focus as they were. OnChange comes last, when the new
    // page is already up.
    if (!CanChange()) return;
    SetActivePage(page);
    if (CanFocus()) SetFocus();
    Change();
}

void TPageControl::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (!hotTrack_) return;
    int index = IndexOfTabAt(x, y);
    // Repaints only when the pointer crosses to another tab, not on each move.
    if (index == hotTab_) return;
    hotTab_ = index;
    Invalidate();
}

void TPageControl::CMMouseLeave(TMessage& m)
{
    TCustomControl::CMMouseLeave(m);
    if (hotTab_ < 0) return;
    hotTab_ = -1;
    Invalidate();
}

void TPageControl::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    // Pages first, in page order, so a stored description reads them back in that order.
    for (TTabSheet* s : pages_)
        if (s->Owner() == root) proc(s);
    // Other child controls follow; pages are left out here because they were already reported
    // above.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Owner() == root && !dynamic_cast<TTabSheet*>(c)) proc(c);
    }
}

void TPageControl::Paint()
{
    TCanvas& c = *Canvas();
    c.SetFont(Font());
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
    TRect frame = DisplayRect();
    // Undoes the inset made by DisplayRect, so the frame's top lies where the last tab row ends.
    InflateRect(frame, FrameWidth, FrameWidth);
    DrawEdge(tvforms::Ready(c), frame, EDGE_RAISED, BF_RECT | BF_SOFT);
    for (int i = 0; i < PageCount(); ++i) {
        TRect r = TabRect(i);
        if (IsRectEmpty(r)) continue;
        TTabSheet* s = pages_[static_cast<size_t>(i)];
        const bool active = s == activePage_;
        if (active) {
            r.Left -= ActiveLift;
            r.Right += ActiveLift;
            r.Top -= ActiveLift;
            // Reaches one pixel over the frame drawn earlier, so an active tab in the last row
            // opens into its page.
            r.Bottom += 1;
        }
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(s->Highlighted() ? clBtnHighlight : Color());
        c.FillRect(r);
        TRect edge = r;
        DrawEdge(tvforms::Ready(c), edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
        // With a clear brush the caption doesn't paint a box over the tab's face.
        c.Brush()->SetStyle(bsClear);
        // The hot colour is for inactive tabs only, and the grey of a disabled page or control
        // overrides it.
        c.Font()->SetColor(hotTrack_ && i == hotTab_ && !active ? clHighlight : Font()->Color());
        if (!IsEnabledInTree() || !s->Enabled()) c.Font()->SetColor(clGrayText);
        TRect text = r;
        DrawText(tvforms::Ready(c), s->Caption(), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        c.Font()->SetColor(Font()->Color());
    }
}

void TTabSheet::SetHighlighted(bool value)
{
    if (value == highlighted_) return;
    highlighted_ = value;
    // Only the tab's fill colour depends on this, so a repaint is enough and nothing is laid out
    // again.
    if (pageControl_) pageControl_->Invalidate();
}

void RegisterPageControls() { RegisterClasses({&TPageControl::StaticClass(), &TTabSheet::StaticClass()}); }
