#pragma once
// The fader's page: speed, colour, direction and first pause, and a fade started from here; it
// puts itself in front of the tool's stop handler while it lives.
#include "chart/editor/pages/tools/FaderEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TFaderTool;

class TFaderEditor : public TSubjectPage, public TFaderEditorControls {
    TV_CLASS(TFaderEditor, TSubjectPage)
public:
    explicit TFaderEditor(TComponent* owner);
    void BeforeDestruction() override;

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void SBSpeedChange(TObject* Sender);
    void BStartClick(TObject* Sender);
    void BResetClick(TObject* Sender);


protected:
    void Loaded() override;
    // A freed tool's stop handler is gone with it.
    void SubjectFreed() override { chained_ = false; }

private:
    void stopped(TObject* Sender);
    // Gives the tool its previous stop handler back.
    void unchain();
    void showSpeed();
    TFaderTool* tool() const;

    TNotifyEvent previousStop_;
    bool chained_ = false;
};

void RegisterFaderEditor();
