// A stored description that fails part way: one error comes out, every half-read component is
// freed once, and the owner keeps only whole components.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SampleClasses.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/StreamText.h"

namespace {

// Every box alive; a second destruction of one is a fault the test reports (ASan would abort).
std::set<const TComponent*> g_liveBoxes;
int g_doubleFrees = 0;

// A container that, like a windowed control, frees its child boxes with itself whoever owns them.
class TSampleBox : public TComponent {
    TV_CLASS(TSampleBox, TComponent)
public:
    // Boxes enter the set here and leave it in the destructor, so a box that is still listed after
    // cleanup was leaked.
    explicit TSampleBox(TComponent* owner) : TComponent(owner) { g_liveBoxes.insert(this); }
    ~TSampleBox() override
    {
        // After a normal Free this finds nothing left to do, because BeforeDestruction has emptied
        // children_ and cleared parent_. It matters when the destructor runs without that hook.
        freeChildren();
        if (parent_) std::erase(parent_->children_, this);
        if (g_liveBoxes.erase(this) == 0) ++g_doubleFrees;
    }
    void BeforeDestruction() override
    {
        freeChildren();
        if (parent_) std::erase(parent_->children_, this);
        parent_ = nullptr;
        TComponent::BeforeDestruction();
    }
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return parent_; }
    void SetParentComponent(TComponent* parent) override
    {
        auto* box = dynamic_cast<TSampleBox*>(parent);
        // A parent that is not a box is ignored, null included. That is how a box inside a
        // TSampleShape stays without a parent and is left to its owner.
        if (!box || box == parent_) return;
        if (parent_) std::erase(parent_->children_, this);
        parent_ = box;
        box->children_.push_back(this);
    }

    int Count() const { return count_; }
    void SetCount(int value) { count_ = value; }
    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(const TNotifyEvent& value) { onClick_ = value; }

private:
    void freeChildren()
    {
        // Each child is taken off the list and loses its parent_ before it is freed. Otherwise its
        // own BeforeDestruction would erase it from children_ while this loop is working on it.
        while (!children_.empty()) {
            TSampleBox* child = children_.back();
            children_.pop_back();
            child->parent_ = nullptr;
            child->Free();
        }
    }
    TSampleBox* parent_ = nullptr;
    std::vector<TSampleBox*> children_;
    int count_ = 0;
    TNotifyEvent onClick_;
};

// The binary form of stored descriptions, one after another; "truncated" cuts it right after
// the value Count = 1234567.
String binaryOf(const std::vector<String>& texts, bool truncated, const String& tail = {})
{
    String bytes;
    for (const String& text : texts) bytes += testsupport::toBinary(text);
    bytes += tail;
    if (truncated) {
        const String marker = String("\x05") + "Count" + "\x04" + "\x87\xD6\x12\x00";
        // The search hits the failing object because its Count is 1234567, while Inner1, which
        // comes earlier, has Count = 1.
        const size_t at = bytes.find(marker);
        EXPECT_NE(at, String::npos);
        bytes.resize(at + marker.size());
    }
    return bytes;
}

std::vector<String> namesIn(const TComponent& owner)
{
    std::vector<String> names;
    for (int i = 0; i < owner.ComponentCount(); ++i) names.push_back(owner.Components(i)->Name());
    return names;
}

}  // namespace

TV_PUBLISHED(TSampleBox)
{
    Prop("Count", &TSampleBox::Count, &TSampleBox::SetCount, 0);
    Prop("OnClick", &TSampleBox::OnClick, &TSampleBox::SetOnClick);
}

