// TReader: properties, collections and components of the binary form, the fix-up of references.
#include "platform/classes/Filer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Filer_p.h"
#include "platform/classes/RangeError.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/StringList.h"

using namespace tv_filer;

namespace {
// Rebuilds components from a tagged binary stream: a header picks or creates the component, then
// come its properties as name and value pairs, then its child components. References to other
// components are queued as names and set once the outermost component's lists have been read, so
// they may point forward. Loaded runs last, over the components gathered in loaded_. A property
// that fails goes to the error handler, which may have its value skipped; otherwise the error
// climbs with the property's place, and components made along the way are freed.
constexpr std::string_view kErrorReading = "Error reading ";

// An inner property (a collection item's) or a defined-property reader has already said where
// reading failed.
bool namesItsPlace(const String& message) { return message.starts_with(kErrorReading); }
}  // namespace

// ---- TReader ---------------------------------------------------------------------------------

struct TReader::Fixup {
    TPersistent* instance;
    const TPropInfo* info;
    // Kept as text because the component it names may come later in the stream; FindReference
    // looks it up when the fix-ups run.
    String name;
};

// Every component the reader keeps a pointer to is watched: freeing one (a half-read parent
// takes its child controls along, a setter frees a sibling) takes it out of the reader's lists,
// so the error path and Loaded never reach a component that is gone, and nothing is freed twice.
class TReader::Watch : public TComponent {
public:
    explicit Watch(TReader& reader) : TComponent(nullptr), reader_(reader) {}
    ~Watch() override { Release(); }

    // May be called again for a component already held, which is then not registered for
    // notification twice. `created` marks those this reader must free if reading fails.
    void Add(TComponent* c, bool created)
    {
        if (!Alive(c)) {
            held_.push_back(c);
            c->FreeNotification(this);
        }
        if (created) created_.push_back(c);
    }
    // Compares addresses only and never follows the pointer, so it can be asked about a component
    // that has already been freed.
    bool Alive(const TComponent* c) const { return std::find(held_.begin(), held_.end(), c) != held_.end(); }
    // Frees what this reader made from `first` on, last made first: a failed component and its
    // half-read descendants, each once.
    void FreeCreatedFrom(TComponent* first)
    {
        // Stops as soon as `first` is gone. With created_ = A, B, C and first = B, C is freed,
        // then B, and A stays. The pointer is popped before Free, because freeing leads back into
        // Notification, which edits the same lists.
        while (Alive(first) && !created_.empty()) {
            TComponent* c = created_.back();
            created_.pop_back();
            if (Alive(c)) c->Free();
        }
    }
    // Ends the watch without freeing anything. The destructor calls it too, so that no held
    // component goes on notifying a watcher that no longer exists.
    void Release()
    {
        for (TComponent* c : held_) c->RemoveFreeNotification(this);
        held_.clear();
        created_.clear();
    }

protected:
    // Acts only on removal of a held component. It must leave the watcher's two lists and the
    // reader's own lists together, since the error path and the Loaded loop work from both.
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation != opRemove || !Alive(component)) return;
        std::erase(held_, component);
        std::erase(created_, component);
        reader_.forget(component);
    }

private:
    TReader& reader_;
    std::vector<TComponent*> held_;
    // In order of making, which FreeCreatedFrom relies on to free descendants before the component
    // they were read into. Whatever is here is in held_ as well.
    std::vector<TComponent*> created_;
};

TReader::TReader(TStream& stream, int bufSize) : TFiler(stream, bufSize), watch_(std::make_unique<Watch>(*this)) {}
TReader::~TReader() = default;

// Also drops the queued references whose target property belongs to the component itself, so that
// the fix-up does not set a property on a freed object.
void TReader::forget(TComponent* gone)
{
    std::erase(loaded_, gone);
    if (fixups_) std::erase_if(*fixups_, [gone](const Fixup& f) { return f.instance == gone; });
}

// Ends a failed read: the components still listed lose their loading and reading states without
// Loaded being called. Nothing is freed here; callers free what they made afterwards, when the
// watch is already off.
void TReader::abandonLoaded()
{
    for (TComponent* c : loaded_) c->SetComponentState(c->ComponentState() - TComponentState{csLoading, csReading});
    loaded_.clear();
    watch_->Release();
}

void TReader::SetRoot(TComponent* root)
{
    root_ = root;
    lookupRoot_ = root;
}

