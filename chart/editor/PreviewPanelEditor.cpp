#include "chart/editor/PreviewPanelEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/ChartPagesUnit.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PanelPage.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PreviewPanel.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TFormPreviewPanelEditor)
{
    Method("FormShow", &TFormPreviewPanelEditor::FormShow);
    Method("PageControl1Change", &TFormPreviewPanelEditor::PageControl1Change);
    Method("CBAllowMoveClick", &TFormPreviewPanelEditor::CBAllowMoveClick);
    Method("CBAllowResizeClick", &TFormPreviewPanelEditor::CBAllowResizeClick);
    Method("CBShowImageClick", &TFormPreviewPanelEditor::CBShowImageClick);
    Method("CBDragImageClick", &TFormPreviewPanelEditor::CBDragImageClick);
    Method("CBAsBitmapClick", &TFormPreviewPanelEditor::CBAsBitmapClick);
    Method("RGOrientationClick", &TFormPreviewPanelEditor::RGOrientationClick);
}

TFormPreviewPanelEditor::TFormPreviewPanelEditor(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    filling_ = true;
    InitEditorForm(*this, "TFormPreviewPanelEditor");
    filling_ = false;
}

TFormPreviewPanelEditor::TFormPreviewPanelEditor(TComponent* owner, TZebPreviewPanel* panel)
    : TFormPreviewPanelEditor(owner)
{
    panel_ = panel;
}

void TFormPreviewPanelEditor::Loaded()
{
    TForm::Loaded();
    TFormPreviewPanelEditorControls::FindControls(*this);
}

void TFormPreviewPanelEditor::FormShow(TObject*)
{
    PageControl1->SetActivePage(TabOptions);
    if (!panel_) return;
    const TScopedValue guard(filling_, true);
    CBAllowMove->SetChecked(panel_->AllowMove());
    CBAllowResize->SetChecked(panel_->AllowResize());
    CBShowImage->SetChecked(panel_->ShowImage());
    CBDragImage->SetChecked(panel_->DragImage());
    CBAsBitmap->SetChecked(panel_->AsBitmap());
    RGOrientation->SetItemIndex(panel_->Orientation());
    BPaperColor->LinkProperty(panel_, "PaperColor");
    LocalizeControl(*this);
}

void TFormPreviewPanelEditor::PageControl1Change(TObject*)
{
    if (!panel_) return;
    if (PageControl1->ActivePage() == TabPanel && TabPanel->ControlCount() == 0)
        EmbedPanelEditor(this, *TabPanel, panel_);
    else if (PageControl1->ActivePage() == TabMargins && TabMargins->ControlCount() == 0)
        EmbedPenEditor(panel_->Margins(), *TabMargins);
}

void TFormPreviewPanelEditor::CBAllowMoveClick(TObject*)
{
    if (!filling_ && panel_) panel_->SetAllowMove(CBAllowMove->Checked());
}

void TFormPreviewPanelEditor::CBAllowResizeClick(TObject*)
{
    if (!filling_ && panel_) panel_->SetAllowResize(CBAllowResize->Checked());
}

void TFormPreviewPanelEditor::CBShowImageClick(TObject*)
{
    if (!filling_ && panel_) panel_->SetShowImage(CBShowImage->Checked());
}

void TFormPreviewPanelEditor::CBDragImageClick(TObject*)
{
    if (!filling_ && panel_) panel_->SetDragImage(CBDragImage->Checked());
}

void TFormPreviewPanelEditor::CBAsBitmapClick(TObject*)
{
    if (!filling_ && panel_) panel_->SetAsBitmap(CBAsBitmap->Checked());
}

void TFormPreviewPanelEditor::RGOrientationClick(TObject*)
{
    const int index = RGOrientation->ItemIndex();
    if (!filling_ && panel_ && index >= ppoDefault && index <= ppoLandscape)
        panel_->SetOrientation(static_cast<TZebPreviewPanelOrientation>(index));
}

void RegisterPreviewPanelEditor() { RegisterInControlGroup(TFormPreviewPanelEditor::StaticClass()); }
