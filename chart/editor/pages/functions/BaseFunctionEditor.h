#pragma once
// The base of the option pages of calculation functions. Unlike series pages they write nothing
// until the function page's "&Apply": the page loads the function in Tag on show (FillControls),
// every change enables "&Apply" (EnableApply), and the close query "&Apply" runs writes all values
// inside one suspension of the function's recalculation (ApplyControls). The period page, the
// default of every function without a page of its own, and two small pages derive from it.
#include "chart/editor/pages/functions/AverageFuncEditor.form.h"
#include "chart/editor/pages/functions/BaseFunctionEditor.form.h"
#include "chart/editor/pages/functions/CustomFunctionEditor.form.h"
#include "chart/editor/pages/functions/ZebFunctionEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TEdit;
class TStrings;
class TZebFuncEditor;
class TZebFunction;

class TBaseFunctionEditor : public TSubjectPage, public TBaseFunctionEditorControls {
    TV_CLASS(TBaseFunctionEditor, TSubjectPage)
public:
    explicit TBaseFunctionEditor(TComponent* owner);

    // The function edited (the subject): from Tag at showing, or made by "&Apply" for the series.
    TZebFunction* Function() const;
    // The function page owning this page (nullptr when used alone).
    TZebFuncEditor* FunctionPage() const;
    // Enables the function page's "&Apply".
    void EnableApply();
    // The series of the function's chart that editors show, with their objects.
    void FillSeriesItems(TStrings& items) const;

    virtual void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);


protected:
    void Loaded() override;
    virtual void ApplyControls() {}
    // Fills the controls from Function(), under the page's guard.
    virtual void FillControls() {}
    // A number from an edit for ApplyControls. Other text is refused as the number boxes refuse it
    // and raises EAbort: nothing is applied and the boxes show the function's values again.
    double NumberOf(const TEdit& edit, const String& field) const;
};

// Every function without a page of its own: how the points are grouped into periods.
class TZebFunctionEditor : public TBaseFunctionEditor, public TZebFunctionEditorControls {
    TV_CLASS(TZebFunctionEditor, TBaseFunctionEditor)
public:
    explicit TZebFunctionEditor(TComponent* owner);

    void CBStyleChange(TObject* Sender);
    void ENumChange(TObject* Sender);
    void CBAlignChange(TObject* Sender);
    // The period as a range, chosen in the axis increment dialog.
    void BChangeClick(TObject* Sender);


protected:
    void Loaded() override;
    void ApplyControls() override;
    void FillControls() override;

private:
    void enableNumber();
};

// The average function's page: the period page and whether nulls count.
class TAverageFuncEditor : public TZebFunctionEditor, public TAverageFuncEditorControls {
    TV_CLASS(TAverageFuncEditor, TZebFunctionEditor)
public:
    explicit TAverageFuncEditor(TComponent* owner);
    void CBNullsClick(TObject* Sender);


protected:
    void Loaded() override;
    void ApplyControls() override;
    void FillControls() override;
};

// The page of the function that makes its points from a formula: start, step and count.
class TCustomFunctionEditor : public TBaseFunctionEditor, public TCustomFunctionEditorControls {
    TV_CLASS(TCustomFunctionEditor, TBaseFunctionEditor)
public:
    explicit TCustomFunctionEditor(TComponent* owner);
    void EStartChange(TObject* Sender);
    void EStepChange(TObject* Sender);
    void ENumChange(TObject* Sender);


protected:
    void Loaded() override;
    void ApplyControls() override;
    void FillControls() override;
};

void StartBaseFunctionEditorUnit();
