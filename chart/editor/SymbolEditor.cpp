/*
 * Edits a legend symbol through controls bound to named properties, with pen, gradient, shadow and
 * emboss editors embedded on further tabs. BindSymbol keeps the symbol in Tag, reads it into the
 * controls and points the embedded editors made so far at the symbol's parts; PageControl1Change
 * makes an editor when its empty tab becomes active. Before FormShow has run, the controls show
 * the symbol's values but have no subject to write to.
 */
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

TSymbolEditor::TSymbolEditor(TComponent* owner) : TSubjectPage(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TSymbolEditor");
}

void TSymbolEditor::Loaded()
{
    TSubjectPage::Loaded();
    TSymbolEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBVisible, "Visible");
    b.Bind(CBSymbolPos, "Position");
    b.Bind(CBContinuous, "Continuous");
    b.Bind(CBSymPen, "DefaultPen");
    b.Bind(CBImages, "UseImages");
    b.Bind(UDColWi, "Width");
    b.Bind(CBColWUnits, "WidthUnits");
    b.Bind(UDColHe, "Height");
    b.Bind(CBColHUnits, "HeightUnits");
    b.Bind(CBSquared, "Squared");
}

TLegendSymbol* TSymbolEditor::Symbol() const { return TaggedSubject<TLegendSymbol>(); }

void TSymbolEditor::FormShow(TObject*)
{
    if (auto* tagged = Symbol()) BindSymbol(tagged);
    // On the first showing, BindSymbol has just dropped the subject again because shown_ was still
    // false. Setting the flag and reading once more leaves the symbol bound, so edits reach it
    // from here on.
    shown_ = true;
    ReadSubject(Symbol());
    LocalizeControl(*this);
}

void TSymbolEditor::BindSymbol(TLegendSymbol* symbol)
{
    if (!symbol) return;
    // The cast to TObject comes first because TaggedObject turns the Tag back into a TObject
    // pointer; the address of another base class could differ.
    SetTag(reinterpret_cast<std::int64_t>(static_cast<TObject*>(symbol)));
    ReadSubject(symbol);
    // The controls write from the first showing on.
    if (!shown_) ReadSubject(nullptr);
    if (PenEditor) PenEditor->BindPen(symbol->Pen());
    if (GradientEditor) GradientEditor->BindGradient(symbol->Gradient());
    if (ShadowEditor) ShadowEditor->BindShadow(symbol->Shadow());
    if (EmbossEditor) EmbossEditor->BindShadow(symbol->Emboss());
}

void TSymbolEditor::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    TLegendSymbol* symbol = Symbol();
    // A page that already holds controls is left alone, so returning to a tab does not embed a
    // second editor.
    if (!symbol || !page || page->ControlCount() > 0) return;
    if (page == TabBorder)
        PenEditor = EmbedPenEditor(symbol->Pen(), *page);
    else if (page == TabGradient)
        GradientEditor = EmbedGradientEditor(symbol->Gradient(), *page);
    else if (page == TabShadow)
        ShadowEditor = EmbedShadowEditor(symbol->Shadow(), *page);
    else if (page == TabEmboss)
        EmbossEditor = EmbedShadowEditor(symbol->Emboss(), *page);
}

TSymbolEditor* EmbedSymbolEditor(TLegendSymbol* symbol, TWinControl& sheet)
{
    auto* editor = new TSymbolEditor(sheet.Owner());
    editor->SetAlign(alClient);
    // This fills the controls before the form is embedded. A null symbol is ignored here and gives
    // the embedding a Tag of zero.
    editor->BindSymbol(symbol);
    EmbedEditorForm(*editor, sheet, reinterpret_cast<std::int64_t>(static_cast<TObject*>(symbol)));
    return editor;
}
