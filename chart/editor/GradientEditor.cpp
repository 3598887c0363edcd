/*
 * Edits one gradient in place: each control handler writes straight to the linked gradient, and a
 * copy taken at binding lets Cancel put the old state back. FormShow binds the gradient it was
 * given or the one in the Tag, and BindGradient then fills the controls, sets what is enabled and
 * selects the first colour stop. While binding_ is true, editable() returns null, so filling a
 * control is not mistaken for a user's edit. Edits that change the picture mostly end in
 * RefreshPreview, which repaints, notifies the gradient's owner and calls Changed. The button
 * class at the end opens the same form as a modal dialog for the gradient it is linked to.
 */
#include "chart/editor/GradientEditor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/canvas/Gradient.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/AttributePaint.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/TaggedObject.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/SpeedButton.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// Client size of the gradient dialog opened on its own: its design cuts the Options and Colors tabs
// at the platform's font.
constexpr int GradientDialogWidth = 420;
constexpr int GradientDialogHeight = 300;

// The gallery's cell index is the row index here, so moving a row changes which preset a cell
// paints and applies. A row whose middle colour is clNone describes a gradient with no middle,
// which the form shows as a ticked CBMid.
const TGradientPreset Presets[TZebGradientEditor::PresetCount] = {
    {0xDDDFD2, 0xF50A97, 0x0B80F4, 50, 0}, {0xC0C0C0, 0xFFFFFF, 0x808080, 50, 0},
    {0x0000FF, clNone, 0x00FFFF, 50, 0},   {0x000000, 0xFF8080, 0x000000, 74, 1},
    {0x006AD5, 0xFFFFFF, 0x0062C4, 4, 1},  {0xFFFF80, 0xFF8080, 0x800000, 55, 1},
    {0xFFFFFF, 0x800040, 0x000000, 40, 0}, {0xA50320, 0x800040, 0xFFFFFF, 50, 5},
    {0x159902, 0xC0C0C0, 0xD9F986, 50, 0}, {0xBD3881, 0x87607A, 0x52EB85, 50, 0},
    {0xB85A06, 0xA7D8AF, 0x001042, 50, 0}, {0xA11EE8, 0x0F8355, 0xDD011A, 50, 0},
    {0x247489, 0x9491F6, 0xFD8B9D, 50, 0}, {0x9A414B, 0x732FF3, 0x20D761, 50, 0},
    {0x4C031C, 0xBACBE1, 0x291EF9, 50, 0}, {0x265FB7, 0xCE7185, 0x604457, 50, 0},
    {0xFFF3EA, 0xE0E6E9, 0xCEDBFF, 50, 0}, {0x0000FF, 0x00FFFF, 0x008000, 50, 0},
};

// Serves both the edited gradient and the temporary ones painted in the gallery, so a cell shows
// the colours, direction and balance a click will give. The reset has to come before the three
// colour setters. Visibility and angle are not set here, so callers that need them must do so
// themselves.
void ApplyPresetTo(TCustomZebGradient& g, const TGradientPreset& p)
{
    g.ResetColors();
    g.SetStartColor(p.Start);
    g.SetMidColor(p.Mid);
    g.SetEndColor(p.End);
    g.SetDirection(static_cast<TGradientDirection>(p.Direction));
    g.SetBalance(p.Balance);
}

// For these directions applyEnabling greys out the middle colour controls, unless the form is in
// end colour mode.
bool HasNoMiddle(TGradientDirection d)
{
    return d == gdFromCenter || d == gdFromTopLeft || d == gdFromBottomLeft || d == gdRadial;
}

// Packs the pointer into a Tag, from which FormShow gets it back through TaggedObject. The Tag
// does not own the object, so the gradient must outlive its use by the form.
Int64 TagOf(TObject* object) { return reinterpret_cast<Int64>(object); }

}  // namespace

// The index is not checked: callers must pass 0 to PresetCount - 1.
const TGradientPreset& GradientPreset(int index) { return Presets[index]; }

