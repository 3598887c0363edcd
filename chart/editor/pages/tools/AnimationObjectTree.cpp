/*
 * Builds the tree of objects an animation can reach and turns a node into the dotted path that
 * leads to it. Filling resets the state, resolves the animation's present target and then walks
 * depth first from the root, through class properties, collections and a chart's three lists.
 * Property kinds decide which objects get a node and which properties are offered. Nodes refer to
 * each other by index in one vector, with parents stored before children, and path building climbs
 * those indexes back to the root.
 */
#include "chart/editor/pages/tools/AnimationObjectTree.h"

#include <algorithm>

#include "chart/animation/ChartAnimations.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/SeriesLists.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Strings.h"

TProperties::TProperties(const TObject* object)
{
    if (!object) return;
    props_ = object->ClassType().Properties();
    // Sorts this object's own vector, so the order in the class's type information is untouched.
    std::sort(props_.begin(), props_.end(),
              [](const TPropInfo* a, const TPropInfo* b) { return CompareText(a->Name, b->Name) < 0; });
}

bool TProperties::IsNumber(const TPropInfo& info)
{
    switch (info.Kind) {
        case pkInteger:
        case pkInt64:
        case pkSingle:
        case pkDouble:
        // A colour has kind pkInteger too, so it also passes as a number and is offered to number
        // animations.
        case pkExtended: return true;
        default: return false;
    }
}

bool TProperties::IsColor(const TPropInfo& info) { return info.Kind == pkInteger && info.TypeName == "TColor"; }
bool TProperties::IsClass(const TPropInfo& info) { return info.Kind == pkClass || info.Kind == pkComponent; }
bool TProperties::IsMethod(const TPropInfo& info) { return info.Kind == pkEvent; }

bool TProperties::Any(bool (*test)(const TPropInfo&)) const
{
    return std::any_of(props_.begin(), props_.end(), [test](const TPropInfo* p) { return test(*p); });
}

namespace {

String captionOf(const TObject* object)
{
    // A component shows its Name; other objects fall back on their class name.
    if (auto* component = dynamic_cast<const TComponent*>(object)) return component->Name();
    return object->ClassName();
}

// The chart's lists the path walk knows by name, as entries in order.
struct ChartList {
    const char* name;
    std::vector<TObject*> entries;
};

std::vector<ChartList> chartLists(TObject* object)
{
    auto* chart = dynamic_cast<TCustomAxisPanel*>(object);
    if (!chart) return {};
    // The loops below address these entries by position, so the order of names and indexes 0 to 2
    // must stay in step.
    std::vector<ChartList> lists{{"Animations", {}}, {"SeriesList", {}}, {"Tools", {}}};
    for (TZebCustomTool* tool : static_cast<TChartTools&>(chart->Animations())) lists[0].entries.push_back(tool);
    for (int i = 0; i < chart->SeriesList().Count(); ++i) lists[1].entries.push_back(chart->SeriesList().GetSeriesAt(i));
    for (TZebCustomTool* tool : chart->Tools()) lists[2].entries.push_back(tool);
    return lists;
}

}  // namespace

bool TAnimationObjectTree::Offers(const TPropertyAnimation* animation, const TPropInfo& info)
{
    // Objects and events are refused for every animation; one that is neither colour nor number
    // gets all remaining properties.
    if (TProperties::IsClass(info) || TProperties::IsMethod(info)) return false;
    if (dynamic_cast<const TColorsAnimation*>(animation)) return TProperties::IsColor(info);
    if (dynamic_cast<const TNumberAnimation*>(animation)) return TProperties::IsNumber(info);
    return true;
}

void TAnimationObjectTree::Fill(TPropertyAnimation& animation)
{
    TObject* root = nullptr;
    if (auto* chartAnimation = dynamic_cast<TCustomAnimationChart*>(static_cast<TZebAnimation*>(&animation)))
        root = chartAnimation->Chart();
    else
        root = animation.OwnerChart();
    FillFrom(root, &animation);
}

void TAnimationObjectTree::FillFrom(TObject* root, TPropertyAnimation* animation)
{
    nodes_.clear();
    shown_.clear();
    selected_ = -1;
    animation_ = animation;
    resolved_ = nullptr;
    if (animation) {
        // Resolving must precede expand, which compares each object it reaches with resolved_ to
        // find the selected node.
        animation->ResolveProperty();
        resolved_ = animation->ResolvedInstance();
    }
    if (!root) return;
    // The root goes in before the walk because mayShow asks Root(), which reads node 0.
    add(-1, captionOf(root), root, false);
    expand(0);
}

