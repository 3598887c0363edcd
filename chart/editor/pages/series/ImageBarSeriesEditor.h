#pragma once
// The page of the image bar series: the bars' picture (browse or clear, filters, a texture from
// the gallery), tiled or stretched, transparent; the bar page as the series form's "Bar" tab.
#include "chart/editor/pages/series/ImageBarSeriesEditor.form.h"
#include "platform/forms/Forms.h"

class TBarSeriesEditor;
class TImageBarSeries;
class TPropertyBindings;

class TImageBarSeriesEditor : public TForm, public TImageBarSeriesEditorControls {
    TV_CLASS(TImageBarSeriesEditor, TForm)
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
    // Enabling, captions and preview after the picture changed.
    void refreshPicture();

    TImageBarSeries* series_ = nullptr;
    TBarSeriesEditor* barPage_ = nullptr;  // with free notification
    TPropertyBindings* bindings_ = nullptr;
};

void StartImageBarSeriesEditorUnit();
