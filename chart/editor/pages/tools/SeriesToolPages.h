/*
 * Declares three editor pages that share one pattern: the base class supplies the tool and its
 * series, the form's controls come in through a second base, and Loaded connects the two. The
 * handlers are public because they are published by name, while the typed tool accessors stay
 * private.
 */
#pragma once
// The pages of the series band, series region and Fibonacci tools, over the series selector of the
// series-tool page.
#include "chart/editor/pages/tools/FibonacciEditor.form.h"
#include "chart/editor/pages/tools/SeriesBandToolEdit.form.h"
#include "chart/editor/pages/tools/SeriesRegionEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TFibonacciTool;
class TSeriesBandTool;
class TSeriesRegionTool;

class TSeriesBandToolEdit : public TSeriesToolEditor, public TSeriesBandToolEditControls {
    TV_CLASS(TSeriesBandToolEdit, TSeriesToolEditor)
public:
    explicit TSeriesBandToolEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBSeries2Change(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TSeriesBandTool* band() const;
};

// Has no typed accessor like the other two; its handlers cast Tool() themselves.
class TSeriesRegionEditor : public TSeriesToolEditor, public TSeriesRegionEditorControls {
    TV_CLASS(TSeriesRegionEditor, TSeriesToolEditor)
public:
    explicit TSeriesRegionEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
};

// Keeps no level index of its own: the position of the level spinner is the selection.
class TFibonacciEditor : public TSeriesToolEditor, public TFibonacciEditorControls {
    TV_CLASS(TFibonacciEditor, TSeriesToolEditor)
public:
    explicit TFibonacciEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void Button2Click(TObject* Sender);
    void ELevelChange(TObject* Sender);
    void ELevelValueChange(TObject* Sender);
    void Button1Click(TObject* Sender);
    void BRemoveLevelClick(TObject* Sender);
    void Button3Click(TObject* Sender);


protected:
    void Loaded() override;

private:
    // Only the upper end of index is limited, so it must not be negative.
    void levelControls(int index);
    TFibonacciTool* fibonacci() const;
};

void RegisterSeriesToolPages();