TEST(FailedRead, HalfReadComponentsAreFreedOnceAndTheOwnerKeepsOnlyWholeOnes)
{
    RegisterClass(TSampleBox::StaticClass());
    struct Fault {
        const char* what;
        const char* line;  // replaces the failing object's properties
        const char* cls;   // the failing object's class
        bool truncated;
        const char* message;  // {} = the failing object's name, for the ones that name it
    };
    // An empty message means that the exact text is not checked, just that there is one.
    const Fault faults[] = {
        {"unknown handler", "OnClick = NoSuchHandler", "TSampleBox", false, "Error reading {}.OnClick: Invalid property value"},
        {"unknown property", "NoSuch = 1", "TSampleBox", false, "Error reading {}.NoSuch: Property NoSuch does not exist"},
        {"unknown class", "Count = 1", "TNoSuchClass", false, "Class TNoSuchClass not found"},
        {"truncated stream", "Count = 1234567", "TSampleBox", true, ""},
    };
    struct Place {
        const char* what;
        const char* container;  // a box frees its children itself, a shape leaves them to the owner
        bool nested;
        std::vector<String> kept;
    };
    // In the nested rows Panel is itself unfinished when Inner2 fails, so it goes, and Inner1 goes
    // with it although it was read whole. At top level Panel has ended before Last begins, so both
    // stay. Box0 is complete in all four.
    const Place places[] = {
        {"nested in a box", "TSampleBox", true, {"Box0"}},
        {"nested in a shape", "TSampleShape", true, {"Box0"}},
        {"top level after a box", "TSampleBox", false, {"Box0", "Panel", "Inner1"}},
        {"top level after a shape", "TSampleShape", false, {"Box0", "Panel", "Inner1"}},
    };
    for (const Place& place : places)
        for (const Fault& fault : faults) {
            const String failing = place.nested ? "Inner2" : "Last";
            const String indent = place.nested ? "    " : "  ";
            const String bad = indent + "object " + failing + ": " + fault.cls + "\n" + indent + "  " + fault.line +
                               "\n" + indent + "end\n";
            std::vector<String> objects = {"  object Box0: TSampleBox\n"
                                           "    OnClick = ShapeClick\n"
                                           "  end\n",
                                           String("  object Panel: ") + place.container +
                                               "\n"
                                               "    object Inner1: TSampleBox\n"
                                               "      Count = 1\n"
                                               "    end\n" +
                                               (place.nested ? bad : "") + "  end\n"};
            if (!place.nested) objects.push_back(bad);
            String text = "object Form1: TSampleForm\n";
            for (const String& o : objects) text += o;
            text += "end\n";
            String expected = fault.message;
            // For the first fault in a nested place this gives "Error reading Inner2.OnClick:
            // Invalid property value"; the unknown class message has no {} and stays as it is.
            if (const size_t at = expected.find("{}"); at != String::npos) expected.replace(at, 2, failing);
            const String caseName = String(place.what) + ", " + fault.what;

            enum Mode { GivenRoot, ReadersRoot, OneByOne };
            // Four places, four faults and three modes make 48 reads. GivenRoot reads into a form
            // the test made, ReadersRoot passes null so that the reader has to create the form,
            // and OneByOne adds the objects to a form that is already there.
            for (const Mode mode : {GivenRoot, ReadersRoot, OneByOne}) {
                const char* const modeNames[] = {"given root", "reader's root", "one by one"};
                const String label = caseName + ", " + modeNames[mode];
                g_doubleFrees = 0;
                // One by one: each top-level object as a stream of its own, read into the owner.
                TStringStream s(mode == OneByOne ? binaryOf(objects, fault.truncated, String(1, '\0'))
                                                 : binaryOf({text}, fault.truncated));
                TOwnedPtr<TSampleForm> form(mode == ReadersRoot ? nullptr : new TSampleForm(nullptr));
                int errors = 0;
                try {
                    if (mode == OneByOne) {
                        // The reader lives inside the try block, so it has been destroyed before
                        // the handler and the checks below run.
                        TReader reader(s);
                        reader.ReadComponents(form.get(), nullptr, {});
                    } else if (TComponent* made = ReadComponentFromStream(s, form.get()); mode == ReadersRoot) {
                        // Freed here because form is null in this mode; with a given root, form
                        // still does it.
                        made->Free();
                    }
                } catch (const EStreamError& e) {
                    // Other exception types are not caught and would fail the test. A read that
                    // wrongly succeeds leaves the counter at 0.
                    ++errors;
                    if (*fault.message) {
                        EXPECT_EQ(e.Message(), expected) << label;
                    }
                    EXPECT_FALSE(e.Message().empty()) << label;
                }
                EXPECT_EQ(errors, 1) << label;
                EXPECT_EQ(g_doubleFrees, 0) << label;
                if (form) {
                    EXPECT_EQ(namesIn(*form), place.kept) << label;
                    for (int i = 0; i < form->ComponentCount(); ++i) {
                        const TComponent* c = form->Components(i);
                        // A component that was kept must have left the loading state although the
                        // read as a whole failed.
                        EXPECT_FALSE(c->IsLoading()) << label << ": " << c->Name();
                        // A free notification registered during the read must have been withdrawn,
                        // or a kept component would stay linked to something the cleanup has
                        // removed.
                        EXPECT_FALSE(c->ComponentState().Contains(csFreeNotification)) << label << ": " << c->Name();
                        if (dynamic_cast<const TSampleBox*>(c)) {
                            EXPECT_TRUE(g_liveBoxes.contains(c)) << label;
                        }
                    }
                }
                // Freed before the check, so that boxes still in the set then belong to nobody. In
                // ReadersRoot mode this does nothing, and the failed read must already have
                // removed all of them.
                form.reset();
                EXPECT_TRUE(g_liveBoxes.empty()) << label;
                // Emptied so that a leak in one case is not reported again in the next ones.
                g_liveBoxes.clear();
            }
        }
}