// Handlers the form refers to by name. directionChosen and presetChosen are not listed because
// buildDirections and buildGallery attach them in code.
TV_PUBLISHED(TZebGradientEditor)
{
    Method("FormCreate", &TZebGradientEditor::FormCreate);
    Method("FormShow", &TZebGradientEditor::FormShow);
    Method("CBVisibleClick", &TZebGradientEditor::CBVisibleClick);
    Method("CBDirectionChange", &TZebGradientEditor::CBDirectionChange);
    Method("PageControl1Change", &TZebGradientEditor::PageControl1Change);
    Method("BStartClick", &TZebGradientEditor::BStartClick);
    Method("BMidClick", &TZebGradientEditor::BMidClick);
    Method("BSwapClick", &TZebGradientEditor::BSwapClick);
    Method("CBMidClick", &TZebGradientEditor::CBMidClick);
    Method("CBSameAsEndClick", &TZebGradientEditor::CBSameAsEndClick);
    Method("Draw3D1MouseDown", &TZebGradientEditor::Draw3D1MouseDown);
    Method("Draw3D1MouseMove", &TZebGradientEditor::Draw3D1MouseMove);
    Method("Draw3D1MouseUp", &TZebGradientEditor::Draw3D1MouseUp);
    Method("Draw3D1Paint", &TZebGradientEditor::Draw3D1Paint);
    Method("Draw3D1Resize", &TZebGradientEditor::Draw3D1Resize);
    Method("ColorsMouseDown", &TZebGradientEditor::ColorsMouseDown);
    Method("ColorsPaint", &TZebGradientEditor::ColorsPaint);
    Method("BColorClick", &TZebGradientEditor::BColorClick);
    Method("TrackTranspChange", &TZebGradientEditor::TrackTranspChange);
    Method("BDeleteColorClick", &TZebGradientEditor::BDeleteColorClick);
    Method("TBBalanceChange", &TZebGradientEditor::TBBalanceChange);
    Method("TrackBar1Change", &TZebGradientEditor::TrackBar1Change);
    Method("TrackBar2Change", &TZebGradientEditor::TrackBar2Change);
    Method("TBAngleChange", &TZebGradientEditor::TBAngleChange);
    Method("EAngleChange", &TZebGradientEditor::EAngleChange);
    Method("CBSubVisibleClick", &TZebGradientEditor::CBSubVisibleClick);
    Method("SBTranspChange", &TZebGradientEditor::SBTranspChange);
    Method("BCancelClick", &TZebGradientEditor::BCancelClick);
}

// Registration comes before InitEditorForm because the form's controls are created from registered
// classes.
TZebGradientEditor::TZebGradientEditor(TComponent* owner) : TForm(owner)
{
    RegisterGradientEditor();
    InitEditorForm(*this, "TZebGradientEditor");
}

TZebGradientEditor::~TZebGradientEditor() = default;

// Makes the variant for embedding, without the OK and Cancel row and shorter by the height of the
// OK button. The gradient is only remembered here; controls are filled when FormShow calls
// BindGradient, so the end colour mode set below is already in place by then.
TZebGradientEditor* TZebGradientEditor::CreateForGradient(TComponent* owner, bool endColorMode,
                                                          TCustomZebGradient* gradient)
{
    auto* editor = new TZebGradientEditor(owner);
    editor->gradient_ = gradient;
    editor->SetTag(TagOf(gradient));
    editor->endColorMode_ = endColorMode;
    editor->PanelButtons->SetVisible(false);
    editor->BOk->SetVisible(false);
    editor->BCancel->SetVisible(false);
    editor->SetClientHeight(editor->ClientHeight() - editor->BOk->Height());
    return editor;
}

void TZebGradientEditor::Loaded()
{
    TForm::Loaded();
    TZebGradientEditorControls::FindControls(*this);
}

void TZebGradientEditor::FormCreate(TObject*)
{
    PageControl1->SetDoubleBuffered(true);
    SetAlign(alClient);
    PageControl1->SetActivePage(TabColors);
}

// Runs at every showing, so the Cancel copy is renewed each time. A gradient set directly wins
// over one in the Tag; with neither, the controls stay unbound. modified_ is cleared last so that
// nothing done during binding counts as an edit.
void TZebGradientEditor::FormShow(TObject*)
{
    placeEndColorControls();
    if (gradient_)
        BindGradient(gradient_);
    else if (auto* tagged = TaggedObject<TCustomZebGradient>(*this))
        BindGradient(tagged);
    modified_ = false;
    LocalizeControl(*this);
}

void TZebGradientEditor::placeEndColorControls()
{
    const bool show = !endColorMode_;
    ShowControls(show, {BEnd, BSwap, CBSameAsEnd});
}

// Gives handlers the gradient only when a user's edit may be written. It is null without a
// gradient and also while binding_ is set, so a handler that starts with this call and stops on
// null cannot write back values the form itself has just put in a control.
TCustomZebGradient* TZebGradientEditor::editable() const { return binding_ ? nullptr : gradient_; }

