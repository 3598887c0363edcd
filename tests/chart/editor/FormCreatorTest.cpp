// The option form builder: controls bound to published properties by name, and the margins editor.
#include <gtest/gtest.h>

#include "chart/canvas/Gradient.h"
#include "chart/core/TextShapes.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/FormCreator.h"
#include "chart/editor/MarginsEditor.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Label.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"

namespace {

// Checks that option controls can be built from nothing but property names. The probe publishes
// four properties; the builder finds them on the edited object, puts each control below the one
// before, writes user input back and then raises one shared change event. The fixture counts those
// events, so silent creation and suspension can be told from real edits. The captions made from
// enum names and the margins editor are tested separately at the end.
class TOptionProbe : public TPersistent {
    TV_CLASS(TOptionProbe, TPersistent)
public:
    bool Flag() const { return flag; }
    void SetFlag(bool v) { flag = v; }
    TGradientDirection Mode() const { return mode; }
    void SetMode(TGradientDirection v) { mode = v; }
    int Count() const { return count; }
    void SetCount(int v) { count = v; }
    int Level() const { return level; }
    void SetLevel(int v) { level = v; }

    bool flag = false;
    TGradientDirection mode = gdRadial;
    // Count and level start away from zero, so a control showing 7 or -20 must have read the
    // property.
    int count = 7;
    int level = -20;
};

}  // namespace

TV_PUBLISHED(TOptionProbe)
{
    Prop("Flag", &TOptionProbe::Flag, &TOptionProbe::SetFlag);
    // The names passed here supply the list's captions, which is how gdDiagonalUp appears as
    // "Diagonal Up".
    PropEnum("Mode", &TOptionProbe::Mode, &TOptionProbe::SetMode, TGradientDirectionNames);
    Prop("Count", &TOptionProbe::Count, &TOptionProbe::SetCount);
    Prop("Level", &TOptionProbe::Level, &TOptionProbe::SetLevel);
}

namespace {

struct FormCreator : ::testing::Test {
    void SetUp() override
    {
        RegisterEditorButtons();
        panel->SetBounds(0, 0, 200, 300);
        builder = new TFormCreator(panel.get());
        builder->SetEditedObject(&probe);
        builder->SetNextTop(8);
        builder->SetOnChange(TNotifyEvent([this](TObject* sender) {
            changes++;
            // The shared event names the edited object as its sender, whereas the handler given to
            // a single check box receives the control.
            EXPECT_EQ(sender, &probe);
        }));
    }
    template <class C>
    C* last() const
    {
        // Searching backwards finds the newest control of the type, so call this right after
        // adding one. It gives null when there is none.
        for (int i = panel->ControlCount() - 1; i >= 0; --i)
            if (auto* c = dynamic_cast<C*>(panel->Controls(i))) return c;
        return nullptr;
    }

