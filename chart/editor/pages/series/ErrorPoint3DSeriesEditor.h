#pragma once
// The 3-D error point page: error width and units, colour each, the "Point" pointer tab and the
// six error pens (the 2-D four, front and back) chosen from a list.
#include "platform/forms/Forms.h"

class TCheckBox;
class TCustomErrorPoint3DSeries;
class TEdit;
class TListBox;
class TPageControl;
class TPenDialog;
class TRadioGroup;
class TSeriesPointerEditor;
class TTabSheet;
class TUpDown;

class TErrorPoint3DSeriesEditor : public TForm {
    TV_CLASS(TErrorPoint3DSeriesEditor, TForm)
public:
    explicit TErrorPoint3DSeriesEditor(TComponent* owner);

    TPenDialog* BorderEditor() const { return borderEditor_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void SEBarwidthChange(TObject* Sender);
    void RGWidthUnitClick(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void LBBordersClick(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TEdit* SEBarwidth = nullptr;
    TUpDown* UDBarWidth = nullptr;
    TRadioGroup* RGWidthUnit = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TTabSheet* TabBorders = nullptr;
    TListBox* LBBorders = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomErrorPoint3DSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }

    TCustomErrorPoint3DSeries* series_ = nullptr;
    TSeriesPointerEditor* pointPage_ = nullptr;  // with free notification
    TPenDialog* borderEditor_ = nullptr;          // owned by its tab
    bool updating_ = false;
};

void StartErrorPoint3DSeriesEditorUnit();
