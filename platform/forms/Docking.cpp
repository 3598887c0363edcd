// Docking: dock sites and their clients, the dock drag's target and drop, floating windows.
#include "platform/forms/Docking.h"

#include <algorithm>

#include "platform/classes/Published.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/Messages.h"

namespace {

// The window rectangle of a control on the screen (frame included).
TRect ScreenBounds(const TControl& control)
{
    // Left and Top count from the parent's client area, so the parent converts them; without a
    // parent they are screen coordinates already.
    const TPoint origin = control.Parent() ? control.Parent()->ClientToScreen(TPoint{control.Left(), control.Top()})
                                           : TPoint{control.Left(), control.Top()};
    return Bounds(origin.X, origin.Y, control.Width(), control.Height());
}

// Counts the control itself and its ancestors: null gives 0, a window without a parent 1, a panel
// on it 2. FindDockSite compares these numbers to prefer the more deeply nested site.
int DockDepth(const TControl* control)
{
    int depth = 0;
    for (; control; control = control->Parent()) ++depth;
    return depth;
}

void CollectDockSites(TWinControl* root, const TControl* client, std::vector<TWinControl*>& sites)
{
    // A hidden window ends the walk for its whole subtree. So does the client, which therefore
    // can't be docked into itself or into something it contains.
    if (!root->Visible() || root == client) return;
    // A site goes into the list before the sites inside it; FindDockSite relies on the list order
    // when two depths are equal.
    if (root->DockSite()) sites.push_back(root);
    for (int i = 0; i < root->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(root->Controls(i))) CollectDockSites(w, client, sites);
}

// The site that takes client at the screen point: of the sites whose influence holds the point
// and that can dock it, the innermost, else the one found last (nearer the top).
TWinControl* FindDockSite(TControl* client, TPoint screen)
{
    std::vector<TWinControl*> sites;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        // A floating client's own window would only take it back where it is.
        if (form == client->HostDockSite() && client->Floating()) continue;
        CollectDockSites(form, client, sites);
    }
    TWinControl* best = nullptr;
    for (TWinControl* site : sites) {
        TRect influence = ScreenBounds(*site);
        // The site attracts from 10 pixels outside its edges: one spanning 100 to 200 reaches from
        // 90 to 210. GetSiteInfo may then change the rectangle or refuse the client.
        InflateRect(influence, 10, 10);
        bool canDock = true;
        site->GetSiteInfo(client, influence, screen, canDock);
        // The site's event handler may have destroyed the client. Null ends the search, and
        // DragMove tests the client again before it goes on.
        if (!tvforms::IsLive(client)) return nullptr;
        if (!canDock || !PtInRect(influence, screen)) continue;
        // With >= a later site of the same depth replaces the earlier one. A panel on a form
        // (depth 2) beats its form (depth 1), and a form that comes later in the list does not
        // displace the panel.
        if (!best || DockDepth(site) >= DockDepth(best)) best = site;
    }
    return best;
}

}  // namespace

// ---- TDragDockObject ----

TDragDockObject::TDragDockObject(TControl* control) : control_(control)
{
    // The outline starts where the control is now; DragMove and ManualDock replace it. Without a
    // control it keeps its initial value.
    if (control) dockRect_ = ScreenBounds(*control);
}

TV_PUBLISHED(TDragDockObject) {}

// ---- the floating window ----

TCustomDockForm::TCustomDockForm(TComponent* owner) : TCustomForm(owner)
{
    SetBorderStyle(bsSizeToolWin);
    // As a dock site the window is found by CollectDockSites, so further controls can be docked
    // into it beside the first.
    SetDockSite(true);
}

// Runs at the end of TControl::dock, for the site left and for the site entered. Once the last
// client is gone the window has no purpose and gives itself up; the IsDestroying test keeps a
// window that is already going from doing so again.
void TCustomDockForm::DockClientsChanged()
{
    TCustomForm::DockClientsChanged();
    if (DockClientCount() == 0 && !IsDestroying()) {
        Hide();
        Release();
    }
}

TV_PUBLISHED(TCustomDockForm) {}

// ---- the client ----

bool TControl::Floating() const { return dynamic_cast<const TCustomDockForm*>(hostDockSite_) != nullptr; }

