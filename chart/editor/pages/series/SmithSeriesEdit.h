#pragma once
// The page of Smith series: the C and R circles' labels, pens and fonts, the reactance symbol,
// colours, transparency, nulls, draw style, the pointer and the frame's pens and brush. It adds
// the "Circled" tab to the series form once. Every control writes at once.
#include "chart/editor/pages/series/CircledLineOptions.h"
#include "chart/editor/pages/series/SmithSeriesEdit.form.h"
#include "chart/editor/SubjectPage.h"

class TCircledSeriesEditor;
class TSmithSeries;

class TSmithSeriesEdit : public TSubjectPage, public TSmithSeriesEditControls {
    TV_CLASS(TSmithSeriesEdit, TSubjectPage)
public:
    explicit TSmithSeriesEdit(TComponent* owner);

    TCircledSeriesEditor* CircledPage() const { return circledPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void BCFontClick(TObject* Sender);
    void BRFontClick(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBNullsChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    TSmithSeries* edited() const;
    TSmithSeries* writable() const;

    TCircledSeriesEditor* circledPage_ = nullptr;  // with free notification
    TCircledLineOptions lineOptions_;
};

void StartSmithSeriesEditUnit();
