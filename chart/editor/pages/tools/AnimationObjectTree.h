#pragma once
// What the property animation page offers to animate: the published properties of an object by
// kind, and the tree of a chart's objects reached through class properties and lists, each object
// expanded once.
#include <unordered_set>
#include <vector>

#include "platform/classes/TypeInfo.h"

class TPropertyAnimation;

// The published properties of an object, sorted by name (none when its class publishes none).
class TProperties : public TObject {
public:
    explicit TProperties(const TObject* object);
    int Count() const { return static_cast<int>(props_.size()); }
    const TPropInfo* operator[](int index) const { return props_[static_cast<size_t>(index)]; }
    auto begin() const { return props_.begin(); }
    auto end() const { return props_.end(); }

    // Number: integer, 64-bit or floating; colour: an integer of type "TColor"; class: owned
    // objects and component references; method: events. Booleans and enumerations are none.
    static bool IsNumber(const TPropInfo& info);
    static bool IsColor(const TPropInfo& info);
    static bool IsClass(const TPropInfo& info);
    static bool IsMethod(const TPropInfo& info);
    // Whether the object has a property passing test.
    bool Any(bool (*test)(const TPropInfo&)) const;

private:
    std::vector<const TPropInfo*> props_;
};

struct TObjectTreeNode {
    String Caption;
    TObject* Object = nullptr;  // nullptr for a chart list (not an object)
    bool IsList = false;        // a list or collection: its children are its entries
    int Parent = -1;
    int Position = 0;  // among the parent's children
    int ChildCount = 0;
};

// The objects below a root as the page shows them; node 0 is the root.
class TAnimationObjectTree {
public:
    // The root is the animation's Chart for a chart animation, else its OwnerChart; empty without.
    void Fill(TPropertyAnimation& animation);
    void FillFrom(TObject* root, TPropertyAnimation* animation);

    int Count() const { return static_cast<int>(nodes_.size()); }
    const TObjectTreeNode& Node(int index) const { return nodes_[static_cast<size_t>(index)]; }
    // The node holding the animation's resolved instance (-1 when not shown).
    int Selected() const { return selected_; }
    // The dotted path from the root to node's object, ending with "." (empty for the root).
    String PathOf(int node) const;
    TObject* Root() const { return nodes_.empty() ? nullptr : nodes_[0].Object; }

    // Whether a property of an object of this kind is offered for the animation.
    static bool Offers(const TPropertyAnimation* animation, const TPropInfo& info);

private:
    int add(int parent, const String& caption, TObject* object, bool isList);
    void expand(int node);
    bool mayShow(TObject* object) const;

    std::vector<TObjectTreeNode> nodes_;
    std::unordered_set<const TObject*> shown_;  // looked up for every object reached: thousands on a full chart
    const TPropertyAnimation* animation_ = nullptr;
    TObject* resolved_ = nullptr;
    int selected_ = -1;
};