int TZebGradientEditor::stopCount() const { return gradient_ ? gradient_->Colors()->Count() : 0; }

void TZebGradientEditor::BindGradient(TCustomZebGradient* gradient)
{
    // Held until the method returns, so neither control events nor RefreshPreview report a change
    // merely because a gradient was bound. RefreshControls sets the flag again in an inner scope,
    // and leaving that scope puts back true, not false.
    const TScopedValue guard(binding_, true);
    gradient_ = gradient;
    SetTag(TagOf(gradient));
    if (!gradient) {
        for (TButtonColor* b : {BStart, BMid, BEnd}) b->LinkProperty(nullptr, String());
        BSubEdit->LinkGradient(nullptr);
        return;
    }
    // The state BCancelClick returns to. Binding again replaces it, so Cancel goes back to the
    // latest binding, not the first.
    backup_ = std::make_unique<TZebGradient>();
    backup_->Assign(gradient);
    BStart->LinkProperty(gradient, "StartColor");
    BMid->LinkProperty(gradient, "MidColor");
    BEnd->LinkProperty(gradient, "EndColor");
    RefreshControls();
    // Must follow RefreshControls, because it reads the CBSameAsEnd tick that RefreshControls has
    // just set.
    applyEnabling();
    if (Directions) Directions->SetItemIndex(gradient->Direction());
    SelectStop(0);
}

// Copies the gradient into the controls under the guard, then refreshes the preview after the
// guard's scope has closed. Called from ApplyPreset, that last step therefore reports a change;
// called from BindGradient, whose own guard is still on, it stays silent.
void TZebGradientEditor::RefreshControls()
{
    if (!gradient_) return;
    TCustomZebGradient& g = *gradient_;
    {
        const TScopedValue guard(binding_, true);
        TBBalance->SetPosition(g.Balance());
        LabelBalance->SetCaption(IntToStr(g.Balance()) + " %");
        CBVisible->SetChecked(g.Visible());
        CBDirection->SetItemIndex(g.Direction());
        CBMid->SetChecked(g.MidColor() == clNone);
        TrackBar1->SetPosition(g.RadialX());
        LRadialX->SetCaption(IntToStr(g.RadialX()));
        TrackBar2->SetPosition(g.RadialY());
        LRadialY->SetCaption(IntToStr(g.RadialY()));
        UDAngle->SetPosition(g.Angle());
        TBAngle->SetPosition(g.Angle());
        CBSameAsEnd->SetChecked(g.StartFollowsEnd());
        BStart->SetEnabled(!CBSameAsEnd->Checked());
        // The sub-gradient is made only when the user turns it on: reading it would store one.
        TSubGradient* sub = g.HasSubGradient() ? g.SubGradient() : nullptr;
        BSubEdit->LinkGradient(sub);
        BSubEdit->SetEnabled(sub != nullptr);
        CBSubVisible->SetChecked(sub && sub->Visible());
        // Without a sub-gradient, 50 is just where the slider rests. The guard stops
        // SBTranspChange from taking it as an edit and creating a sub-gradient.
        SBTransp->SetPosition(sub ? sub->Transparency() : 50);
    }
    RefreshPreview();
}

// Repaints what depends on the gradient's colours, direction or visibility. The stop strip and its
// markers are invalidated only while their panel is visible, that is, while the gradient is.
void TZebGradientEditor::RefreshPreview()
{
    if (!gradient_) return;
    if (Directions) {
        Directions->SetItemIndex(gradient_->Direction());
        Directions->Invalidate();
    }
    for (TButtonColor* b : {BStart, BMid, BEnd}) b->Invalidate();
    Draw3D1->SetVisible(gradient_->Visible());
    if (Draw3D1->Visible()) {
        Colors->Invalidate();
        Draw3D1->Invalidate();
        BColor->Invalidate();
    }
    // Skipped during binding, since opening the form would otherwise mark the gradient as modified
    // and notify its owner.
    if (!binding_) {
        gradient_->Colors()->NotifyOwner();
        Changed();
    }
}

// Records that Cancel has something to undo and tells the host. It does not notify the gradient's
// owner; RefreshPreview does that separately.
void TZebGradientEditor::Changed()
{
    modified_ = true;
    if (onChange_) onChange_(this);
}

