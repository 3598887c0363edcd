#pragma once
// The video recorder's page: frame duration, compressor and quality, the file, and recording
// started and stopped here with the frame count kept current while it runs.
#include "platform/forms/Forms.h"

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TScrollBar;
class TSpeedButton;
class TVideoTool;

class TVideoToolEditor : public TForm {
    TV_CLASS(TVideoToolEditor, TForm)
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

    TScrollBar* SBMsec = nullptr;
    TLabel* Label2 = nullptr;
    TComboBox* CBCompress = nullptr;
    TButton* BEdit = nullptr;
    TComboBox* CBQuality = nullptr;
    TEdit* EFile = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TLabel* LFrame = nullptr;
    TButton* BStart = nullptr;
    TButton* BStop = nullptr;

    // The qualities the quality list offers, best first.
    static constexpr int Qualities[] = {10000, 9000, 8000, 6000, 4000};

protected:
    void Loaded() override;

private:
    void newFrame(TObject* Sender);
    // Gives the tool its previous frame handler back.
    void unchain();
    void recordButtons();

    TVideoTool* tool_ = nullptr;
    TNotifyEvent previousNewFrame_;
    bool chained_ = false;
    bool listed_ = false;
    bool loading_ = false;
};

void RegisterVideoToolEditor();
