/*
 * Shows and changes the drawing options of an antialiased canvas, through its settings component
 * when one is found and otherwise on the canvas itself. FormShow works out the target from Tag,
 * fills the controls with building_ set, then clears the flag; the change handlers write to the
 * target only after that. Tag and the panel must therefore be set before the page is shown. Where
 * both pointers are set, the component takes precedence for smoothing, text quality and scale,
 * while buffering and resolution belong to the canvas.
 */
#include "chart/editor/GDIPlusEditor.h"

#include <cmath>

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/GdiPlusSettings.h"
#include "chart/editor/ChartPagesUnit.h"
#include "chart/editor/EditorResources.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/GPGraphics.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TGDIPlusEditor)
{
    Method("FormShow", &TGDIPlusEditor::FormShow);
    Method("CBActiveClick", &TGDIPlusEditor::CBActiveClick);
    Method("CBAntiAliasClick", &TGDIPlusEditor::CBAntiAliasClick);
    Method("CBTextQualityChange", &TGDIPlusEditor::CBTextQualityChange);
    Method("TBScaleChange", &TGDIPlusEditor::TBScaleChange);
    Method("CBBufferedClick", &TGDIPlusEditor::CBBufferedClick);
}

TGDIPlusEditor::TGDIPlusEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TGDIPlusEditor");
}

void TGDIPlusEditor::Loaded()
{
    TForm::Loaded();
    TGDIPlusEditorControls::FindControls(*this);
}

namespace {

// The settings component linked to panel, among the components of the panel's owner.
TZebGDIPlus* linkedComponent(TCustomZebPanel* panel)
{
    // Without a panel, or with a panel that has no owner, owner is null and the loop ends before
    // its first step. The first linked component found wins.
    TComponent* owner = panel ? panel->Owner() : nullptr;
    for (int i = 0; owner && i < owner->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TZebGDIPlus*>(owner->Components(i)); c && c->ZebPanel() == panel) return c;
    return nullptr;
}

// Rounds to two decimals before converting, so 95.987 is shown as 95.99 and not with the trailing
// digits of a float.
String dpiText(float dpi) { return FloatToStr(std::round(dpi * 100.0) / 100.0); }

}  // namespace

void TGDIPlusEditor::FormShow(TObject*)
{
    building_ = true;
    // Tag holds a pointer stored as a number. It must come from a TObject pointer or be zero,
    // since the dynamic casts below read the object's type; zero leaves both targets null.
    auto* tagged = reinterpret_cast<TObject*>(Tag());
    component_ = dynamic_cast<TZebGDIPlus*>(tagged);
    canvas_ = component_ ? nullptr : dynamic_cast<TGDIPlusCanvas*>(tagged);
    // With a canvas in Tag, a component linked to the panel takes over as target, and canvas_
    // stays set for the buffering and resolution controls.
    if (canvas_ && !component_) component_ = linkedComponent(panel_);
    if (component_) {
        CBActive->SetChecked(component_->Active());
        CBAntiAlias->SetChecked(component_->Antialias());
        CBTextQuality->SetItemIndex(component_->AntiAliasText());
        // The track bar holds the percentage above normal size: scale 1.0 is position 0 and 1.5 is
        // position 50. TBScaleChange does the reverse.
        TBScale->SetPosition(RoundHalfEven((component_->Scale() - 1.0f) * 100.0f));
        if (Parent()) Parent()->SetEnabled(true);
    } else {
        CBActive->SetVisible(false);
        if (canvas_) {
            CBAntiAlias->SetChecked(canvas_->AntiAlias());
            CBTextQuality->SetItemIndex(canvas_->GetAntiAliasText());
            TBScale->SetPosition(RoundHalfEven((canvas_->Scale() - 1.0f) * 100.0f));
        }
    }
    if (component_ || canvas_) showScale();
    CBBuffered->SetEnabled(canvas_ != nullptr);
    XDPI->SetEnabled(canvas_ != nullptr);
    YDPI->SetEnabled(canvas_ != nullptr);
    if (canvas_) {
        CBBuffered->SetChecked(canvas_->GetBuffered());
        if (TGPGraphics* graphics = canvas_->GetGraphics()) {
            XDPI->SetCaption(dpiText(graphics->GetDpiX()));
            YDPI->SetCaption(dpiText(graphics->GetDpiY()));
        }
    }
    LocalizeControl(*this);
    building_ = false;
}

void TGDIPlusEditor::showScale() { LScale->SetCaption(IntToStr(TBScale->Position() + 100) + "%"); }

void TGDIPlusEditor::CBActiveClick(TObject*)
{
    if (building_ || !component_) return;
    component_->SetActive(CBActive->Checked());
    // Switching the component on or off changes which canvas is in use, so the pointer is fetched
    // again, or dropped when inactive, to avoid keeping an earlier canvas.
    canvas_ = component_->Active() ? component_->GetCanvas() : nullptr;
}

void TGDIPlusEditor::CBAntiAliasClick(TObject*)
{
    if (building_) return;
    if (component_) component_->SetAntialias(CBAntiAlias->Checked());
    else if (canvas_) canvas_->SetAntiAlias(CBAntiAlias->Checked());
    if (panel_) panel_->Invalidate();
}

void TGDIPlusEditor::CBTextQualityChange(TObject*)
{
    const int index = CBTextQuality->ItemIndex();
    // The range check comes before the cast, so an index outside the enumeration is never passed
    // on as a quality.
    if (building_ || index < gpfBest || index > gpfNormal) return;
    const auto quality = static_cast<TGDIPlusFontQuality>(index);
    if (component_) component_->SetAntiAliasText(quality);
    else if (canvas_) canvas_->SetAntiAliasText(quality);
    if (panel_) panel_->Invalidate();
}

void TGDIPlusEditor::TBScaleChange(TObject*)
{
    // The caption is updated even while the page is being filled; only writing the scale back
    // waits for building_ to be cleared. Position 50 shows "150%" and writes 1.5.
    showScale();
    if (building_) return;
    const float scale = 1.0f + static_cast<float>(TBScale->Position()) / 100.0f;
    if (component_) component_->SetScale(scale);
    else if (canvas_) canvas_->SetScale(scale);
    if (panel_) panel_->Invalidate();
}

void TGDIPlusEditor::CBBufferedClick(TObject*)
{
    // The comparison skips a click that changes nothing, which spares the canvas a needless switch
    // of its buffering and the panel a repaint.
    if (building_ || !canvas_ || CBBuffered->Checked() == canvas_->GetBuffered()) return;
    canvas_->SetBuffered(CBBuffered->Checked());
    if (panel_) panel_->Invalidate();
}

void RegisterGDIPlusEditor() { RegisterInControlGroup(TGDIPlusEditor::StaticClass()); }