// Derives the enabled state from visibility, direction and mode, so it has to run after any of
// these changes. A visible radial gradient in normal mode, for example, has its start and
// direction controls on, the middle ones off and the radial sliders on. In end colour mode the
// colour controls stay on even if the gradient is hidden.
void TZebGradientEditor::applyEnabling()
{
    if (!gradient_) return;
    const bool visible = gradient_->Visible();
    const bool on = endColorMode_ || visible;
    for (TControl* c : std::initializer_list<TControl*>{CBDirection, CBMid, BMid, BEnd, BSwap}) c->SetEnabled(on);
    BStart->SetEnabled(on && !CBSameAsEnd->Checked());
    if (Gallery) Gallery->SetEnabled(on);
    // Comes after the loop on purpose: the loop has given CBMid and BMid the general state, and
    // this narrows it for directions that have no middle.
    const bool middle = endColorMode_ || (visible && !HasNoMiddle(gradient_->Direction()));
    CBMid->SetEnabled(middle);
    BMid->SetEnabled(middle);
    const bool radial = gradient_->Direction() == gdRadial;
    for (TControl* c : std::initializer_list<TControl*>{Label2, Label3, TrackBar1, TrackBar2, LRadialX, LRadialY})
        c->SetEnabled(radial);
    Draw3D1->SetVisible(visible);
}

// ---- edits ----

void TZebGradientEditor::CBVisibleClick(TObject*)
{
    auto* g = editable();
    if (!g) return;
    g->SetVisible(CBVisible->Checked());
    applyEnabling();
    RefreshPreview();
}

void TZebGradientEditor::CBDirectionChange(TObject*)
{
    auto* g = editable();
    if (!g || CBDirection->ItemIndex() < 0) return;
    const auto direction = static_cast<TGradientDirection>(CBDirection->ItemIndex());
    g->SetDirection(direction);
    applyEnabling();
    // Depends on the declared order of TGradientDirection: directions after gdRightLeft clear the
    // gallery's selection. Gallery is null until its tab has been opened.
    if (direction > gdRightLeft && Gallery) Gallery->SetItemIndex(-1);
    RefreshPreview();
    if (Directions) Directions->SetItemIndex(direction);
}

// The grid's counterpart of CBDirectionChange. The combo box is brought into line under the guard,
// so its own change handler finds editable() null and does not apply the direction a second time.
void TZebGradientEditor::directionChosen(TObject*)
{
    auto* g = editable();
    if (!g || Directions->ItemIndex() < 0) return;
    g->SetDirection(static_cast<TGradientDirection>(Directions->ItemIndex()));
    {
        const TScopedValue guard(binding_, true);
        CBDirection->SetItemIndex(Directions->ItemIndex());
    }
    Changed();
    applyEnabling();
}

// Ignores an index outside the table, including the -1 of a gallery with nothing selected.
// RefreshControls reports the change through RefreshPreview.
void TZebGradientEditor::ApplyPreset(int index)
{
    auto* g = editable();
    if (!g || index < 0 || index >= PresetCount) return;
    ApplyPresetTo(*g, Presets[index]);
    applyEnabling();
    RefreshControls();
    // The preset resets the colours, so the selected stop may be gone. With stop 4 selected and 3
    // stops left, the selection is cleared; stop 1 would stay selected.
    SelectStop(selectedStop_ < stopCount() ? selectedStop_ : -1);
}

void TZebGradientEditor::presetChosen(TObject*) { ApplyPreset(Gallery->ItemIndex()); }

// Writes no colour itself: BindGradient linked the button to the gradient's StartColor property,
// so only the views that depend on it need refreshing.
void TZebGradientEditor::BStartClick(TObject*)
{
    if (gradient_) RefreshPreview();
}

void TZebGradientEditor::BMidClick(TObject*)
{
    if (!gradient_) return;
    {
        const TScopedValue guard(binding_, true);
        // Choosing a middle colour can end the no-middle state, so the tick is read again from the
        // gradient. The guard keeps CBMidClick from reacting and replacing the colour just chosen.
        CBMid->SetChecked(gradient_->MidColor() == clNone);
    }
    RefreshPreview();
}

void TZebGradientEditor::BSwapClick(TObject*)
{
    auto* g = editable();
    if (!g) return;
    const TColor start = g->StartColor();
    g->SetStartColor(g->EndColor());
    g->SetEndColor(start);
    RefreshPreview();
}

