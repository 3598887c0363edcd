#pragma once
// The page of bar and horizontal bar series (and their descendants): colours, cylinder and cone,
// the bar style with its gallery, sizes, marks, border and effects; it adds the "Stack" page as the
// series form's second tab. Every control writes at once.
#include "chart/editor/pages/series/BarSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCustomBarSeries;
class TPenDialog;

class TBarSeriesEditor : public TSubjectPage, public TBarSeriesEditorControls {
    TV_CLASS(TBarSeriesEditor, TSubjectPage)
public:
    explicit TBarSeriesEditor(TComponent* owner);

    TCustomBarSeries* Series() const { return edited(); }
    // The "Stack" page this page added (nullptr when none).
    TCustomForm* StackPage() const { return stackPage_; }
    // Cleared by derived pages that want no "Stack" tab, before the page shows.
    void SetStackTab(bool value) { stackTab_ = value; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void CBBarStyleChange(TObject* Sender);
    void BarGalleryChangeChart(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void cbMarksOnBarClick(TObject* Sender);
    void cbLocationChange(TObject* Sender);
    void CBRoundClick(TObject* Sender);
    void cbBarRoundChange(TObject* Sender);
    void CBDefColorClick(TObject* Sender);
    // What the colour button's binding runs after the dialog wrote the colour.
    void BBarColorClick(TObject* Sender);
    void TBConeChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    TCustomBarSeries* edited() const;
    // The series while the page is not loading its controls.
    TCustomBarSeries* writable() const;
    void refreshDefaultColor();
    void enableBevel();
    void enableRound();
    void fillGallery();
    TCustomForm* stackPage_ = nullptr;     // with free notification
    TPenDialog* borderEditor_ = nullptr;
    bool gallerySelecting_ = false;
    bool stackTab_ = true;
};

void StartBarSeriesEditorUnit();
