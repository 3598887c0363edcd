#pragma once
// The data table tool's page: position, the table's legend column with its symbol and font, the
// table's font and its row and column pens. The embedded editors are made once and bound again at
// each showing.
#include "platform/forms/Forms.h"

class TCheckBox;
class TDataTableTool;
class TEdit;
class TPageControl;
class TSymbolEditor;
class TTabSheet;
class TUpDown;
class TZebFontEditor;

class TDataTableEditor : public TForm {
    TV_CLASS(TDataTableEditor, TForm)
public:
    explicit TDataTableEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBAutoPosClick(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void CBLegVisibleClick(TObject* Sender);
    void CBInvertedClick(TObject* Sender);
    void CBFontColorClick(TObject* Sender);
    void CBOtherSideClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TTabSheet* TabText = nullptr;
    TTabSheet* TabRows = nullptr;
    TTabSheet* TabColumns = nullptr;
    TPageControl* PageControl2 = nullptr;
    TTabSheet* TabSheet4 = nullptr;
    TTabSheet* TabSymbol = nullptr;
    TTabSheet* TabLegendText = nullptr;
    TCheckBox* CBInverted = nullptr;
    TCheckBox* CBAutoPos = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UDLeft = nullptr;
    TUpDown* UDTop = nullptr;
    TCheckBox* CBLegVisible = nullptr;
    TCheckBox* CBFontColor = nullptr;
    TCheckBox* CBOtherSide = nullptr;

    TSymbolEditor* SymbolEditor() const { return symbolEditor_; }
    TZebFontEditor* FontEditor() const { return fontEditor_; }
    TZebFontEditor* LegendFontEditor() const { return legendFontEditor_; }

protected:
    void Loaded() override;

private:
    TDataTableTool* tool_ = nullptr;
    bool updating_ = true;
    TSymbolEditor* symbolEditor_ = nullptr;
    TZebFontEditor* fontEditor_ = nullptr;
    TZebFontEditor* legendFontEditor_ = nullptr;
};

void RegisterDataTableEditor();