// A tick means no middle colour. Unticking asks the gradient to restore its former one and falls
// back to white if that still gives clNone, so the box and the gradient cannot disagree.
void TZebGradientEditor::CBMidClick(TObject*)
{
    auto* g = editable();
    if (!g) return;
    if (CBMid->Checked()) {
        g->SetMidColor(clNone);
    } else {
        g->RestoreMidColor();
        if (g->MidColor() == clNone) g->SetMidColor(clWhite);
    }
    RefreshPreview();
}

void TZebGradientEditor::CBSameAsEndClick(TObject*)
{
    auto* g = editable();
    if (!g) return;
    g->SetStartFollowsEnd(CBSameAsEnd->Checked());
    BStart->SetEnabled(!CBSameAsEnd->Checked());
    Changed();
}

void TZebGradientEditor::TBBalanceChange(TObject*)
{
    if (auto* g = editable()) {
        Changed();
        g->SetBalance(TBBalance->Position());
    }
    // Read from the gradient rather than the slider, so it shows the value actually stored. It is
    // outside the editable() test and so also runs while binding.
    if (gradient_) LabelBalance->SetCaption(IntToStr(gradient_->Balance()) + " %");
}

void TZebGradientEditor::TrackBar1Change(TObject*)
{
    auto* g = editable();
    if (!g) return;
    Changed();
    g->SetRadialX(TrackBar1->Position());
    LRadialX->SetCaption(IntToStr(g->RadialX()));
}

void TZebGradientEditor::TrackBar2Change(TObject*)
{
    auto* g = editable();
    if (!g) return;
    Changed();
    g->SetRadialY(TrackBar2->Position());
    LRadialY->SetCaption(IntToStr(g->RadialY()));
}

// The angle has two controls, this slider and UDAngle, and each handler moves the other under the
// guard so the change does not bounce back. Changes that arrive before the form is showing are
// ignored.
void TZebGradientEditor::TBAngleChange(TObject*)
{
    auto* g = editable();
    if (!g || !Showing()) return;
    g->SetAngle(TBAngle->Position());
    {
        const TScopedValue guard(binding_, true);
        UDAngle->SetPosition(TBAngle->Position());
    }
    Changed();
}

void TZebGradientEditor::EAngleChange(TObject*)
{
    auto* g = editable();
    if (!g || !Showing()) return;
    g->SetAngle(UDAngle->Position());
    // Set only after the edit: with the guard on any earlier, editable() would have returned null
    // and the angle would not be stored.
    const TScopedValue guard(binding_, true);
    TBAngle->SetPosition(UDAngle->Position());
}

// SubGradient() makes the sub-gradient if there is none, so the first click creates it and
// BSubEdit can then be linked to it. Unticking only hides it; the object and its settings stay
// with the gradient.
void TZebGradientEditor::CBSubVisibleClick(TObject*)
{
    auto* g = editable();
    if (!g) return;
    TSubGradient* sub = g->SubGradient();
    sub->SetVisible(CBSubVisible->Checked());
    BSubEdit->LinkGradient(sub);
    BSubEdit->SetEnabled(true);
    Changed();
}

void TZebGradientEditor::SBTranspChange(TObject*)
{
    auto* g = editable();
    if (!g) return;
    g->SubGradient()->SetTransparency(SBTransp->Position());
    Changed();
}

// Edits were made on the live gradient, so Cancel has to copy the backup over it. The gradient's
// change handler is then called directly, with this form as the sender.
void TZebGradientEditor::BCancelClick(TObject*)
{
    if (!modified_ || !gradient_ || !backup_) return;
    gradient_->Assign(backup_.get());
    if (gradient_->OnChange()) gradient_->OnChange()(this);
}

// ---- colour stops ----

TRect TZebGradientEditor::stripRect() const { return Colors->BoundsRect(); }

// Gives the 6 by 6 pixel marker just under the strip, centred on the stop, in the coordinates of
// the strip's parent. With the strip's Left at 12 and its width 300, an offset of 0.5 gives x =
// 150 + 12 = 162 and a marker from 159 to 165. Needs a gradient and a valid index, as neither is
// checked.
TRect TZebGradientEditor::StopMarkerRect(int index) const
{
    const TRect strip = stripRect();
    const double offset = gradient_->Colors()->Items(index)->Offset();
    // An offset past the strip (a damaged file's) puts its marker at the pixel range's end.
    const int x = BoundedPixels(Int64{RoundHalfEven(offset * strip.Width())} + strip.Left);
    return {x - 3, strip.Bottom + 1, x + 3, strip.Bottom + 7};
}

