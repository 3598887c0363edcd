#pragma once
// The cursor tool's page: style and sizes, snapping, mouse, its pen and its axis annotation; the
// series selector of the series-tool page above.
#include "chart/editor/pages/tools/CursorToolEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TCursorTool;
class TPenDialog;
class TAnnotationToolEdit;

class TCursorToolEditor : public TSeriesToolEditor, public TCursorToolEditorControls {
    TV_CLASS(TCursorToolEditor, TSeriesToolEditor)
public:
    explicit TCursorToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    // The embedded editors, nullptr until their tabs were first shown.
    TPenDialog* PenEditor() const { return penEditor_; }
    TAnnotationToolEdit* AnnotationPage() const { return annotationPage_; }

protected:
    void Loaded() override;
    void SeriesChanged() override { enableSnap(); }

private:
    TCursorTool* cursor() const;
    void enableSnap();
    void enableScope();

    TPenDialog* penEditor_ = nullptr;
    TAnnotationToolEdit* annotationPage_ = nullptr;
};

void RegisterCursorToolEditor();
