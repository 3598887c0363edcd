/*
 * Animates a property named by a dotted path such as a series' colour, or a plain value passed to
 * an event, and also plays sounds. ResolvePropertyPath walks from the instance to the object
 * holding the property and records each step; animations and links keep that record and let
 * CatchUpPath bring it up to date before they use it. WatchPath subscribes to the objects on the
 * way, so that PathObjectFreed can drop a path before it dangles. Number animations save the
 * present value in Prepare, write values between start and end in ApplyFraction and settle the
 * property in Finish.
 */
#include "chart/animation/PropertyAnimations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <optional>

#include "chart/canvas/HlsColor.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTools.h"
#include "chart/core/TextRoutines.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"
#include "platform/system/Sound.h"

TV_PUBLISHED(TPropertyAnimation)
{
    // Only instances that are components show up here, since InstanceComponent gives null for
    // others. PropertyName is published by TNumberAnimation and TToggleAnimation, not at this
    // level.
    Prop("Instance", &TPropertyAnimation::InstanceComponent, &TPropertyAnimation::SetInstanceComponent);
}

TV_PUBLISHED(TPropertyLink)
{
    Prop("Instance", &TPropertyLink::Instance, &TPropertyLink::SetInstance);
    Prop("PropertyName", &TPropertyLink::PropertyName, &TPropertyLink::SetPropertyName);
}

TV_PUBLISHED(TRangePropertyAnimation)
{
    Prop("KeepEndValue", &TRangePropertyAnimation::KeepEndValue, &TRangePropertyAnimation::SetKeepEndValue, false);
    Prop("UseEndValue", &TRangePropertyAnimation::UseEndValue, &TRangePropertyAnimation::SetUseEndValue, true);
    Prop("UseStartValue", &TRangePropertyAnimation::UseStartValue, &TRangePropertyAnimation::SetUseStartValue, true);
}

TV_PUBLISHED(TAnimationCurve)
{
    Prop("Inverted", &TAnimationCurve::Inverted, &TAnimationCurve::SetInverted, false);
}

TV_PUBLISHED(TNumberAnimation)
{
    // The getters of Curve, EndLink and StartLink create their object on first use, so a non-null
    // result does not show that one was set; the Stored predicates are asked instead.
    Prop("Curve", &TNumberAnimation::Curve, &TNumberAnimation::SetCurve).Stored(&TNumberAnimation::IsCurveStored);
    Prop("EndLink", &TNumberAnimation::EndLink, &TNumberAnimation::SetEndLink)
        .Stored(&TNumberAnimation::IsEndLinkStored);
    Prop("EndValue", &TNumberAnimation::EndValue, &TNumberAnimation::SetEndValue);
    Prop("InitStart", &TNumberAnimation::InitStart, &TNumberAnimation::SetInitStart, false);
    Prop("PropertyName", &TNumberAnimation::PropertyName, &TNumberAnimation::SetPropertyName);
    Prop("StartLink", &TNumberAnimation::StartLink, &TNumberAnimation::SetStartLink)
        .Stored(&TNumberAnimation::IsStartLinkStored);
    Prop("StartValue", &TNumberAnimation::StartValue, &TNumberAnimation::SetStartValue);
    Prop("OnSetValue", &TNumberAnimation::OnSetValue, &TNumberAnimation::OnSetValue);
}

TV_PUBLISHED(TColorsAnimation)
{
    PropEnum("Method", &TColorsAnimation::Method, &TColorsAnimation::SetMethod, cmRGB, TColorAnimationMethodNames);
}

TV_PUBLISHED(TToggleAnimation)
{
    Prop("Every", &TToggleAnimation::Every, &TToggleAnimation::SetEvery, 5);
    Prop("PropertyName", &TToggleAnimation::PropertyName, &TToggleAnimation::SetPropertyName);
}

TV_PUBLISHED(TSinusAnimation) {}

TV_PUBLISHED(TPlaySoundAnimation)
{
    Prop("FileName", &TPlaySoundAnimation::FileName, &TPlaySoundAnimation::SetFileName);
    Prop("Synchronous", &TPlaySoundAnimation::Synchronous, &TPlaySoundAnimation::SetSynchronous, false);
}

// ---- path walk ----

