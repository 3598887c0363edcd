#pragma once
// The print preview panel's own options: moving, resizing, the picture while dragging, the
// orientation, the paper colour, the panel's look (the panel page) and the margin lines' pen.
#include "chart/editor/PreviewPanelEditor.form.h"
#include "platform/forms/Forms.h"

class TZebPreviewPanel;
class TPropertyBindings;

class TFormPreviewPanelEditor : public TForm, public TFormPreviewPanelEditorControls {
    TV_CLASS(TFormPreviewPanelEditor, TForm)
public:
    explicit TFormPreviewPanelEditor(TComponent* owner);
    TFormPreviewPanelEditor(TComponent* owner, TZebPreviewPanel* panel);

    TZebPreviewPanel* Panel() const { return panel_; }

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TZebPreviewPanel* panel_ = nullptr;  // not owned
    TPropertyBindings* bindings_ = nullptr;
};

void RegisterPreviewPanelEditor();
