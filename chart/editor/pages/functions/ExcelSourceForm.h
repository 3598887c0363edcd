#pragma once
// The page of the workbook source: the file (.xlsx or .xls), its worksheet (listed from the
// workbook file itself), the value and label ranges; "&Apply" loads the points.
#include "chart/editor/pages/functions/BaseSourceEditor.h"
#include "chart/editor/pages/functions/ExcelSourceForm.form.h"

class TZebExcelSource;

class TExcelSourceForm : public TBaseSourceEditor, public TExcelSourceFormControls {
    TV_CLASS(TExcelSourceForm, TBaseSourceEditor)
public:
    explicit TExcelSourceForm(TComponent* owner);

    TZebExcelSource* ExcelSource() const;
    // Lists the worksheets of the workbook named in EFileName.
    void FillWorkSheets();

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void BApplyClick(TObject* Sender) override;
    void BBrowseClick(TObject* Sender);
    void CBWorkSheetChange(TObject* Sender);
    void EFileNameChange(TObject* Sender);
    void ERangeChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    void enableWorkSheets();
};

void StartExcelSourceFormUnit();
