/*
 * Edits a text shape: most controls have handlers of their own, while clipping and text format go
 * through property bindings. The host names the shape in Tag, and FormShow passes it to BindShape,
 * which fills the controls under the write guard. After that each edit handler asks Writable for
 * the shape and does nothing while the guard is held. The margins and format editors are made when
 * their page becomes active with a shape bound, and BindShape points existing ones at a new shape.
 * This form's own pages can also be lent to a host's page control.
 */
#include "chart/editor/TextShapeEditor.h"

#include "chart/canvas/CanvasServices.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/TextShapes.h"
#include "chart/core/ZebProcs.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/MarginsEditor.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShapeEditorUnit.h"
#include "chart/editor/StringsEditor.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// Combo rows and alignments: "Left", "Center", "Right".
constexpr TAlignment RowAlignments[] = {taLeftJustify, taCenter, taRightJustify};

// Searches the table instead of casting, because the rows do not follow the enum's values:
// taCenter is row 1. An alignment not in the table gives -1, which the change handlers treat as no
// choice.
int AlignmentRow(TAlignment alignment)
{
    for (int i = 0; i < 3; ++i)
        if (RowAlignments[i] == alignment) return i;
    return -1;
}

}  // namespace

TV_PUBLISHED(TTextShapeEditor)
{
    Method("FormShow", &TTextShapeEditor::FormShow);
    Method("PageControl1Change", &TTextShapeEditor::PageControl1Change);
    Method("PageFormatChange", &TTextShapeEditor::PageFormatChange);
    Method("CBVisibleClick", &TTextShapeEditor::CBVisibleClick);
    Method("CBAlignChange", &TTextShapeEditor::CBAlignChange);
    Method("MemoTextChange", &TTextShapeEditor::MemoTextChange);
    Method("CBTextAlignChange", &TTextShapeEditor::CBTextAlignChange);
    Method("Button1Click", &TTextShapeEditor::Button1Click);
    Method("TBAngleChange", &TTextShapeEditor::TBAngleChange);
    Method("CBCursorChange", &TTextShapeEditor::CBCursorChange);
    Method("SpeedButton1Click", &TTextShapeEditor::SpeedButton1Click);
}

TTextShapeEditor::TTextShapeEditor(TComponent* owner) : TSubjectPage(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TTextShapeEditor");
}

void TTextShapeEditor::Loaded()
{
    TSubjectPage::Loaded();
    TTextShapeEditorControls::FindControls(*this);
    Bindings().Bind(CBClip, "ClipText");
    Bindings().Bind(RGFormat, "TextFormat");
}

void TTextShapeEditor::BeforeDestruction()
{
    // Lent pages sit in another page control but still belong to this form, so they come home
    // before destruction goes on.
    lent_.Return();
    TSubjectPage::BeforeDestruction();
}

void TTextShapeEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    // Only removals matter below: a lent page or an embedded editor may be freed before this form,
    // and its pointer must not be used again.
    if (operation != opRemove) return;
    lent_.Forget(component);
    if (component == formatEditor_) formatEditor_ = nullptr;
    if (component == marginsEditor_) marginsEditor_ = nullptr;
}

TCustomTextShape* TTextShapeEditor::Shape() const { return dynamic_cast<TCustomTextShape*>(Subject()); }

void TTextShapeEditor::SetShapeToEdit(TCustomTextShape* shape)
{
    // Stored as a TObject address, the form in which TaggedObject reads it back. The controls stay
    // unchanged until the next showing.
    SetTag(reinterpret_cast<std::int64_t>(static_cast<TObject*>(shape)));
}

void TTextShapeEditor::FormShow(TObject*)
{
    // The Tag comes before the bound shape, so a shape given to SetShapeToEdit replaces the
    // earlier one at the next showing.
    TCustomTextShape* shape = TaggedSubject<TCustomTextShape>();
    if (!shape) shape = Shape();
    if (shape) BindShape(shape);
}

void TTextShapeEditor::BindShape(TCustomTextShape* shape)
{
    if (!shape) {
        ReadSubject(nullptr);
        return;
    }
    // A later showing binds the same shape.
    SetTag(reinterpret_cast<std::int64_t>(static_cast<TObject*>(shape)));
    // Nothing filled below writes back, the memo and the cursor list included.
    const auto hold = HoldWrites();
    // The embedded editors keep a binding of their own, so they must follow to the new shape or
    // they would go on editing the old one.
    if (formatEditor_) formatEditor_->BindShape(shape);
    if (marginsEditor_) marginsEditor_->BindMargins(shape->Margins());
    MemoText->Lines()->SetText(shape->Text());
    ReadSubject(shape, [this, shape] {
        CBTextAlign->SetItemIndex(AlignmentRow(shape->TextAlignment()));
        CBVisible->SetChecked(shape->Visible());
        CBAlign->SetItemIndex(AlignmentRow(shape->Alignment()));
        TBAngle->SetPosition(shape->Angle());
    });
    FillCursorCombo(*CBCursor, shape->Cursor());
}

