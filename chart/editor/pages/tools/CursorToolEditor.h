#pragma once
// The cursor tool's page: style and sizes, snapping, mouse, its pen and its axis annotation; the
// series selector of the series-tool page above.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TCheckBox;
class TCursorTool;
class TEdit;
class TPageControl;
class TPenDialog;
class TTabSheet;
class TUpDown;
class TAnnotationToolEdit;

class TCursorToolEditor : public TSeriesToolEditor {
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

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabAnnotation = nullptr;
    TComboFlat* CBStyle = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDHorizSize = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UDVertSize = nullptr;
    TEdit* EScope = nullptr;
    TUpDown* UDScope = nullptr;
    TComboFlat* CBScopeStyle = nullptr;
    TCheckBox* CBFullRepaint = nullptr;
    TCheckBox* CBZ = nullptr;
    TCheckBox* CBSnap = nullptr;
    TComboFlat* CBSnapStyle = nullptr;
    TCheckBox* CBFollow = nullptr;
    TEdit* EPixels = nullptr;
    TUpDown* UDClick = nullptr;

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
