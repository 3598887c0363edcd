// The text shape editor: typed lines reach the shape joined by one carriage return, the alignment
// combos map both ways, the cursor row, and the "Format" page holding the shape editor's lent
// pages that edit the same shape and go with the editor.
#include <gtest/gtest.h>

#include "chart/canvas/ZebPen.h"
#include "chart/core/StringsShape.h"
#include "chart/core/ZebProcs.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/MarginsEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/StringsEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// Each test fills the shape, embeds the editor in the client-aligned panel, works its controls as
// a user would and reads the shape back. The registry is declared before the form, so it is still
// there while the form and the editor inside it are destroyed.
class TextShapeEditorTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { StartChartEditorUnit(); }
    static void TearDownTestSuite() { StopChartEditorUnit(); }

protected:
    void SetUp() override
    {
        host->SetBounds(0, 0, 380, 300);
        host->Show();
        sheet = new TPanel(host.get());
        sheet->SetParent(host.get());
        sheet->SetAlign(alClient);
    }
    TTextShapeEditor* Embed() { return EmbedTextShapeEditor(&shape, *sheet); }
    // Calls the change handler by hand after setting the page, because the tests rely on what that
    // handler prepares for a page. A page control without a handler just changes page.
    static void Pick(TPageControl& pages, TTabSheet* page)
    {
        pages.SetActivePage(page);
        if (pages.OnChange()) pages.OnChange()(&pages);
    }

    IsolatedRegistry registry;
    TOwnedPtr<TForm> host{new TForm(nullptr)};
    TPanel* sheet = nullptr;
    TTextShape shape;
};

TEST_F(TextShapeEditorTest, TwoTypedLinesReachTheShapeWithOneCarriageReturn)
{
    shape.SetText("Old");
    TTextShapeEditor* e = Embed();
    EXPECT_EQ(e->MemoText->Lines()->Count(), 1);
    Pick(*e->PageControl1, e->TabText);
    e->MemoText->Clear();
    testkit::TypeText(*e->MemoText, "First");
    // Return breaks the memo line; the shape must hold "\r" there, not the "\r\n" pair.
    testkit::KeyPress(*e->MemoText, VK_RETURN);
    testkit::TypeText(*e->MemoText, "Second");
    EXPECT_EQ(shape.Text(), "First\rSecond");
    // And back: a shape's lines fill the memo one a line.
    TTextShape other;
    other.SetText("a\rb\rc");
    // Binding fills the memo from the shape, and that filling must not write altered text back,
    // hence the check of both sides.
    e->BindShape(&other);
    EXPECT_EQ(e->MemoText->Lines()->Count(), 3);
    EXPECT_EQ(other.Text(), "a\rb\rc");
    // The text dialog's accepted lines flow back through the memo; cancelled ones do not.
    for (int answer : {mrCancel, mrOk}) {
        // Registered before the click, since the modal dialog opens and closes within it. The
        // dialog's lines change in both rounds, so the cancelled round shows that they are
        // dropped.
        OnNextModal<TStringsEditor> dialog([answer](TStringsEditor& d) {
            d.Memo1->Lines()->SetText("x\r\ny");
            return answer;
        });
        testkit::Click(*e->Button1);
        // Cancel runs first, while the old text is still there to compare. With OK, "x\r\ny"
        // arrives as "x\ry".
        EXPECT_EQ(other.Text(), answer == mrOk ? "x\ry" : "a\rb\rc");
    }
}

