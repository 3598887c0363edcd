#pragma once
// The cursor tool's page: style and sizes, snapping, mouse, its pen and its axis annotation; the
// series selector of the series-tool page above.
#include "chart/editor/pages/tools/CursorToolEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TCursorTool;
class TPenDialog;
class TUpDown;
class TAnnotationToolEdit;

class TCursorToolEditor : public TSeriesToolEditor, public TCursorToolEditorControls {
    TV_CLASS(TCursorToolEditor, TSeriesToolEditor)
public:
    explicit TCursorToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBSnapClick(TObject* Sender);
    void CBSnapStyleChange(TObject* Sender);
    void CBZClick(TObject* Sender);
    void CBFollowClick(TObject* Sender);
    void EPixelsChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void EScopeChange(TObject* Sender);
    void CBScopeStyleChange(TObject* Sender);
    void CBFullRepaintClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    // The embedded editors, nullptr until their tabs were first shown.
    TPenDialog* PenEditor() const { return penEditor_; }
    TAnnotationToolEdit* AnnotationPage() const { return annotationPage_; }

protected:
    void Loaded() override;
    void SeriesChanged() override { enableSnap(); }

private:
    void enableSnap();
    void enableScope();
    // An up-down's edit changed: setter with the up-down's position, with a tool.
    void writeSize(TUpDown& upDown, void (TCursorTool::*setter)(int));

    TCursorTool* cursor_ = nullptr;
    TPenDialog* penEditor_ = nullptr;
    TAnnotationToolEdit* annotationPage_ = nullptr;
    bool loading_ = false;
};

void RegisterCursorToolEditor();
