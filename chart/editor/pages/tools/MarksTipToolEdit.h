#pragma once
// The mark tips tool's page: mark style, mouse action, delays, system hints and the tip's format;
// the selector's first item, "(all)", leaves the tool without series (every series).
#include "chart/editor/pages/tools/MarksTipToolEdit.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TMarksTipTool;
class TPropertyBindings;
class TTextShapeEditor;

class TMarksTipToolEdit : public TSeriesToolEditor, public TMarksTipToolEditControls {
    TV_CLASS(TMarksTipToolEdit, TSeriesToolEditor)
public:
    explicit TMarksTipToolEdit(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TTextShapeEditor* FormatEditor() const { return formatEditor_; }

protected:
    void Loaded() override;

private:
    TTextShapeEditor* formatEditor_ = nullptr;
};

void RegisterMarksTipToolEdit();
