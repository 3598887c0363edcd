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
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/ShapeEditorUnit.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"

TV_PUBLISHED(TSymbolEditor)
{
    Method("FormShow", &TSymbolEditor::FormShow);
    Method("PageControl1Change", &TSymbolEditor::PageControl1Change);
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBVisible, "Visible");
    bindings_->Bind(CBSymbolPos, "Position");
    bindings_->Bind(CBContinuous, "Continuous");
    bindings_->Bind(CBSymPen, "DefaultPen");
    bindings_->Bind(CBImages, "UseImages");
    bindings_->Bind(UDColWi, "Width");
    bindings_->Bind(CBColWUnits, "WidthUnits");
    bindings_->Bind(UDColHe, "Height");
    bindings_->Bind(CBColHUnits, "HeightUnits");
    bindings_->Bind(CBSquared, "Squared");
}

void TSymbolEditor::FormShow(TObject*)
{
    if (auto* tagged = dynamic_cast<TLegendSymbol*>(reinterpret_cast<TObject*>(Tag()))) BindSymbol(tagged);
    shown_ = true;
    bindings_->Read(symbol_);
    LocalizeControl(*this);
}

void TSymbolEditor::BindSymbol(TLegendSymbol* symbol)
{
    if (!symbol) return;
    symbol_ = symbol;
    SetTag(reinterpret_cast<std::int64_t>(static_cast<TObject*>(symbol)));
    bindings_->Read(symbol);
    // The controls write from the first showing on.
    if (!shown_) bindings_->Read(nullptr);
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

TSymbolEditor* EmbedSymbolEditor(TLegendSymbol* symbol, TWinControl& sheet)
{
    auto* editor = new TSymbolEditor(sheet.Owner());
    editor->SetAlign(alClient);
    editor->BindSymbol(symbol);
    EmbedEditorForm(*editor, sheet, reinterpret_cast<std::int64_t>(static_cast<TObject*>(symbol)));
    return editor;
}
