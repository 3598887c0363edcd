#include "chart/editor/pages/tools/DataTableEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SymbolEditor.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/DataTableTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"

TV_PUBLISHED(TDataTableEditor)
{
    Method("FormCreate", &TDataTableEditor::FormCreate);
    Method("FormShow", &TDataTableEditor::FormShow);
    Method("CBAutoPosClick", &TDataTableEditor::CBAutoPosClick);
    Method("Edit1Change", &TDataTableEditor::Edit1Change);
    Method("Edit2Change", &TDataTableEditor::Edit2Change);
    Method("PageControl1Change", &TDataTableEditor::PageControl1Change);
}

TDataTableEditor::TDataTableEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TDataTableEditor");
}

void TDataTableEditor::Loaded()
{
    TForm::Loaded();
    TDataTableEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBLegVisible, "Legend.Visible");
    bindings_->Bind(CBInverted, "Inverted");
    bindings_->Bind(CBFontColor, "Legend.FontSeriesColor");
    bindings_->Bind(CBOtherSide, "Legend.OtherSide");
}

void TDataTableEditor::FormCreate(TObject*)
{
    updating_ = true;
    SetAlign(alClient);
}

void TDataTableEditor::FormShow(TObject*)
{
    updating_ = true;
    tool_ = dynamic_cast<TDataTableTool*>(reinterpret_cast<TObject*>(Tag()));
    // The position by hand: the automatic check box sets whether it is edited at all.
    bindings_->Read(tool_, [this] {
        CBAutoPos->SetChecked(tool_->AutoPosition());
        CBAutoPosClick(CBAutoPos);
        UDLeft->SetPosition(tool_->Left());
        UDTop->SetPosition(tool_->Top());
    });
    if (tool_) {
        if (!symbolEditor_) symbolEditor_ = EmbedSymbolEditor(tool_->Legend()->Symbol(), *TabSymbol);
        else symbolEditor_->BindSymbol(tool_->Legend()->Symbol());
        if (!fontEditor_) fontEditor_ = EmbedFontEditor(*TabText);
        fontEditor_->BindFont(tool_->Font());
        if (!legendFontEditor_) legendFontEditor_ = EmbedFontEditor(*TabLegendText);
        legendFontEditor_->BindFont(tool_->Legend()->Font());
    }
    PageControl2->SetActivePage(TabSheet4);
    PageControl1->SetActivePage(TabSheet1);
    updating_ = false;
}

void TDataTableEditor::CBAutoPosClick(TObject*)
{
    if (!tool_) return;
    const bool automatic = CBAutoPos->Checked();
    tool_->SetAutoPosition(automatic);
    if (!automatic) {
        UDLeft->SetPosition(tool_->Left());
        UDTop->SetPosition(tool_->Top());
    }
    for (TControl* control : {static_cast<TControl*>(Edit1), static_cast<TControl*>(Edit2),
                              static_cast<TControl*>(UDLeft), static_cast<TControl*>(UDTop)})
        control->SetEnabled(!automatic);
}

void TDataTableEditor::Edit1Change(TObject*)
{
    if (tool_ && !updating_ && !tool_->AutoPosition()) tool_->SetLeft(UDLeft->Position());
}

void TDataTableEditor::Edit2Change(TObject*)
{
    if (tool_ && !updating_ && !tool_->AutoPosition()) tool_->SetTop(UDTop->Position());
}

void TDataTableEditor::PageControl1Change(TObject*)
{
    if (!tool_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabRows) EmbedPenTabOnce(*TabRows, tool_->RowPen());
    if (tab == TabColumns) EmbedPenTabOnce(*TabColumns, tool_->ColumnPen());
}

void RegisterDataTableEditor() { RegisterInControlGroup(TDataTableEditor::StaticClass()); }
