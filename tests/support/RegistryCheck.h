#pragma once
// A check any test binary can run over the classes it registers: each class is created, written to
// a component stream, read back into a fresh instance and written again, and the two streams must
// be equal (a class the stream names must be registered); a fresh instance writes each property
// once and none whose value is its published default; a property whose new value is not its
// published default must still come back when set to that default (the writer leaves the default
// out, so the reader would otherwise give the new value); a value the writer leaves out (the one a
// sub-object's class starts with on its own, each boolean and enumeration value, 0) comes back as
// itself; with CompareValues, every writable published property (in sub-objects and collection
// items), moved away twice, comes back with its value, compared by its path, from each form it is
// written in (a value the writer never writes is in no stream, so only its value shows it is
// lost); and a class with an Assign copies every property to a fresh instance.
#include <functional>
#include <utility>
#include <vector>

#include "platform/classes/Object.h"

class TComponent;

namespace testsupport {

struct StreamCheckOptions {
    // "TClass.Property" entries (TClass: the class or one of its parents) left as they are, for
    // properties whose value acts outside the stream when it is read (opening a device).
    std::vector<String> Untouched;
    // Called on each component the check creates, before it is written or read (a control may
    // want a parent, as on a form).
    std::function<void(TComponent*)> Place;
    // Collection items are checked too, each made without a collection (classes registered to be
    // created by name inside their own stream form, such as picture filters).
    bool CollectionItems = false;
    // Entries for what Assign leaves as it is by design, which the comparison of an assigned
    // instance leaves out (a component's Name always): "TClass.Property" where the holder is a
    // TClass, "TClass.*" every property TClass publishes itself, "TClass.Path.Property" by its
    // path below a TClass; a sub-object's entry covers everything below it.
    std::vector<String> NotAssigned;
    // Classes made from a stored description of their own (editor forms): their components and
    // settings come from it, so they are looked up by name but never read into another stream.
    std::vector<String> OwnDescription;
    // Further checks of a component's written stream (its other stored forms); returns their
    // faults.
    std::function<std::vector<String>(const String& stream)> StoredForms;
    // Other forms a component's binary stream is written in and read back from (the text form is
    // always one): each gives the binary stream that reading its form makes. The values read
    // from each are compared with the written ones by property path.
    std::vector<std::pair<String, std::function<String(const String& binary)>>> Forms;
    // Every moved value is compared by its path after reading it back from each form, with a
    // second set of values too, and a value a setter refused must stay as it was.
    bool CompareValues = false;
    // How deep sub-objects of sub-objects are walked.
    int SubObjectDepth = 4;
    // "TClass.Property" entries (as Untouched) whose value is compared only where the writer
    // writes it: one that follows another by the class' rule when it is not written (a colour
    // that follows the parent's, statistics drawn from the samples, extremes seen at run time).
    // A sub-object's entry covers everything below it.
    std::vector<String> ComparedWhereStored;
    // Whether the check includes the defaults' check (each published default, and each value the
    // writer leaves out, comes back); a suite that runs it apart (CheckPublishedDefaults) turns it
    // off.
    bool Defaults = true;
};

// What is wrong with one class; empty when it passes. Components are created with an owner;
// before the round trip every writable published property (sub-objects included) is moved away
// from its value, so that each one travels through the stream. A value the class refuses (an
// exception from its setter) is left as it was. Abstract classes pass. Collections get an item,
// whose properties are checked as the owner's.
std::vector<String> CheckStreamedClass(const TMetaClass& cls, const StreamCheckOptions& options = {});

// The defaults' check of CheckStreamedClass alone, on every parts-th writable property from part
// (in the order the check walks them), so that a class with many can be checked in several cases.
std::vector<String> CheckPublishedDefaults(const TMetaClass& cls, const StreamCheckOptions& options, int part = 0,
                                           int parts = 1);

// Moves every writable published property below instance (sub-objects, and the first item of
// each collection, made when it is empty) away from its value, as the check does before its round
// trip; a value the class refuses stays. "TClass.Property" entries of untouched are left alone.
void MovePublishedProperties(TObject* instance, const std::vector<String>& untouched = {});

// The program's own design exceptions: what its classes leave to the target on Assign and the
// properties whose value acts outside the stream. Every module's check starts from these.
StreamCheckOptions DesignStreamCheckOptions();

// Each writable number published below a new instance of the class (in sub-objects and in the
// first item of each collection too, as CheckStreamedClass walks them) set to the largest value its
// setter takes: its type's largest finite value, else the largest below it that the setter does
// not refuse. All of them at once are written and read back from every form (binary, text and
// the options' Forms) and must come back exactly; a number another one moved from its largest is
// taken again alone. Empty when all come back.
std::vector<String> CheckLargestValues(const TMetaClass& cls, const StreamCheckOptions& options = {});

// CheckStreamedClass over every registered class (RegisteredClasses()), as gtest failures that
// name the class and list its faults.
void ExpectRegisteredClassesRoundTrip(const StreamCheckOptions& options = {});

}  // namespace testsupport
