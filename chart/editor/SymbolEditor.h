#pragma once
// The editor of a legend's symbol (the colour box beside each item): visibility, side, continuity,
// border, pictures, size in percent or pixels, and on further tabs its pen, gradient, shadow and
// emboss through their attribute editors. Embedded; every change applies at once.
#include "chart/editor/SymbolEditor.form.h"
#include "platform/forms/Forms.h"

class TLegendSymbol;
class TPenDialog;
class TPropertyBindings;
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

    // The editors of the last four tabs, made on their first showing (owned by this form).
    TPenDialog* PenEditor = nullptr;
    TZebGradientEditor* GradientEditor = nullptr;
    TZebShadowEditor* ShadowEditor = nullptr;
    TZebShadowEditor* EmbossEditor = nullptr;

protected:
    void Loaded() override;

private:
    TLegendSymbol* symbol_ = nullptr;  // not owned
    TPropertyBindings* bindings_ = nullptr;
    bool shown_ = false;
};

// A symbol editor owned by the sheet's owner, client-aligned, bound to symbol and embedded into
// sheet.
TSymbolEditor* EmbedSymbolEditor(TLegendSymbol* symbol, TWinControl& sheet);