namespace {
// A step of the walk: an object, or one of a chart's lists (not published, so named here).
struct WalkList {
    // Counted once when the list is built, while at() reads the live list through a captured
    // reference or pointer. Use a WalkList at once and do not keep it past a change to the list or
    // the end of its chart or collection.
    int count = 0;
    std::function<TObject*(int)> at;
};

std::optional<WalkList> chartList(TObject* object, const String& name)
{
    auto* chart = dynamic_cast<TCustomAxisPanel*>(object);
    if (!chart) return std::nullopt;
    const String n = UpperCase(name);
    if (n == "SERIESLIST") {
        const auto& list = chart->SeriesList();
        return WalkList{list.Count(), [&list](int i) -> TObject* { return list.GetSeriesAt(i); }};
    }
    if (n == "TOOLS" || n == "ANIMATIONS") {
        // Animations are read through the TChartTools base, so one lambda serves both lists.
        TChartTools& list = n == "TOOLS" ? chart->Tools() : static_cast<TChartTools&>(chart->Animations());
        return WalkList{list.Count(), [&list](int i) -> TObject* { return list.GetTool(i); }};
    }
    return std::nullopt;
}

std::optional<WalkList> collectionList(TObject* object)
{
    auto* collection = dynamic_cast<TCollection*>(object);
    if (!collection) return std::nullopt;
    return WalkList{collection->Count(), [collection](int i) -> TObject* { return collection->Items(i); }};
}

const TPropInfo* ownProp(TObject* object, const String& name)
{
    return object ? object->ClassType().FindProperty(name) : nullptr;
}

// -1 when head is not "Item<n>".
int itemIndex(const String& head)
{
    // "Item12" gives 12 and "item007" gives 7, while "Item" and "ItemA" give -1.
    if (head.size() < 4 || UpperCase(head.substr(0, 4)) != "ITEM") return -1;
    const String digits = head.substr(4);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    // Saturated as it is read: a number past every integer type names no item either.
    long long index = 0;
    for (const char c : digits) index = std::min<long long>(index * 10 + (c - '0'), 0x7FFFFFFF);
    return static_cast<int>(index);
}

// The walk itself; the holders are found afterwards.
TResolvedProperty walkPath(TObject* instance, const String& path)
{
    using TStep = TResolvedProperty::TStep;
    TResolvedProperty r{instance, path, nullptr, {}, {}, {}};
    if (!instance) return r;
    TObject* current = instance;
    // The instance is in Through even when the path has no dots, so its release is noticed like
    // that of the later objects.
    r.Through.push_back(current);
    std::optional<WalkList> list;  // set while the walk stands on a list
    String listName;               // of a chart's own list; empty for a collection
    bool onStrings = false;        // the last step reached a string list (held by `current`)
    const TPropInfo* result = nullptr;
    String rest = path;
    // For "SeriesList.Item0.Pen.Color" on a chart, SeriesList sets the list, Item0 makes the first
    // series current and Pen makes the object held by that property current. Color has no dot
    // after it, so it stays in rest and is looked up after the loop.
    for (auto dot = rest.find('.'); dot != String::npos; dot = rest.find('.')) {
        const String head = rest.substr(0, dot);
        rest.erase(0, dot + 1);
        onStrings = false;
        if (!list) {
            // A published property wins over a chart list of the same name, because chartList is
            // asked only when this lookup fails.
            if (const TPropInfo* info = ownProp(current, head)) {
                result = info;
                if (info->Kind == pkStrings) {
                    r.Steps.push_back({head});
                    onStrings = true;  // the holder stays current
                    continue;
                }
                TObject* const from = current;
                // A property that holds no object leaves current null; a further segment then
                // finds nothing and the walk ends with a null Instance.
                current = info->Access ? info->Access->GetObj(current) : nullptr;
                r.Steps.push_back({head, TStep::Part, from, current, info});
                if (current) r.Through.push_back(current);
                list = collectionList(current);
                listName.clear();
                continue;
            }
            r.Steps.push_back({head});
            list = chartList(current, head);
            if (list) {
                listName = head;
                continue;
            }
            // Neither a property nor a list: the walk stops at the object reached. The failed
            // segment is already in Steps and the remainder goes to Name, so CatchUpPath can still
            // put the whole path together again.
            r.Instance = current;
            r.Name = rest;
            r.Info = nullptr;
            return r;
        }
        r.Steps.push_back({head});
        const int index = itemIndex(head);
        if (index < 0) continue;  // the walk stays on the list
        if (index >= list->count) {
            // An index past the end resolves to nothing, yet Steps and Name keep the text of the
            // path.
            r.Instance = nullptr;
            r.Name = rest;
            return r;
        }
        // Replaces the text-only step just pushed. For a chart's list, From is the chart and List
        // its name; for a collection, From is the collection itself and List is empty.
        // presentIndex relies on that difference.
        r.Steps.back() = {head, TStep::Item, current, list->at(index), nullptr, listName};
        current = r.Steps.back().Reached;
        if (current) r.Through.push_back(current);
        list = collectionList(current);
        listName.clear();
    }
    r.Name = rest;
    r.Instance = current;
    // "Text" directly after a string list means the list itself, so Info is that of the string
    // property while Instance stays the object holding it.
    if (onStrings && UpperCase(rest) == "TEXT")
        r.Info = result;
    else
        r.Info = list && !current ? nullptr : ownProp(current, rest);
    return r;
}

// Where an entry reached by a step stands in its list now; -1 when it left the list.
int presentIndex(const TResolvedProperty::TStep& step)
{
    const std::optional<WalkList> list =
        step.List.empty() ? collectionList(step.From) : chartList(step.From, step.List);
    if (!list) return -1;
    // A collection item knows its collection and index, so no search is needed; one that moved to
    // another collection counts as gone.
    if (auto* item = dynamic_cast<TCollectionItem*>(step.Reached); item && step.List.empty())
        return item->Collection() == step.From ? item->Index() : -1;
    // Matched by address, so the entry is found wherever it has moved in the list.
    for (int i = 0; i < list->count; ++i)
        if (list->at(i) == step.Reached) return i;
    return -1;
}

// Finds the components that can announce the end of objects on the path. An axis is stood for by
// its chart, a part that is no component adds no holder, and each holder is listed once however
// many steps lead to it.
void findHolders(TResolvedProperty& r)
{
    for (TObject* object : r.Through) {
        TComponent* holder = dynamic_cast<TComponent*>(object);
        if (auto* axis = dynamic_cast<TChartAxis*>(object)) holder = axis->ParentChart();
        if (holder && std::ranges::find(r.Holders, holder) == r.Holders.end()) r.Holders.push_back(holder);
    }
}
}  // namespace

