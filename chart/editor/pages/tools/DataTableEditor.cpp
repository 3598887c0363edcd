/*
 * Edits a data table tool partly through property bindings and partly by hand. The position is
 * handled by hand because the automatic check box decides whether it can be edited; the symbol and
 * font editors are embedded at the first showing with a tool and bound again later. Pen editors
 * wait until their tab is opened. FormShow fills everything under one write hold, and Loaded must
 * have found the controls before that.
 */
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

TDataTableEditor::TDataTableEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TDataTableEditor");
}

void TDataTableEditor::Loaded()
{
    TSubjectPage::Loaded();
    TDataTableEditorControls::FindControls(*this);
    // The dotted names reach through the tool to its legend, whose properties are bound like the
    // tool's own.
    Bindings().Bind(CBLegVisible, "Legend.Visible");
    Bindings().Bind(CBInverted, "Inverted");
    Bindings().Bind(CBFontColor, "Legend.FontSeriesColor");
    Bindings().Bind(CBOtherSide, "Legend.OtherSide");
}

TDataTableTool* TDataTableEditor::tool() const { return dynamic_cast<TDataTableTool*>(Subject()); }

void TDataTableEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TDataTableEditor::FormShow(TObject*)
{
    // Nothing typed is written while the page and its embedded editors are filled.
    const auto hold = HoldWrites();
    auto* tool = TaggedSubject<TDataTableTool>();
    // The position by hand: the automatic check box sets whether it is edited at all.
    ReadSubject(tool, [&] {
        CBAutoPos->SetChecked(tool->AutoPosition());
        // Called directly so that the enabled state of the position controls follows the tool at
        // each showing, even if setting the check box fires no click.
        CBAutoPosClick(CBAutoPos);
        UDLeft->SetPosition(tool->Left());
        UDTop->SetPosition(tool->Top());
    });
    if (tool) {
        // Embedding takes the symbol at once, so only a later showing needs BindSymbol. The font
        // editors are made without a font and are therefore bound in both cases.
        if (!symbolEditor_) symbolEditor_ = EmbedSymbolEditor(tool->Legend()->Symbol(), *TabSymbol);
        else symbolEditor_->BindSymbol(tool->Legend()->Symbol());
        if (!fontEditor_) fontEditor_ = EmbedFontEditor(*TabText);
        fontEditor_->BindFont(tool->Font());
        if (!legendFontEditor_) legendFontEditor_ = EmbedFontEditor(*TabLegendText);
        legendFontEditor_->BindFont(tool->Legend()->Font());
    }
    // Each showing starts from these two tabs, whichever were left open.
    PageControl2->SetActivePage(TabSheet4);
    PageControl1->SetActivePage(TabSheet1);
}

void TDataTableEditor::CBAutoPosClick(TObject*)
{
    // Uses tool() rather than Writable because FormShow calls this under its write hold, when the
    // controls must still be switched.
    TDataTableTool* tool = this->tool();
    if (!tool) return;
    const bool automatic = CBAutoPos->Checked();
    tool->SetAutoPosition(automatic);
    // Leaving automatic mode starts editing from where the table is now: with Left 40 and Top 10
    // the up-downs take 40 and 10.
    if (!automatic) {
        UDLeft->SetPosition(tool->Left());
        UDTop->SetPosition(tool->Top());
    }
    for (TControl* control : {static_cast<TControl*>(Edit1), static_cast<TControl*>(Edit2),
                              static_cast<TControl*>(UDLeft), static_cast<TControl*>(UDTop)})
        control->SetEnabled(!automatic);
}

void TDataTableEditor::Edit1Change(TObject*)
{
    // The up-down does not count in automatic mode, so a change there is dropped instead of moving
    // the table.
    if (TDataTableTool* tool = Writable<TDataTableTool>(); tool && !tool->AutoPosition()) tool->SetLeft(UDLeft->Position());
}

void TDataTableEditor::Edit2Change(TObject*)
{
    if (TDataTableTool* tool = Writable<TDataTableTool>(); tool && !tool->AutoPosition()) tool->SetTop(UDTop->Position());
}

void TDataTableEditor::PageControl1Change(TObject*)
{
    TDataTableTool* tool = this->tool();
    if (!tool) return;
    TTabSheet* tab = PageControl1->ActivePage();
    // The pen is looked up when its tab is opened, and the tab gets its editor once.
    if (tab == TabRows) EmbedPenTabOnce(*TabRows, tool->RowPen());
    if (tab == TabColumns) EmbedPenTabOnce(*TabColumns, tool->ColumnPen());
}

void RegisterDataTableEditor() { RegisterInControlGroup(TDataTableEditor::StaticClass()); }