// ---- pages ----

void TTextShapeEditor::LendPages(TPageControl& target) { lent_.Lend(*PageControl1, target); }

void TTextShapeEditor::PageControl1Change(TObject* Sender)
{
    auto* control = dynamic_cast<TPageControl*>(Sender);
    // When the pages are lent, the sender is the host's page control and its active page is the
    // one to prepare. With any other sender, PageControl1 decides.
    TTabSheet* page = control ? control->ActivePage() : PageControl1->ActivePage();
    TCustomTextShape* shape = Shape();
    if (!shape || !page) return;
    // The pointer tests keep a second visit from making another editor. If an editor was freed
    // meanwhile, Notification has cleared its pointer and the next visit makes a new one.
    if (page == TabMargins && !marginsEditor_) {
        marginsEditor_ = new TMarginsEditor(this);
        marginsEditor_->BindMargins(shape->Margins());
        marginsEditor_->SetAlign(alClient);
        EmbedForm(*marginsEditor_, *TabMargins);
    } else if (page == TabFormat && !formatEditor_) {
        formatEditor_ = AddShapeEditorPages(*PageFormat, shape);
        // The format editor is not owned by this form, so a free notification is requested;
        // Notification then clears formatEditor_ when the editor goes.
        formatEditor_->FreeNotification(this);
        formatEditor_->BindShape(shape);
        // The page that shows first has had no change event passed on, so its page step is run
        // here; otherwise its editor would wait for a later page change.
        formatEditor_->PC1Change(PageFormat);
    }
}

void TTextShapeEditor::PageFormatChange(TObject*)
{
    if (formatEditor_) formatEditor_->PC1Change(PageFormat);
}

// ---- edits ----

void TTextShapeEditor::MemoTextChange(TObject*)
{
    auto* s = Writable<TCustomTextShape>();
    if (!s) return;
    String text = MemoText->Text();
    // Line feeds are removed so that a carriage return alone separates the lines: "A\r\nB" reaches
    // the shape as "A\rB".
    std::erase(text, '\n');
    s->SetText(text);
}

void TTextShapeEditor::CBVisibleClick(TObject*)
{
    if (auto* s = Writable<TCustomTextShape>()) s->SetVisible(CBVisible->Checked());
}

void TTextShapeEditor::CBAlignChange(TObject*)
{
    // Row 2, for example, sets taRightJustify. With no row selected the index is -1 and must not
    // reach the table.
    if (auto* s = Writable<TCustomTextShape>(); s && CBAlign->ItemIndex() >= 0)
        s->SetAlignment(RowAlignments[CBAlign->ItemIndex()]);
}

void TTextShapeEditor::CBTextAlignChange(TObject*)
{
    if (auto* s = Writable<TCustomTextShape>(); s && CBTextAlign->ItemIndex() >= 0)
        s->SetTextAlignment(RowAlignments[CBTextAlign->ItemIndex()]);
}

void TTextShapeEditor::TBAngleChange(TObject*)
{
    if (auto* s = Writable<TCustomTextShape>()) s->SetAngle(TBAngle->Position());
}

void TTextShapeEditor::CBCursorChange(TObject*)
{
    // The cursor is found by the item's text and not by its row, so the order of the list does not
    // matter here.
    if (auto* s = Writable<TCustomTextShape>(); s && CBCursor->ItemIndex() >= 0)
        s->SetCursor(NameToCursor(s->Cursor(), CBCursor->Items()->Strings(CBCursor->ItemIndex())));
}

void TTextShapeEditor::SpeedButton1Click(TObject*)
{
    auto* s = Writable<TCustomTextShape>();
    if (!s) return;
    s->SetCursor(EditCursor(s, s->Cursor()));
    // The cursor is read back from the shape, so the combo shows what the shape now holds.
    SelectComboCursor(*CBCursor, s->Cursor());
}

void TTextShapeEditor::Button1Click(TObject*)
{
    TStringList lines;
    // The dialog works on a copy, so cancelling leaves the memo as it was. After OK only the memo
    // is set here; writing the text to the shape is left to MemoTextChange.
    lines.Assign(*MemoText->Lines());
    if (EditStrings(this, lines, false)) MemoText->Lines()->Assign(lines);
}

TTextShapeEditor* EmbedTextShapeEditor(TCustomTextShape* shape, TWinControl& sheet)
{
    auto* editor = new TTextShapeEditor(sheet.Owner());
    editor->SetAlign(alClient);
    // This only names the shape in Tag; binding it and filling the controls wait for FormShow.
    editor->SetShapeToEdit(shape);
    LocalizeControl(*editor);
    EmbedEditorForm(*editor, sheet, reinterpret_cast<std::int64_t>(static_cast<TObject*>(shape)));
    return editor;
}

void RegisterTextShapeEditor() { RegisterInControlGroup(TTextShapeEditor::StaticClass()); }