    TOwnedPtr<TPanel> panel{new TPanel(nullptr)};
    TFormCreator* builder = nullptr;
    TOptionProbe probe;
    int changes = 0;
};

TEST_F(FormCreator, ControlsStartFromThePropertyAndWriteItBack)
{
    int afterClicks = 0;
    builder->AddCheckBox("Flag", "&Flag", TNotifyEvent([&](TObject* sender) {
        afterClicks++;
        EXPECT_TRUE(dynamic_cast<TCheckBox*>(sender));
    }));
    auto* check = last<TCheckBox>();
    EXPECT_EQ(check->Top(), 8);
    builder->AddEnumList("Mode");
    auto* combo = last<TComboFlat>();
    // Controls stack with a gap of 2 pixels, starting from the top of 8 set in the fixture.
    EXPECT_EQ(combo->Top(), 8 + check->Height() + 2);
    // The panel is 200 wide, and 200 less 8 leaves 192.
    EXPECT_EQ(combo->Width(), 192);
    EXPECT_EQ(combo->Items()->Count(), 10);
    EXPECT_EQ(combo->Items()->Strings(gdDiagonalUp), "Diagonal Up");
    EXPECT_EQ(combo->ItemIndex(), gdRadial);
    builder->AddInteger("Count", "", 100, 0);
    auto* edit = last<TEdit>();
    EXPECT_EQ(edit->Text(), "7");
    // An empty caption falls back to the property name with an accelerator mark before it.
    EXPECT_EQ(last<TLabel>()->Caption(), "&Count");
    EXPECT_EQ(last<TLabel>()->FocusControl(), edit);
    TScrollBar* bar = builder->AddScrollBar("Level", -50, 50);
    EXPECT_EQ(bar->Position(), -20);
    EXPECT_EQ(bar->Width(), 192);
    EXPECT_EQ(builder->ItemCount(), 4);
    // Filling the controls from the property must not count as an edit.
    EXPECT_EQ(changes, 0);

    check->Toggle();
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(afterClicks, 1);
    combo->SetItemIndex(gdLeftRight);
    // Calling the event by hand plays the user's choice. The total of 4 below allows one change
    // for each control, so a second report from any of them would show.
    combo->OnChange()(combo);
    EXPECT_EQ(probe.mode, gdLeftRight);
    edit->UserEdited("42");
    EXPECT_EQ(probe.count, 42);
    bar->UserScrolled(scPosition, 10);
    EXPECT_EQ(probe.level, 10);
    EXPECT_EQ(changes, 4);
}

TEST_F(FormCreator, AbsentPropertySuspensionAndPartialNumbers)
{
    // An unknown name still makes the list, only without items.
    builder->AddEnumList("NoSuchProperty");
    EXPECT_EQ(last<TComboFlat>()->Items()->Count(), 0);
    builder->AddInteger("Count", "C&ount:", 100, 0);
    EXPECT_EQ(last<TLabel>()->Caption(), "C&ount:");
    auto* edit = last<TEdit>();
    // Half-typed text is not a number yet: the property keeps its value and nobody is told.
    edit->UserEdited("-");
    EXPECT_EQ(probe.count, 7);
    builder->AddCheckBox("Flag", "Flag");
    // While suspended the controls still react, but nothing reaches the probe and no change is
    // reported.
    builder->SetSuspended(true);
    last<TCheckBox>()->Toggle();
    edit->UserEdited("3");
    EXPECT_FALSE(probe.flag);
    EXPECT_EQ(probe.count, 7);
    EXPECT_EQ(changes, 0);
}

TEST(EnumValueCaption, DropsThePrefixAndSplitsWords)
{
    // The lower-case letters before the first capital are the prefix. A name without capitals is
    // kept whole, "Up" has no prefix to lose, and every later capital starts a word, so RGBValue
    // becomes four words.
    const struct {
        const char* name;
        const char* caption;
    } cases[] = {{"gdDiagonalUp", "Diagonal Up"}, {"gmSimple", "Simple"}, {"mdDown", "Down"},
                 {"lowercase", "lowercase"},      {"Up", "Up"},          {"cmRGBValue", "R G B Value"}};
    for (const auto& c : cases) EXPECT_EQ(EnumValueCaption(c.name), c.caption) << c.name;
}

TEST(MarginsEditor, BindingShowsTheUnitAndBarsWriteOnlyWhileShowing)
{
    TMargins margins;
    margins.SetUnits(maPixels);
    margins.SetTop(12);
    TOwnedPtr<TMarginsEditor> editor(new TMarginsEditor(nullptr));
    editor->BindMargins(&margins);
    EXPECT_EQ(editor->RGUnits->ItemIndex(), 2);
    EXPECT_EQ(editor->RGUnits->Items()->Strings(2), "P&ixels");
    EXPECT_EQ(editor->TBTop->Position(), 12);
    EXPECT_EQ(editor->LTop->Caption(), "12");
    // Before the editor is shown a moved bar must leave the margins alone, so the top stays 12;
    // once shown, a move is written at once.
    editor->TBTop->SetPosition(30);
    EXPECT_EQ(margins.Top(), 12);
    editor->Show();
    editor->TBLeft->UserMoved(25);
    EXPECT_EQ(margins.Left(), 25);
    EXPECT_EQ(editor->LLeft->Caption(), "25");
    // The rows stand for units: row 2 was pixels above, and row 1 is percent of the size.
    editor->RGUnits->SetItemIndex(1);
    EXPECT_EQ(margins.Units(), maPercentSize);
}

}  // namespace