bool TResolvedProperty::RunsThrough(const TObject* object) const
{
    return object &&
           (std::ranges::find(Through, object) != Through.end() || std::ranges::find(Holders, object) != Holders.end());
}

TResolvedProperty ResolvePropertyPath(TObject* instance, const String& path)
{
    TResolvedProperty r = walkPath(instance, path);
    findHolders(r);
    return r;
}

bool CatchUpPath(TResolvedProperty& r, String& path)
{
    using TStep = TResolvedProperty::TStep;
    // A path without dots has no steps: it names a property of the instance directly, so there is
    // nothing to renumber or replace.
    if (r.Steps.empty()) return false;
    // While a holder is being destroyed its parts may be half gone, so the path is left as it is
    // and not compared.
    if (std::ranges::any_of(r.Holders, [](const TComponent* c) { return c->IsDestroying(); })) return false;
    // Each step is looked at only while those before it hold: beyond a replaced part the objects
    // of the old walk may be gone.
    bool replaced = false;
    String now;
    // The text is rebuilt from the recorded steps on each call. With "SeriesList.Item2.Color" and
    // the first series deleted, the same series is now found at 1 and the path becomes
    // "SeriesList.Item1.Color"; the resolved object is unchanged, so false is returned.
    for (const TStep& step : r.Steps) {
        String segment = step.Segment;
        // The property is read again from the object it was read from before. A different object
        // there means that all later steps describe the old part, so from here on their text is
        // copied unchecked.
        if (!replaced && step.Kind == TStep::Part)
            replaced = !step.Via->Access || step.Via->Access->GetObj(step.From) != step.Reached;
        if (!replaced && step.Kind == TStep::Item) {
            const int index = presentIndex(step);
            if (index < 0) {
                // The entry has left its list, so the path is dropped whole rather than passed on
                // to the neighbour that took its number.
                r = {};
                path.clear();
                return false;
            }
            // Keeps the first four letters as the user wrote them, and an unchanged number keeps
            // its spelling too.
            if (index != itemIndex(segment)) segment = step.Segment.substr(0, 4) + std::to_string(index);
        }
        now += segment + ".";
    }
    path = now + r.Name;
    // True means that r still points into the old part and the caller has to resolve the new path
    // before using it.
    return replaced;
}

double ReadNumberProperty(TObject* instance, const String& name)
{
    const TPropInfo* info = ownProp(instance, name);
    // A missing or unreadable property reads as 0, the same as a real zero;
    // TPropertyLink::GetValue looks the property up first to tell the two apart.
    if (!info || !info->Access) return 0;
    switch (info->Kind) {
        case pkSingle:
        case pkDouble:
        case pkExtended:
        case pkDate:
        case pkCurrency: return static_cast<double>(info->Access->GetFloat(instance));
        case pkInteger:
        case pkInt64:
        case pkEnum:
        case pkBoolean:
        case pkChar:
        case pkSet: return static_cast<double>(info->Access->GetOrd(instance));
        default: return 0;
    }
}

void WriteNumberProperty(TObject* instance, const String& name, double value)
{
    const TPropInfo* info = ownProp(instance, name);
    if (!info || !info->IsWritable()) return;
    switch (info->Kind) {
        case pkSingle:
        case pkDouble:
        case pkExtended:
        case pkDate:
        case pkCurrency: info->Access->SetFloat(instance, value); break;
        case pkInteger:
        case pkInt64:
        case pkEnum:
        case pkBoolean:
        case pkChar:
        // Whole-number kinds take the rounded value, so an animated integer or enum moves in
        // steps.
        case pkSet: info->Access->SetOrd(instance, Round(value)); break;
        default: break;
    }
}

