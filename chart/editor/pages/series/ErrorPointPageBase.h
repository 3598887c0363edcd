#pragma once
// What the 2-D and 3-D error point pages share: error width and units, colour each, the "Point"
// pointer tab and the error pens chosen from a list. Every control writes at once.
#include <vector>

#include "chart/editor/SubjectPage.h"

class TChartSeries;
class TCheckBox;
class TEdit;
class TErrorsBase;
class TListBox;
class TPageControl;
class TPenDialog;
class TPropertyBindings;
class TRadioGroup;
class TSeriesPointer;
class TSeriesPointerEditor;
class TTabSheet;
class TUpDown;
class TZebPen;

class TErrorPointPageBase : public TSubjectPage {
    TV_CLASS(TErrorPointPageBase, TSubjectPage)
public:
    TPenDialog* BorderEditor() const { return borderEditor_; }

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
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
    // The derived page reads its description.
    explicit TErrorPointPageBase(TComponent* owner) : TSubjectPage(owner) {}
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The series' errors go with it.
    void SubjectFreed() override;
    // Shows series' errors and adds its "Point" tab once; pens are the error pens in the order of
    // the list's rows.
    void ShowErrors(TChartSeries& series, TErrorsBase& errors, TSeriesPointer* pointer, std::vector<TZebPen*> pens);

private:
    std::vector<TZebPen*> pens_;     // the series'
    TSeriesPointerEditor* pointPage_ = nullptr;  // with free notification
    TPenDialog* borderEditor_ = nullptr;          // owned by its tab
    TPropertyBindings* errorBindings_ = nullptr;  // the series' errors, beside the series' own
};