// An index out of range, such as -1 or 0 on an empty list, means no selection and hides the stop's
// controls. The guard lets the transparency slider be filled without TrackTranspChange writing to
// the stop. The index is also kept in BColor's Tag, where BColorClick looks for it.
void TZebGradientEditor::SelectStop(int index)
{
    selectedStop_ = index >= 0 && index < stopCount() ? index : -1;
    const bool shown = selectedStop_ >= 0;
    ShowControls(shown, {BColor, TrackTransp, LTransp, LColorTransp});
    if (shown) {
        const TZebGradientColor& stop = *gradient_->Colors()->Items(selectedStop_);
        const TScopedValue guard(binding_, true);
        BColor->SetSymbolColor(stop.Color());
        BColor->SetTag(selectedStop_);
        TrackTransp->SetPosition(stop.Transparency());
        LColorTransp->SetCaption(IntToStr(stop.Transparency()) + " %");
    }
    const int count = stopCount();
    // Keeps a ramp from losing its ends. With 3 stops only stop 1 can be deleted, with 2 none can,
    // and from 4 upwards each can, the first and last included.
    BDeleteColor->SetVisible(shown && (count > 3 || (selectedStop_ != 0 && selectedStop_ != count - 1)));
    Draw3D1->Invalidate();
}

// Selects the marker under the mouse and makes it the one to drag. Where markers overlap the
// lowest index wins, and a click beside them all clears the selection.
void TZebGradientEditor::Draw3D1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    if (!gradient_) return;
    int hit = -1;
    for (int i = 0; i < stopCount() && hit < 0; ++i) {
        TRect r = StopMarkerRect(i);
        if (X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom) hit = i;
    }
    SelectStop(hit);
    draggedStop_ = hit;
}

void TZebGradientEditor::Draw3D1MouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    if (!gradient_) return;
    if (draggedStop_ >= 0 && Shift.Contains(ssLeft)) {
        // The end stops stay where they are.
        if (draggedStop_ > 0 && draggedStop_ < stopCount() - 1) {
            const TRect strip = stripRect();
            // Turns the mouse position into a share of the strip: with Left 12 and width 300, X =
            // 87 gives 75 / 300 = 0.25. Positions beyond the strip are held at 0 or 1, and the
            // minimum width of 1 avoids dividing by zero.
            const double offset = std::clamp(double(X - strip.Left) / std::max(1, strip.Width()), 0.0, 1.0);
            gradient_->Colors()->Items(draggedStop_)->SetOffset(offset);
            RefreshPreview();
        }
        // Leaves also when an end stop is held, so the cursor does not change during a drag.
        return;
    }
    bool over = false;
    for (int i = 0; i < stopCount() && !over; ++i) {
        const TRect r = StopMarkerRect(i);
        over = X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom;
    }
    Draw3D1->SetCursor(over ? crHandPoint : crDefault);
}

void TZebGradientEditor::Draw3D1MouseUp(TObject*, TMouseButton, TShiftState, int, int) { draggedStop_ = -1; }

// Paints only the markers, the selected one in red; the ramp above them is drawn by ColorsPaint.
void TZebGradientEditor::Draw3D1Paint(TObject*)
{
    if (!gradient_) return;
    TCanvas& c = *Draw3D1->Canvas();
    c.Pen()->SetStyle(psClear);
    c.Brush()->SetStyle(bsSolid);
    for (int i = 0; i < stopCount(); ++i) {
        c.Brush()->SetColor(i == selectedStop_ ? clRed : clBlack);
        c.FillRect(StopMarkerRect(i));
    }
}

// The strip is 24 pixels narrower than its panel but never wider than 334: a panel of 300 gives
// 276, one of 400 gives 334. Markers and mouse offsets are worked out from this width, so they
// follow it.
void TZebGradientEditor::Draw3D1Resize(TObject*) { Colors->SetWidth(std::min(334, Draw3D1->Width() - 24)); }

