/*
 * Drives the editor page that shows one chart title at a time and writes edits back to it.
 * SetTitle or the title combo picks title_, FillFromTitle copies its values into the controls, and
 * the change handlers carry control values the other way. The filling_ flag keeps these directions
 * apart: while it is true, editable() returns null and the handlers for position and margin do
 * nothing. It starts true and is cleared at the end of FormShow. The text editor created in the
 * constructor follows title_ through BindShape.
 */
#include "chart/editor/TitlesPage.h"

#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShapeEditorUnit.h"
#include "chart/editor/TextShapeEditor.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TFormZebTitle)
{
    Method("FormCreate", &TFormZebTitle::FormCreate);
    Method("FormShow", &TFormZebTitle::FormShow);
    Method("PageControlTitleChange", &TFormZebTitle::PageControlTitleChange);
    Method("CBTitlesChange", &TFormZebTitle::CBTitlesChange);
    Method("CBCustPosClick", &TFormZebTitle::CBCustPosClick);
    Method("ECustLeftChange", &TFormZebTitle::ECustLeftChange);
    Method("ECustTopChange", &TFormZebTitle::ECustTopChange);
    Method("EMarginChange", &TFormZebTitle::EMarginChange);
}

TFormZebTitle::TFormZebTitle(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TFormZebTitle");
    // Comes after the form is initialised because it dereferences PageControlTitle, a control
    // pointer that FindControls looks up in Loaded.
    createTextEditor();
}

TFormZebTitle::TFormZebTitle(TComponent* owner, TChartTitle* title, TCustomChart* chart) : TFormZebTitle(owner)
{
    chart_ = chart;
    title_ = title;
    LocalizeControlExcept(*this, {TitleTextControl(), PageControlTitle});
    textEditor_->BindShape(title);
}

void TFormZebTitle::Loaded()
{
    TForm::Loaded();
    TFormZebTitleControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBAdjust, "AdjustFrame");
}

void TFormZebTitle::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    // Drops the pointer when the text editor is removed, so the null checks in TitleTextControl,
    // FillFromTitle and PageControlTitleChange hold.
    if (operation == opRemove && component == textEditor_) textEditor_ = nullptr;
}

void TFormZebTitle::createTextEditor()
{
    textEditor_ = new TTextShapeEditor(this);
    textEditor_->LendPages(*PageControlTitle);
    PageControlTitle->SetActivePage(textEditor_->TabText);
}

TMemo* TFormZebTitle::TitleTextControl() const { return textEditor_ ? textEditor_->MemoText : nullptr; }

void TFormZebTitle::FormCreate(TObject*)
{
    filling_ = true;
    SetBorderStyle(bsNone);
    PageControlTitle->SetActivePage(TabPosition);
}

void TFormZebTitle::FormShow(TObject*)
{
    // Tag must be 0 or the address of a living TObject. With 0, or an object that is not a chart,
    // the cast gives null and the page stays without a title unless one was given earlier.
    if (!chart_) chart_ = dynamic_cast<TCustomChart*>(reinterpret_cast<TObject*>(Tag()));
    if (!title_ && chart_) title_ = chart_->Title();
    if (title_) SetTitle(title_);
    filling_ = false;
}

void TFormZebTitle::SetTitle(TChartTitle* title)
{
    title_ = title;
    if (!title) return;
    // Rows run Title, SubTitle, SubFoot, Foot, while TitleAt has SubFoot at 3, so index 3 maps to
    // row 2. Row 3 is also the result when there is no chart or no match.
    int row = 3;
    if (chart_ && title == chart_->TitleAt(0)) row = 0;
    else if (chart_ && title == chart_->TitleAt(1)) row = 1;
    else if (chart_ && title == chart_->TitleAt(3)) row = 2;
    CBTitles->SetItemIndex(row);
    FillFromTitle();
}

void TFormZebTitle::FillFromTitle()
{
    if (!title_) return;
    // Restores the previous value on leaving, so a fill during FormShow leaves the flag true and
    // one from the combo leaves it false.
    const TScopedValue guard(filling_, true);
    bindings_->Read(title_, [this] {
        CBCustPos->SetChecked(title_->CustomPosition());
        UDLeft->SetPosition(title_->Left());
        UDTop->SetPosition(title_->Top());
        UDMargin->SetPosition(title_->VertMargin());
    });
    refreshCustomPosition();
    if (textEditor_) textEditor_->BindShape(title_);
}

void TFormZebTitle::refreshCustomPosition()
{
    const TScopedValue guard(filling_, true);
    // Without a title this is false, which disables the left and top controls and enables the
    // margin ones.
    const bool custom = title_ && title_->CustomPosition();
    for (TControl* control : std::initializer_list<TControl*>{ECustLeft, UDLeft, ECustTop, UDTop})
        control->SetEnabled(custom);
    if (custom) {
        UDLeft->SetPosition(title_->Left());
        UDTop->SetPosition(title_->Top());
    }
    EMargin->SetEnabled(!custom);
    UDMargin->SetEnabled(!custom);
}

void TFormZebTitle::PageControlTitleChange(TObject*)
{
    if (textEditor_) textEditor_->PageControl1Change(PageControlTitle);
}

void TFormZebTitle::CBTitlesChange(TObject*)
{
    if (!chart_ || CBTitles->ItemIndex() < 0) return;
    switch (CBTitles->ItemIndex()) {
    case 0: title_ = chart_->Title(); break;
    case 1: title_ = chart_->SubTitle(); break;
    case 2: title_ = chart_->SubFoot(); break;
    default: title_ = chart_->Foot(); break;
    }
    FillFromTitle();
}

void TFormZebTitle::CBCustPosClick(TObject*)
{
    auto* t = editable();
    if (!t) return;
    t->SetCustomPosition(CBCustPos->Checked());
    refreshCustomPosition();
}

void TFormZebTitle::ECustLeftChange(TObject*)
{
    auto* t = editable();
    // The position is read from the up-down, not from the edit's text, and written only when it
    // differs from the title's.
    if (t && t->CustomPosition() && UDLeft->Position() != t->Left()) t->SetLeft(UDLeft->Position());
}

void TFormZebTitle::ECustTopChange(TObject*)
{
    auto* t = editable();
    if (t && t->CustomPosition() && UDTop->Position() != t->Top()) t->SetTop(UDTop->Position());
}

void TFormZebTitle::EMarginChange(TObject*)
{
    if (auto* t = editable(); t && Showing()) t->SetVertMargin(UDMargin->Position());
}

void RegisterTitlesPage() { RegisterInControlGroup(TFormZebTitle::StaticClass()); }
