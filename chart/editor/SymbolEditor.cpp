#include "chart/editor/SymbolEditor.h"

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/LegendSymbol.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/ShapeEditorUnit.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TSymbolEditor)
{
    Method("FormShow", &TSymbolEditor::FormShow);
    Method("PageControl1Change", &TSymbolEditor::PageControl1Change);
    Method("CBVisibleClick", &TSymbolEditor::CBVisibleClick);
    Method("CBSymbolPosChange", &TSymbolEditor::CBSymbolPosChange);
    Method("CBContinuousClick", &TSymbolEditor::CBContinuousClick);
    Method("CBSymPenClick", &TSymbolEditor::CBSymPenClick);
    Method("CBImagesClick", &TSymbolEditor::CBImagesClick);
    Method("SEColWiChange", &TSymbolEditor::SEColWiChange);
    Method("CBColWUnitsChange", &TSymbolEditor::CBColWUnitsChange);
    Method("SEColHeChange", &TSymbolEditor::SEColHeChange);
    Method("CBColHUnitsChange", &TSymbolEditor::CBColHUnitsChange);
    Method("CBSquaredClick", &TSymbolEditor::CBSquaredClick);
}

TSymbolEditor::TSymbolEditor(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TSymbolEditor");
}

void TSymbolEditor::Loaded()
{
    TForm::Loaded();
    TSymbolEditorControls::FindControls(*this);
}

void TSymbolEditor::FormShow(TObject*)
{
    if (auto* tagged = dynamic_cast<TLegendSymbol*>(reinterpret_cast<TObject*>(Tag()))) BindSymbol(tagged);
    filling_ = false;
    LocalizeControl(*this);
}

void TSymbolEditor::BindSymbol(TLegendSymbol* symbol)
{
    if (!symbol) return;
    symbol_ = symbol;
    SetTag(reinterpret_cast<std::int64_t>(static_cast<TObject*>(symbol)));
    const TScopedValue guard(filling_, true);
    CBVisible->SetChecked(symbol->Visible());
    CBSymbolPos->SetItemIndex(symbol->Position());
    CBContinuous->SetChecked(symbol->Continuous());
    CBSymPen->SetChecked(symbol->DefaultPen());
    CBImages->SetChecked(symbol->UseImages());
    UDColWi->SetPosition(symbol->Width());
    CBColWUnits->SetItemIndex(symbol->WidthUnits());
    UDColHe->SetPosition(symbol->Height());
    CBColHUnits->SetItemIndex(symbol->HeightUnits());
    CBSquared->SetChecked(symbol->Squared());
    if (PenEditor) PenEditor->BindPen(symbol->Pen());
    if (GradientEditor) GradientEditor->BindGradient(symbol->Gradient());
    if (ShadowEditor) ShadowEditor->BindShadow(symbol->Shadow());
    if (EmbossEditor) EmbossEditor->BindShadow(symbol->Emboss());
}

void TSymbolEditor::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    if (!symbol_ || !page || page->ControlCount() > 0) return;
    if (page == TabBorder)
        PenEditor = EmbedPenEditor(symbol_->Pen(), *page);
    else if (page == TabGradient)
        GradientEditor = EmbedGradientEditor(symbol_->Gradient(), *page);
    else if (page == TabShadow)
        ShadowEditor = EmbedShadowEditor(symbol_->Shadow(), *page);
    else if (page == TabEmboss)
        EmbossEditor = EmbedShadowEditor(symbol_->Emboss(), *page);
}

void TSymbolEditor::CBVisibleClick(TObject*)
{
    if (auto* s = editable()) s->SetVisible(CBVisible->Checked());
}

void TSymbolEditor::CBSymbolPosChange(TObject*)
{
    if (auto* s = editable(); s && CBSymbolPos->ItemIndex() >= 0)
        s->SetPosition(static_cast<TLegendSymbolPosition>(CBSymbolPos->ItemIndex()));
}

void TSymbolEditor::CBContinuousClick(TObject*)
{
    if (auto* s = editable()) s->SetContinuous(CBContinuous->Checked());
}

void TSymbolEditor::CBSymPenClick(TObject*)
{
    if (auto* s = editable()) s->SetDefaultPen(CBSymPen->Checked());
}

void TSymbolEditor::CBImagesClick(TObject*)
{
    if (auto* s = editable()) s->SetUseImages(CBImages->Checked());
}

void TSymbolEditor::SEColWiChange(TObject*)
{
    if (auto* s = editable()) s->SetWidth(UDColWi->Position());
}

void TSymbolEditor::CBColWUnitsChange(TObject*)
{
    if (auto* s = editable(); s && CBColWUnits->ItemIndex() >= 0)
        s->SetWidthUnits(static_cast<TLegendSymbolSize>(CBColWUnits->ItemIndex()));
}

void TSymbolEditor::SEColHeChange(TObject*)
{
    if (auto* s = editable()) s->SetHeight(UDColHe->Position());
}

void TSymbolEditor::CBColHUnitsChange(TObject*)
{
    if (auto* s = editable(); s && CBColHUnits->ItemIndex() >= 0)
        s->SetHeightUnits(static_cast<TLegendSymbolSize>(CBColHUnits->ItemIndex()));
}

void TSymbolEditor::CBSquaredClick(TObject*)
{
    if (auto* s = editable()) s->SetSquared(CBSquared->Checked());
}

TSymbolEditor* EmbedSymbolEditor(TLegendSymbol* symbol, TWinControl& sheet)
{
    auto* editor = new TSymbolEditor(sheet.Owner());
    editor->SetAlign(alClient);
    editor->BindSymbol(symbol);
    EmbedEditorForm(*editor, sheet, reinterpret_cast<std::int64_t>(static_cast<TObject*>(symbol)));
    return editor;
}
