// Memo lines, up-down with its edit, bars, keys, modal forms and dialogs.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Label.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"

namespace {

// Drives the form controls from code and through synthetic input, then reads back their text,
// positions and the events that fired. Fixture tests start with a shown form, and Make puts
// controls on it that the form owns and frees; the up-down tests add a number edit tied to the
// up-down. The modal tests build forms of their own and either run the real modal loop or answer
// it with a handler. Handlers set through free functions outlive a test, so the tests that set one
// keep the old one and put it back, since their lambdas capture locals by reference.
struct ControlsFixture : ::testing::Test {
    // Has no owner, so this pointer frees it, and the controls made on it go with it.
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    // Raised by the tests' own OnChange handlers; it starts at 0 for each test because gtest
    // builds a new fixture object every time.
    int changes = 0;
    void SetUp() override
    {
        form->SetBounds(0, 0, 400, 300);
        form->Show();
    }
    // The form is both owner and parent: the owner frees the control, the parent is where it
    // shows. Callers must not delete the result.
    template <class T>
    T* Make()
    {
        auto* c = new T(form.get());
        c->SetParent(form.get());
        return c;
    }
};

// ---- memo -------------------------------------------------------------------------------------

// Both kinds of memo: one that wraps (the platform's text edit) and one that does not (the log view).
class MemoKinds : public ControlsFixture, public ::testing::WithParamInterface<TScrollStyle> {
protected:
    // The style goes in before any text, so the whole test body runs on the kind of memo the
    // parameter names.
    TMemo* MakeMemo()
    {
        auto* memo = Make<TMemo>();
        memo->SetScrollBars(GetParam());
        return memo;
    }
};

// The lambda supplies the test name suffix, which gtest requires to be unique. A third style would
// also come out as "LogView" and clash.
INSTANTIATE_TEST_SUITE_P(Kinds, MemoKinds, ::testing::Values(ssNone, ssBoth),
                         [](const auto& info) { return info.param == ssNone ? "Wrapping" : "LogView"; });

// Text() puts line breaks between lines, while Lines()->Text() ends every line with one, so the
// two differ by a final "\r\n".
TEST_P(MemoKinds, MemoLinesAndTextAgree)
{
    auto* memo = MakeMemo();
    memo->SetOnChange([&](TObject*) { ++changes; });
    memo->Lines()->Add("12.5 3.0");
    memo->Lines()->Add("1.0 2.0");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Text(), "12.5 3.0\r\n1.0 2.0");
    EXPECT_EQ(memo->Lines()->Text(), "12.5 3.0\r\n1.0 2.0\r\n");
    EXPECT_EQ(changes, 2);  // every added line reports a change
    // Both adds fall inside the batch, so the count stays at 2 until EndUpdate raises it to 3.
    memo->Lines()->BeginUpdate();
    memo->Lines()->Add("3.0 4.0");
    memo->Lines()->Add("5.0 6.0");
    EXPECT_EQ(changes, 2);
    memo->Lines()->EndUpdate();
    EXPECT_EQ(changes, 3);  // a batch reports once, at its end
    // The higher index goes first: with four lines, deleting 2 first would leave three, and index
    // 3 would be out of range.
    memo->Lines()->Delete(3);
    memo->Lines()->Delete(2);
    memo->Lines()->Insert(0, "first");
    // The lines are now "first", "12.5 3.0" and "1.0 2.0"; index 2 removes the last.
    memo->Lines()->Delete(2);
    EXPECT_EQ(memo->Text(), "first\r\n12.5 3.0");
    memo->SetText("a\r\nb\r\n");  // a final line break adds no line
    EXPECT_EQ(memo->Lines()->Count(), 2);
    memo->Lines()->Clear();
    EXPECT_EQ(memo->Lines()->Count(), 0);
    EXPECT_EQ(memo->Text(), "");
    // On an empty list even index 0 is out of range, and this must throw rather than pass quietly.
    EXPECT_THROW(memo->Lines()->Delete(0), EStringListError);
}

TEST_P(MemoKinds, TypingInAMemoShowsInItsLines)
{
    auto* memo = MakeMemo();
    memo->Lines()->Add("abc");
    // Connected after the first line is added, so that changes counts the typing alone.
    memo->SetOnChange([&](TObject*) { ++changes; });
    // The "\r" acts as Return and splits the line at the caret: "x" stays above, and "y" lands in
    // front of "abc".
    testkit::TypeText(*memo, "x\ry");
    EXPECT_GT(changes, 0);
    // The caret starts at the beginning.
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Get(0), "x");
    EXPECT_EQ(memo->Lines()->Get(1), "yabc");
}

