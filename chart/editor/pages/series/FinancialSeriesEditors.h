/*
 * Declares three pages that each combine TSubjectPage, which supplies the edited series, with a
 * generated-style controls base that supplies the control members. Loaded prepares the controls,
 * FormShow fills them, and the other handlers write back or embed editors. TPointFigureEditor also
 * holds pointers to tabs outside its own form, which is why it alone handles Notification and
 * FormDestroy.
 */
#pragma once
// The pages of the financial standard series: candles (styles and their enabling, colours and
// gradients, sizes, border and high-low lines), high-low areas, and point and figure boxes.
#include "chart/editor/pages/series/CandleEditor.form.h"
#include "chart/editor/pages/series/HighLowEditor.form.h"
#include "chart/editor/pages/series/PointFigureEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCandleSeries;
class THighLowSeries;
class TPointFigureSeries;
class TPropertyBindings;
class TSeriesPointerEditor;

class TCandleEditor : public TSubjectPage, public TCandleEditorControls {
    TV_CLASS(TCandleEditor, TSubjectPage)
public:
    explicit TCandleEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void RGStyleClick(TObject* Sender);
    void SEDepthChange(TObject* Sender);
    void CBAutoSizeClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    // Looked up afresh on each call, so no pointer to the series is kept that could go stale.
    TCandleSeries* edited() const;
    // The series while the page shows and is not loading.
    TCandleSeries* writable() const;
    // Call it after any change of style or auto size, as both decide which controls are enabled.
    void refreshEnabling();
};

class THighLowEditor : public TSubjectPage, public THighLowEditorControls {
    TV_CLASS(THighLowEditor, TSubjectPage)
public:
    explicit THighLowEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageHighChange(TObject* Sender);
    void PageLowChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    THighLowSeries* edited() const;
};

class TPointFigureEditor : public TSubjectPage, public TPointFigureEditorControls {
    TV_CLASS(TPointFigureEditor, TSubjectPage)
public:
    explicit TPointFigureEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void EBoxSizeChange(TObject* Sender);
    void EReversalChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TPointFigureSeries* edited() const;
    // Adds the condition that the page is showing; the text handlers use this one, not edited().
    TPointFigureSeries* writable() const;
    // Null until a FormShow with a parent adds the tab, and again once that tab is freed.
    TSeriesPointerEditor* upPage_ = nullptr;    // with free notification
    TSeriesPointerEditor* downPage_ = nullptr;  // with free notification
};

void StartFinancialSeriesEditorsUnit();
