#pragma once
// The editor of a legend's symbol (the colour box beside each item): visibility, side, continuity,
// border, pictures, size in percent or pixels, and on further tabs its pen, gradient, shadow and
// emboss through their attribute editors. Embedded; every change applies at once.
#include "chart/editor/SubjectPage.h"
#include "chart/editor/SymbolEditor.form.h"

class TLegendSymbol;
class TPenDialog;
class TZebGradientEditor;
class TZebShadowEditor;

class TSymbolEditor : public TSubjectPage, public TSymbolEditorControls {
    TV_CLASS(TSymbolEditor, TSubjectPage)
public:
    explicit TSymbolEditor(TComponent* owner);

    // The symbol bound (kept in Tag); the controls write it from the first showing on.
    TLegendSymbol* Symbol() const;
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
    bool shown_ = false;
};

// A symbol editor owned by the sheet's owner, client-aligned, bound to symbol and embedded into
// sheet.
TSymbolEditor* EmbedSymbolEditor(TLegendSymbol* symbol, TWinControl& sheet);