TEST_P(MemoKinds, SelectionCountsLineBreaksAsTwoCharacters)
{
    auto* memo = MakeMemo();
    memo->SetText("first line\r\nsecond");
    // Offsets count from 0 with "\r" and "\n" as one each: "line" takes 6 to 9, the break 10 and
    // 11, and "s" is 12, which makes seven characters.
    memo->SetSelStart(6);
    memo->SetSelLength(7);
    EXPECT_EQ(memo->SelStart(), 6);
    EXPECT_EQ(memo->SelLength(), 7);
    EXPECT_EQ(memo->SelText(), "line\r\ns");
    // Moving the start also drops the selected length, so nothing is selected afterwards.
    memo->SetSelStart(0);
    EXPECT_EQ(memo->SelText(), "");
}

TEST_F(ControlsFixture, ALogMemoFreedWithItsParentLeavesNothingForItsViewToRead)
{
    auto* panel = Make<TPanel>();
    // Owned by the form but parented to the panel, unlike what Make does, so that freeing the
    // panel takes the memo with it.
    auto* memo = new TMemo(form.get());
    memo->SetScrollBars(ssBoth);
    memo->SetParent(panel);
    memo->Lines()->Add("pending");  // the view measures it later, from the message loop
    // Freed from a click: the view's window goes only after the click's event.
    auto* button = Make<TButton>();
    // The button sits on the form and not on the panel, so it survives its own handler.
    button->SetOnClick([&](TObject*) { panel->Free(); });
    testkit::Click(*button);
    // Runs the measuring still pending for the view. There is nothing to compare: a view that read
    // the freed memo would show up as a crash or a memory checker report.
    testkit::Pump(20);
}

// ---- up-down ----------------------------------------------------------------------------------

struct UpDownFixture : ControlsFixture {
    TEdit* edit = nullptr;
    TUpDown* updown = nullptr;
    // Texts the edit reported through OnChange, oldest first, including the "0" written when the
    // up-down is associated.
    std::vector<String> edits;
    void SetUp() override
    {
        ControlsFixture::SetUp();
        edit = Make<TEdit>();
        edit->SetBounds(0, 1, 65, 28);
        // Connected before SetAssociate, otherwise the first "0" would be missing from edits.
        edit->SetOnChange([&](TObject*) { edits.push_back(edit->Text()); });
        updown = Make<TUpDown>();
        updown->SetMin(-9000);
        updown->SetMax(9000);
        updown->SetThousands(false);
        // Comes last, as this step places the up-down against the edit's bounds and writes its
        // position into the edit.
        updown->SetAssociate(edit);
    }
};

TEST_F(UpDownFixture, SitsBesideItsEditAndWritesThePositionIntoIt)
{
    // The edit starts at 0 and is 65 wide, so the up-down begins at 65; it takes over top and
    // height and leaves the edit's width alone.
    EXPECT_EQ(updown->Left(), 65);
    EXPECT_EQ(updown->Top(), 1);
    EXPECT_EQ(updown->Height(), 28);
    EXPECT_EQ(edit->Width(), 65);
    updown->SetPosition(90);
    EXPECT_EQ(edit->Text(), "90");
    updown->Press(btNext);
    EXPECT_EQ(edit->Text(), "91");
    EXPECT_EQ(updown->Position(), 91);
    // Three writes give three reports: the association, SetPosition and the press. A second report
    // for one write would break this.
    EXPECT_EQ(edits, (std::vector<String>{"0", "90", "91"}));
}

TEST_F(UpDownFixture, EditKeepsAnyTextAndTheNextPressStartsFromItsNumber)
{
    testkit::TypeText(*edit, "abc");
    EXPECT_EQ(edit->Text(), "0abc");  // not a number: left as typed
    updown->SetPosition(5);
    edit->SetText("100");
    // A whole number in range is taken as soon as the text changes, without the edit losing focus.
    EXPECT_EQ(updown->Position(), 100);
    updown->Press(btPrev);
    EXPECT_EQ(edit->Text(), "99");
    // The position stays at 99 from the press before, so the next step up gives 100.
    edit->SetText("nope");
    updown->Press(btNext);
    EXPECT_EQ(edit->Text(), "100");  // from the last position known
}

