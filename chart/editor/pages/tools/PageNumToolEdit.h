#pragma once
// The page-number tool's page: the annotation page with a "Buttons" tab (show, width, the
// enabled and disabled buttons' brushes and their border), on which it opens.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/PageNumToolEdit.form.h"

class TPageNumTool;

class TPageNumToolEdit : public TAnnotationToolEdit, public TPageNumToolEditControls {
    TV_CLASS(TPageNumToolEdit, TAnnotationToolEdit)
public:
    explicit TPageNumToolEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void PageControl4Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TPageNumTool* pageNum() const;
};

void RegisterPageNumToolEdit();
