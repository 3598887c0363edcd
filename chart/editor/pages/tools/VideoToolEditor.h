#pragma once
// The video recorder's page: frame duration, compressor and quality, the file, and recording
// started and stopped here with the frame count kept current while it runs.
#include "chart/editor/pages/tools/VideoToolEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TVideoTool;

class TVideoToolEditor : public TSubjectPage, public TVideoToolEditorControls {
    TV_CLASS(TVideoToolEditor, TSubjectPage)
public:
    explicit TVideoToolEditor(TComponent* owner);
    void BeforeDestruction() override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void SBMsecChange(TObject* Sender);
    void CBCompressChange(TObject* Sender);
    void CBQualityChange(TObject* Sender);
    void EFileChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void BStartClick(TObject* Sender);
    void BStopClick(TObject* Sender);


    // The qualities the quality list offers, best first.
    static constexpr int Qualities[] = {10000, 9000, 8000, 6000, 4000};

protected:
    void Loaded() override;

private:
    void newFrame(TObject* Sender);
    // Gives the tool its previous frame handler back.
    void unchain();
    void recordButtons();
    TVideoTool* tool() const;

    TNotifyEvent previousNewFrame_;
    bool chained_ = false;
    bool listed_ = false;
};

void RegisterVideoToolEditor();
