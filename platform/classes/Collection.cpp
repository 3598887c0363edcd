/*
 * Keeps an ordered list of items where item and collection point at each other. An item joins
 * through insertItem and leaves through removeItem, which set both sides, call Notify and then
 * report the change; deleting an item detaches it from its own destructor, so a collection is
 * emptied by deleting the last item until none is left. Reports go to Update, held back while
 * updateCount_ is above zero and merged into one call by the outermost EndUpdate. Watchers keep a
 * second two-way link to items and are told when one is destroyed.
 */
#include "platform/classes/Collection.h"

#include <algorithm>

#include "platform/classes/Published.h"
#include "platform/rtl/Exceptions.h"

TV_PUBLISHED(TCollectionItem) {}
TV_PUBLISHED(TCollection) {}
TV_PUBLISHED(TOwnedCollection) {}

// ---- TCollectionItem -------------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

// The derived parts are already gone here, so Notify(item, false) gets an object of which the
// TCollectionItem part is what remains.
TCollectionItem::~TCollectionItem()
{
    if (collection_) collection_->removeItem(this);
    // One at a time: a watcher told may stop watching others.
    while (!watchers_.empty()) {
        TItemWatcher* watcher = watchers_.back();
        watchers_.pop_back();
        // Both sides of the link are cut before the callback, so Watches(item) is already false
        // inside it.
        std::erase(watcher->items_, this);
        if (watcher->onFreed_) watcher->onFreed_(this);
    }
}

void TCollectionItem::SetCollection(TCollection* collection)
{
    // Staying in the same collection keeps ID and position. A real move appends the item to the
    // new list and gives it a new ID there.
    if (collection_ == collection) return;
    if (collection_) collection_->removeItem(this);
    if (collection) collection->insertItem(this);
}

int TCollectionItem::Index() const
{
    if (!collection_) return -1;
    auto& items = collection_->items_;
    auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TCollectionItem::SetIndex(int index)
{
    const int current = Index();
    if (current < 0 || index < 0 || index == current) return;
    auto& items = collection_->items_;
    // Clamped to the last place before the erase. In [A, B, C], moving A to 9 becomes 2; after the
    // erase two items remain, and inserting at 2 gives [B, C, A].
    index = std::min(index, static_cast<int>(items.size()) - 1);
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
    Changed(true);
}

String TCollectionItem::DisplayName() const { return ClassName(); }

String TCollectionItem::GetNamePath() const
{
    if (!collection_) return ClassName();
    return collection_->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

void TCollectionItem::Changed(bool allItems)
{
    if (collection_ && collection_->updateCount_ == 0) collection_->Update(allItems ? nullptr : this);
}

// ---- TItemWatcher ---------------------------------------------------------------------------

void TItemWatcher::Watch(TCollectionItem* item)
{
    // A second Watch of the same item is dropped, so one Unwatch ends it.
    if (!item || Watches(item)) return;
    items_.push_back(item);
    item->watchers_.push_back(this);
}

void TItemWatcher::Unwatch(TCollectionItem* item)
{
    if (!item || !Watches(item)) return;
    std::erase(items_, item);
    std::erase(item->watchers_, this);
}

void TItemWatcher::UnwatchAll()
{
    for (TCollectionItem* item : items_) std::erase(item->watchers_, this);
    items_.clear();
}

bool TItemWatcher::Watches(const TCollectionItem* item) const
{
    return std::find(items_.begin(), items_.end(), item) != items_.end();
}

// ---- TCollection -----------------------------------------------------------------------------

TCollection::TCollection(const TMetaClass& itemClass) : itemClass_(&itemClass) {}

TCollection::~TCollection()
{
    ++updateCount_;  // no Update calls while going
    clearing_ = true;
    while (!items_.empty()) delete items_.back();
}

TCollectionItem* TCollection::Items(int index) const
{
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

TCollectionItem* TCollection::Add() { return itemClass_->CreateItem(this); }

TCollectionItem* TCollection::Insert(int index)
{
    // Add appends and SetIndex then moves the item; the bracket turns both changes into one
    // Update. A negative index leaves the item last.
    BeginUpdate();
    TCollectionItem* item = nullptr;
    try {
        item = Add();
        item->SetIndex(index);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

void TCollection::Delete(int index) { delete Items(index); }

void TCollection::Clear()
{
    if (items_.empty()) return;
    BeginUpdate();
    while (!items_.empty()) delete items_.back();
    EndUpdate();
}

void TCollection::Exchange(int index1, int index2)
{
    // Items throws EListError for a bad index before anything is swapped.
    std::swap(items_.at(static_cast<size_t>(Items(index1)->Index())),
              items_.at(static_cast<size_t>(Items(index2)->Index())));
    Changed();
}

TCollectionItem* TCollection::FindItemID(int id) const
{
    for (TCollectionItem* item : items_)
        if (item->id_ == id) return item;
    return nullptr;
}

void TCollection::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Assigning to itself would clear the items before they could be copied.
    if (other == this) return;
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* item : other->items_) Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::BeginUpdate() { ++updateCount_; }

void TCollection::EndUpdate()
{
    // An EndUpdate without a BeginUpdate is ignored, so the count can't go below zero.
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

String TCollection::GetNamePath() const
{
    TPersistent* owner = GetOwner();
    if (!owner) return ClassName();
    String ownerPath = owner->GetNamePath();
    if (ownerPath.empty()) return ClassName();
    String prop = propName_;
    if (prop.empty()) {
        // The owner's published property that holds us.
        for (const TPropInfo* info : owner->ClassType().Properties())
            if (info->Kind == pkClass && info->Access->GetObj(owner) == this) {
                prop = info->Name;
                break;
            }
    }
    return ownerPath + "." + (prop.empty() ? ClassName() : prop);
}

void TCollection::Update(TCollectionItem*) {}
void TCollection::Notify(TCollectionItem*, bool) {}

void TCollection::Changed()
{
    if (updateCount_ == 0) Update(nullptr);
}

void TCollection::insertItem(TCollectionItem* item)
{
    items_.push_back(item);
    item->collection_ = this;
    // IDs count up and aren't given again after a removal, unlike the index, so FindItemID still
    // finds an item after it was moved.
    item->id_ = nextId_++;
    Notify(item, true);
    Changed();
}

void TCollection::removeItem(TCollectionItem* item)
{
    // Told first, while the item is still in the list and Index() still answers; Changed follows
    // once it is out.
    Notify(item, false);
    std::erase(items_, item);
    item->collection_ = nullptr;
    Changed();
}

TOwnedCollection::TOwnedCollection(TPersistent* owner, const TMetaClass& itemClass)
    : TCollection(itemClass), owner_(owner)
{
}