int TAnimationObjectTree::add(int parent, const String& caption, TObject* object, bool isList)
{
    TObjectTreeNode node;
    node.Caption = caption;
    node.Object = object;
    node.IsList = isList;
    node.Parent = parent;
    // The position is the count before the increment: the first child gets 0, the second 1. This
    // comes before push_back, which may move the vector and invalidate references into it; the
    // returned index stays valid.
    if (parent >= 0) node.Position = nodes_[static_cast<size_t>(parent)].ChildCount++;
    nodes_.push_back(std::move(node));
    return static_cast<int>(nodes_.size()) - 1;
}

bool TAnimationObjectTree::mayShow(TObject* object) const
{
    // A property leading back to the root gets no node. Collections get one even when empty; other
    // objects need a class property or one the animation can use.
    if (object == Root()) return false;
    if (dynamic_cast<TCollection*>(object)) return true;
    const TProperties props(object);
    if (props.Any(&TProperties::IsClass)) return true;
    if (dynamic_cast<const TColorsAnimation*>(animation_)) return props.Any(&TProperties::IsColor);
    if (dynamic_cast<const TNumberAnimation*>(animation_)) return props.Any(&TProperties::IsNumber);
    return true;
}

// An object shown once already (a series that feeds another, marks naming their series) gets a
// node without children: the tree stays finite.
void TAnimationObjectTree::expand(int node)
{
    // The pointer is copied out, as adding children may move nodes_.
    TObject* object = nodes_[static_cast<size_t>(node)].Object;
    if (!object) return;
    // If A refers to B and B back to A, the second A stops here without children, which ends the
    // recursion.
    if (!shown_.insert(object).second) return;
    if (object == resolved_ && selected_ < 0) selected_ = node;
    struct Child {
        String name;
        TObject* value;
        std::vector<TObject*> entries;
        bool isList;
    };
    // Children are gathered and sorted before any is added, so that their positions follow the
    // sorted order.
    std::vector<Child> children;
    for (const TPropInfo* info : TProperties(object)) {
        if (!TProperties::IsClass(*info) || !info->Access) continue;
        TObject* value = info->Access->GetObj(object);
        if (!value || !mayShow(value)) continue;
        Child child{info->Name, value, {}, false};
        if (auto* collection = dynamic_cast<TCollection*>(value)) {
            child.isList = true;
            for (int i = 0; i < collection->Count(); ++i) child.entries.push_back(collection->Items(i));
        }
        children.push_back(std::move(child));
    }
    // A chart list has no object of its own, so its value is null; it keeps its node even without
    // entries.
    for (ChartList& list : chartLists(object)) children.push_back({list.name, nullptr, std::move(list.entries), true});
    std::stable_sort(children.begin(), children.end(),
                     [](const Child& a, const Child& b) { return CompareText(a.name, b.name) < 0; });
    for (const Child& child : children) {
        const int at = add(node, child.name, child.value, child.isList);
        if (!child.isList) {
            expand(at);
            continue;
        }
        for (size_t i = 0; i < child.entries.size(); ++i) {
            TObject* entry = child.entries[i];
            // Entries are added in list order, so their position equals i, which PathOf relies on.
            // An entry that is no component is captioned by that index, the third as "2".
            const String caption = dynamic_cast<TComponent*>(entry) ? captionOf(entry) : IntToStr(static_cast<int>(i));
            expand(add(at, caption, entry, false));
        }
    }
}

String TAnimationObjectTree::PathOf(int node) const
{
    if (node <= 0 || node >= Count()) return String();
    String path = nodes_[static_cast<size_t>(node)].Caption + ".";
    // Climbs from the node to the root, putting each parent's caption in front. The root itself
    // adds nothing, as it is where the path starts.
    for (int child = node, parent = nodes_[static_cast<size_t>(node)].Parent; parent >= 0;
         child = parent, parent = nodes_[static_cast<size_t>(parent)].Parent) {
        const TObjectTreeNode& p = nodes_[static_cast<size_t>(parent)];
        if (p.IsList) {
            // An entry's caption is replaced by its position. For "Pointer" in series "Bar1",
            // entry 0 of "SeriesList", the path grows from "Pointer." to "Bar1.Pointer."; here the
            // text up to the first dot is dropped, giving "SeriesList.Item0.Pointer.".
            const auto dot = path.find('.');
            path = p.Caption + ".Item" + IntToStr(nodes_[static_cast<size_t>(child)].Position) + "." + path.substr(dot + 1);
        } else if (p.Parent >= 0) {
            path = p.Caption + "." + path;
        }
    }
    return path;
}