// Leaving the edit with text that is no whole number in the range: the text is refused, with the
// reason, and the edit shows the position it had; what was typed changed nothing meanwhile.
TEST_F(UpDownFixture, TextLeftThatIsNoNumberInRangeIsRefused)
{
    // Somewhere for the focus to go: the text is judged when the edit loses it.
    auto* other = Make<TButton>();
    std::vector<String> refused;
    // Collects the reasons for the test to compare. The old handler must return before refused
    // goes out of scope.
    const TNumberRefusal old = SetNumberRefusal([&](const String& reason) { refused.push_back(reason); });
    updown->SetPosition(90);
    // The rows run in order on one up-down. The refused ones come first and fall back to 90; "-42"
    // and "9000" then move the position. Digits too many for an int get the range message, not the
    // one for invalid text.
    const struct {
        const char* typed;
        const char* reason;  // "": taken
    } cases[] = {
        {"abc", "'abc' is not a valid integer value"},
        {"99999999999", "Value must be between -9000 and 9000"},
        {"-99999999999", "Value must be between -9000 and 9000"},
        {"12.5", "'12.5' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"9001", "Value must be between -9000 and 9000"},
        {"-9001", "Value must be between -9000 and 9000"},
        {"-42", ""},
        {"9000", ""},
    };
    // Follows the last text taken, and is what the edit must show again after a refusal.
    int position = 90;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The edit needs the focus before the text goes in, or moving on to the button would not
        // count as leaving it.
        edit->SetFocus();
        testkit::Pump();
        edit->SetText(c.typed);
        // Checked while the edit still has the focus: text that will be refused must not have
        // moved the position yet.
        if (*c.reason) {
            EXPECT_EQ(updown->Position(), position);
        }
        other->SetFocus();
        testkit::Pump();
        if (*c.reason) {
            EXPECT_EQ(refused, std::vector<String>{c.reason});
            EXPECT_EQ(edit->Text(), std::to_string(position));
        } else {
            EXPECT_TRUE(refused.empty());
            // Reached just for rows without a reason, whose texts are whole numbers that fit an
            // int, so stoi does not throw here.
            position = std::stoi(c.typed);
            EXPECT_EQ(edit->Text(), c.typed);
        }
        EXPECT_EQ(updown->Position(), position);
        refused.clear();
    }
    SetNumberRefusal(old);
}