// ---- property animation ----

TPropertyAnimation::~TPropertyAnimation()
{
    if (auto* c = dynamic_cast<TComponent*>(instance_)) c->RemoveFreeNotification(this);
}

void TPropertyAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TPropertyAnimation*>(source)) {
        // Reading the source through PropertyName() brings its path up to date first, so a
        // renumbered item is copied with its present index.
        SetInstance(other->instance_);
        SetPropertyName(other->PropertyName());
        special_ = other->special_;
    }
    TZebAnimation::Assign(source);
}

TComponent* TPropertyAnimation::InstanceComponent() const { return dynamic_cast<TComponent*>(instance_); }

void TPropertyAnimation::SetInstance(TObject* value)
{
    if (instance_ == value) return;
    // The old instance's subscription stays: a link may share it.
    instance_ = value;
    if (auto* c = dynamic_cast<TComponent*>(instance_)) c->FreeNotification(this);
    changed();
}

const String& TPropertyAnimation::PropertyName() const
{
    catchUp();
    return propertyName_;
}

TObject* TPropertyAnimation::ResolvedInstance() const
{
    catchUp();
    return resolved_.Instance;
}

const String& TPropertyAnimation::ResolvedName() const
{
    catchUp();
    return resolved_.Name;
}

// The path is what Instance and PropertyName give: bringing it up to date changes no setting.
void TPropertyAnimation::catchUp() const
{
    auto& self = const_cast<TPropertyAnimation&>(*this);
    if (CatchUpPath(self.resolved_, self.propertyName_)) self.ResolveProperty();
}

void TPropertyAnimation::SetPropertyName(const String& value)
{
    const String trimmed = Trim(value);
    if (propertyName_ == trimmed) return;
    propertyName_ = trimmed;
    changed();
}

void TPropertyAnimation::changed()
{
    // Resolved before the event, so a handler that asks for the target already gets the new one.
    ResolveProperty();
    if (OnChangeNotify) OnChangeNotify(this);
}

const TPropInfo* TPropertyAnimation::ResolveProperty()
{
    resolved_ = ResolvePropertyPath(instance_, propertyName_);
    WatchPath(resolved_);
    return resolved_.Info;
}

void TPropertyAnimation::WatchPath(const TResolvedProperty& path)
{
    // Subscriptions outlive the path: a stale one costs a look at the path.
    for (TComponent* holder : path.Holders) {
        if (holder == this) continue;
        holder->FreeNotification(this);
        // The end of an axis arrives through AxisFreed and not through Notification, so the chart
        // has to be listened to for its axes as well.
        if (auto* chart = dynamic_cast<TCustomAxisPanel*>(holder)) HearAxesOf(chart);
    }
    for (TObject* object : path.Through)
        if (auto* item = dynamic_cast<TCollectionItem*>(object)) items_.Watch(item);
}

bool TPropertyAnimation::IsResolved() const
{
    catchUp();
    auto* c = dynamic_cast<TComponent*>(instance_);
    // Says that the walk reached an object, not that the last name is a property of it. With an
    // unknown last name reads give 0 and writes do nothing.
    return resolved_.Instance && !propertyName_.empty() && !(c && c->IsDestroying());
}

void TPropertyAnimation::SetBaseFolder(const String& path)
{
    TZebAnimation::SetBaseFolder(path);
    if (!IsResolved()) ResolveProperty();
}

String TPropertyAnimation::GetDisplayTitle() const
{
    if (!IsResolved()) return TZebAnimation::GetDisplayTitle();
    // The label comes from the object at the end of the path, not from Instance. A component named
    // Series1 with the path "Color" shows as "Series1 Color", and with the title "Fade" as "Fade
    // Series1 Color".
    TObject* target = resolved_.Instance;
    String label;
    if (auto* c = dynamic_cast<TComponent*>(target))
        label = c->Name();
    else if (auto* p = dynamic_cast<TPersistent*>(target))
        label = p->GetNamePath();
    else
        label = target->ClassName();
    String title = Title().empty() ? label : Title() + " " + label;
    if (title.empty()) title = target->ClassName();
    return title + " " + propertyName_;
}

bool TPropertyAnimation::CanPlay() const { return TZebAnimation::CanPlay() && IsResolved(); }

void TPropertyAnimation::AxisFreed(const TChartAxis* axis) { PathObjectFreed(axis); }

void TPropertyAnimation::Notification(TComponent* component, TOperation operation)
{
    TZebAnimation::Notification(component, operation);
    if (operation == opRemove) PathObjectFreed(component);
}

void TPropertyAnimation::PathObjectFreed(const TObject* object) { objectFreed(object); }

