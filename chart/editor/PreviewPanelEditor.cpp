/*
 * Edits the options of one preview panel through a form whose simple controls are tied to
 * published properties by name. Loaded sets up those ties without needing a panel, and FormShow
 * later fills the controls from it. The two larger editors, for the panel's look and the margin
 * pen, are built only when their tabs are first opened. With no panel set, the handlers read and
 * embed nothing.
 */
#include "chart/editor/PreviewPanelEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/ChartPagesUnit.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PanelPage.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PreviewPanel.h"
#include "chart/editor/PropertyBindings.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"

TV_PUBLISHED(TFormPreviewPanelEditor)
{
    Method("FormShow", &TFormPreviewPanelEditor::FormShow);
    Method("PageControl1Change", &TFormPreviewPanelEditor::PageControl1Change);
}

TFormPreviewPanelEditor::TFormPreviewPanelEditor(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TFormPreviewPanelEditor");
}

TFormPreviewPanelEditor::TFormPreviewPanelEditor(TComponent* owner, TZebPreviewPanel* panel)
    : TFormPreviewPanelEditor(owner)
{
    // Set only after the delegated constructor has returned, so nothing that runs during form
    // setup can see the panel.
    panel_ = panel;
}

void TFormPreviewPanelEditor::Loaded()
{
    TForm::Loaded();
    TFormPreviewPanelEditorControls::FindControls(*this);
    // Owned by the form, which frees it.
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBAllowMove, "AllowMove");
    bindings_->Bind(CBAllowResize, "AllowResize");
    bindings_->Bind(CBShowImage, "ShowImage");
    bindings_->Bind(CBDragImage, "DragImage");
    bindings_->Bind(CBAsBitmap, "AsBitmap");
    bindings_->Bind(RGOrientation, "Orientation");
}

void TFormPreviewPanelEditor::FormShow(TObject*)
{
    PageControl1->SetActivePage(TabOptions);
    if (!panel_) return;
    bindings_->Read(panel_);
    BPaperColor->LinkProperty(panel_, "PaperColor");
    LocalizeControl(*this);
}

void TFormPreviewPanelEditor::PageControl1Change(TObject*)
{
    if (!panel_) return;
    // An empty tab means its editor has not been built yet; returning to a filled tab must not
    // embed a second one.
    if (PageControl1->ActivePage() == TabPanel && TabPanel->ControlCount() == 0)
        EmbedPanelEditor(this, *TabPanel, panel_);
    else if (PageControl1->ActivePage() == TabMargins && TabMargins->ControlCount() == 0)
        EmbedPenEditor(panel_->Margins(), *TabMargins);
}

void RegisterPreviewPanelEditor() { RegisterInControlGroup(TFormPreviewPanelEditor::StaticClass()); }
