#pragma once
// The fader's page: speed, colour, direction and first pause, and a fade started from here; it
// puts itself in front of the tool's stop handler while it lives.
#include "chart/editor/pages/tools/FaderEditor.form.h"
#include "platform/forms/Forms.h"

class TFaderTool;
class TPropertyBindings;

class TFaderEditor : public TForm, public TFaderEditorControls {
    TV_CLASS(TFaderEditor, TForm)
public:
    explicit TFaderEditor(TComponent* owner);
    void BeforeDestruction() override;

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void SBSpeedChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void BStartClick(TObject* Sender);
    void BResetClick(TObject* Sender);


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
    TPropertyBindings* bindings_ = nullptr;
};

void RegisterFaderEditor();
