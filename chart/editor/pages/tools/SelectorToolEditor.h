#pragma once
// The selector tool's page: handle pen and colour, handle size, dragging, resizing and cursor.
#include "chart/editor/pages/tools/SelectorToolEditor.form.h"
#include "platform/forms/Forms.h"

class TPropertyBindings;
class TSelectorTool;

class TSelectorToolEditor : public TForm, public TSelectorToolEditorControls {
    TV_CLASS(TSelectorToolEditor, TForm)
public:
    explicit TSelectorToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);


protected:
    void Loaded() override;

private:
    TSelectorTool* tool_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
};

void RegisterSelectorToolEditor();
