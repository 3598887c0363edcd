#pragma once
// The antialiased canvas as a chart setting: TZebGDIPlus switches a linked panel to the GDI+ canvas
// and carries its settings; TDraw3D is a panel with the chart background and zoom machinery but no
// chart, whose content an OnPaint handler draws (previews of the editors). The unit registers the
// antialiased canvas after the GDI one, so new panels draw antialiased.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/core/ZebPanelExtended.h"

class TZebGDIPlus : public TComponent {
    TV_CLASS(TZebGDIPlus, TComponent)
public:
    explicit TZebGDIPlus(TComponent* owner);
    void BeforeDestruction() override;

    // The linked panel draws with a TGDIPlusCanvas while true.
    bool Active() const { return active_; }
    void SetActive(bool value);
    bool Antialias() const { return antialias_; }
    void SetAntialias(bool value);
    TGDIPlusFontQuality AntiAliasText() const { return antiAliasText_; }
    void SetAntiAliasText(TGDIPlusFontQuality value);
    float Scale() const { return scale_; }
    void SetScale(float value);
    bool IsScaleStored() const { return scale_ != 1.0f; }
    TCustomZebPanel* ZebPanel() const { return panel_; }
    // The old panel goes back to the GDI canvas.
    void SetZebPanel(TCustomZebPanel* value);
    // The linked panel's canvas when it is a TGDIPlusCanvas.
    TGDIPlusCanvas* GetCanvas() const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void applyActivity();
    void pushSettings();
    void detach();

    bool active_ = false;
    bool antialias_ = true;
    TGDIPlusFontQuality antiAliasText_ = gpfDefault;
    float scale_ = 1.0f;
    TCustomZebPanel* panel_ = nullptr;
};

using TDraw3DPaintEvent = TMethodEvent<void(TObject* Sender, TRect& ARect)>;

class TDraw3D : public TCustomZebPanelExtended {
    TV_CLASS(TDraw3D, TCustomZebPanelExtended)
public:
    using TCustomZebPanelExtended::TCustomZebPanelExtended;
    void Assign(TPersistent* source) override;

    // Keeps a panel used as a tool bar from being replaced by an embedded object's tool bar
    // while that object is edited in place; the platform embeds no such objects.
    bool Locked() const { return locked_; }
    void SetLocked(bool value) { locked_ = value; }

    const TDraw3DPaintEvent& OnPaint() const { return onPaint_; }
    void SetOnPaint(TDraw3DPaintEvent handler) { onPaint_ = std::move(handler); }
    // The canvas's drawing state is left as OnPaint found and left it.
    bool KeepState() const { return keepState_; }
    void SetKeepState(bool value) { keepState_ = value; }

    void DrawChart(const TRect& rect) override;
    virtual void FirePaintEvent(TRect& rect);

private:
    TDraw3DPaintEvent onPaint_;
    bool keepState_ = false;
    bool locked_ = false;
};

// Registers TZebGDIPlus and TDraw3D for streams and appends TGDIPlusCanvas to the canvas class
// list; the stop takes the canvas class out again.
void StartGdiPlusUnit();
void StopGdiPlusUnit();
