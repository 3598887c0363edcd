#include "chart/editor/pages/tools/ScrollbarEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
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

TV_PUBLISHED(TScrollbarEditor)
{
    Method("FormCreate", &TScrollbarEditor::FormCreate);
    Method("FormShow", &TScrollbarEditor::FormShow);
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBBevel, "Bevel");
    bindings_->Bind(CBAuto, "AutoRepeat");
    bindings_->Bind(UDSize, "Size");
    bindings_->Bind(UDDelay, "InitialDelay");
    bindings_->Bind(UDThumbSize, "ThumbSize");
    bindings_->Bind(CBStyle, "Thumb.Style");
    bindings_->Bind(CBArrows, "Arrows");
    bindings_->Bind(UDRoundSize, "RoundSize");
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
    bindings_->Read(bar_, [this] { ButtonColor1->LinkProperty(bar_, "BackColor"); });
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
