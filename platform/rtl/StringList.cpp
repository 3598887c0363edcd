/*
 * Keeps ordered lists of strings, each with an optional object pointer, and converts them to and
 * from line text, delimited text, name and value lines, files and streams. TStrings builds this on
 * a few virtual primitives such as Get, Insert and Delete, so a subclass can store items its own
 * way; TStringList holds them in a vector. Once a list is sorted, Find's binary search serves both
 * lookups and the choice of insertion place, and relies on the order matching CompareStrings.
 * Larger changes run between BeginUpdate and EndUpdate, which fold their notifications into one
 * pair.
 */
#include "platform/rtl/StringList.h"

#include <algorithm>

#include "platform/rtl/AsciiChars_p.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Strings.h"

namespace {

using rtl_detail::Blank;

[[noreturn]] void StringIndexError(int index)
{
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}
[[noreturn]] void SortedError() { throw EStringListError("Operation not allowed on sorted list"); }

bool InnerBlank(char c) { return c != 0 && Blank(c); }

String JoinDelimited(const TStrings& list, char delimiter, char quote, bool strict)
{
    const int count = list.Count();
    // Joined plainly, a single empty item would come out as empty text, the same as an empty list;
    // a pair of quotes keeps the two apart.
    if (count == 1 && list.Get(0).empty()) return String(2, quote);
    String r;
    for (int i = 0; i < count; ++i) {
        String s = list.Get(i);
        if (!strict) {
            // Blanks, quotes and delimiters inside an item would be misread on the way back, so
            // the items a and b c give a,"b c". Strict mode writes items as they are.
            const bool needsQuotes = std::any_of(s.begin(), s.end(),
                                                 [&](char c) { return Blank(c) || c == quote || c == delimiter; });
            if (needsQuotes) s = AnsiQuotedStr(s, quote);
        }
        if (i) r += delimiter;
        r += s;
    }
    return r;
}

void SplitDelimited(TStrings& list, const String& text, char delimiter, char quote, bool strict)
{
    list.BeginUpdate();
    try {
        list.Clear();
        std::size_t p = 0;
        const std::size_t n = text.size();
        if (!strict)
            while (p < n && InnerBlank(text[p])) ++p;
        while (p < n) {
            String s;
            if (text[p] == quote) {
                s = AnsiExtractQuotedStr(text, p, quote);
            } else {
                // An unquoted item runs to the delimiter or, outside strict mode, to a blank as
                // well: the text a b gives two items there and one in strict mode.
                const std::size_t start = p;
                while (p < n && (strict || !Blank(text[p])) && text[p] != delimiter) ++p;
                s = text.substr(start, p - start);
            }
            list.Add(s);
            if (!strict)
                while (p < n && InnerBlank(text[p])) ++p;
            if (p < n && text[p] == delimiter) {
                // A delimiter at the very end stands for one more empty item: "a," gives a and an
                // empty string.
                if (p + 1 == n) list.Add(String());
                do {
                    ++p;
                } while (!strict && p < n && InnerBlank(text[p]));
            }
        }
    } catch (...) {
        // EndUpdate must run on the way out as well, or the count stays up and the list stops
        // notifying.
        list.EndUpdate();
        throw;
    }
    list.EndUpdate();
}

}  // namespace

// ---- TStrings ------------------------------------------------------------------------------------

void TStrings::Put(int index, const String& s)
{
    // Deleting drops the object with the string, so it is fetched first and goes back in with the
    // new text.
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, s, object);
}

TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}

void TStrings::InsertObject(int index, const String& s, TObject* object)
{
    Insert(index, s);
    PutObject(index, object);
}

int TStrings::Add(const String& s)
{
    const int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const String& s, TObject* object)
{
    // An overridden Add may place the string elsewhere than at the end, so the object goes to the
    // index it returns.
    const int index = Add(s);
    PutObject(index, object);
    return index;
}

