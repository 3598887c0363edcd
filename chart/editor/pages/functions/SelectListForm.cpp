/*
 * Drives a form with two lists: its handlers carry items from one to the other and shift the
 * current row of ToList up or down. Each handler that edits the lists ends in changed(), which
 * refreshes the buttons and then calls the change callback if one is set. Plain clicks and showing
 * the form refresh the buttons without reporting a change.
 */
#include "chart/editor/pages/functions/SelectListForm.h"

#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/SpeedButton.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(TSelectListForm)
{
    Method("FormCreate", &TSelectListForm::FormCreate);
    Method("FormShow", &TSelectListForm::FormShow);
    Method("FromListDblClick", &TSelectListForm::FromListDblClick);
    Method("ToListDblClick", &TSelectListForm::ToListDblClick);
    Method("FromListClick", &TSelectListForm::FromListClick);
    Method("ToListClick", &TSelectListForm::ToListClick);
    Method("BRightOneClick", &TSelectListForm::BRightOneClick);
    Method("BRightAllClick", &TSelectListForm::BRightAllClick);
    Method("BLeftOneClick", &TSelectListForm::BLeftOneClick);
    Method("BLeftAllClick", &TSelectListForm::BLeftAllClick);
    Method("BMoveUPClick", &TSelectListForm::BMoveUPClick);
    Method("BMoveDownClick", &TSelectListForm::BMoveDownClick);
}

TSelectListForm::TSelectListForm(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TSelectListForm"); }

void TSelectListForm::Loaded()
{
    TForm::Loaded();
    TSelectListFormControls::FindControls(*this);
}

void TSelectListForm::FormCreate(TObject*) { LoadArrowBitmaps(*BMoveUP->Glyph(), *BMoveDown->Glyph()); }

void TSelectListForm::FormShow(TObject*)
{
    UpdateButtons();
    TListBox* focus = FromList->Items()->Count() > 0 ? FromList : ToList;
    if (focus->CanFocus()) focus->SetFocus();
}

void TSelectListForm::UpdateButtons()
{
    const bool from = FromList->Items()->Count() > 0;
    const bool to = ToList->Items()->Count() > 0;
    BRightOne->SetEnabled(from);
    BRightAll->SetEnabled(from);
    BLeftOne->SetEnabled(to);
    BLeftAll->SetEnabled(to);
    // Moving needs a neighbour on that side: with three items, row 0 enables only down, row 2 only
    // up, and no current row (-1) neither.
    const int row = ToList->ItemIndex();
    BMoveUP->SetEnabled(row > 0);
    BMoveDown->SetEnabled(row >= 0 && row < ToList->Items()->Count() - 1);
}

void TSelectListForm::changed()
{
    UpdateButtons();
    if (onChange_) onChange_(this);
}

void TSelectListForm::BRightOneClick(TObject*)
{
    MoveSelectedListItems(*FromList, *ToList);
    // Focus moves on before changed() runs, because that call disables BRightOne once FromList is
    // empty.
    if (FromList->Items()->Count() == 0 && ToList->CanFocus()) ToList->SetFocus();
    changed();
}

void TSelectListForm::BRightAllClick(TObject*)
{
    MoveAllListItems(*FromList->Items(), *ToList->Items());
    changed();
}

void TSelectListForm::BLeftOneClick(TObject*)
{
    MoveSelectedListItems(*ToList, *FromList);
    changed();
}

void TSelectListForm::BLeftAllClick(TObject*)
{
    MoveAllListItems(*ToList->Items(), *FromList->Items());
    changed();
}

void TSelectListForm::FromListDblClick(TObject*)
{
    BRightOneClick(BRightOne);
    // The current row decides the up and down buttons, so they are refreshed again after the last
    // row is made current.
    if (ToList->Items()->Count() > 0) ToList->SetItemIndex(ToList->Items()->Count() - 1);
    UpdateButtons();
}

void TSelectListForm::ToListDblClick(TObject*) { BLeftOneClick(BLeftOne); }

void TSelectListForm::FromListClick(TObject*) { UpdateButtons(); }

void TSelectListForm::ToListClick(TObject*) { UpdateButtons(); }

// Swaps the current row with the one step away, -1 or 1. With three items, row 2 and step 1 give
// 3, which is out of range, so nothing moves and no change is reported.
void TSelectListForm::moveSelected(int step)
{
    const int row = ToList->ItemIndex();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= ToList->Items()->Count()) return;
    ToList->Items()->Exchange(row, other);
    // The selection follows the item, so repeated clicks keep moving the same one.
    ToList->SetItemIndex(other);
    ToList->SetSelected(other, true);
    changed();
}

void TSelectListForm::BMoveUPClick(TObject*) { moveSelected(-1); }

void TSelectListForm::BMoveDownClick(TObject*) { moveSelected(1); }