void TZebGradientEditor::ColorsPaint(TObject*)
{
    if (!gradient_) return;
    // The stops from left to right (the start colour is at a right-to-left ramp's left end),
    // whatever the gradient's own direction.
    TZebGradient strip;
    // Works on a copy because the settings below are for display only. Angle, balance and
    // sub-gradient are neutralised so that a colour's place on the strip matches its stop's offset
    // and the marker beneath it.
    strip.Assign(gradient_);
    strip.SetDirection(gdRightLeft);
    strip.SetVisible(true);
    strip.SetAngle(0);
    strip.SetBalance(50);
    // HasSubGradient is asked first, since SubGradient() would create one just to hide it.
    if (strip.HasSubGradient()) strip.SubGradient()->SetVisible(false);
    PaintGradient(*Colors->Canvas(), strip, Colors->ClientRect());
}

void TZebGradientEditor::ColorsMouseDown(TObject*, TMouseButton, TShiftState, int X, int)
{
    auto* g = editable();
    if (!g) return;
    // X is relative to the strip itself, so unlike in Draw3D1MouseMove no left edge is subtracted:
    // a click at 75 on a width of 300 puts the stop at 0.25. The list decides the new stop's
    // position, which is why its index is read back for the selection.
    TZebGradientColor* stop = g->Colors()->InsertColor(0x008000, 0, double(X) / std::max(1, Colors->Width()));
    SelectStop(stop->Index());
    RefreshPreview();
}

void TZebGradientEditor::BColorClick(TObject*)
{
    if (!gradient_ || selectedStop_ < 0) return;
    gradient_->Colors()->Items(static_cast<int>(BColor->Tag()))->SetColor(BColor->GetSymbolColor());
    RefreshPreview();
}

void TZebGradientEditor::TrackTranspChange(TObject*)
{
    auto* g = editable();
    if (!g || selectedStop_ < 0) return;
    g->Colors()->Items(selectedStop_)->SetTransparency(TrackTransp->Position());
    LColorTransp->SetCaption(IntToStr(TrackTransp->Position()) + " %");
    RefreshPreview();
}

void TZebGradientEditor::BDeleteColorClick(TObject*)
{
    auto* g = editable();
    if (!g || selectedStop_ < 0) return;
    g->Colors()->Delete(selectedStop_);
    // After the deletion the old index would name a different stop or none, so the selection is
    // dropped. That ends and small ramps are kept is up to SelectStop, which hides the button; it
    // is not tested here.
    SelectStop(-1);
    RefreshPreview();
}

// ---- galleries ----

void TZebGradientEditor::PageControl1Change(TObject*)
{
    // The two grids are built on the first visit to their tab and then kept. Until then Gallery
    // and Directions are null, which is why code reached from elsewhere tests them before use.
    if (PageControl1->ActivePage() == TabGallery && !Gallery) buildGallery();
    if (PageControl1->ActivePage() == TabDirections && !Directions) buildDirections();
}

void TZebGradientEditor::buildGallery()
{
    Gallery = new TSwatchGrid(this);
    Gallery->SetName("Gallery");
    Gallery->SetParent(TabGallery);
    Gallery->SetAlign(alClient);
    Gallery->SetShowHint(true);
    Gallery->SetDoubleBuffered(true);
    Gallery->SetColumns(6);
    Gallery->SetShowTitles(false);
    std::vector<String> hints;
    for (int i = 0; i < PresetCount; ++i) hints.push_back(IntToStr(i + 1));
    Gallery->SetItems(std::move(hints));
    Gallery->SetOnDrawCell([](TCanvas& canvas, int index, const TRect& cell) {
        TZebGradient g;
        // Set here because ApplyPresetTo leaves visibility alone.
        g.SetVisible(true);
        ApplyPresetTo(g, Presets[index]);
        PaintGradient(canvas, g, cell);
    });
    Gallery->SetOnChange(TNotifyEvent(this, &TZebGradientEditor::presetChosen));
    // Earlier calls skipped the gallery while it was null, so this gives it the right state at
    // once, disabled if the gradient is hidden.
    applyEnabling();
}

// Cells take their hints from the CBDirection list, and the cell index is cast to
// TGradientDirection, so that list must be in the order of the enumeration. Unlike the gallery's,
// these cells are painted with the edited gradient's own colours, so RefreshPreview has to
// invalidate the grid after an edit.
void TZebGradientEditor::buildDirections()
{
    Directions = new TSwatchGrid(this);
    Directions->SetName("Directions");
    Directions->SetParent(TabDirections);
    Directions->SetAlign(alClient);
    Directions->SetShowHint(true);
    Directions->SetDoubleBuffered(true);
    Directions->SetColumns(5);
    Directions->SetRows(2);
    Directions->SetShowTitles(false);
    std::vector<String> hints;
    for (int i = 0; i < CBDirection->Items()->Count(); ++i) hints.push_back(CBDirection->Items()->Strings(i));
    Directions->SetItems(std::move(hints));
    Directions->SetOnDrawCell([this](TCanvas& canvas, int index, const TRect& cell) {
        if (!gradient_) return;
        TZebGradient g;
        g.Assign(gradient_);
        g.SetVisible(true);
        g.SetDirection(static_cast<TGradientDirection>(index));
        PaintGradient(canvas, g, cell);
    });
    Directions->SetOnChange(TNotifyEvent(this, &TZebGradientEditor::directionChosen));
    if (gradient_) Directions->SetItemIndex(gradient_->Direction());
}

