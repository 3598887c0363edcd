#pragma once
// Choosing the mouse cursor of a chart object: the cursor names of the editor pages' combos (the
// standard cursors and the engine's hand), and a dialog with a preview that can also load a cursor
// file into a free cursor number.
#include <functional>

#include "chart/editor/CursorEditor.form.h"
#include "platform/forms/Forms.h"

class TComboBox;
class TPicture;

class TMouseCursorEdit : public TForm, public TMouseCursorEditControls {
    TV_CLASS(TMouseCursorEdit, TForm)
public:
    explicit TMouseCursorEdit(TComponent* owner);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value) { cursor_ = value; }
    // The object whose cursor is chosen (may be none); loading files needs one.
    TObject* EditedObject = nullptr;
    // After every change of the cursor.
    std::function<void(TMouseCursorEdit&)> OnChange;

    void FormShow(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void BLoadClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    void changed();

    TCursor cursor_ = crDefault;
};

// The cursor chosen in the dialog for object (the starting cursor when none was chosen).
TCursor EditCursor(TObject* object, TCursor cursor);
// The cursor names without "cr" (the engine's hand included) with cursor selected.
void FillCursorCombo(TComboBox& combo, TCursor cursor);
// Selects the name of cursor; nothing for a number without a name.
void SelectComboCursor(TComboBox& combo, TCursor cursor);
// The cursor of a name without "cr"; fallback when no cursor has that name.
TCursor NameToCursor(TCursor fallback, const String& name);
// "crZebHand" for the engine's hand, else the standard identifier; empty for other numbers.
String CursorToIdentName(TCursor cursor);
// The picture of a cursor at the system cursor size; cleared when the cursor has no picture of
// its own (an unknown number, or a standard cursor the window system draws).
void CursorToPicture(TCursor cursor, TPicture& picture);
// The first number from 2021 up that no cursor uses yet.
TCursor FirstFreeCursorIndex();
