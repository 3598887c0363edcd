#pragma once
// The function page of the Data Source tab: a function chosen in the combo (or through the
// gallery), its sources (one series and its value list, or the two lists of a multi-source
// function), its option page on the "Options" tab; "&Apply" writes them all at once.
#include <vector>

#include "chart/core/ChartEvents.h"
#include "chart/editor/pages/functions/BaseSourceEditor.h"
#include "chart/editor/pages/functions/ZebFuncEditor.form.h"

class TSelectListForm;
class TStrings;

class TZebFuncEditor : public TBaseSourceEditor, public IChartEventListener, public TZebFuncEditorControls {
    TV_CLASS(TZebFuncEditor, TBaseSourceEditor)
public:
    explicit TZebFuncEditor(TComponent* owner);
    ~TZebFuncEditor() override;
    void BeforeDestruction() override;

    // The function class chosen in the combo (nullptr for "Copy").
    const TMetaClass* ChosenFunctionClass() const;
    TSelectListForm* SelectForm() const { return selectForm_; }
    TCustomForm* OptionPage() const { return optionPage_; }
    // The series of the series' owner that its chart accepts as sources, as title or name with
    // the series as object: all into single, those not yet its sources into available.
    static void ListCandidateSources(const TChartSeries& series, TStrings* single, TStrings* available);

    void HandleChartEvent(TZebEvent& event) override;

    void FormShow(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void CBSourcesChange(TObject* Sender) override;
    void BApplyClick(TObject* Sender) override;
    void SpeedButton1Click(TObject* Sender);
    void CBSingleChange(TObject* Sender);
    void CBValuesChange(TObject* Sender);
    void BNoneClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void TranslateTexts() override;

private:
    void fillFunctionList();
    void fillSourceLists();
    void selectValueSource();
    void applyFunctionChoice();
    void listen(TCustomAxisPanel* chart);
    // The combo's row of a function class (-1 when it is not offered).
    int rowOfClass(const TMetaClass* cls) const;

    std::vector<const TMetaClass*> functionClasses_;  // of the combo's rows after "Copy"
    TSelectListForm* selectForm_ = nullptr;
    TCustomForm* optionPage_ = nullptr;  // with free notification
    TCustomAxisPanel* listened_ = nullptr;
    bool updating_ = false;
};

void StartFunctionPagesUnit();
void StopFunctionPagesUnit();