// Moves the control between sites and keeps hostDockSite_ and the sites' dockClients_ lists in
// step. The bookkeeping comes first, then parent and bounds, and the sites are told last, when
// they can measure the finished state. A null site leaves the control without host and parent.
// Nobody is asked here: callers get the old site's consent through DoUnDock beforehand.
void TControl::dock(TWinControl* site, const TRect& rect)
{
    TWinControl* old = hostDockSite_;
    if (old != site) {
        // The size it has while free is the size it floats with.
        if (!old || Floating()) {
            // A move from one ordinary site to another skips this, because the width and height
            // there are the docked ones.
            undockWidth_ = width_;
            undockHeight_ = height_;
        }
        if (old) std::erase(old->dockClients_, this);
        // The floating window's fill does not come along.
        if (Floating()) SetAlign(alNone);
        // Floating() reads hostDockSite_, so both tests above have to run before it changes.
        hostDockSite_ = site;
        if (site) site->dockClients_.push_back(this);
    }
    SetParent(site);
    SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    // The old site is told after the client has left its list, so a floating window sees a count
    // of 0 and closes. Reparenting can run handlers that destroy the old site, hence the IsLive
    // test.
    if (old && old != site && tvforms::IsLive(old)) old->DockClientsChanged();
    if (site) site->DockClientsChanged();
}

// Docks without a mouse but by the route of a drop: a temporary drag object goes through DockDrop
// and CMDockClient to dock(). A null site floats the control where it stands. The answer is false
// when the present site's OnUnDock refuses.
bool TControl::ManualDock(TWinControl* site, TControl* dropControl, TAlign side)
{
    if (!site) return ManualFloat(ScreenBounds(*this));
    if (hostDockSite_ && hostDockSite_ != site && !hostDockSite_->DoUnDock(site, this)) return false;
    TDragDockObject dock(this);
    const TPoint origin = site->ClientToScreen(TPoint{0, 0});
    // The outline is laid on the site's client origin with the control's present size, which
    // CMDockClient converts back to position 0, 0.
    dock.SetDockRect(Bounds(origin.X, origin.Y, width_, height_));
    dock.SetDropAlign(side);
    dock.SetDropOnControl(dropControl);
    dock.SetDragTarget(site);
    site->DockDrop(&dock, 0, 0);
    return true;
}

// Puts the control into a new floating window, also when it floats already; the former window then
// closes through DockClientsChanged. The size in screenRect is that of the client area, so the
// window is larger by its frame.
bool TControl::ManualFloat(const TRect& screenRect)
{
    if (hostDockSite_ && !hostDockSite_->DoUnDock(nullptr, this)) return false;
    // Owned with the control, so the window never outlives what it holds.
    auto* host = new TCustomDockForm(Owner() ? Owner() : static_cast<TComponent*>(Application));
    host->SetLeft(screenRect.Left);
    host->SetTop(screenRect.Top);
    host->SetClientWidth(screenRect.Width());
    host->SetClientHeight(screenRect.Height());
    // An alignment kept from the former site would fight the bounds that dock() sets. alClient
    // follows once the window is the parent, so that the control fills this window and not the old
    // one.
    SetAlign(alNone);
    dock(host, Rect(0, 0, screenRect.Width(), screenRect.Height()));
    SetAlign(alClient);
    host->Show();
    return true;
}

void TControl::DoStartDock(TObject*& dragObject)
{
    if (onStartDock_) onStartDock_(this, dragObject);
}

// The target is the site docked into, or null when the control floated or stayed where it was.
void TControl::DoEndDock(TObject* target, int x, int y)
{
    if (onEndDock_) onEndDock_(this, target, x, y);
}

// ---- the site ----

TControl* TWinControl::DockClients(int index) const
{
    if (index < 0 || index >= DockClientCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return dockClients_[static_cast<size_t>(index)];
}

// Without a handler the caller's rectangle and canDock stand, so a dock site takes any client by
// default.
void TWinControl::GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock)
{
    if (onGetSiteInfo_) onGetSiteInfo_(this, client, influenceRect, mousePos, canDock);
}

void TWinControl::DockOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    if (onDockOver_) onDockOver_(this, source, x, y, state, accept);
}

// The message docks the client before OnDockDrop runs, so the handler finds it in its new place.
void TWinControl::DockDrop(TObject* source, int x, int y)
{
    Perform(CM_DOCKCLIENT, reinterpret_cast<intptr>(source), MakeLParam(x, y));
    if (onDockDrop_) onDockDrop_(this, source, x, y);
}

// Asks without changing anything; a null newTarget means that the client is going to float.
// Without a handler the answer is yes.
bool TWinControl::DoUnDock(TWinControl* newTarget, TControl* client)
{
    bool allow = true;
    if (onUnDock_) onUnDock_(this, client, newTarget, allow);
    return allow;
}