void TPropertyAnimation::objectFreed(const TObject* object)
{
    if (!object) return;
    // When the instance itself goes, the property name is kept, so that assigning another instance
    // resolves the same path there.
    if (object == instance_) {
        // Nothing of the path is touched again: an axis instance is let go while it is freed.
        resolved_ = {};
        if (dynamic_cast<const TComponent*>(object)) {
            SetInstance(nullptr);
        } else {
            instance_ = nullptr;
            changed();
        }
        return;
    }
    // Covers holders as well as the objects walked through, so freeing a chart also ends a path
    // that runs through one of its axes.
    if (!resolved_.RunsThrough(object)) return;
    // The property lay in or beyond what goes: the path goes with it.
    resolved_ = {};
    propertyName_.clear();
    changed();
}

void TPropertyAnimation::DefineProperties(TFiler& filer)
{
    TZebAnimation::DefineProperties(filer);
    // Kept outside the published properties and written only when it is not 0.
    filer.DefineProperty(
        "Special", [this](TReader& r) { special_ = r.ReadInteger(); },
        [this](TWriter& w) { w.WriteInteger(special_); }, special_ != 0);
}

// ---- link ----

void TPropertyLink::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TPropertyLink*>(source)) {
        SetInstance(other->instance_);
        SetPropertyName(other->PropertyName());
        return;
    }
    TPersistent::Assign(source);
}

void TPropertyLink::SetInstance(TComponent* value)
{
    if (!AssignIfChanged(instance_, value)) return;
    Resolve();
}

const String& TPropertyLink::PropertyName() const
{
    catchUp();
    return propertyName_;
}

void TPropertyLink::catchUp() const
{
    auto& self = const_cast<TPropertyLink&>(*this);
    if (CatchUpPath(self.resolved_, self.propertyName_)) self.Resolve();
}

void TPropertyLink::SetPropertyName(const String& value)
{
    propertyName_ = Trim(value);
    Resolve();
}

void TPropertyLink::ObjectFreed(const TObject* object)
{
    if (!object) return;
    if (object == instance_) {
        // As in the animation, a freed instance leaves the name in place, while a freed object
        // further along the path clears it.
        instance_ = nullptr;
        resolved_ = {};
    } else if (resolved_.RunsThrough(object)) {
        resolved_ = {};
        propertyName_.clear();
        Resolve();
    }
}

const TPropInfo* TPropertyLink::Resolve()
{
    resolved_ = ResolvePropertyPath(instance_, propertyName_);
    // A link is no component and cannot be notified itself. Its owner subscribes for it and passes
    // releases on through TNumberAnimation::PathObjectFreed.
    if (owner_) owner_->WatchPath(resolved_);
    return resolved_.Info;
}

bool TPropertyLink::GetValue(double& value)
{
    catchUp();
    // On false, value is left untouched, and the caller decides what an unreachable property
    // counts as.
    if (!resolved_.Instance || !ownProp(resolved_.Instance, resolved_.Name)) return false;
    value = ReadNumberProperty(resolved_.Instance, resolved_.Name);
    return true;
}

// ---- range ----

void TRangePropertyAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TRangePropertyAnimation*>(source)) {
        // The flags are copied before the base class sets instance and name, since those setters
        // raise OnChangeNotify and a handler should see the new flags.
        keepEndValue_ = other->keepEndValue_;
        useEndValue_ = other->useEndValue_;
        useStartValue_ = other->useStartValue_;
    }
    TPropertyAnimation::Assign(source);
}

// ---- curve ----

TAnimationCurve::TAnimationCurve() : X{0, 1}, Y{0, 0} {}

void TAnimationCurve::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TAnimationCurve*>(source)) {
        inverted_ = other->inverted_;
        X = other->X;
        Y = other->Y;
        Samples = other->Samples;
        return;
    }
    TPersistent::Assign(source);
}

bool TAnimationCurve::HasData() const
{
    if (X.empty()) return false;
    // Two points at height 0 are the shape a new curve starts with, whatever their X values, and
    // count as no data, so such a curve is not written out.
    return !(X.size() == 2 && Y.size() == 2 && Y[0] == 0 && Y[1] == 0);
}

double TAnimationCurve::ValueAt(double x) const
{
    const size_t n = std::min(X.size(), Y.size());
    if (n == 0) return 0;
    if (x <= X[0]) return Y[0];
    // Finds the first point beyond x and interpolates from the one before it, which needs X in
    // ascending order. With X {0, 1} and Y {0, 2}, x = 0.25 gives 0.5. Past the last point the
    // last height holds.
    for (size_t i = 1; i < n; ++i)
        if (X[i] > x) {
            const double dx = X[i] - X[i - 1];
            return dx == 0 ? 0 : Y[i - 1] + (Y[i] - Y[i - 1]) * (x - X[i - 1]) / dx;
        }
    return Y[n - 1];
}

