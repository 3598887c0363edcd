#include "tests/support/RegistryCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/StringList.h"
#include "tests/support/NumberProperty.h"
#include "tests/support/StreamText.h"

namespace testsupport {

namespace {

int maxDepth = 4;  // sub-objects of sub-objects ..., as the options of the running check give it

// Calls f and reports whether it threw; the message goes to *message.
bool throws(const std::function<void()>& f, String* message = nullptr)
{
    try {
        f();
        return false;
    } catch (const std::exception& e) {
        if (message) *message = e.what();
        return true;
    }
}

// A value away from the current one, for every kind a stream holds.
void moveProperty(TObject* instance, const TPropInfo& p)
{
    const TPropAccess& a = *p.Access;
    switch (p.Kind) {
    case pkBoolean: a.SetOrd(instance, a.GetOrd(instance) ? 0 : 1); break;
    case pkEnum: a.SetOrd(instance, (a.GetOrd(instance) + 1) % std::max(p.EnumInfo->Count(), 1)); break;
    case pkSet: a.SetOrd(instance, a.GetOrd(instance) ^ 1); break;
    case pkChar: a.SetOrd(instance, a.GetOrd(instance) == 'x' ? 'y' : 'x'); break;
    case pkInteger:
        if (p.TypeName == "TColor") {
            a.SetOrd(instance, a.GetOrd(instance) == 0x0000FF ? 0xFF0000 : 0x0000FF);
        } else if (p.TypeName == "TCursor") {
            a.SetOrd(instance, a.GetOrd(instance) == -3 ? -2 : -3);
        } else {
            a.SetOrd(instance, a.GetOrd(instance) + 1);
        }
        break;
    case pkInt64: a.SetOrd(instance, a.GetOrd(instance) + 1); break;
    case pkCurrency: a.SetOrd(instance, a.GetOrd(instance) + 12345); break;
    case pkSingle:
    case pkDouble:
    case pkExtended: a.SetFloat(instance, a.GetFloat(instance) + 0.5L); break;
    case pkDate: a.SetFloat(instance, a.GetFloat(instance) + 1.25L); break;
    // Longer than a line of the text form, with a dot, a quote and a character beyond ASCII.
    case pkString: a.SetStr(instance, a.GetStr(instance) + "x. 'Gr\xC3\xB6\xC3\x9F" "e' " + String(60, 'y')); break;
    case pkStrings:
        if (TStrings* s = a.GetStrings(instance)) s->Add("x");
        break;
    case pkClass:
    case pkComponent:
    case pkEvent: break;
    }
}

// "TClass.Property" names the property wherever TClass is the holder's class or one of its
// parents; "TClass.*" every property TClass publishes itself (not one of its parents').
// Whether entry is "<className>.<rest>", compared in place: the checks ask it for every property
// they visit.
bool namesMember(const String& entry, const String& className, std::string_view rest)
{
    return entry.size() == className.size() + 1 + rest.size() && entry.starts_with(className) &&
           entry[className.size()] == '.' && std::string_view(entry).substr(className.size() + 1) == rest;
}

bool isListed(const TMetaClass& cls, const String& property, const std::vector<String>& list)
{
    for (const TMetaClass* c = &cls; c; c = c->ClassParent()) {
        const String& name = c->ClassName();
        for (const String& entry : list) {
            if (namesMember(entry, name, property)) return true;
            if (!namesMember(entry, name, "*") || !c->FindProperty(property)) continue;
            const TMetaClass* parent = c->ClassParent();
            if (!(parent && parent->FindProperty(property))) return true;
        }
    }
    return false;
}

// "TClass.Sub.Property" names a property by its path below an instance of TClass (or of a class
// derived from it).
bool isListedPath(const TMetaClass& root, const String& path, const std::vector<String>& list)
{
    for (const TMetaClass* c = &root; c; c = c->ClassParent())
        for (const String& entry : list)
            if (namesMember(entry, c->ClassName(), path)) return true;
    return false;
}

// Where a property's holder sits below the checked instance: the sub-object properties leading
// to it, each maybe followed by the first item of the collection it holds.
struct TStep {
    String Property;
    bool FirstItem = false;
};
using TPlace = std::vector<TStep>;

String placeName(const TPlace& place, const String& property)
{
    String name;
    for (const TStep& step : place) name += step.Property + (step.FirstItem ? "[0]." : ".");
    return name + property;
}

TCollectionItem* firstItem(TCollection& collection, bool make)
{
    if (collection.Count() > 0) return collection.Items(0);
    TCollectionItem* item = nullptr;
    if (make) throws([&] { item = collection.Add(); });
    return item;
}

// The holder at place below root; an empty collection on the way gets an item when make is set.
TObject* locate(TObject* root, const TPlace& place, bool make)
{
    TObject* at = root;
    for (const TStep& step : place) {
        const TPropInfo* p = at ? at->ClassType().FindProperty(step.Property) : nullptr;
        at = p ? p->Access->GetObj(at) : nullptr;
        if (at && step.FirstItem) {
            auto* collection = dynamic_cast<TCollection*>(at);
            at = collection ? firstItem(*collection, make) : nullptr;
        }
        if (!at) return nullptr;
    }
    return at;
}

using TVisit = std::function<void(TObject* holder, const TPropInfo& property, const TPlace& place)>;

// Visits every published property below instance, sub-objects before their own properties, in
// sub-objects and in the first item of each collection (made when the collection is empty);
// sub-objects listed as untouched are left out.
void walk(TObject* instance, const std::vector<String>& untouched, const TVisit& visit, const TPlace& place = {},
          int depth = 0)
{
    if (!instance || depth > maxDepth) return;
    for (const TPropInfo* p : instance->ClassType().Properties()) {
        if (p->Kind == pkClass && isListed(instance->ClassType(), p->Name, untouched)) continue;
        visit(instance, *p, place);
        if (p->Kind != pkClass) continue;
        TObject* sub = p->Access->GetObj(instance);
        if (!sub || sub->Is<TComponent>()) continue;
        TPlace inner = place;
        inner.push_back({p->Name, false});
        if (auto* collection = dynamic_cast<TCollection*>(sub)) {
            inner.back().FirstItem = true;
            walk(firstItem(*collection, true), untouched, visit, inner, depth + 1);
        } else {
            walk(sub, untouched, visit, inner, depth + 1);
        }
    }
}

// A refused value (the setter raised) must leave the value as it was; faults, when given, gets
// each one that did not.
void moveProperties(TObject* instance, const std::vector<String>& untouched, std::vector<String>* faults = nullptr)
{
    walk(instance, untouched, [&](TObject* holder, const TPropInfo& p, const TPlace& place) {
        if (isListed(holder->ClassType(), p.Name, untouched)) return;
        if (p.Kind != pkStrings && !p.IsWritable()) return;
        String before;
        if (faults && p.Kind != pkStrings) throws([&] { before = GetPropValue(holder, p.Name); });
        String message;
        if (!throws([&] { moveProperty(holder, p); }, &message) || !faults || p.Kind == pkStrings) return;
        String after;
        throws([&] { after = GetPropValue(holder, p.Name); });
        if (after != before)
            faults->push_back(placeName(place, p.Name) + " was refused (" + message + ") but changed from " + before +
                              " to " + after);
    });
}

// Whether the writer leaves out a value of the property: the default it declares, or 0 for a
// number with none.
bool hasStoredDefault(const TPropInfo& p)
{
    switch (p.Kind) {
    case pkClass:
    case pkComponent:
    case pkEvent:
    case pkStrings: return false;
    case pkSingle:
    case pkDouble:
    case pkExtended:
    case pkDate: return true;
    default: return p.HasDefault;
    }
}

// The published default as the access takes it, and the property's value as text.
void setDefault(TObject* holder, const TPropInfo& p)
{
    const TPropAccess& a = *p.Access;
    switch (p.Kind) {
    case pkSingle:
    case pkDouble:
    case pkExtended:
    case pkDate: a.SetFloat(holder, p.HasDefault ? p.DefaultFloat : 0); break;
    case pkString: a.SetStr(holder, p.HasDefault ? p.DefaultStr : String()); break;
    default: a.SetOrd(holder, p.DefaultOrd); break;
    }
}

String valueText(TObject* holder, const TPropInfo& p)
{
    String text;
    if (throws([&] { text = GetPropValue(holder, p.Name); })) text = "?";
    return text;
}

// Names of the properties written at the top level of a stream (dotted for sub-objects).
std::vector<String> writtenNames(const String& stream, bool component)
{
    TStringStream in(stream);
    TReader reader(in);
    if (component) {
        reader.ReadSignature();
        TFilerFlags flags;
        int position = 0;
        reader.ReadPrefix(flags, position);
        reader.ReadStr();  // class
        reader.ReadStr();  // name
    }
    std::vector<String> names;
    while (!reader.EndOfList()) {
        names.push_back(reader.ReadStr());
        reader.SkipValue();
    }
    return names;
}

// A fresh instance writes each property once, and none whose value is its published default.
void checkFreshStream(TObject* fresh, const String& stream, bool component, std::vector<String>& faults)
{
    std::vector<String> names;
    String message;
    if (throws([&] { names = writtenNames(stream, component); }, &message)) {
        faults.push_back("its stream can not be parsed: " + message);
        return;
    }
    for (auto it = names.begin(); it != names.end(); ++it) {
        const String& name = *it;
        if (std::find(names.begin(), it, name) != it) faults.push_back("a fresh instance writes " + name + " twice");
        TObject* holder = nullptr;
        const TPropInfo* p = FindPropInfo(fresh, name, &holder);
        if (!p || !holder || !IsDefaultPropValue(holder, *p)) continue;
        String value;
        throws([&] { value = GetPropValue(fresh, name); });
        faults.push_back("a fresh instance writes " + name + " = " + value + ", its published default");
    }
}

std::vector<String> lines(const String& text)
{
    std::vector<String> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == String::npos) end = text.size();
        String line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(' ');
        out.push_back(first == String::npos ? String() : line.substr(first));
        start = end + 1;
    }
    return out;
}

