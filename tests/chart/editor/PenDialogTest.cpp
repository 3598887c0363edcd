// The pen dialog and the pen button: style enabling, Cancel after edits on any page, the automatic
// colour's transparency, and a wide pen painted on the button.
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/ModalDialogs.h"

using namespace testkit;

namespace {

// A pen button on a form is linked to the fixture's pen, and a test edits that pen through the
// dialog the button opens. Two counters watch the outcome: clicks counts the button's OnClick,
// which is expected after an accepted dialog and not after a cancelled one, and changes counts the
// pen's own change events.
struct PenDialog : ::testing::Test {
    void SetUp() override
    {
        form->SetBounds(0, 0, 200, 80);
        button = new TButtonPen(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 10, 120, 25);
        button->LinkPen(&pen);
        button->SetOnClick(TNotifyEvent([this](TObject*) { clicks++; }));
        pen.SetOnChange(TNotifyEvent([this](TObject*) { changes++; }));
    }
    // Opens the dialog from the button; action works in it and answers its modal result.
    void Edit(const std::function<int(TPenDialog&)>& action)
    {
        // Must be armed before the click, which does not return until the modal dialog has been
        // answered.
        OnNextModal<TPenDialog> modal(action);
        button->Click();
    }
    // Presses the real Cancel button so that its own code runs. The action still returns mrCancel
    // itself as the modal result.
    static void Cancel(TPenDialog& d) { Click(*d.BCancel); }

    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TButtonPen* button = nullptr;
    TZebPen pen;
    int clicks = 0, changes = 0;
};

TEST_F(PenDialog, SmallDotsAndAStyleSwapWhatCanBeEdited)
{
    pen.SetSmallDots(true);
    Edit([](TPenDialog& d) {
        EXPECT_EQ(d.CBStyle->Text(), "Small Dots");
        EXPECT_FALSE(d.TBSize->Enabled());
        EXPECT_TRUE(d.ESpace->Enabled());
        EXPECT_TRUE(d.UDSpace->Enabled());
        // For the plain styles the row number equals the pen style's value. Setting the row is
        // followed by the combo's own change event, raised by hand as a user's pick would.
        d.CBStyle->SetItemIndex(psDash);
        d.CBStyle->OnChange()(d.CBStyle);
        EXPECT_TRUE(d.TBSize->Enabled());
        EXPECT_FALSE(d.ESpace->Enabled());
        return mrOk;
    });
    // Choosing an ordinary style must also clear the small dots flag, or the pen would go on
    // showing dots.
    EXPECT_FALSE(pen.SmallDots());
    EXPECT_EQ(pen.Style(), psDash);
    EXPECT_EQ(clicks, 1);
}

// Each style entry shows a sample line in the pen's colour: a dashed sample has gaps, a solid one
// none; a pen of the row's own background colour is drawn in black or white instead.
TEST_F(PenDialog, StyleEntriesShowASampleLineOfTheirStyle)
{
    // Pixels is the number of matching pixels in a row and gaps the number of times a matching
    // pixel is followed by another colour. On, on, off, on, off gives 3 pixels and 2 gaps.
    struct Sample {
        int pixels = 0, gaps = 0;
    };
    auto sample = [](TPenDialog& d, TColor colour) {
        TBitmap face;
        testkit::RenderToBitmap(*d.CBStyle, face);
        Sample s;
        // The sample runs from x 2 to 30 on the row's line 8; the face's row starts near the top.
        for (int y = 0; y < std::min(face.Height(), 20); ++y) {
            int row = 0, gaps = 0;
            bool last = false;
            for (int x = 2; x < 30; ++x) {
                // The mask drops the top byte, so only the red, green and blue parts are compared.
                const bool on = (face.Canvas()->Pixels(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
                row += on;
                // The end of a line counts as a gap when it falls before x 29, so a solid sample
                // passes with 0 only if it runs to the last column scanned.
                gaps += last && !on;
                last = on;
            }
            // Keeps the row with the most matching pixels, so the result does not depend on the
            // exact height of the line.
            if (row > s.pixels) s = {row, gaps};
        }
        return s;
    };
    pen.SetColor(clRed);
    Edit([&](TPenDialog& d) {
        EXPECT_EQ(d.CBStyle->Style(), csOwnerDrawFixed);
        d.CBStyle->SetItemIndex(psSolid);
        const Sample solid = sample(d, clRed);
        // 28 columns are scanned, so 20 leaves some room at the ends.
        EXPECT_GE(solid.pixels, 20);
        EXPECT_EQ(solid.gaps, 0);
        d.CBStyle->SetItemIndex(psDash);
        const Sample dash = sample(d, clRed);
        EXPECT_GT(dash.pixels, 5);
        EXPECT_GT(dash.gaps, 0);
        return mrCancel;
    });
    pen.SetColor(clWhite);
    Edit([&](TPenDialog& d) {
        d.CBStyle->SetItemIndex(psSolid);
        EXPECT_GE(sample(d, clBlack).pixels, 20) << "white on the white row is drawn black";
        return mrCancel;
    });
}

TEST_F(PenDialog, CancelPutsBackWhatAnyPageEdited)
{
    pen.SetColor(clRed);
    Edit([](TPenDialog& d) {
        d.TBTransp->UserMoved(128);
        Cancel(d);
        return mrCancel;
    });
    EXPECT_EQ(pen.Color(), clRed);
    EXPECT_EQ(clicks, 0);
    // An edit made only on the Gradient page is put back too.
    Edit([](TPenDialog& d) {
        d.PageControl1->SetActivePage(d.TabGradient);
        // The gradient editor is looked for only after the tab change has been handled, so the
        // handler is called by hand after the page is set.
        d.PageControl1Change(d.PageControl1);
        // A plain check with ADD_FAILURE, because the ASSERT macros return nothing and cannot be
        // used in a function that returns a value.
        if (!d.GradientEditor()) {
            ADD_FAILURE() << "no gradient page";
            return mrCancel;
        }
        d.GradientEditor()->CBVisible->SetChecked(true);
        // The edit was made in the embedded editor, yet the dialog itself has to know about it.
        EXPECT_TRUE(d.Modified());
        Cancel(d);
        return mrCancel;
    });
    EXPECT_FALSE(pen.HasGradientFill());
    // The edits and restores above raised change events, so counting starts afresh. Cancelling an
    // untouched dialog must not touch the pen at all.
    changes = 0;
    Edit([](TPenDialog& d) {
        Cancel(d);
        return mrCancel;
    });
    EXPECT_EQ(changes, 0);
}

TEST_F(PenDialog, TransparencyIsOffOnTheAutomaticColour)
{
    pen.SetColor(clDefault);
    Edit([](TPenDialog& d) {
        EXPECT_TRUE(d.CBDefColor->Checked());
        EXPECT_FALSE(d.CBDefColor->Enabled());
        EXPECT_FALSE(d.TBTransp->Enabled());
        EXPECT_EQ(d.TBTransp->Position(), 0);
        // The track bar is disabled, so moving it must leave the automatic colour as it is.
        d.TBTransp->UserMoved(100);
        return mrOk;
    });
    EXPECT_EQ(pen.Color(), clDefault);
    pen.SetColor(clBlue);
    Edit([](TPenDialog& d) {
        EXPECT_TRUE(d.TBTransp->Enabled());
        // Going back to the automatic colour writes clDefault and switches transparency off at
        // once, while the dialog is still open.
        d.CBDefColor->SetChecked(true);
        EXPECT_FALSE(d.TBTransp->Enabled());
        return mrOk;
    });
    EXPECT_EQ(pen.Color(), clDefault);
}

TEST_F(PenDialog, APlainPenHasNoVisibilitySmallDotsOrGradient)
{
    TPen plain;
    plain.SetStyle(psDot);
    TOwnedPtr<TForm> host(new TForm(nullptr));
    // Here the editor is embedded in a host form and there is no modal result to wait for: the
    // width set below reaches the pen immediately.
    TPenDialog* d = EmbedPenEditor(&plain, *host);
    EXPECT_FALSE(d->CBVisible->Visible());
    EXPECT_FALSE(d->TabGradient->TabVisible());
    // The five ordinary styles only, without the Small Dots entry that a chart pen gets.
    EXPECT_EQ(d->CBStyle->Items()->Count(), 5);
    EXPECT_EQ(d->CBStyle->ItemIndex(), psDot);
    d->TBSize->UserMoved(4);
    EXPECT_EQ(plain.Width(), 4);
    // Binding null lets go of the pen, and the panel is disabled because there is nothing left to
    // edit.
    d->BindPen(nullptr);
    EXPECT_FALSE(d->Panel2->Enabled());
}

// Rows of the button's middle column in the pen's colour.
int LineRows(TButtonPen& button)
{
    TBitmap bitmap;
    RenderToBitmap(button, bitmap);
    // A column 10 pixels inside the symbol crosses the horizontal line, so the matching rows add
    // up to its drawn thickness.
    const int x = button.SymbolRect().Left + 10;
    int rows = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        if ((bitmap.Canvas()->Pixels(x, y) & 0xFFFFFF) == clRed) rows++;
    return rows;
}

TEST_F(PenDialog, AWidePenIsDrawnSixWideAndKeepsItsWidth)
{
    pen.SetColor(clRed);
    // Run with and without a change handler, because painting must leave the pen as it found it in
    // both cases: same width, no change event, and the handler still set or still empty.
    for (const bool handler : {true, false}) {
        if (!handler) pen.SetOnChange({});
        pen.SetWidth(10);
        // Reset after SetWidth, whose own change event would otherwise be counted as coming from
        // the painting.
        changes = 0;
        EXPECT_EQ(LineRows(*button), 6);
        EXPECT_EQ(pen.Width(), 10);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(bool(pen.OnChange()), handler);
    }
    // Below the limit of six the line is drawn at its true width.
    pen.SetWidth(3);
    EXPECT_EQ(LineRows(*button), 3);
}

}  // namespace