// True only if a handler is installed and sets `handled`; without a handler an error is fatal.
bool TReader::Error(const String& message)
{
    bool handled = false;
    if (onError_) onError_(*this, message, handled);
    return handled;
}

// Does not return: it throws SkipSignal if the handler accepts the error, EDeclinedError if it
// does not, and EReadError outside a property. Callers rely on this and go on to use a pointer
// they have just tested for null.
void TReader::propertyError(const String& message)
{
    // Only a property's value can be skipped; outside one the stream's structure is broken.
    if (propertyDepth_ > 0) {
        if (Error(message)) throw SkipSignal{};
        throw EDeclinedError(message);
    }
    throw EReadError(message);
}

// -- properties --

void TReader::DefineProperty(const String& name, const TReaderProc& readData, const TWriterProc&, bool)
{
    if (definedFound_ || !sameText(name, definedMatch_) || !readData) return;
    definedFound_ = true;
    readData(*this);
}

void TReader::DefineBinaryProperty(const String& name, const TStreamProc& readData, const TStreamProc&, bool)
{
    if (definedFound_ || !sameText(name, definedMatch_) || !readData) return;
    definedFound_ = true;
    // The whole value is taken from the stream first and handed over as a separate one, so a
    // callback that reads too little cannot leave the reader in the middle of the value. An empty
    // value still calls it, with an empty stream.
    std::vector<Byte> bytes;
    ReadBinary(bytes);
    TMemoryStream ms;
    if (!bytes.empty()) ms.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    ms.SetPosition(0);
    readData(ms);
}

void TReader::ReadProperties(TPersistent* instance)
{
    DepthGuard guard;
    while (!EndOfList()) readProperty(instance);
    ReadListEnd();
}

void TReader::readProperty(TPersistent* instance)
{
    // Counts nested properties, also when an exception leaves the scope. propertyError uses the
    // count to tell whether there is a value that could be skipped.
    struct InProperty {
        int& depth;
        explicit InProperty(int& d) : depth(d) { ++depth; }
        ~InProperty() { --depth; }
    } inProperty(propertyDepth_);
    propName_ = ReadStr();
    // Where the value sits, for the error message: "Form1.Font.Color"; a collection item's
    // property hangs below the collection's ("Form1.Columns.Width").
    const auto* component = dynamic_cast<const TComponent*>(instance);
    // Worked out before the value is read, because reading a collection item's property overwrites
    // propName_.
    const String place = (component ? (component->Name().empty() ? component->ClassName() : component->Name())
                                    : propPlace_) +
                         "." + propName_;
    // Items read inside this value build their own place from propPlace_, so it must hold this
    // property's place meanwhile and get the outer one back however the scope is left.
    struct InPlace {
        String& current;
        String saved;
        InPlace(String& c, const String& p) : current(c), saved(c) { current = p; }
        ~InPlace() { current = std::move(saved); }
    } inPlace(propPlace_, place);
    // Skipping starts again from here: an error may have stopped anywhere within the value, and
    // SkipValue needs its beginning.
    const std::int64_t valueStart = stream_.Position();
    try {
        TPersistent* target = instance;
        String name;
        size_t start = 0;
        // Walks a dotted name one object at a time. For "Font.Color" the first pass finds "Font"
        // and makes that object the target; the second finds no further dot and leaves "Color" in
        // name, to be looked up on the Font object.
        for (;;) {
            const size_t dot = propName_.find('.', start);
            name = propName_.substr(start, dot == String::npos ? String::npos : dot - start);
            if (dot == String::npos) break;
            const TPropInfo* info = target->ClassType().FindProperty(name);
            // A string list is stored under the property's name with ".Strings" added, as in
            // "Lines.Strings", so it is recognised here, one step before the last part would be
            // taken for a property of its own.
            if (info && info->Kind == pkStrings && sameText(propName_.substr(dot + 1), "Strings")) {
                TStrings* strings = info->Access->GetStrings(target);
                if (!strings) propertyError("Property " + propName_ + " does not exist");
                ReadListBegin();
                strings->BeginUpdate();
                try {
                    strings->Clear();
                    while (!EndOfList()) strings->Add(ReadString());
                } catch (...) {
                    // BeginUpdate has to be matched on the failing path too, or the list would
                    // stay in its updating state.
                    strings->EndUpdate();
                    throw;
                }
                strings->EndUpdate();
                ReadListEnd();
                return;
            }
            TObject* sub = info && info->Kind == pkClass ? info->Access->GetObj(target) : nullptr;
            auto* persistent = dynamic_cast<TPersistent*>(sub);
            if (!persistent) propertyError("Property " + propName_ + " does not exist");
            target = persistent;
            start = dot + 1;
        }
        if (const TPropInfo* info = target->ClassType().FindProperty(name)) {
            readPropValue(target, *info);
            return;
        }
        // Saved because a defined property's callback may itself read properties, which come back
        // through here and change both fields.
        const String saveMatch = definedMatch_;
        const bool saveFound = definedFound_;
        definedMatch_ = name;
        definedFound_ = false;
        try {
            target->DefineProperties(*this);
        } catch (...) {
            definedMatch_ = saveMatch;
            definedFound_ = saveFound;
            throw;
        }
        const bool found = definedFound_;
        definedMatch_ = saveMatch;
        definedFound_ = saveFound;
        if (!found) propertyError("Property " + propName_ + " does not exist");
    } catch (const SkipSignal&) {
        // Only the innermost property is given up: the signal is caught by the readProperty
        // nearest to the error, and reading goes on with the next name.
        stream_.SetPosition(valueStart);
        SkipValue();
    } catch (const EStreamCorrupt&) {
        throw;
    } catch (Exception& e) {
        // A setter refused the value, or a nested read failed: the handler decides, except for a
        // value beyond its setting's range.
        if (dynamic_cast<const EClassNotFound*>(&e) || namesItsPlace(e.Message())) throw;
        // EDeclinedError means the handler has already said no, or must not be asked; ERangeError
        // is never offered to it. For other errors this is the first time the handler hears of
        // them.
        const bool declined = dynamic_cast<const EDeclinedError*>(&e) || dynamic_cast<const ERangeError*>(&e);
        if (!declined && Error(e.Message())) {
            stream_.SetPosition(valueStart);
            SkipValue();
            return;
        }
        const String message = String(kErrorReading) + place + ": " + e.Message();
        // Stream errors keep their own type and only get a longer message. Declined errors and
        // those that setters raise turn into EReadError, for example "Error reading
        // Form1.Columns.Width: 70000 exceeds the limit of 65535".
        if (dynamic_cast<const EStreamError*>(&e) && !declined) {
            e.SetMessage(message);
            throw;
        }
        throw EReadError(message);
    }
}

