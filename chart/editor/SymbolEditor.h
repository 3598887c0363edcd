#pragma once
// The editor of a legend's symbol (the colour box beside each item): visibility, side, continuity,
// border, pictures, size in percent or pixels, and on further tabs its pen, gradient, shadow and
// emboss through their attribute editors. Embedded; every change applies at once.
#include "chart/editor/SymbolEditor.form.h"
#include "platform/forms/Forms.h"

class TLegendSymbol;
class TPenDialog;
class TZebGradientEditor;
class TZebShadowEditor;

class TSymbolEditor : public TForm, public TSymbolEditorControls {
    TV_CLASS(TSymbolEditor, TForm)
public:
    explicit TSymbolEditor(TComponent* owner);

    TLegendSymbol* Symbol() const { return symbol_; }
    // Fills every control from symbol (nothing for none) and rebinds the tab editors made so far.
    void BindSymbol(TLegendSymbol* symbol);

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void CBSymbolPosChange(TObject* Sender);
    void CBContinuousClick(TObject* Sender);
    void CBSymPenClick(TObject* Sender);
    void CBImagesClick(TObject* Sender);
    void SEColWiChange(TObject* Sender);
    void CBColWUnitsChange(TObject* Sender);
    void SEColHeChange(TObject* Sender);
    void CBColHUnitsChange(TObject* Sender);
    void CBSquaredClick(TObject* Sender);


    // The editors of the last four tabs, made on their first showing (owned by this form).
    TPenDialog* PenEditor = nullptr;
    TZebGradientEditor* GradientEditor = nullptr;
    TZebShadowEditor* ShadowEditor = nullptr;
    TZebShadowEditor* EmbossEditor = nullptr;

protected:
    void Loaded() override;

private:
    TLegendSymbol* editable() const { return filling_ ? nullptr : symbol_; }

    TLegendSymbol* symbol_ = nullptr;  // not owned
    bool filling_ = true;
};

// A symbol editor owned by the sheet's owner, client-aligned, bound to symbol and embedded into
// sheet.
TSymbolEditor* EmbedSymbolEditor(TLegendSymbol* symbol, TWinControl& sheet);