// Turns heights into running progress: each step adds d, enlarged by the height there or reduced
// by it when inverted. A flat curve with 5 samples gives 0, 0.25, 0.5, 0.75, 1. With Y rising from
// 0 to 1 and 4 samples the sums are 0, 0.42, 0.92, 1.5, which scale to 0, 0.28, 0.61, 1.
void TAnimationCurve::ComputeSamples(int count)
{
    Samples.clear();
    if (X.empty() || count <= 0) return;
    Samples.assign(static_cast<size_t>(count), 0.0);
    if (count == 1) return;
    const double d = 1.0 / (count - 1);
    const double s = inverted_ ? -1 : 1;
    for (int i = 1; i < count; ++i) {
        const double y = ValueAt(static_cast<double>(i) / count);
        Samples[static_cast<size_t>(i)] = Samples[static_cast<size_t>(i - 1)] + d + y * d * s;
    }
    const double last = Samples.back();
    // Scales the run to end at 1. A sum of 0, as from an inverted curve of constant height 1, is
    // left alone because it cannot be divided by.
    if (last != 1 && last != 0)
        for (size_t i = 1; i < Samples.size(); ++i) Samples[i] /= last;
}

namespace {
template <class T>
void writeLE(TStream& stream, T value)
{
    // The stream is little-endian on every machine, so files move between platforms; readLE undoes
    // the same swap.
    auto bits = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::big) std::reverse(bits.begin(), bits.end());
    stream.WriteBuffer(bits.data(), sizeof(T));
}
template <class T>
T readLE(TStream& stream)
{
    std::array<unsigned char, sizeof(T)> bits{};
    stream.ReadBuffer(bits.data(), sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bits.begin(), bits.end());
    return std::bit_cast<T>(bits);
}
}  // namespace

void TAnimationCurve::ReadData(TStream& stream)
{
    const auto count = readLE<std::int32_t>(stream);
    // A count the data cannot hold is refused before anything is sized.
    if (count < 0 || static_cast<std::int64_t>(count) * 16 > stream.Remaining())
        throw EReadError("Invalid curve data");
    // The count was checked as a 64-bit product of 16 bytes a point, so it cannot overflow and
    // sizing here is bounded by the data present. Two points take 4 + 32 bytes.
    X.assign(static_cast<size_t>(count), 0.0);
    Y.assign(static_cast<size_t>(count), 0.0);
    for (size_t i = 0; i < X.size(); ++i) {
        X[i] = readLE<double>(stream);
        Y[i] = readLE<double>(stream);
    }
}

void TAnimationCurve::WriteData(TStream& stream) const
{
    // X and Y are public and may differ in length; only complete pairs are written, and the count
    // has to match them because ReadData trusts it for the layout.
    const size_t n = std::min(X.size(), Y.size());
    writeLE<std::int32_t>(stream, static_cast<std::int32_t>(n));
    for (size_t i = 0; i < n; ++i) {
        writeLE<double>(stream, X[i]);
        writeLE<double>(stream, Y[i]);
    }
}

void TAnimationCurve::DefineProperties(TFiler& filer)
{
    TPersistent::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "Curve", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, HasData());
}

// ---- number ----

TNumberAnimation::TNumberAnimation(TComponent* owner) : TRangePropertyAnimation(owner) {}

TNumberAnimation::~TNumberAnimation()
{
    // Links subscribe this animation to their instances, so it is this animation that has to leave
    // them.
    for (auto* link : {startLink_.get(), endLink_.get()})
        if (link && link->Instance()) link->Instance()->RemoveFreeNotification(this);
}

void TNumberAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TNumberAnimation*>(source)) {
        // A source without a link or curve passes null, which removes the one held here.
        SetEndLink(other->endLink_.get());
        endValue_ = other->endValue_;
        initStart_ = other->initStart_;
        SetStartLink(other->startLink_.get());
        startValue_ = other->startValue_;
        SetCurve(other->curve_.get());
    }
    TRangePropertyAnimation::Assign(source);
}

TAnimationCurve* TNumberAnimation::Curve()
{
    if (!curve_) curve_ = std::make_unique<TAnimationCurve>();
    return curve_.get();
}

void TNumberAnimation::SetCurve(TAnimationCurve* value)
{
    if (!value) {
        curve_.reset();
        return;
    }
    // The contents are copied; the caller keeps its own object.
    Curve()->Assign(value);
    // One sample per unit of duration, so SetDuration has to build them again whenever the length
    // changes.
    curve_->ComputeSamples(Duration());
}

TPropertyLink* TNumberAnimation::EndLink()
{
    if (!endLink_) endLink_ = std::make_unique<TPropertyLink>(this);
    return endLink_.get();
}

