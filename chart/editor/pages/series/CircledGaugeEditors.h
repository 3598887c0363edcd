#pragma once
// The page of the circled gauge series (value, range, angles, needle, labels, ticks, centre, end
// point and dial, with the circled page as the "Circled" tab) and the page of the activity gauge
// (its back colour, with the pie page as the "Activity Gauge" tab).
#include "chart/editor/pages/series/ActivityGaugeSeriesEditor.form.h"
#include "chart/editor/pages/series/GaugeSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCircledSeriesEditor;
class TGaugeSeries;
class TPieSeriesEditor;

class TGaugeSeriesEditor : public TSubjectPage, public TGaugeSeriesEditorControls {
    TV_CLASS(TGaugeSeriesEditor, TSubjectPage)
public:
    explicit TGaugeSeriesEditor(TComponent* owner);

    TCircledSeriesEditor* CircledPage() const { return circledPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Edit11Change(TObject* Sender);
    void Edit4Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Edit5Change(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TGaugeSeries* series() const;
    TGaugeSeries* writable() const;

    TCircledSeriesEditor* circledPage_ = nullptr;  // with free notification
};

class TActivityGaugeSeriesEditor : public TSubjectPage, public TActivityGaugeSeriesEditorControls {
    TV_CLASS(TActivityGaugeSeriesEditor, TSubjectPage)
public:
    explicit TActivityGaugeSeriesEditor(TComponent* owner);

    TPieSeriesEditor* PiePage() const { return piePage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TPieSeriesEditor* piePage_ = nullptr;  // with free notification
};

void StartCircledGaugeEditorsUnit();
