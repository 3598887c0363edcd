/*
 * Edits an Excel data source: file name, worksheet, and the cell ranges of values and labels.
 * FormShow makes sure a source of the right class exists and loads the edits from it, with state_
 * set so that the change handlers do not take the loading for typing. FillWorkSheets opens the
 * workbook to list its sheets, and choosing a sheet unlocks the range edits. BApplyClick checks
 * the input, then closes the source, rewrites it, attaches it and opens it again, in that order.
 */
#include "chart/editor/pages/functions/ExcelSourceForm.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/HourGlass.h"
#include "chart/core/ZebConst.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/io/ExcelSource.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "platform/system/Workbook.h"

TV_PUBLISHED(TExcelSourceForm)
{
    Method("BBrowseClick", &TExcelSourceForm::BBrowseClick);
    Method("CBWorkSheetChange", &TExcelSourceForm::CBWorkSheetChange);
    Method("EFileNameChange", &TExcelSourceForm::EFileNameChange);
    Method("ERangeChange", &TExcelSourceForm::ERangeChange);
}

TExcelSourceForm::TExcelSourceForm(TComponent* owner) : TBaseSourceEditor(owner)
{
    InitEditorForm(*this, "TExcelSourceForm");
}

void TExcelSourceForm::Loaded()
{
    TBaseSourceEditor::Loaded();
    if (!FindComponent("EFileName")) return;  // the base's description, read first
    TExcelSourceFormControls::FindControls(*this);
}

// Gives null when there is no current source or it is of another class, so callers have to test
// the result.
TZebExcelSource* TExcelSourceForm::ExcelSource() const { return dynamic_cast<TZebExcelSource*>(Source()); }

void TExcelSourceForm::FormCreate(TObject* sender)
{
    TBaseSourceEditor::FormCreate(sender);
    // The source class is fixed on this page, so the base's chooser and its label are hidden.
    LLabel->Hide();
    CBSources->Hide();
}

void TExcelSourceForm::FormShow(TObject* sender)
{
    TBaseSourceEditor::FormShow(sender);
    // The static_cast relies on EnsureSourceOfClass returning an object of the class it was given.
    auto* source = static_cast<TZebExcelSource*>(EnsureSourceOfClass(TZebExcelSource::StaticClass()));
    state_ = true;  // the edits are loaded, not typed
    EFileName->SetText(source->FileName());
    EValFrom->SetText(source->RangeFrom());
    EValTo->SetText(source->RangeTo());
    ELabFrom->SetText(source->LabelsFrom());
    ELabTo->SetText(source->LabelsTo());
    if (!source->FileName().empty()) {
        FillWorkSheets();
        // IndexOf gives -1 when the stored sheet is not in the workbook; the combo then shows no
        // selection and the handler below is not called.
        const int row = CBWorkSheet->Items()->IndexOf(source->WorkSheet());
        CBWorkSheet->SetItemIndex(row);
        // Called directly to unlock the range edits for the stored sheet; state_ is still true, so
        // Apply is not enabled by it.
        if (row >= 0) CBWorkSheetChange(CBWorkSheet);
    }
    enableWorkSheets();
    state_ = false;
    // Apply starts enabled when there is no series or the series does not use this source yet; a
    // source already attached needs an edit first.
    BApply->SetEnabled(!Series() || Series()->DataSource() != source);
}

// The workbook file itself is read: no spreadsheet application is started, none is left to quit.
void TExcelSourceForm::FillWorkSheets()
{
    // Cleared before the file is tested, so an empty or unknown file name leaves an empty,
    // disabled list rather than the sheets of the previous file.
    CBWorkSheet->Items()->Clear();
    const String fileName = Trim(EFileName->Text());
    if (!fileName.empty() && FileExists(fileName)) {
        HourGlass wait;
        const std::unique_ptr<TWorkbookReader> workbook = TWorkbookReader::Open(fileName);
        for (const String& name : workbook->SheetNames()) CBWorkSheet->Items()->Add(name);
    }
    CBWorkSheet->SetEnabled(CBWorkSheet->Items()->Count() > 0);
}

void TExcelSourceForm::enableWorkSheets()
{
    const String fileName = Trim(EFileName->Text());
    // Runs on every edit of the file name, so it tests only the file's existence and the list
    // already loaded; the workbook is read in FillWorkSheets alone.
    CBWorkSheet->SetEnabled(!fileName.empty() && FileExists(fileName) && CBWorkSheet->Items()->Count() > 0);
}

void TExcelSourceForm::BBrowseClick(TObject*)
{
    TOwnedPtr<TOpenDialog> dialog(new TOpenDialog(this));
    dialog->SetDefaultExt("xls");
    dialog->SetFilter("Microsoft Excel files|*.xls|Microsoft Excel files|*.xlsx");
    dialog->SetOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    dialog->SetFileName(EFileName->Text());
    // Cancelling leaves the file name and the sheet list as they were.
    if (!dialog->Execute()) return;
    EFileName->SetText(dialog->FileName());
    FillWorkSheets();
    enableWorkSheets();
}

void TExcelSourceForm::CBWorkSheetChange(TObject*)
{
    // A range means nothing without a sheet, so the four edits follow the selection even while the
    // page is loading.
    SetControlsEnabled(CBWorkSheet->ItemIndex() >= 0, {EValFrom, EValTo, ELabFrom, ELabTo});
    if (!state_) BApply->SetEnabled(true);
}

void TExcelSourceForm::EFileNameChange(TObject*)
{
    if (state_) return;
    BApply->SetEnabled(true);
    enableWorkSheets();
}

void TExcelSourceForm::ERangeChange(TObject*)
{
    if (!state_) BApply->SetEnabled(true);
}

void TExcelSourceForm::BApplyClick(TObject*)
{
    // All checks come before the source is touched, so a rejected input leaves it open and
    // unchanged. The label ranges are optional and are not checked.
    const String fileName = Trim(EFileName->Text());
    if (fileName.empty()) {
        if (EFileName->CanFocus()) EFileName->SetFocus();
        throw Exception(TxtExcelFileEmpty);
    }
    if (CBWorkSheet->ItemIndex() < 0) throw Exception(TxtExcelWorkSheetMustBeSpecified);
    if (Trim(EValFrom->Text()).empty() || Trim(EValTo->Text()).empty()) throw Exception(TxtRangeMustBeSpecifiedIe);
    TZebExcelSource* source = ExcelSource();
    if (!source) return;
    HourGlass wait;
    // The source is closed before its settings change and opened only after the last one is set
    // and it is attached, so it never loads from a mix of old and new settings.
    source->CloseSource();
    source->SetFileName(fileName);
    source->SetWorkSheet(CBWorkSheet->Items()->Get(CBWorkSheet->ItemIndex()));
    source->SetRangeFrom(Trim(EValFrom->Text()));
    source->SetRangeTo(Trim(EValTo->Text()));
    source->SetLabelsFrom(Trim(ELabFrom->Text()));
    source->SetLabelsTo(Trim(ELabTo->Text()));
    AttachSource(source);
    source->OpenSource();
    // Reached only if opening did not throw; after a failure Apply stays enabled for another try.
    BApply->SetEnabled(false);
}

void StartExcelSourceFormUnit() { RegisterInControlGroup(TExcelSourceForm::StaticClass()); }