// Applies only while finiteFloatsOnly_ is set. A Single is tested after narrowing: 1e39 is fine as
// a double but becomes infinite as a float, whose largest value is about 3.4e38, so it is refused
// for a Single and accepted for a Double.
Extended TReader::checkedFloat(Extended value, bool single) const
{
    if (!finiteFloatsOnly_) return value;
    // Extended properties are held as doubles: an extended value beyond that range is infinite.
    const bool finite = single ? std::isfinite(static_cast<float>(value)) : std::isfinite(static_cast<double>(value));
    if (finite) return value;
    // Declined: refused whatever the error handler says, with the property's place.
    throw EDeclinedError(std::isnan(value) ? "NaN has no text form" : "an infinite value has no text form");
}

void TReader::readPropValue(TPersistent* instance, const TPropInfo& info)
{
    const TPropAccess& a = *info.Access;
    const bool writable = info.IsWritable();
    // An object property may lack a setter, because its object is filled in place and not
    // replaced.
    if (!writable && info.Kind != pkClass) {
        propertyError("Property " + propName_ + " is read-only");
        return;
    }
    switch (info.Kind) {
    case pkInteger: {
        // An integer may be stored as a named constant; the property's type name decides which set
        // of names applies.
        if (NextValue() == vaIdent) {
            const String ident = ReadIdent();
            Int64 v = 0;
            if (!IdentToIntOf(info.TypeName, ident, v)) propertyError("Invalid property value");
            a.SetOrd(instance, v);
        } else {
            a.SetOrd(instance, ReadInteger());
        }
        return;
    }
    case pkInt64: a.SetOrd(instance, ReadInt64()); return;
    case pkCurrency: a.SetOrd(instance, ReadCurrency()); return;
    case pkChar: a.SetOrd(instance, static_cast<unsigned char>(ReadChar())); return;
    case pkEnum:
    case pkBoolean: {
        const TValueType v = NextValue();
        if (v == vaInt8 || v == vaInt16 || v == vaInt32) {
            const int n = ReadInteger();
            // An ordinal must name an existing value: a Boolean takes 0 or 1, an enumeration of
            // three values takes 0 to 2.
            const int count = info.Kind == pkBoolean ? 2 : info.EnumInfo->Count();
            if (n < 0 || n >= count) propertyError("Invalid property value");
            a.SetOrd(instance, n);
            return;
        }
        const String ident = ReadIdent();
        int n = -1;
        if (info.Kind == pkBoolean)
            n = sameText(ident, "True") ? 1 : sameText(ident, "False") ? 0 : -1;
        else
            n = GetEnumValue(*info.EnumInfo, ident);
        if (n < 0) propertyError("Invalid property value");
        a.SetOrd(instance, n);
        return;
    }
    case pkSet: a.SetOrd(instance, static_cast<Int64>(ReadSet(*info.EnumInfo))); return;
    case pkSingle: a.SetFloat(instance, checkedFloat(ReadSingle(), true)); return;
    case pkDouble: a.SetFloat(instance, checkedFloat(ReadDouble(), false)); return;
    case pkExtended: a.SetFloat(instance, checkedFloat(ReadFloat(), false)); return;
    case pkDate: a.SetFloat(instance, checkedFloat(ReadDate(), false)); return;
    case pkString: a.SetStr(instance, ReadString()); return;
    case pkClass: {
        const TValueType v = NextValue();
        // Nil is consumed and the existing object is left as it is.
        if (v == vaNil) {
            ReadValue();
            return;
        }
        if (v == vaCollection) {
            auto* collection = dynamic_cast<TCollection*>(a.GetObj(instance));
            if (!collection) propertyError("Invalid property value");
            ReadValue();
            // Steps back onto the marker just read, because ReadCollection checks and consumes it
            // itself.
            stream_.Seek(-1, soCurrent);
            ReadCollection(collection);
            return;
        }
        propertyError("Invalid property value");
        return;
    }
    case pkComponent: {
        const TValueType v = NextValue();
        if (v == vaNil) {
            ReadValue();
            a.SetObj(instance, nullptr);
            return;
        }
        String name = ReadIdent();
        // The hook may change the name, so it runs before the name is queued or looked up.
        if (onReferenceName_) onReferenceName_(*this, name);
        // While a component's data is being read the reference waits in the queue; without a queue
        // the component must already exist, or the property is in error.
        if (fixups_)
            fixups_->push_back({instance, &info, name});
        else if (TComponent* c = FindReference(name))
            a.SetObj(instance, c);
        else
            propertyError("Invalid property value");
        return;
    }
    case pkEvent: {
        if (NextValue() == vaNil) {
            ReadValue();
            a.SetMethod(instance, nullptr, nullptr);
            return;
        }
        const String name = ReadIdent();
        // The handler is looked up in the root's class and bound to the root, not to the component
        // that has the event.
        TComponent* root = root_ ? root_ : lookupRoot_;
        const TMethodInfo* m = FindMethod(root, name);
        if (!m) return;  // the find-method hook chose to skip it
        if (!a.SetMethod(instance, root, m)) propertyError("Invalid property value");
        return;
    }
    case pkStrings: propertyError("Invalid property value"); return;
    }
}

