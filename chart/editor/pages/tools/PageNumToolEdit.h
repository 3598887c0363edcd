#pragma once
// The page-number tool's page: the annotation page with a "Buttons" tab (show, width, the
// enabled and disabled buttons' brushes and their border), on which it opens.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"

class TPageNumTool;
class TPanel;

class TPageNumToolEdit : public TAnnotationToolEdit {
    TV_CLASS(TPageNumToolEdit, TAnnotationToolEdit)
public:
    explicit TPageNumToolEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void EWidthChange(TObject* Sender);
    void CBButtonsClick(TObject* Sender);
    void PageControl4Change(TObject* Sender);

    TTabSheet* TagPaging = nullptr;
    TPanel* Panel1 = nullptr;
    TCheckBox* CBButtons = nullptr;
    TEdit* EWidth = nullptr;
    TUpDown* UDButtonWidth = nullptr;
    TPageControl* PageControl4 = nullptr;
    TTabSheet* TabEnabled = nullptr;
    TTabSheet* TabDisabled = nullptr;
    TTabSheet* TabButtonPen = nullptr;

protected:
    void Loaded() override;

private:
    TPageNumTool* pageNum_ = nullptr;
    bool loading_ = false;
};

void RegisterPageNumToolEdit();