// ---- creation routines ----

TZebGradientEditor* EmbedGradientEditor(TCustomZebGradient* gradient, TWinControl& sheet)
{
    // The sheet's owner becomes the editor's owner and frees it, so the caller must not delete the
    // returned pointer.
    auto* editor = TZebGradientEditor::CreateForGradient(sheet.Owner(), false, gradient);
    editor->SetAlign(alClient);
    EmbedEditorForm(*editor, sheet, TagOf(gradient));
    return editor;
}

// The gradient travels only in the Tag and is bound when the dialog is shown, so the mode must be
// set before ShowModal. hideVisible hides the check box without changing the gradient's
// visibility.
TZebGradientEditor* CreateGradientDialog(TComponent* button, TCustomZebGradient* gradient, bool endColorMode,
                                         bool hideVisible)
{
    auto* editor = CreateEditorDialog<TZebGradientEditor>(button);
    GrowClientTo(*editor, GradientDialogWidth, GradientDialogHeight);
    editor->SetTag(TagOf(gradient));
    editor->SetEndColorMode(endColorMode);
    if (hideVisible) editor->CBVisible->SetVisible(false);
    return editor;
}

// ---- TButtonGradient ----

TV_PUBLISHED(TButtonGradient) {}

TButtonGradient::TButtonGradient(TComponent* owner) : TZebButton(owner) {}

// The button keeps no gradient pointer of its own: Gradient() casts the linked object back and
// gives null if there is none or it is of another type. Click and DrawSymbol both allow for that
// null.
void TButtonGradient::LinkGradient(TCustomZebGradient* gradient)
{
    LinkProperty(gradient, String());
    Invalidate();
}

TCustomZebGradient* TButtonGradient::Gradient() const { return dynamic_cast<TCustomZebGradient*>(LinkedObject()); }

// Creates the dialog on first use and returns the same one until it is destroyed. FreeNotification
// makes its destruction reach Notification, which clears editor_; otherwise the next call would
// return a dangling pointer.
TZebGradientEditor* TButtonGradient::GetEditor()
{
    if (!editor_) {
        editor_ = CreateGradientDialog(this, Gradient(), false, false);
        editor_->FreeNotification(this);
    }
    return editor_;
}

void TButtonGradient::Notification(TComponent* component, TOperation operation)
{
    TZebButton::Notification(component, operation);
    if (operation == opRemove && component == editor_) editor_ = nullptr;
}

void TButtonGradient::Click()
{
    if (!Gradient()) {
        TZebButton::Click();
        return;
    }
    // Takes ownership, so the dialog is destroyed when this method ends, however it was closed,
    // and the next click builds a new one. The ordinary click event follows only on OK, so
    // handlers are not told of a cancelled edit.
    TOwnedPtr<TZebGradientEditor> editor(GetEditor());
    if (editor->ShowModal() == mrOk) {
        Invalidate();
        TZebButton::Click();
    }
}

void TButtonGradient::DrawSymbol(TCanvas& canvas)
{
    TCustomZebGradient* g = Gradient();
    if (!Enabled() || !g) return;
    const TRect r = SymbolRect();
    PaintGradient(canvas, *g, r);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    // A hidden gradient is still painted in the symbol; only the grey frame tells it from a
    // visible one. The clear brush set next keeps Rectangle from covering the gradient.
    canvas.Pen()->SetColor(g->Visible() ? clBlack : clGray);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

// The initialiser of a local static runs only once, so each form constructor can call this without
// registering the classes twice.
void RegisterGradientEditor()
{
    static const bool registered = [] {
        RegisterStandardClasses();
        RegisterEditorButtons();
        RegisterDrawPanels();
        RegisterClasses({&TButtonGradient::StaticClass()});
        return true;
    }();
    (void)registered;
}
