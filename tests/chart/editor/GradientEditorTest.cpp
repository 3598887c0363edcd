// The gradient editor: colour stops, enabling by direction and visibility, presets, Cancel, and the
// gradient button.
#include <gtest/gtest.h>

#include "chart/canvas/Gradient.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/GradientEditor.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/editor/ModalDialogs.h"

using namespace testkit;

namespace {

// Hosts a gradient editor on a panel of a shown form and drives it with simulated mouse input. The
// tests act on the editor's controls and then read the gradient bound to it, and some also change
// the gradient directly and bind it again. The counter is raised by the gradient's own change
// notification, so it shows whether edits were announced.
struct GradientEditor : ::testing::Test {
    void SetUp() override
    {
        // The strip of stops is hidden while the gradient is invisible, so it is made visible
        // before the editor is built.
        gradient.SetVisible(true);
        host->SetBounds(0, 0, 400, 320);
        sheet->SetParent(host.get());
        sheet->SetAlign(alClient);
        host->Show();
        editor = EmbedGradientEditor(&gradient, *sheet);
    }
    // A press on the stop's marker, as the user makes it.
    void PressStop(int index)
    {
        // The middle of the marker is used, and the button is released at the same point, so the
        // press selects the stop without dragging it.
        const TRect r = editor->StopMarkerRect(index);
        MouseDown(*editor->Draw3D1, mbLeft, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        MouseUp(*editor->Draw3D1, mbLeft, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // Changes the selection as a side effect: the stop asked about stays selected after the call.
    bool DeleteShownFor(int index)
    {
        PressStop(index);
        EXPECT_EQ(editor->SelectedStop(), index);
        return editor->BDeleteColor->Visible();
    }
    int changes = 0;
    // Declared after the counter its callback writes to and before the form. Members are destroyed
    // in reverse order, so the form goes first, while the gradient still exists.
    TZebGradient gradient{TNotifyEvent([this](TObject*) { changes++; })};
    TOwnedPtr<TForm> host{new TForm(nullptr)};
    TPanel* sheet = new TPanel(host.get());
    TZebGradientEditor* editor = nullptr;
};

TEST_F(GradientEditor, OnlyInnerStopsOrAnyOfFourCanBeDeleted)
{
    ASSERT_EQ(gradient.Colors()->Count(), 2);
    EXPECT_EQ(editor->SelectedStop(), 0);
    EXPECT_TRUE(editor->BColor->Visible());
    // With two stops both are ends, and neither can be deleted.
    EXPECT_FALSE(DeleteShownFor(0));
    EXPECT_FALSE(DeleteShownFor(1));
    // A click on the strip adds a green stop there and selects it.
    Click(*editor->Colors, editor->Colors->Width() / 4, 10);
    ASSERT_EQ(gradient.Colors()->Count(), 3);
    EXPECT_EQ(editor->SelectedStop(), 1);
    EXPECT_EQ(gradient.Colors()->Items(1)->Color(), TColor(0x008000));
    // A tolerance is needed because the click lands on a whole pixel, so a quarter of the width
    // need not be exactly 0.25.
    EXPECT_NEAR(gradient.Colors()->Items(1)->Offset(), 0.25, 0.01);
    const struct {
        int stop;
        bool deletable;
    } three[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : three) EXPECT_EQ(DeleteShownFor(c.stop), c.deletable) << c.stop;
    Click(*editor->Colors, editor->Colors->Width() * 3 / 4, 10);
    ASSERT_EQ(gradient.Colors()->Count(), 4);
    // From four stops on, even the end ones can go. The loop leaves stop 3 selected, so the click
    // on the delete button below removes the last stop.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(DeleteShownFor(i)) << i;
    Click(*editor->BDeleteColor);
    EXPECT_EQ(gradient.Colors()->Count(), 3);
    // Nothing is selected after a deletion, so the colour button has no stop to act on and is
    // hidden.
    EXPECT_EQ(editor->SelectedStop(), -1);
    EXPECT_FALSE(editor->BColor->Visible());
    EXPECT_TRUE(editor->Modified());
}

TEST_F(GradientEditor, EndStopsStayAndInnerStopsClampToTheStrip)
{
    gradient.Colors()->InsertColor(clRed, 0, 0.5);
    // The stop was added to the gradient directly, so the editor is bound again before its markers
    // are used.
    editor->BindGradient(&gradient);
    const TRect strip = editor->Colors->BoundsRect();
    const TRect first = editor->StopMarkerRect(0);
    MouseDown(*editor->Draw3D1, mbLeft, first.Left + 3, first.Top + 3);
    // The first stop is dragged 100 pixels along the strip with the left button held, yet its
    // offset must remain 0.0.
    MouseMove(*editor->Draw3D1, strip.Left + 100, first.Top + 3, TShiftState{ssLeft});
    MouseUp(*editor->Draw3D1, mbLeft, strip.Left + 100, first.Top + 3);
    EXPECT_EQ(gradient.Colors()->Items(0)->Offset(), 0.0);
    const TRect inner = editor->StopMarkerRect(1);
    MouseDown(*editor->Draw3D1, mbLeft, inner.Left + 3, inner.Top + 3);
    // Goes 40 pixels past the right end of the strip; the offset is limited to exactly 1.0.
    MouseMove(*editor->Draw3D1, strip.Right + 40, inner.Top + 3, TShiftState{ssLeft});
    MouseUp(*editor->Draw3D1, mbLeft, strip.Right + 40, inner.Top + 3);
    EXPECT_EQ(gradient.Colors()->Items(1)->Offset(), 1.0);
}

TEST_F(GradientEditor, DirectionAndVisibilityEnableTheirControls)
{
    // The two offset sliders belong to the radial direction alone. The middle colour is available
    // for top to bottom and diagonal, but not for radial or from centre.
    const struct {
        TGradientDirection direction;
        bool radialOffsets, middle;
    } cases[] = {{gdTopBottom, false, true}, {gdRadial, true, false}, {gdFromCenter, false, false},
                 {gdDiagonalUp, false, true}};
    for (const auto& c : cases) {
        editor->CBDirection->SetItemIndex(c.direction);
        // The direction's value doubles as its position in the combo, and the change handler is
        // called directly to apply it.
        editor->CBDirection->OnChange()(editor->CBDirection);
        EXPECT_EQ(gradient.Direction(), c.direction);
        EXPECT_EQ(editor->TrackBar1->Enabled(), c.radialOffsets) << c.direction;
        EXPECT_EQ(editor->TrackBar2->Enabled(), c.radialOffsets) << c.direction;
        EXPECT_EQ(editor->CBMid->Enabled(), c.middle) << c.direction;
        EXPECT_EQ(editor->BMid->Enabled(), c.middle) << c.direction;
    }
    editor->CBVisible->SetChecked(false);
    EXPECT_FALSE(gradient.Visible());
    EXPECT_FALSE(editor->Draw3D1->Visible());
    EXPECT_FALSE(editor->BStart->Enabled());
    EXPECT_FALSE(editor->CBDirection->Enabled());
    // End colour mode makes the colour buttons usable although the gradient is still invisible,
    // while the strip stays hidden. The middle button depends on the direction as well; the last
    // case left a diagonal one, which allows it.
    editor->SetEndColorMode(true);
    editor->BindGradient(&gradient);
    EXPECT_TRUE(editor->BStart->Enabled());
    EXPECT_TRUE(editor->BMid->Enabled());
    EXPECT_FALSE(editor->Draw3D1->Visible());
}

TEST_F(GradientEditor, PresetsSetStopsDirectionAndBalance)
{
    // A balance other than 50 is set first, so the 50 checked below can only come from the preset.
    gradient.SetBalance(20);
    editor->ApplyPreset(7);
    EXPECT_EQ(gradient.Direction(), gdFromTopLeft);
    EXPECT_EQ(editor->CBDirection->Text(), "From Top Left");
    EXPECT_EQ(gradient.Balance(), 50);
    EXPECT_EQ(gradient.StartColor(), TColor(0xA50320));
    EXPECT_EQ(gradient.Colors()->Count(), 3);
    editor->ApplyPreset(2);
    EXPECT_EQ(gradient.Colors()->Count(), 2);
    // The preset has two stops, so there is no middle colour, and the box is checked in that
    // state.
    EXPECT_TRUE(editor->CBMid->Checked());
    EXPECT_GT(changes, 0);
    // The gallery page builds its pictures on first showing; a click applies that preset.
    editor->PageControl1->SetActivePage(editor->TabGallery);
    editor->PageControl1Change(editor->PageControl1);
    ASSERT_NE(editor->Gallery, nullptr);
    const TRect cell = editor->Gallery->CellRect(3);
    Click(*editor->Gallery, cell.Left + 8, cell.Top + 8);
    EXPECT_EQ(gradient.Balance(), 74);
    EXPECT_EQ(gradient.Direction(), gdBottomTop);
    editor->PageControl1->SetActivePage(editor->TabDirections);
    editor->PageControl1Change(editor->PageControl1);
    ASSERT_NE(editor->Directions, nullptr);
    // The list of directions opens on the one the gallery preset has just set. Its cells are
    // numbered by direction value, so gdRadial can be used as a cell index.
    EXPECT_EQ(editor->Directions->ItemIndex(), gdBottomTop);
    const TRect radial = editor->Directions->CellRect(gdRadial);
    Click(*editor->Directions, radial.Left + 8, radial.Top + 8);
    EXPECT_EQ(gradient.Direction(), gdRadial);
    EXPECT_EQ(editor->CBDirection->ItemIndex(), gdRadial);
    EXPECT_TRUE(editor->TrackBar1->Enabled());
}

// The dialog is opened three times: cancelled after an edit, cancelled untouched, and accepted.
// The button's click event reports acceptance only, so it is counted once in all.
TEST(GradientDialog, CancelRestoresOnlyWhatWasModified)
{
    int changes = 0;
    TZebGradient gradient{TNotifyEvent([&](TObject*) { changes++; })};
    gradient.SetVisible(true);
    gradient.SetBalance(30);
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* button = new TButtonGradient(form.get());
    button->SetParent(form.get());
    button->LinkGradient(&gradient);
    int clicks = 0;
    button->SetOnClick(TNotifyEvent([&](TObject*) { clicks++; }));
    {
        OnNextModal<TZebGradientEditor> modal([](TZebGradientEditor& d) {
            // The dialog starts from the gradient's balance of 30; the slider then goes to 80, and
            // Cancel has to bring 30 back.
            EXPECT_EQ(d.TBBalance->Position(), 30);
            d.TBBalance->UserMoved(80);
            Click(*d.BCancel);
            return mrCancel;
        });
        button->Click();
    }
    EXPECT_EQ(gradient.Balance(), 30);
    EXPECT_EQ(clicks, 0);
    // The first run may have raised notifications while editing and restoring, so counting starts
    // again for the untouched run.
    changes = 0;
    {
        OnNextModal<TZebGradientEditor> modal([](TZebGradientEditor& d) {
            Click(*d.BCancel);
            return mrCancel;
        });
        button->Click();
    }
    // Cancelling without an edit must not write to the gradient at all, since even restoring equal
    // values could announce a change.
    EXPECT_EQ(changes, 0);
    {
        OnNextModal<TZebGradientEditor> modal([](TZebGradientEditor& d) {
            d.TBBalance->UserMoved(80);
            return mrOk;
        });
        button->Click();
    }
    EXPECT_EQ(gradient.Balance(), 80);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