// A plain number box read as it changes: numbers in range are taken, text that typing may still
// make one is passed over quietly, anything else is refused at once and the box shows what it had;
// the handler hears that change, and takes nothing from it.
TEST_F(ControlsFixture, APlainNumberBoxRefusesWhatTypingCannotMakeANumber)
{
    auto* edit = Make<TEdit>();
    std::vector<String> refused;
    const TNumberRefusal old = SetNumberRefusal([&](const String& reason) { refused.push_back(reason); });
    std::vector<String> taken;
    // Tells the handler which reader to use; it has to be set before the text of a case is,
    // because the handler runs on that change.
    bool whole = true;
    edit->SetOnChange([&](TObject*) {
        int n = 0;
        double x = 0;
        // The readers get the limits, the text to show after a refusal and the variable for the
        // result. They return true when a number was taken, so passed-over and refused texts both
        // stay out of taken.
        if (whole ? TypedWholeNumber(*edit, 1, 50, "7", n) : TypedNumber(*edit, -1, 100, "2.5", x))
            taken.push_back(edit->Text());
    });
    // With limits 1 to 50, "0" passes as an unfinished number, but "-3" is refused since more
    // digits cannot bring it into range. "1e" may still become "1e5", whereas "1e999" is too large
    // for a double and counts as invalid, not as out of range.
    const struct {
        bool whole;
        const char* typed;
        const char* taken;   // "" when nothing is
        const char* reason;  // "": not refused
    } cases[] = {
        {true, "12", "12", ""},
        {true, " 12 ", " 12 ", ""},
        {true, "", "", ""},
        {true, "-", "", ""},
        {true, "0", "", ""},  // the start of 05
        {true, "abc", "", "'abc' is not a valid integer value"},
        {true, "12.5", "", "'12.5' is not a valid integer value"},
        {true, "99999999999", "", "Value must be between 1 and 50"},
        {true, "51", "", "Value must be between 1 and 50"},
        {true, "-3", "", "Value must be between 1 and 50"},
        {false, "12.5", "12.5", ""},
        {false, "1e", "", ""},
        {false, "-", "", ""},
        {false, "1e999", "", "'1e999' is not a valid floating point value"},
        {false, "x1", "", "'x1' is not a valid floating point value"},
        {false, "101", "", "Value must be between -1 and 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        whole = c.whole;
        // Must match the fallback texts that the handler passes to the two readers.
        const String shown = c.whole ? "7" : "2.5";
        // Emptied first so that the text of the case is a real change, and before the two lists
        // are cleared so that nothing this step causes is counted.
        edit->SetText("");
        refused.clear();
        taken.clear();
        edit->SetText(c.typed);
        EXPECT_EQ(taken, *c.taken ? std::vector<String>{c.taken} : std::vector<String>{});
        EXPECT_EQ(refused, *c.reason ? std::vector<String>{c.reason} : std::vector<String>{});
        // Accepted and passed-over texts stay exactly as typed, spaces included, as " 12 " shows.
        EXPECT_EQ(edit->Text(), *c.reason ? shown : String(c.typed));
    }
    SetNumberRefusal(old);
}

// Read when applied, nothing is passed over: an emptied box is refused too.
TEST_F(ControlsFixture, ANumberBoxReadWhenAppliedRefusesAllButANumberInRange)
{
    auto* edit = Make<TEdit>();
    std::vector<String> refused;
    const TNumberRefusal old = SetNumberRefusal([&](const String& reason) { refused.push_back(reason); });
    // "-" and "0" are passed over while typing but refused here, because no more typing is
    // expected.
    const struct {
        const char* typed;
        const char* reason;
    } cases[] = {{"5", ""},
                 {"", "'' is not a valid integer value"},
                 {"-", "'-' is not a valid integer value"},
                 {"0", "Value must be between 1 and 50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        refused.clear();
        edit->SetText(c.typed);
        int value = 0;
        // The result is true exactly when no reason is given; on a refusal the box shows the
        // fallback "9".
        EXPECT_EQ(WholeNumberOrRefuse(*edit, 1, 50, "9", value), !*c.reason);
        EXPECT_EQ(refused, *c.reason ? std::vector<String>{c.reason} : std::vector<String>{});
        EXPECT_EQ(edit->Text(), *c.reason ? String("9") : String(c.typed));
    }
    double x = 0;
    edit->SetText("1.5.2");
    // The floating point counterpart follows the same rule; the second point makes the text no
    // number, so the range 0 to 10 does not come into it.
    EXPECT_FALSE(NumberOrRefuse(*edit, 0, 10, "2", x));
    EXPECT_EQ(refused.back(), "'1.5.2' is not a valid floating point value");
    SetNumberRefusal(old);
}

// A refusal names the box by the label that leads to it, so that the user knows which box and
// what range it takes.
TEST_F(ControlsFixture, ARefusalNamesTheBoxByItsLabel)
{
    auto* edit = Make<TEdit>();
    std::vector<String> refused;
    const TNumberRefusal old = SetNumberRefusal([&](const String& reason) { refused.push_back(reason); });
    // The name is the caption without its accelerator mark, its final colon and the space before
    // that. A doubled "&&" stands for one "&", so "R&&D :" gives "R&D". With no label the message
    // falls back to "Value".
    const struct {
        const char* caption;  // nullptr: no label leads to the box
        const char* name;
    } cases[] = {{"&Num. points:", "Num. points"}, {"Size", "Size"}, {"R&&D :", "R&D"}, {nullptr, "Value"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round only, so the label of one case no longer leads to the box in the
        // next; the last case depends on that.
        TOwnedPtr<TLabel> label(c.caption ? new TLabel(nullptr) : nullptr);
        if (label) {
            label->SetParent(edit->Parent());
            label->SetCaption(c.caption);
            label->SetFocusControl(edit);
        }
        refused.clear();
        // One above the limit, since the range message is the one that carries the name.
        edit->SetText("51");
        int value = 0;
        EXPECT_FALSE(WholeNumberOrRefuse(*edit, 1, 50, "9", value));
        EXPECT_EQ(refused, std::vector<String>{String(c.name) + " must be between 1 and 50"});
        EXPECT_EQ(NumberBoxName(*edit), c.name);
    }
    SetNumberRefusal(old);
}

// One press of the up-down: limits, start and step, the two switches, the button, and the text the
// edit must show afterwards.
struct PressCase {
    const char* what;
    int min, max, start, increment;
    bool wrap, thousands;
    TUDBtnType button;
    const char* text;
};

// Names the case in test listings.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.what; }


// Without wrap a press at a limit leaves the number there. With wrap it goes to the other limit:
// 10 in 0 to 10 becomes 0 on the way up, and 0 becomes 10 on the way down. The separator also
// appears below zero: -1000 less 1 reads "-1,001".
const PressCase pressCases[] = {
    {"up", 0, 100, 5, 1, false, false, btNext, "6"},
    {"down", 0, 100, 5, 1, false, false, btPrev, "4"},
    {"stops at the top", 0, 100, 100, 1, false, false, btNext, "100"},
    {"stops at the bottom", -10, 10, -10, 1, false, false, btPrev, "-10"},
    {"wraps to the bottom", 0, 10, 10, 1, true, false, btNext, "0"},
    {"wraps to the top", 0, 10, 0, 1, true, false, btPrev, "10"},
    {"step of five", 0, 100, 5, 5, false, false, btNext, "10"},
    {"thousands separator", 0, 9000, 999, 1, false, true, btNext, "1,000"},
    {"negative thousands", -9000, 0, -1000, 1, false, true, btPrev, "-1,001"},
};

// Takes its SetUp from UpDownFixture, so the up-down is already tied to its edit when a row
// starts.
class UpDownPress : public UpDownFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(UpDownPress, MovesTheNumberInTheEdit)
{
    const PressCase& c = GetParam();
    // The fixture's range of -9000 to 9000 is narrowed before the press, so that a start of 100 is
    // already at the top.
    updown->SetMin(c.min);
    updown->SetMax(c.max);
    updown->SetIncrement(c.increment);
    updown->SetWrap(c.wrap);
    updown->SetThousands(c.thousands);
    updown->SetPosition(c.start);
    updown->Press(c.button);
    EXPECT_EQ(edit->Text(), c.text) << c.what;
}

// There is no name generator, so gtest numbers the rows from 0, and moving a row changes the
// number of its test.
INSTANTIATE_TEST_SUITE_P(Table, UpDownPress, ::testing::ValuesIn(pressCases));

TEST_F(UpDownFixture, ChangingCanBeRefusedAndClickNamesTheButton)
{
    updown->SetPosition(3);
    std::vector<TUDBtnType> clicked;
    updown->SetOnClick([&](TObject*, TUDBtnType b) { clicked.push_back(b); });
    // Asked before the number moves: with allow false the text stays "3" and OnClick does not
    // fire.
    updown->SetOnChanging([](TObject*, bool& allow) { allow = false; });
    updown->Press(btNext);
    EXPECT_EQ(edit->Text(), "3");
    EXPECT_TRUE(clicked.empty());
    // Takes the refusing handler away, so the two clicks below go through: 3 to 4 and back to 3.
    updown->SetOnChanging(nullptr);
    testkit::Click(*updown, 5, 2);                     // upper arrow
    testkit::Click(*updown, 5, updown->Height() - 2);  // lower arrow
    EXPECT_EQ(clicked, (std::vector<TUDBtnType>{btNext, btPrev}));
    EXPECT_EQ(edit->Text(), "3");
}

// ---- bars -------------------------------------------------------------------------------------

TEST_F(ControlsFixture, BarsClampPositionAndReportChanges)
{
    // The upper limit here is 10 without being set. The second 7 changes nothing and 99 is cut to
    // 10, so three calls make two reports.
    auto* track = Make<TTrackBar>();
    track->SetOnChange([&](TObject*) { ++changes; });
    track->SetPosition(7);
    track->SetPosition(7);
    track->SetPosition(99);
    EXPECT_EQ(track->Position(), 10);
    EXPECT_EQ(changes, 2);

    auto* scroll = Make<TScrollBar>();
    int scrolls = 0;
    scroll->SetOnChange([&](TObject*) { ++scrolls; });
    // The arguments are position, lower and upper limit. The 50 is cut to 40, and the whole call
    // reports once.
    scroll->SetParams(50, 0, 40);
    EXPECT_EQ(scroll->Position(), 40);
    EXPECT_EQ(scrolls, 1);
    // A lower limit above the upper one throws, and the old limits of 0 and 40 stay in force.
    EXPECT_THROW(scroll->SetParams(0, 10, 5), EInvalidOperation);
    EXPECT_EQ(scroll->Min(), 0);
    EXPECT_EQ(scroll->Max(), 40);
}

// ---- keys -------------------------------------------------------------------------------------

TEST_F(ControlsFixture, KeyHandlersCanSwallowOrReplaceKeys)
{
    auto* edit = Make<TEdit>();
    // This event carries a key code, not a character, so 'X' also matches the lower-case x typed
    // below. Setting it to 0 stops the key before it becomes a character.
    edit->SetOnKeyDown([](TObject*, Word& key, TShiftState) {
        if (key == 'X') key = 0;
    });
    // Runs later than OnKeyDown and may replace the character, so "a" and "b" arrive as "AB".
    edit->SetOnKeyPress([](TObject*, char& key) {
        if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
    });
    testkit::TypeText(*edit, "axb");
    EXPECT_EQ(edit->Text(), "AB");
}

TEST_F(ControlsFixture, KeyPreviewLetsTheFormSeeKeysFirst)
{
    auto* edit = Make<TEdit>();
    std::vector<String> seen;
    // Without this the form's handler would not be asked about keys meant for the edit.
    form->SetKeyPreview(true);
    form->SetOnKeyDown([&](TObject*, Word& key, TShiftState) {
        seen.push_back("form");
        if (key == VK_ESCAPE) key = 0;
    });
    edit->SetOnKeyDown([&](TObject*, Word&, TShiftState) { seen.push_back("edit"); });
    testkit::KeyPress(*edit, 'A');
    testkit::KeyPress(*edit, VK_ESCAPE);
    // The first key passes through both handlers. For Escape the form sets the key to 0, so the
    // edit does not hear of it.
    EXPECT_EQ(seen, (std::vector<String>{"form", "edit", "form"}));
}

TEST_F(ControlsFixture, ReturnAndEscapePressTheDefaultAndCancelButtons)
{
    auto* edit = Make<TEdit>();
    auto* ok = Make<TButton>();
    auto* cancel = Make<TButton>();
    ok->SetDefault(true);
    cancel->SetCancel(true);
    std::vector<String> pressed;
    ok->SetOnClick([&](TObject*) { pressed.push_back("ok"); });
    cancel->SetOnClick([&](TObject*) { pressed.push_back("cancel"); });
    // Both keys go to the edit and reach the buttons from there, without either button having the
    // focus.
    testkit::KeyPress(*edit, VK_RETURN);
    testkit::KeyPress(*edit, VK_ESCAPE);
    EXPECT_EQ(pressed, (std::vector<String>{"ok", "cancel"}));
}

// ---- modal forms and dialogs ------------------------------------------------------------------

TEST(Modal, ButtonWithAModalResultEndsTheModalLoop)
{
    TOwnedPtr<TForm> dialog(new TForm(nullptr));
    auto* ok = new TButton(dialog.get());
    ok->SetParent(dialog.get());
    ok->SetModalResult(mrOk);
    // Stays -1 if the handler does not run, which no modal level would match.
    int levelInside = -1;
    ok->SetOnClick([&](TObject*) { levelInside = Application->ModalLevel(); });
    int levelBefore = Application->ModalLevel();
    // Posted, not clicked directly, because ShowModal does not return until the loop ends; the
    // click waits in the queue and is handled inside the loop.
    testkit::PostClick(*ok);
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(levelInside, levelBefore + 1);
    EXPECT_EQ(Application->ModalLevel(), levelBefore);
    EXPECT_FALSE(dialog->Visible());
}

TEST(Modal, CloseQueryCanKeepAModalFormOpen)
{
    TOwnedPtr<TForm> dialog(new TForm(nullptr));
    int asked = 0;
    // The first request is refused (1 > 1 is false) and the second allowed (2 > 1), so the form
    // survives one Close.
    dialog->SetOnCloseQuery([&](TObject*, bool& can) { can = ++asked > 1; });
    // ShowModal blocks, so the attempts to close have to come from a timer running inside its
    // loop.
    auto* timer = new TTimer(dialog.get());
    timer->SetInterval(5);
    timer->SetOnTimer([&](TObject*) { dialog->Close(); });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
    // A form that already shows cannot be run modally. The modal run above hid it, hence the Show
    // first.
    EXPECT_THROW(
        {
            dialog->Show();
            dialog->ShowModal();
        },
        EInvalidOperation);
}

// A borderless form at the bounds given, owned by and shown inside host when there is one (an
// editor page).
TForm* BorderlessForm(TForm* host, int left, int top, int width, int height)
{
    auto* form = new TForm(host);
    // Without a frame the inside starts at the form's corner, so the expected places need no
    // border or caption sizes.
    form->SetBorderStyle(bsNone);
    if (host) form->SetParent(host);
    // With a parent, left and top count from the host; without one, from the screen.
    form->SetBounds(left, top, width, height);
    return form;
}

// Centred on its owner: a top-level owner where it stands, an owner embedded in another form
// (an editor page) where it shows on the screen.
TEST(Modal, ADialogCentresOnWhereItsOwnerShows)
{
    TOwnedPtr<TForm> host(BorderlessForm(nullptr, 300, 200, 600, 400));
    auto* page = BorderlessForm(host.get(), 100, 50, 400, 300);
    host->Show();
    page->Show();
    // The page lies centred in its host, so both rows come to 500, 350. For the page the host's
    // own 300, 200 must be included; without it the dialog would land at 200, 150.
    const struct {
        const char* owner;
        TForm* form;
        int left, top;
    } cases[] = {
        {"top-level", host.get(), 300 + (600 - 200) / 2, 200 + (400 - 100) / 2},
        {"embedded", page, 300 + 100 + (400 - 200) / 2, 200 + 50 + (300 - 100) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        // Declared after its owner's pointer and so destroyed first, which takes it off the
        // owner's list before the owner goes.
        TOwnedPtr<TForm> dialog(new TForm(c.form));
        dialog->SetBounds(0, 0, 200, 100);
        dialog->SetPosition(poOwnerFormCenter);
        // Left and Top are compared after this, since the 0, 0 set above has to give way to the
        // centred place.
        dialog->Show();
        EXPECT_EQ(dialog->Left(), c.left);
        EXPECT_EQ(dialog->Top(), c.top);
    }
}

// An owner near the screen's edges: the dialog stays on the screen, next to where it would centre.
TEST(Modal, ADialogCentredOnItsOwnerStaysOnTheScreen)
{
    const int w = Screen->Width(), h = Screen->Height();
    // At the right edge, centring would give w - 150 - 50 = w - 200 and hang half of the 400 off
    // the screen, so it moves to w - 400. At the left, -100 - 50 is raised to 0. The dialog is
    // larger than its owner, so the centring offsets are negative.
    const struct {
        const char* where;
        int ownerLeft, ownerTop;
        int left, top;
    } cases[] = {
        {"right edge", w - 150, 100, w - 400, 100 + (200 - 300) / 2},
        {"bottom right corner", w - 150, h - 100, w - 400, h - 300},
        {"left edge", -100, 100, 0, 100 + (200 - 300) / 2},
        {"room enough", 300, 200, 300 + (300 - 400) / 2, 200 + (200 - 300) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TOwnedPtr<TForm> owner(BorderlessForm(nullptr, c.ownerLeft, c.ownerTop, 300, 200));
        owner->Show();
        TOwnedPtr<TForm> dialog(new TForm(owner.get()));
        dialog->SetBorderStyle(bsNone);
        dialog->SetBounds(0, 0, 400, 300);
        dialog->SetPosition(poOwnerFormCenter);
        dialog->Show();
        EXPECT_EQ(dialog->Left(), c.left);
        EXPECT_EQ(dialog->Top(), c.top);
    }
}

// A dialog shown modally from a modal window (the chart editor the user moved to a corner) opens
// centred over that window, whatever the screen's middle; one that belongs to a form that shows
// centres on it, one placed by code stays there, and one shown without a modal run keeps the
// screen's middle.
TEST(Modal, ADialogOpensOverTheWindowItWasOpenedFrom)
{
    const struct {
        const char* what;
        TPosition position;
        bool placed, ownedByPage, modal;
        int left, top;  // -1: centred on the opener, -2: on the screen
    } cases[] = {
        {"centred on the screen", poScreenCenter, false, false, true, -1, -1},
        {"centred on the main form", poMainFormCenter, false, false, true, -1, -1},
        {"placed nowhere", poDesigned, false, false, true, -1, -1},
        {"placed by code", poDesigned, true, false, true, 7, 9},
        {"owned by a page", poOwnerFormCenter, false, true, true, 50 + (100 - 60) / 2, 40 + (80 - 40) / 2},
        {"shown without a modal run", poScreenCenter, false, false, false, -2, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TOwnedPtr<TForm> opener(BorderlessForm(nullptr, 0, 0, 300, 200));
        auto* page = BorderlessForm(opener.get(), 50, 40, 100, 80);
        page->Show();
        TOwnedPtr<TForm> dialog(new TForm(c.ownedByPage ? static_cast<TComponent*>(page) : nullptr));
        dialog->SetBorderStyle(bsNone);
        dialog->SetBounds(c.placed ? 7 : 0, c.placed ? 9 : 0, 60, 40);
        dialog->SetPosition(c.position);
        TRect at;
        // Takes the place of the modal loop and returns at once. It runs nested: the opener's
        // ShowModal calls it, it opens the dialog from there, and a modal dialog calls it again,
        // which ends in the branch that notes the bounds.
        TModalHandler old = SetModalHandler([&](TCustomForm& form) {
            form.Show();
            if (&form == opener.get()) {
                opener->SetBounds(0, 0, 300, 200);  // the user moved it
                if (c.modal)
                    dialog->ShowModal();
                else
                    dialog->Show();
            } else {
                at = form.BoundsRect();
            }
            form.Hide();
            return mrOk;
        });
        opener->ShowModal();
        // Without a modal run the dialog does not pass through the handler, so its place is read
        // here.
        if (!c.modal) at = dialog->BoundsRect();
        SetModalHandler(old);
        // Over the opener this gives 120 across and 80 down; values other than -1 and -2 are taken
        // as they stand, such as 7 and 9.
        const int left = c.left == -1 ? (300 - 60) / 2 : c.left == -2 ? (Screen->Width() - 60) / 2 : c.left;
        const int top = c.top == -1 ? (200 - 40) / 2 : c.top == -2 ? (Screen->Height() - 40) / 2 : c.top;
        EXPECT_EQ(at.Left, left);
        EXPECT_EQ(at.Top, top);
    }
}

TEST(Modal, HandlerAnswersShowModalInTests)
{
    TOwnedPtr<TForm> dialog(new TForm(nullptr));
    TModalHandler old = SetModalHandler([](TCustomForm& f) {
        // The handler returns mrNone, so the result set on the form is what ShowModal gives back.
        f.SetModalResult(mrYes);
        return mrNone;
    });
    EXPECT_EQ(dialog->ShowModal(), mrYes);
    SetModalHandler(old);
}

TEST(Dialogs, HandlerSeesWhatIsAskedAndAnswers)
{
    std::vector<TDialogRequest> asked;
    TDialogHandler old = SetDialogHandler([&](const TDialogRequest& r) {
        asked.push_back(r);
        // Value points to the caller's string, so writing through it is how the answer gets back.
        if (r.Kind == dkInputQuery) *r.Value = "edited";
        // MessageDlg passes the result on as it is; InputQuery turns IDOK into true.
        return r.Kind == dkMessageDlg ? mrNo : IDOK;
    });
    ShowMessage("Open Com port.");
    EXPECT_EQ(MessageDlg("Save?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}), mrNo);
    String value = "start";
    EXPECT_TRUE(InputQuery("ID", "New ID", value));
    EXPECT_EQ(value, "edited");
    // Put back before the ASSERT below, which leaves the test at once when it fails.
    SetDialogHandler(old);
    // The lines after this index into asked, so a missing request must stop the test here.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].Kind, dkMessageBox);
    EXPECT_EQ(asked[0].Text, "Open Com port.");
    EXPECT_EQ(asked[0].Flags, MB_OK);
    EXPECT_EQ(asked[1].Caption, "Confirm");
    EXPECT_TRUE(asked[1].Buttons.Contains(mbYes));
    EXPECT_EQ(asked[2].Text, "New ID");
}

TEST(Dialogs, WithoutHandlerOffscreenBoxesAnswerTheirDefaultButton)
{
    // The first button is the default unless the flags name the second: Yes, then No, then Cancel.
    EXPECT_EQ(Application->MessageBox("x", "y", MB_YESNO), IDYES);
    EXPECT_EQ(Application->MessageBox("x", "y", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(Application->MessageBox("x", "y", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    // No default is named here, and the answer is Abort from Abort and Ignore, and OK from OK and
    // Cancel.
    EXPECT_EQ(MessageDlg("x", mtWarning, TMsgDlgButtons{mbAbort, mbIgnore}), mrAbort);
    EXPECT_EQ(MessageDlg("x", mtWarning, TMsgDlgButtons{mbOK, mbCancel}), mrOk);
    String v = "same";
    // The query counts as accepted, and the string keeps the value it came with.
    EXPECT_TRUE(InputQuery("c", "p", v));
    EXPECT_EQ(v, "same");
}

}  // namespace

// ---- picture button ---------------------------------------------------------------------------

namespace {

TEST_F(ControlsFixture, PictureButtonClicksAndShowsItsPictureLeftOfTheCaption)
{
    auto* button = Make<TBitBtn>();
    button->SetBounds(10, 10, 120, 30);
    button->SetCaption("Demo");
    int clicks = 0;
    button->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
    TBitmap glyph(16, 16, pf24bit);
    glyph.Canvas()->Brush()->SetColor(clWhite);
    glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
    // The red square covers 2 to 13 both ways, 144 pixels inside a white rim.
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(Rect(2, 2, 14, 14));
    button->SetGlyph(&glyph);
    // Four from the left edge plus a width of 16 keeps the picture near x 20, well inside the 40
    // that the count below uses as its border.
    button->SetMargin(4);
    button->SetSpacing(6);
    EXPECT_EQ(button->Glyph()->Width(), 16);
    EXPECT_EQ(button->Margin(), 4);
    EXPECT_EQ(button->Spacing(), 6);
    testkit::Click(*button);
    EXPECT_EQ(clicks, 1);
    TBitmap shot;
    testkit::RenderToBitmap(*button, shot);
    // Red only in the left part, where the picture is.
    int redLeft = 0, redRight = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if (ColorToRGB(shot.Canvas()->Pixels(x, y)) == clRed) (x < 40 ? redLeft : redRight)++;
    // Fewer than the 144 red pixels are asked for; what matters is that the picture shows, and
    // that no red falls to its right.
    EXPECT_GT(redLeft, 50);
    EXPECT_EQ(redRight, 0);
}

}  // namespace
