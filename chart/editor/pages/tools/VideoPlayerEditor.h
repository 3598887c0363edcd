#pragma once
// The video player's page: file, delay, loop and filters, playing and stopping with a frame
// counter, and the picture the frames go to (the chart's back image or one of its parts).
#include <vector>

#include "platform/forms/Forms.h"

class TButton;
class TCheckBox;
class TComboBox;
class TComponent;
class TCustomChart;
class TEdit;
class TLabel;
class TPicture;
class TRadioButton;
class TSpeedButton;
class TUpDown;
class TVideoPlayerTool;

class TVideoPlayerEditor : public TForm {
    TV_CLASS(TVideoPlayerEditor, TForm)
public:
    explicit TVideoPlayerEditor(TComponent* owner);
    void BeforeDestruction() override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void ENameChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void EDelayChange(TObject* Sender);
    void CBLoopClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void BPlayClick(TObject* Sender);
    void RBBackClick(TObject* Sender);
    void RBOtherClick(TObject* Sender);
    void CBDisplayChange(TObject* Sender);
    void CBItemChange(TObject* Sender);

    TEdit* EName = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TEdit* EDelay = nullptr;
    TUpDown* UDDelay = nullptr;
    TCheckBox* CBLoop = nullptr;
    TButton* Button1 = nullptr;
    TButton* BPlay = nullptr;
    TLabel* LFrame = nullptr;
    TRadioButton* RBBack = nullptr;
    TRadioButton* RBOther = nullptr;
    TComboBox* CBDisplay = nullptr;
    TComboBox* CBItem = nullptr;

    // The display kinds, in the order CBDisplay lists them.
    enum TDisplayKind { dkAnnotation, dkImageTool, dkLegend, dkTitle, dkWall };

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // A picture the frames can go to, with the component whose freeing frees it.
    struct TTarget {
        TPicture* Picture;
        TComponent* Holder;
    };
    TCustomChart* chart() const;
    // The items of a display kind (empty for the legend, whose picture is the target at once).
    std::vector<std::pair<String, TTarget>> itemsOf(int kind) const;
    void fillItems(int kind);
    void showCurrentTarget();
    void frameShown(TObject* Sender);
    void chain();
    void unchain();
    void playButton();

    TVideoPlayerTool* tool_ = nullptr;
    TNotifyEvent previousFrame_;
    bool chained_ = false;
    bool loading_ = false;
    int frameCount_ = 0;
    std::vector<TTarget> items_;
};

void RegisterVideoPlayerEditor();