void TNumberAnimation::SetEndLink(TPropertyLink* value)
{
    if (value)
        EndLink()->Assign(value);
    else if (endLink_) {
        endLink_->SetInstance(nullptr);
        endLink_.reset();
    }
}

TPropertyLink* TNumberAnimation::StartLink()
{
    if (!startLink_) startLink_ = std::make_unique<TPropertyLink>(this);
    return startLink_.get();
}

void TNumberAnimation::SetStartLink(TPropertyLink* value)
{
    if (value)
        StartLink()->Assign(value);
    else if (startLink_) {
        startLink_->SetInstance(nullptr);
        startLink_.reset();
    }
}

void TNumberAnimation::PathObjectFreed(const TObject* object)
{
    // The links are told as well, since they may lead to objects that the animation's own path
    // never touches.
    TRangePropertyAnimation::PathObjectFreed(object);
    if (startLink_) startLink_->ObjectFreed(object);
    if (endLink_) endLink_->ObjectFreed(object);
}

void TNumberAnimation::SetDuration(int value)
{
    TRangePropertyAnimation::SetDuration(value);
    if (curve_) curve_->ComputeSamples(Duration());
}

double TNumberAnimation::presentValue()
{
    // Without a target the last value set is the present one, so Prepare and Finish also work for
    // an animation that only feeds OnSetValue.
    if (!IsResolved()) return current_;
    return ReadNumberProperty(ResolvedInstance(), ResolvedName());
}

double TNumberAnimation::GetCurrentValue() { return presentValue(); }

void TNumberAnimation::SetCurrentValue(double value)
{
    // The event is raised only when there is no resolved property; with one, the value goes there
    // and current_ stays as it was.
    if (IsResolved()) {
        WriteNumberProperty(ResolvedInstance(), ResolvedName(), value);
        return;
    }
    current_ = value;
    if (OnSetValue) OnSetValue(this, value);
}

double TNumberAnimation::GetStartValue()
{
    double v = startValue_;
    // A link in use overrides the fixed value, and one whose property cannot be found gives 0 and
    // does not fall back to startValue_. The end value follows the same rule.
    if (startLink_ && startLink_->InUse() && !startLink_->GetValue(v)) v = 0;
    return v;
}

double TNumberAnimation::GetEndValue()
{
    double v = endValue_;
    if (endLink_ && endLink_->InUse() && !endLink_->GetValue(v)) v = 0;
    return v;
}

bool TNumberAnimation::CanPlay() const
{
    // With a handler set, no instance or property is needed to play.
    if (OnSetValue) return TZebAnimation::CanPlay();
    return TRangePropertyAnimation::CanPlay();
}

void TNumberAnimation::Prepare()
{
    TRangePropertyAnimation::Prepare();
    // Has to be read before the start value is written below, or Finish would put back the start
    // value instead of the original.
    before_ = GetCurrentValue();
    if (UseStartValue() && initStart_) SetCurrentValue(GetStartValue());
}

void TNumberAnimation::DoStart()
{
    // The present value is read only from a resolved property, never from the held one.
    if (IsResolved()) {
        // Overwrites the stored setting. With UseEndValue off, StartValue 0 and a property now at
        // 40, the run goes from 0 to 40.
        if (!UseStartValue()) startValue_ = presentValue();
        if (!UseEndValue()) endValue_ = presentValue();
    }
    TRangePropertyAnimation::DoStart();
}

void TNumberAnimation::ApplyFraction(float fraction)
{
    // Both ends are fetched on every step, so a linked property that changes during the run is
    // followed. From 10 to 30, a fraction of 0.25 writes 15.
    const double s = GetStartValue(), e = GetEndValue();
    SetCurrentValue(s + (e - s) * fraction);
}

bool TNumberAnimation::Finish()
{
    // before_ comes from Prepare, so Finish must follow a Prepare when the end value is not kept.
    // An animation being destroyed leaves the property alone.
    if (!IsDestroying()) SetCurrentValue(KeepEndValue() ? GetEndValue() : before_);
    return TRangePropertyAnimation::Finish();
}

void TNumberAnimation::DefaultValues()
{
    TZebAnimate* player = Animate();
    // Nothing is filled in while the player is loading, as values still to be read would be taken
    // for unset ones.
    if (!player || player->IsLoading() || !Instance() || PropertyName().empty()) return;
    // 0 counts as not set, so a start or end meant to be 0 is replaced by the present value too.
    if (startValue_ == 0) startValue_ = GetCurrentValue();
    if (endValue_ == 0) endValue_ = GetCurrentValue();
}

// ---- colours ----

void TColorsAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TColorsAnimation*>(source)) method_ = other->method_;
    TNumberAnimation::Assign(source);
}