int TStrings::IndexOf(const String& s) const
{
    for (int i = 0, n = Count(); i < n; ++i)
        if (CompareStrings(Get(i), s) == 0) return i;
    return -1;
}

void TStrings::Exchange(int index1, int index2)
{
    BeginUpdate();
    try {
        const String s1 = Get(index1);
        const String s2 = Get(index2);
        TObject* o1 = GetObject(index1);
        TObject* o2 = GetObject(index2);
        Put(index1, s2);
        Put(index2, s1);
        PutObject(index1, o2);
        PutObject(index2, o1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex) return;
    if (newIndex < 0 || newIndex >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(newIndex) + ")");
    BeginUpdate();
    try {
        const String s = Get(curIndex);
        TObject* object = GetObject(curIndex);
        // The target index counts after the removal: moving 0 to 2 in A, B, C deletes A and
        // inserts it at 2, giving B, C, A.
        Delete(curIndex);
        InsertObject(newIndex, s, object);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::AddStrings(const TStrings& other)
{
    // A sorted list adding to itself would shift the items still to be read, so it reads from a
    // copy.
    if (&other == this) {
        const TStringList copy = [&] {
            TStringList c;
            c.Assign(other);
            return c;
        }();
        AddStrings(copy);
        return;
    }
    BeginUpdate();
    try {
        for (int i = 0, n = other.Count(); i < n; ++i) AddObject(other.Get(i), other.GetObject(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Assign(const TStrings& other)
{
    if (&other == this) return;
    BeginUpdate();
    try {
        Clear();
        Delimiter = other.Delimiter;
        QuoteChar = other.QuoteChar;
        NameValueSeparator = other.NameValueSeparator;
        StrictDelimiter = other.StrictDelimiter;
        AddStrings(other);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

bool TStrings::Equals(const TStrings& other) const
{
    const int n = Count();
    if (n != other.Count()) return false;
    // Compares exactly, bypassing CompareStrings: lists that differ only in case are unequal.
    for (int i = 0; i < n; ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

int TStrings::IndexOfName(const String& name) const
{
    for (int i = 0, n = Count(); i < n; ++i) {
        const String s = Get(i);
        const auto p = s.find(NameValueSeparator);
        // Only the text before the first separator is compared; a line without one has no name and
        // never matches.
        if (p != String::npos && CompareStrings(s.substr(0, p), name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(TObject* object) const
{
    for (int i = 0, n = Count(); i < n; ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

String TStrings::Text() const
{
    String r;
    for (int i = 0, n = Count(); i < n; ++i) {
        r += Get(i);
        r += "\r\n";
    }
    return r;
}

void TStrings::SetText(const String& text)
{
    BeginUpdate();
    try {
        Clear();
        std::size_t p = 0;
        const std::size_t n = text.size();
        while (p < n) {
            const std::size_t start = p;
            while (p < n && text[p] != '\r' && text[p] != '\n') ++p;
            Add(text.substr(start, p - start));
            // CR, LF and CR LF each end one line: a, CR LF, LF, b gives a, an empty string and b.
            // A final break adds no empty item, so the one Text writes after the last line does
            // not lengthen the list on reading back.
            if (p < n && text[p] == '\r') ++p;
            if (p < n && text[p] == '\n') ++p;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

String TStrings::DelimitedText() const { return JoinDelimited(*this, Delimiter, QuoteChar, StrictDelimiter); }
void TStrings::SetDelimitedText(const String& text)
{
    SplitDelimited(*this, text, Delimiter, QuoteChar, StrictDelimiter);
}
String TStrings::CommaText() const { return JoinDelimited(*this, ',', '"', StrictDelimiter); }
void TStrings::SetCommaText(const String& text) { SplitDelimited(*this, text, ',', '"', StrictDelimiter); }

String TStrings::Names(int index) const
{
    const String s = Get(index);
    const auto p = s.find(NameValueSeparator);
    return p == String::npos ? String() : s.substr(0, p);
}

String TStrings::Values(const String& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? String() : ValueFromIndex(i);
}

void TStrings::SetValues(const String& name, const String& value)
{
    const int i = IndexOfName(name);
    if (!value.empty()) {
        const String line = name + NameValueSeparator + value;
        if (i < 0)
            Add(line);
        else
            Put(i, line);
    } else if (i >= 0) {
        Delete(i);
    }
}

String TStrings::ValueFromIndex(int index) const
{
    const String s = Get(index);
    const auto p = s.find(NameValueSeparator);
    return p == String::npos ? String() : s.substr(p + 1);
}

void TStrings::SetValueFromIndex(int index, const String& value)
{
    if (!value.empty()) {
        // A negative index makes a new line, whose name is empty as the added string has no
        // separator.
        if (index < 0) index = Add(String());
        Put(index, Names(index) + NameValueSeparator + value);
    } else if (index >= 0) {
        Delete(index);
    }
}

void TStrings::BeginUpdate()
{
    // Called while the count is still 0, as TStringList::Changing notifies only then. EndUpdate
    // counts down first for the same reason, so nested pairs give one OnChanging and one OnChange
    // in total.
    if (updateCount_ == 0) SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate()
{
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) SetUpdateState(false);
}

void TStrings::LoadFromFile(const String& fileName)
{
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TStrings::SaveToFile(const String& fileName) const
{
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

void TStrings::LoadFromStream(TStream& stream)
{
    // Reads from the present position to the end, not the whole stream; a position beyond the end
    // leaves nothing to read.
    const std::int64_t size = stream.Size() - stream.Position();
    String data(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (!data.empty()) stream.ReadBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    // A UTF-8 byte order mark would otherwise become part of the first item.
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
    SetText(data);
}

void TStrings::SaveToStream(TStream& stream) const
{
    const String text = Text();
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

int TStrings::CompareStrings(const String& a, const String& b) const { return CompareText(a, b); }

// ---- TStringList ---------------------------------------------------------------------------------

TStringList::TStringList(const TStringList& other) : TStrings(other)
{
    items_ = other.items_;
    sorted_ = other.sorted_;
    caseSensitive_ = other.caseSensitive_;
    duplicates_ = other.duplicates_;
}

TStringList& TStringList::operator=(const TStringList& other)
{
    Assign(other);
    return *this;
}

void TStringList::Check(int index) const
{
    if (index < 0 || index >= Count()) StringIndexError(index);
}

String TStringList::Get(int index) const
{
    Check(index);
    return items_[static_cast<std::size_t>(index)].text;
}

void TStringList::Put(int index, const String& s)
{
    // New text in place could break the order Find relies on, so a sorted list refuses it.
    // SetValues with a new value for an existing name comes through here and raises too.
    if (sorted_) SortedError();
    Check(index);
    Changing();
    items_[static_cast<std::size_t>(index)].text = s;
    Changed();
}

TObject* TStringList::GetObject(int index) const
{
    Check(index);
    return items_[static_cast<std::size_t>(index)].object;
}

void TStringList::PutObject(int index, TObject* object)
{
    // Allowed on a sorted list, since objects play no part in the order.
    Check(index);
    Changing();
    items_[static_cast<std::size_t>(index)].object = object;
    Changed();
}

// Qualified calls: a subclass overriding both forms sees one call per change.
void TStringList::Insert(int index, const String& s) { TStringList::InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const String& s, TObject* object)
{
    if (sorted_) SortedError();
    if (index < 0 || index > Count()) StringIndexError(index);
    InsertItem(index, s, object);
}

void TStringList::InsertItem(int index, const String& s, TObject* object)
{
    // No sorted test at this level, because AddObject comes here with the place Find chose;
    // callers have settled the index.
    Changing();
    items_.insert(items_.begin() + index, Item{s, object});
    Changed();
}

void TStringList::Delete(int index)
{
    Check(index);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear()
{
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

int TStringList::Add(const String& s) { return TStringList::AddObject(s, nullptr); }

int TStringList::AddObject(const String& s, TObject* object)
{
    int index = Count();
    // When sorted, Find replaces the end index with the insertion place. On dupIgnore the existing
    // item's index is returned and the new object is not stored.
    if (sorted_ && Find(s, index)) {
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EStringListError("String list does not allow duplicates");
    }
    InsertItem(index, s, object);
    return index;
}

int TStringList::IndexOf(const String& s) const
{
    if (!sorted_) return TStrings::IndexOf(s);
    int index = 0;
    return Find(s, index) ? index : -1;
}

void TStringList::Exchange(int index1, int index2)
{
    Check(index1);
    Check(index2);
    Changing();
    std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
    Changed();
}

void TStringList::Assign(const TStrings& other)
{
    if (&other == this) return;
    // Another TStringList is copied whole, its items together with its sort settings, so a sorted
    // copy needs no new sort; other lists go item by item through the base.
    const auto* list = dynamic_cast<const TStringList*>(&other);
    if (!list) {
        TStrings::Assign(other);
        return;
    }
    BeginUpdate();
    Changing();
    Delimiter = list->Delimiter;
    QuoteChar = list->QuoteChar;
    NameValueSeparator = list->NameValueSeparator;
    StrictDelimiter = list->StrictDelimiter;
    items_ = list->items_;
    sorted_ = list->sorted_;
    caseSensitive_ = list->caseSensitive_;
    duplicates_ = list->duplicates_;
    Changed();
    EndUpdate();
}

bool TStringList::Find(const String& s, int& index) const
{
    bool found = false;
    int lo = 0, hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(items_[static_cast<std::size_t>(mid)].text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Without dupAccept any match will do, and lo = mid with hi = mid - 1 ends the
                // loop. With it the search goes on to the left for the first match: in a, b, b, c,
                // b is found at 1, then a at 0 sets lo to 1.
                if (duplicates_ != dupAccept) lo = mid;
            }
        }
    }
    // Without a match, lo is where s belongs: for b in a, c the search ends at 1.
    index = lo;
    return found;
}

void TStringList::Sort()
{
    if (sorted_ || Count() < 2) return;
    Changing();
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
    Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& compare)
{
    if (sorted_ || Count() < 2 || !compare) return;
    // The callback sees the list by index, so sort a permutation and apply it afterwards.
    std::vector<int> order(items_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    // The list stays untouched until the comparisons are done, so an exception from compare leaves
    // it as it was, with no notification sent.
    Changing();
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    for (int i : order) sorted.push_back(items_[static_cast<std::size_t>(i)]);
    items_.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool value)
{
    if (value == sorted_) return;
    // Sort does nothing once sorted_ is set, so it has to run first. Switching off leaves the
    // items as they stand.
    if (value) Sort();
    sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (value == caseSensitive_) return;
    caseSensitive_ = value;
    if (sorted_) {
        // The old order may be wrong under the new comparison; the flag is lowered because Sort
        // would otherwise return at once.
        sorted_ = false;
        Sort();
        sorted_ = true;
    }
}

void TStringList::SetCapacity(int capacity)
{
    if (capacity < Count()) throw EStringListError("List capacity out of bounds (" + std::to_string(capacity) + ")");
    items_.reserve(static_cast<std::size_t>(capacity));
}

void TStringList::SetUpdateState(bool updating)
{
    if (updating)
        Changing();
    else
        Changed();
}

int TStringList::CompareStrings(const String& a, const String& b) const
{
    return caseSensitive_ ? CompareStr(a, b) : CompareText(a, b);
}

void TStringList::Changed()
{
    // Silent inside an update; the outermost EndUpdate comes back here through SetUpdateState once
    // the count is 0.
    if (UpdateCount() == 0 && OnChange) OnChange();
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging) OnChanging();
}
