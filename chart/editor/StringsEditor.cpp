/*
 * Runs one modal memo dialog for two kinds of data, a list of lines and a single string.
 * EditStrings and EditText differ only in the two callbacks they give to RunStringsEditor, which
 * fills the memo, shows the dialog and hands the result back. The caller's data changes only after
 * OK in an editable run; the clipboard and file buttons work on the memo alone.
 */
#include "chart/editor/StringsEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/core/ZebConst.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "platform/classes/Published.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/rtl/StringList.h"
#include "platform/forms/FormComponents.h"

// The stored form description refers to its event handlers by these names, so a handler renamed
// here must be renamed there too.
TV_PUBLISHED(TStringsEditor)
{
    Method("FormCreate", &TStringsEditor::FormCreate);
    Method("FormKeyDown", &TStringsEditor::FormKeyDown);
    Method("Button3Click", &TStringsEditor::Button3Click);
    Method("Button4Click", &TStringsEditor::Button4Click);
    Method("Button5Click", &TStringsEditor::Button5Click);
}

TStringsEditor::TStringsEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TStringsEditor"); }

void TStringsEditor::Loaded()
{
    TForm::Loaded();
    TStringsEditorControls::FindControls(*this);
    SetActiveControl(Memo1);
}

void TStringsEditor::FormCreate(TObject*)
{
    const String filter = TxtTextFile + "|*.txt";
    OpenDialog1->SetFilter(filter);
    OpenDialog1->SetTitle(TxtSelectTextFile);
    SaveDialog1->SetFilter(filter);
    SaveDialog1->SetTitle(TxtSaveAsTextFile);
}

void TStringsEditor::FormKeyDown(TObject*, Word& key, TShiftState)
{
    if (key != VK_ESCAPE) return;
    // A zeroed key counts as handled, so Escape cancels the dialog and is not processed further.
    key = 0;
    SetModalResult(mrCancel);
}

void TStringsEditor::Button3Click(TObject*)
{
    const String selected = Memo1->SelText();
    // With nothing selected, the whole text is copied.
    Clipboard()->SetAsText(selected.empty() ? Memo1->Text() : selected);
}

void TStringsEditor::Button4Click(TObject*)
{
    if (OpenDialog1->Execute()) Memo1->Lines()->LoadFromFile(OpenDialog1->FileName());
}

void TStringsEditor::Button5Click(TObject*)
{
    if (SaveDialog1->Execute()) Memo1->Lines()->SaveToFile(SaveDialog1->FileName());
}

namespace {

template <class Fill, class Take>
bool RunStringsEditor(TComponent* owner, bool readOnly, Fill fill, Take take)
{
    TOwnedPtr<TStringsEditor> dialog(new TStringsEditor(owner));
    if (owner && !owner->Owner())
        if (auto* form = dynamic_cast<TCustomForm*>(dialog.get())) CenterEditorForm(*form);
    fill(*dialog->Memo1);
    dialog->Memo1->SetReadOnly(readOnly);
    LocalizeControl(*dialog);
    const bool ok = dialog->ShowModal() == mrOk;
    // A read-only run can still return true, but it leaves the caller's data as it was.
    if (ok && !readOnly) take(*dialog->Memo1);
    return ok;
}

}  // namespace

bool EditStrings(TComponent* owner, TStrings& lines, bool readOnly)
{
    // Both callbacks capture by reference; they run before this call returns, so lines outlives
    // them.
    return RunStringsEditor(
        owner, readOnly, [&](TMemo& memo) { memo.Lines()->Assign(lines); },
        [&](TMemo& memo) { lines.Assign(*memo.Lines()); });
}

bool EditText(TComponent* owner, String& text, bool readOnly)
{
    return RunStringsEditor(
        owner, readOnly, [&](TMemo& memo) { memo.SetText(text); }, [&](TMemo& memo) { text = memo.Text(); });
}
