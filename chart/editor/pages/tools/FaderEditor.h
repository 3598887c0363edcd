#pragma once
// The fader's page: speed, colour, direction and first pause, and a fade started from here; it
// puts itself in front of the tool's stop handler while it lives.
#include "platform/forms/Forms.h"

class TButton;
class TButtonColor;
class TCheckBox;
class TEdit;
class TFaderTool;
class TLabel;
class TRadioGroup;
class TScrollBar;
class TUpDown;

class TFaderEditor : public TForm {
    TV_CLASS(TFaderEditor, TForm)
public:
    explicit TFaderEditor(TComponent* owner);
    void BeforeDestruction() override;

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void SBSpeedChange(TObject* Sender);
    void CBParentClick(TObject* Sender);
    void RGStyleClick(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void BStartClick(TObject* Sender);
    void BResetClick(TObject* Sender);

    TScrollBar* SBSpeed = nullptr;
    TLabel* Label2 = nullptr;
    TButtonColor* ButtonColor1 = nullptr;
    TCheckBox* CBParent = nullptr;
    TRadioGroup* RGStyle = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDDelay = nullptr;
    TButton* BStart = nullptr;
    TButton* BReset = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void stopped(TObject* Sender);
    // Gives the tool its previous stop handler back.
    void unchain();
    void showSpeed();

    TFaderTool* tool_ = nullptr;
    TNotifyEvent previousStop_;
    bool chained_ = false;
    bool loading_ = false;
};

void RegisterFaderEditor();