void TWinControl::CMDockClient(TMessage& m)
{
    auto* source = reinterpret_cast<TDragDockObject*>(m.WParam);
    m.Result = 0;
    if (!source || !source->Control()) return;
    TControl* client = source->Control();
    const TRect r = source->DockRect();
    // Where its outline was dropped, but inside the site: a drop near an edge does not leave part
    // of it out of sight (a control larger than the site starts at its origin).
    const TPoint dropped = ScreenToClient(r.TopLeft());
    // In a room of 300 a size of 100 dropped at 250 moves back to 200, and one dropped at -20 goes
    // to 0. A size of 400 gives room - size = -100, which the outer max turns into 0.
    const auto inside = [](int at, int size, int room) { return std::max(0, std::min(at, room - size)); };
    const TPoint at{inside(dropped.X, r.Width(), ClientWidth()), inside(dropped.Y, r.Height(), ClientHeight())};
    // The old alignment is lifted so that the bounds hold while docking, and the requested one is
    // set when the site is already the parent. With alNone as drop alignment the client keeps its
    // own.
    if (source->DropAlign() != alNone) client->SetAlign(alNone);
    client->dock(this, Bounds(at.X, at.Y, r.Width(), r.Height()));
    if (source->DropAlign() != alNone) client->SetAlign(source->DropAlign());
}

void TWinControl::DockClientsChanged()
{
    if (AutoSize()) AdjustSize();
}

// A dock site measures its visible docked clients: their furthest right and bottom edges give the
// size, and a site without visible clients shrinks to 0. Other controls use the inherited rule.
bool TWinControl::CanAutoSize(int& newWidth, int& newHeight)
{
    if (!dockSite_) return TControl::CanAutoSize(newWidth, newHeight);
    int right = 0, bottom = 0;
    for (TControl* c : dockClients_) {
        if (!c->Visible()) continue;
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    // The frame and what the site keeps inside its client area (a bevel) stay around the clients.
    const TRect m = GetClientMargins();
    TRect inner = ClientRect();
    AdjustClientRect(inner);
    // Example: a client reaching to 102, a client width of 200 with inner.Right at 198 and margins
    // of 1 on both sides give 102 + 2 + 2 = 106.
    const int width = right > 0 ? right + ClientWidth() - inner.Right + m.Left + m.Right : 0;
    const int height = bottom > 0 ? bottom + ClientHeight() - inner.Bottom + m.Top + m.Bottom : 0;
    // A site aligned to an edge gets its length from the parent, so only its thickness follows the
    // clients.
    switch (Align()) {
    case alTop:
    case alBottom: newHeight = height; break;
    case alLeft:
    case alRight: newWidth = width; break;
    default:
        newWidth = width;
        newHeight = height;
        break;
    }
    return true;
}

// ---- the drag ----

void TDragDockObject::DragMove(TPoint screen, TPoint start, const TRect& startRect)
{
    dragPos_ = screen;
    // The outline moves by the distance from the start point: from (100, 100) to (130, 90) it goes
    // 30 right and 10 up.
    dockRect_ = Bounds(startRect.Left + screen.X - start.X, startRect.Top + screen.Y - start.Y, startRect.Width(),
                       startRect.Height());
    TWinControl* old = dragTarget_;
    TWinControl* site = FindDockSite(control_, screen);
    if (!tvforms::IsLive(control_)) return;
    // Cleared before handlers run, so an early return below leaves no outdated target behind.
    dragTarget_ = nullptr;
    accepted_ = false;
    // The site left hears of it before the new one is entered; its answer is not used.
    if (old && old != site && tvforms::IsLive(old)) {
        const TPoint p = old->ScreenToClient(screen);
        bool ignored = true;
        old->DockOver(this, p.X, p.Y, dsDragLeave, ignored);
    }
    if (!site || !tvforms::IsLive(control_) || !tvforms::IsLive(site)) return;
    const TPoint p = site->ScreenToClient(screen);
    bool accept = true;
    site->DockOver(this, p.X, p.Y, site == old ? dsDragMove : dsDragEnter, accept);
    // A refusing site is recorded too. DragDrop then neither docks nor floats the control, whereas
    // with no target at all it would float.
    dragTarget_ = site;
    accepted_ = accept;
}

void TDragDockObject::DragDrop(bool drop, TPoint screen)
{
    TControl* client = control_;
    TWinControl* site = dragTarget_;
    TObject* target = nullptr;
    if (drop && site && accepted_) {
        TWinControl* host = client->HostDockSite();
        // A drop on the present host needs no consent to undock. If another host refuses, target
        // stays null and the control remains where it was.
        if (!host || host == site || host->DoUnDock(site, client)) {
            const TPoint p = site->ScreenToClient(screen);
            site->DockDrop(this, p.X, p.Y);
            target = site;
        }
    } else if (drop && !site) {
        client->ManualFloat(dockRect_);
    }
    if (!tvforms::IsLive(client)) return;
    // OnEndDock gets the point relative to the site docked into, otherwise relative to the control
    // itself.
    const TPoint p = target && tvforms::IsLive(site) ? site->ScreenToClient(screen) : client->ScreenToClient(screen);
    client->DoEndDock(target, p.X, p.Y);
}