// The property lines of a text form, each with its full path ("CustomAxes[0].Title.Angle = 90")
// and its value joined when it spans lines, so that lines of nested items compare apart.
std::vector<String> pathLines(const String& text)
{
    const std::vector<String> in = lines(text);
    std::vector<String> out;
    std::vector<String> path;     // collections and their items
    std::vector<int> itemCounts;  // per open collection
    for (size_t i = 0; i < in.size(); ++i) {
        const String& line = in[i];
        if (line.empty()) continue;
        if (line == "item" || line.starts_with("item [")) {
            path.push_back("[" + std::to_string(itemCounts.empty() ? 0 : itemCounts.back()++) + "].");
            continue;
        }
        if (line == "end" || line == "end>") {
            const bool item = !path.empty() && path.back().starts_with("[");
            if (item) path.pop_back();
            if (line == "end>" && !path.empty()) {
                path.pop_back();
                itemCounts.pop_back();
            }
            if (!item) out.push_back("end");  // an object's
            continue;
        }
        const size_t equals = line.find(" = ");
        if (equals == String::npos || line.starts_with("object ") || line.starts_with("inherited ")) {
            out.push_back(line);
            continue;
        }
        String prefix;
        for (const String& part : path) prefix += part;
        const String name = line.substr(0, equals);
        String value = line.substr(equals + 3);
        if (value == "<") {
            path.push_back(name);
            itemCounts.push_back(0);
            continue;
        }
        // A value continued on the next lines: a long string, a list or binary data.
        const auto open = [&] {
            if (value.empty() || value.ends_with("+")) return true;
            if (value.starts_with("(")) return !value.ends_with(")");
            if (value.starts_with("{")) return !value.ends_with("}");
            return false;
        };
        while (open() && i + 1 < in.size()) value += (value.empty() ? "" : " ") + in[++i];
        out.push_back(prefix + name + " = " + value);
    }
    return out;
}

// The component text of a stream; a property list alone is wrapped into an object first.
String streamText(const String& stream, bool component)
{
    return toText(component ? stream : String("TPF0") + char(4) + "TObj" + char(0) + stream + char(0));
}

// Whether a path line names a property left out: "Path" a property, "Path." a sub-object and
// everything below it (its items too); "Name" also the name in an object's first line. Compared
// in place: the assign check asks it for every line and entry.
bool isLeftOut(String& line, const std::vector<String>& leftOut)
{
    for (const String& path : leftOut) {
        if (path == "Name" && line.starts_with("object ") && line.find(": ") != String::npos)
            line = "object " + line.substr(line.find(": ") + 2);
        const std::string_view at(line);
        if (!path.ends_with('.')) {
            if (at.starts_with(path) && at.substr(path.size()).starts_with(" = ")) return true;
            continue;
        }
        const std::string_view object = std::string_view(path).substr(0, path.size() - 1);
        if (at.starts_with(object) && at.size() > object.size() &&
            (at[object.size()] == '.' || at[object.size()] == '['))
            return true;
    }
    return false;
}

// The property lines found in one stream and not in the other (the first few of each), leaving
// out the properties named in leftOut; empty when the two agree.
String streamDifference(const String& before, const String& after, bool component, const String& afterName,
                        const std::vector<String>& leftOut = {})
{
    std::vector<String> la, lb;
    if (throws([&] {
            la = pathLines(streamText(before, component));
            lb = pathLines(streamText(after, component));
        }))
        return before == after ? String() : String(" (not convertible to text)");
    for (std::vector<String>* lines : {&la, &lb}) {
        std::erase_if(*lines, [&](String& line) { return isLeftOut(line, leftOut); });
        std::sort(lines->begin(), lines->end());
    }
    std::vector<String> lost, gained;
    std::set_difference(la.begin(), la.end(), lb.begin(), lb.end(), std::back_inserter(lost));
    std::set_difference(lb.begin(), lb.end(), la.begin(), la.end(), std::back_inserter(gained));
    String out;
    for (size_t i = 0; i < lost.size() && i < 40; ++i) out += "\n      written:   " + lost[i];
    for (size_t i = 0; i < gained.size() && i < 40; ++i) out += "\n      " + afterName + ": " + gained[i];
    return out;
}

// The instances one check makes of a class, and their streams.
class TSubject {
public:
    TSubject(const TMetaClass& cls, const StreamCheckOptions& options)
        : cls_(cls), options_(options), component_(cls.InheritsFrom(TComponent::StaticClass()))
    {
    }
    bool IsComponent() const { return component_; }

