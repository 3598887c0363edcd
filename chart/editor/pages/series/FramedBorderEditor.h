#pragma once
// The editor of a framed border (the ring frame of round series and gauges): visibility, width,
// circle or rectangle, its three brushes, shadow, emboss and its own pattern.
#include "chart/editor/pages/series/FramedBorderEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TFramedBorder;

class TFramedBorderEditor : public TSubjectPage, public TFramedBorderEditorControls {
    TV_CLASS(TFramedBorderEditor, TSubjectPage)
public:
    explicit TFramedBorderEditor(TComponent* owner);

    // The border edited (not owned); set before the page shows.
    void SetBorder(TFramedBorder* border) { border_ = border; }
    TFramedBorder* Border() const { return border_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
    void SubjectFreed() override { border_ = nullptr; }

private:
    TFramedBorder* border_ = nullptr;
};

// A border page for border embedded into sheet (owned by the sheet's owner).
TFramedBorderEditor* EmbedFramedBorderEditor(TWinControl& sheet, TFramedBorder* border);
