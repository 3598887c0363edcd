#include "chart/editor/pages/tools/ScrollbarEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/ScrollBar.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TScrollbarEditor)
{
    Method("FormCreate", &TScrollbarEditor::FormCreate);
    Method("FormShow", &TScrollbarEditor::FormShow);
    Method("CBBevelChange", &TScrollbarEditor::CBBevelChange);
    Method("CBAutoClick", &TScrollbarEditor::CBAutoClick);
    Method("Edit1Change", &TScrollbarEditor::Edit1Change);
    Method("Edit2Change", &TScrollbarEditor::Edit2Change);
    Method("EThumbSizeChange", &TScrollbarEditor::EThumbSizeChange);
    Method("CBStyleChange", &TScrollbarEditor::CBStyleChange);
    Method("CBArrowsClick", &TScrollbarEditor::CBArrowsClick);
    Method("ERoundSizeChange", &TScrollbarEditor::ERoundSizeChange);
    Method("PageControl1Change", &TScrollbarEditor::PageControl1Change);
    Method("PageControl2Change", &TScrollbarEditor::PageControl2Change);
    Method("PageThumbChange", &TScrollbarEditor::PageThumbChange);
}

TScrollbarEditor::TScrollbarEditor(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TScrollbarEditor");
}

void TScrollbarEditor::Loaded()
{
    TForm::Loaded();
    TScrollbarEditorControls::FindControls(*this);
}

void TScrollbarEditor::HideThumbSizeControls()
{
    LThumbSize->SetVisible(false);
    EThumbSize->SetVisible(false);
    UDThumbSize->SetVisible(false);
}

void TScrollbarEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabSheet3);
    PageControl2->SetActivePage(TabBorder);
    PageThumb->SetActivePage(TabThumbOptions);
}

void TScrollbarEditor::FormShow(TObject*)
{
    bar_ = dynamic_cast<TZebScrollBar*>(reinterpret_cast<TObject*>(Tag()));
    if (!bar_) return;
    const TScopedValue loading(loading_, true);
    CBBevel->SetItemIndex(static_cast<int>(bar_->Bevel()));
    CBAuto->SetChecked(bar_->AutoRepeat());
    UDSize->SetPosition(bar_->Size());
    UDDelay->SetPosition(bar_->InitialDelay());
    UDThumbSize->SetPosition(bar_->Thumb()->Size());
    ButtonColor1->LinkProperty(bar_, "BackColor");
    CBStyle->SetItemIndex(static_cast<int>(bar_->Thumb()->Style()));
    CBArrows->SetChecked(bar_->Arrows());
    UDRoundSize->SetPosition(bar_->RoundSize());
}

void TScrollbarEditor::CBBevelChange(TObject*)
{
    if (bar_ && !loading_ && CBBevel->ItemIndex() >= 0) bar_->SetBevel(static_cast<TBevelCut>(CBBevel->ItemIndex()));
}

void TScrollbarEditor::CBAutoClick(TObject*)
{
    if (bar_ && !loading_) bar_->SetAutoRepeat(CBAuto->Checked());
}

void TScrollbarEditor::Edit1Change(TObject*)
{
    if (bar_ && !loading_) bar_->SetSize(UDSize->Position());
}

void TScrollbarEditor::Edit2Change(TObject*)
{
    if (bar_ && !loading_) bar_->SetInitialDelay(UDDelay->Position());
}

void TScrollbarEditor::EThumbSizeChange(TObject*)
{
    if (bar_ && !loading_) bar_->SetThumbSize(UDThumbSize->Position());
}

void TScrollbarEditor::CBStyleChange(TObject*)
{
    if (bar_ && !loading_ && CBStyle->ItemIndex() >= 0)
        bar_->Thumb()->SetStyle(static_cast<TScrollThumbStyle>(CBStyle->ItemIndex()));
}

void TScrollbarEditor::CBArrowsClick(TObject*)
{
    if (bar_ && !loading_) bar_->SetArrows(CBArrows->Checked());
}

void TScrollbarEditor::ERoundSizeChange(TObject*)
{
    if (bar_ && !loading_) bar_->SetRoundSize(UDRoundSize->Position());
}

void TScrollbarEditor::PageControl1Change(TObject*)
{
    if (PageControl1->ActivePage() == TabFormat) PageControl2Change(PageControl2);
    if (PageControl1->ActivePage() == TabSheet2) PageThumbChange(PageThumb);
}

void TScrollbarEditor::PageControl2Change(TObject*)
{
    if (!bar_) return;
    TTabSheet* tab = PageControl2->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, bar_->Pen());
    if (tab == TabBack) EmbedBrushTabOnce(*TabBack, bar_->Brush());
    if (tab == TabArrows) EmbedBrushTabOnce(*TabArrows, bar_->ArrowBrush());
    if (tab == TabDisabled) EmbedBrushTabOnce(*TabDisabled, bar_->DisabledArrow());
}

void TScrollbarEditor::PageThumbChange(TObject*)
{
    if (!bar_) return;
    TTabSheet* tab = PageThumb->ActivePage();
    if (tab == TabThumbBorder) EmbedPenTabOnce(*TabThumbBorder, bar_->Thumb()->Pen());
    if (tab == TabThumbPattern) EmbedBrushTabOnce(*TabThumbPattern, bar_->Thumb()->Brush());
}

void RegisterScrollbarEditor() { RegisterInControlGroup(TScrollbarEditor::StaticClass()); }