    // Components get an owner of their own (and a place when the options give one).
    TObject* Make()
    {
        if (component_) {
            owners_.emplace_back(new TComponent(nullptr));
            TComponent* made = cls_.CreateComponent(owners_.back().get());
            if (options_.Place) options_.Place(made);
            return made;
        }
        const bool item = cls_.InheritsFrom(TCollectionItem::StaticClass());
        objects_.emplace_back(item ? cls_.CreateItem(nullptr) : cls_.CreateInstance(nullptr));
        return objects_.back().get();
    }

    String Write(TObject* instance) const
    {
        TStringStream s;
        if (component_) {
            WriteComponentToStream(s, static_cast<TComponent*>(instance));
        } else {
            TWriter writer(s);
            writer.WriteProperties(static_cast<TPersistent*>(instance));
            writer.WriteListEnd();
        }
        return s.DataString();
    }

    // Errors the reader reports go to faults.
    void Read(const String& stream, TObject* instance, std::vector<String>& faults) const
    {
        const auto onError = [&](TReader&, const String& error, bool& handled) {
            faults.push_back("reading back: " + error);
            handled = true;
        };
        TStringStream in(stream);
        if (component_) {
            ReadComponentFromStream(in, static_cast<TComponent*>(instance), onError);
        } else {
            TReader reader(in);
            reader.SetOnError(onError);
            reader.ReadProperties(static_cast<TPersistent*>(instance));
        }
    }

    // What differs between two streams of the class.
    String Difference(const String& before, const String& after, const String& afterName,
                      const std::vector<String>& leftOut = {}) const
    {
        return streamDifference(before, after, component_, afterName, leftOut);
    }

private:
    const TMetaClass& cls_;
    const StreamCheckOptions& options_;
    bool component_;
    std::vector<TOwnedPtr<TComponent>> owners_;
    std::vector<TOwnedPtr<TObject>> objects_;
};

bool isPicture(const TObject* object)
{
    if (!object) return false;
    for (const TMetaClass* c = &object->ClassType(); c; c = c->ClassParent())
        if (c->ClassName() == "TPicture") return true;
    return false;
}

// A value of an ordinal or floating property, for the values the writer leaves out.
struct TCandidate {
    long long Ord = 0;
    long double Float = 0;
};

bool isFloat(const TPropInfo& p) { return p.Kind == pkSingle || p.Kind == pkDouble || p.Kind == pkExtended; }

bool hasCandidates(const TPropInfo& p)
{
    switch (p.Kind) {
    case pkBoolean:
    case pkEnum:
    case pkInteger:
    case pkInt64:
    case pkSet: return true;
    default: return isFloat(p);
    }
}

TCandidate candidateOf(TObject* holder, const TPropInfo& p)
{
    TCandidate value;
    if (isFloat(p))
        value.Float = p.Access->GetFloat(holder);
    else
        value.Ord = p.Access->GetOrd(holder);
    return value;
}

bool sameValue(TObject* holder, const TPropInfo& p, const TCandidate& value)
{
    bool same = false;
    throws([&] {
        same = isFloat(p) ? p.Access->GetFloat(holder) == value.Float : p.Access->GetOrd(holder) == value.Ord;
    });
    return same;
}

bool setCandidate(TObject* holder, const TPropInfo& p, const TCandidate& value)
{
    return !throws([&] {
        if (isFloat(p))
            p.Access->SetFloat(holder, value.Float);
        else
            p.Access->SetOrd(holder, value.Ord);
    });
}

// The values to try: what the holder's class starts with on its own (when given), both booleans,
// every enumeration value and 0.
std::vector<TCandidate> candidates(TObject* holder, const TPropInfo& p, TObject* alone)
{
    std::vector<TCandidate> out;
    const auto add = [&](TCandidate value) {
        for (const TCandidate& c : out)
            if (c.Ord == value.Ord && c.Float == value.Float) return;
        out.push_back(value);
    };
    if (alone && &alone->ClassType() == &holder->ClassType()) throws([&] { add(candidateOf(alone, p)); });
    if (p.Kind == pkBoolean) add({1, 0});
    if (p.Kind == pkEnum)
        for (int i = 1; i < p.EnumInfo->Count(); ++i) add({i, 0});
    add({});
    return out;
}

// Whether the writer leaves the holder's value out: not stored, or the published default.
bool writerLeavesOut(TObject* holder, const TPropInfo& p)
{
    return !IsStoredProp(holder, p) || IsDefaultPropValue(holder, p);
}

