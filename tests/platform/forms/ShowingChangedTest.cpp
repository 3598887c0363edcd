// CM_SHOWINGCHANGED: a windowed control hears when it starts or stops showing, whether through its
// own visibility, a parent's, a tab of a page control or a move to another parent, and only then.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PageControl.h"

namespace {

// Records what a windowed control is told when it starts or stops showing, then checks that record
// against a table of cases. The panel subclass stores its Showing() value at each
// CM_SHOWINGCHANGED notice. Each case builds a fresh form with the panel on a tab that is not
// active, runs one action and compares the whole record, so a missing notice fails as surely as a
// surplus one.
class TShowingPanel : public TPanel {
public:
    using TPanel::TPanel;
    std::vector<bool> told;  // Showing() at each notice

protected:
    void CMShowingChanged(TMessage& message) override
    {
        // The inherited handler runs first, so the value stored next is read after the base class
        // has finished with the notice.
        TPanel::CMShowingChanged(message);
        told.push_back(Showing());
    }
};

TEST(ShowingChangedTest, AControlHearsWhenItStartsOrStopsShowing)
{
    struct Scene {
        // The form is declared first because members initialise in order and the controls below
        // take it as their owner.
        TOwnedPtr<TForm> form{new TForm(nullptr)};
        TPageControl* pages = new TPageControl(form.get());
        TTabSheet* first = new TTabSheet(form.get());
        TTabSheet* second = new TTabSheet(form.get());
        TPanel* parent = new TPanel(form.get());
        TPanel* elsewhere = new TPanel(form.get());
        TShowingPanel* panel = new TShowingPanel(form.get());
        Scene()
        {
            pages->SetParent(form.get());
            for (TTabSheet* tab : {first, second}) tab->SetPageControl(pages);
            pages->SetActivePage(first);
            parent->SetParent(second);
            elsewhere->SetParent(form.get());
            elsewhere->Hide();
            panel->SetParent(parent);
            // First is the active page and the panel hangs under Second, so it is still not
            // showing here and its record is still empty.
            form->Show();
        }
    };
    const struct {
        const char* name;
        std::function<void(Scene&)> act;
        std::vector<bool> told;
    } cases[] = {
        {"its tab shown, then another", [](Scene& s) {
             s.pages->SetActivePage(s.second);
             s.pages->SetActivePage(s.first);
         }, {true, false}},
        {"its parent hidden and shown", [](Scene& s) {
             s.pages->SetActivePage(s.second);
             s.parent->Hide();
             s.parent->Show();
         }, {true, false, true}},
        {"hidden itself on a hidden tab: nothing shows", [](Scene& s) {
             s.panel->Hide();
             s.panel->Show();
         }, {}},
        {"moved onto a shown parent, then onto a hidden one", [](Scene& s) {
             // The form is showing, so this move records true; the hidden panel in the next line
             // then records false.
             s.panel->SetParent(s.form.get());
             s.panel->SetParent(s.elsewhere);
         }, {true, false}},
        {"its window hidden", [](Scene& s) {
             s.pages->SetActivePage(s.second);
             s.form->Hide();
         }, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        ASSERT_FALSE(scene.panel->Showing());
        c.act(scene);
        EXPECT_EQ(scene.panel->told, c.told);
    }
}

}  // namespace