const TMethodInfo* TReader::FindMethod(TComponent* root, const String& methodName)
{
    const TMethodInfo* m = root ? root->ClassType().FindMethod(methodName) : nullptr;
    if (m) return m;
    // Missing methods are errors unless the hook clears this flag; the null returned then makes
    // the caller leave the event unset.
    bool error = true;
    if (onFindMethod_) onFindMethod_(*this, methodName, error);
    if (error) propertyError("Invalid property value");
    return nullptr;
}

void TReader::ReadCollection(TCollection* collection)
{
    DepthGuard guard;
    CheckValue(vaCollection);
    collection->BeginUpdate();
    try {
        // Existing items are cleared only if the stream brings some; an empty stored list leaves
        // the collection as it was.
        if (!EndOfList()) collection->Clear();
        while (!EndOfList()) {
            const TValueType v = NextValue();
            // An item may be preceded by a number. It is read past and not used: items are added
            // in stream order.
            if (v == vaInt8 || v == vaInt16 || v == vaInt32) ReadInteger();
            TCollectionItem* item = collection->Add();
            if (ReadValue() != vaList) readError("Invalid stream format");
            while (!EndOfList()) readProperty(item);
            ReadValue();
        }
        ReadValue();
    } catch (...) {
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

// -- components --

TComponent* TReader::FindReference(const String& name)
{
    TComponent* root = root_;
    if (!root) return nullptr;
    TComponent* current = nullptr;
    size_t start = 0;
    for (;;) {
        const size_t dot = name.find('.', start);
        const String part = name.substr(start, dot == String::npos ? String::npos : dot - start);
        if (!current) {
            current = root->FindComponent(part);
            if (!current && sameText(part, root->Name())) current = root;
            if (!current && root->Owner()) current = root->Owner()->FindComponent(part);
        } else if (sameText(part, "Owner")) {
            current = current->Owner();
        } else {
            current = current->FindComponent(part);
        }
        if (!current) return nullptr;
        if (dot == String::npos) return current;
        start = dot + 1;
    }
}

void TReader::fixupReferences()
{
    if (!fixups_) return;
    std::vector<Fixup> list = std::move(*fixups_);
    fixups_->clear();
    for (const Fixup& f : list) {
        TComponent* c = FindReference(f.name);
        if (!c) {
            if (!Error("Unresolved component reference " + f.name + " in " + f.info->Name))
                throw EReadError("Unresolved component reference " + f.name + " in " + f.info->Name);
            // The handler accepted the missing reference, so the property keeps the value it has.
            continue;
        }
        try {
            f.info->Access->SetObj(f.instance, c);
        } catch (const Exception& e) {
            if (!Error(e.Message())) throw EReadError(e.Message());
        }
    }
}

TComponent* TReader::readComponentHeader(TComponent* component, TFilerFlags& flags, int& pos, String& className,
                                         String& name, bool& created)
{
    created = false;
    ReadPrefix(flags, pos);
    className = ReadStr();
    name = ReadStr();
    if (component) return component;
    // An inherited child already exists: the ancestor's constructor or stream made it.
    if (flags.Contains(ffInherited) && owner_)
        if (TComponent* existing = owner_->FindComponent(name)) return existing;
    TClass cls = nullptr;
    if (onFindComponentClass_) onFindComponentClass_(*this, className, cls);
    if (!cls) cls = GetClass(className);
    if (!cls) throw EClassNotFound("Class " + className + " not found");
    if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate())
        throw EReadError("Class " + className + " is not a component class");
    TComponent* result = nullptr;
    if (onCreateComponent_) onCreateComponent_(*this, cls, result);
    if (!result) result = cls->CreateComponent(owner_);
    // Set also when the hook supplied the component, so a failed read frees that one as well.
    created = true;
    return result;
}

TComponent* TReader::ReadComponent(TComponent* component)
{
    DepthGuard guard;
    TFilerFlags flags;
    int pos = 0;
    String className, name;
    bool created = false;
    TComponent* result = readComponentHeader(component, flags, pos, className, name, created);
    // Watched before anything else can fail, so the catch block below can tell whether the
    // component still exists.
    watch_->Add(result, created);
    try {
        result->SetLoading();
        if (flags.Contains(ffInline)) result->SetInlineState(true);
        if (onSetName_) onSetName_(*this, result, name);
        // A component that was inherited and already existed was found by this very name, so it is
        // not named again.
        if (created || !flags.Contains(ffInherited)) {
            try {
                result->SetName(name);
            } catch (const EComponentError& e) {
                if (!Error(e.Message())) throw EReadError(e.Message());
                // Reached only if the handler accepted the refused name; the component then gets a
                // unique one built from it.
                result->SetName(UniqueComponentName(result->Owner(), name + "_"));
            }
        }
        if (!root_) SetRoot(result);
        if (result->HasParent() && parent_) result->SetParentComponent(parent_);
        result->ReadState(*this);
        result->SetReading(false);
        // The position is applied after the component's state has been read, and only if the
        // header carried one.
        if (flags.Contains(ffChildPos) && parent_) parent_->SetChildOrder(result, pos);
        if (std::find(loaded_.begin(), loaded_.end(), result) == loaded_.end()) loaded_.push_back(result);
    } catch (...) {
        if (created) {
            watch_->FreeCreatedFrom(result);
        } else if (watch_->Alive(result)) {
            // A component that existed before this read is not the reader's to free; it only
            // leaves the list and loses its loading and reading states.
            std::erase(loaded_, result);
            result->SetComponentState(result->ComponentState() - TComponentState{csLoading, csReading});
        }
        throw;
    }
    return result;
}

// Reads the two lists of a component, properties and then children. The outermost call owns the
// reference queue; nested calls add to it, so references are resolved once the whole tree is
// there.
void TReader::readData(TComponent* instance)
{
    DepthGuard guard;
    std::vector<Fixup> localFixups;
    const bool ownFixups = fixups_ == nullptr;
    if (ownFixups) fixups_ = &localFixups;
    try {
        while (!EndOfList()) readProperty(instance);
        ReadListEnd();
        TComponent* oldOwner = owner_;
        TComponent* oldParent = parent_;
        parent_ = instance->GetChildParent();
        owner_ = instance->GetChildOwner();
        // Children belong to the root unless the component names another owner for them.
        if (!owner_) owner_ = root_;
        try {
            while (!EndOfList()) ReadComponent(nullptr);
            ReadListEnd();
        } catch (...) {
            owner_ = oldOwner;
            parent_ = oldParent;
            throw;
        }
        owner_ = oldOwner;
        parent_ = oldParent;
        if (ownFixups) fixupReferences();
    } catch (...) {
        // The queue is a local of this call, so the pointer must be cleared on each way out.
        if (ownFixups) fixups_ = nullptr;
        throw;
    }
    if (ownFixups) fixups_ = nullptr;
}

// Reads a run of components, each with its own signature, up to the end of the list. `proc` sees
// each one before its Loaded has run. With a null owner the first component read becomes the root.
void TReader::ReadComponents(TComponent* owner, TComponent* parent, const std::function<void(TComponent*)>& proc)
{
    owner_ = owner;
    parent_ = parent;
    SetRoot(owner);
    loaded_.clear();
    try {
        while (!EndOfList()) {
            ReadSignature();
            TComponent* c = ReadComponent(nullptr);
            if (proc) proc(c);
        }
        ReadListEnd();
        // Runs over a copy, because Loaded may free components and their removal edits loaded_;
        // those already gone are skipped.
        for (TComponent* c : std::vector<TComponent*>(loaded_))
            if (watch_->Alive(c)) c->Loaded();
    } catch (...) {
        abandonLoaded();
        throw;
    }
    loaded_.clear();
    watch_->Release();
}

// Fills the given root, or creates one of the stored class if root is null. A root made here has
// no owner and passes to the caller; on failure it is freed, while a given root is left to its
// owner.
TComponent* TReader::ReadRootComponent(TComponent* root)
{
    ReadSignature();
    TFilerFlags flags;
    int pos = 0;
    String className, name;
    const bool created = root == nullptr;
    TComponent* result = nullptr;
    try {
        ReadPrefix(flags, pos);
        className = ReadStr();
        name = ReadStr();
        if (created) {
            TClass cls = nullptr;
            if (onFindComponentClass_) onFindComponentClass_(*this, className, cls);
            if (!cls) cls = GetClass(className);
            if (!cls) throw EClassNotFound("Class " + className + " not found");
            if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate())
                throw EReadError("Class " + className + " is not a component class");
            result = cls->CreateComponent(nullptr);
        } else {
            result = root;
        }
        result->SetLoading();
        // A root being designed keeps its current name.
        if (!result->IsDesigning()) {
            if (onSetName_) onSetName_(*this, result, name);
            try {
                result->SetName(name);
            } catch (const EComponentError&) {
                // Unlike in ReadComponent, a refused name is replaced without asking the handler.
                result->SetName(UniqueComponentName(result->Owner(), name + "_"));
            }
        }
        SetRoot(result);
        owner_ = result;
        loaded_.clear();
        // The root goes in first, so its Loaded runs before that of the components read after it.
        loaded_.push_back(result);
        // Added as not created even if it was made here, because the catch blocks below free it
        // themselves.
        watch_->Add(result, false);
        result->ReadState(*this);
        result->SetReading(false);
        for (TComponent* c : std::vector<TComponent*>(loaded_))
            if (watch_->Alive(c)) c->Loaded();
        loaded_.clear();
        watch_->Release();
    } catch (const EStreamError&) {
        abandonLoaded();
        if (created && result) result->Free();
        throw;
    } catch (const Exception& e) {
        abandonLoaded();
        if (created && result) result->Free();
        // Callers thus see failures of the library's own exception kinds as stream errors;
        // anything else passes unchanged.
        throw EReadError(e.Message());
    } catch (...) {
        abandonLoaded();
        if (created && result) result->Free();
        throw;
    }
    return result;
}

// ---- helpers ---------------------------------------------------------------------------------

TComponent* ReadComponentFromStream(TStream& stream, TComponent* instance, const TReader::TReaderError& onError)
{
    TReader reader(stream);
    reader.SetOnError(onError);
    return reader.ReadRootComponent(instance);
}