// A property set on its own to a value the writer leaves out still comes back with that value, not
// with a new instance's: its published default where a new instance starts elsewhere, and the
// empty string where a new instance starts with text; and a picture a new instance starts with
// comes back emptied. The instances go when the check ends (a control placed on a form moves the
// others aligned there).
void checkDefaults(const TMetaClass& cls, const StreamCheckOptions& options, std::vector<String>& faults,
                   int part = 0, int parts = 1)
{
    TSubject subject(cls, options);
    TObject* probe = nullptr;
    if (throws([&] { probe = subject.Make(); })) return;  // the round trip reports it
    // Sub-object classes made on their own, for the values they start with.
    std::map<const TMetaClass*, TOwnedPtr<TObject>> alones;
    const auto alone = [&](TObject* holder) -> TObject* {
        const TMetaClass& c = holder->ClassType();
        auto [it, added] = alones.try_emplace(&c);
        if (added && !c.InheritsFrom(TComponent::StaticClass()))
            throws([&] {
                it->second.reset(c.InheritsFrom(TCollectionItem::StaticClass()) ? c.CreateItem(nullptr)
                                                                                 : c.CreateInstance(nullptr));
            });
        return it->second.get();
    };
    // Whether the writer leaves a value out, tried on one instance kept for it and put back after;
    // an instance that does not take its old value back is replaced.
    TObject* scratch = nullptr;
    const auto leftOutOnScratch = [&](const TPlace& place, const TPropInfo& p, const TCandidate& value) {
        if (!scratch && throws([&] { scratch = subject.Make(); })) return false;
        TObject* at = locate(scratch, place, true);
        TCandidate before;
        if (!at || throws([&] { before = candidateOf(at, p); })) return false;
        bool leftOut = false;
        throws([&] { leftOut = setCandidate(at, p, value) && sameValue(at, p, value) && writerLeavesOut(at, p); });
        if (!setCandidate(at, p, before) || !sameValue(at, p, before)) scratch = nullptr;
        return leftOut;
    };
    // Sets p at place in a new instance by set and reads it back through the stream; returns what
    // came back, nothing when set refuses the value or the property is never stored (with leftOut:
    // when the writer would write the value), and reports a value that does not travel.
    const auto tryValue = [&](const TPropInfo& p, const TPlace& place, const std::function<bool(TObject*)>& set,
                              const String& name, String& expected, bool leftOut = false) -> std::optional<String> {
        TObject* original = subject.Make();
        TObject* at = locate(original, place, true);
        // A value the setter refuses, or a property never stored, is no value to lose.
        bool took = false;
        if (!at || throws([&] { took = set(at); }) || !took) return std::nullopt;
        if (leftOut ? !writerLeavesOut(at, p) : !IsStoredProp(at, p)) return std::nullopt;
        expected = valueText(at, p);
        String again, message;
        std::vector<String> ignored;
        if (throws(
                [&] {
                    TObject* copy = subject.Make();
                    subject.Read(subject.Write(original), copy, ignored);
                    TObject* back = locate(copy, place, false);
                    again = back ? valueText(back, p) : "nothing";
                },
                &message)) {
            faults.push_back(name + " set to " + expected + " does not travel: " + message);
            return std::nullopt;
        }
        return again;
    };
    int index = 0;
    walk(probe, options.Untouched, [&](TObject* holder, const TPropInfo& p, const TPlace& place) {
        if (!p.IsWritable() || isListed(holder->ClassType(), p.Name, options.Untouched)) return;
        if (index++ % parts != part) return;
        const String name = placeName(place, p.Name);
        const String fresh = valueText(holder, p);
        String expected;
        if (hasStoredDefault(p) && !IsDefaultPropValue(holder, p)) {
            const auto again = tryValue(
                p, place, [&](TObject* at) {
                    setDefault(at, p);
                    return IsDefaultPropValue(at, p);
                }, name, expected);
            if (again && *again != expected)
                faults.push_back("a new instance has " + name + " = " + fresh + ", not its published default " +
                                 expected + ", which therefore comes back as " + *again);
        }
        if (hasCandidates(p) && IsStoredProp(holder, p)) {
            // Every value the writer leaves out comes back as itself, not as a new instance's: the
            // value the holder's class starts with alone (a sub-object's own default, which its
            // owner may have changed), each boolean and enumeration value, and 0. A property a new
            // instance does not store is left to the published default's check: whether it is
            // stored does not hang on its value.
            for (const TCandidate& value : candidates(holder, p, place.empty() ? nullptr : alone(holder))) {
                if (sameValue(holder, p, value) || !leftOutOnScratch(place, p, value)) continue;
                const auto again = tryValue(
                    p, place, [&](TObject* at) { return setCandidate(at, p, value) && sameValue(at, p, value); },
                    name, expected, true);
                if (again && *again != expected)
                    faults.push_back("a new instance has " + name + " = " + fresh + "; set to " + expected +
                                     ", which is not written, it comes back as " + *again);
            }
        }
        if (p.Kind == pkClass && isPicture(p.Access->GetObj(holder))) {
            // A picture is written only when it holds an image: one the new instance starts with
            // must still travel emptied, not come back.
            TObject* original = subject.Make();
            TObject* at = locate(original, place, true);
            auto* picture = at ? dynamic_cast<TPersistent*>(p.Access->GetObj(at)) : nullptr;
            if (picture && !throws([&] { picture->Assign(nullptr); })) {
                String first, again, message;
                std::vector<String> ignored;
                if (throws(
                        [&] {
                            first = subject.Write(original);
                            TObject* copy = subject.Make();
                            subject.Read(first, copy, ignored);
                            again = subject.Write(copy);
                        },
                        &message))
                    faults.push_back(name + " emptied does not travel: " + message);
                else if (const String difference = subject.Difference(first, again, "read back");
                         difference.find(name + ".Data") != String::npos)
                    faults.push_back("a new instance has a picture in " + name + "; emptied it comes back: " +
                                     difference);
            }
        }
        if (p.Kind == pkString && !p.Access->GetStr(holder).empty()) {
            const auto again = tryValue(
                p, place, [&](TObject* at) {
                    p.Access->SetStr(at, String());
                    return p.Access->GetStr(at).empty();
                }, name, expected);
            if (again && *again != expected)
                faults.push_back("a new instance has " + name + " = '" + fresh + "'; set to '' it comes back as '" +
                                 *again + "'");
        }
    });
}

// Assign copies every property but those listed as not assigned, which the comparison leaves
// out. The original is written again: a sibling control may have taken its place in the parent's
// tab order meanwhile.
void checkAssign(TSubject& subject, TObject* original, const StreamCheckOptions& options, std::vector<String>& faults)
{
    auto* target = dynamic_cast<TPersistent*>(subject.Make());
    String message;
    try {
        target->Assign(static_cast<TPersistent*>(original));
    } catch (const EConvertError& e) {
        if (String(e.what()).starts_with("Cannot assign a ")) return;  // the class has no Assign
        faults.push_back(String("Assign raises: ") + e.what());
        return;
    } catch (const std::exception& e) {
        faults.push_back(String("Assign raises: ") + e.what());
        return;
    }
    std::vector<String> leftOut;
    if (subject.IsComponent()) leftOut.push_back("Name");  // its identity in its owner, no setting
    walk(original, options.Untouched, [&](TObject* holder, const TPropInfo& p, const TPlace& place) {
        const String path = placeName(place, p.Name);
        if (isListed(holder->ClassType(), p.Name, options.NotAssigned) ||
            isListedPath(original->ClassType(), path, options.NotAssigned))
            leftOut.push_back(p.Kind == pkClass ? path + "." : path);
    });
    String assigned, now;
    if (throws([&] { assigned = subject.Write(target); }, &message) ||
        throws([&] { now = subject.Write(original); }, &message)) {
        faults.push_back("the assigned instance can not be written: " + message);
        return;
    }
    const String difference = subject.Difference(now, assigned, "assigned", leftOut);
    if (!difference.empty()) faults.push_back("Assign leaves out properties:" + difference);
}

// The value of every property the check moves, by its path below instance (collections get their
// first item, as the moving walk gave them one). Entries of whereStored the instance does not write
// are left out, with everything below them.
std::map<String, String> valuesByPath(TObject* instance, const std::vector<String>& untouched,
                                      const std::vector<String>& whereStored = {})
{
    std::map<String, String> values;
    std::vector<String> unwritten;  // sub-objects left out, as "Path."
    walk(instance, untouched, [&](TObject* holder, const TPropInfo& p, const TPlace& place) {
        const String path = placeName(place, p.Name);
        for (const String& prefix : unwritten)
            if (path.starts_with(prefix)) return;
        if (isListed(holder->ClassType(), p.Name, whereStored)) {
            bool stored = true;
            throws([&] { stored = IsStoredProp(holder, p); });
            if (!stored) {
                if (p.Kind == pkClass) unwritten.push_back(path + ".");
                return;
            }
        }
        if (p.Kind == pkClass || p.Kind == pkComponent || p.Kind == pkEvent) return;
        if (isListed(holder->ClassType(), p.Name, untouched)) return;
        // A control's tab order is its place among its parent's controls, which the copies
        // share with the original.
        if (isListed(holder->ClassType(), p.Name, {"TWinControl.TabOrder"})) return;
        if (p.Kind != pkStrings && !p.IsWritable()) return;
        values[path] = valueText(holder, p);
    });
    return values;
}

// The component's binary stream written as text and read back.
String throughText(const String& binary) { return toBinary(toText(binary)); }

// The forms a stream is read back from, each giving the binary stream it holds: the binary form
// itself and, for a component, the text form and the options' other forms.
std::vector<std::pair<String, std::function<String(const String&)>>> formsOf(const TSubject& subject,
                                                                             const StreamCheckOptions& options)
{
    std::vector<std::pair<String, std::function<String(const String&)>>> forms{
        {"binary", [](const String& binary) { return binary; }}};
    if (subject.IsComponent()) {
        forms.emplace_back("text", throughText);
        forms.insert(forms.end(), options.Forms.begin(), options.Forms.end());
    }
    return forms;
}

