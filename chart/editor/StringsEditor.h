#pragma once
// A modal plain-text editor for a list of lines or one text, also used read-only to show a text.
// It copies to the clipboard and loads or saves a text file.
#include "chart/editor/StringsEditor.form.h"
#include "platform/forms/Forms.h"

class TStrings;

class TStringsEditor : public TForm, public TStringsEditorControls {
    TV_CLASS(TStringsEditor, TForm)
public:
    // Builds the dialog from its stored description.
    explicit TStringsEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);


protected:
    void Loaded() override;
};

// Shows lines in the dialog (centred on owner when it is a top-level form); with OK and not
// read-only the lines take the memo's lines. True when closed with OK.
bool EditStrings(TComponent* owner, TStrings& lines, bool readOnly);
// The same for one text.
bool EditText(TComponent* owner, String& text, bool readOnly);
