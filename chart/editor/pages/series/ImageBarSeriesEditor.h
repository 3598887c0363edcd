#pragma once
// The page of the image bar series: the bars' picture (browse or clear, filters, a texture from
// the gallery), tiled or stretched, transparent; the bar page as the series form's "Bar" tab.
#include "chart/editor/pages/series/ImageBarSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TBarSeriesEditor;
class TImageBarSeries;

class TImageBarSeriesEditor : public TSubjectPage, public TImageBarSeriesEditorControls {
    TV_CLASS(TImageBarSeriesEditor, TSubjectPage)
public:
    explicit TImageBarSeriesEditor(TComponent* owner);

    TBarSeriesEditor* BarPage() const { return barPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void BBrowseClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TImageBarSeries* edited() const;
    // Enabling, captions and preview after the picture changed.
    void refreshPicture();
    TBarSeriesEditor* barPage_ = nullptr;  // with free notification
};

void StartImageBarSeriesEditorUnit();