// Each value of original read back from its stream in every form, compared by path; the first few
// that differ per form are faults. setName tells the value sets apart.
void compareValues(TSubject& subject, TObject* original, const String& written, const StreamCheckOptions& options,
                   const String& setName, std::vector<String>& faults)
{
    const std::map<String, String> expected = valuesByPath(original, options.Untouched, options.ComparedWhereStored);
    const auto forms = formsOf(subject, options);
    for (const auto& [form, readBack] : forms) {
        std::map<String, String> actual;
        String message;
        if (throws(
                [&] {
                    TObject* copy = subject.Make();
                    subject.Read(readBack(written), copy, faults);
                    actual = valuesByPath(copy, options.Untouched);
                },
                &message)) {
            faults.push_back(setName + ", " + form + " form: can not be read back: " + message);
            continue;
        }
        int differing = 0;
        String list;
        for (const auto& [path, value] : expected) {
            const auto it = actual.find(path);
            const String back = it == actual.end() ? String("(none)") : it->second;
            if (back == value) continue;
            if (++differing <= 6) list += "\n      " + path + " = " + value + ", read back " + back;
        }
        if (differing)
            faults.push_back(setName + ", " + form + " form: " + std::to_string(differing) +
                             " values come back otherwise:" + list);
    }
}

void checkClass(const TMetaClass& cls, const StreamCheckOptions& options, std::vector<String>& faults)
{
    String message;
    if (options.Defaults && throws([&] { checkDefaults(cls, options, faults); }, &message))
        faults.push_back("checking the defaults raises: " + message);
    TSubject subject(cls, options);
    TObject* original = nullptr;
    if (throws([&] { original = subject.Make(); }, &message)) {
        faults.push_back("can not be created: " + message);
        return;
    }
    if (!dynamic_cast<TPersistent*>(original)) return;  // nothing a stream could hold
    String fresh;
    if (throws([&] { fresh = subject.Write(original); }, &message)) {
        faults.push_back("a fresh instance can not be written: " + message);
        return;
    }
    checkFreshStream(original, fresh, subject.IsComponent(), faults);

    moveProperties(original, options.Untouched, options.CompareValues ? &faults : nullptr);
    String written;
    if (throws([&] { written = subject.Write(original); }, &message)) {
        faults.push_back("can not be written: " + message);
        return;
    }
    String again;
    if (throws(
            [&] {
                TObject* copy = subject.Make();
                subject.Read(written, copy, faults);
                again = subject.Write(copy);
            },
            &message)) {
        faults.push_back("can not be read back: " + message);
        return;
    }
    if (again != written)
        faults.push_back("the copy writes another stream:" + subject.Difference(written, again, "read back"));
    if (options.CompareValues) compareValues(subject, original, written, options, "first values", faults);
    checkAssign(subject, original, options, faults);
    if (options.StoredForms && subject.IsComponent())
        for (const String& fault : options.StoredForms(written)) faults.push_back(fault);
    if (!options.CompareValues) return;
    // A second set, each value moved once more: a value the first set happened to leave where a
    // reader starts still has to travel.
    moveProperties(original, options.Untouched);
    String second;
    if (throws([&] { second = subject.Write(original); }, &message)) {
        faults.push_back("the second values can not be written: " + message);
        return;
    }
    compareValues(subject, original, second, options, "second values", faults);
}

}  // namespace

void MovePublishedProperties(TObject* instance, const std::vector<String>& untouched)
{
    moveProperties(instance, untouched);
}

namespace {

// Whether the check takes the class: one a stream can create, not made from its own description,
// and a collection item only where the options take them.
bool checked(const TMetaClass& cls, const StreamCheckOptions& options)
{
    if (!cls.CanCreate()) return false;
    for (const String& name : options.OwnDescription)
        if (cls.ClassName() == name) return false;
    return cls.InheritsFrom(TComponent::StaticClass()) || options.CollectionItems ||
           !cls.InheritsFrom(TCollectionItem::StaticClass());
}

}  // namespace

std::vector<String> CheckStreamedClass(const TMetaClass& cls, const StreamCheckOptions& options)
{
    std::vector<String> faults;
    maxDepth = options.SubObjectDepth;
    if (checked(cls, options)) checkClass(cls, options, faults);
    return faults;
}

std::vector<String> CheckPublishedDefaults(const TMetaClass& cls, const StreamCheckOptions& options, int part,
                                           int parts)
{
    std::vector<String> faults;
    maxDepth = options.SubObjectDepth;
    String message;
    if (checked(cls, options) && throws([&] { checkDefaults(cls, options, faults, part, parts); }, &message))
        faults.push_back("checking the defaults raises: " + message);
    return faults;
}

void ExpectRegisteredClassesRoundTrip(const StreamCheckOptions& options)
{
    for (TClass cls : RegisteredClasses()) {
        const std::vector<String> faults = CheckStreamedClass(*cls, options);
        String list;
        for (const String& f : faults) list += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ":" << list;
    }
}

// ---- numbers at their largest ----

namespace {

bool isWhole(const TPropInfo& p) { return p.Kind == pkInteger || p.Kind == pkInt64 || p.Kind == pkCurrency; }

// A number as the property holds it, exactly.
struct TNumber {
    Int64 Ord = 0;
    Extended Float = 0;
    bool operator==(const TNumber&) const = default;
};

TNumber numberOf(TObject* holder, const TPropInfo& p)
{
    return isWhole(p) ? TNumber{p.Access->GetOrd(holder), 0} : TNumber{0, p.Access->GetFloat(holder)};
}

String numberText(const TPropInfo& p, const TNumber& n)
{
    if (isWhole(p)) return std::to_string(n.Ord);
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(n.Float)).ptr;
    return String(text, end);
}

bool setNumber(TObject* holder, const TPropInfo& p, Int64 ord, Extended value)
{
    return !throws([&] {
        if (isWhole(p))
            p.Access->SetOrd(holder, ord);
        else
            p.Access->SetFloat(holder, value);
    });
}

// Sets the property to the largest value its setter takes: its type's largest (the largest
// finite one; a float property's as the streams carry it, a double), else the largest a bisection
// from the value it holds (or 0) up to that finds taken. What it then holds; nothing when it
// takes no value from there on.
std::optional<TNumber> setLargest(TObject* holder, const TPropInfo& p)
{
    TNumber now;
    if (throws([&] { now = numberOf(holder, p); })) return std::nullopt;
    if (isWhole(p)) {
        const Int64 top = p.Kind == pkInteger ? std::numeric_limits<std::int32_t>::max()
                                              : std::numeric_limits<Int64>::max();
        if (!setNumber(holder, p, top, 0)) {
            Int64 taken = now.Ord, refused = top;
            while (refused - taken > 1) {
                const Int64 middle = taken + (refused - taken) / 2;
                (setNumber(holder, p, middle, 0) ? taken : refused) = middle;
            }
            if (!setNumber(holder, p, taken, 0)) return std::nullopt;
        }
    } else {
        const double top = p.Kind == pkSingle ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
        if (!setNumber(holder, p, 0, top)) {
            double from = static_cast<double>(now.Float);
            if (!(from >= 0)) {
                if (!setNumber(holder, p, 0, 0)) return std::nullopt;
                from = 0;
            }
            // Non-negative doubles are ordered as their bits are.
            std::uint64_t taken = std::bit_cast<std::uint64_t>(from), refused = std::bit_cast<std::uint64_t>(top);
            while (refused - taken > 1) {
                const std::uint64_t middle = taken + (refused - taken) / 2;
                (setNumber(holder, p, 0, std::bit_cast<double>(middle)) ? taken : refused) = middle;
            }
            if (!setNumber(holder, p, 0, std::bit_cast<double>(taken))) return std::nullopt;
        }
    }
    TNumber largest;
    if (throws([&] { largest = numberOf(holder, p); })) return std::nullopt;
    return largest;
}