TEST_F(TextShapeEditorTest, AlignmentsFormatAngleAndCursorMapBothWays)
{
    // Set before embedding, so the combos must take their first state from the shape.
    shape.SetAlignment(taRightJustify);
    shape.SetCursor(crZebHand);
    TTextShapeEditor* e = Embed();
    EXPECT_EQ(e->CBAlign->Text(), "Right");
    EXPECT_EQ(e->CBCursor->Text(), "ZebHand");
    // The list shows cursor names without their "cr" prefix, so "HandPoint" is found and
    // "crHandPoint" gives a negative index.
    EXPECT_GE(e->CBCursor->Items()->IndexOf("HandPoint"), 0);
    EXPECT_LT(e->CBCursor->Items()->IndexOf("crHandPoint"), 0);
    // Item 1 stands for centre and, in the text alignment combo below, item 2 for right.
    e->CBAlign->UserSelected(1);
    EXPECT_EQ(shape.Alignment(), taCenter);
    e->CBTextAlign->UserSelected(2);
    EXPECT_EQ(shape.TextAlignment(), taRightJustify);
    testkit::Click(*e->RGFormat->Buttons(1));
    EXPECT_EQ(shape.TextFormat(), ttfHtml);
    e->TBAngle->UserMoved(90);
    EXPECT_EQ(shape.Angle(), 90);
    e->CBCursor->UserSelected(e->CBCursor->Items()->IndexOf("HandPoint"));
    EXPECT_EQ(shape.Cursor(), crHandPoint);
    // Flips whatever the shape starts with, so the check holds for either default.
    e->CBClip->SetChecked(!shape.ClipText());
    EXPECT_EQ(shape.ClipText(), e->CBClip->Checked());
}

TEST_F(TextShapeEditorTest, TheCursorButtonOpensTheSharedChooser)
{
    shape.SetCursor(crCross);
    TTextShapeEditor* e = Embed();
    Pick(*e->PageControl1, e->TabText);
    EXPECT_TRUE(e->SpeedButton1->Visible());
    // Starts at a value the shape does not have, so a dialog that never opens fails the comparison
    // with crCross.
    TCursor shown = crNone;
    OnNextModal<TMouseCursorEdit> dialog([&](TMouseCursorEdit& d) {
        shown = d.Cursor();
        d.CBCursor->SetItemIndex(d.CBCursor->Items()->IndexOf("ZebHand"));
        d.CBCursorChange(d.CBCursor);
        return mrOk;
    });
    testkit::Click(*e->SpeedButton1);
    EXPECT_EQ(shown, crCross);
    EXPECT_EQ(shape.Cursor(), crZebHand);
    EXPECT_EQ(e->CBCursor->Text(), "ZebHand");
}

TEST_F(TextShapeEditorTest, FormatPageHoldsTheShapeEditorsPagesOnTheSameShape)
{
    TTextShapeEditor* e = Embed();
    // The lent editor is made on the first visit to the "Format" page, so it is null until then.
    EXPECT_EQ(e->FormatEditor(), nullptr);
    Pick(*e->PageControl1, e->TabFormat);
    ASSERT_NE(e->FormatEditor(), nullptr);
    ASSERT_EQ(e->PageFormat->PageCount(), 8);
    EXPECT_EQ(e->PageFormat->Pages(0)->Caption(), "Format");
    EXPECT_EQ(e->PageFormat->Pages(1)->Caption(), "Border");
    EXPECT_EQ(e->PageFormat->Pages(2)->Caption(), "Font");
    TFormZebShape* lent = e->FormatEditor();
    lent->CBTransparent->SetChecked(true);
    EXPECT_TRUE(shape.Transparent());
    // The pen editor exists once the lent form's own "Border" page has been picked, so this nested
    // page control needs its change handler run too.
    Pick(*e->PageFormat, lent->TabBorder);
    ASSERT_NE(lent->PenEditor, nullptr);
    EXPECT_EQ(lent->PenEditor->Pen(), shape.Pen());
    Pick(*e->PageControl1, e->TabMargins);
    ASSERT_NE(e->MarginsEditor(), nullptr);
    EXPECT_EQ(e->MarginsEditor()->Margins(), shape.Margins());
    // Another shape: the lent editor follows.
    TTextShape other;
    e->BindShape(&other);
    EXPECT_EQ(lent->Shape(), &other);
    EXPECT_EQ(lent->PenEditor->Pen(), other.Pen());
    // Done here rather than left to the fixture, so the editor goes while the shape it is bound to
    // still exists.
    host.reset();  // editor, lent form and pages go once (AddressSanitizer watches)
}

}  // namespace
