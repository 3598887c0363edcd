#pragma once
// The data table tool's page: position, the table's legend column with its symbol and font, the
// table's font and its row and column pens. The embedded editors are made once and bound again at
// each showing.
#include "chart/editor/pages/tools/DataTableEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TDataTableTool;
class TSymbolEditor;
class TZebFontEditor;

class TDataTableEditor : public TSubjectPage, public TDataTableEditorControls {
    TV_CLASS(TDataTableEditor, TSubjectPage)
public:
    explicit TDataTableEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBAutoPosClick(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    TSymbolEditor* SymbolEditor() const { return symbolEditor_; }
    TZebFontEditor* FontEditor() const { return fontEditor_; }
    TZebFontEditor* LegendFontEditor() const { return legendFontEditor_; }

protected:
    void Loaded() override;

private:
    TDataTableTool* tool() const;

    TSymbolEditor* symbolEditor_ = nullptr;
    TZebFontEditor* fontEditor_ = nullptr;
    TZebFontEditor* legendFontEditor_ = nullptr;
};

void RegisterDataTableEditor();