// A number set to its largest, by its place below the checked instance.
struct TLargest {
    TPlace Place;
    const TPropInfo* Property;
    String Path;
    TNumber Value;
};

bool isNumberToSet(TObject* holder, const TPropInfo& p, const std::vector<String>& untouched)
{
    return IsNumber(p) && p.IsWritable() && !isListed(holder->ClassType(), p.Name, untouched);
}

// TV_LARGEST_TRACE=1 names each number as it is set, with the time it took.
bool tracing()
{
    static const bool on = std::getenv("TV_LARGEST_TRACE") != nullptr;
    return on;
}

// Every number below instance set to its largest in turn; each as it then holds it.
std::vector<TLargest> setAllLargest(TObject* instance, const std::vector<String>& untouched)
{
    std::vector<TLargest> set;
    walk(instance, untouched, [&](TObject* holder, const TPropInfo& p, const TPlace& place) {
        if (!isNumberToSet(holder, p, untouched)) return;
        const auto start = std::chrono::steady_clock::now();
        const auto largest = setLargest(holder, p);
        if (tracing())
            std::fprintf(stderr, "largest %s: %lld ms\n", placeName(place, p.Name).c_str(),
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now() - start)
                                                    .count()));
        if (largest) set.push_back({place, &p, placeName(place, p.Name), *largest});
    });
    return set;
}

// The written instance read back from each form: every number in values must come back as it is.
void compareLargest(TSubject& subject, const String& written, const std::vector<TLargest>& values,
                    const StreamCheckOptions& options, std::vector<String>& faults)
{
    const auto forms = formsOf(subject, options);
    for (const auto& [form, readBack] : forms) {
        String message;
        std::vector<String> differing;
        if (throws(
                [&] {
                    TObject* copy = subject.Make();
                    subject.Read(readBack(written), copy, faults);
                    for (const TLargest& v : values) {
                        TObject* at = locate(copy, v.Place, false);
                        TNumber back;
                        if (at && !throws([&] { back = numberOf(at, *v.Property); }) && back == v.Value) continue;
                        differing.push_back(v.Path + " = " + numberText(*v.Property, v.Value) + ", read back " +
                                            (at ? numberText(*v.Property, back) : String("nothing")));
                    }
                },
                &message)) {
            faults.push_back("at its largest values, the " + form + " form can not be read back: " + message);
            continue;
        }
        for (size_t i = 0; i < differing.size() && i < 6; ++i)
            faults.push_back("at its largest, " + form + " form: " + differing[i]);
    }
}

// Whether the number holder has is compared: not one that follows another where it is not written.
bool comparedHere(TObject* holder, const TPropInfo& p, const StreamCheckOptions& options)
{
    if (!holder || !isListed(holder->ClassType(), p.Name, options.ComparedWhereStored)) return holder != nullptr;
    bool stored = true;
    throws([&] { stored = IsStoredProp(holder, p); });
    return stored;
}

// One number alone at its largest in a new instance, written and read back.
void checkLargestAlone(const TMetaClass& cls, const StreamCheckOptions& options, const TPlace& place,
                       const String& name, std::vector<String>& faults)
{
    TSubject subject(cls, options);
    String message, written;
    std::optional<TNumber> largest;
    const TPropInfo* p = nullptr;
    TObject* instance = nullptr;
    if (throws(
            [&] {
                instance = subject.Make();
                TObject* at = locate(instance, place, true);
                p = at ? at->ClassType().FindProperty(name) : nullptr;
                if (!p) return;
                largest = setLargest(at, *p);
                if (!comparedHere(at, *p, options)) largest.reset();
            },
            &message) ||
        !p || !largest)
        return;
    const String path = placeName(place, name);
    if (throws([&] { written = subject.Write(instance); }, &message)) {
        faults.push_back(path + " = " + numberText(*p, *largest) + " (its largest) can not be written: " + message);
        return;
    }
    compareLargest(subject, written, {{place, p, path, *largest}}, options, faults);
}

}  // namespace

std::vector<String> CheckLargestValues(const TMetaClass& cls, const StreamCheckOptions& options)
{
    std::vector<String> faults;
    if (!cls.CanCreate()) return faults;
    for (const String& name : options.OwnDescription)
        if (cls.ClassName() == name) return faults;
    if (!cls.InheritsFrom(TComponent::StaticClass()) && !options.CollectionItems &&
        cls.InheritsFrom(TCollectionItem::StaticClass()))
        return faults;
    maxDepth = options.SubObjectDepth;
    TSubject subject(cls, options);
    TObject* instance = nullptr;
    String message;
    if (throws([&] { instance = subject.Make(); }, &message) || !dynamic_cast<TPersistent*>(instance)) return faults;
    // All at once: one write, one reading per form. The numbers another one moved from their
    // largest go again, all at once, in a new instance; those that move each other whatever are
    // taken alone.
    std::vector<TLargest> pending = setAllLargest(instance, options.Untouched);
    for (int round = 1; !pending.empty(); ++round) {
        if (round > 1) {
            instance = subject.Make();
            std::vector<TLargest> again;
            for (const TLargest& v : pending) {
                TObject* at = locate(instance, v.Place, true);
                std::optional<TNumber> largest;
                if (at && !throws([&] { largest = setLargest(at, *v.Property); }) && largest)
                    again.push_back({v.Place, v.Property, v.Path, *largest});
            }
            pending = std::move(again);
        }
        // A number that follows another where the writer leaves it out is compared where it is written.
        std::vector<TLargest> kept, moved;
        for (const TLargest& v : pending) {
            TObject* at = locate(instance, v.Place, false);
            TNumber value;
            if (!comparedHere(at, *v.Property, options)) continue;
            const bool same = !throws([&] { value = numberOf(at, *v.Property); }) && value == v.Value;
            (same ? kept : moved).push_back(v);
        }
        if (tracing())
            std::fprintf(stderr, "largest, round %d: %zu numbers, %zu moved\n", round, kept.size(), moved.size());
        if (kept.empty()) {
            for (const TLargest& v : moved) checkLargestAlone(cls, options, v.Place, v.Property->Name, faults);
            break;
        }
        String written;
        // The reader names a number it refuses, the comparison each number that differs.
        if (throws([&] { written = subject.Write(instance); }, &message))
            faults.push_back("at its largest values, can not be written: " + message);
        else
            compareLargest(subject, written, kept, options, faults);
        pending = std::move(moved);
    }
    return faults;
}

