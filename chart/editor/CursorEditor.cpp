/*
 * Converts between cursor numbers, their names and their pictures, and runs the dialog in which a
 * user picks one. Names appear in the combo without "cr" and get it back before a lookup, so
 * filling, selecting and reading must keep to the same rule. In the dialog, cursor_ holds the
 * choice: a combo change or a loaded file writes it, then changed() redraws the preview and calls
 * OnChange. SetCursor has to come before the dialog is shown, since FormShow fills the combo and
 * the preview from cursor_.
 */
#include "chart/editor/CursorEditor.h"

#include <algorithm>

#include "chart/core/ControlRoutines.h"
#include "chart/core/ZebProcs.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

const char* const ZebHandIdent = "crZebHand";
// The system cursor size.
constexpr int CursorSize = 32;

String withoutPrefix(const String& ident)
{
    // The case of the prefix is ignored, and a bare "cr" stays as it is, so the result is empty
    // only for an empty ident.
    return ident.size() > 2 && SameText(ident.substr(0, 2), "cr") ? ident.substr(2) : ident;
}

bool cursorNameToIdent(const String& ident, TCursor& cursor)
{
    if (SameText(ident, ZebHandIdent)) {
        cursor = crZebHand;
        return true;
    }
    return IdentToCursor(ident, cursor);
}

// A number the screen knows a cursor of: the standard ones, and the program's own.
bool screenHasCursor(TCursor cursor)
{
    // An unknown number is recognised by the screen answering with the default cursor's handle.
    // crDefault would fail that comparison with itself, so it is accepted first.
    return cursor == crDefault || Screen->Cursors(cursor) != Screen->Cursors(crDefault);
}

}  // namespace

TV_PUBLISHED(TMouseCursorEdit)
{
    Method("FormShow", &TMouseCursorEdit::FormShow);
    Method("CBCursorChange", &TMouseCursorEdit::CBCursorChange);
    Method("BLoadClick", &TMouseCursorEdit::BLoadClick);
}

TMouseCursorEdit::TMouseCursorEdit(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TMouseCursorEdit");
}

void TMouseCursorEdit::Loaded()
{
    TForm::Loaded();
    TMouseCursorEditControls::FindControls(*this);
}

void TMouseCursorEdit::FormShow(TObject*)
{
    FillCursorCombo(*CBCursor, cursor_);
    CursorToPicture(cursor_, *ImageCursor->Picture());
    // The combo is left out because NameToCursor looks its text up as an identifier; a translated
    // item would no longer be found.
    LocalizeControlExcept(*this, {CBCursor});
    const auto* component = dynamic_cast<const TComponent*>(EditedObject);
    // An edited object that is no component gets the button too; a component loses it while it is
    // being designed.
    BLoad->SetVisible(EditedObject && !(component && component->ComponentState().Contains(csDesigning)));
}

void TMouseCursorEdit::changed()
{
    CursorToPicture(cursor_, *ImageCursor->Picture());
    ImageCursor->Invalidate();
    if (OnChange) OnChange(*this);
}

void TMouseCursorEdit::CBCursorChange(TObject*)
{
    // The current cursor is the fallback, so text that names no cursor keeps it; changed() runs
    // even then.
    cursor_ = NameToCursor(cursor_, CBCursor->Text());
    changed();
}

void TMouseCursorEdit::BLoadClick(TObject*)
{
    if (!OpenDialog1->Execute()) return;
    const TCursor slot = FirstFreeCursorIndex();
    // An unreadable file raises before any slot is taken.
    Screen->SetCursors(slot, LoadCursorFromFile(OpenDialog1->FileName()));
    cursor_ = slot;
    // The new number has no name in the list, so no item may stay selected.
    CBCursor->SetItemIndex(-1);
    changed();
}

TCursor EditCursor(TObject* object, TCursor cursor)
{
    TOwnedPtr<TMouseCursorEdit> dialog(new TMouseCursorEdit(nullptr));
    dialog->SetCursor(cursor);
    dialog->EditedObject = object;
    CenterEditorForm(*dialog);
    dialog->ShowModal();
    return dialog->Cursor();
}

String CursorToIdentName(TCursor cursor)
{
    if (cursor == crZebHand) return ZebHandIdent;
    String ident;
    return CursorToIdent(cursor, ident) ? ident : String();
}

void FillCursorCombo(TComboBox& combo, TCursor cursor)
{
    TStrings& items = *combo.Items();
    items.BeginUpdate();
    items.Clear();
    GetCursorValues([&items](const String& ident) { items.Add(withoutPrefix(ident)); });
    items.Add(withoutPrefix(ZebHandIdent));
    items.EndUpdate();
    // Comes last because the index is searched among the items just added.
    SelectComboCursor(combo, cursor);
}

void SelectComboCursor(TComboBox& combo, TCursor cursor)
{
    const String ident = CursorToIdentName(cursor);
    combo.SetItemIndex(ident.empty() ? -1 : combo.Items()->IndexOf(withoutPrefix(ident)));
}

TCursor NameToCursor(TCursor fallback, const String& name)
{
    TCursor cursor = fallback;
    // "HandPoint" is looked up as "crHandPoint", the reverse of withoutPrefix.
    return cursorNameToIdent("cr" + name, cursor) ? cursor : fallback;
}

void CursorToPicture(TCursor cursor, TPicture& picture)
{
    TCursorImage image;
    if (!screenHasCursor(cursor) || !CursorHandleImage(Screen->Cursors(cursor), image)) {
        picture.SetGraphic(nullptr);
        return;
    }
    TBitmap bitmap(CursorSize, CursorSize, pf32bit);
    bitmap.SetAlphaFormat(afDefined);
    for (int y = 0; y < CursorSize; ++y) {
        Byte* row = bitmap.ScanLine(y);
        for (int x = 0; x < CursorSize; ++x) {
            // A smaller image is padded with transparent pixels to the right and below, and a
            // larger one is cropped to 32 by 32.
            const std::uint32_t argb =
                x < image.Width && y < image.Height ? image.Argb[static_cast<std::size_t>(y) * image.Width + x] : 0;
            // Bytes go blue, green, red, alpha: 0xFF102030 is stored as 30 20 10 FF.
            row[x * 4] = static_cast<Byte>(argb);
            row[x * 4 + 1] = static_cast<Byte>(argb >> 8);
            row[x * 4 + 2] = static_cast<Byte>(argb >> 16);
            row[x * 4 + 3] = static_cast<Byte>(argb >> 24);
        }
    }
    picture.SetGraphic(&bitmap);
}

TCursor FirstFreeCursorIndex()
{
    // The search starts just above the hand's number, so a loaded cursor never replaces the hand.
    TCursor slot = crZebHand + 1;
    while (screenHasCursor(slot)) ++slot;
    return slot;
}
