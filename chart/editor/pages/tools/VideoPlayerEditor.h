#pragma once
// The video player's page: file, delay, loop and filters, playing and stopping with a frame
// counter, and the picture the frames go to (the chart's back image or one of its parts).
#include <vector>

#include "chart/editor/pages/tools/VideoPlayerEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TComponent;
class TCustomChart;
class TPicture;
class TVideoPlayerTool;

class TVideoPlayerEditor : public TSubjectPage, public TVideoPlayerEditorControls {
    TV_CLASS(TVideoPlayerEditor, TSubjectPage)
public:
    explicit TVideoPlayerEditor(TComponent* owner);
    void BeforeDestruction() override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void SpeedButton1Click(TObject* Sender);
    void EDelayChange(TObject* Sender);
    void Button1Click(TObject* Sender);
    void BPlayClick(TObject* Sender);
    void RBBackClick(TObject* Sender);
    void RBOtherClick(TObject* Sender);
    void CBDisplayChange(TObject* Sender);
    void CBItemChange(TObject* Sender);


    // The display kinds, in the order CBDisplay lists them.
    enum TDisplayKind { dkAnnotation, dkImageTool, dkLegend, dkTitle, dkWall };

protected:
    void Loaded() override;
    // The player freed first (its chart going, the Tools tab deleting it): nothing is given back to it.
    void SubjectFreed() override;

private:
    // A picture the frames can go to, with the component whose freeing frees it.
    struct TTarget {
        TPicture* Picture;
        TComponent* Holder;
    };
    TVideoPlayerTool* tool() const;
    TCustomChart* chart() const;
    // The items of a display kind (empty for the legend, whose picture is the target at once).
    std::vector<std::pair<String, TTarget>> itemsOf(int kind) const;
    void fillItems(int kind);
    void showCurrentTarget();
    void frameShown(TObject* Sender);
    void chain();
    void unchain();
    void playButton();

    TNotifyEvent previousFrame_;
    bool chained_ = false;
    int frameCount_ = 0;
    std::vector<TTarget> items_;
};

void RegisterVideoPlayerEditor();
