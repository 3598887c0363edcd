#pragma once
// The painted areas of the attribute dialogs: a panel that its OnPaint draws (a gradient strip, stop
// markers, a filter preview), and a grid of painted choices (presets, directions, pen styles, hatch
// patterns, textures) whose click selects one.
#include <functional>
#include <vector>

#include "platform/forms/ExtCtrls.h"

class TGraphic;

class TDrawPanel : public TCustomPanel {
    TV_CLASS(TDrawPanel, TCustomPanel)
public:
    explicit TDrawPanel(TComponent* owner);

    const TNotifyEvent& OnPaint() const { return onPaint_; }
    void SetOnPaint(const TNotifyEvent& e) { onPaint_ = e; }
    // A picture drawn at bounds (empty bounds: at 0,0 in its size; stretched: the whole client).
    void SetBackImage(TGraphic* graphic, const TRect& bounds, bool stretched);
    TGraphic* BackImage() const { return backImage_; }
    const TRect& BackImageBounds() const { return backBounds_; }
    bool BackImageStretched() const { return backStretched_; }

protected:
    void Paint() override;

private:
    TNotifyEvent onPaint_;
    TGraphic* backImage_ = nullptr;  // not owned
    TRect backBounds_{};
    bool backStretched_ = false;
};

// Paints one choice into its cell (inside the frame, above the title).
using TSwatchDrawEvent = std::function<void(TCanvas& canvas, int index, const TRect& cell)>;

class TSwatchGrid : public TCustomControl {
    TV_CLASS(TSwatchGrid, TCustomControl)
public:
    explicit TSwatchGrid(TComponent* owner);

    // One title per choice; the title is also the cell's hint.
    void SetItems(std::vector<String> titles);
    int Count() const { return static_cast<int>(titles_.size()); }
    const String& Title(int index) const { return titles_.at(static_cast<size_t>(index)); }
    int Columns() const { return columns_; }
    void SetColumns(int value);
    int Rows() const { return rows_; }
    void SetRows(int value);
    bool ShowTitles() const { return showTitles_; }
    void SetShowTitles(bool value);
    // -1 for none; setting it fires nothing.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    TRect CellRect(int index) const;
    int IndexAt(int x, int y) const;
    void SetOnDrawCell(TSwatchDrawEvent e) { onDrawCell_ = std::move(e); }
    // The user chose a cell (click), or accepted one (double click).
    void SetOnChange(const TNotifyEvent& e) { onChange_ = e; }
    void SetOnSelected(const TNotifyEvent& e) { onSelected_ = e; }
    // A user's choice of the cell, as a click makes it.
    void Choose(int index);

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void DblClick() override;

private:
    std::vector<String> titles_;
    int columns_ = 3;
    int rows_ = 0;  // 0: as many as the items need
    int itemIndex_ = -1;
    bool showTitles_ = true;
    TSwatchDrawEvent onDrawCell_;
    TNotifyEvent onChange_;
    TNotifyEvent onSelected_;
};

void RegisterDrawPanels();