void TColorsAnimation::ApplyFraction(float fraction)
{
    const auto start = static_cast<TColorRef>(StartColor());
    const auto end = static_cast<TColorRef>(EndColor());
    // The difference is taken in int, so falling channels work: 200 to 100 at 0.25 gives 175.
    auto mix = [fraction](int a, int b) { return a + static_cast<int>(Round(fraction * static_cast<double>(b - a))); };
    if (method_ == cmRGB) {
        const auto r = static_cast<Byte>(mix(GetRValue(start), GetRValue(end)) & 0xFF);
        const auto g = static_cast<Byte>(mix(GetGValue(start), GetGValue(end)) & 0xFF);
        const auto b = static_cast<Byte>(mix(GetBValue(start), GetBValue(end)) & 0xFF);
        SetCurrentValue(static_cast<double>(RGB(r, g, b)));
        return;
    }
    Word h0, l0, s0, h1, l1, s1;
    ColorToHLS(static_cast<TColor>(start), h0, l0, s0);
    ColorToHLS(static_cast<TColor>(end), h1, l1, s1);
    // Hue is mixed as a plain number, passing through the hues between the two values and never
    // wrapping round the end of the scale.
    SetCurrentValue(static_cast<double>(HLSToColor(mix(h0, h1), mix(l0, l1), mix(s0, s1))));
}

// ---- toggle ----

void TToggleAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TToggleAnimation*>(source)) every_ = other->every_;
    TPropertyAnimation::Assign(source);
}

void TToggleAnimation::ApplyFraction(float fraction)
{
    (void)fraction;
    // Frames are counted at 60 per second from the start, whatever the player's speed.
    const int frame = Animate() ? Animate()->FrameIndex() : 0;
    // 0.06 turns StartTime into frames at 60 per second, so StartTime is taken in milliseconds.
    // With StartTime 500 and Every 5 the offset is 30, and the property flips at frames 30, 35 and
    // 40. Every 0 flips on each call, and the test also avoids a division by zero.
    if (every_ != 0 && (frame - static_cast<int>(Round(StartTime() * 0.06))) % every_ != 0) return;
    if (!IsResolved()) return;
    // Flips what the property holds now, not a remembered state, so a change made elsewhere during
    // the run is taken into account. Any non-zero value counts as on.
    const bool present = ReadNumberProperty(ResolvedInstance(), ResolvedName()) != 0;
    WriteNumberProperty(ResolvedInstance(), ResolvedName(), present ? 0 : 1);
}

// ---- sine ----

void TSinusAnimation::ApplyFraction(float fraction)
{
    const double s = GetStartValue(), e = GetEndValue();
    // One full wave around the start value, with the end value as its peak. From 10 to 30 it
    // writes 30 at 0.25, 10 at 0.5, -10 at 0.75 and 10 again at 1, so the property must accept
    // values on the far side of the start.
    SetCurrentValue(s + (e - s) * std::sin(2 * std::numbers::pi * fraction));
}

// ---- sound ----

void TPlaySoundAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TPlaySoundAnimation*>(source)) {
        SetFileName(other->fileName_);
        synchronous_ = other->synchronous_;
    }
    TZebAnimation::Assign(source);
}

String TPlaySoundAnimation::ResolveFileName(const String& name) const
{
    String s = Trim(name);
    // The macro stands for the program's folder while none is set; either separator follows it.
    if (s.size() >= 12 && UpperCase(s.substr(0, 11)) == "$(ZEBFORGE)" && (s[11] == '\\' || s[11] == '/')) {
        String folder = MacroFolder().empty() ? ProgramFolder() : MacroFolder();
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
        // Skips the 11 characters of the macro and the separator after it. With the macro folder
        // "/opt/sounds", "$(ZebForge)\ding.wav" becomes "/opt/sounds/ding.wav".
        s = folder + s.substr(12);
    }
    // A name that is a URL or already finds a file is used as given. The base folder is tried only
    // after that, and if the file is not there either, the name is returned unchanged.
    if (!HasUrlPrefix(s) && !BaseFolder().empty() && !FileExists(s)) {
        String candidate = BaseFolder();
        if (candidate.back() != '/' && candidate.back() != '\\') candidate += '/';
        candidate += s;
        if (FileExists(candidate)) s = candidate;
    }
    return s;
}

void TPlaySoundAnimation::PlaySoundFile(const String& name, bool synchronous)
{
    // The leading :: calls the platform routine; without it this method would call itself.
    if (!name.empty()) ::PlaySoundFile(name, synchronous);
}

bool TPlaySoundAnimation::CanPlay() const { return TZebAnimation::CanPlay() && !fileName_.empty(); }

void TPlaySoundAnimation::DoStart()
{
    // The file is looked up at each start, so changes to the macro folder or base folder take
    // effect on the next run.
    if (!fileName_.empty()) PlaySoundFile(ResolveFileName(fileName_), synchronous_);
    TZebAnimation::DoStart();
}
