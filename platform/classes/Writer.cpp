// TWriter: properties, collections and components in the binary form.
#include "platform/classes/Filer.h"

#include <algorithm>

#include "platform/classes/Collection.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/StringList.h"

// ---- TWriter ---------------------------------------------------------------------------------

TWriter::TWriter(TStream& stream, int bufSize) : TFiler(stream, bufSize) {}
TWriter::~TWriter() = default;

// propPath_ holds the dotted path of the enclosing sub-objects, so inside "Title." and then
// "Font." the name "Size" goes out as "Title.Font.Size". It is empty at component level and inside
// collection items.
void TWriter::writePropName(const String& name) { WriteStr(propPath_ + name); }

void TWriter::DefineProperty(const String& name, const TReaderProc&, const TWriterProc& writeData, bool hasData)
{
    // The reader callback is ignored when writing. An empty writer callback counts as no data, and
    // the check comes before the name so that no name is left in the stream without a value.
    if (!hasData || !writeData) return;
    writePropName(name);
    writeData(*this);
}

void TWriter::DefineBinaryProperty(const String& name, const TStreamProc&, const TStreamProc& writeData, bool hasData)
{
    if (!hasData || !writeData) return;
    writePropName(name);
    // The callback fills a memory stream first because WriteBinary needs the total size together
    // with the bytes.
    TMemoryStream ms;
    writeData(ms);
    WriteBinary(ms.Memory(), ms.Size());
}

// Writes vaCollection, then each item as its own list of properties, then a closing end mark. A
// null collection therefore comes out like an empty one.
void TWriter::WriteCollection(TCollection* collection)
{
    WriteValue(vaCollection);
    if (collection) {
        const String savePath = propPath_;
        TPersistent* saveAncestor = ancestor_;
        // Item property names are relative to the item, so the path of the owning property must
        // not leak into them. Both saved fields are put back on the exception path too, since the
        // caller goes on using them.
        propPath_.clear();
        ancestor_ = nullptr;  // items are written whole
        try {
            for (int i = 0; i < collection->Count(); ++i) {
                WriteListBegin();
                writeProperties(collection->Items(i), {});
                WriteListEnd();
            }
        } catch (...) {
            propPath_ = savePath;
            ancestor_ = saveAncestor;
            throw;
        }
        propPath_ = savePath;
        ancestor_ = saveAncestor;
    }
    WriteListEnd();
}

void TWriter::writeProperty(TPersistent* instance, const TPropInfo& info, const String& prefix)
{
    const TPropAccess& a = *info.Access;
    (void)prefix;
    // A read-only property can not be assigned when read back, so it is skipped. Sub-objects and
    // string lists pass, because their contents are written and not the reference itself.
    if (!info.IsWritable() && info.Kind != pkClass && info.Kind != pkStrings) return;
    if (!IsStoredProp(instance, info)) return;
    // Against an ancestor of the same class, only differences are written.
    auto* ancestor = dynamic_cast<TPersistent*>(ancestor_);
    // The accessors are called on the ancestor as well, so its class must be exactly the
    // instance's. With another class, or no ancestor, the declared defaults decide what is left
    // out.
    const bool hasAncestor = ancestor && &ancestor->ClassType() == &instance->ClassType();
    switch (info.Kind) {
    case pkInteger:
    case pkInt64:
    case pkCurrency:
    case pkChar:
    case pkEnum:
    case pkBoolean:
    case pkSet: {
        const Int64 v = a.GetOrd(instance);
        // With an ancestor the declared default plays no part: if the default is 0, the ancestor
        // has 5 and the instance 0, then 0 is written, as leaving it out would bring back 5.
        if (hasAncestor ? v == a.GetOrd(ancestor) : IsDefaultPropValue(instance, info)) return;
        writePropName(info.Name);
        switch (info.Kind) {
        case pkInteger: {
            String ident;
            // Types with a registered ident map are written by name, such as "clRed" for a TColor;
            // a value without an ident falls back to the plain number.
            if (IntToIdentOf(info.TypeName, v, ident))
                WriteIdent(ident);
            else
                WriteInteger(v);
            break;
        }
        case pkCurrency: WriteCurrency(v); break;
        case pkChar: WriteChar(static_cast<char>(v)); break;
        case pkEnum: WriteIdent(GetEnumName(*info.EnumInfo, static_cast<int>(v))); break;
        case pkBoolean: WriteBoolean(v != 0); break;
        case pkSet: WriteSet(*info.EnumInfo, static_cast<std::uint64_t>(v)); break;
        default: WriteInteger(v); break;
        }
        return;
    }
    case pkSingle:
    case pkDouble:
    case pkExtended:
    case pkDate: {
        const Extended v = a.GetFloat(instance);
        if (hasAncestor ? v == a.GetFloat(ancestor) : IsDefaultPropValue(instance, info)) return;
        writePropName(info.Name);
        if (info.Kind == pkSingle)
            WriteSingle(static_cast<float>(v));
        else if (info.Kind == pkDate)
            WriteDate(static_cast<TDateTime>(v));
        else
            WriteFloat(v);
        return;
    }
    case pkString: {
        const String v = a.GetStr(instance);
        if (hasAncestor ? v == a.GetStr(ancestor) : IsDefaultPropValue(instance, info)) return;
        writePropName(info.Name);
        WriteString(v);
        return;
    }
    case pkComponent: {
        auto* c = dynamic_cast<TComponent*>(a.GetObj(instance));
        if (hasAncestor) {
            auto* ac = dynamic_cast<TComponent*>(a.GetObj(ancestor));
            // References are compared by component name, not by pointer, because the ancestor's
            // reference may point to a different object that has the same name. No reference
            // counts as the empty name.
            if ((c ? c->Name() : String()) == (ac ? ac->Name() : String())) return;
        } else if (!c) {
            return;
        }
        if (c && c->Name().empty()) return;  // nameless components can not be referred to
        writePropName(info.Name);
        // Reached only when the ancestor refers to a named component and this instance to none;
        // the explicit nil keeps the inherited reference from coming back.
        if (!c) {
            WriteValue(vaNil);
            return;
        }
        String name = c->Name();
        const bool local = std::find(localComponents_.begin(), localComponents_.end(), c) != localComponents_.end();
        // A component outside the lookup root is qualified by its owner: "Table1" owned by "Data1"
        // becomes "Data1.Table1". The root itself, what it owns and the entries of
        // localComponents_ keep the bare name.
        if (!local && c != lookupRoot_ && c->Owner() && c->Owner() != lookupRoot_ && !c->Owner()->Name().empty())
            name = c->Owner()->Name() + "." + name;
        WriteIdent(name);
        return;
    }
    case pkEvent: {
        const TMethod m = a.GetMethod(instance);
        const TMethod am = hasAncestor ? a.GetMethod(ancestor) : TMethod{};
        // Handlers are compared by method name. Without an ancestor, am is empty, so an unassigned
        // event writes nothing; with one, a cleared event differs from the inherited name and is
        // written as nil.
        if (m.Name == am.Name) return;
        if (m.Name.empty()) {
            writePropName(info.Name);
            WriteValue(vaNil);
            return;
        }
        // Only a handler the root publishes can be bound again when reading.
        if (!lookupRoot_ || !lookupRoot_->ClassType().FindMethod(m.Name)) return;
        writePropName(info.Name);
        WriteIdent(m.Name);
        return;
    }
    case pkClass: {
        TObject* obj = a.GetObj(instance);
        auto* p = dynamic_cast<TPersistent*>(obj);
        if (!p) return;
        if (auto* collection = dynamic_cast<TCollection*>(p)) {
            if (collection->Count() == 0) return;
            writePropName(info.Name);
            WriteCollection(collection);
            return;
        }
        if (dynamic_cast<TComponent*>(p)) return;
        TPersistent* saveAncestor = ancestor_;
        // The ancestor steps down together with the instance, so that "Font.Size" is compared with
        // the ancestor's own Font. Without a matching ancestor it becomes null and the nested
        // properties are checked against their defaults.
        ancestor_ = hasAncestor ? dynamic_cast<TPersistent*>(a.GetObj(ancestor)) : nullptr;
        const String savePath = propPath_;
        propPath_ += info.Name + ".";
        try {
            // The sub-object gets no entry of its own; only its properties appear, under the
            // extended path. If all of them are at their defaults, nothing is written for it.
            writeProperties(p, {});
        } catch (...) {
            propPath_ = savePath;
            ancestor_ = saveAncestor;
            throw;
        }
        propPath_ = savePath;
        ancestor_ = saveAncestor;
        return;
    }
    case pkStrings: {
        TStrings* s = a.GetStrings(instance);
        if (!s || s->Count() == 0) return;
        writePropName(info.Name + ".Strings");
        WriteListBegin();
        for (int i = 0; i < s->Count(); ++i) WriteString(s->Get(i));
        WriteListEnd();
        return;
    }
    }
}