StreamCheckOptions DesignStreamCheckOptions()
{
    StreamCheckOptions options;
    // AutoOpen opens the port when the component is read; there is none here. An aligned
    // control's bounds follow its parent and the order of every other change. An active data
    // source loads the file its moved FileName names. A picture's filter list makes items of the
    // abstract filter base; the filter classes are checked on their own.
    // A sub-axis passes Inverted and Logarithmic up to its parent axis (sub-axes are axes, checked
    // as the chart's). The video tool refuses a compressor the machine lacks. The status bar is
    // aligned from the start: size limits move it as its alignment does.
    options.Untouched = {"TVaComm.AutoOpen",    "TControl.Align",     "TZebSeriesSource.Active",
                         "TZebPicture.Filters", "TChartAxis.SubAxes", "TVideoTool.Compression",
                         "TStatusBar.Constraints"};
    // The anti-alias tool's filter list makes items of the abstract filter base, as a picture's.
    options.Untouched.push_back("TAntiAliasTool.Filters");
    // The mark tips' Font is its Format's font, stored there.
    options.Untouched.push_back("TMarksTipTool.Font");
    // The Bollinger lower band takes the output's colour (and its pen, when the two are of one
    // class) before every calculation: its pen is the output's look, not a setting of its own.
    options.Untouched.push_back("TBollingerFunction.LowBandPen");
    // The marks' shape shows each point's text as it is drawn: no setting of its own.
    options.Untouched.push_back("TSeriesMarks.Text");
    // A clock's hands follow the time at every tick.
    options.Untouched.push_back("TClockGauge.Hands");
    // A gauge's green and red lines are its first two range items, checked through Ranges.
    options.Untouched.push_back("TCustomGaugeMinMax.GreenLine");
    options.Untouched.push_back("TCustomGaugeMinMax.RedLine");
    // A dial's Hand and HandOffset are its first hand's, checked through Hands.
    options.Untouched.push_back("TCircularGauge.Hand");
    options.Untouched.push_back("TCircularGauge.HandOffset");
    // An org item lives only beside its point, which the check does not add: its own format is
    // checked with points in the org series' tests.
    options.Untouched.push_back("TOrgItem.Format");
    // The chart editor's dialog and pages are their stored descriptions.
    options.OwnDescription = {"TChartEditForm", "TFormZebSeries", "TCustomSeriesEditor"};
    // The shape and text shape editors and the titles, legend and walls pages.
    options.OwnDescription.insert(options.OwnDescription.end(), {"TFormZebShape", "TTextShapeEditor", "TFormZebTitle",
                                                                 "TFormZebLegend", "TSymbolEditor", "TFormZebWall"});
    options.NotAssigned = {
        // Assign of a chart or styled control copies its own settings, not the platform control's
        // place, caption, focus order, hints or tag.
        "TControl.Left", "TControl.Top", "TControl.Width", "TControl.Height", "TControl.Anchors", "TControl.Cursor",
        "TControl.Hint", "TControl.ShowHint", "TControl.ParentShowHint", "TControl.ParentColor", "TControl.Visible",
        "TControl.Enabled", "TControl.Caption", "TControl.AutoSize", "TControl.Tag", "TWinControl.TabOrder",
        "TWinControl.TabStop", "TWinControl.DoubleBuffered", "TWinControl.BorderWidth", "TCustomPanel.Alignment",
        // The size limits belong to the control's place as its bounds do.
        "TControl.Constraints",
        // How a control starts a drag belongs to the platform control as its place does.
        "TControl.DragMode",
        "TCustomPanel.BorderStyle", "TCustomPanel.ParentBackground", "TCustomPanel.FullRepaint",
        // The zoom settings a chart's Assign leaves to the target, and its wheel choice.
        "TZebZoom.MinimumPixels", "TZebZoom.MouseWheel", "TZebZoom.UpLeftZooms", "TCustomZebPanelExtended.ZoomWheel",
        // Whether a shadow clips to its shape is the target's own.
        "TZebShadow.Clip",
        // An axis' Assign copies its range, labels and look, not its depth position; the depth
        // axis adds no Assign of its own.
        "TChartAxis.ZPosition", "TChartDepthAxis.LabelsAsSeriesTitles",
        // A value list's Assign copies its order, date flag and source field; name and values stay.
        "TChartValueList.Name",
        // A chart's Assign leaves its series groups: they name the chart's own series.
        "TCustomAxisPanel.SeriesGroups",
        // A series' Assign copies the settings its classes list (the appearance, the value lists'
        // settings), not how it marks a hovered point, nor these:
        "TChartSeries.HoverElement", "TSeriesMarks.FontSeriesColor", "TCustomBarSeries.AutoBarSize",
        "TCustomBarSeries.Sides", "TPieSeries.EdgeStyle", "TPieSeries.GradientBright", "TCandleSeries.OpenTickColor",
        "TCandleSeries.CloseTickColor", "TCandleSeries.RemoveGaps", "TPointFigureSeries.*",
        // ... and sets these itself: a pie colours each slice, a point series shows its pointer
        // without a clickable line, an area series fills its area, and the fast line's and the
        // volume series' pens become visible (the fast line's in the automatic colour).
        "TPieSeries.ColorEachPoint", "TPointSeries.ClickableLine", "TPointSeries.Pointer.Visible",
        "TAreaSeries.DrawArea", "TFastLineSeries.LinePen.Color", "TFastLineSeries.LinePen.Visible",
        "TVolumeSeries.LinePen.Visible",
        // A circled series that takes a clear brush shows its pen, or it would draw nothing.
        "TCustomCircledSeries.Pen.Visible",
        // A water fall stays one: its Assign sets WaterFall after copying a surface's settings.
        "TWaterFallSeries.WaterFall",
        // A function's Assign is the base function's: the calculation settings (CalcByValue,
        // IncludeNulls, Period, PeriodAlign, PeriodStyle), not its tag nor each kind's own settings.
        "TZebFunction.Tag", "TCustomZebFunction.*", "TSubsetZebFunction.*", "TMovingAverageFunction.*",
        "TExpMovAveFunction.*", "TExpAverageFunction.*", "TStdDeviationFunction.*", "TRMSFunction.*",
        "TSkewnessFunction.*", "TCustomFittingFunction.*", "TDownSamplingFunction.*", "THistogramFunction.*",
        "THistogramFunction.IncludeNulls", "TSARFunction.*", "TRSIFunction.*", "TCompressFunction.*", "TADXFunction.*",
        "TMACDFunction.*", "TCLVFunction.*", "TMoneyFlowFunction.*", "TRVIFunction.*", "TAlligatorFunction.*",
        "TBollingerFunction.*", "TPVOFunction.*", "TCCIFunction.*",
        // A tool's Assign is the chart element's (active, brush, pen, tag) unless its kind adds one.
        "TVideoTool.*", "TVideoPlayerTool.*",
        // An annotation keeps its own 3-D drawing, an axis breaks tool its own scroll margin.
        "TAnnotationTool.Draw3D", "TAxisBreaksTool.ScaleAdjustment",
        // A picture list's Assign copies its pictures; anything else is the platform's.
        "TQMPictureList.Tag",
        // An animation's Assign copies its timing settings and its kind's own, not its tag.
        "TZebAnimation.Tag"};
    // A gallery panel writes its smoothing as the user's option when it goes.
    options.Untouched.push_back("TChartGalleryPanel.Smooth");
    options.OwnDescription.insert(options.OwnDescription.end(),
                                  {"TZebGallery", "TSeriesPointerEditor", "TBubbleSeriesEditor"});
    options.OwnDescription.push_back("TFormZebAxis");
    // The per-class pages of the standard series and of the functions and data sources.
    options.OwnDescription.insert(
        options.OwnDescription.end(),
        {"TBarSeriesEditor", "TStackBarSeriesEditor", "TAreaSeriesEditor", "TCircledSeriesEditor",
         "TPieSeriesEditor", "TDonutSeriesEditor", "TFastLineSeriesEditor", "TVolumeSeriesEditor",
         "TChartShapeEditor", "TGanttSeriesEditor", "TArrowSeriesEditor", "TCandleEditor", "THighLowEditor",
         "TPointFigureEditor", "THistogramSeriesEditor", "TErrorSeriesEditor", "TZebFuncEditor",
         "TBaseFunctionEditor", "TZebFunctionEditor", "TAverageFuncEditor", "TCustomFunctionEditor",
         "TCompressFuncEditor", "TADXFuncEditor", "TMovAveFuncEditor", "TSmoothFuncEditor", "TMACDFuncEditor",
         "TCLVFuncEditor", "TMoneyFlowFuncEditor", "TRVIFuncEditor", "TAlligatorFuncEditor",
         "TBollingerFuncEditor", "TRMSFuncEditor", "TExpAveFuncEditor", "TOBVFuncEditor", "TCCIFuncEditor",
         "TPVOFuncEditor", "TSubsetFuncEditor", "TSARFuncEditor", "TCurveFittingEditor", "TExcelSourceForm"});
    // The Tools tab, the tool gallery and the tool pages.
    options.OwnDescription.insert(options.OwnDescription.end(),
                                  {"TFormZebTools", "TZebToolsGallery", "TSeriesToolEditor", "TAxisToolEditor",
                                   "TAnnotationToolEdit", "TCursorToolEditor", "TNearestToolEdit",
                                   "TRotateToolEditor", "TDragMarksToolEditor", "TMarksTipToolEdit", "TSelectorToolEditor",
                                   "TPageNumToolEdit", "TCustomLegendToolEditor", "TDrawLineEdit",
                                   "TPieToolEditor", "TDragPointToolEdit", "TGanttToolEditor",
                                   "TChartImageToolEditor"});
    // The pages of the funnel, pyramid, volume pipe and calendar series.
    options.OwnDescription.insert(options.OwnDescription.end(),
                                  {"TFunnelSeriesEditor", "TPyramidSeriesEditor", "TVolumePipeSeriesEditor",
                                   "TCalendarSeriesEditor", "TRenkoSeriesEditor", "TKagiSeriesEditor",
                                   "TEquiVolumeEditor", "TBoxSeriesEditor", "TKDEEditor", "TViolinSeriesEditor",
                                   "TErrorPointSeriesEditor", "THighLowLineEditor", "TBarJoinEditor",
                                   "TLinePointEditor", "TEqualizerSeriesEditor", "TImageBarSeriesEditor"});
    // The gauge, map, 3-D error point and double horizontal bar pages.
    options.OwnDescription.insert(options.OwnDescription.end(),
                                  {"TErrorPoint3DSeriesEditor", "TDoubleHorizBarEditor", "TNumericGaugeEditor",
                                   "TLinearGaugeEditor", "TCircularGaugeEditor", "TKnobGaugeEditor",
                                   "TGaugeSeriesEditor", "TActivityGaugeSeriesEditor", "TMapSeriesEditor",
                                   "TOrgSeriesEditor", "TTreeMapSeriesEditor"});
    // The 3-D, panel, general and paging pages and the canvas options page.
    options.OwnDescription.insert(options.OwnDescription.end(), {"TFormZeb3D", "TGDIPlusEditor", "TFormZebPanel", "TFormZebGeneral",
                                                                 "TFormZebPage", "TChartPreview",
                                                                 "TFormPreviewPanelEditor"});
    // The pages of the 3-D grid, palette, polar and ternary series.
    options.OwnDescription.insert(options.OwnDescription.end(),
                                  {"TGrid3DSeriesEditor", "TSurfaceSeriesEditor", "TWaterFallEditor", "TContourSeriesEditor",
                                   "TPolarSeriesEditor", "TPolarGridEditor", "TWindRoseEditor", "TRoseSeriesEditor",
                                   "TPolarContourSeriesEditor", "TClockEditor", "TTernarySeriesEditor",
                                   "TSmithSeriesEdit", "TPoint3DSeriesEditor", "TTriSurfaceSeriesEditor",
                                   "TBubbleCloudEditor", "TColorGridEditor", "TTowerSeriesEditor",
                                   "TVectorSeriesEditor", "TIsoSurfaceEditor", "TTagCloudEditor"});
    // The axis, band and break tool pages.
    options.OwnDescription.insert(options.OwnDescription.end(),
                                  {"TColorLineToolEditor", "TAxisArrowToolEditor", "TGridBandToolEdit",
                                   "TAxisScrollEditor", "TColorBandToolEditor", "TAxisBreaksEditor"});
    // The series statistics, band, region and Fibonacci tool pages.
    options.OwnDescription.insert(options.OwnDescription.end(), {"TSeriesStatsEditor", "TSeriesBandToolEdit", "TSeriesRegionEditor", "TFibonacciEditor"});
    // The legend and sub-chart tool pages.
    options.OwnDescription.insert(options.OwnDescription.end(), {"TExtraLegendEditor", "TSubChartEditor", "TScrollbarEditor",
                                                                   "TDataTableEditor", "TClusteringToolEditor"});
    options.OwnDescription.insert(options.OwnDescription.end(),
                                  {"TAxisScrollBarEditor", "TComboToolEditor", "TRepaintMonitorEditor",
                                   "TDownSamplingEditor", "TVideoToolEditor"});
    // The Animations tab, its gallery and the animation pages.
    options.OwnDescription.insert(options.OwnDescription.end(),
                                  {"TFormZebAnimations", "TZebAnimationsGallery", "TAnimationEditor",
                                   "TAnimationEditors", "TTransformEditor", "TSeriesAnimationEditor",
                                   "TExpandAnimationEdit"});
    // The frame, banner, fader and link tool pages.
    options.OwnDescription.insert(options.OwnDescription.end(),
                                  {"TFrameToolEditor", "TBannerEditor", "TFaderEditor", "TLinkToolEditor"});
    // The scroll pager's page and the editor's Themes tab.
    options.OwnDescription.insert(options.OwnDescription.end(), {"TScrollPagerEditor", "TChartThemeSelector"});
    // The light, surface nearest, transpose and palette legend tool pages, the arrow, magnify,
    // anti-alias and 3-D text tool pages, and the video player's page.
    options.OwnDescription.insert(options.OwnDescription.end(),
                                  {"TLightToolEditor", "TSurfaceNearest", "TGridTransposeToolEdit",
                                   "TTransposeSeriesToolEdit", "TLegendPaletteEditor", "TArrowToolEditor",
                                   "TMagnifyToolEditor", "TAntiAliasEditor", "TText3DEditor", "TVideoPlayerEditor"});
    return options;
}

}  // namespace testsupport