void TWriter::writeProperties(TPersistent* instance, const String& prefix)
{
    for (const TPropInfo* info : instance->ClassType().Properties()) writeProperty(instance, *info, prefix);
    // Runs after the published properties and while propPath_ is still set, so the names a
    // sub-object defines get the same dotted prefix.
    instance->DefineProperties(*this);
}

void TWriter::WriteProperties(TPersistent* instance) { writeProperties(instance, {}); }

// The body after the class and instance name is two lists, properties and then children, each
// closed by its own end mark. Both marks are written even when a list is empty, since they are
// what separates the two.
void TWriter::writeData(TComponent* instance)
{
    WritePrefix({}, 0);
    WriteStr(instance->ClassName());
    WriteStr(instance->Name());
    writeProperties(instance, {});
    WriteListEnd();
    TComponent* saveRoot = root_;
    TComponent* saveLookup = lookupRoot_;
    TPersistent* saveAncestor = ancestor_;
    // Children are written without an ancestor, so their values are checked against the declared
    // defaults. The fields are restored afterwards because writing a child may go through this
    // method again.
    ancestor_ = nullptr;
    if (!ignoreChildren_) instance->GetChildren([this](TComponent* child) { WriteComponent(child); }, root_);
    ancestor_ = saveAncestor;
    root_ = saveRoot;
    lookupRoot_ = saveLookup;
    WriteListEnd();
}

void TWriter::WriteComponent(TComponent* component)
{
    // If the component was already being written, the flag is left set for the outer call to
    // clear; otherwise it is cleared here, on failure too.
    const bool wasWriting = component->ComponentState().Contains(csWriting);
    component->SetWriting(true);
    try {
        component->WriteState(*this);
    } catch (...) {
        if (!wasWriting) component->SetWriting(false);
        throw;
    }
    if (!wasWriting) component->SetWriting(false);
}

// The signature goes out once, ahead of the root; children pass through WriteComponent and get
// none. With a null ancestor the root is written in full, apart from values at their defaults.
void TWriter::WriteDescendent(TComponent* root, TComponent* ancestor)
{
    rootAncestor_ = ancestor;
    ancestor_ = ancestor;
    root_ = root;
    lookupRoot_ = root;
    WriteSignature();
    WriteComponent(root);
}

void TWriter::WriteRootComponent(TComponent* root) { WriteDescendent(root, nullptr); }

// ---- helpers ---------------------------------------------------------------------------------

void WriteComponentToStream(TStream& stream, TComponent* component)
{
    TWriter writer(stream);
    writer.WriteRootComponent(component);
}
